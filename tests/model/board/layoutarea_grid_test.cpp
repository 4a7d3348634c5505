// The grid of layout areas: how a net is divided into cells, and which cells
// receive each trace point and each via.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "branch_fixture.h"
#include "model/board/detail/layoutarea.h"

namespace vek {
namespace db {
namespace branch_test {
namespace {

// Zero-length traces and vias at one point, to reach the counts that divide.
void padAt(SNet& net, P const& at, int traces, int vias)
{
    // Both ends are the same point, so the padding raises the counts without adding extent. Its
    // width of 1 does not raise the widest trace either.
    for (int k = 0; k < traces; ++k)
        net.Trace({at, at}, "LYR_9", 1);
    for (int k = 0; k < vias; ++k)
        net.Via(at);
}

struct SGrid {
    // The routing goes in with this one Add call, so a test puts all its traces and vias into the
    // net before it builds an SGrid.
    explicit SGrid(SNet& net) : grid(net.nm, net.ids) { grid.Add(net.traces, net.vias); }

    std::string Rect(int c, int r) const
    {
        cpp::CBox const& b = grid.GetArea(c, r)->GetRect();
        return xy(b.GetX1(), b.GetY1()) + "-" + xy(b.GetX2(), b.GetY2());
    }
    // "c,r" of every cell holding a piece of the trace, column by column.
    Texts CellsOf(CID<unsigned, CTrace> const& trace) const
    {
        Texts out;
        // Columns form the outer loop, so the texts come as "0,0", "0,1", "1,0"; the expected
        // lists depend on that order.
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            for (int r = 0; r < grid.GetRowCount(); ++r) {
                auto const area = grid.GetArea(c, r);
                if (area->FindTraceData(trace) != area->TraceDataEnd())
                    out.push_back(xy(c, r));
            }
        return out;
    }
    Texts CellsOf(CID<unsigned, CVia> const& via) const
    {
        Texts out;
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            for (int r = 0; r < grid.GetRowCount(); ++r) {
                auto const area = grid.GetArea(c, r);
                if (std::any_of(area->ViaBegin(), area->ViaEnd(), [&via](auto const& v) { return v->GetID() == via; }))
                    out.push_back(xy(c, r));
            }
        return out;
    }
    // The piece of the trace in the cell: "segmentB@x,y" for outer, then "|", then inner.
    Texts Piece(int c, int r, CID<unsigned, CTrace> const& trace) const
    {
        auto const area = grid.GetArea(c, r);
        auto const d = area->FindTraceData(trace);
        Texts out;
        // A cell without the trace gives an empty list, while a cell that holds it gives at least
        // the "|".
        if (d == area->TraceDataEnd())
            return out;
        auto const text = [](Point const& p) {
            return std::to_string(static_cast<unsigned>(p.GetTraceSegmentID())) +
                   (p.GetSegmentEnd() == CTraceSegment::BEGIN ? "B@" : "E@") + xy(p.GetX(), p.GetY());
        };
        for (auto p = d->OuterBegin(); p != d->OuterEnd(); ++p)
            out.push_back(text(*p));
        out.push_back("|");
        for (auto p = d->InnerBegin(); p != d->InnerEnd(); ++p)
            out.push_back(text(*p));
        return out;
    }

    using Point = CTraceData::CTracePointData;
    CLayoutAreas grid;
};

// With 49 traces or 49 vias the net stays one cell, however many there are of the other kind; with
// 50 of both it is divided.
TEST(LayoutAreaGrid, DivisionFollowsTheCountsAndTheBox)
{
    // traces and vias padded at (1000, 500), far corner, columns, rows, first cell, last cell
    struct SCase {
        int traces;
        int vias;
        P corner;
        int columns;
        int rows;
        std::string first;
        std::string last;
    };
    // The cell size is the extent divided by 20, rounded down. A width of 105 gives cells of 5 and
    // so 21 columns, a width of 100 gives 20. A width of 30 gives cells of 1, but the count stops
    // at 21 and the last column takes the rest, 1020 to 1030.
    SCase const cases[] = {
        {49, 1000, P(1105, 600), 1, 1, "1000,500-1105,600", "1000,500-1105,600"},
        {1000, 49, P(1105, 600), 1, 1, "1000,500-1105,600", "1000,500-1105,600"},
        {50, 50, P(1105, 600), 21, 20, "1000,500-1005,505", "1100,595-1105,600"},
        {50, 50, P(1100, 600), 20, 20, "1000,500-1005,505", "1095,595-1100,600"},
        {50, 50, P(1030, 600), 21, 20, "1000,500-1001,505", "1020,595-1030,600"},
        // Cell width 0: one column over the whole width.
        {50, 50, P(1010, 600), 1, 20, "1000,500-1010,505", "1000,595-1010,600"},
    };
    for (SCase const& c : cases) {
        SCOPED_TRACE(c.traces);
        SCOPED_TRACE(xy(c.corner.GetX(), c.corner.GetY()));
        SNet net;
        // One trace fewer is padded because the diagonal added next completes the count. That
        // diagonal also spans the box that is divided.
        padAt(net, P(1000, 500), c.traces - 1, c.vias);
        net.Trace({P(1000, 500), c.corner});
        SGrid const g(net);
        // The counts are asserted, not just expected, because Rect dereferences the cell it asks
        // for and a wrong count could name one that does not exist.
        ASSERT_EQ(g.grid.GetColumnCount(), c.columns);
        ASSERT_EQ(g.grid.GetRowCount(), c.rows);
        EXPECT_EQ(g.Rect(0, 0), c.first);
        EXPECT_EQ(g.Rect(c.columns - 1, c.rows - 1), c.last);
    }
}

// A lone via has neither width nor height and gets no cell. A straight line has extent in one
// direction only and is widened by one unit on each side in the other, so x = 5 becomes 4 to 6.
TEST(LayoutAreaGrid, RoutingWithoutExtentGetsNoCellsAndALineIsWidened)
{
    SNet none;
    EXPECT_EQ(SGrid(none).grid.GetColumnCount(), 0);
    SNet via;
    via.Via(P(3, 3));
    EXPECT_EQ(SGrid(via).grid.GetColumnCount(), 0);
    EXPECT_FALSE(SGrid(via).grid.GetArea(0, 0));

    SNet vertical;
    vertical.Trace({P(5, 0), P(5, 10)});
    SGrid const v(vertical);
    ASSERT_EQ(v.grid.GetColumnCount(), 1);
    ASSERT_EQ(v.grid.GetRowCount(), 1);
    EXPECT_EQ(v.Rect(0, 0), "4,0-6,10");
    SNet horizontal;
    horizontal.Trace({P(0, 5), P(10, 5)});
    EXPECT_EQ(SGrid(horizontal).Rect(0, 0), "0,4-10,6");
    // At the end of the coordinate range the line widens to one side.
    SNet edge;
    edge.Trace({P(INT_MIN, 0), P(INT_MIN, 10)});
    // One unit below INT_MIN would overflow, so both units are added above it and the cell is
    // still 2 wide.
    EXPECT_EQ(SGrid(edge).Rect(0, 0), xy(INT_MIN, 0) + "-" + xy(INT_MIN + 2, 10));
}

class LayoutAreaPlacementTest : public ::testing::Test {
protected:
    // Cells of 100 x 100 over (0, 0) to (2000, 2000); the widest trace is 4.
    LayoutAreaPlacementTest()
    {
        // 50 traces and 50 vias reach the counts that divide. Together with the trace at (0, 0)
        // they stretch the box to 2000 each way, and 2000 / 20 gives cells of 100.
        padAt(net, P(2000, 2000), 50, 50);
        net.Trace({P(0, 0), P(0, 0)}, "LYR_1", 4);
    }
    SNet net;
};

// A border between cells belongs to both sides, so (100, 100) lands in four cells. The outer edge
// has a cell on one side only: x = 2000 goes to column 19.
TEST_F(LayoutAreaPlacementTest, APointOnABorderGoesToEveryCellThatTouchesIt)
{
    auto const line = net.Trace({P(50, 50), P(100, 50), P(150, 50)});  // segments s, s + 1
    auto const corner = net.Trace({P(100, 100), P(100, 100)});
    auto const left = net.Trace({P(0, 50), P(0, 60)});
    auto const right = net.Trace({P(2000, 50), P(2000, 60)});
    auto const inside = net.Trace({P(20, 20), P(30, 30), P(40, 40)});
    auto const top = net.Trace({P(50, 2000), P(60, 2000)});
    SGrid const g(net);
    ASSERT_EQ(g.grid.GetColumnCount(), 20);
    EXPECT_EQ(g.CellsOf(line), (Texts{"0,0", "1,0"}));
    // Segments are numbered from 1 across the net, and each two-point trace takes one number. The
    // line therefore owns segments 52 and 53.
    unsigned const s = 52;  // 50 padding segments and one more before
    std::string const begin = std::to_string(s) + "B@";
    // The ends of the trace are outer points and the point between them is inner. The middle point
    // (100, 50) is on the border and appears in both cells, each time once, as the beginning of
    // segment 53 and not also as the end of 52.
    EXPECT_EQ(g.Piece(0, 0, line), (Texts{begin + "50,50", "|", std::to_string(s + 1) + "B@100,50"}));
    EXPECT_EQ(g.Piece(1, 0, line), (Texts{std::to_string(s + 1) + "E@150,50", "|", std::to_string(s + 1) + "B@100,50"}));
    EXPECT_EQ(g.CellsOf(corner), (Texts{"0,0", "0,1", "1,0", "1,1"}));
    EXPECT_EQ(g.CellsOf(left), (Texts{"0,0"}));
    EXPECT_EQ(g.CellsOf(right), (Texts{"19,0"}));
    EXPECT_EQ(g.CellsOf(top), (Texts{"0,19"}));
    EXPECT_EQ(g.CellsOf(inside), (Texts{"0,0"}));

    // This index holds just the traces that reach two or more cells; a trace within one cell has
    // no entry.
    auto const& traceCells = g.grid.GetTraceCells();
    EXPECT_EQ(traceCells.count(line), 1u);
    EXPECT_EQ(traceCells.at(corner).size(), 4u);
    for (auto const id : {left, right, inside, top})
        EXPECT_EQ(traceCells.count(id), 0u) << static_cast<unsigned>(id);
}

// The widest trace is 4, so vias at x = 96 and x = 104 still reach the border at 100, while x = 95
// is 5 away and stays in one cell. Near the outer edge, as at x = 2, there is no neighbour to add.
TEST_F(LayoutAreaPlacementTest, AViaGoesToTheCellsWhoseBorderIsWithinTheWidestTrace)
{
    // via position, cells holding it
    struct SCase {
        P at;
        Texts cells;
    };
    std::vector<SCase> const cases = {
        {P(96, 50), {"0,0", "1,0"}},
        {P(104, 50), {"0,0", "1,0"}},
        {P(95, 50), {"0,0"}},
        {P(98, 98), {"0,0", "0,1", "1,0", "1,1"}},
        {P(150, 101), {"1,0", "1,1"}},
        {P(2, 50), {"0,0"}},
        {P(1999, 1050), {"19,10"}},
    };
    std::vector<CID<unsigned, CVia>> vias;
    for (SCase const& c : cases)
        vias.push_back(net.Via(c.at));
    SGrid const g(net);
    auto const& viaCells = g.grid.GetViaCells();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(xy(cases[i].at.GetX(), cases[i].at.GetY()));
        EXPECT_EQ(g.CellsOf(vias[i]), cases[i].cells);
        // As with traces, a via is indexed only when at least two cells hold it.
        EXPECT_EQ(viaCells.count(vias[i]), cases[i].cells.size() >= 2 ? 1u : 0u);
    }
    EXPECT_EQ(viaCells.at(vias[3]).first->GetID(), vias[3]);
    EXPECT_EQ(g.grid.GetWidestTrace(), 4);
    // A cell keeps its vias in the order it received them (identifier order).
    auto const cell = g.grid.GetArea(0, 0);
    std::vector<unsigned> order;
    for (auto v = cell->ViaBegin(); v != cell->ViaEnd(); ++v)
        order.push_back((*v)->GetID());
    // vias[4] at (150, 101) is absent because it lies in column 1, and the padding vias sit in the
    // far corner.
    EXPECT_EQ(order, (std::vector<unsigned>{vias[0], vias[1], vias[2], vias[3], vias[5]}));
}

TEST(LayoutAreaGrid, APointPastTheLastFullCellLiesInTheLastColumn)
{
    SNet net;
    // 49 padding traces make the trace under test the fiftieth, which is why it is looked up below
    // by identifier 50.
    padAt(net, P(1000, 0), 49, 50);
    net.Trace({P(1000, 0), P(1025, 0), P(1030, 2000)});
    SGrid const g(net);
    ASSERT_EQ(g.grid.GetColumnCount(), 21);
    // A width of 30 gives cells 1 wide, so x = 1025 would fall in column 25. It is held to the
    // last column, 20, which covers 1020 to 1030.
    EXPECT_EQ(g.CellsOf(CID<unsigned, CTrace>(50)), (Texts{"0,0", "20,0", "20,19"}));
    EXPECT_EQ(g.Rect(20, 0), "1020,0-1030,100");
}

// A width of 0 does not pull the result below 1, and the later, narrower trace of 3 leaves the 7
// in place.
TEST(LayoutAreaGrid, TheWidestTraceStartsAtOne)
{
    SNet thin;
    thin.Trace({P(0, 0), P(10, 10)}, "LYR_1", 0);
    EXPECT_EQ(SGrid(thin).grid.GetWidestTrace(), 1);
    SNet mixed;
    mixed.Trace({P(0, 0), P(10, 10)}, "LYR_1", 7);
    mixed.Trace({P(0, 0), P(10, 10)}, "LYR_1", 3);
    EXPECT_EQ(SGrid(mixed).grid.GetWidestTrace(), 7);
}

}  // namespace
}  // namespace branch_test
}  // namespace db
}  // namespace vek
