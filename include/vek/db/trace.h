#ifndef VEK_DB_TRACE_H
#define VEK_DB_TRACE_H

// A routed trace of a net: a polyline on one layer with one width, held as a
// chain of straight segments, each beginning where the one before it (in
// identifier order) ends. Traces and their segments announce nothing
// themselves; additions and removals of traces are announced by the trace
// container of their net.
//
// Saved as {TRACE {ID n} {SEGMENTS {SEGMENT ..} ..} {LAYER_NAME s}? {WIDTH n}}:
// the segment list is an empty element when there are no segments, the layer
// name is written only when not empty. A segment is
// {SEGMENT {ID n} {BEGIN_POINT x y} {END_POINT x y}}.

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/recordptr.h>

namespace vek {
namespace db {

// One straight piece of a trace. A handle: copies name the same segment.
class CTraceSegment {
public:
    // Which end of a segment.
    enum ePoint : int { BEGIN = 0, END = 1 };
    using id_type = CID<unsigned, CTraceSegment>;

    // A new segment of parent with the next segment identifier.
    CTraceSegment(const CTrace& parent, CNotifyManager& notifyManager, CIDManager& idManager,
                  const cpp::CPoint& begin, const cpp::CPoint& end);
    // Reads a "SEGMENT" list; the identifier is marked as used. Raises the list
    // library's error without "ID", "BEGIN_POINT" or "END_POINT", and the
    // "Bad format: " texts of a malformed point.
    CTraceSegment(const CTrace& parent, CNotifyManager& notifyManager, CIDManager& idManager,
                  const tcl::CObject& list);
    // A copy into another manager: same identifier (marked as used there), same points.
    CTraceSegment(const CTrace& parent, CNotifyManager& notifyManager, CIDManager& idManager,
                  const CTraceSegment& other);
    // Share the record.
    CTraceSegment(const CTraceSegment&) = default;
    // Shares the record; nets copied after it build their branches anew.
    CTraceSegment& operator=(const CTraceSegment&);
    ~CTraceSegment();

    // Reads the list again into this segment (every field is required); what
    // was read before a failure keeps its new value.
    void Load(CIDManager& idManager, const tcl::CObject& list);
    tcl::CObject GetSaveRepresentation() const;

    // Identifiers only.
    bool operator==(const CTraceSegment& other) const;

    const id_type& GetID() const;
    // A handle on the trace the segment was made for. The segment does not
    // keep its trace alive: raises std::runtime_error when the trace is gone.
    CTrace GetParentTrace() const;
    // The parent trace's identifier now; 0 when the trace is gone.
    CID<unsigned, CTrace> GetParentTraceID() const;
    // The begin point for BEGIN, the end point for END; any other value
    // raises "Bad argument: Trace segment has only two points!".
    const cpp::CPoint& GetPoint(ePoint point) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CTraceSegment(boost::shared_ptr<SRecord> record);
    CRecordPtr<SRecord> m_record;
};

// The segments of one trace, by identifier. Announces nothing. A handle:
// copies share the container.
class CTraceSegmentContainer {
public:
    using iterator = CEntityIterator<CTraceSegment>;
    using const_iterator = CEntityConstIterator<CTraceSegment>;

    // Empty; keeps pointers to both managers, which outlive it.
    CTraceSegmentContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    CTraceSegmentContainer(const CTraceSegmentContainer&) = default;
    // Shares the record; nets copied after it build their branches anew.
    CTraceSegmentContainer& operator=(const CTraceSegmentContainer&);
    ~CTraceSegmentContainer();

    // Adds each "SEGMENT" of the "SEGMENTS" sub-list of a "TRACE" list, in
    // list order, to what is held (nothing is emptied); a segment whose
    // identifier is held is dropped. A failure keeps the segments read before it.
    void Load(const CTrace& parent, const tcl::CObject& traceList);
    // Adds a copy of each segment of other (identifier order), identifiers
    // kept and marked as used; nothing is emptied.
    void Load(const CTrace& parent, const CTraceSegmentContainer& other);
    // An empty value when empty; else "SEGMENTS" and each segment in identifier order.
    tcl::CObject GetSaveRepresentation() const;

    // A new segment with the next segment identifier, filed.
    boost::shared_ptr<CTraceSegment> AddTraceSegment(const CTrace& parent, const cpp::CPoint& begin,
                                                     const cpp::CPoint& end);

    iterator TraceSegmentBegin();
    iterator TraceSegmentEnd();
    const_iterator TraceSegmentBegin() const;
    const_iterator TraceSegmentEnd() const;
    // TraceSegmentEnd() when not held.
    iterator GetTraceSegment(const CID<unsigned, CTraceSegment>& id);
    const_iterator GetTraceSegment(const CID<unsigned, CTraceSegment>& id) const;

    // A POLYGON of the first segment's begin point, then every segment's end
    // point, in identifier order; no vertices without segments.
    CShape GetShape() const;

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

// A trace. A handle: copies name the same trace. There are no setters.
class CTrace {
public:
    using id_type = CID<unsigned, CTrace>;

    // A new trace with the next trace identifier and one segment for each
    // consecutive pair of the shape's vertices, in vertex order (no closing
    // segment); segment identifiers ascend along the trace.
    CTrace(CNotifyManager& notifyManager, CIDManager& idManager, const CShape& shape, const std::string& layer,
           int width);
    // Reads a "TRACE" list (see Load).
    CTrace(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list);
    // A copy into another manager: same trace and segment identifiers (marked
    // as used there), same layer and width.
    CTrace(CNotifyManager& notifyManager, CIDManager& idManager, const CTrace& other);
    // Share the record.
    CTrace(const CTrace&) = default;
    // Shares the record; nets copied after it build their branches anew.
    CTrace& operator=(const CTrace&);
    ~CTrace();

    // Reads a "TRACE" list into this trace, replacing its segments: "ID"
    // (required, marked as used), the segments, "LAYER_NAME" (empty when
    // absent), "WIDTH" (25400 when absent or empty). A failure keeps what
    // was read before it.
    void Load(CIDManager& idManager, const tcl::CObject& list);
    tcl::CObject GetSaveRepresentation() const;

    // Identifiers only.
    bool operator==(const CTrace& other) const;

    const id_type& GetID() const;
    CTraceSegmentContainer& GetSegments();
    const CTraceSegmentContainer& GetSegments() const;
    int GetWidth() const;
    // The layer name as given; may be empty.
    const std::string& GetLayer() const;
    // The number of the layer name (1 for an empty name).
    int GetLayerInt() const;

private:
    friend struct detail::CRecordAccess;
    friend class CTraceSegment;
    struct SRecord;
    explicit CTrace(boost::shared_ptr<SRecord> record);
    CRecordPtr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
