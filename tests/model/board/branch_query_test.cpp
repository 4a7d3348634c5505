// The branch a point lies on, as GetConnectedBranch answers it through its
// index, is the first branch in identifier order for which isPointOnBranch
// holds: on random nets, and after the net's traces or a branch's points
// change, and when another net is asked about the same branches.

#include <random>
#include <string>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cpp/geometry.h>

#include <vek/db/branch.h>
#include <vek/db/compcontainer.h>
#include <vek/db/connectivity.h>
#include <vek/db/idmanager.h>
#include <vek/db/net.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/viacontainer.h>

#include "model/board/detail/connectivity.h"

namespace vek {
namespace db {
namespace {

using P = cpp::CPoint;

boost::shared_ptr<const CBranch> walk(CBranchContainer const& branches, boost::shared_ptr<const CNet> const& net,
                                      P const& point, int layer, CPinType::ePadstackType padstack)
{
    for (auto it = branches.BranchBegin(); it != branches.BranchEnd(); ++it)
        if (isPointOnBranch(point, layer, padstack, **it, net))
            return *it;
    return {};
}

struct SQueryNet {
    explicit SQueryNet(unsigned seed) : random(seed)
    {
        net = boost::make_shared<CNet>(nm, ids, comps, "GND");
        for (int t = pick(1, 60); t > 0; --t)
            AddTrace();
        for (int v = pick(0, 20); v > 0; --v)
            net->GetVias().AddVia(Near(), "LYR_" + std::to_string(pick(1, 3)), "LYR_" + std::to_string(pick(1, 3)));
        net->UpdateBranches();
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    P Lattice() { return P(50 * pick(0, 12), 50 * pick(0, 12)); }
    P Near()
    {
        P const at = Lattice();
        return P(at.GetX() + pick(-40, 40), at.GetY() + pick(-40, 40));
    }
    void AddTrace()
    {
        P at = Lattice();
        cpp::CPolygon points{at};
        for (int k = pick(1, 3); k > 0; --k) {
            at = P(at.GetX() + 50 * pick(-1, 1), at.GetY() + 50 * pick(-1, 1));
            points.AddPoint(at);
        }
        // Widths from none to wider than the lattice, some below zero.
        net->GetTraces().AddTrace(CShape(points), "LYR_" + std::to_string(pick(1, 3)), pick(-2, 70));
    }
    // Asks at many points; every answer must be the walk's.
    void Compare(CBranchContainer const& branches, boost::shared_ptr<const CNet> const& asked, int stage)
    {
        SCOPED_TRACE(stage);
        static CPinType::ePadstackType const padstacks[] = {CPinType::PIN_SMD, CPinType::PIN_THROUGH};
        for (int q = 0; q < 60; ++q) {
            P const point = Near();
            int const layer = pick(-1, 3);
            auto const padstack = padstacks[pick(0, 1)];
            ASSERT_EQ(walk(branches, asked, point, layer, padstack),
                      detail::connectedBranchIn(branches, asked, point, layer, padstack))
                << point.GetX() << "," << point.GetY() << " layer " << layer << " padstack " << padstack;
        }
    }

    std::mt19937 random;
    CNotifyManager nm;
    CIDManager ids;
    CCompContainer comps{nm, ids};
    boost::shared_ptr<CNet> net;
};

TEST(BranchQuery, SameBranchAsTheWalkAfterEveryKindOfChange)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        SQueryNet n(seed);
        boost::shared_ptr<const CNet> const net = n.net;
        CBranchContainer const& branches = n.net->GetBranches();
        n.Compare(branches, net, 1);
        // The same answers through the exported query.
        P const at = n.Near();
        EXPECT_EQ(walk(branches, net, at, 1, CPinType::PIN_SMD), GetConnectedBranch(net, at, 1, CPinType::PIN_SMD));

        // Traces removed (their points tolerate 1 from then on) and added.
        n.net->GetTraces().RemoveTrace((*n.net->GetTraces().TraceBegin())->GetID());
        n.Compare(branches, net, 2);
        n.AddTrace();
        n.Compare(branches, net, 3);

        // A held branch given a point, another stripped of its outer points.
        if (branches.BranchBegin() != branches.BranchEnd()) {
            CBranch& first = **n.net->GetBranches().BranchBegin();
            first.AddOuter(CBranchPoint(first.GetID(), CID<unsigned, CTrace>(1), CID<unsigned, CTraceSegment>(999),
                                        CTraceSegment::END, 1, n.Near().GetX(), n.Near().GetY()));
            n.Compare(branches, net, 4);
            (**std::prev(n.net->GetBranches().BranchEnd())).ClearOuters();
            n.Compare(branches, net, 5);
        }

        // Another net asked about these branches: its widths count.
        SQueryNet other(seed + 1000);
        n.Compare(branches, other.net, 6);
        n.Compare(branches, net, 7);

        // Nets asked in turn, each gone before the next is made (perhaps
        // where it stood).
        for (unsigned k = 0; k < 3; ++k) {
            SQueryNet passing(seed + 2000 + k);
            n.Compare(branches, passing.net, 20 + int(k));
        }

        // Rebuilt, and emptied.
        n.net->UpdateBranches();
        n.Compare(branches, net, 8);
        n.net->GetBranches().Clear();
        n.Compare(branches, net, 9);
    }
}

}  // namespace
}  // namespace db
}  // namespace vek
