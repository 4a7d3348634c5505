#ifndef VEK_DB_ROUTETARGET_H
#define VEK_DB_ROUTETARGET_H

// A named target point of a net on one board layer, with the component pin
// (reference designator and pin number) it is connected to. The host creates
// route targets; they change only through Load and announce nothing. A
// handle: copies name the same target.
//
// Saved as {ROUTE_TARGET {ID n} {NAME s} {LAYER s} {POSITION x y}
//   {CONNECTED_REF_DES s} {CONNECTED_PIN_NUMBER s}}, every pair always; all
// are required when read, the position last.

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CRouteTarget {
public:
    using id_type = CID<unsigned, CRouteTarget>;

    // A new target with the next route-target identifier of the manager; its
    // layer number is getLayerInt(layer).
    CRouteTarget(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& name,
                 const std::string& layer, const cpp::CPoint& position, const std::string& connectedRefDes,
                 const std::string& connectedPinNumber);
    // Reads a "ROUTE_TARGET" list; the identifier is marked as used in the
    // manager. Raises the list library's error for a missing pair and
    // "Bad format: POSITION isn't a list for ROUTE TARGET" or
    // "Bad format: POSITION doesn't have two elements for ROUTE TARGET".
    CRouteTarget(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list);
    // A copy into another database's managers: same identifier (marked as used
    // there), same fields, the layer number copied as it stands.
    CRouteTarget(CNotifyManager& notifyManager, CIDManager& idManager, const CRouteTarget& other);
    // Share the record.
    CRouteTarget(const CRouteTarget&) = default;
    CRouteTarget& operator=(const CRouteTarget&) = default;
    ~CRouteTarget();

    // Empties every field but the identifier, then reads the list into this
    // target (identifier marked as used in idManager), in the order ID, NAME,
    // LAYER, CONNECTED_REF_DES, CONNECTED_PIN_NUMBER, POSITION. A failure
    // leaves the fields read before it with their new values.
    void Load(CIDManager& idManager, const tcl::CObject& list);
    tcl::CObject GetSaveRepresentation() const;

    const id_type& GetID() const;
    const std::string& GetName() const;
    // The layer name and its number, side by side.
    const std::string& GetLayer() const;
    int GetLayerInt() const;
    const cpp::CPoint& GetPosition() const;
    const std::string& GetConnectedRefDes() const;
    const std::string& GetConnectedPinNumber() const;

    // Identifiers only.
    bool operator==(const CRouteTarget& other) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CRouteTarget(boost::shared_ptr<SRecord> record);
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
