/*
 * Tests how pin and signal groups are written to a Tcl list and read back, along with the
 * properties, members and identifiers they are made of. Groups go into a CGroupsContainer, are
 * appended to a Tcl object by savePartitions or saveSignalGroups, and come back through
 * loadPartitions, which reports member keys to a members manager. Recorder plays that manager and
 * keeps the reports for comparison. The remaining tests pin down the error texts, the numbering of
 * loaded groups, typed property reads and the change callback.
 */
#include <grp/groups.h>
#include <grp/groupscontainer.h>

#include <climits>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using grp::CGroupsContainer;
using grp::CPinGroup;
using grp::CSignalGroup;

// A members manager that knows some keys, records every report and adds the key.
template <class T>
struct Recorder : grp::CIGroupMembersManager<T> {
    bool memberExists(const std::string& key) override { return known.count(key) != 0; }
    void addMember(const std::string& key, T& group) override
    {
        // getString raises when the property is absent, so the loader must have stored the group's
        // name before it reports a member.
        reports.push_back(group.getProperties().getString(T::NAME_PROPERTY) + ":" + key);
        group.getMembers().add(key);
    }
    // Left empty, so a member reported by identifier would be missing from the reports and the
    // comparisons would fail.
    void addMemberById(const std::string&, grp::HGROUPtag*) override {}
    void removeMember(const std::string&, T&) override {}
    void removeMemberById(const std::string&, grp::HGROUPtag*) override {}

    std::set<std::string> known;
    std::vector<std::string> reports;
};

// Returns an owning pointer that the tests pass straight to insert, which takes the group over.
std::unique_ptr<CPinGroup> pinGroup(unsigned id, const std::string& name, std::initializer_list<const char*> members)
{
    std::unique_ptr<CPinGroup> group(new CPinGroup(grp::toGroupId(id), name));
    for (const char* key : members)
        group->getMembers().add(key);
    return group;
}

TEST(GroupLists, SavedPartitionsReadBackToTheSameList)
{
    CGroupsContainer<CPinGroup> groups;
    // The members are given as B2, A1 but expected as A1 B2, so the saved text does not depend on
    // the order of adding.
    groups.insert(pinGroup(3, "Bank 0", {"B2", "A1"}));
    groups.insert(pinGroup(8, "Empty", {}));
    groups.getGroup(grp::toGroupId(3)).getProperties().set(7, -12);
    // The object already holds one element, which shows that saving appends behind existing
    // content and does not replace it.
    tcl::CObject saved(tcl::CList("COMPONENT_TYPE"));
    grp::savePartitions(&saved, groups);
    // The group without members ends in a bare GRP_MEMBERS: a list of one plain word needs no
    // braces in Tcl.
    EXPECT_EQ("COMPONENT_TYPE {GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT {Bank 0}} {GRP_PROPERTY 7 INT -12} "
              "{GRP_MEMBERS A1 B2}} {GRP_GROUP {GRP_PROPERTY 1 TEXT Empty} GRP_MEMBERS}}",
              saved.StringGet());

    CGroupsContainer<CPinGroup> loaded;
    Recorder<CPinGroup> members;
    // B2 is left unknown on purpose: it has to cause a warning and still be reported, so it is not
    // lost on loading.
    members.known = {"A1"};
    std::string warnings, error;
    ASSERT_TRUE(grp::loadPartitions(saved, loaded, members, &warnings, &error));
    EXPECT_EQ("", error);
    EXPECT_EQ("group Bank 0: unknown member B2\n", warnings);
    EXPECT_EQ((std::vector<std::string>{"Bank 0:A1", "Bank 0:B2"}), members.reports);
    // The identifiers 3 and 8 are not part of the saved text, so loaded groups are numbered anew,
    // and two groups leave the counter at 3.
    EXPECT_EQ(3, loaded.getCounter());
    // Group names are found regardless of case, unlike member keys.
    EXPECT_NE(nullptr, loaded.findGroupByName("bank 0"));

    tcl::CObject again(tcl::CList("COMPONENT_TYPE"));
    grp::savePartitions(&again, loaded);
    EXPECT_EQ(saved.StringGet(), again.StringGet());
}

TEST(GroupLists, SignalGroupsUseTheirOwnKeyword)
{
    CGroupsContainer<CSignalGroup> groups;
    groups.insert(std::unique_ptr<CSignalGroup>(new CSignalGroup(grp::toGroupId(1), "Clocks")));
    tcl::CObject saved;
    grp::saveSignalGroups(&saved, groups);
    // A signal group keeps its name under property 2, a pin group under property 1.
    EXPECT_EQ("{GRP_SIGNAL_GROUPS {GRP_GROUP {GRP_PROPERTY 2 TEXT Clocks} GRP_MEMBERS}}", saved.StringGet());
    CGroupsContainer<CPinGroup> partitions;
    Recorder<CPinGroup> members;
    // A list without the partitions keyword is no error: the result is true and nothing is added.
    // Both text pointers may be null.
    EXPECT_TRUE(grp::loadPartitions(saved, partitions, members, nullptr, nullptr));
    EXPECT_TRUE(partitions.empty());
}

TEST(GroupLists, EmptyContainerWritesNothingAndAbsentListReadsNothing)
{
    CGroupsContainer<CPinGroup> groups;
    tcl::CObject saved(tcl::CList("X"));
    grp::savePartitions(&saved, groups);
    // Not even the keyword is written for an empty container.
    EXPECT_EQ("X", saved.StringGet());
    Recorder<CPinGroup> members;
    EXPECT_TRUE(grp::loadPartitions(saved, groups, members, nullptr, nullptr));
    EXPECT_TRUE(groups.empty());
}

TEST(GroupLists, LoadedGroupsTakeFreeIdentifiersBehindTheHeldOnes)
{
    CGroupsContainer<CPinGroup> groups;
    groups.insert(pinGroup(1, "Held", {}));
    groups.insert(pinGroup(2, "Held too", {}));
    Recorder<CPinGroup> members;
    // The group has no GRP_MEMBERS element at all, which is accepted; only the name is required.
    tcl::CObject list("{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT New}}}");
    ASSERT_TRUE(grp::loadPartitions(list, groups, members, nullptr, nullptr));
    ASSERT_EQ(3u, groups.size());
    // Identifiers 1 and 2 are held, so the new group gets 3 and the counter moves on to 4.
    EXPECT_EQ(3u, grp::groupIdValue(groups.findGroupByName("new")->getId()));
    EXPECT_EQ(4, groups.getCounter());

    CGroupsContainer<CPinGroup> last;
    last.setCounter(INT_MAX);
    ASSERT_TRUE(grp::loadPartitions(list, last, members, nullptr, nullptr));
    EXPECT_EQ(static_cast<std::uintptr_t>(INT_MAX), grp::groupIdValue(last.findGroupByName("new")->getId()));
    // At the upper limit the group still gets INT_MAX, and the counter is expected to wrap round
    // to INT_MIN.
    EXPECT_EQ(INT_MIN, last.getCounter());
}

// The name counts only as property 1 of type TEXT, so both "1 INT 4" and "2 TEXT A" lead to the
// no-name error. A property number beyond the range of int, 99999999999, is treated like a word.
// In the last three cases the escaped space and brace form one valid element whose own text has an
// unclosed brace, so the outer list parses and only the inner one fails.
TEST(GroupLists, MalformedListsGiveFalseAndTheirText)
{
    // list text, error text
    const struct { const char* list; const char* error; } cases[] = {
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT}}}",
         "Bad format: GRP_PROPERTY doesn't have a number, a type and a value for GRP_GROUP"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT A B}}}",
         "Bad format: GRP_PROPERTY doesn't have a number, a type and a value for GRP_GROUP"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY one TEXT A}}}",
         "Bad format: GRP_PROPERTY number isn't a number for GRP_GROUP"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 99999999999 TEXT A}}}",
         "Bad format: GRP_PROPERTY number isn't a number for GRP_GROUP"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 REAL A}}}",
         "Bad format: GRP_PROPERTY type isn't TEXT or INT for GRP_GROUP"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 INT 1x}}}",
         "Bad format: GRP_PROPERTY value isn't a number for GRP_GROUP"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_MEMBERS A1}}}",
         "Bad format: GRP_GROUP has no name for GRP_PIN_PARTITIONS"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 INT 4}}}",
         "Bad format: GRP_GROUP has no name for GRP_PIN_PARTITIONS"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 2 TEXT A}}}",
         "Bad format: GRP_GROUP has no name for GRP_PIN_PARTITIONS"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT A}} {GRP_GROUP}}",
         "Bad format: GRP_GROUP has no name for GRP_PIN_PARTITIONS"},
        {"{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT A} GRP_MEMBERS\\ \\{x}}",
         "Bad format: GRP_MEMBERS isn't a list for GRP_GROUP"},
        {"{GRP_PIN_PARTITIONS GRP_GROUP\\ \\{x}", "Bad format: GRP_GROUP isn't a list for GRP_PIN_PARTITIONS"},
        {"GRP_PIN_PARTITIONS\\ \\{x", "Bad format: GRP_PIN_PARTITIONS isn't a list"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, because groups read before an error remain in the container.
        CGroupsContainer<CPinGroup> groups;
        Recorder<CPinGroup> members;
        std::string error;
        EXPECT_FALSE(grp::loadPartitions(tcl::CObject(c.list), groups, members, nullptr, &error)) << c.list;
        EXPECT_EQ(c.error, error) << c.list;
        // The result must be the same when no error text is asked for.
        EXPECT_FALSE(grp::loadPartitions(tcl::CObject(c.list), groups, members, nullptr, nullptr)) << c.list;
    }
}

TEST(GroupLists, GroupsReadBeforeAnErrorStay)
{
    CGroupsContainer<CPinGroup> groups;
    Recorder<CPinGroup> members;
    tcl::CObject list("{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT A} {GRP_MEMBERS 1}} {GRP_GROUP}}");
    EXPECT_FALSE(grp::loadPartitions(list, groups, members, nullptr, nullptr));
    // Loading is not all or nothing: A was complete before the nameless second group failed, and
    // it stays. A caller that needs its container unchanged on failure has to load into a separate
    // one.
    ASSERT_EQ(1u, groups.size());
    EXPECT_EQ(std::vector<std::string>{"A:1"}, members.reports);
}

TEST(GroupProperties, TypedReadsRaiseWithTheirNumber)
{
    grp::CProperties properties;
    properties.set(1, "text");
    properties.set(2, 5);
    EXPECT_EQ("text", properties.getString(1));
    EXPECT_EQ(5, properties.getInt(2));
    // number, read as text, expected message
    const struct { int number; bool text; const char* message; } cases[] = {
        {3, true, "value does not exists"}, {3, false, "value does not exists"},
        {2, true, "unexpected type"},       {1, false, "unexpected type"},
    };
    for (const auto& c : cases) {
        try {
            // The casts to void give both branches one type, which the conditional operator needs
            // since the two getters return different types.
            c.text ? (void)properties.getString(c.number) : (void)properties.getInt(c.number);
            // Reached only when the read did not raise.
            ADD_FAILURE() << c.number;
        } catch (const grp::props_exception& e) {
            EXPECT_EQ(c.number, e.number());
            EXPECT_EQ(c.message, e.message());
        }
    }
}

// Records what the properties tell it.
struct Callback : grp::ICacheCallback {
    void propertyChanged(int number, const std::string& oldValue, const std::string& newValue) override
    {
        // Joined as number:old>new, with integers already turned into text.
        told.push_back(std::to_string(number) + ":" + oldValue + ">" + newValue);
    }
    std::vector<std::string> told;
};

TEST(GroupProperties, CallbackHearsOldAndNewTextsAndCopiesDoNotKeepIt)
{
    grp::CProperties properties;
    Callback callback;
    // Set before the callback is attached, so this value appears only as the old text of the next
    // change.
    properties.set(1, "before");
    properties.setCacheCallback(&callback);
    properties.set(1, "after");
    properties.set(2, 7);
    properties.set(2, "seven");
    // Property 2 had no value at first, so its old text is empty in "2:>7". Replacing the integer
    // 7 by a text is reported as an ordinary change.
    EXPECT_EQ((std::vector<std::string>{"1:before>after", "2:>7", "2:7>seven"}), callback.told);
    grp::CProperties copy(properties);
    EXPECT_EQ(nullptr, copy.getCacheCallback());
    copy.set(1, "x");
    // Still three entries: the change made to the copy is not heard, although the copy took over
    // the values.
    EXPECT_EQ(3u, callback.told.size());
    EXPECT_EQ("seven", copy.getString(2));
}

TEST(GroupMembers, AddAndRemoveCompareWithCase)
{
    grp::CMembersContainer members;
    EXPECT_TRUE(members.add("A1"));
    EXPECT_FALSE(members.add("A1"));
    // "a1" is a new key beside "A1". The false results around it stand for a duplicate and for
    // removing an absent key.
    EXPECT_TRUE(members.add("a1"));
    EXPECT_FALSE(members.remove("B1"));
    EXPECT_TRUE(members.remove("A1"));
    EXPECT_EQ(std::set<std::string>{"a1"}, members.members());
}

TEST(GroupIds, MinusOneIsNoGroup)
{
    // All bits are set over the full width of the pointer-sized value, not just in the lower 32.
    EXPECT_EQ(~std::uintptr_t(0), grp::groupIdValue(grp::noGroup()));
    // Cutting the value down to unsigned leaves all bits set, so the no-group value is still
    // recognisable in 32 bits.
    EXPECT_EQ(0xFFFFFFFFu, static_cast<unsigned>(grp::groupIdValue(grp::noGroup())));
    EXPECT_EQ(42u, grp::groupIdValue(grp::toGroupId(42)));
}

}  // namespace
