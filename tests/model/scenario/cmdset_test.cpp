// Command sets: the before-change announcements forwarded from the six
// containers, the reader and the writer.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenario_fixture.h"

using namespace vek::db;
using namespace vek::db::test;

namespace {

// A set with a before-change recorder that logs, when told, the number of
// commands of the kind under test held then.
class SetFixture {
protected:
    // The set is named A and is the first from its manager, which is why the log entries below
    // begin with #1/A.
    SetFixture() : set(m.nm, m.ids, "A"), changed(log, "change") { set.RegisterBeforeChange(&changed); }

    // Members are built in the order of declaration: the set needs the managers and the recorder
    // needs the log, so this order has to stay.
    SManagers m;
    CUnravelCmdSet set;
    Log log;
    CRecorder<CUnravelCmdSet> changed;
};

// Runs one test body against each kind of command. Row supplies what differs between kinds: how to
// reach the container in a set, its iterators, its remove and load members, and the keywords and
// sample text of its lists. Because the base depends on Row, the tests reach the fixture's members
// through this->.
template <class Row>
class SetKinds : public ::testing::Test, protected SetFixture {
protected:
    SetKinds()
    {
        // The size is taken while the announcement is being delivered, so the log shows whether it
        // came before or after the container changed.
        changed.m_action = [this](CUnravelCmdSet const&) { log.push_back("size " + std::to_string(Size())); };
    }
    std::size_t Size()
    {
        auto& c = Row::Of(set);
        typename Row::Container::const_iterator const first = Row::Begin(c);
        return static_cast<std::size_t>(std::distance(first, Row::End(c)));
    }
};
TYPED_TEST_SUITE(SetKinds, AllKinds, SKindNames);

TYPED_TEST(SetKinds, AddAndRemoveAnnounceABeforeChangeOfTheSet)
{
    EXPECT_FALSE(this->set.AnyCommandExists());
    auto const cmd = addSample<TypeParam>(TypeParam::Of(this->set));
    EXPECT_TRUE(this->set.AnyCommandExists());
    EXPECT_EQ(cmd->GetScenarioCmdIndex(), 1u);
    (TypeParam::Of(this->set).*TypeParam::Remove)(cmd->GetID() + 1);
    (TypeParam::Of(this->set).*TypeParam::Remove)(cmd->GetID());
    EXPECT_FALSE(this->set.AnyCommandExists());
    // Three operations but two announcements: the first removal names an identifier that is not
    // held and stays silent. The addition sees 0 commands and the real removal sees 1, so both are
    // told before they take effect.
    EXPECT_EQ(this->log, (Log{"change:#1/A", "size 0", "change:#1/A", "size 1"}));
}

TYPED_TEST(SetKinds, SingleLoadIsNotAnnounced)
{
    std::string const text = std::string(TypeParam::cKeyword) + " {ID 5} {" + TypeParam::cTarget + " 1} " +
                             TypeParam::cSampleText;
    (TypeParam::Of(this->set).*TypeParam::LoadOne)(tcl::CObject(text));
    // Loading one command directly skips the announcement that adding one makes, although the set
    // holds the command afterwards.
    EXPECT_TRUE(this->log.empty());
    EXPECT_TRUE(this->set.AnyCommandExists());
}

TYPED_TEST(SetKinds, LoadAnnouncesEveryCommandRemovedAndRead)
{
    addSample<TypeParam>(TypeParam::Of(this->set));
    addSample<TypeParam>(TypeParam::Of(this->set));
    // Drops the entries of the two additions, leaving the log to what Load causes.
    this->log.clear();
    std::string const cmd = std::string("{") + TypeParam::cKeyword + " {ID 9} {" + TypeParam::cTarget + " 1} " +
                            TypeParam::cSampleText + "}";
    this->set.Load(this->m.ids, tcl::CObject("UNRAVEL_CMD_SET {ID 1} {NAME A} {" + std::string(TypeParam::cPlural) +
                                             " " + cmd + "}"));
    // Two removals seen with both commands held, then one addition before its insert.
    EXPECT_EQ(this->log, (Log{"change:#1/A", "size 2", "change:#1/A", "size 2", "change:#1/A", "size 0"}));
    // The index generator does not go back: the command read drew 3.
    EXPECT_EQ(addSample<TypeParam>(TypeParam::Of(this->set))->GetScenarioCmdIndex(), 4u);
}

using CmdSet = ::testing::Test;

TEST(CmdSet, NewSetTakesTheNextIdAndTellsNobody)
{
    SManagers m;
    m.ids.GetUnravelCmdSetIdGenerator().MarkIDAsUsed(6);
    CUnravelCmdSet const set(m.nm, m.ids, "A");
    EXPECT_EQ(set.GetID(), 7u);
    EXPECT_EQ(set.GetName(), "A");
    EXPECT_FALSE(set.AnyCommandExists());
    // Each of the six containers takes up one element, written as {} when it holds no command.
    EXPECT_EQ(set.GetSaveRepresentation().StringGet(), "UNRAVEL_CMD_SET {ID 7} {NAME A} {} {} {} {} {} {}");
}

TEST(CmdSet, IndexRunsAcrossTheKindsInCreationOrder)
{
    SManagers m;
    CUnravelCmdSet set(m.nm, m.ids, "A");
    // The counter belongs to the set and not to a container: with one counter per kind, all three
    // commands would get index 1.
    EXPECT_EQ(set.GetSwapAssignmentCmd().AddSwapAssignmentCmd(1, "a", "b")->GetScenarioCmdIndex(), 1u);
    EXPECT_EQ(set.GetRotateCmdContainer().AddRotateCmd(1, 90)->GetScenarioCmdIndex(), 2u);
    EXPECT_EQ(set.GetAssignCmdContainer().AddAssignCmd(1, "a", "b")->GetScenarioCmdIndex(), 3u);
}

class CmdSetChanges : public ::testing::Test, protected SetFixture {};

TEST_F(CmdSetChanges, SetNameAnnouncesTheOldNameAlsoWhenEqual)
{
    // Replaces the recorder's action to log the name the set still has at that moment. The first
    // entry shows A because B has not been written yet, and the second call is announced although
    // B replaces B.
    changed.m_action = [this](CUnravelCmdSet const& s) { log.push_back("sees " + s.GetName()); };
    set.SetName("B");
    set.SetName("B");
    EXPECT_EQ(set.GetName(), "B");
    EXPECT_EQ(log, (Log{"change:#1/A", "sees A", "change:#1/B", "sees B"}));
}

TEST_F(CmdSetChanges, ForwardersAnnounceAHandleOnTheSameSetAndCopiesShareIt)
{
    CUnravelCmdSet copy = set;
    copy.SetName("C");
    // Keeps handles by value, so what was announced can still be examined once the notification is
    // over.
    std::vector<CUnravelCmdSet> seen;
    changed.m_action = [&seen](CUnravelCmdSet const& s) { seen.push_back(s); };
    auto const cmd = copy.GetMirrorCmdContainer().AddMirrorCmd(2, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0] == set);
    // The handle announced shares the record: the command shows through it.
    EXPECT_EQ(*seen[0].GetMirrorCmdContainer().GetMirrorCmd(cmd->GetID()), cmd);
    // Compares addresses and not texts: both handles have to reach the very same name.
    EXPECT_EQ(&seen[0].GetName(), &set.GetName());
}

TEST_F(CmdSetChanges, ObserversRegisterThroughAConstSetOnce)
{
    CUnravelCmdSet const& constSet = set;
    // The fixture has registered this observer already. The rename to B is nevertheless logged
    // once, and a single removal silences the rename to C.
    constSet.RegisterBeforeChange(&changed);
    set.SetName("B");
    constSet.UnRegisterBeforeChange(&changed);
    set.SetName("C");
    EXPECT_EQ(log, (Log{"change:#1/A"}));
}

// What the observers heard during three changes (a rename, two additions of
// different kinds), and after the return to immediate delivery.
TEST_F(CmdSetChanges, ForwardedChangesFollowTheWorkingMode)
{
    CRecorder<CUnravelCmdSet> eager(log, "eager", false, false);
    set.RegisterBeforeChange(&eager);
    // In immediate mode three changes reach two observers, giving six entries; the rename still
    // shows A and the additions show B. In hold mode the eager observer hears the rename at once
    // and again on release, and the released entries all read B because the new name has been
    // written by then.
    std::vector<SModeCase> const cases = {
        {CNotifyManager::eImmediate, {"change:#1/A", "eager:#1/A", "change:#1/B", "eager:#1/B", "change:#1/B", "eager:#1/B"}, {}},
        // The rename is held as a change of the set, the additions as
        // announcements of their commands, fired through the forwarders.
        {CNotifyManager::eHold, {"eager:#1/A"}, {"change:#1/B", "eager:#1/B", "change:#1/B", "eager:#1/B", "change:#1/B", "eager:#1/B"}},
        {CNotifyManager::eSkip, {"eager:#1/A"}, {}},
    };
    // Setting the name back to A is what lets each case begin with #1/A, since the changes leave
    // it at B.
    expectModes(cases, m.nm, log, [&] { set.SetName("A"); },
                [&] {
                    set.SetName("B");
                    set.GetMoveCmdContainer().AddMoveCmd(1, cpp::CPoint());
                    set.GetPlaceCmdContainer().AddPlaceCmd(1, true);
                });
}

TEST(CmdSetList, WritesEveryContainerInOrderAndReadsItBack)
{
    SManagers m;
    m.ids.GetUnravelCmdSetIdGenerator().MarkIDAsUsed(1);
    CUnravelCmdSet set(m.nm, m.ids, "s t");
    set.GetMirrorCmdContainer().AddMirrorCmd(4, true);
    set.GetMirrorCmdContainer().AddMirrorCmd(5, false);
    std::string const saved = set.GetSaveRepresentation().StringGet();
    // The mirror commands fill the fourth of six places and the other places stay as {}. The set's
    // name contains a space and is therefore braced, and its identifier is 2 because 1 was marked
    // as used.
    EXPECT_EQ(saved, "UNRAVEL_CMD_SET {ID 2} {NAME {s t}} {} {} {} "
                     "{MIRROR_COMMANDS {MIRROR_COMMAND {ID 1} {SCENARIO_CMD_INDEX 1} {COMPONENT_ID 4} {MIRROR 1}} "
                     "{MIRROR_COMMAND {ID 2} {SCENARIO_CMD_INDEX 2} {COMPONENT_ID 5} {MIRROR 0}}} {} {}");
    // Loading replaces the commands and keeps the identifiers and indices given in the text; if it
    // added to them or numbered them anew, the text would change.
    set.Load(m.ids, tcl::CObject(saved));
    EXPECT_EQ(set.GetSaveRepresentation().StringGet(), saved);
    CUnravelCmdSet const read(m.nm, m.ids, tcl::CObject(saved));
    EXPECT_EQ(read.GetSaveRepresentation().StringGet(), saved);
    // The same text was read twice and its identifier 2 marked each time, yet the next one is
    // still 3.
    EXPECT_EQ(m.ids.GetUnravelCmdSetIdGenerator().GetNextID(false), 3u);
}

TEST(CmdSetList, EveryKindRoundTripsThroughTheSet)
{
    SManagers m;
    CUnravelCmdSet set(m.nm, m.ids, "all");
    // The values are ones a text form could easily lose: negative numbers, a false flag, a signal
    // name with a space and an empty pin number.
    set.GetMoveCmdContainer().AddMoveCmd(1, cpp::CPoint(-5, 6));
    set.GetPlaceCmdContainer().AddPlaceCmd(2, false);
    set.GetRotateCmdContainer().AddRotateCmd(3, -90);
    set.GetMirrorCmdContainer().AddMirrorCmd(4, true);
    set.GetAssignCmdContainer().AddAssignCmd(5, "A1", "D 0");
    set.GetSwapAssignmentCmd().AddSwapAssignmentCmd(6, "B1", "");
    std::string const saved = set.GetSaveRepresentation().StringGet();
    SManagers other;
    CUnravelCmdSet const read(other.nm, other.ids, tcl::CObject(saved));
    EXPECT_EQ(read.GetSaveRepresentation().StringGet(), saved);
    EXPECT_EQ(read.GetAssignCmdContainer().AssignCmdBegin()->get()->GetSignalName(), "D 0");
    EXPECT_EQ(read.GetSwapAssignmentCmd().SwapAssignmentCmdBegin()->get()->GetPinNumber2(), "");
}

TEST(CmdSetList, ListWithoutCommandsEmptiesEveryContainer)
{
    SManagers m;
    CUnravelCmdSet set(m.nm, m.ids, "A");
    set.GetMoveCmdContainer().AddMoveCmd(1, cpp::CPoint());
    set.GetSwapAssignmentCmd().AddSwapAssignmentCmd(1, "a", "b");
    // A command list absent from the text counts as empty, so the commands held before are removed
    // rather than kept.
    set.Load(m.ids, tcl::CObject("UNRAVEL_CMD_SET {ID 1} {NAME B}"));
    EXPECT_FALSE(set.AnyCommandExists());
    EXPECT_EQ(set.GetName(), "B");
}

TEST(CmdSetList, MissingNameLeavesTheIdReplacedAndTheRestUntouched)
{
    SManagers m;
    CUnravelCmdSet set(m.nm, m.ids, "A");
    set.GetRotateCmdContainer().AddRotateCmd(1, 5);
    try {
        // The identifier is read and marked before the name is looked for. When the name is
        // missing, 12 is already in place and the next identifier is 13, while the old name and
        // the rotate command remain.
        set.Load(m.ids, tcl::CObject("UNRAVEL_CMD_SET {ID 12}"));
        FAIL() << "no exception";
    } catch (tcl::CMissingKeyError const& e) {
        EXPECT_EQ(std::string(e.what()), "Bad format: NAME missing in UNRAVEL_CMD_SET");
    }
    EXPECT_EQ(set.GetID(), 12u);
    EXPECT_EQ(m.ids.GetUnravelCmdSetIdGenerator().GetNextID(false), 13u);
    EXPECT_EQ(set.GetName(), "A");
    EXPECT_TRUE(set.AnyCommandExists());
    // The list constructor: no set; the ID stays marked.
    EXPECT_THROW(CUnravelCmdSet(m.nm, m.ids, tcl::CObject("UNRAVEL_CMD_SET {ID 20}")), std::runtime_error);
    EXPECT_EQ(m.ids.GetUnravelCmdSetIdGenerator().GetNextID(false), 21u);
}

TEST(CmdSetList, FailingContainerLeavesTheEarlierReloadedAndTheLaterAsTheyWere)
{
    SManagers m;
    CUnravelCmdSet set(m.nm, m.ids, "A");
    set.GetMoveCmdContainer().AddMoveCmd(1, cpp::CPoint());
    set.GetRotateCmdContainer().AddRotateCmd(1, 5);
    set.GetRotateCmdContainer().AddRotateCmd(1, 6);
    set.GetMirrorCmdContainer().AddMirrorCmd(1, true);
    // Place reloads empty; rotate reads one command, then fails; mirror keeps its command.
    try {
        // The second rotate command has just an identifier, so reading stops there, after command
        // 8 has been stored.
        set.Load(m.ids, tcl::CObject("UNRAVEL_CMD_SET {ID 1} {NAME A} {ROTATE_COMMANDS "
                                     "{ROTATE_COMMAND {ID 8} {COMPONENT_ID 2} {ANGLE 1}} {ROTATE_COMMAND {ID 9}}}"));
        FAIL() << "no exception";
    } catch (std::runtime_error const& e) {
        EXPECT_EQ(std::string(e.what()), "Bad format: COMPONENT_ID missing in ROTATE_COMMAND");
    }
    // The move commands had been reloaded as empty before the failure, and Load does not bring
    // them back.
    EXPECT_EQ(set.GetMoveCmdContainer().MoveCmdBegin(), set.GetMoveCmdContainer().MoveCmdEnd());
    auto const& rotate = set.GetRotateCmdContainer();
    ASSERT_NE(rotate.RotateCmdBegin(), rotate.RotateCmdEnd());
    EXPECT_EQ((*rotate.RotateCmdBegin())->GetID(), 8u);
    // Both earlier rotate commands are gone as well; the one read before the failure is the single
    // one left.
    EXPECT_EQ(std::next(rotate.RotateCmdBegin()), rotate.RotateCmdEnd());
    EXPECT_NE(set.GetMirrorCmdContainer().GetMirrorCmd(1), set.GetMirrorCmdContainer().MirrorCmdEnd());
}

TEST(CmdSetList, PositionErrorsPassOutOfTheSetReader)
{
    SManagers m;
    EXPECT_THROW(
        {
            try {
                // The position has one number where two are needed.
                CUnravelCmdSet(m.nm, m.ids, tcl::CObject("UNRAVEL_CMD_SET {ID 1} {NAME A} {MOVE_COMMANDS "
                                                         "{MOVE_COMMAND {ID 1} {COMPONENT_ID 2} {NEW_POSITION 1}}}"));
            } catch (std::runtime_error const& e) {
                // EXPECT_THROW can check just the type, so the message is compared here and the
                // exception passed on; without the throw the outer check would see none and fail.
                EXPECT_EQ(std::string(e.what()), "Bad format: NEW_POSITION doesn't have two elements for MOVE_CMD");
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
