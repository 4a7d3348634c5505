// The copy to Org right after the copy to the scenario takes the scenario's
// branches instead of building them, with the undo observers at work: on a
// generated design the branches, their identifiers and the identifiers drawn
// after must be those that building gives, and the saved text the same.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/net.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>

#include "model/board/detail/routingwatch.h"
#include "support/branchtexts.h"
#include "support/designgen.h"

namespace {

using namespace vek::db;

struct SDatabase {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    CLayoutDatabase db{manager, profile, interpreter};
};

// A change of routing outside the database: every net builds anew after it.
void changeRoutingElsewhere()
{
    CNotifyManager nm;
    CIDManager ids;
    CTraceContainer traces(nm, ids);
    traces.AddTrace(CShape(cpp::CPolygon{cpp::CPoint(0, 0), cpp::CPoint(10, 0)}), "LYR_1", 1);
}

// Org's branches after both copies (and a rebuild of its last net, whose
// first branch shows the next identifier), then the saved text.
std::vector<std::string> copiedBothWays(std::string const& text, bool changeBetween, int& copiedNets)
{
    SDatabase d;
    tcl::CObject object{std::string(text)};
    std::string error;
    EXPECT_TRUE(d.db.Load("/tmp/vek_copy_branches/board.lay", object, ::db::CDatabaseVersion(1, 0),
                          ::db::CPartIdProvider(), &error))
        << error;
    d.db.CopyOrgDataToScenario();
    if (changeBetween)
        changeRoutingElsewhere();
    d.db.NewVersion();
    d.db.CopyScenarioToOrgData();
    std::vector<std::string> out = vektest::branchTexts(d.db.GetNetsOrg());
    copiedNets = 0;
    for (auto n = d.db.GetNetsOrg().NetBegin(); n != d.db.GetNetsOrg().NetEnd(); ++n)
        copiedNets += detail::branchesCopied((*n)->GetBranches());
    for (auto n = d.db.GetNetsOrg().NetBegin(); n != d.db.GetNetsOrg().NetEnd(); ++n)
        if ((*n)->GetTraces().GetCount() != 0) {
            (*n)->UpdateBranches();
            out.push_back("next " + std::to_string(static_cast<unsigned>((*(*n)->GetBranches().BranchBegin())->GetID())));
        }
    tcl::CObject saved;
    d.db.Save("/tmp/vek_copy_branches/board.lay", saved, &error, true, 1, 0, "");
    out.push_back(saved.StringGet());
    return out;
}

TEST(CopyBranches, CopyToOrgGivesTheBranchesThatBuildingGives)
{
    std::string const text = vektest::designText(vektest::SDesignShape{1, 3});
    int copiedNets = 0, builtNets = 0;
    std::vector<std::string> const copied = copiedBothWays(text, false, copiedNets);
    std::vector<std::string> const built = copiedBothWays(text, true, builtNets);
    ASSERT_GT(copied.size(), 100u);
    EXPECT_EQ(built, copied);
    EXPECT_GT(copiedNets, 100);
    EXPECT_EQ(0, builtNets);
}

}  // namespace
