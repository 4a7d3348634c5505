#include <vek/db/connectivity.h>

#include <map>
#include <set>

#include <vek/db/branch.h>
#include <vek/db/comp.h>
#include <vek/db/comptype.h>
#include <vek/db/net.h>
#include <vek/db/pin.h>
#include <vek/db/trace.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/via.h>
#include <vek/db/viacontainer.h>

#include "model/board/detail/connectivity.h"

namespace vek {
namespace db {

namespace {

// Padstacks that go through the board reach every layer.
int queryLayer(int layer, CPinType::ePadstackType padstack)
{
    // For example, VIA on layer 3 gives -1, while PIN_SMD on layer 3 stays 3.
    switch (padstack) {
    case CPinType::MOUNTING_HOLE:
    case CPinType::PIN_THROUGH:
    case CPinType::SHEARING_HOLE:
    case CPinType::TOOLING_HOLE:
    case CPinType::VIA:
        return -1;
    default:
        return layer;
    }
}

// Walks the links from the lower layer: a layer linked to itself ends the
// walk, reaching the higher layer answers true. A walk that comes back to a
// layer it has left would never end and answers false. A layer without a
// link of its own links to itself from lower to higher, to 0 outside.
bool reachesHigher(const std::map<int, int>& links, int lower, int higher)
{
    std::set<int> visited;
    int current = lower;
    while (visited.insert(current).second) {
        const auto it = links.find(current);
        const bool between = current >= lower && current <= higher;
        const int next = it != links.end() ? it->second : between ? current : 0;
        if (next == current)
            return current == higher;
        if (current == higher)
            return true;
        current = next;
    }
    return false;
}

// The trace's points: the first begin point and every end point.
cpp::CPolygon tracePoints(const CTrace& trace) { return trace.GetSegments().GetShape().GetAsPolygon(); }

bool isOnBranchPoint(const cpp::CPoint& point, int layer, const CBranchPoint& b, const CNet& net)
{
    const auto trace = net.GetTraces().GetTrace(static_cast<unsigned>(b.GetTraceID()));
    // The width of the trace that the branch point names is the tolerance; when the net does not
    // hold that trace, 1 is used.
    const int tolerance = trace == net.GetTraces().TraceEnd() ? 1 : (*trace)->GetWidth();
    return isConnected(point, layer, b.GetPoint(), b.GetLayerInt(), net.GetVias(), tolerance);
}

template <class It>
bool anyOnBranchPoint(It first, It last, const cpp::CPoint& point, int layer, const CNet& net)
{
    for (; first != last; ++first)
        if (isOnBranchPoint(point, layer, *first, net))
            return true;
    return false;
}

}  // namespace

bool isConnected(const cpp::CPoint& p, const cpp::CPoint& q, int tolerance)
{
    // The limit is included: at tolerance 10 a distance of 10 still connects, and at tolerance 0
    // only a distance of 0 does.
    return cpp::getDistance(p, q) <= tolerance;
}

bool isConnected(const cpp::CPoint& p1, int layer1, const cpp::CPoint& p2, int layer2, const CViaContainer& vias,
                 int tolerance)
{
    if (!isConnected(p1, p2, tolerance))
        return false;
    // Only the first layer may stand for every layer: callers pass the pin's first.
    if (layer1 == layer2 || layer1 == -1)
        return true;
    const int lower = std::min(layer1, layer2);
    const int higher = std::max(layer1, layer2);
    // Only the layers that vias leave: a map of every layer in between would
    // cost as much as the layer numbers are apart.
    std::map<int, int> links;
    for (auto it = vias.ViaBegin(); it != vias.ViaEnd(); ++it)
        if (isConnected((*it)->GetPosition(), p2, tolerance))
            links[(*it)->GetBeginLayerInt()] = (*it)->GetEndLayerInt();
    return reachesHigher(links, lower, higher);
}

bool isPointOnTrace(const CTrace& trace, const cpp::CPoint& point)
{
    // Distances are taken to the trace's points, not to the stretches between them. With width 10
    // and points (0,0) and (100,0), the point (8,0) is on the trace and (50,0) is not.
    for (const cpp::CPoint& q : tracePoints(trace))
        if (isConnected(point, q, trace.GetWidth()))
            return true;
    return false;
}

bool isPointOnTrace(const CTrace& trace, const cpp::CPoint& point, int layer, const CViaContainer& vias,
                    CPinType::ePadstackType padstack)
{
    // As the first layer, -1 lets a through pin meet a trace on any layer; other pins need the
    // same layer or a chain of vias.
    const int from = queryLayer(layer, padstack);
    for (const cpp::CPoint& q : tracePoints(trace))
        if (isConnected(point, from, q, trace.GetLayerInt(), vias, trace.GetWidth()))
            return true;
    return false;
}

bool isPointOnBranch(const cpp::CPoint& point, int layer, CPinType::ePadstackType padstack, const CBranch& branch,
                     boost::shared_ptr<const CNet> net)
{
    // The net supplies the trace widths and the vias, so without it no branch point can be tested.
    if (!net)
        return false;
    const int from = queryLayer(layer, padstack);
    return anyOnBranchPoint(branch.OuterBegin(), branch.OuterEnd(), point, from, *net) ||
           anyOnBranchPoint(branch.InnerBegin(), branch.InnerEnd(), point, from, *net);
}

boost::shared_ptr<const CBranch> GetConnectedBranch(boost::shared_ptr<const CNet> net, const cpp::CPoint& point,
                                                    int layer, CPinType::ePadstackType padstack)
{
    // The net is tested here although connectedBranchIn() tests it too, because GetBranches() is
    // called on it first.
    return net ? detail::connectedBranchIn(net->GetBranches(), net, point, layer, padstack)
               : boost::shared_ptr<const CBranch>();
}

CPinType::ePadstackType getPinPadstackType(boost::shared_ptr<const CPin> pin)
{
    const auto type = pin ? detail::pinTypeOf(*pin) : boost::shared_ptr<const CPinType>();
    // A missing pin or an unknown type counts as surface mounted, which keeps the pin on its own
    // layer in queryLayer().
    return type ? type->GetPadstackType() : CPinType::PIN_SMD;
}

namespace detail {

// A type bound to the pin wins; otherwise the component's type is searched by pin number. A
// missing component, type or number gives null, not an error.
boost::shared_ptr<const CPinType> pinTypeOf(const CPin& pin)
{
    if (const auto bound = pin.GetPinType())
        return bound;
    const auto comp = pin.GetComp();
    const auto type = comp ? comp->GetCompType() : boost::shared_ptr<const CCompType>();
    if (!type)
        return {};
    const auto it = type->FindPinTypeByNumber(pin.GetPinNumber());
    return it == type->PinTypeEnd() ? boost::shared_ptr<const CPinType>() : *it;
}

// Branches come separately from the net, so a container other than the net's own can be searched
// against its traces and vias. When several branches touch the point, the first in container order
// is returned.
boost::shared_ptr<const CBranch> connectedBranchIn(const CBranchContainer& branches,
                                                   const boost::shared_ptr<const CNet>& net, const cpp::CPoint& point,
                                                   int layer, CPinType::ePadstackType padstack)
{
    if (!net)
        return {};
    for (auto it = branches.BranchBegin(); it != branches.BranchEnd(); ++it)
        if (isPointOnBranch(point, layer, padstack, **it, net))
            return *it;
    return {};
}

}  // namespace detail

}  // namespace db
}  // namespace vek
