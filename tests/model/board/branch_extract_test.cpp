// Branch extraction on routing drawn by hand: which traces and vias end in
// one branch, which of their points are outer and inner and in what order,
// which identifier a merged branch keeps, and how pieces join across the
// cells of a divided net.

#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/branchcontainer.h>

#include "branch_fixture.h"

namespace vek {
namespace db {
namespace branch_test {
namespace {

using Point = CTraceData::CTracePointData;

// One cell: nets of fewer than 50 traces or vias are not divided.
TEST(BranchExtractCell, HandDrawnNets)
{
    // what is drawn, every branch described in identifier order
    struct SCase {
        char const* name;
        std::function<void(SNet&)> draw;
        Texts branches;
    };
    std::vector<SCase> const cases = {
        {"end to end on one layer: the meeting point is inner once per trace",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Trace({P(10, 0), P(20, 0)});
         },
         {"1 T1,2 V- O: 1@0,0 2@20,0 I: 1@10,0 2@10,0"}},
        {"end to end on two layers: two branches",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Trace({P(10, 0), P(20, 0)}, "LYR_2");
         },
         {"1 T1 V- O: 1@0,0 1@10,0 I:", "2 T2 V- O: 2@10,0 2@20,0 I:"}},
        {"T junction: an end on a joint connects and stays outer",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0), P(20, 0)});
             n.Trace({P(10, 0), P(10, 10)});
         },
         {"1 T1,2 V- O: 1@0,0 1@20,0 2@10,0 2@10,10 I: 1@10,0"}},
        {"an end on the middle of a segment does not connect",
         [](SNet& n) {
             n.Trace({P(0, 0), P(20, 0)});
             n.Trace({P(10, 0), P(10, 10)});
         },
         {"1 T1 V- O: 1@0,0 1@20,0 I:", "2 T2 V- O: 2@10,0 2@10,10 I:"}},
        {"three ends at one point are all inner",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Trace({P(10, 0), P(20, 0)});
             n.Trace({P(10, 0), P(10, 10)});
         },
         {"1 T1,2,3 V- O: 1@0,0 2@20,0 3@10,10 I: 1@10,0 2@10,0 3@10,0"}},
        {"a trace that bridges two branches: the lower identifier takes both",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Trace({P(30, 0), P(40, 0)});
             n.Trace({P(10, 0), P(30, 0)});
         },
         {"1 T1,2,3 V- O: 1@0,0 2@40,0 I: 1@10,0 2@30,0 3@10,0 3@30,0"}},
        {"a bridge from a single trace to a longer chain: the single trace's identifier survives",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Trace({P(100, 0), P(110, 0)});
             n.Trace({P(110, 0), P(120, 0)});
             n.Trace({P(120, 0), P(130, 0)});
             n.Trace({P(10, 0), P(100, 0)});
         },
         {"1 T1,2,3,4,5 V- O: 1@0,0 4@130,0 I: 1@10,0 2@100,0 2@110,0 3@110,0 3@120,0 4@120,0 5@10,0 5@100,0"}},
        {"a closed trace: its two ends meet and are inner",
         [](SNet& n) { n.Trace({P(0, 0), P(10, 0), P(10, 10), P(0, 0)}); },
         {"1 T1 V- O: I: 1@10,0 1@10,10 1@0,0 1@0,0"}},
        {"ends one unit apart do not connect",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Trace({P(11, 0), P(20, 0)});
         },
         {"1 T1 V- O: 1@0,0 1@10,0 I:", "2 T2 V- O: 2@11,0 2@20,0 I:"}},
        {"a via within both widths joins them, and both ends become inner",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Trace({P(11, 0), P(20, 0)});
             n.Via(P(10, 0));
         },
         {"1 T1,2 V1 O: 1@0,0 2@20,0 I: 1@10,0 2@11,0"}},
        {"a via joins two layers",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)}, "LYR_1");
             n.Trace({P(10, 1), P(20, 1)}, "LYR_2");
             n.Via(P(10, 0), "LYR_1", "LYR_2");
         },
         {"1 T1,2 V1 O: 1@0,0 2@20,1 I: 1@10,0 2@10,1"}},
        {"a via joins traces on layers it does not span",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)}, "LYR_4");
             n.Trace({P(10, 0), P(20, 0)}, "LYR_3");
             n.Via(P(10, 0), "LYR_1", "LYR_2");
         },
         {"1 T1,2 V1 O: 1@0,0 2@20,0 I: 1@10,0 2@10,0"}},
        {"a via at a single end: the end stays outer",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)}, "LYR_5");
             n.Via(P(10, 1), "LYR_1", "LYR_2");
         },
         {"1 T1 V1 O: 1@0,0 1@10,0 I:"}},
        {"a via at the trace width touches, one unit further does not",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Via(P(10, 4));
             n.Via(P(0, 5));
         },
         {"1 T1 V1 O: 1@0,0 1@10,0 I:"}},
        {"a via on a joint and an end joins, but one outer touch reclassifies nothing",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0), P(20, 0)}, "LYR_1");
             n.Trace({P(10, 1), P(10, 20)}, "LYR_2");
             n.Via(P(10, 0));
         },
         {"1 T1,2 V1 O: 1@0,0 1@20,0 2@10,1 2@10,20 I: 1@10,0"}},
        {"two separate pieces, a via that touches nothing belongs to none",
         [](SNet& n) {
             n.Trace({P(0, 0), P(10, 0)});
             n.Trace({P(100, 100), P(110, 100), P(110, 110)});
             n.Via(P(110, 110));
             n.Via(P(50, 50));
         },
         {"1 T1 V- O: 1@0,0 1@10,0 I:", "2 T2 V1 O: 2@100,100 2@110,110 I: 2@110,100"}},
    };
    for (SCase const& c : cases) {
        SCOPED_TRACE(c.name);
        SNet net;
        c.draw(net);
        net.Rebuild();
        EXPECT_EQ(net.Described(), c.branches);
    }
}

TEST(BranchExtractCell, BranchPointsNameTheirSegmentEndAndLayer)
{
    SNet net;
    net.Trace({P(0, 0), P(10, 0), P(20, 0)}, "LYR_3");  // segments 1, 2
    net.Trace({P(20, 0), P(20, 10)}, "LYR_3");          // segment 3
    net.Rebuild();
    ASSERT_EQ(net.All().size(), 1u);
    CBranch const& b = *net.All().front();
    EXPECT_EQ(outerTexts(b, true), (Texts{"1/1B@0,0", "2/3E@20,10"}));
    EXPECT_EQ(innerTexts(b, true), (Texts{"1/2B@10,0", "1/2E@20,0", "2/3B@20,0"}));
    for (auto p = b.InnerBegin(); p != b.InnerEnd(); ++p) {
        EXPECT_EQ(p->GetLayerInt(), 3);
        EXPECT_EQ(p->GetParentBranchID(), b.GetID());
    }
    // Filed: the summaries and the point index are gone, the traces stay.
    EXPECT_EQ(std::distance(b.TraceDataBegin(), b.TraceDataEnd()), 0);
    EXPECT_EQ(idList(b.GetTraces()), (std::vector<unsigned>{1, 2}));
}

TEST(BranchExtractCell, NothingOrOnlyOneViaGivesNoBranch)
{
    SNet empty;
    empty.Rebuild();
    EXPECT_TRUE(empty.All().empty());
    SNet via;
    via.Via(P(5, 5));
    via.Rebuild();
    EXPECT_TRUE(via.All().empty());
    // Routing at one point has no extent either way: no cells, no branches.
    SNet dot;
    dot.Trace({P(5, 5), P(5, 5)});
    dot.Rebuild();
    EXPECT_TRUE(dot.All().empty());
}

TEST(BranchExtractCell, RoutingOnOneLineStillGetsItsBranches)
{
    SNet net;
    net.Trace({P(5, 0), P(5, 10)});
    net.Trace({P(5, 10), P(5, 30)});
    net.Rebuild();
    EXPECT_EQ(net.Described(), (Texts{"1 T1,2 V- O: 1@5,0 2@5,30 I: 1@5,10 2@5,10"}));
}

TEST(BranchExtractCell, EveryRebuildIssuesNewIdentifiersAndInitAddsBesideWhatIsHeld)
{
    SNet net;
    net.Trace({P(0, 0), P(10, 0)});
    net.Trace({P(30, 0), P(40, 0)});
    net.Trace({P(10, 0), P(30, 0)});  // merges branch 2 into branch 1
    net.Rebuild();
    EXPECT_EQ(net.Described(), (Texts{"1 T1,2,3 V- O: 1@0,0 2@40,0 I: 1@10,0 2@30,0 3@10,0 3@30,0"}));
    EXPECT_TRUE(net.branches.GetBranch(2) == net.branches.BranchEnd());

    net.Rebuild();
    ASSERT_EQ(net.All().size(), 1u);
    EXPECT_EQ(net.All().front()->GetID(), 3u);
    for (auto p = net.All().front()->OuterBegin(); p != net.All().front()->OuterEnd(); ++p)
        EXPECT_EQ(p->GetParentBranchID(), 3u);

    // Without Clear the new build lands beside the old one.
    net.branches.Init(net.traces, net.vias);
    std::vector<unsigned> held;
    for (CBranch const* b : net.All())
        held.push_back(b->GetID());
    EXPECT_EQ(held, (std::vector<unsigned>{3, 5}));
}

// Divided nets: 50 traces and 50 vias or more, cells of 100 x 100.
TEST(BranchExtractGrid, AChainAcrossCellBordersJoinsIntoTheLowestCellBranch)
{
    SNet net;
    net.Trace({P(50, 50), P(150, 50), P(250, 50)});   // cells (0,0), (1,0), (2,0)
    net.Trace({P(250, 50), P(350, 50)});              // (2,0), (3,0)
    net.Trace({P(350, 50), P(350, 150)});             // (3,0), (3,1)
    net.Trace({P(350, 150), P(400, 150), P(450, 150)});  // (3,1), (4,1); the joint on the border in both
    net.PadTo2000();
    net.Rebuild();
    CBranch const* b = net.Of(1);
    ASSERT_NE(b, nullptr);
    // Cell branches are made column by column: the piece in (0,0) is first.
    EXPECT_EQ(describe(*b), "1 T1,2,3,4 V- O: 1@50,50 4@450,150 I: 1@150,50 1@250,50 2@250,50 2@350,50 3@350,50 "
                            "4@400,150 3@350,150 4@350,150");
    // The cell branches merged away (2 to 6) are gone.
    for (unsigned id = 2; id <= 6; ++id)
        EXPECT_TRUE(net.branches.GetBranch(id) == net.branches.BranchEnd()) << id;
}

TEST(BranchExtractGrid, AViaOnACellCornerJoinsThePiecesOfAllFourCells)
{
    SNet net;
    // Both traces lie on the border of rows 4 and 5; the via is also near
    // the border of columns 5 and 6.
    net.Trace({P(550, 500), P(598, 500)}, "LYR_2");
    net.Trace({P(602, 500), P(650, 500)}, "LYR_3");
    net.Via(P(600, 500), "LYR_2", "LYR_3");
    net.PadTo2000();
    net.Rebuild();
    CBranch const* b = net.Of(1);
    ASSERT_NE(b, nullptr);
    // Four cell branches (1 to 4), one branch; the via's two outer touches
    // reclassify both ends after the join.
    EXPECT_EQ(describe(*b), "1 T1,2 V1 O: 1@550,500 2@650,500 I: 1@598,500 2@602,500");
    EXPECT_EQ(net.Of(2), b);
}

TEST(BranchExtractGrid, AViaNearABorderJoinsAcrossItAndReclassifiesAfterTheJoin)
{
    SNet net;
    // One piece on each side of the border x = 600 (inside row 3), each
    // touched once by the via in its own cell.
    net.Trace({P(550, 350), P(598, 350)}, "LYR_2");
    net.Trace({P(602, 350), P(650, 350)}, "LYR_3");
    net.Via(P(600, 350), "LYR_2", "LYR_3");
    // Inside one cell, a via touching two ends reclassifies at once.
    net.Trace({P(150, 350), P(160, 350)}, "LYR_2");
    net.Trace({P(160, 352), P(170, 352)}, "LYR_3");
    net.Via(P(160, 351), "LYR_2", "LYR_3");
    net.PadTo2000();
    net.Rebuild();
    // Column 1 comes first: its branches take identifiers 1 and 2.
    EXPECT_EQ(describe(*net.Of(3)), "1 T3,4 V2 O: 3@150,350 4@170,352 I: 3@160,350 4@160,352");
    EXPECT_EQ(describe(*net.Of(1)), "3 T1,2 V1 O: 1@550,350 2@650,350 I: 1@598,350 2@602,350");
}

TEST(BranchExtractGrid, SeparatePiecesInOneCellAndAcrossCellsStaySeparate)
{
    SNet net;
    net.Trace({P(50, 50), P(150, 50)});        // (0,0), (1,0)
    net.Trace({P(160, 50), P(250, 50)});       // (1,0), (2,0): ten units away
    net.Trace({P(150, 60), P(250, 60)}, "LYR_2");
    net.PadTo2000();
    net.Rebuild();
    EXPECT_NE(net.Of(1), net.Of(2));
    EXPECT_NE(net.Of(2), net.Of(3));
    EXPECT_NE(net.Of(1), net.Of(3));
    EXPECT_EQ(describe(*net.Of(1)), "1 T1 V- O: 1@50,50 1@150,50 I:");
}

// Random routing on a lattice that puts many points on cell borders and
// corners, with trace widths far below the cell size: then the branches are
// exactly the connected pieces of copper, which a plain union over all pairs
// finds. Every recorded point of a branch's traces is among its branch
// points, each list without repeats.
class CPieces {
public:
    explicit CPieces(std::size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), std::size_t(0)); }
    std::size_t Find(std::size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void Join(std::size_t a, std::size_t b) { m_parent[Find(a)] = Find(b); }

private:
    std::vector<std::size_t> m_parent;
};

using Partition = std::set<std::pair<std::vector<unsigned>, std::vector<unsigned>>>;

// A build leaves nothing behind that the next one reads: each net gets the
// same branches whichever net, divided or not, was built before it.
TEST(BranchExtractProperty, ABuildDoesNotDependOnTheBuildBefore)
{
    auto const built = [](unsigned seed) {
        std::mt19937 random(seed);
        SNet net;
        drawRouting(random, net.traces, net.vias);
        net.Rebuild();
        return net.Described();
    };
    std::vector<Texts> alone;
    for (unsigned seed = 1; seed <= 8; ++seed)
        alone.push_back(built(seed));
    for (unsigned before = 1; before <= 8; ++before)
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::to_string(before) + " then " + std::to_string(seed));
            built(before);
            EXPECT_EQ(built(seed), alone[seed - 1]);
        }
}

TEST(BranchExtractProperty, BranchesAreTheConnectedPiecesOfCopper)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto const pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        SNet net;
        net.Via(P(0, 0));
        net.Via(P(20000, 20000));
        std::vector<P> starts;
        for (int t = 0; t < 80; ++t) {
            P at = !starts.empty() && pick(0, 1) ? starts[std::size_t(pick(0, int(starts.size()) - 1))]
                                                 : P(500 * pick(0, 40), 500 * pick(0, 40));
            cpp::CPolygon points{at};
            for (int k = pick(1, 4); k > 0; --k) {
                at = P(std::min(20000, std::max(0, at.GetX() + 500 * pick(-1, 1))),
                       std::min(20000, std::max(0, at.GetY() + 500 * pick(-1, 1))));
                points.AddPoint(at);
            }
            starts.insert(starts.end(), points.begin(), points.end());
            net.traces.AddTrace(CShape(points), "LYR_" + std::to_string(pick(1, 3)), pick(1, 10));
        }
        for (int v = 0; v < 60; ++v) {
            P const& near = starts[std::size_t(pick(0, int(starts.size()) - 1))];
            // Inside the box, so that the cell borders stay on the lattice.
            auto const inBox = [](int v) { return std::min(20000, std::max(0, v)); };
            net.Via(P(inBox(near.GetX() + pick(-8, 8)), inBox(near.GetY() + pick(-8, 8))), "LYR_1", "LYR_3");
        }
        net.Rebuild();

        // The pieces, over traces (1 to 80) and vias (1 to 62, offset by 80).
        std::vector<CTraceData> data;
        for (auto it = net.traces.TraceBegin(); it != net.traces.TraceEnd(); ++it)
            data.push_back(makeTraceData(**it));
        CPieces pieces(80 + 62 + 1);
        auto const forPoints = [](CTraceData const& d, auto&& f) {
            for (auto p = d.OuterBegin(); p != d.OuterEnd(); ++p)
                f(*p);
            for (auto p = d.InnerBegin(); p != d.InnerEnd(); ++p)
                f(*p);
        };
        for (std::size_t a = 0; a < data.size(); ++a)
            for (std::size_t b = a + 1; b < data.size(); ++b) {
                if (data[a].GetLayerInt() != data[b].GetLayerInt())
                    continue;
                bool shared = false;
                forPoints(data[a], [&](Point const& p) {
                    forPoints(data[b], [&](Point const& q) {
                        shared = shared || (p.GetX() == q.GetX() && p.GetY() == q.GetY());
                    });
                });
                if (shared)
                    pieces.Join(data[a].GetTraceID(), data[b].GetTraceID());
            }
        for (auto it = net.vias.ViaBegin(); it != net.vias.ViaEnd(); ++it)
            for (CTraceData const& d : data)
                forPoints(d, [&](Point const& p) {
                    if (cpp::getDistance(P(p.GetX(), p.GetY()), (*it)->GetPosition()) <= d.GetWidth())
                        pieces.Join(80 + (*it)->GetID(), d.GetTraceID());
                });
        std::map<std::size_t, std::pair<std::vector<unsigned>, std::vector<unsigned>>> byPiece;
        for (unsigned t = 1; t <= 80; ++t)
            byPiece[pieces.Find(t)].first.push_back(t);
        for (unsigned v = 1; v <= 62; ++v) {
            auto const piece = byPiece.find(pieces.Find(80 + v));
            if (piece != byPiece.end())
                piece->second.second.push_back(v);
        }
        Partition expected;
        for (auto const& piece : byPiece)
            expected.insert(piece.second);

        Partition found;
        for (CBranch const* b : net.All()) {
            found.emplace(idList(b->GetTraces()), idList(b->GetVias()));
            std::set<std::string> recorded;
            for (unsigned t : b->GetTraces())
                forPoints(data[t - 1], [&](Point const& p) {
                    recorded.insert(std::to_string(t) + "/" + std::to_string(unsigned(p.GetTraceSegmentID())) +
                                    (p.GetSegmentEnd() == CTraceSegment::BEGIN ? "B" : "E") + "@" +
                                    xy(p.GetX(), p.GetY()));
                });
            Texts const outer = outerTexts(*b, true);
            Texts const inner = innerTexts(*b, true);
            EXPECT_EQ(std::set<std::string>(outer.begin(), outer.end()).size(), outer.size());
            EXPECT_EQ(std::set<std::string>(inner.begin(), inner.end()).size(), inner.size());
            std::set<std::string> listed(outer.begin(), outer.end());
            listed.insert(inner.begin(), inner.end());
            EXPECT_EQ(listed, recorded) << describe(*b);
            for (auto p = b->OuterBegin(); p != b->OuterEnd(); ++p)
                EXPECT_EQ(p->GetParentBranchID(), b->GetID());
        }
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace branch_test
}  // namespace db
}  // namespace vek
