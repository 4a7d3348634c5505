/*
 * Holds traces in an entity container core and lets observers hear of additions and deletions.
 * Loading, adding and removing first count a routing change, then take a share of the record, and
 * only then call the core, which may run observers. Copies of traces are made by one helper, used
 * by loading and by the copy into a new net. Queries go straight to the core.
 */
#include <vek/db/tracecontainer.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/pool.h"
#include "model/board/detail/routingwatch.h"

namespace vek {
namespace db {

namespace {
// Before-add ahead of the insert, also for copies.
struct STracePolicy : detail::SContainerPolicy {
    static constexpr auto cAdd = detail::EAddAnnouncement::eBeforeInsert;
};
using CTraceCore = detail::CEntityContainer<CTrace, STracePolicy>;

// Makes copies of traces for traces.
auto copier(CTraceCore& traces)
{
    // The capture refers to the core itself, not to the parameter, so the lambda stays usable
    // after copier returns for as long as the core lives. Copies get the managers of this
    // receiving core.
    return [&traces](CTrace const& trace) {
        return detail::makeEntity<CTrace>(traces.NotifyManager(), traces.IdManager(), trace);
    };
}
}  // namespace

struct CTraceContainer::SRecord : detail::CRecordBase<CTraceContainer> {
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_traces(nm, ids, "TRACES", "TRACE") {}
    CTraceCore m_traces;
};

CTraceContainer::CTraceContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager))
{
}

CTraceContainer::~CTraceContainer() = default;

// Both handles share one record from here on, and so the same traces. Observers registered through
// this handle before stay with the record it leaves.
CTraceContainer& CTraceContainer::operator=(const CTraceContainer& other)
{
    detail::touchRouting();
    m_record = other.m_record;
    return *this;
}

void CTraceContainer::Load(const tcl::CObject& netList)
{
    detail::touchRouting();
    // Our own share: an observer may drop the last handle meanwhile.
    auto const rec = m_record;
    rec->m_traces.Load(netList);
}

void CTraceContainer::Load(const CTraceContainer& other)
{
    detail::touchRouting();
    auto const rec = m_record;
    // The copier refers to the core inside rec, so the share has to last until the call is over.
    // The copies keep the identifiers of their originals.
    rec->m_traces.LoadCopies(other.m_record->m_traces, copier(rec->m_traces));
}

// Expects into to hold no traces yet. It takes no share of the record, so the caller's handle has
// to keep it alive throughout the copy.
void detail::copyTracesIntoNew(CTraceContainer& into, CTraceContainer const& from)
{
    touchRouting();
    CTraceCore& traces = CRecordAccess::Record(into).m_traces;
    // The new net's forwarders hear these, and pass nothing on while nobody
    // watches the net.
    traces.CopyIntoEmpty(CRecordAccess::Record(from).m_traces, copier(traces));
}

tcl::CObject CTraceContainer::GetSaveRepresentation() const { return m_record->m_traces.GetSaveRepresentation(); }

boost::shared_ptr<CTrace> CTraceContainer::AddTrace(const CShape& shape, const std::string& layer, int width)
{
    detail::touchRouting();
    auto const rec = m_record;
    return rec->m_traces.AddNew(shape, layer, width);
}

void CTraceContainer::RemoveTrace(const CID<unsigned, CTrace>& id)
{
    // Counted before the outcome is known, so also when no trace has this identifier. A higher
    // count means that the routing may have changed, not that it did.
    detail::touchRouting();
    auto const rec = m_record;
    rec->m_traces.Remove(id);
}

CTraceContainer::iterator CTraceContainer::TraceBegin() { return m_record->m_traces.Begin(); }
CTraceContainer::iterator CTraceContainer::TraceEnd() { return m_record->m_traces.End(); }
CTraceContainer::const_iterator CTraceContainer::TraceBegin() const { return std::as_const(m_record->m_traces).Begin(); }
CTraceContainer::const_iterator CTraceContainer::TraceEnd() const { return std::as_const(m_record->m_traces).End(); }
CTraceContainer::iterator CTraceContainer::GetTrace(const CID<unsigned, CTrace>& id)
{
    return m_record->m_traces.Find(id);
}
CTraceContainer::const_iterator CTraceContainer::GetTrace(const CID<unsigned, CTrace>& id) const
{
    return std::as_const(m_record->m_traces).Find(id);
}
unsigned CTraceContainer::GetCount() const { return static_cast<unsigned>(m_record->m_traces.Size()); }

// The observer is called ahead of the insert, so it does not find the new trace in this container
// yet. Registration is kept in the record and thus holds for every handle that shares it.
void CTraceContainer::RegisterBeforeAddTrace(CObserver<CTrace>* o) { m_record->m_traces.RegisterAdd(o); }
void CTraceContainer::UnRegisterBeforeAddTrace(CObserver<CTrace>* o) { m_record->m_traces.UnRegisterAdd(o); }
void CTraceContainer::RegisterBeforeDeleteTrace(CObserver<CTrace>* o) { m_record->m_traces.RegisterBeforeDelete(o); }
void CTraceContainer::UnRegisterBeforeDeleteTrace(CObserver<CTrace>* o)
{
    m_record->m_traces.UnRegisterBeforeDelete(o);
}

}  // namespace db
}  // namespace vek
