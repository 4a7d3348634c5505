#ifndef VEK_MODEL_BOARD_DETAIL_TRACEDATA_H
#define VEK_MODEL_BOARD_DETAIL_TRACEDATA_H

// The flat summary of a trace that the branch model works on: identity,
// layer and width, the two ends of the trace (outer points) and the joints
// between its segments (inner points). A value; pieces of one trace's data
// are spread over the layout areas and merged again inside a branch.

#include <cstddef>
#include <vector>

#include <vek/db/id.h>
#include <vek/db/trace.h>

namespace vek {
namespace db {

class CTraceData {
public:
    // One end of one segment, with its coordinates.
    class CTracePointData {
    public:
        CTracePointData(const CID<unsigned, CTraceSegment>& segment, CTraceSegment::ePoint end, int x, int y)
            : m_segment(segment), m_end(end), m_x(x), m_y(y)
        {
        }
        const CID<unsigned, CTraceSegment>& GetTraceSegmentID() const { return m_segment; }
        CTraceSegment::ePoint GetSegmentEnd() const { return m_end; }
        int GetX() const { return m_x; }
        int GetY() const { return m_y; }

        // The same point of a trace: same segment and same end; the
        // coordinates are not compared.
        bool operator==(const CTracePointData& other) const
        {
            return m_segment == other.m_segment && m_end == other.m_end;
        }
        bool operator!=(const CTracePointData& other) const { return !(*this == other); }

    private:
        CID<unsigned, CTraceSegment> m_segment;
        CTraceSegment::ePoint m_end;
        int m_x;
        int m_y;
    };

    using points_type = std::vector<CTracePointData>;
    using iterator = points_type::iterator;
    using const_iterator = points_type::const_iterator;

    // No points yet.
    CTraceData(const CID<unsigned, CTrace>& trace, int layer, int width);

    const CID<unsigned, CTrace>& GetTraceID() const { return m_trace; }
    int GetLayerInt() const { return m_layer; }
    int GetWidth() const { return m_width; }

    // In the order added.
    iterator OuterBegin() { return m_outer.begin(); }
    iterator OuterEnd() { return m_outer.end(); }
    const_iterator OuterBegin() const { return m_outer.begin(); }
    const_iterator OuterEnd() const { return m_outer.end(); }
    iterator InnerBegin() { return m_inner.begin(); }
    iterator InnerEnd() { return m_inner.end(); }
    const_iterator InnerBegin() const { return m_inner.begin(); }
    const_iterator InnerEnd() const { return m_inner.end(); }

    // Room for that many points of each list, so that appends do not grow them.
    void Reserve(std::size_t outer, std::size_t inner);
    // Append, also a point already held.
    void AddOuter(const CTracePointData& point);
    void AddOuter(const CID<unsigned, CTraceSegment>& segment, CTraceSegment::ePoint end, int x, int y);
    void AddInner(const CTracePointData& point);
    void AddInner(const CID<unsigned, CTraceSegment>& segment, CTraceSegment::ePoint end, int x, int y);

    // Whether the list holds the same point (same segment and end).
    bool HasOuter(const CTracePointData& point) const;
    bool HasInner(const CTracePointData& point) const;

    // Appends, in order, each outer point of other not yet among the outer
    // points, then each inner point of other not yet among the inner points.
    // Trace, layer and width stay: only data of one trace is merged.
    void Merge(const CTraceData& other);

private:
    CID<unsigned, CTrace> m_trace;
    int m_layer;
    int m_width;
    points_type m_outer;
    points_type m_inner;
};

// The summary of a trace, its segments in identifier order: the first
// segment's begin and the last segment's end as outer points, the begin of
// every later segment as an inner point. No points without segments.
CTraceData makeTraceData(const CTrace& trace);

}  // namespace db
}  // namespace vek

#endif
