// Version-stamped undo of the layout database over every wired container,
// the current command set and the ignore-length nets.

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>

#include "database/section_fixture.h"

namespace {

// Serves pin types, component types and traces alike; the tests need some valid outline and never
// look at this one by itself.
const CShape cSquare(cpp::CBox(0, 0, 20, 20));

// The rich design loaded, its component types copied to the scenario, at version 1.
class DatabaseUndo : public CSectionFixture {
public:
    void SetUp() override
    {
        CSectionFixture::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, which looks entities up
        // by identifiers that only the loaded design provides.
        ASSERT_TRUE(loadRich()) << error;
        db.CopyOrgDataToScenario();
    }

    // A change of every entity that has a setter, held or re-created.
    void touchEverything()
    {
        // Goes over both copies and all entities in them, also those the tested change left alone.
        // An entity that undo brought back without recording its changes again would keep this
        // text after the next undo and so be found out.
        for (CCompTypeContainer* types : {&db.GetCompTypesOrg(), &db.GetCompTypes()})
            for (auto it = types->CompTypeBegin(); it != types->CompTypeEnd(); ++it)
                (*it)->SetRulesString("touched");
        for (CCompContainer* comps : {&db.GetCompsOrg(), &db.GetComps()})
            for (auto it = comps->CompBegin(); it != comps->CompEnd(); ++it)
                (*it)->SetReferencedPinNumber("touched");
        for (auto it = db.GetCmdSets().CmdSetBegin(); it != db.GetCmdSets().CmdSetEnd(); ++it)
            (*it)->SetName("touched");
        for (auto it = db.GetExternalFiles().ExternalFileBegin(); it != db.GetExternalFiles().ExternalFileEnd(); ++it)
            (*it)->SetAttribute("touched", "1");
        for (auto it = db.GetFileNetSets().FileNetSetBegin(); it != db.GetFileNetSets().FileNetSetEnd(); ++it)
            (*it)->AddNet(99);
    }
};

struct SChange {
    // Names the test and is also the key by which the sequence over several versions finds its
    // changes.
    const char* name;
    // The fixture is passed along because it has the lookups by identifier, such as orgType(4),
    // and the directory for file paths.
    std::function<void(CLayoutDatabase&, DatabaseUndo&)> apply;
};

// name, the change made within one version
const SChange cChanges[] = {
    {"OrgTypeRenamed", [](CLayoutDatabase&, DatabaseUndo& f) { f.orgType(4)->SetName("Renamed"); }},
    {"OrgTypeRenamedTwice",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         // The form to bring back is the one before the first change of the version. Recording
         // again at the second change would make the undo stop at the name First.
         f.orgType(4)->SetName("First");
         f.orgType(4)->SetName("Second");
     }},
    {"OrgTypePinAdded",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         f.orgType(4)->AddPinType("B1", "pin b1", "D2", cSquare, CPinType::OPPOSITE, CPinType::BONDPIN, true);
     }},
    {"OrgTypePinRemoved", [](CLayoutDatabase&, DatabaseUndo& f) { f.orgType(4)->RemovePinType(1); }},
    {"OrgTypeSignalsChanged",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         // Touches two types in one version, so each needs a record of its own.
         f.orgType(4)->RemoveSignal("D0");
         f.orgType(9)->AddSignal("S", CCompType::SSignalInfo(true));
     }},
    {"OrgTypeAdded",
     [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCompTypesOrg().AddCompType(true, "New", "N-1", cSquare, true); }},
    {"OrgTypeRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCompTypesOrg().RemoveCompType(4); }},
    {"AllOrgTypesRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCompTypesOrg().RemoveAllCompTypes(); }},
    {"ScenarioTypeChanged",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         f.scenarioType(9)->SetHudCellPropPkgGroup("group");
         f.scenarioType(9)->SetFixed(true);
     }},
    {"ScenarioTypeAdded",
     [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCompTypes().AddCompType(false, "S", "S-1", cSquare, false); }},
    {"ScenarioTypeRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCompTypes().RemoveCompType(9); }},
    {"CopiedToScenario",
     [](CLayoutDatabase& db, DatabaseUndo& f) {
         // SetUp has already copied in this direction, so the copies are made to differ first. The
         // copy then has a renamed type, a missing component and a missing type to carry over, all
         // of which one undo must take back on both sides.
         f.orgType(4)->SetName("Org");
         db.GetCompsOrg().RemoveComp(5);
         db.GetCompTypesOrg().RemoveCompType(9);
         db.CopyOrgDataToScenario();
     }},
    {"CopiedToOrg",
     [](CLayoutDatabase& db, DatabaseUndo& f) {
         // The same in the other direction: a rename and an added type reach the Org data, where
         // the undo has to remove the added one and restore the name.
         f.scenarioType(9)->SetName("Scenario");
         db.GetCompTypes().AddCompType(false, "S", "S-1", cSquare, false);
         db.CopyScenarioToOrgData();
     }},
    {"OrgCompChanged",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         // Four setters in one version still have to come back together, from the form recorded
         // ahead of the first.
         f.orgComp(2)->SetPosition(cpp::CPoint(-5, 7));
         f.orgComp(2)->SetAngle(180);
         f.orgComp(2)->SetMirror(false);
         f.orgComp(2)->SetLayer("LYR_4");
     }},
    {"OrgCompAdded",
     [](CLayoutDatabase& db, DatabaseUndo& f) {
         db.GetCompsOrg().AddComp(f.orgType(9), cpp::CPoint(5, 5), 45, "LYR_3", true, "R7", "RES", true, false);
     }},
    {"OrgCompRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCompsOrg().RemoveComp(2); }},
    {"AllOrgCompsRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCompsOrg().RemoveAllComps(); }},
    {"OrgTypeAndItsCompRemoved",
     [](CLayoutDatabase& db, DatabaseUndo&) {
         // Component 2 is of type 4, so the undo has to bring the type back before the component
         // that refers to it.
         db.GetCompsOrg().RemoveComp(2);
         db.GetCompTypesOrg().RemoveCompType(4);
     }},
    {"ScenarioCompChanged",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         f.scenarioComp(5)->SetReferencedDieName("die");
         f.scenarioComp(5)->SetPlaced(false);
         // Replaces the type by another one of the same copy; undo has to link the component to
         // its former type again.
         f.scenarioComp(5)->SetCompType(f.scenarioType(4));
     }},
    {"ScenarioCompAdded",
     [](CLayoutDatabase& db, DatabaseUndo& f) {
         db.GetComps().AddComp(f.scenarioType(4), cpp::CPoint(1, 2), 0, "LYR_1", false, "U9", "XC-1", false, true);
     }},
    {"ScenarioCompRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetComps().RemoveComp(5); }},
    {"OrgNetPinAdded", [](CLayoutDatabase&, DatabaseUndo& f) { f.orgNet(3)->AddPin("J1", "", "", "2"); }},
    {"OrgNetPinRemoved", [](CLayoutDatabase&, DatabaseUndo& f) { f.orgNet(3)->RemovePin(1); }},
    {"OrgNetTraceAdded",
     [](CLayoutDatabase&, DatabaseUndo& f) { f.orgNet(3)->GetTraces().AddTrace(cSquare, "LYR_2", 300); }},
    {"OrgNetAdded", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetNetsOrg().AddNet("CLK"); }},
    {"OrgNetRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetNetsOrg().RemoveNet(3); }},
    {"ScenarioNetTraceAdded",
     [](CLayoutDatabase&, DatabaseUndo& f) { f.scenarioNet(3)->GetTraces().AddTrace(cSquare, "LYR_1", 100); }},
    {"ScenarioNetRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetNets().RemoveNet(3); }},
    {"CmdSetRenamed", [](CLayoutDatabase&, DatabaseUndo& f) { f.cmdSet(7)->SetName("Renamed"); }},
    {"CommandAdded",
     [](CLayoutDatabase&, DatabaseUndo& f) { f.cmdSet(7)->GetRotateCmdContainer().AddRotateCmd(2, 270); }},
    {"CommandRemoved",
     [](CLayoutDatabase&, DatabaseUndo& f) { f.cmdSet(7)->GetRotateCmdContainer().RemoveRotateCmd(1); }},
    {"CmdSetAdded", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCmdSets().AddCmdSet("What if"); }},
    {"CmdSetRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCmdSets().RemoveCmdSet(7); }},
    {"InitialSetRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCmdSets().RemoveCmdSet(1); }},
    {"CurrentSetChanged", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetCmdSets().SetCurrentCmdSet(1); }},
    {"CurrentSetChangedTwice",
     [](CLayoutDatabase& db, DatabaseUndo&) {
         // As with the two renames, what has to come back is the value before the first switch,
         // set 7 in the loaded design, and not the 1 that was current in between.
         db.GetCmdSets().SetCurrentCmdSet(1);
         db.GetCmdSets().SetCurrentCmdSet(12345);
     }},
    {"PinTypeGroupAdded",
     [](CLayoutDatabase& db, DatabaseUndo&) {
         db.GetPinTypeGroups().AddPinTypeGroup("G", 4, std::set<CID<unsigned, CPinType>>{2});
     }},
    {"PinTypeGroupRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetPinTypeGroups().RemovePinTypeGroup(3); }},
    {"SignalGroupAdded",
     [](CLayoutDatabase& db, DatabaseUndo&) {
         db.GetSignalGroups().AddSignalGroup("G", 9, std::set<std::string>{"X", "Y"});
     }},
    {"SignalGroupRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetSignalGroups().RemoveSignalGroup(5); }},
    {"SwapGroupAdded",
     [](CLayoutDatabase& db, DatabaseUndo&) {
         db.GetSwapGroups().AddSwapGroup("G", 4, std::set<CID<unsigned, CPinType>>{1, 2});
     }},
    {"SwapGroupRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetSwapGroups().RemoveSwapGroup(6); }},
    {"ExternalFileChanged",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         // Overwrites one attribute, adds another and changes type and path, so the undo must also
         // drop the attribute that did not exist before.
         f.externalFile(2)->SetAttribute("TIMESTAMP", "43");
         f.externalFile(2)->SetAttribute("NEW", "value");
         f.externalFile(2)->SetFileType("LEF");
         f.externalFile(2)->SetFilePath(f.top / "elsewhere/x.def");
     }},
    {"ExternalFileAttributesCleared", [](CLayoutDatabase&, DatabaseUndo& f) { f.externalFile(2)->ClearAttributes(); }},
    {"ExternalFileAdded",
     [](CLayoutDatabase& db, DatabaseUndo& f) {
         db.GetExternalFiles().AddExternalFile(f.top / "designs/b.def", "DEF");
     }},
    {"ExternalFileRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetExternalFiles().RemoveExternalFile(2); }},
    {"FileNetSetChanged",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         // Empties the set, fills it with another net and moves its path, so neither the old nets
         // nor the old path can be read off the object any more.
         f.fileNetSet(8)->RemoveAllNets();
         f.fileNetSet(8)->AddNet(11);
         f.fileNetSet(8)->SetFilePath(f.top / "designs/moved.net");
     }},
    {"FileNetSetAdded",
     [](CLayoutDatabase& db, DatabaseUndo& f) { db.GetFileNetSets().AddFileNetSet(f.top / "designs/n.net"); }},
    {"FileNetSetRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.GetFileNetSets().RemoveFileNetSet(8); }},
    {"IgnoreLengthNetAdded", [](CLayoutDatabase& db, DatabaseUndo&) { db.AddIgnoreLengthNet("DATA 0"); }},
    {"IgnoreLengthNetRemoved", [](CLayoutDatabase& db, DatabaseUndo&) { db.RemoveIgnoreLengthNet("CLK"); }},
    {"AllIgnoreLengthNetsRemoved",
     [](CLayoutDatabase& db, DatabaseUndo&) {
         // Both removals fall into one version. The set to restore is the one before the first,
         // with both names in it.
         db.RemoveIgnoreLengthNet("CLK");
         db.RemoveIgnoreLengthNet("N 1");
     }},
    {"SectionReloaded",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         // A failed fatal assertion leaves only this lambda. The test then goes on and fails at
         // its own check that the state has changed. The lambda returns nothing, as such
         // assertions require.
         ASSERT_TRUE(f.load("{LAYOUT {COMPONENT_TYPES {COMPONENT_TYPE {ID 9} {NAME Other}}}}"));
     }},
};

// Makes gtest print the name of the change for a failing parameter in place of the bytes of the
// struct.
void PrintTo(const SChange& change, std::ostream* out) { *out << change.name; }

// DatabaseUndo is a fixture already, so only the parameter interface is added to it. The plain
// tests below can go on using the fixture without a parameter.
class UndoOfOneChange : public DatabaseUndo, public ::testing::WithParamInterface<SChange> {};

TEST_P(UndoOfOneChange, BringsBackTheStateBeforeIt)
{
    // The test goes three times from version 1 to 2 and back, comparing with this one text
    // throughout: once for the change, once for a touch of all entities and once for the change
    // again.
    const std::string before = state();
    db.NewVersion();
    GetParam().apply(db, *this);
    const std::string after = state();
    // A change that leaves the state as it was would let the comparison after the undo pass
    // without proving anything.
    ASSERT_NE(before, after);
    db.Undo(1);
    EXPECT_EQ(before, state());

    // Whatever came back, re-created or reloaded, records its next change.
    db.NewVersion();
    touchEverything();
    ASSERT_NE(before, state());
    db.Undo(1);
    EXPECT_EQ(before, state());

    // The same change again after the undo is undone again (identifiers
    // drawn anew are not those of the first time).
    db.NewVersion();
    GetParam().apply(db, *this);
    ASSERT_NE(before, state());
    db.Undo(1);
    EXPECT_EQ(before, state());
}

TEST_P(UndoOfOneChange, NothingIsRecordedAtVersionOne)
{
    // No version has been opened yet, so this change becomes part of the base state. The undo
    // further down returns to version 1 and must leave it in place.
    GetParam().apply(db, *this);
    const std::string after = state();
    db.NewVersion();
    db.Undo(1);
    EXPECT_EQ(after, state());
}

TEST_P(UndoOfOneChange, UndoZeroKeepsEverything)
{
    db.NewVersion();
    const std::string before = state();
    GetParam().apply(db, *this);
    const std::string after = state();
    // Going back no step must keep the state and also the records: the undo of one step after it
    // still has to find them.
    db.Undo(0);
    EXPECT_EQ(after, state());
    db.Undo(1);
    EXPECT_EQ(before, state());
}

// The generated names stand in for the numbers gtest would use, so a single change can be picked
// by name in a filter.
INSTANTIATE_TEST_SUITE_P(EveryKind, UndoOfOneChange, ::testing::ValuesIn(cChanges),
                         [](const ::testing::TestParamInfo<SChange>& info) { return std::string(info.param.name); });

// Changes in successive versions, undone one step at a time and in jumps.
TEST_F(DatabaseUndo, UndoGoesBackOverSeveralVersions)
{
    // The order matters. Type 4, component 2 and command set 7 are changed before the steps that
    // remove them, as the lookups by identifier would find nothing afterwards.
    const char* const sequence[] = {"OrgTypeRenamed",     "ScenarioTypeChanged", "OrgCompChanged", "CommandAdded",
                                    "CurrentSetChanged",  "ExternalFileChanged", "IgnoreLengthNetAdded",
                                    "OrgTypeRenamedTwice", "FileNetSetChanged",  "CmdSetRemoved",
                                    "ScenarioCompRemoved", "OrgTypeAndItsCompRemoved", "PinTypeGroupRemoved",
                                    "ExternalFileAdded"};
    // The entry at index i is the state at version i + 1, so the loaded design at version 1 is
    // entry 0.
    std::vector<std::string> states{state()};
    for (const char* name : sequence) {
        db.NewVersion();
        // A name that matches no row applies nothing. The check at the end of the loop body then
        // reports it, since two neighbouring states would be equal.
        for (const SChange& change : cChanges)
            if (std::string(change.name) == name)
                change.apply(db, *this);
        states.push_back(state());
        ASSERT_NE(states[states.size() - 2], states.back()) << name;
    }
    // At version 15: one step back, then two, then three, then one, then the rest.
    std::size_t at = states.size() - 1;
    // Going back 1, 2, 3 and 1 steps moves the index from 14 to 13, 11, 8 and 7, that is to
    // versions 14, 12, 9 and 8.
    for (unsigned steps : {1u, 2u, 3u, 1u}) {
        db.Undo(steps);
        at -= steps;
        EXPECT_EQ(states[at], state()) << "after going back " << steps << " to version " << at + 1;
    }
    // The index equals the number of steps down to version 1; here it is 7, from version 8.
    db.Undo(static_cast<unsigned>(at));
    EXPECT_EQ(states[0], state());
}

TEST_F(DatabaseUndo, AnEntityCreatedAndThenChangedGoesBackStepByStep)
{
    db.NewVersion();
    // The identifier is kept as a plain number because the type object itself may be replaced when
    // an undo re-creates it.
    const unsigned id = db.GetCompTypesOrg().AddCompType(false, "New", "N-1", cSquare, false)->GetID();
    db.GetExternalFiles().AddExternalFile(top / "designs/b.def", "DEF");
    const std::string created = state();
    db.NewVersion();
    orgType(id)->SetName("Changed");
    // The loaded design has external file 2, and the one added in version 2 received 3.
    externalFile(3)->SetAttribute("A", "1");
    // The type and the file existed when version 3 began, so this undo must give them their first
    // form and must not remove them.
    db.Undo(1);
    EXPECT_EQ(created, state());
    EXPECT_EQ("New", orgType(id)->GetName());

    db.NewVersion();
    orgType(id)->SetName("Changed");
    // The jump crosses the version that changed the type and the one that created it. The creation
    // wins: the type has to be gone, not back under its first name.
    db.Undo(2);
    // The text helper gives a dash for an identifier the container does not hold.
    EXPECT_EQ("-", compTypeOrg(id));
    EXPECT_EQ(richSection(), section());
}

TEST_F(DatabaseUndo, AnIdentifierAddedBackAfterItsRemovalIsRemovedAgain)
{
    // Holding the pointer keeps the removed type alive, so the very same object can be added again
    // in version 3.
    const boost::shared_ptr<CCompType> kept = orgType(9);
    db.NewVersion();
    db.GetCompTypesOrg().RemoveCompType(9);
    db.NewVersion();
    db.GetCompTypesOrg().AddCompType(kept);
    ASSERT_EQ(cCompType9, compTypeOrg(9));
    // Version 3 began without type 9, so going back removes it although version 2 had recorded it
    // too. The next undo uses that older record and brings the type back.
    db.Undo(1);
    EXPECT_EQ("-", compTypeOrg(9));
    db.Undo(1);
    EXPECT_EQ(cCompType9, compTypeOrg(9));
}

// A type re-created from its form is a new object: the components that kept
// the removed one, and the pins bound through them, must move to it.
TEST_F(DatabaseUndo, ComponentsOfARecreatedTypeHoldTheTypeTheContainerHolds)
{
    db.NewVersion();
    db.GetCompTypesOrg().RemoveCompType(4);
    // Type 4 goes from both copies while components of that type stay, so these still refer to the
    // removed objects when the undo starts.
    db.GetCompTypes().RemoveCompType(4);
    db.Undo(1);
    ASSERT_EQ(cCompType4, compTypeOrg(4));
    ASSERT_EQ(cCompType4, compType(4));
    // copy, its type 4, its component 2 (of type 4), its net 3 (whose pin 1 is A1 of component 2)
    const struct {
        // Only a label for the trace message, which tells in which copy an expectation failed.
        const char* copy;
        boost::shared_ptr<CCompType> type;
        boost::shared_ptr<CComp> comp;
        boost::shared_ptr<CNet> net;
    } copies[] = {{"Org", orgType(4), orgComp(2), orgNet(3)}, {"scenario", scenarioType(4), scenarioComp(2), scenarioNet(3)}};
    for (const auto& c : copies) {
        SCOPED_TRACE(c.copy);
        // Compares pointers. A component that still held the removed type would show the same text
        // and pass a comparison of forms.
        EXPECT_EQ(c.type, c.comp->GetCompType());
        const auto pinType = c.type->FindPinTypeByNumber("A1");
        // The iterator has to be checked before the next line dereferences it.
        ASSERT_NE(c.type->PinTypeEnd(), pinType);
        // Follows the chain one link further: the pin has to hold the pin type object of the
        // re-created type and not the equal one of the old type.
        EXPECT_EQ(*pinType, (*c.net->GetPin(1))->GetPinType());
    }
    EXPECT_EQ(richSection(), section());
}

TEST_F(DatabaseUndo, AnUndoneStepCanBeFollowedByNewWork)
{
    db.NewVersion();
    orgType(4)->SetName("B");
    db.NewVersion();
    orgType(4)->SetName("C");
    db.Undo(1);
    EXPECT_EQ("B", orgType(4)->GetName());
    // Back at version 2: its change is recorded already, so D records nothing.
    orgType(4)->SetName("D");
    // The number 3 is used a second time. The record made under it before the undo held the name
    // B; if it had stayed, the next undo would give B and not D.
    db.NewVersion();
    orgType(4)->SetName("E");
    db.Undo(1);
    EXPECT_EQ("D", orgType(4)->GetName());
    // The record of version 2 was taken before B was set, so this step skips both B and D and ends
    // at the name from the design.
    db.Undo(1);
    EXPECT_EQ("BGA", orgType(4)->GetName());
}

TEST_F(DatabaseUndo, TooManyStepsGoBackToVersionOne)
{
    const std::string before = state();
    db.NewVersion();
    orgType(4)->SetName("B");
    db.NewVersion();
    db.GetCmdSets().RemoveCmdSet(7);
    // At version 3 a hundred steps lead below the first version. The result has to stop at version
    // 1, where a plain unsigned subtraction would wrap to a huge number.
    db.Undo(100);
    EXPECT_EQ(before, state());
    // Version 1 again: nothing is recorded.
    orgType(4)->SetName("Unrecorded");
    db.NewVersion();
    db.Undo(1);
    EXPECT_EQ("Unrecorded", orgType(4)->GetName());
    // The largest unsigned value, asked for at version 1, where there is nothing to go back to.
    // Neither the step count nor the version may overflow into a valid-looking target.
    db.Undo(~0u);
    EXPECT_EQ("Unrecorded", orgType(4)->GetName());
}

TEST_F(DatabaseUndo, CurrentSetAndIgnoreLengthNetsStayWhenTheUndoneVersionsLeftThem)
{
    db.NewVersion();
    db.GetCmdSets().SetCurrentCmdSet(1);
    db.AddIgnoreLengthNet("A");
    db.NewVersion();
    orgType(4)->SetName("B");
    // Version 3 changed neither the current set nor the ignored nets, so the values given to them
    // in version 2 have to survive its undo.
    db.Undo(1);
    EXPECT_EQ(1u, db.GetCmdSets().GetCurrentCmdSet());
    EXPECT_TRUE(db.IsIgnoreLengthNet("A"));
    db.Undo(1);
    // Only now does the record of version 2 apply: the current set returns to 7 and net A goes,
    // while the net loaded with the design stays.
    EXPECT_EQ(7u, db.GetCmdSets().GetCurrentCmdSet());
    EXPECT_FALSE(db.IsIgnoreLengthNet("A"));
    EXPECT_TRUE(db.IsIgnoreLengthNet("N 1"));
}

TEST_F(DatabaseUndo, TheIgnoreLengthSetIsOfferedAlsoWhenAChangeChangesNothing)
{
    db.NewVersion();
    // CLK is in the set already and the next name is not in it, so the first two calls leave the
    // set as it is. The state recorded ahead of them is still the right one for net A, which
    // really changes it.
    db.AddIgnoreLengthNet("CLK");
    db.RemoveIgnoreLengthNet("absent");
    db.AddIgnoreLengthNet("A");
    db.NewVersion();
    db.AddIgnoreLengthNet("B");
    // Both versions changed the set, so the jump has to end at the older record. The newer one
    // already contains A.
    db.Undo(2);
    EXPECT_EQ(richSection(), section());
}

// The undo observers take the state before a change also while the host holds
// notifications, and record nothing while it skips them.
TEST_F(DatabaseUndo, HeldNotificationsStillRecordTheFormBeforeTheChange)
{
    std::vector<std::string> log;
    CLogger<CCompType> hostDeleted(log, "host-");
    // A host observer beside the undo observers, to show that the two are served differently while
    // notifications are held.
    db.GetCompTypesOrg().RegisterBeforeDeleteCompType(&hostDeleted);
    db.NewVersion();
    db.GetNotifyManager().SetWorkingMode(CNotifyManager::eHold);
    // Two renames and a removal are made while the host hears nothing. The undo must still have
    // the form from before the first rename, which is no longer to be had when the notifications
    // go out.
    orgType(4)->SetName("A");
    orgType(4)->SetName("B");
    db.GetCompTypesOrg().RemoveCompType(9);
    EXPECT_TRUE(log.empty());
    // Switching back delivers what was held: the host learns of the removal of type 9 exactly
    // once.
    db.GetNotifyManager().SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(std::vector<std::string>{"host-:9"}, log);
    // A record taken only at the delivery would hold the name B for type 4. The comparison with
    // the text from the design rules that out.
    db.Undo(1);
    EXPECT_EQ(cCompType4, compTypeOrg(4));
    EXPECT_EQ(cCompType9, compTypeOrg(9));
}

TEST_F(DatabaseUndo, SkippedNotificationsRecordNothing)
{
    db.NewVersion();
    // Set after the version was opened, so version 2 would record these changes if they were
    // announced.
    db.GetNotifyManager().SetWorkingMode(CNotifyManager::eSkip);
    orgType(4)->SetName("A");
    const unsigned added = db.GetCompTypesOrg().AddCompType(false, "New", "N-1", cSquare, false)->GetID();
    db.GetNotifyManager().SetWorkingMode(CNotifyManager::eImmediate);
    // The type added while skipping carries no undo observer either.
    orgType(added)->SetName("Renamed");
    // There is nothing to take back in version 2, so the rename stays and the added type is not
    // removed.
    db.Undo(1);
    EXPECT_EQ("A", orgType(4)->GetName());
    EXPECT_EQ("Renamed", orgType(added)->GetName());
}

TEST_F(DatabaseUndo, AnEntityAddedAtVersionOneIsRecordedOnlyAfterTheNextRead)
{
    // Made before the first NewVersion, so the undo knows nothing of this type. The rename in
    // version 2 goes unrecorded as well, and the undo leaves the new name in place.
    const unsigned added = db.GetCompTypesOrg().AddCompType(false, "New", "N-1", cSquare, false)->GetID();
    db.NewVersion();
    orgType(added)->SetName("Unrecorded");
    db.Undo(1);
    EXPECT_EQ("Unrecorded", orgType(added)->GetName());
}

// What the restore itself announces reaches the host's observers, container
// by container, and leaves nothing in the stores.
TEST_F(DatabaseUndo, TheRestoreAnnouncesItsRemovalsAndRecreationsInContainerOrder)
{
    db.NewVersion();
    // The changes below are spread over several containers, some adding and some removing, so that
    // the restore has both removals and re-creations to announce.
    const unsigned newType = db.GetCompTypesOrg().AddCompType(false, "New", "N-1", cSquare, false)->GetID();
    db.GetCompsOrg().RemoveComp(2);
    db.GetComps().RemoveComp(5);
    db.GetCompTypes().RemoveCompType(9);
    const unsigned newSet = db.GetCmdSets().AddCmdSet("What if")->GetID();
    // Makes the added set current, so the undo has to remove a current set and also return to the
    // former one.
    db.GetCmdSets().SetCurrentCmdSet(newSet);
    db.GetPinTypeGroups().RemovePinTypeGroup(3);
    db.GetExternalFiles().AddExternalFile(top / "designs/b.def", "DEF");
    db.GetFileNetSets().RemoveFileNetSet(8);

    // All observers write to this one list, which makes the order across containers visible. They
    // are registered after the changes, so it holds nothing but what the restore announces.
    std::vector<std::string> log;
    // The prefixes end in - for a removal about to happen and in + for an addition. Observers
    // whose event is not expected are registered as well, because any line they wrote would break
    // the comparison.
    CLogger<CCompType> orgDeleted(log, "org-"), orgAdded(log, "org+"), scenDeleted(log, "scen-"),
        scenAdded(log, "scen+");
    CLogger<CComp> orgCompAdded(log, "orgcomp+"), scenCompAdded(log, "scencomp+");
    CLogger<CUnravelCmdSet> setDeleted(log, "set-"), setAdded(log, "set+");
    CLogger<CID<unsigned, CUnravelCmdSet>> current(log, "current");
    CLogger<CPinTypeGroup> groupDeleted(log, "group-"), groupAdded(log, "group+");
    CLogger<CExternalFile> fileDeleted(log, "file-"), fileAdded(log, "file+");
    CLogger<CFileNetSet> netSetDeleted(log, "netset-"), netSetAdded(log, "netset+");
    db.GetCompTypesOrg().RegisterBeforeDeleteCompType(&orgDeleted);
    db.GetCompTypesOrg().RegisterAddCompType(&orgAdded);
    db.GetCompsOrg().RegisterAddComp(&orgCompAdded);
    db.GetComps().RegisterAddComp(&scenCompAdded);
    db.GetCompTypes().RegisterBeforeDeleteCompType(&scenDeleted);
    db.GetCompTypes().RegisterAddCompType(&scenAdded);
    db.GetCmdSets().RegisterBeforeDeleteCmdSet(&setDeleted);
    db.GetCmdSets().RegisterAddCmdSet(&setAdded);
    // The expected line for this observer carries the identifier of the added set, the one being
    // left, and not that of set 7, to which the undo returns.
    db.GetCmdSets().RegisterSetCurrentCmdSet(&current);
    db.GetPinTypeGroups().RegisterBeforeDeletePinTypeGroup(&groupDeleted);
    db.GetPinTypeGroups().RegisterAddPinTypeGroup(&groupAdded);
    db.GetExternalFiles().RegisterBeforeDeleteExternalFile(&fileDeleted);
    db.GetExternalFiles().RegisterAddExternalFile(&fileAdded);
    db.GetFileNetSets().RegisterBeforeDeleteFileNetSet(&netSetDeleted);
    db.GetFileNetSets().RegisterAddFileNetSet(&netSetAdded);

    // In both copies the types are announced before the components, so a re-created component can
    // find its type. Command sets, groups, files and file net sets follow.
    db.Undo(1);
    // A command set re-created from its form is not announced; none was here.
    const std::vector<std::string> expected = {"org-:" + std::to_string(newType),
                                               "orgcomp+:2",
                                               "scen+:9",
                                               "scencomp+:5",
                                               "set-:" + std::to_string(newSet),
                                               "current:#" + std::to_string(newSet),
                                               "group+:3",
                                               "file-:3",
                                               "netset+:8"};
    EXPECT_EQ(expected, log);
    EXPECT_EQ(richSection(), section());

    // The restore's own announcements left nothing behind: version 1 has no history.
    log.clear();
    // The removals and additions of the restore pass the same observers as a user's changes. Had
    // they been recorded, this undo would act on them and write to the log.
    db.Undo(1);
    EXPECT_TRUE(log.empty());
}

// "id path" of every external file, then of every file net set.
std::string filePaths(const CLayoutDatabase& db)
{
    // Reads the paths from the records themselves. A saved form may express a path relative to
    // some directory, so equal forms would not show that the very same path came back.
    std::string out;
    for (auto it = db.GetExternalFiles().ExternalFileBegin(); it != db.GetExternalFiles().ExternalFileEnd(); ++it)
        out += std::to_string(static_cast<unsigned>((*it)->GetID())) + " " + (*it)->GetFilePath().string() + "; ";
    for (auto it = db.GetFileNetSets().FileNetSetBegin(); it != db.GetFileNetSets().FileNetSetEnd(); ++it)
        out += std::to_string(static_cast<unsigned>((*it)->GetID())) + " " + (*it)->GetFilePath().string() + "; ";
    return out;
}

// One row runs over two versions. Only the second is undone, so the paths that prepare leaves are
// the ones expected at the end.
struct SFilePathUndo {
    const char* name;
    std::function<void(CLayoutDatabase&, DatabaseUndo&)> prepare;  // in version 2
    std::function<void(CLayoutDatabase&, DatabaseUndo&)> change;   // in version 3, then undone
};

void PrintTo(const SFilePathUndo& row, std::ostream* out) { *out << row.name; }

// Saved under a name in a directory of another depth.
void saveElsewhere(CLayoutDatabase& db, DatabaseUndo& f)
{
    // The target lies two levels below the top and the database only one, so relative paths
    // differ: designs/x.def is x.def seen from designs, and ../../designs/x.def seen from here.
    boost::filesystem::create_directories(f.top / "other/deeper");
    tcl::CObject saved;
    db.Save((f.top / "other/deeper/board.lay").string(), saved, nullptr, true, 0, 0, "");
}
void addBoth(CLayoutDatabase& db, DatabaseUndo& f)
{
    // The added records receive the identifiers after those of the loaded design, 3 for the
    // external file and 9 for the file net set; removeAddedBoth counts on these numbers.
    db.GetExternalFiles().AddExternalFile(f.top / "designs/x.def", "DEF");
    db.GetFileNetSets().AddFileNetSet(f.top / "designs/x.net");
}
void removeAddedBoth(CLayoutDatabase& db, DatabaseUndo&)
{
    db.GetExternalFiles().RemoveExternalFile(3);
    db.GetFileNetSets().RemoveFileNetSet(9);
}
void changeBoth(CLayoutDatabase&, DatabaseUndo& f)
{
    // Changes that have nothing to do with the path still make the undo re-create the whole
    // record, and the path has to come back with it.
    f.externalFile(2)->SetAttribute("A", "1");
    f.fileNetSet(8)->AddNet(5);
}

// name, what version 2 does, what version 3 does before Undo(1)
const SFilePathUndo cFilePathUndos[] = {
    // a record added holds no reference path yet
    {"AddedThenRemoved", addBoth, removeAddedBoth},
    {"AddedThenChanged", addBoth,
     [](CLayoutDatabase& db, DatabaseUndo&) {
         (*db.GetExternalFiles().GetExternalFile(3))->SetFileType("LEF");
         (*db.GetFileNetSets().GetFileNetSet(9))->AddNet(5);
     }},
    {"ChangedThenSavedElsewhere", [](CLayoutDatabase&, DatabaseUndo&) {},
     [](CLayoutDatabase& db, DatabaseUndo& f) {
         // The records are taken before the save and restored after it, so the directory they were
         // written against is no longer the latest one.
         changeBoth(db, f);
         saveElsewhere(db, f);
     }},
    {"SavedElsewhereThenRemoved", [](CLayoutDatabase&, DatabaseUndo&) {},
     [](CLayoutDatabase& db, DatabaseUndo& f) {
         // The opposite order: the save comes first, so the removal records each form after the
         // database was written to another directory.
         saveElsewhere(db, f);
         db.GetExternalFiles().RemoveExternalFile(2);
         db.GetFileNetSets().RemoveFileNetSet(8);
     }},
    {"RelativePathChanged",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         // A path given as relative has to come back relative, without the directory of the
         // database put in front of it.
         f.externalFile(2)->SetFilePath("rel/x.def");
         f.fileNetSet(8)->SetFilePath("rel/x.net");
     },
     changeBoth},
    {"RootRemoved",
     [](CLayoutDatabase&, DatabaseUndo& f) {
         // Edge cases for turning a path into a relative one and back: the root itself, and a path
         // with dots and a trailing slash that must not return in a tidied spelling.
         f.externalFile(2)->SetFilePath("/");
         f.fileNetSet(8)->SetFilePath("/./x/../");
     },
     [](CLayoutDatabase& db, DatabaseUndo&) {
         db.GetExternalFiles().RemoveExternalFile(2);
         db.GetFileNetSets().RemoveFileNetSet(8);
     }},
};

// Run from the directory above the database's: a record never written is
// relative to the current directory.
class UndoOfFilePaths : public DatabaseUndo, public ::testing::WithParamInterface<SFilePathUndo> {
public:
    void SetUp() override
    {
        // The base has to run first, as it prepares the directory that the next line changes to.
        DatabaseUndo::SetUp();
        boost::filesystem::current_path(top);
    }
    // The current directory belongs to the whole process, so without this step the tests that run
    // later would start from this test's directory.
    void TearDown() override { boost::filesystem::current_path(cwd); }

private:
    // Set when the fixture is constructed, which is before SetUp changes the directory, so it
    // holds the one the test program was in.
    const boost::filesystem::path cwd = boost::filesystem::current_path();
};

// Undo gives a file record back the very path it had, whatever it was
// written against since (nothing is written before the change here).
TEST_P(UndoOfFilePaths, GiveBackThePathTheRecordHad)
{
    db.NewVersion();
    GetParam().prepare(db, *this);
    // Read before version 3 is opened, so it includes what prepare did in version 2; the undo of
    // one step must not reach further back than this.
    const std::string paths = filePaths(db);
    db.NewVersion();
    GetParam().change(db, *this);
    db.Undo(1);
    EXPECT_EQ(paths, filePaths(db));
}

INSTANTIATE_TEST_SUITE_P(FileRecords, UndoOfFilePaths, ::testing::ValuesIn(cFilePathUndos),
                         [](const ::testing::TestParamInfo<SFilePathUndo>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DatabaseUndo, AFailingReloadLeavesTheVersionAndTheStores)
{
    db.NewVersion();
    // An empty file type is accepted by the setter. The form recorded at the next change lacks the
    // entry, which makes it impossible to load.
    externalFile(2)->SetFileType("");
    db.NewVersion();
    orgType(4)->SetName("Restored first");
    // This change is what records the unloadable form, now as part of version 3.
    externalFile(2)->SetFileType("LEF");
    // The second attempt has to fail in the same way. If the first had moved the version or
    // dropped the records, it would do something else.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            db.Undo(1);
            // Reached only when the undo does not throw; FAIL then ends the test.
            FAIL() << "the form without a file type was reloaded";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string("Bad format: FILE_TYPE not defined for EXTERNAL_FILE"), e.what());
        }
        // Component types are restored ahead of external files, so type 4 is back already when the
        // reload of the file fails.
        EXPECT_EQ(cCompType4, compTypeOrg(4));
    }
    // Going back two steps needs the older record of the file from version 2, which still has its
    // type. The form that cannot be loaded is passed over, and the undo succeeds.
    db.Undo(2);
    EXPECT_EQ(richSection(), section());
}

}  // namespace
