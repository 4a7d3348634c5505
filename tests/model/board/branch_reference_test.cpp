// Branch extraction against a plain, step-by-step build over the same grid:
// every branch compares everything with everything in its cell, in the order
// of the steps, and reclassifies by emptying the outer list and putting each
// point back. On thousands of random nets, crowded so that ends meet, vias
// touch several points and grids are divided, both builds must give the same
// branches with the same identifiers, points in the same order (every field)
// and the same traces and vias.

#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/via.h>
#include <vek/db/viacontainer.h>

#include "branch_fixture.h"
#include "model/board/detail/layoutarea.h"
#include "model/board/detail/tracedata.h"

namespace vek {
namespace db {
namespace {

using P = cpp::CPoint;
using BranchPtr = boost::shared_ptr<CBranch>;
using Triple = std::tuple<unsigned, unsigned, int>;
using Triples = std::set<Triple>;
using Ids = std::set<unsigned>;

// Names a segment end by trace, segment and side alone. Position, layer and parent branch stay out
// of the key, so an end recorded from trace data matches the same end in a branch's outer list.
Triple tripleOf(CBranchPoint const& p)
{
    return Triple(static_cast<unsigned>(p.GetTraceID()), static_cast<unsigned>(p.GetTraceSegmentID()),
                  int(p.GetSegmentEnd()));
}

// ---- The steps, as plainly as they read ------------------------------------------

void absorb(CBranch& target, CBranch& other)
{
    // Everything goes behind what target already holds, in other's order, so the order in which
    // branches are absorbed decides the point order the test compares. other keeps its contents;
    // both callers take it out of its cell.
    CBranch const& view = other;
    for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
        target.Add(*d);
    for (auto p = view.OuterBegin(); p != view.OuterEnd(); ++p)
        target.AddOuter(*p);
    for (auto p = view.InnerBegin(); p != view.InnerEnd(); ++p)
        target.AddInner(*p);
    target.AddVias(other.GetVias());
}

// ids must not be empty and must name branches of this cell. The smallest identifier survives
// because the set is ordered: for {3, 5, 8}, branch 3 takes data first, then the contents of 5 and
// of 8, which both leave the cell.
BranchPtr mergeInCell(CLayoutArea& cell, Ids const& ids, CTraceData const* data)
{
    BranchPtr const target = *cell.GetBranch(*ids.begin());
    if (data)
        target->Add(*data);
    for (auto it = std::next(ids.begin()); it != ids.end(); ++it) {
        BranchPtr const other = *cell.GetBranch(*it);
        absorb(*target, *other);
        cell.RemoveBranch(*it);
    }
    return target;
}

// The result concerns this one branch, while outer and inner only grow, so a caller can pass the
// same sets for several branches and read the totals for the via. Layers are not compared, which
// lets a via connect branches lying on different ones.
bool touch(CVia const& via, CBranch const& b, Triples& outer, Triples& inner)
{
    bool touched = false;
    auto const record = [&via, &touched](CTraceData const& d, auto first, auto last, Triples& into) {
        // Goes on after a first hit, because callers need the number of touched points. The bound
        // is inclusive: with width 40, a point at distance 40 touches and one at 41 does not.
        for (; first != last; ++first)
            if (cpp::getDistance(P(first->GetX(), first->GetY()), via.GetPosition()) <= d.GetWidth()) {
                into.insert(Triple(static_cast<unsigned>(d.GetTraceID()),
                                   static_cast<unsigned>(first->GetTraceSegmentID()), int(first->GetSegmentEnd())));
                touched = true;
            }
    };
    for (auto d = b.TraceDataBegin(); d != b.TraceDataEnd(); ++d)
        record(*d, d->OuterBegin(), d->OuterEnd(), outer);
    for (auto d = b.TraceDataBegin(); d != b.TraceDataEnd(); ++d)
        record(*d, d->InnerBegin(), d->InnerEnd(), inner);
    return touched;
}

// Moves the touched outer points behind the existing inner ones; both parts keep their relative
// order. With outer points A, B, C and touches {A, C}, B stays outer and the inner list gains A,
// then C. Fewer than two touches change nothing, and a touched end that is already inner is simply
// not found here.
void reclassify(CBranch& b, Triples const& touches)
{
    if (touches.size() < 2)
        return;
    CBranch const& view = b;
    // A copy, since the list it is read from is emptied next and refilled in the loop.
    std::vector<CBranchPoint> const outer(view.OuterBegin(), view.OuterEnd());
    b.ClearOuters();
    for (CBranchPoint const& p : outer) {
        if (touches.count(tripleOf(p)))
            b.AddInner(p);
        else
            b.AddOuter(p);
    }
}

// Three passes: group the cell's traces into branches, then list their inner points, then sort
// their outer points. The last two need the finished groups, as a later trace can still merge two
// branches.
void tracePhase(CLayoutArea& cell)
{
    // The layer of the trace that opened each branch. Only traces of that layer join it, so a
    // merge never mixes layers and the surviving branch's entry stays right.
    std::map<unsigned, int> layerOf;
    for (auto d = cell.TraceDataBegin(); d != cell.TraceDataEnd(); ++d) {
        // Collected in full before merging, because mergeInCell removes branches from the cell
        // being iterated.
        Ids connected;
        for (auto b = cell.BranchBegin(); b != cell.BranchEnd(); ++b) {
            auto const held = layerOf.find((*b)->GetID());
            if (held != layerOf.end() && held->second == d->GetLayerInt() && (*b)->IsConnected(*d))
                connected.insert((*b)->GetID());
        }
        if (connected.empty()) {
            BranchPtr const b = cell.NewBranch();
            b->Add(*d);
            layerOf[b->GetID()] = d->GetLayerInt();
        } else {
            mergeInCell(cell, connected, &*d);
        }
    }
    // Runs before the outer points are sorted, so a trace's own inner points precede the shared
    // ends in the branch's inner list.
    for (auto b = cell.BranchBegin(); b != cell.BranchEnd(); ++b) {
        CBranch const& view = **b;
        for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
            for (auto p = d->InnerBegin(); p != d->InnerEnd(); ++p)
                (*b)->AddInner(*p, d->GetTraceID(), d->GetLayerInt());
    }
    for (auto b = cell.BranchBegin(); b != cell.BranchEnd(); ++b) {
        CBranch const& view = **b;
        // Outer points per exact position, counted over the whole branch before any is placed. For
        // traces (0,0)-(100,0) and (100,0)-(100,100), position (100,0) counts 2, so both ends
        // there become inner, while (0,0) and (100,100) stay outer.
        std::map<std::pair<int, int>, int> count;
        for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
            for (auto p = d->OuterBegin(); p != d->OuterEnd(); ++p)
                ++count[{p->GetX(), p->GetY()}];
        for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
            for (auto p = d->OuterBegin(); p != d->OuterEnd(); ++p) {
                if (count[{p->GetX(), p->GetY()}] == 1)
                    (*b)->AddOuter(*p, d->GetTraceID(), d->GetLayerInt());
                else
                    (*b)->AddInner(*p, d->GetTraceID(), d->GetLayerInt());
            }
    }
}

// Needs the branches of tracePhase. Vias are taken one by one, so each sees the merges caused by
// those before it.
void viaPhase(CLayoutArea& cell)
{
    for (auto v = cell.ViaBegin(); v != cell.ViaEnd(); ++v) {
        Triples outer, inner;
        Ids touched;
        for (auto b = cell.BranchBegin(); b != cell.BranchEnd(); ++b)
            if (touch(**v, **b, outer, inner))
                touched.insert((*b)->GetID());
        // A via that touches no branch of the cell is recorded in none.
        if (touched.empty())
            continue;
        BranchPtr const target = touched.size() == 1 ? *cell.GetBranch(*touched.begin())
                                                     : mergeInCell(cell, touched, nullptr);
        target->AddVia((*v)->GetID());
        // Inner touches count here, but reclassify looks at the outer ones alone: one of each
        // passes this test and still moves nothing.
        if (outer.size() + inner.size() >= 2)
            reclassify(*target, outer);
    }
}

// Joins branches across cells: first gather groups of identifiers that belong together, then unite
// groups that overlap, and only then merge branches. The cells stay unchanged while groups are
// gathered, so the identifiers and cells noted remain valid.
void join(CLayoutAreas& grid)
{
    std::vector<Ids> groups;
    // Where to find a branch again from its identifier; emplace keeps the first cell noted.
    std::map<unsigned, CLayoutCell> cellOf;
    Triples global;
    // A trace running through several cells has data in a branch of each, and those branches form
    // one group.
    for (auto const& entry : grid.GetTraceCells()) {
        Ids group;
        for (CLayoutCell const& c : entry.second) {
            CLayoutArea& cell = *grid.GetArea(c.first, c.second);
            for (auto b = cell.BranchBegin(); b != cell.BranchEnd(); ++b) {
                CBranch const& view = **b;
                bool holds = false;
                for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
                    holds = holds || d->GetTraceID() == entry.first;
                if (holds) {
                    group.insert(view.GetID());
                    cellOf.emplace(view.GetID(), c);
                }
            }
        }
        groups.push_back(group);
    }
    for (auto const& entry : grid.GetViaCells()) {
        Triples outer, inner;
        Ids group;
        for (CLayoutCell const& c : entry.second.second) {
            CLayoutArea& cell = *grid.GetArea(c.first, c.second);
            for (auto b = cell.BranchBegin(); b != cell.BranchEnd(); ++b)
                if (touch(*entry.second.first, **b, outer, inner)) {
                    group.insert((*b)->GetID());
                    cellOf.emplace((*b)->GetID(), c);
                }
        }
        // Gathered over all vias. A via touching one outer and one inner point adds its single
        // outer end, which alone would not get past reclassify but does together with another
        // via's.
        if (outer.size() + inner.size() >= 2)
            global.insert(outer.begin(), outer.end());
        if (group.size() >= 2)
            groups.push_back(group);
    }
    // The non-empty sets in result are always disjoint, so comparing each with g is enough, even
    // as s grows. Groups {1,2}, {3,4}, {2,3} end as two emptied sets and {1,2,3,4}.
    std::vector<Ids> result;
    for (Ids const& g : groups) {
        Ids s = g;
        for (Ids& r : result) {
            bool shares = false;
            for (unsigned id : r)
                shares = shares || g.count(id);
            if (!r.empty() && shares) {
                s.insert(r.begin(), r.end());
                r.clear();
            }
        }
        result.push_back(s);
    }
    for (Ids const& s : result) {
        if (s.empty())
            continue;
        // Gives a null branch when the cell no longer holds the identifier.
        auto const lookUp = [&grid, &cellOf](unsigned id) {
            CLayoutCell const& c = cellOf.at(id);
            CLayoutArea& cell = *grid.GetArea(c.first, c.second);
            auto const it = cell.GetBranch(id);
            return std::make_pair(&cell, it == cell.BranchEnd() ? BranchPtr() : *it);
        };
        BranchPtr const target = lookUp(*s.begin()).second;
        std::vector<BranchPtr> others;
        for (auto it = std::next(s.begin()); it != s.end(); ++it) {
            auto const found = lookUp(*it);
            if (found.second) {
                // The shared pointer keeps the branch alive after its removal, until it is
                // absorbed below.
                others.push_back(found.second);
                found.first->RemoveBranch(*it);
            }
        }
        // A branch with no partner is left as its cell built it, so the global touches are not
        // applied to it.
        if (!target || others.empty())
            continue;
        for (BranchPtr const& other : others)
            absorb(*target, *other);
        if (!global.empty())
            reclassify(*target, global);
    }
}

// The order of cells, columns outside and rows inside, decides which branch draws which
// identifier, and so which one survives a merge. join has to wait until every cell has been
// through both phases.
void referenceInit(CBranchContainer& out, CNotifyManager& nm, CIDManager& ids, CTraceContainer const& traces,
                   CViaContainer const& vias)
{
    CLayoutAreas grid(nm, ids);
    grid.Add(traces, vias);
    for (int c = 0; c < grid.GetColumnCount(); ++c)
        for (int r = 0; r < grid.GetRowCount(); ++r) {
            tracePhase(*grid.GetArea(c, r));
            viaPhase(*grid.GetArea(c, r));
        }
    join(grid);
    grid.Fill(out);
}

// ---- Comparison ------------------------------------------------------------------

std::string pointText(CBranchPoint const& p)
{
    // Includes the parent branch, so a point in the right place that names another branch still
    // counts as a difference.
    return std::to_string(static_cast<unsigned>(p.GetParentBranchID())) + ":" + std::to_string(p.GetTraceID()) +
           "/" + std::to_string(static_cast<unsigned>(p.GetTraceSegmentID())) + "/" +
           std::to_string(int(p.GetSegmentEnd())) + "L" + std::to_string(p.GetLayerInt()) + "@" +
           std::to_string(p.GetPoint().GetX()) + "," + std::to_string(p.GetPoint().GetY());
}

// Every field of every branch, in the container's order.
std::vector<std::string> described(CBranchContainer const& branches)
{
    std::vector<std::string> out;
    for (auto b = branches.BranchBegin(); b != branches.BranchEnd(); ++b) {
        std::string text = std::to_string(static_cast<unsigned>((*b)->GetID())) + " T";
        for (auto const& t : (*b)->GetTraces())
            text += " " + std::to_string(static_cast<unsigned>(t));
        text += " V";
        for (auto const& v : (*b)->GetVias())
            text += " " + std::to_string(static_cast<unsigned>(v));
        text += " O";
        for (auto p = (*b)->OuterBegin(); p != (*b)->OuterEnd(); ++p)
            text += " " + pointText(*p);
        text += " I";
        for (auto p = (*b)->InnerBegin(); p != (*b)->InnerEnd(); ++p)
            text += " " + pointText(*p);
        out.push_back(text);
    }
    return out;
}

TEST(BranchExtractReference, SameBranchesAsThePlainStepsOnRandomNets)
{
    // One generator with a fixed seed serves all nets, so a failing net can only be drawn again by
    // drawing those before it.
    std::mt19937 random(2027);
    int divided = 0;
    for (int net = 0; net < 3000; ++net) {
        SCOPED_TRACE(net);
        CNotifyManager nm;
        CIDManager routing;
        CTraceContainer traces(nm, routing);
        CViaContainer vias(nm, routing);
        branch_test::drawRouting(random, traces, vias);
        // Two fresh generators: both builds draw the same branch identifiers.
        CIDManager forReference, forBuild;
        CBranchContainer expected(nm, forReference), found(nm, forBuild);
        referenceInit(expected, nm, forReference, traces, vias);
        found.Init(traces, vias);
        ASSERT_EQ(described(expected), described(found));
        // Undivided nets get at most 30 traces and divided ones at least 50 of each kind. About a
        // third, some 1000 of 3000, should count, well above the 500 demanded below.
        divided += traces.GetCount() >= 50 && std::distance(vias.ViaBegin(), vias.ViaEnd()) >= 50;
    }
    // The divided grids are exercised, not only single cells.
    EXPECT_GT(divided, 500);
}

}  // namespace
}  // namespace db
}  // namespace vek
