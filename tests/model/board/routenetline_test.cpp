// Route net lines: identifiers, what their route points hold and keep alive,
// the container, and how a net's loads and copies treat them; and the
// branches that a net rebuilds from its traces and vias.

#include <set>
#include <string>
#include <vector>

#include <boost/variant/get.hpp>
#include <gtest/gtest.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/branchpoint.h>
#include <vek/db/routenetline.h>

#include "net_fixture.h"

namespace vek {
namespace db {
namespace net_test {
namespace {

// Collects identifiers in the container's own iteration order, so a comparison with a vector
// checks the order as well as the content.
std::vector<unsigned> lineIds(CRouteNetLineContainer const& lines)
{
    std::vector<unsigned> out;
    for (auto it = lines.RouteNetLineBegin(); it != lines.RouteNetLineEnd(); ++it)
        out.push_back((*it)->GetID());
    return out;
}

// The trace identifiers of each branch, in branch identifier order.
std::vector<std::set<unsigned>> branchTraces(CNet const& net)
{
    // A set per branch leaves out the order of traces inside a branch, while the outer vector
    // keeps the order of the branches. A net without branches gives an empty vector.
    std::vector<std::set<unsigned>> out;
    CBranchContainer const& branches = net.GetBranches();
    for (auto it = branches.BranchBegin(); it != branches.BranchEnd(); ++it)
        out.emplace_back((*it)->GetTraces().begin(), (*it)->GetTraces().end());
    return out;
}

// Read apart from the trace groups because a rebuild changes the identifiers while the grouping
// stays the same.
std::vector<unsigned> branchIds(CNet const& net)
{
    std::vector<unsigned> out;
    for (auto it = net.GetBranches().BranchBegin(); it != net.GetBranches().BranchEnd(); ++it)
        out.push_back((*it)->GetID());
    return out;
}

// Holds a net with one pin, one route target and one net line, plus a probe that logs what the net
// announces before a change.
class RouteNetLineTest : public ::testing::Test {
protected:
    RouteNetLineTest()
    {
        net = board.read("NET {ID 1} {NAME N} {PINS {PIN {ID 1} {COMPONENT_NAME U1} {SIGNAL_NAME CLK}}} "
                         "{ROUTE_TARGETS {ROUTE_TARGET {ID 1} {NAME T} {LAYER LYR_2} {POSITION 5 5} "
                         "{CONNECTED_REF_DES U1} {CONNECTED_PIN_NUMBER A1}}} "
                         "{NETLINES {CUSTOM 0} {NETLINE {ID 7} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME A1} "
                         "{SECOND_COMP_NAME R1} {SECOND_PIN_NAME 1}}}");
        // Registered after the read, so the log starts empty for the test body.
        net->RegisterBeforeChange(&changed);
    }
    // Dereferences the first pin without a check, so it may be called only while the net has a
    // pin. The same holds for target() and route targets.
    boost::shared_ptr<const CPin> pin() const { return *net->PinBegin(); }
    boost::shared_ptr<const CRouteTarget> target() const { return *net->GetRouteTargets().RouteTargetBegin(); }

    // The order matters: the log must exist before the probe built on it, and the net handle is
    // released before the board it was read into.
    SBoard board;
    boost::shared_ptr<CNet> net;
    Log log;
    CProbe<CNet> changed{log, "net"};
};

TEST_F(RouteNetLineTest, LinesNumberFromOneWhateverNetLinesExistAndHoldTheirPoints)
{
    CRouteNetLineContainer& lines = net->GetRouteNetLines();
    // The first argument is the parent branch, 4, and the last two are the coordinates. Both are
    // read back below from the stored route point.
    CBranchPoint const point(4, 2, 3, CTraceSegment::END, 2, 10, -10);
    auto const first = lines.AddRouteNetLine(pin(), target());
    auto const second = lines.AddRouteNetLine(point, CRoutePoint());
    EXPECT_EQ(first->GetID(), 1u);
    EXPECT_EQ(second->GetID(), 2u);
    EXPECT_EQ(lineIds(lines), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(*lines.GetRouteNetLine(2), second);
    EXPECT_EQ(lines.GetRouteNetLine(3), lines.RouteNetLineEnd());

    // The reference form of boost::get throws if the variant holds another type, so these lines
    // check the kind of route point as well as its value.
    EXPECT_EQ(boost::get<boost::shared_ptr<const CPin>>(first->GetBeginRoutePoint()), pin());
    EXPECT_EQ(boost::get<boost::shared_ptr<const CRouteTarget>>(first->GetEndRoutePoint()), target());
    CBranchPoint const& held = boost::get<CBranchPoint>(second->GetBeginRoutePoint());
    EXPECT_EQ(held, point);
    EXPECT_EQ(held.GetPoint(), cpp::CPoint(10, -10));
    EXPECT_EQ(held.GetParentBranchID(), 4u);
    // A default route point holds an empty pin pointer.
    EXPECT_EQ(second->GetEndRoutePoint().which(), 0);
    EXPECT_EQ(boost::get<boost::shared_ptr<const CPin>>(second->GetEndRoutePoint()), nullptr);
    // Adding route net lines is not announced as a change of the net.
    EXPECT_TRUE(log.empty());
}

TEST_F(RouteNetLineTest, ALineKeepsItsPinAndTargetAliveAfterTheNetDroppedThem)
{
    auto const line = net->GetRouteNetLines().AddRouteNetLine(pin(), target());
    // The text has to be taken before the load, because afterwards the net has no pin for pin() to
    // return.
    std::string const pinText = pin()->GetSaveRepresentation().StringGet();
    // A list without pins or route targets empties both containers, which leaves the line's shared
    // pointers to keep the old objects alive.
    net->Load(board.ids, board.comps, list("NET {ID 1} {NAME N}"));
    EXPECT_EQ(net->GetPinsCount(), 0u);
    auto const& heldPin = boost::get<boost::shared_ptr<const CPin>>(line->GetBeginRoutePoint());
    EXPECT_EQ(heldPin->GetSaveRepresentation().StringGet(), pinText);
    EXPECT_EQ(boost::get<boost::shared_ptr<const CRouteTarget>>(line->GetEndRoutePoint())->GetName(), "T");
}

TEST_F(RouteNetLineTest, LoadKeepsTheLinesACopyHasNoneAndClearTellsNobody)
{
    CRouteNetLineContainer& lines = net->GetRouteNetLines();
    lines.AddRouteNetLine(pin(), target());
    net->Load(board.ids, board.comps, net->GetSaveRepresentation());
    EXPECT_EQ(lineIds(lines), (std::vector<unsigned>{1}));
    EXPECT_EQ(lineIds(board.read(net->GetSaveRepresentation().StringGet())->GetRouteNetLines()),
              std::vector<unsigned>{});
    SBoard other;
    CNet const copy(other.nm, other.ids, other.comps, *net);
    EXPECT_EQ(lineIds(copy.GetRouteNetLines()), std::vector<unsigned>{});
    // Drops whatever the load above logged, so that the final check covers Clear() alone.
    log.clear();
    lines.Clear();
    EXPECT_EQ(lineIds(lines), std::vector<unsigned>{});
    EXPECT_TRUE(log.empty());
}

// Traces 1 and 2 share the point 10 0 on LYR_1 and so form one branch. Trace 3 shares neither
// layer nor point with them and forms its own.
class NetBranchTest : public ::testing::Test {
protected:
    // Traces 1 and 2 meet end to end on layer 1; trace 3 lies on layer 2.
    std::string const text =
        "NET {ID 1} {NAME N} {TRACES "
        "{TRACE {ID 1} {SEGMENTS {SEGMENT {ID 1} {BEGIN_POINT 0 0} {END_POINT 10 0}}} {LAYER_NAME LYR_1} {WIDTH 2}} "
        "{TRACE {ID 2} {SEGMENTS {SEGMENT {ID 2} {BEGIN_POINT 10 0} {END_POINT 20 0}}} {LAYER_NAME LYR_1} {WIDTH 2}} "
        "{TRACE {ID 3} {SEGMENTS {SEGMENT {ID 3} {BEGIN_POINT 0 50} {END_POINT 10 50}}} {LAYER_NAME LYR_2} "
        "{WIDTH 2}}}";
    SBoard board;
};

TEST_F(NetBranchTest, UpdateBranchesRebuildsThemWithNewIdentifiersAndTellsNobody)
{
    auto const net = board.read(text);
    // Reading a net does not build branches; they appear after UpdateBranches().
    EXPECT_TRUE(branchTraces(*net).empty());
    Log log;
    CProbe<CNet> changed(log, "net");
    net->RegisterBeforeChange(&changed);
    net->UpdateBranches();
    EXPECT_EQ(branchTraces(*net), (std::vector<std::set<unsigned>>{{1, 2}, {3}}));
    std::vector<unsigned> const first = branchIds(*net);
    net->UpdateBranches();
    std::vector<unsigned> const second = branchIds(*net);
    // Stops the test here if the vector has the wrong size, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(second.size(), 2u);
    // Identifiers come in ascending order, so the smallest new one exceeding the largest old one
    // proves that none was used again.
    EXPECT_GT(second.front(), first.back());
    EXPECT_TRUE(log.empty());

    // Loading leaves the branches as they were; copies start without any.
    net->Load(board.ids, board.comps, list("NET {ID 1} {NAME N}"));
    EXPECT_EQ(branchIds(*net), second);
    SBoard other;
    CNet copy(other.nm, other.ids, other.comps, *board.read(text));
    EXPECT_TRUE(branchTraces(copy).empty());
    // The copy rebuilds from its own copied traces, in managers that have not seen the first net.
    copy.UpdateBranches();
    EXPECT_EQ(branchTraces(copy), (std::vector<std::set<unsigned>>{{1, 2}, {3}}));
}

// Net 2 has no traces, so it must end with no branches at all, not with an empty one.
TEST_F(NetBranchTest, TheContainerRebuildsTheBranchesOfEveryNet)
{
    board.nets.Load(list("LAYOUT {NETS {" + text + "} {NET {ID 2} {NAME M}}}"));
    board.nets.UpdateBranches();
    EXPECT_EQ(branchTraces(**board.nets.GetNet(1)), (std::vector<std::set<unsigned>>{{1, 2}, {3}}));
    EXPECT_TRUE(branchTraces(**board.nets.GetNet(2)).empty());
}

}  // namespace
}  // namespace net_test
}  // namespace db
}  // namespace vek
