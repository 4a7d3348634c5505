/*
 * Keeps the segments of a trace in an entity container and converts them to and from list form.
 * Both Load overloads and AddTraceSegment build a segment for the given parent and pass it to the
 * record's File, which inserts it. Assignment, loading and adding call touchRouting before they
 * reach for the record. GetShape works out the outline afresh from the stored segments on each
 * call.
 */
#include <vek/db/trace.h>

#include <utility>
#include <vector>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/pool.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/routingwatch.h"

namespace vek {
namespace db {

// Segments are filed without announcement: the container has no observers.
struct CTraceSegmentContainer::SRecord : detail::CRecordBase<CTraceSegmentContainer> {
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_segments(nm, ids, "SEGMENTS", "SEGMENT") {}

    // The single way in for new segments. The pointer returned by Insert travels back to the
    // caller of AddTraceSegment, while the loads ignore it.
    boost::shared_ptr<CTraceSegment> File(boost::shared_ptr<CTraceSegment> const& segment)
    {
        return m_segments.Insert(segment, false);
    }

    detail::CEntityContainer<CTraceSegment> m_segments;
};

CTraceSegmentContainer::CTraceSegmentContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager))
{
}

CTraceSegmentContainer::~CTraceSegmentContainer() = default;

CTraceSegmentContainer& CTraceSegmentContainer::operator=(const CTraceSegmentContainer& other)
{
    detail::touchRouting();
    // Shares the record instead of copying segments, so a later add through either handle shows in
    // both. Load with a parent is the way to get separate copies.
    m_record = other.m_record;
    return *this;
}

// Adds to whatever is already held, since nothing here clears the container. If optionalList finds
// no sublist, the load ends quietly and the contents stay as they were.
void CTraceSegmentContainer::Load(const CTrace& parent, const tcl::CObject& traceList)
{
    detail::touchRouting();
    SRecord& r = *m_record;
    tcl::CObject sub;
    if (!detail::optionalList(sub, traceList, r.m_segments.PluralKeyword()))
        return;
    detail::forEachElement(sub, r.m_segments.SingularKeyword(), [&](tcl::CObject const& element) {
        r.File(detail::makeEntity<CTraceSegment>(parent, r.m_segments.NotifyManager(), r.m_segments.IdManager(),
                                                 element));
    });
}

void CTraceSegmentContainer::Load(const CTrace& parent, const CTraceSegmentContainer& other)
{
    detail::touchRouting();
    SRecord& r = *m_record;
    // The copy belongs to the parent passed in and to this container's managers, not to those of
    // the source.
    auto copy = [&](CTraceSegment const& source) {
        r.File(detail::makeEntity<CTraceSegment>(parent, r.m_segments.NotifyManager(), r.m_segments.IdManager(),
                                                 source));
    };
    // Nobody is told of a segment filed: only a container loaded from itself
    // needs a snapshot to be well defined.
    if (other.m_record != m_record) {
        // The records differ, so inserting here cannot disturb the iterators of the source.
        for (auto it = other.TraceSegmentBegin(); it != other.TraceSegmentEnd(); ++it)
            copy(**it);
        return;
    }
    // The shared pointers are collected before the first insert, so a container of three segments
    // gets exactly three copy attempts, although they go into the map that was read.
    std::vector<boost::shared_ptr<CTraceSegment>> const sources(other.TraceSegmentBegin(), other.TraceSegmentEnd());
    for (auto const& source : sources)
        copy(*source);
}

tcl::CObject CTraceSegmentContainer::GetSaveRepresentation() const
{
    return m_record->m_segments.GetSaveRepresentation();
}

boost::shared_ptr<CTraceSegment> CTraceSegmentContainer::AddTraceSegment(const CTrace& parent,
                                                                         const cpp::CPoint& begin,
                                                                         const cpp::CPoint& end)
{
    detail::touchRouting();
    SRecord& r = *m_record;
    return r.File(detail::makeEntity<CTraceSegment>(parent, r.m_segments.NotifyManager(), r.m_segments.IdManager(),
                                                    begin, end));
}

CTraceSegmentContainer::iterator CTraceSegmentContainer::TraceSegmentBegin() { return m_record->m_segments.Begin(); }
CTraceSegmentContainer::iterator CTraceSegmentContainer::TraceSegmentEnd() { return m_record->m_segments.End(); }
CTraceSegmentContainer::const_iterator CTraceSegmentContainer::TraceSegmentBegin() const
{
    // A const method does not make the record behind the handle const, so as_const is needed to
    // pick the const Begin.
    return std::as_const(m_record->m_segments).Begin();
}
CTraceSegmentContainer::const_iterator CTraceSegmentContainer::TraceSegmentEnd() const
{
    return std::as_const(m_record->m_segments).End();
}
CTraceSegmentContainer::iterator CTraceSegmentContainer::GetTraceSegment(const CID<unsigned, CTraceSegment>& id)
{
    return m_record->m_segments.Find(id);
}
CTraceSegmentContainer::const_iterator CTraceSegmentContainer::GetTraceSegment(
    const CID<unsigned, CTraceSegment>& id) const
{
    return std::as_const(m_record->m_segments).Find(id);
}

// Takes the begin point of the first segment and then the end point of each one in map order.
// Segments (0,0)-(5,0) and (5,0)-(5,3) give (0,0), (5,0), (5,3). Begin points of later segments
// are not read, so the outline follows the trace only if each segment starts where the one before
// it ended. An empty container gives the shape of an empty polygon.
CShape CTraceSegmentContainer::GetShape() const
{
    cpp::CPolygon polygon;
    auto const& segments = m_record->m_segments.Map();
    if (!segments.empty()) {
        polygon.reserve(segments.size() + 1);
        polygon.push_back(segments.begin()->second->GetPoint(CTraceSegment::BEGIN));
        for (auto const& entry : segments)
            polygon.push_back(entry.second->GetPoint(CTraceSegment::END));
    }
    return CShape(polygon);
}

}  // namespace db
}  // namespace vek
