// Branches copied with their routing against branches built anew. A net
// container copied from nets whose branches stand as built takes copies of
// those branches instead of building; they must be the branches that a build
// gives (identifiers, traces, vias, every field of every point, in order) and
// leave the branch identifier generator where a build leaves it. On random
// nets, also after edits and single rebuilds since the last build of all, and
// for copies of copies.

#include <random>
#include <utility>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/compcontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/viacontainer.h>

#include "branch_fixture.h"
#include "support/branchtexts.h"
#include "model/board/detail/routingwatch.h"

namespace vek {
namespace db {
namespace {

using branch_test::P;

// Every net's branches with every field, then the next branch identifier.
std::vector<std::string> described(CNetContainer const& nets, CIDManager& ids)
{
    std::vector<std::string> out = vektest::branchTexts(nets);
    out.push_back("next " + std::to_string(static_cast<unsigned>(ids.GetBranchIdGenerator().GetNextID(false))));
    return out;
}

// A change of routing nobody builds from, in managers of its own: every net
// builds anew after it.
void changeRoutingElsewhere()
{
    CNotifyManager nm;
    CIDManager ids;
    CTraceContainer traces(nm, ids);
    traces.AddTrace(CShape(cpp::CPolygon{P(0, 0), P(10, 0)}), "LYR_1", 1);
}

struct SWorld {
    CNotifyManager nm;
    CIDManager ids;
    CCompContainer comps{nm, ids};
    CNetContainer org{nm, ids, comps};
    CNetContainer scenario{nm, ids, comps};
    int copied = 0;

    void Rebuild(CNetContainer& nets, bool changeFirst)
    {
        if (changeFirst)
            changeRoutingElsewhere();
        nets.UpdateBranches();
        for (auto n = nets.NetBegin(); n != nets.NetEnd(); ++n)
            copied += detail::branchesCopied((*n)->GetBranches());
    }
};

// Random nets in Org, built, maybe edited, copied to the scenario and back,
// each copy's branches rebuilt; the state after each copy. With build, a
// change elsewhere before each rebuild makes every net build.
std::vector<std::string> run(SWorld& w, unsigned seed, bool build)
{
    std::mt19937 random(seed);
    auto const pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int const count = pick(1, 5);
    for (int i = 0; i < count; ++i) {
        auto const net = w.org.AddNet("N" + std::to_string(i));
        branch_test::drawRouting(random, net->GetTraces(), net->GetVias());
    }
    w.Rebuild(w.org, false);
    // After the build: nothing; a trace added; a trace added and that net
    // rebuilt alone; a net's branches emptied; a net built twice.
    int const edit = pick(0, 4);
    auto net = w.org.NetBegin();
    std::advance(net, pick(0, count - 1));
    if (edit == 1 || edit == 2)
        (*net)->GetTraces().AddTrace(CShape(cpp::CPolygon{P(0, 0), P(100, 100), P(200, 100)}), "LYR_1", 40);
    if (edit == 2 || edit == 4)
        (*net)->UpdateBranches();
    if (edit == 3)
        (*net)->GetBranches().Clear();

    std::vector<std::string> out;
    w.scenario.Load(w.org);
    w.Rebuild(w.scenario, build);
    for (std::string const& line : described(w.scenario, w.ids))
        out.push_back("scenario " + line);
    w.org.Load(w.scenario);
    w.Rebuild(w.org, build);
    for (std::string const& line : described(w.org, w.ids))
        out.push_back("org " + line);
    return out;
}

TEST(BranchCopy, CopiedBranchesAreThoseABuildGivesOnRandomNets)
{
    int copiedNets = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        SWorld copies, builds;
        std::vector<std::string> const copied = run(copies, seed, false);
        std::vector<std::string> const built = run(builds, seed, true);
        ASSERT_EQ(built, copied);
        EXPECT_EQ(0, builds.copied);
        copiedNets += copies.copied;
    }
    // Most copies take the copying path: only edits after the last build of
    // all make a net build.
    EXPECT_GT(copiedNets, 1500);
}

// An edit of a copied net's routing before its rebuild, or of the source's,
// makes it build: the branches follow the routing it holds.
TEST(BranchCopy, RoutingChangedAfterTheCopyIsBuilt)
{
    for (int changed = 0; changed < 2; ++changed) {
        SCOPED_TRACE(changed);
        SWorld w;
        auto const net = w.org.AddNet("N");
        net->GetTraces().AddTrace(CShape(cpp::CPolygon{P(0, 0), P(100, 0)}), "LYR_1", 4);
        w.org.UpdateBranches();
        w.scenario.Load(w.org);
        CNetContainer& edited = changed ? w.org : w.scenario;
        (*edited.NetBegin())->GetTraces().AddTrace(CShape(cpp::CPolygon{P(0, 500), P(100, 500)}), "LYR_1", 4);
        auto const copy = *w.scenario.NetBegin();
        copy->UpdateBranches();
        EXPECT_FALSE(detail::branchesCopied(copy->GetBranches()));
        EXPECT_EQ(std::size_t(changed ? 1 : 2),
                  std::size_t(std::distance(copy->GetBranches().BranchBegin(), copy->GetBranches().BranchEnd())));
    }
}

boost::shared_ptr<CTrace> first(CNet& net) { return *net.GetTraces().TraceBegin(); }
boost::shared_ptr<CBranch> someBranch(CNet& net) { return *net.GetBranches().BranchBegin(); }

// Each change of routing, of the source or of the copy, between the copy and
// the copy's rebuild makes the copy build; columns: what, also on the copy.
TEST(BranchCopy, EveryChangeOfRoutingMakesTheCopyBuild)
{
    using Change = void (*)(CNet& net, CNet& other, CIDManager& ids);
    struct SCase {
        char const* what;
        bool onCopy;
        Change change;
    };
    SCase const cases[] = {
        {"nothing", true, [](CNet&, CNet&, CIDManager&) {}},
        {"trace added", true,
         [](CNet& n, CNet&, CIDManager&) {
             n.GetTraces().AddTrace(CShape(cpp::CPolygon{P(0, 900), P(50, 900)}), "LYR_1", 4);
         }},
        {"trace removed", true, [](CNet& n, CNet&, CIDManager&) { n.GetTraces().RemoveTrace(first(n)->GetID()); }},
        {"trace read again", true,
         [](CNet& n, CNet&, CIDManager& ids) { first(n)->Load(ids, first(n)->GetSaveRepresentation()); }},
        {"trace assigned", true, [](CNet& n, CNet& o, CIDManager&) { *first(n) = *first(o); }},
        {"segment added", true,
         [](CNet& n, CNet&, CIDManager&) { first(n)->GetSegments().AddTraceSegment(*first(n), P(0, 0), P(9, 9)); }},
        {"segments read again", true,
         [](CNet& n, CNet&, CIDManager&) {
             first(n)->GetSegments().Load(*first(n), first(n)->GetSaveRepresentation());
         }},
        {"segments copied", true,
         [](CNet& n, CNet& o, CIDManager&) { first(n)->GetSegments().Load(*first(n), first(o)->GetSegments()); }},
        {"segments assigned", true,
         [](CNet& n, CNet& o, CIDManager&) { first(n)->GetSegments() = first(o)->GetSegments(); }},
        {"segment read again", true,
         [](CNet& n, CNet&, CIDManager& ids) {
             auto const segment = *first(n)->GetSegments().TraceSegmentBegin();
             segment->Load(ids, segment->GetSaveRepresentation());
         }},
        {"segment assigned", true,
         [](CNet& n, CNet& o, CIDManager&) {
             **first(n)->GetSegments().TraceSegmentBegin() = **first(o)->GetSegments().TraceSegmentBegin();
         }},
        {"traces read again", true,
         [](CNet& n, CNet&, CIDManager&) { n.GetTraces().Load(n.GetSaveRepresentation()); }},
        {"traces copied", true, [](CNet& n, CNet& o, CIDManager&) { n.GetTraces().Load(o.GetTraces()); }},
        {"traces assigned", true, [](CNet& n, CNet& o, CIDManager&) { n.GetTraces() = o.GetTraces(); }},
        {"via added", true, [](CNet& n, CNet&, CIDManager&) { n.GetVias().AddVia(P(7, 7), "LYR_1", "LYR_2"); }},
        {"via removed", true,
         [](CNet& n, CNet&, CIDManager&) { n.GetVias().RemoveVia((*n.GetVias().ViaBegin())->GetID()); }},
        {"via read again", true,
         [](CNet& n, CNet&, CIDManager& ids) {
             auto const via = *n.GetVias().ViaBegin();
             via->Load(ids, via->GetSaveRepresentation());
         }},
        {"via assigned", true, [](CNet& n, CNet& o, CIDManager&) { **n.GetVias().ViaBegin() = **o.GetVias().ViaBegin(); }},
        {"vias read again", true, [](CNet& n, CNet&, CIDManager&) { n.GetVias().Load(n.GetSaveRepresentation()); }},
        {"vias copied", true, [](CNet& n, CNet& o, CIDManager&) { n.GetVias().Load(o.GetVias()); }},
        {"vias assigned", true, [](CNet& n, CNet& o, CIDManager&) { n.GetVias() = o.GetVias(); }},
        {"branches cleared", true, [](CNet& n, CNet&, CIDManager&) { n.GetBranches().Clear(); }},
        {"branches built", true,
         [](CNet& n, CNet&, CIDManager&) { n.GetBranches().Init(n.GetTraces(), n.GetVias()); }},
        {"branch added", true,
         [](CNet& n, CNet&, CIDManager& ids) {
             CNotifyManager nm;
             auto b = boost::make_shared<CBranch>(nm, ids);
             n.GetBranches().AddBranch(b);
         }},
        {"branches assigned", true, [](CNet& n, CNet& o, CIDManager&) { n.GetBranches() = o.GetBranches(); }},
        {"branch assigned", false, [](CNet& n, CNet& o, CIDManager&) { *someBranch(n) = *someBranch(o); }},
        {"outer point added", false,
         [](CNet& n, CNet&, CIDManager&) { someBranch(n)->AddOuter(*std::as_const(*someBranch(n)).InnerBegin()); }},
        {"inner point added", false,
         [](CNet& n, CNet&, CIDManager&) { someBranch(n)->AddInner(*std::as_const(*someBranch(n)).OuterBegin()); }},
        {"outer points cleared", false, [](CNet& n, CNet&, CIDManager&) { someBranch(n)->ClearOuters(); }},
        {"points lent", false, [](CNet& n, CNet&, CIDManager&) { someBranch(n)->InnerBegin(); }},
        {"summaries lent", false, [](CNet& n, CNet&, CIDManager&) { someBranch(n)->TraceDataBegin(); }},
        {"traces collected", false, [](CNet& n, CNet&, CIDManager&) { someBranch(n)->CollectTraces(); }},
        {"via noted", false, [](CNet& n, CNet&, CIDManager&) { someBranch(n)->AddVia(CID<unsigned, CVia>(99u)); }},
        {"vias noted", false, [](CNet& n, CNet&, CIDManager&) { someBranch(n)->AddVias({CID<unsigned, CVia>(98u)}); }},
        {"summaries dropped", false, [](CNet& n, CNet&, CIDManager&) { someBranch(n)->ClearIndirectData(); }},
    };
    for (SCase const& c : cases)
        for (int onCopy = 0; onCopy <= int(c.onCopy); ++onCopy) {
            SCOPED_TRACE(std::string(c.what) + (onCopy ? " on the copy" : " on the source"));
            SWorld w;
            auto const net = w.org.AddNet("N");
            auto const other = w.org.AddNet("O");
            for (auto const& n : {net, other}) {
                n->GetTraces().AddTrace(CShape(cpp::CPolygon{P(0, 0), P(100, 0), P(100, 100)}), "LYR_1", 4);
                n->GetTraces().AddTrace(CShape(cpp::CPolygon{P(0, 500), P(100, 500)}), "LYR_2", 4);
                n->GetVias().AddVia(P(100, 100), "LYR_1", "LYR_2");
            }
            w.org.UpdateBranches();
            w.scenario.Load(w.org);
            auto const copy = *w.scenario.GetNet("N");
            c.change(onCopy ? *copy : *net, *other, w.ids);
            copy->UpdateBranches();
            EXPECT_EQ(c.change == cases[0].change, detail::branchesCopied(copy->GetBranches()));
        }
}

}  // namespace
}  // namespace db
}  // namespace vek
