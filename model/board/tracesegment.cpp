/*
 * Implements a trace segment: two points, an identifier and a weak link to the record of its
 * trace. Each constructor that fills a new segment takes the parent trace and sets that link; the
 * points come from the arguments, a list or another segment. GetParentTrace turns the link back
 * into a trace handle while the trace still exists. Assigning and loading count as routing
 * changes.
 */
#include <vek/db/trace.h>

#include <stdexcept>
#include <utility>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include "model/base/detail/entity.h"
#include "model/base/detail/recordblock.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/routingwatch.h"

namespace vek {
namespace db {

// The trace's record is defined, and its block instantiated, in trace.cpp.
extern template struct detail::SRecordBlock<CTrace::SRecord>;

struct CTraceSegment::SRecord : detail::CEntityRecord<CTraceSegment, false> {
    // Links to the trace's record, not to the CTrace object passed in, so that object may be a
    // short-lived handle.
    SRecord(const CTrace& parent, CNotifyManager& nm)
        : CEntityRecord(nm), m_parent(detail::CRecordAccess::Pointer(parent))
    {
    }

    static auto const& Format()
    {
        using namespace detail;
        // The parent is not part of the list: a load replaces the identifier and points but leaves
        // the segment with its trace.
        static auto const f = listFormat("SEGMENT", "SEGMENT",
                                         ownId("ID", &SRecord::m_id),
                                         point("BEGIN_POINT", &SRecord::m_begin),
                                         point("END_POINT", &SRecord::m_end));
        return f;
    }

    // Weak: the trace owns its segments, and a segment kept by a caller
    // must not keep the trace, nor reach it once it is gone.
    boost::weak_ptr<CTrace::SRecord> m_parent;
    cpp::CPoint m_begin;
    cpp::CPoint m_end;
};

// How a handle kept in the record's block is made and copied.
template struct detail::SRecordBlock<CTraceSegment::SRecord>;

CTraceSegment::CTraceSegment(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CTraceSegment::CTraceSegment(const CTrace& parent, CNotifyManager& notifyManager, CIDManager& idManager,
                             const cpp::CPoint& begin, const cpp::CPoint& end)
    : m_record(detail::newRecord<SRecord>(idManager, parent, notifyManager))
{
    m_record->m_id = idManager.GetTraceSegmentIdGenerator().GetNextID(true);
    m_record->m_begin = begin;
    m_record->m_end = end;
}

CTraceSegment::CTraceSegment(const CTrace& parent, CNotifyManager& notifyManager, CIDManager& idManager,
                             const tcl::CObject& list)
    : m_record(detail::newRecord<SRecord>(idManager, parent, notifyManager))
{
    Load(idManager, list);
}

// The parent is the one passed in, not that of other, so the copy belongs to the trace it is made
// for. It keeps the identifier, which is marked as used to stop the generator from giving it out
// again.
CTraceSegment::CTraceSegment(const CTrace& parent, CNotifyManager& notifyManager, CIDManager& idManager,
                             const CTraceSegment& other)
    : m_record(detail::newRecord<SRecord>(idManager, parent, notifyManager))
{
    SRecord const& from = *other.m_record;
    m_record->m_id = from.m_id;
    idManager.GetTraceSegmentIdGenerator().MarkIDAsUsed(from.m_id);
    m_record->m_begin = from.m_begin;
    m_record->m_end = from.m_end;
}

CTraceSegment::~CTraceSegment() = default;

CTraceSegment& CTraceSegment::operator=(const CTraceSegment& other)
{
    detail::touchRouting();
    // The record brings its parent link along: this handle now answers with the trace of other.
    m_record = other.m_record;
    return *this;
}

void CTraceSegment::Load(CIDManager& idManager, const tcl::CObject& list)
{
    detail::touchRouting();
    SRecord::Format().Read(*m_record, list, detail::CIdManagerMarks{idManager});
}

tcl::CObject CTraceSegment::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

bool CTraceSegment::operator==(const CTraceSegment& other) const { return GetID() == other.GetID(); }

const CTraceSegment::id_type& CTraceSegment::GetID() const { return m_record->m_id; }

CTrace CTraceSegment::GetParentTrace() const
{
    // Locked once and held, so the trace cannot vanish between the test and the making of the
    // handle. The handle returned then keeps the trace's record alive for as long as the caller
    // holds it.
    boost::shared_ptr<CTrace::SRecord> const parent = m_record->m_parent.lock();
    if (!parent)
        throw std::runtime_error("Bad argument: Trace segment has no trace any more!");
    return detail::CRecordAccess::Make<CTrace>(parent);
}

// A segment whose trace is gone yields a default identifier here, where GetParentTrace throws.
CID<unsigned, CTrace> CTraceSegment::GetParentTraceID() const
{
    if (m_record->m_parent.expired())
        return CID<unsigned, CTrace>();
    return GetParentTrace().GetID();
}

// The reference points into the record, so it is valid only while some handle holds that record,
// and a later Load changes the value seen through it.
const cpp::CPoint& CTraceSegment::GetPoint(ePoint point) const
{
    switch (point) {
    case BEGIN:
        return m_record->m_begin;
    case END:
        return m_record->m_end;
    }
    // Reached only with a value that is neither BEGIN nor END, such as one cast from an integer.
    throw std::runtime_error("Bad argument: Trace segment has only two points!");
}

}  // namespace db
}  // namespace vek
