/*
 * Stores route targets in one entity container core and offers them by identifier, by iteration
 * and as a saved list. Targets come in one at a time from their values, in bulk from a list, or as
 * copies of another container's targets. The public methods forward to the core in the record,
 * which therefore holds all the state there is.
 */
#include <vek/db/routetargetcontainer.h>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/pool.h"

namespace vek {
namespace db {

// No observer can be registered on the core's notifiers, so nothing it does is announced.
struct CRouteTargetContainer::SRecord : detail::CRecordBase<CRouteTargetContainer> {
    SRecord(CNotifyManager& notifyManager, CIDManager& idManager)
        : m_targets(notifyManager, idManager, "ROUTE_TARGETS", "ROUTE_TARGET")
    {
    }
    detail::CEntityContainer<CRouteTarget> m_targets;
};

// The first argument is for makePooled itself; the two after it go on to the record's constructor.
CRouteTargetContainer::CRouteTargetContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager))
{
}

CRouteTargetContainer::~CRouteTargetContainer() = default;

void CRouteTargetContainer::Load(const tcl::CObject& list) { m_record->m_targets.Load(list); }

// The targets are copied, not shared: each one is built anew from its counterpart, so the two
// containers do not hold the same objects afterwards.
void CRouteTargetContainer::Load(const CRouteTargetContainer& other)
{
    auto& targets = m_record->m_targets;
    targets.LoadCopies(
        other.m_record->m_targets,
        [&targets](CRouteTarget const& target) {
            // The copy gets the managers of the receiving core, not those of the container it is
            // copied from.
            return boost::make_shared<CRouteTarget>(targets.NotifyManager(), targets.IdManager(), target);
        },
        false);
}

tcl::CObject CRouteTargetContainer::GetSaveRepresentation() const { return m_record->m_targets.GetSaveRepresentation(); }

boost::shared_ptr<const CRouteTarget> CRouteTargetContainer::AddRouteTarget(const std::string& name,
                                                                            const std::string& layer,
                                                                            const cpp::CPoint& position,
                                                                            const std::string& connectedRefDes,
                                                                            const std::string& connectedPinNumber)
{
    // Only the target's own values are passed on; the managers are already known to the core,
    // which was built with them.
    return m_record->m_targets.AddNew(name, layer, position, connectedRefDes, connectedPinNumber);
}

void CRouteTargetContainer::Clear() { m_record->m_targets.ClearSilently(); }
// Does exactly what Clear does, so a change to one of them belongs in the other too.
void CRouteTargetContainer::RemoveAllRouteTargets() { m_record->m_targets.ClearSilently(); }

CRouteTargetContainer::iterator CRouteTargetContainer::RouteTargetBegin() { return m_record->m_targets.Begin(); }
CRouteTargetContainer::iterator CRouteTargetContainer::RouteTargetEnd() { return m_record->m_targets.End(); }
CRouteTargetContainer::const_iterator CRouteTargetContainer::RouteTargetBegin() const
{
    // Called without as_const, so the core's iterator has to convert to const_iterator here. The
    // same holds for the end and the lookup below.
    return m_record->m_targets.Begin();
}
CRouteTargetContainer::const_iterator CRouteTargetContainer::RouteTargetEnd() const
{
    return m_record->m_targets.End();
}
CRouteTargetContainer::iterator CRouteTargetContainer::GetRouteTarget(const CID<unsigned, CRouteTarget>& id)
{
    return m_record->m_targets.Find(id);
}
CRouteTargetContainer::const_iterator CRouteTargetContainer::GetRouteTarget(const CID<unsigned, CRouteTarget>& id) const
{
    return m_record->m_targets.Find(id);
}

}  // namespace db
}  // namespace vek
