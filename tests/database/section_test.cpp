// The "LAYOUT" section, the ignore-length nets and the copies between the
// Org and the scenario data.

#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <vek/db/netcontainer.h>
#include <vek/db/shape.h>

#include "database/section_fixture.h"

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an empty database and its
// own directory, while repeated loads within one test act on the same database.
class LayoutSection : public CSectionFixture {};

// An empty container still holds its place as an empty element, so the position of each container
// in the section stays fixed.
TEST_F(LayoutSection, NewDatabaseWritesEveryContainerThenTheIgnoreLengthNets)
{
    // Org component types and components, command sets (the built-in set
    // only: the keyword alone), three group kinds, external files, file net sets.
    EXPECT_EQ("LAYOUT {} {} {} UNRAVEL_CMD_SETS {} {} {} {} {} IGNORE_LENGTH_NETS", section());
}

TEST_F(LayoutSection, ReadsEveryContainerAndWritesItBackInOrder)
{
    ASSERT_TRUE(loadRich()) << error;
    // The texts can match only because the rich section is already in the writers' own order and
    // spacing; a change to a writer needs the same change in the fixture's constants.
    EXPECT_EQ(richSection(), section());
    EXPECT_EQ(cCompType4, compTypeOrg(4));
    EXPECT_EQ("4 9", idsOf(db.GetCompTypesOrg().CompTypeBegin(), db.GetCompTypesOrg().CompTypeEnd()));
    // Load fills the Org containers only; the scenario ones stay empty until
    // CopyOrgDataToScenario.
    EXPECT_EQ("", idsOf(db.GetCompTypes().CompTypeBegin(), db.GetCompTypes().CompTypeEnd()));
    EXPECT_EQ("2 5", idsOf(db.GetCompsOrg().CompBegin(), db.GetCompsOrg().CompEnd()));
    EXPECT_EQ(orgType(4), orgComp(2)->GetCompType());
    EXPECT_EQ(0u, db.GetComps().Size());
    // Set 1 is the built-in one, which the section text doesn't mention; set 7 comes from the
    // text.
    EXPECT_EQ("1 7", idsOf(db.GetCmdSets().CmdSetBegin(), db.GetCmdSets().CmdSetEnd()));
    EXPECT_EQ(7u, db.GetCmdSets().GetCurrentCmdSet());
    // Stored paths resolve against the directory of the database file, here designs:
    // ./nets/top.def lands below it and ../shared/a.net beside it, with the dots folded away.
    EXPECT_EQ((top / "designs/nets/top.def").string(), externalFile(2)->GetFilePath().string());
    EXPECT_EQ((top / "shared/a.net").string(), fileNetSet(8)->GetFilePath().string());
    EXPECT_TRUE(db.IsIgnoreLengthNet("N 1"));

    // Save, load into another database, save again: the same text.
    tcl::CObject first;
    db.Save(file, first, nullptr, false, 1, 0, "b");
    CLayoutDatabase other(manager, profile, interpreter);
    // Going through the text makes the second database parse what a file would hold, not a list
    // already built in memory. Both saves take equal arguments, so a difference can come only from
    // the data.
    tcl::CObject copy(first.StringGet());
    ASSERT_TRUE(other.Load(file, copy, ::db::CDatabaseVersion("1.0"), partIds, &error)) << error;
    tcl::CObject second;
    other.Save(file, second, nullptr, false, 1, 0, "b");
    EXPECT_EQ(first.StringGet(), second.StringGet());
}

// An untouched built-in set is left out of the section, but one with a new name and a move command
// is written. Reading it must fill the fresh database's own first set, or the name and the
// commands would be lost.
TEST_F(LayoutSection, ARenamedInitialSetComesBackInAFreshDatabase)
{
    const boost::shared_ptr<CUnravelCmdSet> initial = *db.GetCmdSets().CmdSetBegin();
    initial->SetName("Base");
    initial->GetMoveCmdContainer().AddMoveCmd(2, cpp::CPoint(1, 2));
    const std::string saved = section();

    CLayoutDatabase fresh{manager, profile, interpreter};
    // The saved text is the bare section, so the braces make it one element of a database list,
    // which is what Load takes.
    tcl::CObject object("{" + saved + "}");
    ASSERT_TRUE(fresh.Load(file, object, ::db::CDatabaseVersion("1.0"), partIds, &error)) << error;
    EXPECT_EQ(saved, fresh.GetSaveRepresentation(file).StringGet());
    EXPECT_EQ("Base", (*fresh.GetCmdSets().CmdSetBegin())->GetName());
}

TEST_F(LayoutSection, StoredPathsFollowTheNameTheSectionIsWrittenWith)
{
    ASSERT_TRUE(loadRich()) << error;
    // Relative paths are worked out from the name passed in, not from the one loaded: seen from
    // designs/sub, designs/nets is ../nets and shared is ../../shared. The sub directory is never
    // created here.
    const std::string moved = db.GetSaveRepresentation((top / "designs/sub/board.lay").string()).StringGet();
    EXPECT_NE(std::string::npos, moved.find("{FILE_PATH ../nets/top.def}")) << moved;
    EXPECT_NE(std::string::npos, moved.find("{FILE_PATH ../../shared/a.net}")) << moved;
}

TEST_F(LayoutSection, WithoutTheSectionEveryContainerKeepsItsContents)
{
    ASSERT_TRUE(loadRich()) << error;
    db.CopyOrgDataToScenario();
    const std::string before = state();
    // A missing section is no error and changes no container, unlike a section that is there but
    // lacks some keywords. The DB_RULES beside it leave no rule behind either.
    ASSERT_TRUE(load("{PCBUNIT MM} {DB_RULES {DB_RULE a 1}}")) << error;
    EXPECT_EQ(before, state());
    EXPECT_EQ(0u, db.rules().size());
}

TEST_F(LayoutSection, LoadingReplacesTheOrgDataAndLeavesTheScenario)
{
    ASSERT_TRUE(loadRich()) << error;
    db.CopyOrgDataToScenario();
    // The section is present but names only component types, so the other Org containers are
    // emptied, not kept. The scenario copies of the first load must survive that.
    ASSERT_TRUE(load("{LAYOUT {COMPONENT_TYPES {" + std::string(cCompType9) + "}}}")) << error;
    EXPECT_EQ("9", idsOf(db.GetCompTypesOrg().CompTypeBegin(), db.GetCompTypesOrg().CompTypeEnd()));
    EXPECT_EQ("4 9", idsOf(db.GetCompTypes().CompTypeBegin(), db.GetCompTypes().CompTypeEnd()));
    EXPECT_EQ(0u, db.GetCompsOrg().Size());
    EXPECT_EQ("2 5", idsOf(db.GetComps().CompBegin(), db.GetComps().CompEnd()));
    EXPECT_EQ(0u, static_cast<unsigned>(std::distance(db.GetNetsOrg().NetBegin(), db.GetNetsOrg().NetEnd())));
    EXPECT_EQ("3", idsOf(db.GetNets().NetBegin(), db.GetNets().NetEnd()));
    // The command sets are back to the built-in one (the current identifier
    // stays, as without a list of sets); groups and files are gone.
    EXPECT_EQ("1", idsOf(db.GetCmdSets().CmdSetBegin(), db.GetCmdSets().CmdSetEnd()));
    // Ignore-length nets outlast the load because reading adds names to those already held.
    EXPECT_EQ("LAYOUT {COMPONENT_TYPES {" + std::string(cCompType9) +
                  "}} {} {} {UNRAVEL_CMD_SETS {CURRENT_CMD_SET_ID 7}} {} {} {} {} {} {IGNORE_LENGTH_NETS CLK {N 1}}",
              section());
}

TEST_F(LayoutSection, AFailingReaderKeepsTheContainersBeforeItAndTheOldOnesAfter)
{
    ASSERT_TRUE(loadRich()) << error;
    // section text after the rich one; error; Org component types, components and command sets afterwards
    const struct { const char* section; const char* error; const char* types; const char* comps; const char* sets; }
    // Containers are replaced one after another with no rollback. In the second row the types
    // become 3, component 4 is read, component 6 fails for want of an angle, and the command sets,
    // whose turn comes later, stay 1 and 7. In the third the failure comes after the components
    // and sets, which the section doesn't name, so these are already emptied or back to set 1.
    cases[] = {
        {"{COMPONENT_TYPES {COMPONENT_TYPE {NAME x}}}", "Bad format: ID missing in COMPONENT_TYPE", "", "2 5", "1 7"},
        {"{COMPONENT_TYPES {COMPONENT_TYPE {ID 3} {NAME T}}} {COMPONENTS {COMPONENT {ID 4} {COMPONENT_TYPE_ID 3} "
         "{POSITION 0 0} {ANGLE 0} {MIRROR 0}} {COMPONENT {ID 6} {COMPONENT_TYPE_ID 3} {POSITION 0 0}}}",
         "Bad format: ANGLE missing in COMPONENT", "3", "4", "1 7"},
        {"{COMPONENT_TYPES {COMPONENT_TYPE {ID 3} {NAME T}}} {EXTERNAL_FILES {EXTERNAL_FILE {ID 1} {FILE_PATH {}} "
         "{FILE_TYPE DEF}}}",
         "Bad format: FILE_PATH not defined for EXTERNAL_FILE", "3", "", "1"},
        {"{COMPONENT_TYPES {COMPONENT_TYPE {ID 3} {NAME T}}} IGNORE_LENGTH_NETS\\ \\{x",
         "Bad format: IGNORE_LENGTH_NETS isn't a list for LAYOUT", "3", "", "1"},
    };
    for (const auto& c : cases) {
        // Each row needs the rich design again, since the failed load of the row before leaves a
        // mixed state.
        ASSERT_TRUE(loadRich()) << error;
        db.rules().Set("kept", "1");
        EXPECT_FALSE(load(std::string("{LAYOUT ") + c.section + "} {DB_RULES {DB_RULE read 1}}")) << c.section;
        EXPECT_EQ(c.error, error) << c.section;
        EXPECT_EQ(c.types, idsOf(db.GetCompTypesOrg().CompTypeBegin(), db.GetCompTypesOrg().CompTypeEnd()))
            << c.section;
        EXPECT_EQ(c.comps, idsOf(db.GetCompsOrg().CompBegin(), db.GetCompsOrg().CompEnd())) << c.section;
        EXPECT_EQ(c.sets, idsOf(db.GetCmdSets().CmdSetBegin(), db.GetCmdSets().CmdSetEnd())) << c.section;
        // The rule stands after the broken section in the text and must not show up once the
        // section has failed.
        EXPECT_EQ("", db.rules().Get("read")) << c.section;
    }
}

TEST_F(LayoutSection, AFailedReadPutsNoUndoObserverOnWhatItRead)
{
    // The escaped blank and brace make one element whose value is IGNORE_LENGTH_NETS {x. Its brace
    // is never closed, so it can't be read as a list, and the load fails after type 3 is already
    // in.
    EXPECT_FALSE(load("{LAYOUT {COMPONENT_TYPES {COMPONENT_TYPE {ID 3} {NAME T}}} IGNORE_LENGTH_NETS\\ \\{x}"));
    db.NewVersion();
    orgType(3)->SetName("U");
    db.Undo(1);
    // Had type 3 carried the undo observer, Undo would have brought back the name T.
    EXPECT_EQ("U", orgType(3)->GetName());
}

TEST_F(LayoutSection, ContainersAnnounceTheirReplacementInLoadOrder)
{
    ASSERT_TRUE(loadRich()) << error;
    std::vector<std::string> log;
    CLogger<CCompType> typeDeleted(log, "type-"), typeAdded(log, "type+");
    CLogger<CUnravelCmdSet> setDeleted(log, "set-"), setAdded(log, "set+");
    CLogger<CID<unsigned, CUnravelCmdSet>> current(log, "current");
    CLogger<CExternalFile> fileDeleted(log, "file-"), fileAdded(log, "file+");
    db.GetCompTypesOrg().RegisterBeforeDeleteCompType(&typeDeleted);
    db.GetCompTypesOrg().RegisterAddCompType(&typeAdded);
    db.GetCmdSets().RegisterBeforeDeleteCmdSet(&setDeleted);
    db.GetCmdSets().RegisterAddCmdSet(&setAdded);
    db.GetCmdSets().RegisterSetCurrentCmdSet(&current);
    db.GetExternalFiles().RegisterBeforeDeleteExternalFile(&fileDeleted);
    db.GetExternalFiles().RegisterAddExternalFile(&fileAdded);
    // The observers were registered after the first load, so the log holds this replacement alone.
    ASSERT_TRUE(loadRich()) << error;
    // Each container first announces all its deletions, then its additions, before the next one
    // starts. The built-in set 1 is kept, so it appears in neither, and the current set is
    // announced only once set 7 exists again.
    const std::vector<std::string> expected = {"type-:4", "type-:9", "type+:4",    "type+:9", "set-:7",
                                               "set+:7",  "current:#7", "file-:2", "file+:2"};
    EXPECT_EQ(expected, log);
}

TEST_F(LayoutSection, IgnoreLengthNetsAreNamesComparedExactly)
{
    db.AddIgnoreLengthNet("B");
    db.AddIgnoreLengthNet("A");
    // A repeated name is held once, and removing an absent one does nothing.
    db.AddIgnoreLengthNet("A");
    db.AddIgnoreLengthNet("a b");
    db.RemoveIgnoreLengthNet("absent");
    db.RemoveIgnoreLengthNet("B");
    EXPECT_TRUE(db.IsIgnoreLengthNet("A"));
    EXPECT_FALSE(db.IsIgnoreLengthNet("a"));
    EXPECT_FALSE(db.IsIgnoreLengthNet("B"));
    EXPECT_TRUE(db.IsIgnoreLengthNet("a b"));
    ASSERT_TRUE(load("{LAYOUT {IGNORE_LENGTH_NETS Z {}}}")) << error;
    const tcl::CObject written(section());
    // Z and the empty name join the A and "a b" already there. Names come out in character order,
    // so the empty one is first and capitals precede small letters.
    EXPECT_EQ("IGNORE_LENGTH_NETS {} A Z {a b}", written[static_cast<unsigned>(written.size() - 1)].StringGet());
}

TEST_F(LayoutSection, CopyToScenarioGivesEqualButSeparateCopies)
{
    ASSERT_TRUE(loadRich()) << error;
    std::vector<std::string> log;
    CLogger<CCompType> deleted(log, "-"), added(log, "+");
    db.GetCompTypes().RegisterBeforeDeleteCompType(&deleted);
    db.GetCompTypes().RegisterAddCompType(&added);
    db.CopyOrgDataToScenario();
    db.CopyOrgDataToScenario();
    // The first copy meets an empty scenario and only adds; the second deletes both types before
    // adding them again.
    EXPECT_EQ((std::vector<std::string>{"+:4", "+:9", "-:4", "-:9", "+:4", "+:9"}), log);
    EXPECT_EQ(db.GetCompTypesOrg().GetSaveRepresentation().StringGet(),
              db.GetCompTypes().GetSaveRepresentation().StringGet());
    EXPECT_NE(orgType(4), scenarioType(4));
    EXPECT_EQ(db.GetCompsOrg().GetSaveRepresentation().StringGet(), db.GetComps().GetSaveRepresentation().StringGet());
    // Scenario components stand on the scenario component types.
    EXPECT_EQ(scenarioType(4), scenarioComp(2)->GetCompType());

    scenarioType(4)->SetName("Changed");
    // Type 9 has no signals in the Org data, so a signal table shared between the copies would
    // show up in its saved form.
    scenarioType(9)->AddSignal("S", CCompType::SSignalInfo(true));
    scenarioComp(2)->SetPosition(cpp::CPoint(7, 7));
    EXPECT_EQ(cCompType4, compTypeOrg(4));
    EXPECT_EQ(cCompType9, compTypeOrg(9));
    EXPECT_EQ(cComp2, orgComp(2)->GetSaveRepresentation().StringGet());
}

TEST_F(LayoutSection, CopyToOrgReplacesTheOrgComponentTypes)
{
    ASSERT_TRUE(loadRich()) << error;
    db.CopyOrgDataToScenario();
    scenarioType(4)->SetRulesString("new rules");
    // Component 5 stands on type 9, so it is removed before its type.
    db.GetComps().RemoveComp(5);
    db.GetCompTypes().RemoveCompType(9);
    db.GetCompTypes().AddCompType(false, "Added", "P-1", CShape(cpp::CBox(0, 0, 5, 5)), true);
    scenarioComp(2)->SetAngle(270);
    std::vector<std::string> log;
    CLogger<CCompType> deleted(log, "-"), added(log, "+");
    db.GetCompTypesOrg().RegisterBeforeDeleteCompType(&deleted);
    db.GetCompTypesOrg().RegisterAddCompType(&added);
    db.CopyScenarioToOrgData();
    // The added type gets 10, one above the highest identifier copied, though type 9 is gone by
    // then.
    EXPECT_EQ((std::vector<std::string>{"-:4", "-:9", "+:4", "+:10"}), log);
    EXPECT_EQ(db.GetCompTypes().GetSaveRepresentation().StringGet(),
              db.GetCompTypesOrg().GetSaveRepresentation().StringGet());
    EXPECT_EQ("new rules", orgType(4)->GetRulesString());
    EXPECT_EQ(db.GetComps().GetSaveRepresentation().StringGet(), db.GetCompsOrg().GetSaveRepresentation().StringGet());
    EXPECT_EQ(270, orgComp(2)->GetAngle());
    EXPECT_EQ(db.GetCompsOrg().CompEnd(), db.GetCompsOrg().GetComp(5));
    // The copied component must point to the new Org type, not to the scenario type or the
    // replaced Org one.
    EXPECT_EQ(orgType(4), orgComp(2)->GetCompType());
    // The command sets, groups and files exist once and stay as they were.
    EXPECT_EQ(richSection().substr(richSection().find("{UNRAVEL_CMD_SETS")),
              section().substr(section().find("{UNRAVEL_CMD_SETS")));
}

TEST_F(LayoutSection, EntitiesReadOrCopiedCarryTheUndoObserverAtAnyVersion)
{
    // Read at version 1 and copied at version 1: changes later are recorded.
    ASSERT_TRUE(loadRich()) << error;
    db.CopyOrgDataToScenario();
    // The changes below belong to a new version, so Undo has a state to return to. They touch one
    // entity of several kinds, on both the Org and the scenario side.
    db.NewVersion();
    orgType(4)->SetFixed(false);
    scenarioType(9)->SetName("Renamed");
    orgComp(2)->SetLayer("LYR_3");
    scenarioComp(5)->SetHidden(true);
    externalFile(2)->SetAttribute("A", "1");
    fileNetSet(8)->AddNet(5);
    cmdSet(7)->SetName("Other");
    db.Undo(1);
    EXPECT_EQ(cCompType4, compTypeOrg(4));
    // The section covers only Org data, sets, groups and files, so the scenario entities are
    // checked on their own.
    EXPECT_EQ(cCompType9, compType(9));
    EXPECT_EQ(cComp5, scenarioComp(5)->GetSaveRepresentation().StringGet());
    EXPECT_EQ(richSection(), section());
}

TEST_F(LayoutSection, OrgCopiesMadeAtVersionOneCarryNoUndoObserver)
{
    ASSERT_TRUE(loadRich()) << error;
    db.CopyOrgDataToScenario();
    // This replaces the observed Org types with copies made at version 1, while the scenario types
    // keep their observer. The same rename is therefore undone on one side only.
    db.CopyScenarioToOrgData();
    db.NewVersion();
    orgType(4)->SetName("Unrecorded");
    scenarioType(4)->SetName("Recorded");
    db.Undo(1);
    EXPECT_EQ("Unrecorded", orgType(4)->GetName());
    EXPECT_EQ("BGA", scenarioType(4)->GetName());

    // Above version 1 the add observers put it on the copies.
    db.NewVersion();
    db.CopyScenarioToOrgData();
    db.NewVersion();
    orgType(4)->SetName("Later");
    db.Undo(1);
    // The copy had already put the scenario's BGA over "Unrecorded", so undoing the rename gives
    // BGA.
    EXPECT_EQ("BGA", orgType(4)->GetName());
}

}  // namespace
