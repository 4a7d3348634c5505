#ifndef VEK_DB_CONNECTIVITY_H
#define VEK_DB_CONNECTIVITY_H

// Where a component pin lies and whether it touches the routing of a net.
// Layers are numbers; 1 and the database's layer count are the outer layers,
// and -1 stands for every layer (given to pins whose padstack goes through
// the board). Only generateNetsForUnusedPins changes anything.

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>

#include <vek/db/fwd.h>
#include <vek/db/pintype.h>

namespace vek {
namespace db {

class CViaContainer;
class CLayoutDatabase;

// Whether the rounded distance of p and q is at most the tolerance.
bool isConnected(const cpp::CPoint& p, const cpp::CPoint& q, int tolerance);
// Whether p1 on layer1 reaches p2 on layer2: the points within the tolerance,
// and the layers equal, layer1 -1, or joined by the vias near p2 (each via
// leads from its begin layer to its end layer only).
bool isConnected(const cpp::CPoint& p1, int layer1, const cpp::CPoint& p2, int layer2, const CViaContainer& vias,
                 int tolerance);

// Whether the point lies within the trace's width of one of the trace's
// points (the segment ends); the copper between them does not count.
bool isPointOnTrace(const CTrace& trace, const cpp::CPoint& point);
// The same, with the point on a layer (-1 for a through-hole padstack) that
// must reach the trace's layer through the vias.
bool isPointOnTrace(const CTrace& trace, const cpp::CPoint& point, int layer, const CViaContainer& vias,
                    CPinType::ePadstackType padstack);

// Whether the point reaches one of the branch's points (outer points first),
// each within the width of its trace in the net (1 when the net lacks it),
// through the net's vias. False without a net.
bool isPointOnBranch(const cpp::CPoint& point, int layer, CPinType::ePadstackType padstack, const CBranch& branch,
                     boost::shared_ptr<const CNet> net);
// The first branch of the net, in identifier order, that the point is on;
// empty when none (or without a net).
boost::shared_ptr<const CBranch> GetConnectedBranch(boost::shared_ptr<const CNet> net, const cpp::CPoint& point,
                                                    int layer, CPinType::ePadstackType padstack);

// The layer of a pin of this type on a component on componentLayer: an outer
// component layer gives its own layer, or the other outer layer for side
// OPPOSITE; any other layer gives 1. Without a pin type, the component layer.
int getPinLayer(boost::shared_ptr<const CPinType> pinType, int componentLayer, const CLayoutDatabase& database);
// The same for the pin's pin type (its bound one, else its component type's
// with its number); the component layer when it has none.
int getPinLayer(boost::shared_ptr<const CPin> pin, int componentLayer, const CLayoutDatabase& database);
// The padstack of the pin's pin type, found as by getPinLayer; PIN_SMD when none.
CPinType::ePadstackType getPinPadstackType(boost::shared_ptr<const CPin> pin);

// Gives every pin type of every loaded component that no loaded net has a pin
// for (by reference designator and pin number) an internal net of its own
// with one pin, bound through BindPins(true).
void generateNetsForUnusedPins(CLayoutDatabase& database);

}  // namespace db
}  // namespace vek

#endif
