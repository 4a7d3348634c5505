#ifndef VEK_DB_BRANCHPOINT_H
#define VEK_DB_BRANCHPOINT_H

// A point of a branch at which it can be reached from outside: one end of one
// segment of one of its traces, with the trace's layer and the coordinates.
// A plain value; a route net line can end at one.

#include <cpp/geometry.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/trace.h>

namespace vek {
namespace db {

class CBranchPoint {
public:
    CBranchPoint(const CID<unsigned, CBranch>& branch, const CID<unsigned, CTrace>& trace,
                 const CID<unsigned, CTraceSegment>& segment, CTraceSegment::ePoint end, int layer, int x, int y)
        : m_branch(branch), m_trace(trace), m_segment(segment), m_end(end), m_layer(layer), m_x(x), m_y(y)
    {
    }

    // The branch of the build that made or last took in this point; branch
    // identifiers change with every rebuild of a net's branches.
    CID<unsigned, CBranch> GetParentBranchID() const { return m_branch; }
    void SetParentBranchID(const CID<unsigned, CBranch>& branch) { m_branch = branch; }
    // The trace's identifier as a number.
    int GetTraceID() const { return static_cast<int>(static_cast<unsigned>(m_trace)); }
    CID<unsigned, CTraceSegment> GetTraceSegmentID() const { return m_segment; }
    CTraceSegment::ePoint GetSegmentEnd() const { return m_end; }
    int GetLayerInt() const { return m_layer; }
    cpp::CPoint GetPoint() const { return cpp::CPoint(m_x, m_y); }

    // The same point of the copper: same trace, segment and segment end;
    // branch, layer and coordinates are not compared.
    bool operator==(const CBranchPoint& other) const
    {
        return m_trace == other.m_trace && m_segment == other.m_segment && m_end == other.m_end;
    }
    bool operator!=(const CBranchPoint& other) const { return !(*this == other); }

private:
    CID<unsigned, CBranch> m_branch;
    CID<unsigned, CTrace> m_trace;
    CID<unsigned, CTraceSegment> m_segment;
    CTraceSegment::ePoint m_end;
    int m_layer;
    int m_x;
    int m_y;
};

}  // namespace db
}  // namespace vek

#endif
