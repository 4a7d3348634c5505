/*
 * Checks when things on a board count as connected, from two points, through layers joined by
 * vias, to a point on a trace or a branch, and last the padstack type of a pin, which decides
 * whether it reaches beyond its own layer. Tables of cases run against small fixtures that own
 * their managers, so vias and identifiers of one fixture do not reach another. Branches are built
 * from the trace and via containers, so the fixtures fill those first. A point matches near the
 * corners and ends of a path, not along its segments; the tolerance is the trace's width, or 1
 * where the net does not hold the trace.
 */
#include <climits>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <cpp/geometry.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/connectivity.h>
#include <vek/db/idmanager.h>
#include <vek/db/net.h>
#include <vek/db/notify.h>
#include <vek/db/pin.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/viacontainer.h>

#include "model/board/detail/connectivity.h"

namespace vek {
namespace db {
namespace {

using P = cpp::CPoint;

// Containers take layers by name and the connectivity functions by number: layer(2) is "LYR_2",
// asked for as 2.
std::string layer(int n) { return "LYR_" + std::to_string(n); }

// One net's managers with a via container to draw vias into.
struct SConnVias {
    struct SVia {
        P at;
        int from;
        int to;
    };
    explicit SConnVias(std::vector<SVia> const& list)
    {
        // Added in list order, because the cases below depend on which via has the lower
        // identifier.
        for (auto const& v : list)
            vias.AddVia(v.at, layer(v.from), layer(v.to));
    }
    // The managers are declared before the container that is constructed with them, so they exist
    // first and are destroyed last. The other fixtures keep the same order.
    CNotifyManager nm;
    CIDManager ids;
    CViaContainer vias{nm, ids};
};

// The limit is inclusive: (0,0) and (3,4) are exactly 5 apart, so 5 connects and 4 does not. The
// distance is not compared exactly, as (1,1) at about 1.41 still passes with 1. A negative
// tolerance rejects even equal points.
TEST(ConnectivityPoints, DistanceWithinTolerance)
{
    // p, q, tolerance, connected
    struct {
        P p, q;
        int tolerance;
        bool connected;
    } const cases[] = {
        {P(0, 0), P(0, 0), 0, true},   {P(0, 0), P(1, 0), 0, false},  {P(0, 0), P(3, 4), 5, true},
        {P(0, 0), P(3, 4), 4, false},  {P(10, 10), P(10, 17), 7, true}, {P(0, 0), P(1, 1), 1, true},
        {P(0, 0), P(0, 0), -1, false}, {P(-5, 0), P(5, 0), 10, true},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.connected, isConnected(c.p, c.q, c.tolerance))
            << c.p.GetX() << "," << c.p.GetY() << " " << c.q.GetX() << "," << c.q.GetY() << " tol " << c.tolerance;
}

// Vias are followed from their first layer to their second, starting at the lower of the two
// layers asked for. That is why a via 1-4 answers both 1 to 4 and 4 to 1, while a via 4-1 answers
// neither. Each layer keeps one onward step: with 1-2, 1-3 and 2-4, the step 1-3 replaces 1-2 and
// the walk ends at 3. Cycles must end with no connection, and -1 stands for every layer only as
// the first layer.
TEST(ConnectivityLayers, ViaPathsBetweenLayers)
{
    // With tolerance 3, p1 and p2 are just close enough, so the layers and vias decide each row.
    // nearP2 is 2 from p2 but 5 from p1; the via at (-2,0) is the reverse, 2 from p1 and 5 from
    // p2, and does not count.
    P const p1(0, 0), p2(3, 0), nearP2(5, 0), far(100, 0);
    // name, first layer, second layer, vias in identifier order, connected
    struct {
        char const* name;
        int layer1, layer2;
        std::vector<SConnVias::SVia> vias;
        bool connected;
    } const cases[] = {
        {"same layer", 2, 2, {}, true},
        {"no via", 1, 4, {}, false},
        {"1-2 then 2-4", 1, 4, {{nearP2, 1, 2}, {nearP2, 2, 4}}, true},
        {"2-4 then 1-2", 1, 4, {{nearP2, 2, 4}, {nearP2, 1, 2}}, true},
        {"one via 1-4", 1, 4, {{nearP2, 1, 4}}, true},
        {"second layer first", 4, 1, {{nearP2, 1, 4}}, true},
        {"1-2 only", 1, 4, {{nearP2, 1, 2}}, false},
        {"4-1 only", 1, 4, {{nearP2, 4, 1}}, false},
        {"later via from 1 replaces", 1, 4, {{nearP2, 1, 2}, {nearP2, 1, 3}, {nearP2, 2, 4}}, false},
        {"via near the first point only", 1, 4, {{P(-2, 0), 1, 4}}, false},
        {"via far off", 1, 4, {{far, 1, 4}}, false},
        {"every layer first", -1, 3, {}, true},
        {"every layer second", 3, -1, {}, false},
        {"beyond the range and back to 0", 1, 4, {{nearP2, 1, 6}}, false},
        {"cycle 1-2, 2-1", 1, 4, {{nearP2, 1, 2}, {nearP2, 2, 1}}, false},
        {"cycle through 0", 1, 4, {{nearP2, 1, 6}, {nearP2, 0, 1}}, false},
        // Layer numbers far apart cost no more than near ones.
        {"far layer, no via", 1, 2000000000, {}, false},
        {"far layer through one via", 1, 2000000000, {{nearP2, 1, 2000000000}}, true},
        {"far layer, via to a nearer one", 1, 2000000000, {{nearP2, 1, 1999999999}}, false},
        {"highest layer number, no via", 1, INT_MAX, {}, false},
        {"highest layer number through one via", 1, INT_MAX, {{nearP2, 1, INT_MAX}}, true},
        {"highest layer number down to 1", INT_MAX, 1, {{nearP2, 1, INT_MAX}}, true},
        {"every layer to the highest", -1, INT_MAX, {}, true},
        {"lowest layer number to the highest", INT_MIN, INT_MAX, {}, false},
        {"highest layer through a layer between", 2147483647, 1, {{nearP2, 1, 7}, {nearP2, 7, 2147483647}}, true},
    };
    for (auto const& c : cases) {
        // A new container for each row, so that vias of earlier rows cannot complete a path.
        SConnVias board(c.vias);
        EXPECT_EQ(c.connected, isConnected(p1, c.layer1, p2, c.layer2, board.vias, 3)) << c.name;
    }
    SConnVias board({{nearP2, 1, 4}});
    // The points are 100 apart, so neither an equal layer nor -1 can connect them: distance and
    // layers must both agree.
    EXPECT_FALSE(isConnected(p1, 1, far, 1, board.vias, 3)) << "points apart on one layer";
    EXPECT_FALSE(isConnected(p1, -1, far, 2, board.vias, 3)) << "points apart on every layer";
}

// A trace on layer 2, width 5: (0,0) - (100,0) - (100,50).
struct SConnTrace {
    SConnTrace()
    {
        // The width 5 serves as the tolerance around each of the three points.
        trace = traces.AddTrace(CShape(cpp::CPolygon{P(0, 0), P(100, 0), P(100, 50)}), layer(2), 5);
    }
    CNotifyManager nm;
    CIDManager ids;
    CTraceContainer traces{nm, ids};
    CViaContainer vias{nm, ids};
    boost::shared_ptr<CTrace> trace;
};

// Only the three points of the path count, the corner (100,0) included. (3,4) is exactly 5 from
// the start and is on; (4,4) is about 5.66 away and is off. (50,0) and (100,25) lie on the
// segments but far from any point, so they are off.
TEST(ConnectivityTrace, PointOnTraceEnds)
{
    SConnTrace t;
    // point, on the trace
    struct {
        P point;
        bool on;
    } const cases[] = {
        {P(0, 0), true}, {P(3, 4), true}, {P(4, 4), false}, {P(100, 5), true},
        {P(100, 55), true}, {P(50, 0), false}, {P(100, 25), false}, {P(-5, 0), true},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.on, isPointOnTrace(*t.trace, c.point)) << c.point.GetX() << "," << c.point.GetY();
}

TEST(ConnectivityTrace, PointOnTraceByLayerAndPadstack)
{
    SConnTrace t;
    // Joins layer 1 to the trace's layer 2 at the last point only, so the same SMD pin on layer 1
    // connects at (100,50) and not at (0,0).
    t.vias.AddVia(P(100, 50), layer(1), layer(2));
    // point, layer, padstack, on the trace
    struct {
        P point;
        int layer;
        // Through pins, vias and the mounting, shearing and tooling holes reach the trace from any
        // layer. The other types listed need the trace's own layer or a via near the point. No
        // type makes up for a point that is too far away.
        CPinType::ePadstackType padstack;
        bool on;
    } const cases[] = {
        {P(0, 0), 2, CPinType::PIN_SMD, true},
        {P(0, 0), 3, CPinType::PIN_SMD, false},
        {P(0, 0), 3, CPinType::PIN_THROUGH, true},
        {P(0, 0), 4, CPinType::MOUNTING_HOLE, true},
        {P(0, 0), 4, CPinType::SHEARING_HOLE, true},
        {P(0, 0), 4, CPinType::TOOLING_HOLE, true},
        {P(0, 0), 4, CPinType::VIA, true},
        {P(0, 0), 4, CPinType::BONDPIN, false},
        {P(0, 0), 4, CPinType::FIDUCIAL, false},
        {P(0, 0), 4, CPinType::PARTSTACK, false},
        {P(0, 0), 1, CPinType::PIN_SMD, false},      // the via stands at the other end
        {P(100, 50), 1, CPinType::PIN_SMD, true},    // through the via at this end
        {P(100, 52), 1, CPinType::PIN_SMD, true},
        {P(50, 0), 2, CPinType::PIN_THROUGH, false}, // middle of a segment
        {P(0, 0), 2000000000, CPinType::PIN_SMD, false},
        {P(0, 0), 2147483647, CPinType::PIN_SMD, false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.on, isPointOnTrace(*t.trace, c.point, c.layer, t.vias, c.padstack))
            << c.point.GetX() << "," << c.point.GetY() << " layer " << c.layer << " padstack " << c.padstack;
}

// Without points there is nothing to be near, so even a through pin asked for on every layer finds
// no connection.
TEST(ConnectivityTrace, EmptyTraceHasNoPoints)
{
    SConnTrace t;
    auto const empty = t.traces.AddTrace(CShape(), layer(2), 5);
    EXPECT_FALSE(isPointOnTrace(*empty, P(0, 0)));
    EXPECT_FALSE(isPointOnTrace(*empty, P(0, 0), -1, t.vias, CPinType::PIN_THROUGH));
}

// A trace on a layer numbered in the billions next to a pin on layer 1:
// answered as for near layers, without a cost that grows with the numbers.
TEST(ConnectivityTrace, FarLayerNumbers)
{
    // INT_MAX is included because adding one to it overflows an int, so code that counts up to and
    // past the layer would fail here.
    for (int const far : {2000000000, INT_MAX}) {
        CNotifyManager nm;
        CIDManager ids;
        CTraceContainer traces{nm, ids};
        CViaContainer vias{nm, ids};
        auto const trace = traces.AddTrace(CShape(cpp::CPolygon{P(0, 0), P(100, 0)}), layer(far), 5);
        CBranchContainer branches{nm, ids};
        branches.Init(traces, vias);
        // Ends the test before the loop dereferences the first branch.
        ASSERT_NE(branches.BranchBegin(), branches.BranchEnd());
        CCompContainer comps{nm, ids};
        // Holds no traces, so the branch is judged with tolerance 1. The point asked for is
        // exactly the trace's first one, which leaves the layer as the only reason for the
        // refusal.
        auto const net = boost::make_shared<CNet>(nm, ids, comps, "SIG");
        EXPECT_FALSE(isPointOnTrace(*trace, P(0, 0), 1, vias, CPinType::PIN_SMD)) << far;
        EXPECT_FALSE(isPointOnBranch(P(0, 0), 1, CPinType::PIN_SMD, **branches.BranchBegin(), net)) << far;
        EXPECT_TRUE(isPointOnTrace(*trace, P(0, 0), far, vias, CPinType::PIN_SMD)) << far;
        // 2 away from the end (100,0), within the width 5, and about 100 from (0,0): layer 1 now
        // reaches the trace at that end and still not at the other.
        vias.AddVia(P(100, 2), layer(1), layer(far));
        EXPECT_TRUE(isPointOnTrace(*trace, P(100, 0), 1, vias, CPinType::PIN_SMD)) << far;
        EXPECT_FALSE(isPointOnTrace(*trace, P(0, 0), 1, vias, CPinType::PIN_SMD)) << far;
    }
}

// A board with one component type and component, and a net whose routing
// makes two branches: A on layer 1, (0,0)-(100,0)-(200,0), width 10, and B on
// layer 3, (0,500)-(100,500), width 4, with a via 1-3 at (100,500).
struct SConnNet {
    SConnNet()
    {
        type = boost::make_shared<CCompType>(nm, ids, fileName, "FPGA", true, "PN", CShape(), false, "", nullptr,
                                             nullptr);
        types.AddCompType(type);
        // Neither pin type is PIN_SMD, the answer for a pin whose type is not found, so the
        // padstack test can tell a found type from that default.
        type->AddPinType("A1", "PA1", "CLK", CShape(), CPinType::MOUNT, CPinType::PIN_THROUGH, false);
        type->AddPinType("A2", "PA2", "DATA", CShape(), CPinType::OPPOSITE, CPinType::BONDPIN, false);
        comps.AddComp(type, P(0, 0), 0, layer(1), false, "U1", "PN", true, false);
        net = boost::make_shared<CNet>(nm, ids, comps, "SIG");
        a = net->GetTraces().AddTrace(CShape(cpp::CPolygon{P(0, 0), P(100, 0), P(200, 0)}), layer(1), 10);
        b = net->GetTraces().AddTrace(CShape(cpp::CPolygon{P(0, 500), P(100, 500)}), layer(3), 4);
        // Brings B to layer 1 at this point. A is on layer 1 too but 500 away, so the two remain
        // separate branches.
        net->GetVias().AddVia(P(100, 500), layer(1), layer(3));
        // Fills the fixture's own container. The net's branches are separate and stay empty until
        // UpdateBranches is called.
        branches.Init(net->GetTraces(), net->GetVias());
    }
    // The branch that holds this trace.
    boost::shared_ptr<const CBranch> branchOf(boost::shared_ptr<CTrace> const& trace) const
    {
        for (auto it = branches.BranchBegin(); it != branches.BranchEnd(); ++it)
            if ((*it)->HasTrace(trace->GetID()))
                return *it;
        return {};
    }
    // Gives the pointer to const that the branch functions take.
    boost::shared_ptr<const CNet> constNet() const { return net; }

    CNotifyManager nm;
    CIDManager ids;
    std::string fileName = "/designs/board.ldb";
    CCompTypeContainer types{nm, ids, fileName};
    CCompContainer comps{nm, ids};
    boost::shared_ptr<CCompType> type;
    boost::shared_ptr<CNet> net;
    boost::shared_ptr<CTrace> a, b;
    CBranchContainer branches{nm, ids};
};

TEST(ConnectivityBranch, PointOnBranchPoints)
{
    SConnNet n;
    auto const branchA = n.branchOf(n.a);
    auto const branchB = n.branchOf(n.b);
    ASSERT_TRUE(branchA && branchB);
    // If both traces shared one branch, the separate expectations for A and B below would mean
    // nothing.
    ASSERT_NE(branchA->GetID(), branchB->GetID());
    // point, layer, padstack, on A, on B
    struct {
        P point;
        int layer;
        CPinType::ePadstackType padstack;
        bool onA, onB;
    } const cases[] = {
        {P(0, 0), 1, CPinType::PIN_SMD, true, false},       // outer point of A
        {P(208, 0), 1, CPinType::PIN_SMD, true, false},     // within A's width of its end
        {P(211, 0), 1, CPinType::PIN_SMD, false, false},
        {P(100, 6), 1, CPinType::PIN_SMD, true, false},     // inner point of A
        {P(50, 0), 1, CPinType::PIN_SMD, false, false},     // middle of a segment
        {P(0, 0), 2, CPinType::PIN_SMD, false, false},      // other layer, no via
        {P(0, 0), 2, CPinType::PIN_THROUGH, true, false},   // every layer
        {P(0, 503), 3, CPinType::PIN_SMD, false, true},     // B's width
        {P(0, 505), 3, CPinType::PIN_SMD, false, false},
        {P(100, 500), 1, CPinType::PIN_SMD, false, true},   // through the via 1-3
        {P(0, 500), 1, CPinType::PIN_SMD, false, false},    // the via is not near this end
    };
    for (auto const& c : cases) {
        std::string const what =
            std::to_string(c.point.GetX()) + "," + std::to_string(c.point.GetY()) + " layer " + std::to_string(c.layer);
        EXPECT_EQ(c.onA, isPointOnBranch(c.point, c.layer, c.padstack, *branchA, n.constNet())) << what;
        EXPECT_EQ(c.onB, isPointOnBranch(c.point, c.layer, c.padstack, *branchB, n.constNet())) << what;
        auto const found = detail::connectedBranchIn(n.branches, n.constNet(), c.point, c.layer, c.padstack);
        // No row expects both branches, so the order of the tests does not matter here. Where
        // neither matches, the search must return an empty pointer.
        auto const expected = c.onA ? branchA : c.onB ? branchB : boost::shared_ptr<const CBranch>();
        EXPECT_EQ(expected, found) << what;
    }
}

TEST(ConnectivityBranch, ToleranceOfTracesOutsideTheNetIsOne)
{
    SConnNet n;
    // A branch of traces that the net does not hold: each point tolerates 1.
    CTraceContainer others(n.nm, n.ids);
    CViaContainer noVias(n.nm, n.ids);
    // The width 50 must have no effect: (1001,0) is 1 away and on, (1002,0) is 2 away and off.
    // Without a net even the exact point is refused.
    others.AddTrace(CShape(cpp::CPolygon{P(1000, 0), P(1100, 0)}), layer(1), 50);
    CBranchContainer foreign(n.nm, n.ids);
    foreign.Init(others, noVias);
    ASSERT_NE(foreign.BranchBegin(), foreign.BranchEnd());
    CBranch const& branch = **foreign.BranchBegin();
    EXPECT_TRUE(isPointOnBranch(P(1001, 0), 1, CPinType::PIN_SMD, branch, n.constNet()));
    EXPECT_FALSE(isPointOnBranch(P(1002, 0), 1, CPinType::PIN_SMD, branch, n.constNet()));
    EXPECT_FALSE(isPointOnBranch(P(1000, 0), 1, CPinType::PIN_SMD, branch, boost::shared_ptr<const CNet>()));
}

TEST(ConnectivityBranch, FirstMatchingBranchInIdentifierOrder)
{
    SConnNet n;
    // A second copy of A's points: both branches match, the lower identifier wins.
    n.branches.Init(n.net->GetTraces(), n.net->GetVias());
    auto const first = detail::connectedBranchIn(n.branches, n.constNet(), P(0, 0), 1, CPinType::PIN_SMD);
    ASSERT_TRUE(first);
    unsigned matching = 0;
    for (auto it = n.branches.BranchBegin(); it != n.branches.BranchEnd(); ++it)
        if (isPointOnBranch(P(0, 0), 1, CPinType::PIN_SMD, **it, n.constNet())) {
            // The first match in iteration order must be the branch returned. The count of 2
            // afterwards shows that the second Init added to the first, so there was a real choice
            // to make.
            if (matching++ == 0) {
                EXPECT_EQ((*it)->GetID(), first->GetID());
            }
        }
    EXPECT_EQ(2u, matching);

    // An empty container and an empty net pointer both give no branch instead of an error.
    CBranchContainer none(n.nm, n.ids);
    EXPECT_FALSE(detail::connectedBranchIn(none, n.constNet(), P(0, 0), 1, CPinType::PIN_SMD));
    EXPECT_FALSE(detail::connectedBranchIn(n.branches, boost::shared_ptr<const CNet>(), P(0, 0), 1,
                                           CPinType::PIN_SMD));
}

TEST(ConnectivityBranch, ConnectedBranchOfTheNet)
{
    SConnNet n;
    // Never rebuilt: no branches, so no answer for any point.
    EXPECT_FALSE(GetConnectedBranch(n.constNet(), P(0, 0), 1, CPinType::PIN_SMD));
    // GetConnectedBranch searches the branches that the net holds, and this call builds them from
    // its traces and vias.
    n.net->UpdateBranches();
    auto const onA = GetConnectedBranch(n.constNet(), P(0, 0), 1, CPinType::PIN_SMD);
    ASSERT_TRUE(onA);
    // Recognised by its trace, because the net's branches are not the ones in the fixture's
    // container.
    EXPECT_TRUE(onA->HasTrace(n.a->GetID()));
    auto const onB = GetConnectedBranch(n.constNet(), P(100, 500), 1, CPinType::PIN_SMD);
    ASSERT_TRUE(onB);
    EXPECT_TRUE(onB->HasTrace(n.b->GetID()));
    // A through pin passes the layer check, but (50,0) is 50 from the nearest point of A, whose
    // width is 10.
    EXPECT_FALSE(GetConnectedBranch(n.constNet(), P(50, 0), 1, CPinType::PIN_THROUGH));
    EXPECT_FALSE(GetConnectedBranch(n.constNet(), P(0, 0), 2, CPinType::PIN_SMD));
    EXPECT_FALSE(GetConnectedBranch(boost::shared_ptr<const CNet>(), P(0, 0), 1, CPinType::PIN_SMD));
}

// The padstack type comes from the pin type the pin is bound to, else from the pin type of the
// same number in its component's type, else it is PIN_SMD. The four pins and the empty pointer
// cover each of these ways out.
TEST(ConnectivityPins, PadstackFromBoundTypeThenComponentType)
{
    SConnNet n;
    // Bound by signal: the bound pin type.
    auto const bound = n.net->AddPin("U1", "CLK", "", "A1");
    // A signal the type lacks, in a named net: the component but no pin type.
    auto const byNumber = n.net->AddPin("U1", "NOPE", "", "A2");
    // The component type knows only A1 and A2, so neither the signal nor the number leads to a pin
    // type.
    auto const unknownNumber = n.net->AddPin("U1", "NOPE", "", "Z9");
    // No component is called U7, so there is no type to look in, although CLK and A1 would both
    // fit U1's.
    auto const unbound = n.net->AddPin("U7", "CLK", "", "A1");
    n.net->BindPins(false);
    // These four checks pin down the premise: without them byNumber could be answered by a bound
    // type and the lookup by number would go untested.
    ASSERT_TRUE(bound->GetPinType());
    ASSERT_TRUE(byNumber->GetComp());
    ASSERT_FALSE(byNumber->GetPinType());
    ASSERT_FALSE(unbound->GetComp());

    EXPECT_EQ(CPinType::PIN_THROUGH, getPinPadstackType(bound));
    EXPECT_EQ(CPinType::BONDPIN, getPinPadstackType(byNumber));
    EXPECT_EQ(CPinType::PIN_SMD, getPinPadstackType(unknownNumber));
    EXPECT_EQ(CPinType::PIN_SMD, getPinPadstackType(unbound));
    EXPECT_EQ(CPinType::PIN_SMD, getPinPadstackType(boost::shared_ptr<const CPin>()));
    EXPECT_EQ("A2", detail::pinTypeOf(*byNumber)->GetPinNumber());
}

}  // namespace
}  // namespace db
}  // namespace vek
