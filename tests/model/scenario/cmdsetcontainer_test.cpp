// The command-set container: the built-in set, the current set and its
// notifier, the reader and the writer.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenario_fixture.h"

using namespace vek::db;
using namespace vek::db::test;

namespace {

using SetId = CID<unsigned, CUnravelCmdSet>;

// A container with recorders on its three notifiers.
class CmdSets : public ::testing::Test {
protected:
    // The container makes its built-in set while it is being constructed, before the recorders are
    // registered here, so that set's creation appears in no log.
    CmdSets() : sets(m.nm, m.ids), added(log, "add"), deleted(log, "delete"), current(log, "current")
    {
        sets.RegisterAddCmdSet(&added);
        sets.RegisterBeforeDeleteCmdSet(&deleted);
        sets.RegisterSetCurrentCmdSet(&current);
    }

    // Gives the sets in the container's own order, one text per set as "#ID/name", so a comparison
    // checks IDs, names and order together.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (auto it = sets.CmdSetBegin(); it != sets.CmdSetEnd(); ++it)
            out.push_back(describe(**it));
        return out;
    }
    // The "LAYOUT" section around a command-set list.
    static tcl::CObject Section(tcl::CObject const& cmdSets)
    {
        // Load takes the whole section and finds the command-set list inside it. The list is
        // pushed as a single element, so the result reads as "LAYOUT {UNRAVEL_CMD_SETS ...}".
        tcl::CObject section = tcl::CList("LAYOUT");
        section.push_back(cmdSets);
        return section;
    }

    // The declaration order matters: sets is built from the managers in m, and the recorders are
    // built on log. Destruction runs the other way, so the recorders go first, then the container,
    // then the managers.
    SManagers m;
    CUnravelCmdSetContainer sets;
    Log log;
    CRecorder<CUnravelCmdSet> added;
    CRecorder<CUnravelCmdSet> deleted;
    CRecorder<SetId> current;
};

TEST_F(CmdSets, NewContainerHoldsTheInitialScenarioAsCurrentAndSavesTheKeywordAlone)
{
    EXPECT_EQ(CUnravelCmdSetContainer::cEmptyCmdSetName, "Initial Scenario");
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Initial Scenario"}));
    // The built-in set takes ID 1, which is why the first set added in the tests below gets ID 2.
    EXPECT_EQ(sets.GetCurrentCmdSet(), 1u);
    EXPECT_EQ(sets.GetSaveRepresentation().StringGet(), "UNRAVEL_CMD_SETS");
    EXPECT_EQ(sets.GetCmdSet("Initial Scenario"), sets.CmdSetBegin());
}

TEST_F(CmdSets, AddAnnouncesAfterTheInsertAndAcceptsRepeatedNames)
{
    // Runs inside the notification, after the recorder has logged its own entry, and looks the set
    // up by ID. "held" therefore means the set was already in the container when the observer was
    // told.
    added.m_action = [this](CUnravelCmdSet const& s) { log.push_back(sets.GetCmdSet(s.GetID()) != sets.CmdSetEnd() ? "held" : "absent"); };
    auto const a = sets.AddCmdSet("A");
    auto const again = sets.AddCmdSet("A");
    auto const initial = sets.AddCmdSet("Initial Scenario");
    EXPECT_EQ(log, (Log{"add:#2/A", "held", "add:#3/A", "held", "add:#4/Initial Scenario", "held"}));
    // Two sets are named A; the lookup by name gives the one added first, #2. The argument's type
    // picks the lookup: a string searches names, a SetId searches IDs.
    EXPECT_EQ(*sets.GetCmdSet(std::string("A")), a);
    EXPECT_EQ(sets.GetCmdSet(std::string("a")), sets.CmdSetEnd());
    EXPECT_EQ(*std::as_const(sets).GetCmdSet(SetId(3)), again);
    EXPECT_EQ(std::as_const(sets).GetCmdSet(SetId(9)), std::as_const(sets).CmdSetEnd());
    // Only the built-in set's name keeps a set out of the file.
    EXPECT_EQ(sets.GetSaveRepresentation().StringGet(),
              "UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 2} {NAME A} {} {} {} {} {} {}} "
              "{UNRAVEL_CMD_SET {ID 3} {NAME A} {} {} {} {} {} {}}");
    (void)initial;
}

TEST_F(CmdSets, CurrentSetIsSavedOnlyWhenNotTheInitialOne)
{
    auto const a = sets.AddCmdSet("A");
    // After ID and NAME a saved set has six places for command lists, and an empty list keeps its
    // place as {}. The rotate commands stand in the third, so two {} come before them and three
    // after.
    a->GetRotateCmdContainer().AddRotateCmd(3, 90);
    sets.SetCurrentCmdSet(a->GetID());
    EXPECT_EQ(sets.GetSaveRepresentation().StringGet(),
              "UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 2} {NAME A} {} {} "
              "{ROTATE_COMMANDS {ROTATE_COMMAND {ID 1} {SCENARIO_CMD_INDEX 1} {COMPONENT_ID 3} {ANGLE 90}}} {} {} {}} "
              "{CURRENT_CMD_SET_ID 2}");
    // 1 is the built-in set's ID, so the CURRENT_CMD_SET_ID element disappears from the text while
    // set A stays in it.
    sets.SetCurrentCmdSet(1);
    EXPECT_EQ(sets.GetSaveRepresentation().StringGet(),
              "UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 2} {NAME A} {} {} "
              "{ROTATE_COMMANDS {ROTATE_COMMAND {ID 1} {SCENARIO_CMD_INDEX 1} {COMPONENT_ID 3} {ANGLE 90}}} {} {} {}}");
}

TEST_F(CmdSets, LoadAnnouncesOldSetsThenEachSetReadThenTheOldCurrentId)
{
    // Written by another database: A current.
    SManagers other;
    // Separate managers mean separate ID generators: A gets ID 2 there, the same ID that X gets
    // here. The load must therefore remove X before it reads A.
    CUnravelCmdSetContainer source(other.nm, other.ids);
    auto const a = source.AddCmdSet("A");
    source.SetCurrentCmdSet(a->GetID());
    tcl::CObject const saved = source.GetSaveRepresentation();

    sets.AddCmdSet("X");
    sets.AddCmdSet("Initial Scenario");
    auto const y = sets.AddCmdSet("Y");
    sets.SetCurrentCmdSet(y->GetID());
    // Compares the address the observer gets with the container's own field, to tell the stored ID
    // from a copy of it, and logs what the field holds at that moment.
    current.m_action = [this](SetId const& id) { log.push_back("stored " + describe(sets.GetCurrentCmdSet()) + (&id == &sets.GetCurrentCmdSet() ? " itself" : " copy")); };
    log.clear();
    sets.Load(Section(saved));
    // X, the second "Initial Scenario" and Y hold IDs 2, 3 and 4. Set #3 is dropped without an
    // entry because of its name. Set-current comes last and still shows the old ID 4, although Y
    // is gone by then and 2 is about to be stored.
    EXPECT_EQ(log, (Log{"delete:#2/X", "delete:#4/Y", "add:#2/A", "current:#4", "stored #4 itself"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Initial Scenario", "#2/A"}));
    EXPECT_EQ(sets.GetCurrentCmdSet(), 2u);
    EXPECT_EQ(sets.GetSaveRepresentation().StringGet(), saved.StringGet());
    // Loading a lower ID does not pull the generator back: IDs up to 4 were given out here, so 5
    // is next even though the highest ID now held is 2.
    EXPECT_EQ(m.ids.GetUnravelCmdSetIdGenerator().GetNextID(false), 5u);
}

// Columns: the command-set list loaded, the current set after it.
struct SCurrentCase {
    char const* cmdSets;
    unsigned current;
};
TEST_F(CmdSets, CurrentIdReadFallsBackToTheInitialSet)
{
    // An ID is taken over when a set holding it is present after the load. A missing element, an
    // ID without a set (6) and an empty value give 1. "5x" is read up to its first non-digit and
    // gives 5. In the last row the built-in set itself holds the ID.
    SCurrentCase const cases[] = {
        {"UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 5} {NAME A}} {CURRENT_CMD_SET_ID 5}", 5},
        {"UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 5} {NAME A}}", 1},
        {"UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 5} {NAME A}} {CURRENT_CMD_SET_ID 6}", 1},
        {"UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 5} {NAME A}} {CURRENT_CMD_SET_ID {}}", 1},
        {"UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 5} {NAME A}} {CURRENT_CMD_SET_ID 5x}", 5},
        {"UNRAVEL_CMD_SETS {CURRENT_CMD_SET_ID 1}", 1},
    };
    for (SCurrentCase const& c : cases) {
        // 77 is in no row, so a result of 1 must come from the load and cannot be left over from
        // the row before.
        sets.SetCurrentCmdSet(77);
        sets.Load(Section(tcl::CObject(c.cmdSets)));
        EXPECT_EQ(sets.GetCurrentCmdSet(), c.current) << c.cmdSets;
    }
}

TEST_F(CmdSets, SectionWithoutSetsLeavesTheInitialSetAndTheCurrentId)
{
    auto const a = sets.AddCmdSet("A");
    sets.SetCurrentCmdSet(a->GetID());
    sets.RemoveCmdSet(a->GetID());
    log.clear();
    // The section has no command-set list at all, which differs from an empty list: set-current is
    // not called, so the ID stays 2 although its set was removed above.
    sets.Load(tcl::CObject("LAYOUT {COMPONENTS}"));
    EXPECT_EQ(log, (Log{}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Initial Scenario"}));
    EXPECT_EQ(sets.GetCurrentCmdSet(), a->GetID());
    // The current ID is written because it is not the built-in set's, even though no set in the
    // text has it.
    EXPECT_EQ(sets.GetSaveRepresentation().StringGet(), "UNRAVEL_CMD_SETS {CURRENT_CMD_SET_ID 2}");
}

TEST_F(CmdSets, OtherSetsNamedInitialScenarioAreNeitherSavedNorAnnouncedOnLoad)
{
    // This set has ID 2 and a command of its own. The name alone decides, so its contents do not
    // save it from being dropped silently.
    sets.AddCmdSet("Initial Scenario")->GetMirrorCmdContainer().AddMirrorCmd(1, true);
    log.clear();
    sets.Load(Section(tcl::CObject("UNRAVEL_CMD_SETS")));
    // An empty list is still a list: the current ID goes through set-current and is announced,
    // although it is 1 before and after.
    EXPECT_EQ(log, (Log{"current:#1"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Initial Scenario"}));
}

TEST_F(CmdSets, RenamedInitialSetIsSavedAndComesBackAsTheSameObject)
{
    auto const initial = *sets.CmdSetBegin();
    // The new name makes the built-in set count as an ordinary one, so it is saved under ID 1 and
    // its deletion is announced on load.
    initial->SetName("Base");
    initial->GetMoveCmdContainer().AddMoveCmd(4, cpp::CPoint(1, 2));
    tcl::CObject const saved = sets.GetSaveRepresentation();
    EXPECT_EQ(saved.StringGet(),
              "UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 1} {NAME Base} {MOVE_COMMANDS {MOVE_COMMAND {ID 1} "
              "{SCENARIO_CMD_INDEX 1} {COMPONENT_ID 4} {NEW_POSITION 1 2}}} {} {} {} {} {}}");
    log.clear();
    sets.Load(Section(saved));
    // Announced as deleted, put back unannounced; the copy read has its ID and is dropped unannounced.
    EXPECT_EQ(log, (Log{"delete:#1/Base", "current:#1"}));
    // The handle taken before the load still matches, so the set was put back and not made anew;
    // it also keeps the name "Base".
    EXPECT_EQ(*sets.CmdSetBegin(), initial);
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Base"}));
    // The equal text also shows that the move command exists once: the copy read from the file did
    // not add a second one.
    EXPECT_EQ(sets.GetSaveRepresentation().StringGet(), saved.StringGet());
}

// Another database's initial set, renamed, is saved with the ID of this one's,
// which still has its built-in name and so was never saved.
TEST_F(CmdSets, RenamedInitialSetSavedElsewhereFillsTheInitialSetOfAFreshContainer)
{
    SManagers saving;
    CUnravelCmdSetContainer other(saving.nm, saving.ids);
    (*other.CmdSetBegin())->SetName("Base");
    (*other.CmdSetBegin())->GetMoveCmdContainer().AddMoveCmd(4, cpp::CPoint(1, 2));
    // A gets ID 2 in the other container, so the saved text holds sets 1 and 2 with 2 as the
    // current one.
    other.SetCurrentCmdSet(other.AddCmdSet("A")->GetID());
    tcl::CObject const saved = other.GetSaveRepresentation();

    auto const initial = *sets.CmdSetBegin();
    CRecorder<CUnravelCmdSet> changed(log, "change");
    // Registered on the set itself, so it hears changes to the set's contents, which the
    // container's three notifiers do not report.
    initial->RegisterBeforeChange(&changed);
    log.clear();
    sets.Load(Section(saved));
    // Filled, not added: only its own before-change tells of the command read.
    EXPECT_EQ(log, (Log{"change:#1/Base", "add:#2/A", "current:#1"}));
    EXPECT_EQ(*sets.CmdSetBegin(), initial);
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Base", "#2/A"}));
    EXPECT_EQ(sets.GetCurrentCmdSet(), 2u);
    EXPECT_EQ(sets.GetSaveRepresentation().StringGet(), saved.StringGet());
    // The IDs read move this container's generator on: A came in with 2, so the next set gets 3.
    EXPECT_EQ(sets.AddCmdSet("B")->GetID(), 3u);
}

TEST_F(CmdSets, InitialSetIsFilledOnlyFromASetThatReadsWhole)
{
    auto const initial = *sets.CmdSetBegin();
    log.clear();
    // The name comes before the broken command in the text, and the command lacks its MIRROR
    // element. If the set were filled while reading, "Base" would already be in place when the
    // exception is thrown.
    EXPECT_THROW(sets.Load(Section(tcl::CObject("UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 1} {NAME Base} "
                                                "{MIRROR_COMMANDS {MIRROR_COMMAND {ID 1} {COMPONENT_ID 1}}}}"))),
                 std::runtime_error);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Initial Scenario"}));
    EXPECT_FALSE(initial->AnyCommandExists());
}

TEST_F(CmdSets, RemovingTheCurrentSetLeavesItsIdCurrent)
{
    auto const a = sets.AddCmdSet("A");
    sets.SetCurrentCmdSet(a->GetID());
    log.clear();
    // The opposite check to the one for additions: the observer must still find the set, since it
    // is told before the removal.
    deleted.m_action = [this](CUnravelCmdSet const& s) { log.push_back(sets.GetCmdSet(s.GetID()) != sets.CmdSetEnd() ? "held" : "absent"); };
    sets.RemoveCmdSet(a->GetID());
    // The ID is no longer held, so the second removal does nothing and adds no entry.
    sets.RemoveCmdSet(a->GetID());
    EXPECT_EQ(log, (Log{"delete:#2/A", "held"}));
    EXPECT_EQ(sets.GetCurrentCmdSet(), a->GetID());
    EXPECT_EQ(sets.GetCmdSet(a->GetID()), sets.CmdSetEnd());
    // The caller's set lives on.
    EXPECT_EQ(a->GetName(), "A");
}

TEST_F(CmdSets, InitialSetCanBeRemovedUntilTheNextLoad)
{
    sets.RemoveCmdSet(1);
    EXPECT_EQ(log, (Log{"delete:#1/Initial Scenario"}));
    // Without the built-in set and with no other set to write, the result is an empty value and
    // not the bare keyword.
    EXPECT_TRUE(sets.GetSaveRepresentation().empty());
    EXPECT_EQ(sets.GetCurrentCmdSet(), 1u);
    log.clear();
    sets.Load(Section(tcl::CObject("UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 3} {NAME B}}")));
    // The load puts the built-in set back without an add entry; B is the one set announced.
    EXPECT_EQ(log, (Log{"add:#3/B", "current:#1"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Initial Scenario", "#3/B"}));
}

TEST_F(CmdSets, LoadCmdSetTellsNobodyAndNeverReplaces)
{
    auto const read = sets.LoadCmdSet(tcl::CObject("UNRAVEL_CMD_SET {ID 6} {NAME A}"));
    // ID 6 is taken, so the container keeps the first set. The caller still gets the second one,
    // named B, which the container does not hold.
    auto const again = sets.LoadCmdSet(tcl::CObject("UNRAVEL_CMD_SET {ID 6} {NAME B}"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(again->GetName(), "B");
    EXPECT_EQ(*sets.GetCmdSet(SetId(6)), read);
    // Reading ID 6 moved the generator past it even though nobody was told of the set.
    EXPECT_EQ(sets.AddCmdSet("C")->GetID(), 7u);
}

TEST_F(CmdSets, FailingSetLeavesTheSetsReadAndTheCurrentIdWithoutSetCurrent)
{
    sets.SetCurrentCmdSet(1);
    auto const x = sets.AddCmdSet("X");
    sets.SetCurrentCmdSet(x->GetID());
    log.clear();
    try {
        // The first set reads well, the second breaks off at its mirror command, and the current
        // ID behind it is not reached.
        sets.Load(Section(tcl::CObject("UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 5} {NAME A}} "
                                       "{UNRAVEL_CMD_SET {ID 6} {NAME B} {MIRROR_COMMANDS {MIRROR_COMMAND {ID 1} "
                                       "{COMPONENT_ID 1}}}} {CURRENT_CMD_SET_ID 5}")));
        FAIL() << "no exception";
    } catch (std::runtime_error const& e) {
        EXPECT_EQ(std::string(e.what()), "Bad format: MIRROR missing in MIRROR_COMMAND");
    }
    // The load is not undone: X stays deleted and A stays added. There is no set-current entry, so
    // the current ID is still that of X.
    EXPECT_EQ(log, (Log{"delete:#2/X", "add:#5/A"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"#1/Initial Scenario", "#5/A"}));
    EXPECT_EQ(sets.GetCurrentCmdSet(), x->GetID());
}

// The set-current notifier hands out the stored field itself.
TEST_F(CmdSets, SetCurrentTellsTheStoredFieldBeforeTheNewIdIsStored)
{
    SetId const* seen = nullptr;
    current.m_action = [&seen](SetId const& id) { seen = &id; };
    // The argument is the stored field itself, and setting the same ID again still notifies.
    sets.SetCurrentCmdSet(sets.GetCurrentCmdSet());
    sets.SetCurrentCmdSet(9);
    // Both entries show 1: the first call replaces 1 by 1, and the second tells the old ID before
    // it stores 9. No set has ID 9, and it is stored all the same.
    EXPECT_EQ(log, (Log{"current:#1", "current:#1"}));
    EXPECT_EQ(seen, &sets.GetCurrentCmdSet());
    EXPECT_EQ(sets.GetCurrentCmdSet(), 9u);
}

// What the observers heard during two changes of the current set, and after
// the return to immediate delivery.
TEST_F(CmdSets, SetCurrentFollowsTheWorkingModeAndAHeldOneReadsTheFieldWhenFired)
{
    // This recorder is registered in a way that has it told at once in the hold and skip modes
    // too, as the rows show. A held entry then reaches it a second time on release.
    CRecorder<SetId> eager(log, "eager", false, false);
    sets.RegisterSetCurrentCmdSet(&eager);
    std::vector<SModeCase> const cases = {
        {CNotifyManager::eImmediate, {"current:#1", "eager:#1", "current:#2", "eager:#2"}, {}},
        // One held entry (the same field), read when it fires.
        {CNotifyManager::eHold, {"eager:#1", "eager:#2"}, {"current:#3", "eager:#3"}},
        {CNotifyManager::eSkip, {"eager:#1", "eager:#2"}, {}},
    };
    // The first function puts the ID back to 1, so each row starts from the same state. The second
    // makes the two changes, 1 to 2 and 2 to 3, and the entries made at once show the ID being
    // replaced.
    expectModes(cases, m.nm, log, [&] { sets.SetCurrentCmdSet(1); },
                [&] {
                    sets.SetCurrentCmdSet(2);
                    sets.SetCurrentCmdSet(3);
                });
}

TEST_F(CmdSets, AdditionsRemovalsAndLoadsFollowTheWorkingMode)
{
    std::vector<SModeCase> const cases = {
        {CNotifyManager::eImmediate,
         {"add:#2/A", "current:#1", "delete:#2/A", "add:#3/B", "current:#2"},
         {}},
        // Held once per set, whichever notifier: the removal of A is dropped
        // behind its addition, the second set-current behind the first, which
        // reads the field when it fires.
        {CNotifyManager::eHold, {}, {"add:#2/A", "current:#3", "add:#3/B"}},
        {CNotifyManager::eSkip, {}, {}},
    };
    for (SModeCase const& c : cases) {
        // These hide the fixture's managers and container, so IDs start afresh for each mode and A
        // is #2 in each row. The fixture's recorders are reused.
        SManagers m;
        CUnravelCmdSetContainer sets(m.nm, m.ids);
        sets.RegisterAddCmdSet(&added);
        sets.RegisterBeforeDeleteCmdSet(&deleted);
        sets.RegisterSetCurrentCmdSet(&current);
        log.clear();
        m.nm.SetWorkingMode(c.mode);
        // Adding A and making it current gives "add:#2/A" and "current:#1". The load then deletes
        // A, adds B and announces 2 before storing 3.
        sets.SetCurrentCmdSet(sets.AddCmdSet("A")->GetID());
        sets.Load(Section(tcl::CObject("UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 3} {NAME B}} {CURRENT_CMD_SET_ID 3}")));
        EXPECT_EQ(log, c.during) << c.mode;
        log.clear();
        m.nm.SetWorkingMode(CNotifyManager::eImmediate);
        EXPECT_EQ(log, c.after) << c.mode;
        // The mode changes when observers are told, not what happens to the container, so the
        // result is the same in each row.
        EXPECT_EQ(sets.GetCurrentCmdSet(), 3u);
    }
}

TEST(CmdSetsLifetime, HeldSetCurrentOfAContainerGoneIsDropped)
{
    SManagers m;
    Log log;
    CRecorder<SetId> current(log, "current");
    {
        CUnravelCmdSetContainer sets(m.nm, m.ids);
        sets.RegisterSetCurrentCmdSet(&current);
        m.nm.SetWorkingMode(CNotifyManager::eHold);
        // The held entry refers to a field inside the container, which is destroyed at the end of
        // this block. Firing it later would read a field that is gone, so it has to go with the
        // container.
        sets.SetCurrentCmdSet(4);
    }
    m.nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_TRUE(log.empty());
}

TEST_F(CmdSets, ObserverMayRemoveTheSetThatIsChanging)
{
    // Keeps just the ID: a handle kept here would hold the set alive and hide the case being
    // tested.
    auto const id = sets.AddCmdSet("A")->GetID();
    CRecorder<CUnravelCmdSet> remover(log, "remover");
    remover.m_action = [this](CUnravelCmdSet const& s) { sets.RemoveCmdSet(s.GetID()); };
    CRecorder<CUnravelCmdSet> after(log, "after");
    (*sets.GetCmdSet(id))->RegisterBeforeChange(&remover);
    (*sets.GetCmdSet(id))->RegisterBeforeChange(&after);
    log.clear();
    // Called on the container's own handle, which the first observer destroys.
    (*sets.GetCmdSet(id))->SetName("B");
    // The second observer is still told, and still sees the old name A. The set must therefore
    // outlive its removal until the whole round of notifications and the change itself are over.
    EXPECT_EQ(log, (Log{"remover:#2/A", "delete:#2/A", "after:#2/A"}));
    EXPECT_EQ(sets.GetCmdSet(id), sets.CmdSetEnd());

    // The same removal, this time with the change started through the set's mirror commands
    // instead of its name.
    auto const b = sets.AddCmdSet("B")->GetID();
    (*sets.GetCmdSet(b))->RegisterBeforeChange(&remover);
    log.clear();
    (*sets.GetCmdSet(b))->GetMirrorCmdContainer().AddMirrorCmd(1, true);
    EXPECT_EQ(log, (Log{"remover:#3/B", "delete:#3/B"}));
}

TEST(CmdSetsLifetime, ObserverMayDropTheLastHandleWhileTold)
{
    SManagers m;
    Log log;
    CRecorder<SetId> current(log, "current");
    // Made on the heap so that an observer can delete it in the middle of a call to it.
    auto* sets = new CUnravelCmdSetContainer(m.nm, m.ids);
    CRecorder<SetId> dropper(log, "dropper");
    dropper.m_action = [&sets](SetId const&) {
        delete sets;
        sets = nullptr;
    };
    sets->RegisterSetCurrentCmdSet(&dropper);
    sets->RegisterSetCurrentCmdSet(&current);
    sets->SetCurrentCmdSet(4);
    // The dropper is registered first, so the container is deleted before the second observer is
    // told. That one still reads the old ID 1, so the stored field must stay alive until the call
    // is finished.
    EXPECT_EQ(log, (Log{"dropper:#1", "current:#1"}));
    EXPECT_EQ(sets, nullptr);
}

}  // namespace
