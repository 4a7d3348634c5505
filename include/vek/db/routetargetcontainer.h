#ifndef VEK_DB_ROUTETARGETCONTAINER_H
#define VEK_DB_ROUTETARGETCONTAINER_H

// The route targets of one net, by identifier. Nothing here is announced,
// not even at the net. A handle: copies share the container.
//
// Saved as {ROUTE_TARGETS {ROUTE_TARGET ..} ..} in identifier order; an empty
// container saves as an empty value.

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/routetarget.h>

namespace vek {
namespace db {

class CRouteTargetContainer {
public:
    using iterator = CEntityIterator<CRouteTarget>;
    using const_iterator = CEntityConstIterator<CRouteTarget>;

    // Empty.
    CRouteTargetContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    // Share the record.
    CRouteTargetContainer(const CRouteTargetContainer&) = default;
    CRouteTargetContainer& operator=(const CRouteTargetContainer&) = default;
    ~CRouteTargetContainer();

    // Empties the container, then, when list holds "ROUTE_TARGETS", reads each
    // "ROUTE_TARGET" in list order with this container's managers; an
    // identifier already held keeps the first target. An error leaves the
    // targets read before it.
    void Load(const tcl::CObject& list);
    // Empties the container, then takes a copy of each target of other (same
    // identifiers) into this container's managers.
    void Load(const CRouteTargetContainer& other);
    tcl::CObject GetSaveRepresentation() const;

    // A new target with the next route-target identifier, held.
    boost::shared_ptr<const CRouteTarget> AddRouteTarget(const std::string& name, const std::string& layer,
                                                         const cpp::CPoint& position,
                                                         const std::string& connectedRefDes,
                                                         const std::string& connectedPinNumber);
    // Both empty the container.
    void Clear();
    void RemoveAllRouteTargets();

    iterator RouteTargetBegin();
    iterator RouteTargetEnd();
    const_iterator RouteTargetBegin() const;
    const_iterator RouteTargetEnd() const;
    // RouteTargetEnd() when not held.
    iterator GetRouteTarget(const CID<unsigned, CRouteTarget>& id);
    const_iterator GetRouteTarget(const CID<unsigned, CRouteTarget>& id) const;

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
