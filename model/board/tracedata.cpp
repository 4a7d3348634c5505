/*
 * Gathers the points of a trace in two lists: the outer ones, where the trace starts and stops,
 * and the inner ones, where one segment follows another. makeTraceData fills both by walking the
 * segments in order. The Add methods append without looking for duplicates, while Merge adds only
 * points that are missing.
 */
#include "model/board/detail/tracedata.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_set>

namespace vek {
namespace db {

namespace {

using Point = CTraceData::CTracePointData;

// What makes two point data the same point, as one number.
std::uint64_t keyOf(Point const& p)
{
    // The segment number fills the upper 32 bits and the end the lower 32: segment 5 with an end
    // of value 1 gives 5 * 2^32 + 1 = 21474836481. The coordinates play no part.
    return (std::uint64_t(static_cast<unsigned>(p.GetTraceSegmentID())) << 32) |
           std::uint32_t(static_cast<int>(p.GetSegmentEnd()));
}

bool holds(CTraceData::points_type const& points, Point const& p)
{
    return std::find(points.begin(), points.end(), p) != points.end();
}

// Appends each point of from, in order, that to does not hold yet (points
// appended meanwhile included), in linear time.
void appendMissing(CTraceData::points_type& to, CTraceData::points_type const& from)
{
    std::unordered_set<std::uint64_t> held;
    held.reserve(to.size() + from.size());
    for (Point const& p : to)
        held.insert(keyOf(p));
    // insert reports false for a key that is already held, so with A, B in to and B, C, C in from,
    // to ends as A, B, C.
    for (Point const& p : from)
        if (held.insert(keyOf(p)).second)
            to.push_back(p);
}

}  // namespace

CTraceData::CTraceData(const CID<unsigned, CTrace>& trace, int layer, int width)
    : m_trace(trace), m_layer(layer), m_width(width)
{
}

void CTraceData::Reserve(std::size_t outer, std::size_t inner)
{
    m_outer.reserve(outer);
    m_inner.reserve(inner);
}

void CTraceData::AddOuter(const CTracePointData& point) { m_outer.push_back(point); }
void CTraceData::AddOuter(const CID<unsigned, CTraceSegment>& segment, CTraceSegment::ePoint end, int x, int y)
{
    m_outer.emplace_back(segment, end, x, y);
}
void CTraceData::AddInner(const CTracePointData& point) { m_inner.push_back(point); }
void CTraceData::AddInner(const CID<unsigned, CTraceSegment>& segment, CTraceSegment::ePoint end, int x, int y)
{
    m_inner.emplace_back(segment, end, x, y);
}

bool CTraceData::HasOuter(const CTracePointData& point) const { return holds(m_outer, point); }
bool CTraceData::HasInner(const CTracePointData& point) const { return holds(m_inner, point); }

void CTraceData::Merge(const CTraceData& other)
{
    // Merging with itself adds nothing, and must not read the lists it grows.
    if (&other == this)
        return;
    // The lists are merged separately, so a point that is outer here and inner in other ends up in
    // both. The trace, layer and width of this object stay as they are.
    appendMissing(m_outer, other.m_outer);
    appendMissing(m_inner, other.m_inner);
}

CTraceData makeTraceData(const CTrace& trace)
{
    CTraceData data(trace.GetID(), trace.GetLayerInt(), trace.GetWidth());
    CTraceSegmentContainer const& segments = trace.GetSegments();
    auto const end = segments.TraceSegmentEnd();
    // Two ends at most.
    if (segments.TraceSegmentBegin() != end)
        data.Reserve(2, 0);
    // Three segments give two outer points, the first BEGIN and the last END, and two inner ones,
    // the BEGIN of the second and third. A single segment gives two outer points and no inner one,
    // an empty trace none at all. The END of an earlier segment is not recorded, so a joint is
    // known by the segment that starts there.
    for (auto it = segments.TraceSegmentBegin(); it != end; ++it) {
        CTraceSegment const& segment = **it;
        cpp::CPoint const& begin = segment.GetPoint(CTraceSegment::BEGIN);
        if (it == segments.TraceSegmentBegin())
            data.AddOuter(segment.GetID(), CTraceSegment::BEGIN, begin.GetX(), begin.GetY());
        else
            data.AddInner(segment.GetID(), CTraceSegment::BEGIN, begin.GetX(), begin.GetY());
        if (std::next(it) == end) {
            cpp::CPoint const& last = segment.GetPoint(CTraceSegment::END);
            data.AddOuter(segment.GetID(), CTraceSegment::END, last.GetX(), last.GetY());
        }
    }
    return data;
}

}  // namespace db
}  // namespace vek
