// The trace summaries of the branch model: which points a trace gives as
// outer and inner points, and how pieces of one summary merge.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/trace.h>

#include "model/board/detail/tracedata.h"
#include "trace_fixture.h"

namespace vek {
namespace db {
namespace trace_test {
namespace {

using P = cpp::CPoint;
using Point = CTraceData::CTracePointData;

// "segment/end@x,y" per point, in list order.
std::vector<std::string> describe(CTraceData::const_iterator first, CTraceData::const_iterator last)
{
    std::vector<std::string> out;
    // The identifier is cast to unsigned because `to_string` is overloaded for several number
    // types.
    for (; first != last; ++first)
        out.push_back(std::to_string(static_cast<unsigned>(first->GetTraceSegmentID())) +
                      (first->GetSegmentEnd() == CTraceSegment::BEGIN ? "/B@" : "/E@") +
                      std::to_string(first->GetX()) + "," + std::to_string(first->GetY()));
    return out;
}
std::vector<std::string> outer(CTraceData const& d) { return describe(d.OuterBegin(), d.OuterEnd()); }
std::vector<std::string> inner(CTraceData const& d) { return describe(d.InnerBegin(), d.InnerEnd()); }

using Texts = std::vector<std::string>;

// The begin of the first segment and the end of the last are the outer points. A joint is listed
// once, as the begin of the later segment: (2,2) between segments 1 and 2 becomes 2/B.
TEST(TraceData, EndsAreOuterAndJointsInnerAlongTheSegmentIds)
{
    // The cases share these managers, so segment numbers run on: the first case uses 1 to 3, the
    // second 4 and 5, the third 6. Inserting or reordering cases shifts the expected texts after
    // them.
    SManagers m;
    // vertices, outer points, inner points
    struct SCase {
        std::vector<P> points;
        Texts outer;
        Texts inner;
    };
    // The second case returns to its starting place, yet (1,1) stays two outer points: equal
    // coordinates do not make a joint. Without segments both lists are empty.
    std::vector<SCase> const cases = {
        {{P(1, 1), P(2, 2), P(3, 3), P(4, 4)}, {"1/B@1,1", "3/E@4,4"}, {"2/B@2,2", "3/B@3,3"}},
        {{P(1, 1), P(2, 2), P(1, 1)}, {"4/B@1,1", "5/E@1,1"}, {"5/B@2,2"}},
        {{P(7, 8), P(9, 10)}, {"6/B@7,8", "6/E@9,10"}, {}},
        {{P(7, 8)}, {}, {}},
        {{}, {}, {}},
    };
    for (auto const& c : cases) {
        cpp::CPolygon polygon;
        for (P const& p : c.points)
            polygon.AddPoint(p);
        CTrace const trace(m.nm, m.ids, CShape(polygon), "LYR_3", 150);
        CTraceData const data = makeTraceData(trace);
        EXPECT_EQ(data.GetTraceID(), trace.GetID());
        EXPECT_EQ(data.GetLayerInt(), 3);
        EXPECT_EQ(data.GetWidth(), 150);
        EXPECT_EQ(outer(data), c.outer);
        EXPECT_EQ(inner(data), c.inner);
    }
}

TEST(TraceData, SegmentsAreVisitedInIdOrderNotListOrder)
{
    SManagers m;
    // In identifier order 10, 20, 30 the segments run 0 to 3 to 5 to 9. Taking the list order
    // instead would make 30/B an outer point.
    CTrace const trace(m.nm, m.ids,
                       list("TRACE {ID 2} {SEGMENTS {SEGMENT {ID 30} {BEGIN_POINT 5 0} {END_POINT 9 0}} "
                            "{SEGMENT {ID 10} {BEGIN_POINT 0 0} {END_POINT 3 0}} "
                            "{SEGMENT {ID 20} {BEGIN_POINT 3 0} {END_POINT 5 0}}} {WIDTH 4}"));
    CTraceData const data = makeTraceData(trace);
    EXPECT_EQ(data.GetLayerInt(), 1);
    EXPECT_EQ(data.GetWidth(), 4);
    EXPECT_EQ(outer(data), (Texts{"10/B@0,0", "30/E@9,0"}));
    EXPECT_EQ(inner(data), (Texts{"20/B@3,0", "30/B@5,0"}));
}

TEST(TraceData, PointsAreTheSameBySegmentAndEndOnly)
{
    CTraceData data(4, 2, 100);
    data.AddOuter(Point(1, CTraceSegment::BEGIN, 0, 0));
    data.AddInner(2, CTraceSegment::BEGIN, 5, 5);
    // held point, held among outer, held among inner
    struct SCase {
        Point point;
        bool outer;
        bool inner;
    };
    // The first case is found despite the coordinates 99,99, while the second has matching
    // coordinates but the other end and is not. The two lists are searched separately, so 2/B is
    // held only among the inner points.
    SCase const cases[] = {
        {Point(1, CTraceSegment::BEGIN, 99, 99), true, false},
        {Point(1, CTraceSegment::END, 0, 0), false, false},
        {Point(3, CTraceSegment::BEGIN, 0, 0), false, false},
        {Point(2, CTraceSegment::BEGIN, 0, 0), false, true},
        {Point(2, CTraceSegment::END, 5, 5), false, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(data.HasOuter(c.point), c.outer);
        EXPECT_EQ(data.HasInner(c.point), c.inner);
    }
    // Adding tests nothing: a point added twice is held twice.
    data.AddOuter(1, CTraceSegment::BEGIN, 0, 0);
    // Duplicates are kept out by `Merge`, not by the add methods; a caller that needs unique
    // points has to test with `HasOuter` or `HasInner` first.
    EXPECT_EQ(outer(data), (Texts{"1/B@0,0", "1/B@0,0"}));
    EXPECT_TRUE(Point(6, CTraceSegment::END, 1, 1) == Point(6, CTraceSegment::END, 2, 2));
    EXPECT_TRUE(Point(6, CTraceSegment::END, 1, 1) != Point(7, CTraceSegment::END, 1, 1));
}

TEST(TraceData, MergeAppendsWhatIsNotHeldInOrder)
{
    CTraceData piece(8, 3, 50);
    piece.AddOuter(1, CTraceSegment::BEGIN, 0, 0);
    piece.AddInner(2, CTraceSegment::BEGIN, 10, 0);
    piece.AddInner(3, CTraceSegment::BEGIN, 20, 0);

    // Same trace identifier, but a different layer and width, to show that merging keeps those of
    // the receiving piece.
    CTraceData other(8, 9, 999);
    other.AddOuter(4, CTraceSegment::END, 40, 0);
    // Held already, though with other coordinates.
    other.AddOuter(1, CTraceSegment::BEGIN, 7, 7);
    // Equal coordinates, another segment: another point.
    other.AddOuter(5, CTraceSegment::BEGIN, 0, 0);
    // Twice in other: taken once.
    other.AddOuter(4, CTraceSegment::END, 40, 0);
    other.AddInner(4, CTraceSegment::BEGIN, 30, 0);
    other.AddInner(3, CTraceSegment::BEGIN, 20, 0);
    // An outer point is not held among the inner points.
    other.AddInner(1, CTraceSegment::BEGIN, 0, 0);

    // Points are tested against the growing list: the first 4/E is appended, so the second one is
    // already held. 1/B keeps its coordinates 0,0 instead of taking 7,7.
    piece.Merge(other);
    EXPECT_EQ(outer(piece), (Texts{"1/B@0,0", "4/E@40,0", "5/B@0,0"}));
    // 4/B is new, 3/B is held, and 1/B is added although the outer list has it.
    EXPECT_EQ(inner(piece), (Texts{"2/B@10,0", "3/B@20,0", "4/B@30,0", "1/B@0,0"}));
    EXPECT_EQ(piece.GetTraceID(), 8u);
    EXPECT_EQ(piece.GetLayerInt(), 3);
    EXPECT_EQ(piece.GetWidth(), 50);

    // Merging again, or with itself, adds nothing.
    piece.Merge(other);
    // Here the source is the list being extended, so the test before each append is also what
    // keeps the walk from growing its own input.
    piece.Merge(piece);
    EXPECT_EQ(outer(piece).size(), 3u);
    EXPECT_EQ(inner(piece).size(), 4u);
}

TEST(TraceData, PiecesOfOneTraceMergeBackToTheWhole)
{
    SManagers m;
    // Four segments give the outer points 1/B@0,0 and 4/E@4,0 and the joints 2/B@1,0, 3/B@2,0 and
    // 4/B@3,0.
    CTrace const trace(m.nm, m.ids, polyline({P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 0)}), "LYR_2", 9);
    CTraceData const whole = makeTraceData(trace);
    // Cut the summary into two pieces sharing the middle joint, then glue them.
    CTraceData first(whole.GetTraceID(), whole.GetLayerInt(), whole.GetWidth());
    CTraceData second(whole.GetTraceID(), whole.GetLayerInt(), whole.GetWidth());
    // Each piece gets one of the two real ends, and the cut itself adds no outer point.
    first.AddOuter(*whole.OuterBegin());
    second.AddOuter(*std::next(whole.OuterBegin()));
    for (auto it = whole.InnerBegin(); it != whole.InnerEnd(); ++it) {
        // Both conditions accept x = 2, so 3/B goes into both pieces: the first holds 2/B and 3/B,
        // the second 3/B and 4/B.
        if (it->GetX() <= 2)
            first.AddInner(*it);
        if (it->GetX() >= 2)
            second.AddInner(*it);
    }
    // The shared 3/B is taken once and 4/B is appended behind it. Order matters in the comparison:
    // merging the first piece into the second would put 3/B and 4/B ahead of 2/B.
    first.Merge(second);
    EXPECT_EQ(outer(first), outer(whole));
    EXPECT_EQ(inner(first), inner(whole));
}

}  // namespace
}  // namespace trace_test
}  // namespace db
}  // namespace vek
