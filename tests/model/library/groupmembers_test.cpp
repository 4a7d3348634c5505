/*
 * Checks that group membership is kept in two places: the key list inside a group, and the record
 * on the pin or signal. A pin holds a set of group identifiers, while a signal holds a single one,
 * with grp::noGroup() for none. The managers change both places, except that noMemberUpdate keeps
 * an addition out of the group's key list. Replacing a whole group container goes the other way
 * and rebuilds the records from the key lists. The managers made in a test work on the same
 * component type, so each sees what the others did.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <grp/groups.h>
#include <grp/groupscontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/groupmembers.h>

#include "library_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

using grp::toGroupId;
using Keys = std::set<std::string>;

// A component type with pins A1, B2, C3 and signals VCC, GND, and one empty
// group of each kind under identifier 5 in its own containers.
class GroupMembersTest : public LibraryTest {
protected:
    GroupMembersTest()
    {
        addPin(*type, "A1");
        addPin(*type, "B2");
        addPin(*type, "C3");
        type->AddSignal("VCC", CCompType::SSignalInfo(true));
        type->AddSignal("GND", CCompType::SSignalInfo(false));
        // The container takes over the group through the unique_ptr. Pin partitions and signal
        // groups are separate containers, so both can use identifier 5.
        type->getPinPartitions().insert(std::unique_ptr<grp::CPinGroup>(new grp::CPinGroup(toGroupId(5), "P")));
        type->getSigGroups().insert(std::unique_ptr<grp::CSignalGroup>(new grp::CSignalGroup(toGroupId(5), "S")));
    }
    CPinType& pin(std::string const& number) { return **type->FindPinTypeByNumber(number); }
    grp::CPinGroup& partition() { return type->getPinPartitions().getGroup(toGroupId(5)); }
    grp::CSignalGroup& sigGroup() { return type->getSigGroups().getGroup(toGroupId(5)); }
    CHcxPinGroupMembersManager pins(bool noMemberUpdate)
    {
        // The manager gets plain pointers to the type and its container, so the fixture's type has
        // to outlive it.
        return CHcxPinGroupMembersManager(type.get(), &type->getPinPartitions(), noMemberUpdate);
    }
    CHcxSigGroupMembersManager sigs(bool noMemberUpdate)
    {
        return CHcxSigGroupMembersManager(type.get(), &type->getSigGroups(), noMemberUpdate);
    }

    boost::shared_ptr<CCompType> type = make("T");
};

TEST_F(GroupMembersTest, LookupsByIdentifierRaiseTheContainersExceptions)
{
    auto p = pins(false);
    auto s = sigs(false);
    // The value for no group and an identifier that no group has raise different exceptions.
    EXPECT_THROW(p.addMemberById("A1", grp::noGroup()), grp::invalid_group_identifier_exception);
    EXPECT_THROW(p.addMemberById("A1", toGroupId(6)), grp::non_existing_group_id_exception);
    EXPECT_THROW(p.removeMemberById("A1", toGroupId(6)), grp::non_existing_group_id_exception);
    EXPECT_THROW(s.addMemberById("VCC", grp::noGroup()), grp::invalid_group_identifier_exception);
    // Zero is an ordinary identifier here, not the value for no group, so it counts as
    // non-existing.
    EXPECT_THROW(s.removeMemberById("VCC", toGroupId(0)), grp::non_existing_group_id_exception);
    // The group is looked up before anything is written, so a failed call leaves pins and signals
    // as they were.
    EXPECT_TRUE(pin("A1").getGroups().empty());
    EXPECT_EQ(type->GetSignalInfo("VCC").groupId, grp::noGroup());
}

TEST_F(GroupMembersTest, PinManagerFindsPinsWithoutCaseAndIgnoresUnknownKeys)
{
    auto p = pins(false);
    EXPECT_TRUE(p.memberExists("a1"));
    EXPECT_FALSE(p.memberExists("D4"));
    p.addMemberById("a1", toGroupId(5));
    p.addMember("D4", partition());
    EXPECT_EQ(pin("A1").getGroups(), (CPinType::groups_type{toGroupId(5)}));
    // The key as given joins; a key naming no pin does not.
    EXPECT_EQ(partition().getMembers().members(), (Keys{"a1"}));

    auto quiet = pins(true);
    quiet.addMember("B2", partition());
    // The pin's record changed although the group's list did not: the flag splits the two places.
    EXPECT_EQ(pin("B2").getGroups().size(), 1u);
    EXPECT_EQ(partition().getMembers().members(), (Keys{"a1"}));

    // Removal edits the member list whatever noMemberUpdate says; an unknown pin changes nothing.
    partition().getMembers().add("D4");
    // The pin is found without case and loses its group, but the list compares keys exactly, so a1
    // stays in it.
    quiet.removeMemberById("A1", toGroupId(5));
    quiet.removeMember("D4", partition());
    EXPECT_TRUE(pin("A1").getGroups().empty());
    EXPECT_EQ(partition().getMembers().members(), (Keys{"D4", "a1"}));
    // The key has to be spelled as it was added to leave the list.
    quiet.removeMember("a1", partition());
    EXPECT_EQ(partition().getMembers().members(), (Keys{"D4"}));
}

TEST_F(GroupMembersTest, SignalManagerComparesWithCaseAndAlwaysEditsTheMemberList)
{
    auto s = sigs(false);
    EXPECT_TRUE(s.memberExists("VCC"));
    EXPECT_FALSE(s.memberExists("vcc"));
    s.addMemberById("VCC", toGroupId(5));
    // Unlike the pin manager, this one puts a key that names no signal into the list.
    s.addMember("vcc", sigGroup());
    EXPECT_EQ(type->GetSignalInfo("VCC").groupId, toGroupId(5));
    // Joining a group changes the group identifier only; the rest of the signal's record stays.
    EXPECT_TRUE(type->GetSignalInfo("VCC").isPCB);
    EXPECT_EQ(sigGroup().getMembers().members(), (Keys{"VCC", "vcc"}));
    // The default record of unknown names is left alone.
    EXPECT_EQ(type->GetSignalInfo("vcc").groupId, grp::noGroup());

    auto quiet = sigs(true);
    quiet.addMember("GND", sigGroup());
    EXPECT_EQ(type->GetSignalInfo("GND").groupId, toGroupId(5));
    EXPECT_EQ(sigGroup().getMembers().members().size(), 2u);
    // A key that names no signal can still be taken out of the list.
    quiet.removeMember("vcc", sigGroup());
    quiet.removeMemberById("VCC", toGroupId(5));
    EXPECT_EQ(type->GetSignalInfo("VCC").groupId, grp::noGroup());
    EXPECT_TRUE(sigGroup().getMembers().members().empty());
    EXPECT_EQ(type->GetSignalInfo("GND").groupId, toGroupId(5));
}

TEST_F(GroupMembersTest, NewPartitionsRebuildEveryPinsSetFromTheMemberLists)
{
    // A leftover that no key list backs, to show that the sets are emptied before they are filled
    // again.
    pin("C3").getGroups().insert(toGroupId(99));
    CCompType::pin_partitions_type given;
    given.insert(std::unique_ptr<grp::CPinGroup>(new grp::CPinGroup(toGroupId(2), "Bank0")));
    given.insert(std::unique_ptr<grp::CPinGroup>(new grp::CPinGroup(toGroupId(1), "Bank1")));
    given.getGroup(toGroupId(2)).getMembers().add("A1");
    // Matched without case, so pin B2 ends in group 2 through this key and in group 1 through the
    // exact one.
    given.getGroup(toGroupId(2)).getMembers().add("b2");
    given.getGroup(toGroupId(1)).getMembers().add("B2");
    // Names no pin, so it reaches no pin's set, yet it stays in the list.
    given.getGroup(toGroupId(1)).getMembers().add("Z9");
    type->setPinPartitions(given);

    EXPECT_EQ(pin("A1").getGroups(), (CPinType::groups_type{toGroupId(2)}));
    EXPECT_EQ(pin("B2").getGroups(), (CPinType::groups_type{toGroupId(1), toGroupId(2)}));
    EXPECT_TRUE(pin("C3").getGroups().empty());
    // A clone; its member lists as they were, unknown keys included.
    EXPECT_NE(&type->getPinPartitions(), &given);
    EXPECT_EQ(type->getPinPartitions().getGroup(toGroupId(1)).getMembers().members(), (Keys{"B2", "Z9"}));
    EXPECT_EQ(type->getPinPartitions().getGroup(toGroupId(2)).getMembers().members(), (Keys{"A1", "b2"}));

    // Its own container as the argument.
    type->setPinPartitions(type->getPinPartitions());
    // The old groups must survive until they are cloned; emptying the container first would lose
    // both of them here.
    EXPECT_EQ(pin("B2").getGroups().size(), 2u);
    EXPECT_EQ(type->getPinPartitions().size(), 2u);
}

TEST_F(GroupMembersTest, NewSignalGroupsGiveEachSignalTheLastGroupListingIt)
{
    // Puts VCC into a group that the new container lacks, so its record has to be reset and not
    // just left alone.
    sigs(false).addMemberById("VCC", toGroupId(5));
    CCompType::sig_groups_type given;
    given.insert(std::unique_ptr<grp::CSignalGroup>(new grp::CSignalGroup(toGroupId(3), "Power")));
    given.insert(std::unique_ptr<grp::CSignalGroup>(new grp::CSignalGroup(toGroupId(8), "Ground")));
    given.getGroup(toGroupId(3)).getMembers().add("GND");
    // GND is now listed twice, but a signal has room for one group: 3 is written first and 8
    // replaces it.
    given.getGroup(toGroupId(8)).getMembers().add("GND");
    type->setSigGroups(given);
    EXPECT_EQ(type->GetSignalInfo("GND").groupId, toGroupId(8));
    // No group lists VCC any more.
    EXPECT_EQ(type->GetSignalInfo("VCC").groupId, grp::noGroup());
    // The former group 5 is gone: the new container replaces the old one and is not merged into
    // it.
    EXPECT_EQ(type->getSigGroups().size(), 2u);
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
