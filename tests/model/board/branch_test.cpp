// Branches and branch points on their own: equality of branch points, the
// duplicate rules of the outer and inner lists, the exact point test, the
// summaries of one trace merging, the filed form, and the container.

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/branchpoint.h>

#include "branch_fixture.h"
#include "model/board/detail/branchabsorb.h"

namespace vek {
namespace db {
namespace branch_test {
namespace {

using Point = CTraceData::CTracePointData;
using B = CTraceSegment::ePoint;

// Builds a branch point from plain numbers, which convert to the identifier types of the
// constructor. Branch, trace and segment look alike at a call, so their order matters: in bp(9, 2,
// 3, ...) the branch is 9, the trace 2 and the segment 3.
CBranchPoint bp(unsigned branch, unsigned trace, unsigned segment, B end, int layer, int x, int y)
{
    return CBranchPoint(branch, trace, segment, end, layer, x, y);
}

TEST(BranchPointValue, EqualOnTraceSegmentAndEndOnly)
{
    CBranchPoint const a = bp(1, 2, 3, CTraceSegment::END, 4, 5, 6);
    // other point, equal to a
    struct SCase {
        CBranchPoint other;
        bool equal;
    };
    // The first case differs from a in parent branch, layer and both coordinates and is still
    // equal. The other three change one compared value each.
    SCase const cases[] = {
        {bp(9, 2, 3, CTraceSegment::END, 8, 70, 80), true},
        {bp(1, 7, 3, CTraceSegment::END, 4, 5, 6), false},
        {bp(1, 2, 7, CTraceSegment::END, 4, 5, 6), false},
        {bp(1, 2, 3, CTraceSegment::BEGIN, 4, 5, 6), false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(a == c.other, c.equal);
        EXPECT_EQ(a != c.other, !c.equal);
    }
    EXPECT_EQ(a.GetTraceID(), 2);
    EXPECT_EQ(a.GetPoint(), P(5, 6));
    // A copied point has its own parent: 11 set on b leaves a at 1. Copies of a CBranch behave
    // differently and share what they hold.
    CBranchPoint b = a;
    b.SetParentBranchID(11);
    EXPECT_EQ(b.GetParentBranchID(), 11u);
    EXPECT_EQ(a.GetParentBranchID(), 1u);
}

// Members are built in declaration order, so both managers must stand before branch, which
// receives them by reference. Each test gets a new fixture and with it a new identifier manager,
// so branch has identifier 1.
class BranchEntityTest : public ::testing::Test {
protected:
    CNotifyManager nm;
    CIDManager idm;
    CBranch branch{nm, idm};
};

TEST_F(BranchEntityTest, TakesTheNextBranchIdentifierAndCopiesShareIt)
{
    EXPECT_EQ(branch.GetID(), 1u);
    CBranch const second(nm, idm);
    EXPECT_EQ(second.GetID(), 2u);
    EXPECT_EQ(idm.GetBranchIdGenerator().GetNextID(false), 3u);
    // The copy is a second handle on the same content: via 7 added through it shows up in branch.
    // Copying therefore gives no independent branch to change.
    CBranch copy = branch;
    copy.AddVia(7);
    EXPECT_EQ(idList(branch.GetVias()), (std::vector<unsigned>{7}));
    EXPECT_TRUE(copy == branch);
    EXPECT_FALSE(second == branch);
}

TEST_F(BranchEntityTest, EachListRefusesAnEqualPointAndLooksOnlyAtItself)
{
    branch.AddOuter(bp(9, 2, 3, CTraceSegment::BEGIN, 1, 0, 0));
    // Same trace, segment and end, other coordinates and layer: nothing added.
    branch.AddOuter(bp(9, 2, 3, CTraceSegment::BEGIN, 5, 99, 99));
    // Trace 2 and layer 1 are passed beside the point. 3E differs from the held 3B and goes in;
    // the next call repeats 3E with x = 77 and layer 6 and is refused, so 10,0 stays.
    branch.AddOuter(Point(3, CTraceSegment::END, 10, 0), 2, 1);
    branch.AddOuter(Point(3, CTraceSegment::END, 77, 0), 2, 6);
    // An outer point goes into the inner list as well, and the other way round.
    branch.AddInner(bp(9, 2, 3, CTraceSegment::BEGIN, 1, 0, 0));
    // Equal to the inner point just added, although it lies at 1,1 and comes through the other
    // overload: both forms obey the same duplicate rule.
    branch.AddInner(Point(3, CTraceSegment::BEGIN, 1, 1), 2, 1);
    EXPECT_EQ(outerTexts(branch, true), (Texts{"2/3B@0,0", "2/3E@10,0"}));
    EXPECT_EQ(innerTexts(branch, true), (Texts{"2/3B@0,0"}));
    EXPECT_EQ(branch.OutersCount(), 2);
    // Every point names this branch as its parent, whatever it came with.
    for (auto p = std::as_const(branch).OuterBegin(); p != std::as_const(branch).OuterEnd(); ++p)
        EXPECT_EQ(p->GetParentBranchID(), branch.GetID());

    // Clearing must also reset whatever the duplicate test consults, or the point held before
    // would be refused and the count would stay 0 instead of reaching 1.
    branch.ClearOuters();
    EXPECT_EQ(branch.OutersCount(), 0);
    branch.AddOuter(bp(9, 2, 3, CTraceSegment::BEGIN, 1, 0, 0));
    EXPECT_EQ(branch.OutersCount(), 1);
}

TEST_F(BranchEntityTest, PointsChangedThroughTheIteratorsAreWhatTheDuplicateTestSees)
{
    branch.AddOuter(bp(0, 1, 1, CTraceSegment::BEGIN, 1, 0, 0));
    *branch.OuterBegin() = bp(0, 1, 2, CTraceSegment::BEGIN, 1, 0, 0);
    // The entry was overwritten in place from segment 1 to segment 2, so 1/1B is free again and is
    // added, while 1/2B at 5,5 meets the changed entry and is refused. A lookup kept beside the
    // list and not told of such writes would get both wrong.
    branch.AddOuter(bp(0, 1, 1, CTraceSegment::BEGIN, 1, 0, 0));
    branch.AddOuter(bp(0, 1, 2, CTraceSegment::BEGIN, 1, 5, 5));
    EXPECT_EQ(outerTexts(branch, true), (Texts{"1/2B@0,0", "1/1B@0,0"}));
}

TEST_F(BranchEntityTest, IsConnectedNeedsTheExactPointOnTheSameLayer)
{
    CTraceData held(1, 2, 10);
    held.AddOuter(1, CTraceSegment::BEGIN, 0, 0);
    held.AddInner(2, CTraceSegment::BEGIN, 50, 0);
    held.AddOuter(2, CTraceSegment::END, 100, 0);
    branch.Add(held);
    // a point of the probe (layer, x, y, inner), connected
    struct SCase {
        int layer;
        int x;
        int y;
        bool inner;
        bool connected;
    };
    // Held inner points count like outer ones: 50,0 on layer 2 connects whether the probe has it
    // as outer or inner. One unit off in x or y is too far, and the exact place on another layer
    // does not connect.
    SCase const cases[] = {
        {2, 100, 0, false, true}, {2, 50, 0, false, true}, {2, 50, 0, true, true},  {2, 101, 0, false, false},
        {2, 100, 1, true, false}, {3, 100, 0, false, false}, {1, 0, 0, true, false},
    };
    for (auto const& c : cases) {
        CTraceData probe(9, c.layer, 10);
        // A point that meets nothing goes in first, so a match has to be found past the probe's
        // first point.
        probe.AddOuter(7, CTraceSegment::BEGIN, 500, 500);
        if (c.inner)
            probe.AddInner(8, CTraceSegment::BEGIN, c.x, c.y);
        else
            probe.AddOuter(8, CTraceSegment::END, c.x, c.y);
        EXPECT_EQ(branch.IsConnected(probe), c.connected) << c.layer << " " << c.x << "," << c.y;
    }
    // Without points nothing can meet, even on the right layer.
    EXPECT_FALSE(branch.IsConnected(CTraceData(9, 2, 10)));
}

TEST_F(BranchEntityTest, DataOfOneTraceMergesIntoOneEntryAndEveryPointIsIndexed)
{
    CTraceData first(4, 1, 10);
    first.AddOuter(1, CTraceSegment::BEGIN, 0, 0);
    first.AddInner(2, CTraceSegment::BEGIN, 5, 0);
    CTraceData second(4, 1, 10);
    // 2B arrives a second time and is held once. 3B shares the place 5,0 but belongs to another
    // segment, so it is kept, which gives two inner points.
    second.AddInner(2, CTraceSegment::BEGIN, 5, 0);
    second.AddInner(3, CTraceSegment::BEGIN, 5, 0);  // same place, other segment
    second.AddOuter(3, CTraceSegment::END, 9, 0);
    branch.Add(first);
    branch.Add(second);
    CBranch const& view = branch;
    ASSERT_EQ(std::distance(view.TraceDataBegin(), view.TraceDataEnd()), 1);
    CTraceData const& held = *view.TraceDataBegin();
    EXPECT_EQ(held.GetTraceID(), 4u);
    EXPECT_EQ(std::distance(held.OuterBegin(), held.OuterEnd()), 2);
    EXPECT_EQ(std::distance(held.InnerBegin(), held.InnerEnd()), 2);
    // The place 9,0 came only with the second summary, so points merged into an existing entry
    // must reach the index too.
    CTraceData probe(5, 1, 1);
    probe.AddOuter(6, CTraceSegment::BEGIN, 9, 0);
    EXPECT_TRUE(branch.IsConnected(probe));
    // Branch points are derived by the extraction, not by Add.
    EXPECT_EQ(view.OutersCount(), 0);
}

TEST_F(BranchEntityTest, TheFiledFormKeepsTracesViasAndPointsButNoSummaries)
{
    CTraceData data(4, 1, 10);
    data.AddOuter(1, CTraceSegment::BEGIN, 0, 0);
    branch.Add(data);
    branch.Add(CTraceData(2, 3, 10));
    branch.AddOuter(*data.OuterBegin(), 4, 1);
    // Via 3 comes in the set and again on its own, and is held once; the identifiers read back in
    // ascending order, 3 then 5.
    branch.AddVias(std::set<CID<unsigned, CVia>>{5, 3});
    branch.AddVia(3);
    // Add alone does not fill the trace set. CollectTraces gathers it from the summaries, so it
    // has to run before ClearIndirectData drops them. Trace 2 is collected even though its summary
    // has no points.
    EXPECT_FALSE(branch.HasTrace(4));
    EXPECT_TRUE(branch.GetTraces().empty());
    branch.CollectTraces();
    EXPECT_TRUE(branch.HasTrace(4));
    EXPECT_TRUE(branch.HasTrace(2));
    EXPECT_FALSE(branch.HasTrace(3));
    branch.ClearIndirectData();
    CBranch const& view = branch;
    EXPECT_EQ(std::distance(view.TraceDataBegin(), view.TraceDataEnd()), 0);
    // Connection is answered from the dropped data, so a filed branch does not even connect to its
    // own trace. Such questions must be asked before filing.
    EXPECT_FALSE(branch.IsConnected(data));
    EXPECT_EQ(idList(branch.GetTraces()), (std::vector<unsigned>{2, 4}));
    EXPECT_EQ(idList(branch.GetVias()), (std::vector<unsigned>{3, 5}));
    EXPECT_EQ(outerTexts(branch), (Texts{"4@0,0"}));
    // The duplicate test still holds after filing.
    branch.AddOuter(*data.OuterBegin(), 4, 1);
    EXPECT_EQ(branch.OutersCount(), 1);
}

// Taking in a branch that holds more summaries than the target: the result
// is what adding each of them in turn gives, and the other is left empty.
TEST_F(BranchEntityTest, AbsorbingGivesWhatAddingInTurnGivesAndEmptiesTheOther)
{
    CBranch other(nm, idm);
    CTraceData mine(4, 1, 10);
    mine.AddOuter(1, CTraceSegment::BEGIN, 0, 0);
    branch.Add(mine);
    branch.AddOuter(*mine.OuterBegin(), 4, 1);
    branch.AddVia(9);
    CTraceData theirs(4, 1, 10);
    theirs.AddOuter(2, CTraceSegment::END, 7, 0);
    theirs.AddOuter(1, CTraceSegment::BEGIN, 0, 0);
    other.Add(theirs);
    // Traces 5 and 6 bring one inner point each, in segments 15 and 16 at 5,1 and 6,1. The other
    // branch then holds three summaries against one in the target.
    for (unsigned trace : {5u, 6u}) {
        CTraceData more(trace, 2, 10);
        more.AddInner(10 + trace, CTraceSegment::BEGIN, int(trace), 1);
        other.Add(more);
        other.AddInner(*more.InnerBegin(), trace, 2);
    }
    other.AddOuter(*theirs.OuterBegin(), 4, 1);
    other.AddOuter(*mine.OuterBegin(), 4, 1);
    other.AddVias(std::set<CID<unsigned, CVia>>{3, 9});

    // The target's own points must stay in front although the other branch is larger. Its outer
    // list 1B meets 2E, 1B and becomes 1B, 2E, both in the branch and inside the summary of trace
    // 4. An implementation that merges the smaller side into the larger has to restore this order.
    detail::absorbBranch(branch, other);
    CBranch const& view = branch;
    std::vector<unsigned> traces;
    for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
        traces.push_back(d->GetTraceID());
    EXPECT_EQ(traces, (std::vector<unsigned>{4, 5, 6}));
    CTraceData const& four = *view.TraceDataBegin();
    ASSERT_EQ(std::distance(four.OuterBegin(), four.OuterEnd()), 2);
    EXPECT_EQ(four.OuterBegin()->GetTraceSegmentID(), 1u);
    EXPECT_EQ(std::next(four.OuterBegin())->GetTraceSegmentID(), 2u);
    EXPECT_EQ(outerTexts(branch, true), (Texts{"4/1B@0,0", "4/2E@7,0"}));
    EXPECT_EQ(innerTexts(branch, true), (Texts{"5/15B@5,1", "6/16B@6,1"}));
    EXPECT_EQ(idList(branch.GetVias()), (std::vector<unsigned>{3, 9}));
    // The place 6,1 on layer 2 came with trace 6 of the other branch; it must be found through the
    // target now and no longer through the emptied one.
    CTraceData probe(8, 2, 1);
    probe.AddOuter(1, CTraceSegment::BEGIN, 6, 1);
    EXPECT_TRUE(branch.IsConnected(probe));

    CBranch const& emptied = other;
    EXPECT_EQ(std::distance(emptied.TraceDataBegin(), emptied.TraceDataEnd()), 0);
    EXPECT_EQ(emptied.OutersCount(), 0);
    EXPECT_TRUE(emptied.GetVias().empty());
    EXPECT_FALSE(other.IsConnected(probe));
}

TEST(BranchContainerValue, FilesEachIdentifierOnceAndClearsSilently)
{
    CNotifyManager nm;
    CIDManager ids;
    CBranchContainer branches(nm, ids);
    auto first = boost::make_shared<CBranch>(nm, ids);
    auto second = boost::make_shared<CBranch>(nm, ids);
    // Filed in reverse, yet read back as first, second: the order follows the identifier, not the
    // arrival.
    branches.AddBranch(second);
    branches.AddBranch(first);
    // Another object with a filed identifier stays out.
    auto impostor = boost::make_shared<CBranch>(*first);
    // Despite its name this is a new branch with its own identifier, and it is not filed, so
    // looking it up gives BranchEnd.
    auto const copy = boost::make_shared<CBranch>(nm, ids);
    branches.AddBranch(impostor);
    // Copies of the container share their content, so clearing branches at the end empties this
    // one as well.
    CBranchContainer const shared = branches;
    std::vector<CBranch*> held;
    for (auto it = shared.BranchBegin(); it != shared.BranchEnd(); ++it)
        held.push_back(it->get());
    // Compares addresses, because a copy of a branch is equal to it by value; only the pointer
    // shows that the object filed first was kept.
    EXPECT_EQ(held, (std::vector<CBranch*>{first.get(), second.get()}));
    EXPECT_EQ(*branches.GetBranch(2), second);
    EXPECT_TRUE(shared.GetBranch(copy->GetID()) == shared.BranchEnd());
    branches.Clear();
    EXPECT_EQ(std::distance(shared.BranchBegin(), shared.BranchEnd()), 0);
}

}  // namespace
}  // namespace branch_test
}  // namespace db
}  // namespace vek
