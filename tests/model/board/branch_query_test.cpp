// The branch a point lies on, as GetConnectedBranch answers it through its
// index, is the first branch in identifier order for which isPointOnBranch
// holds: on random nets, and after the net's traces or a branch's points
// change (also in place: a trace read again, points written through
// iterators handed out before the query), and when another net is asked
// about the same branches.

#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <tcl/object.h>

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
    // A net on a lattice from the origin; with wide, some traces so wide
    // that every query reaches them, or their cells span the board.
    explicit SQueryNet(unsigned seed, P from = P(0, 0), bool wide = false) : random(seed), origin(from), wideTraces(wide)
    {
        net = boost::make_shared<CNet>(nm, ids, comps, "GND");
        for (int t = pick(1, 60); t > 0; --t)
            AddTrace();
        for (int v = pick(0, 20); v > 0; --v)
            net->GetVias().AddVia(Near(), "LYR_" + std::to_string(pick(1, 3)), "LYR_" + std::to_string(pick(1, 3)));
        net->UpdateBranches();
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    P Lattice() { return P(origin.GetX() + 50 * pick(0, 12), origin.GetY() + 50 * pick(0, 12)); }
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
        static int const wide[] = {(1 << 28) - 1, 1 << 28, std::numeric_limits<int>::max()};
        int const width = wideTraces && pick(0, 14) == 0 ? wide[pick(0, 2)] : pick(-2, 70);
        net->GetTraces().AddTrace(CShape(points), "LYR_" + std::to_string(pick(1, 3)), width);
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
    P origin;
    bool wideTraces;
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

TEST(BranchQuery, SameBranchAsTheWalkFarFromTheOriginAndOnWideTraces)
{
    int const high = std::numeric_limits<int>::max() - 1000;
    int const low = std::numeric_limits<int>::min() + 1000;
    // lattice origin, some traces wide
    struct SCase {
        P origin;
        bool wide;
    };
    SCase const cases[] = {
        {P(-1000000007, -3), false}, {P(high, low), false}, {P(low, high), true}, {P(-300, -300), true},
    };
    for (SCase const& c : cases)
        for (unsigned seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE(seed);
            SQueryNet n(seed, c.origin, c.wide);
            boost::shared_ptr<const CNet> const net = n.net;
            n.Compare(n.net->GetBranches(), net, c.origin.GetX());
        }
}

// Reads the trace again from its own list, the width replaced (none: no
// width, so the default) and, when moved, its segments and layer too.
void reload(SQueryNet& n, CTrace& trace, int width, bool withWidth, bool moved)
{
    tcl::CObject const saved = trace.GetSaveRepresentation();
    tcl::CObject list;
    list.push_back("TRACE");
    for (unsigned i = 1; i < saved.size(); ++i) {
        std::string const key = saved[i][0].StringGet();
        if (key != "WIDTH" && (!moved || (key != "SEGMENTS" && key != "LAYER_NAME")))
            list.push_back(saved[i]);
    }
    if (moved) {
        P const from = n.Lattice();
        P const to = n.Lattice();
        list.push_back(tcl::CObject("SEGMENTS {SEGMENT {ID 900001} {BEGIN_POINT " + std::to_string(from.GetX()) + " " +
                                    std::to_string(from.GetY()) + "} {END_POINT " + std::to_string(to.GetX()) + " " +
                                    std::to_string(to.GetY()) + "}}"));
        list.push_back(tcl::CObject("LAYER_NAME LYR_" + std::to_string(n.pick(1, 3))));
    }
    if (withWidth)
        list.push_back(tcl::CObject("WIDTH " + std::to_string(width)));
    trace.Load(n.ids, list);
}

CTrace& anyTrace(SQueryNet& n)
{
    auto it = n.net->GetTraces().TraceBegin();
    std::advance(it, n.pick(0, static_cast<int>(n.net->GetTraces().GetCount()) - 1));
    return **it;
}

// Every point from first on, while the iterators handed out hold: another
// position, layer and trace (so another tolerance).
void rewrite(SQueryNet& n, CBranch::point_iterator first, CBranch::point_iterator last)
{
    for (; first != last; ++first) {
        P const at = n.Near();
        *first = CBranchPoint(first->GetParentBranchID(), CID<unsigned, CTrace>(unsigned(n.pick(1, 70))),
                              first->GetTraceSegmentID(), first->GetSegmentEnd(), n.pick(1, 3), at.GetX(), at.GetY());
    }
}

// A change made before the index is built; it returns what is done after.
using InPlace = std::function<std::function<void()>(SQueryNet&, CBranch&)>;

// The outer or inner points handed out for writing now, from the begin (all
// rewritten later) or from the end (only the last).
InPlace lent(bool outer, bool fromEnd)
{
    return [outer, fromEnd](SQueryNet& n, CBranch& b) -> std::function<void()> {
        CBranch const& view = b;
        auto const count = outer ? view.OuterEnd() - view.OuterBegin() : view.InnerEnd() - view.InnerBegin();
        if (fromEnd) {
            auto const last = outer ? b.OuterEnd() : b.InnerEnd();
            return [&n, last, count] {
                if (count > 0)
                    rewrite(n, last - 1, last);
            };
        }
        auto const first = outer ? b.OuterBegin() : b.InnerBegin();
        return [&n, first, count] { rewrite(n, first, first + count); };
    };
}

TEST(BranchQuery, SameBranchAsTheWalkAfterInPlaceChanges)
{
    struct SCase {
        char const* name;
        InPlace change;
    };
    SCase const cases[] = {
        {"trace read again wider",
         [](SQueryNet& n, CBranch&) { return [&n] { reload(n, anyTrace(n), n.pick(40, 90), true, false); }; }},
        {"trace read again below zero",
         [](SQueryNet& n, CBranch&) { return [&n] { reload(n, anyTrace(n), -2, true, false); }; }},
        {"trace read again without a width",
         [](SQueryNet& n, CBranch&) { return [&n] { reload(n, anyTrace(n), 0, false, false); }; }},
        {"trace read again elsewhere, width kept",
         [](SQueryNet& n, CBranch&) {
             return [&n] {
                 CTrace& trace = anyTrace(n);
                 reload(n, trace, trace.GetWidth(), true, true);
             };
         }},
        {"outer points written through OuterBegin", lent(true, false)},
        {"inner points written through InnerBegin", lent(false, false)},
        {"last outer point written through OuterEnd", lent(true, true)},
        {"last inner point written through InnerEnd", lent(false, true)},
    };
    for (SCase const& c : cases)
        for (unsigned seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(seed);
            SQueryNet n(seed);
            boost::shared_ptr<const CNet> const net = n.net;
            CBranchContainer& branches = n.net->GetBranches();
            if (branches.BranchBegin() == branches.BranchEnd())
                continue;
            auto held = branches.BranchBegin();
            int const count = static_cast<int>(std::distance(branches.BranchBegin(), branches.BranchEnd()));
            std::advance(held, n.pick(0, count - 1));
            auto const write = c.change(n, **held);
            n.Compare(branches, net, 1);
            write();
            n.Compare(branches, net, 2);
            n.Compare(branches, net, 3);
        }
}

}  // namespace
}  // namespace db
}  // namespace vek
