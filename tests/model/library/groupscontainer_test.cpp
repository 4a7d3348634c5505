/*
 * Checks a container of groups that can be looked up by numeric identifier and, ignoring case, by
 * name. The fixture fills a container of pin groups through insert, renames a group by writing its
 * name property, and turns the name lookup into a plain number that tests can compare. The tests
 * follow the name lookup through cloning, renaming, refused inserts and clearing, because a name
 * written on a group has to reach the container holding it. The last test repeats the rename with
 * signal groups, whose name is kept under a different property.
 */
#include <grp/groupscontainer.h>

#include <memory>

#include <gtest/gtest.h>

namespace {

using grp::CGroupsContainer;
using grp::CPinGroup;
using grp::CSignalGroup;
using grp::toGroupId;

// A container holding the named pin groups under the identifiers 1, 2, ...
struct PinGroups : ::testing::Test {
    void add(unsigned id, const std::string& name)
    {
        // A fatal assertion in a helper returns from the helper alone: the failure is recorded,
        // but the calling test runs on.
        ASSERT_TRUE(groups.insert(std::unique_ptr<CPinGroup>(new CPinGroup(toGroupId(id), name))));
    }
    CPinGroup& group(unsigned id) { return groups.getGroup(toGroupId(id)); }
    // Writes to the group, not to the container, so the name lookup stays right just as long as
    // the group reports the change to its holder.
    void rename(unsigned id, const std::string& name) { group(id).getProperties().set(CPinGroup::NAME_PROPERTY, name); }
    // The identifier of the group cached under the name, 0 for none.
    static unsigned cached(const CGroupsContainer<CPinGroup>& c, const std::string& name)
    {
        const CPinGroup* found = c.findGroupByName(name);
        return found ? static_cast<unsigned>(grp::groupIdValue(found->getId())) : 0;
    }
    unsigned cached(const std::string& name) const { return cached(groups, name); }

    CGroupsContainer<CPinGroup> groups;
};

TEST_F(PinGroups, NamesAreFoundWithoutCase)
{
    add(1, "Bank0");
    add(2, "Bank1");
    EXPECT_EQ(1u, cached("BANK0"));
    EXPECT_EQ(2u, cached("bank1"));
    EXPECT_EQ(0u, cached("Bank2"));
}

TEST_F(PinGroups, CloneKeepsTheLargerIdentifierOfNamesEqualWithoutCase)
{
    add(1, "Ports");
    add(2, "PORTS");
    add(3, "Other");
    groups.setCounter(7);
    boost::shared_ptr<CGroupsContainer<CPinGroup>> copy = groups.clone();
    // Both equal names survive as groups; the lookup alone has to choose, and gives 2 rather than
    // 1.
    EXPECT_EQ(3u, copy->size());
    EXPECT_EQ(2u, cached(*copy, "ports"));
    EXPECT_EQ(3u, cached(*copy, "OTHER"));
    EXPECT_EQ(7, copy->getCounter());
    EXPECT_NE(&group(1), &copy->getGroup(toGroupId(1)));
}

TEST_F(PinGroups, CloneIsIndependentOfItsSource)
{
    add(1, "A");
    group(1).getMembers().add("A1");
    boost::shared_ptr<CGroupsContainer<CPinGroup>> copy = groups.clone();
    copy->getGroup(toGroupId(1)).getProperties().set(CPinGroup::NAME_PROPERTY, "B");
    copy->getGroup(toGroupId(1)).getMembers().add("A2");
    EXPECT_EQ(1u, cached("A"));
    EXPECT_EQ(0u, cached("B"));
    EXPECT_EQ(1u, cached(*copy, "B"));
    EXPECT_EQ(0u, cached(*copy, "A"));
    EXPECT_EQ(std::set<std::string>{"A1"}, group(1).getMembers().members());
    // The source's groups still report to the source only.
    rename(1, "C");
    EXPECT_EQ(1u, cached("C"));
    EXPECT_EQ(0u, cached(*copy, "C"));
}

TEST_F(PinGroups, CloneOfAGroupWithoutTextNameRaises)
{
    add(1, "A");
    group(1).getProperties().set(CPinGroup::NAME_PROPERTY, 5);
    try {
        // Writing the number 5 as a name was accepted above; the copy is where it raises, and the
        // exception carries the number of the offending property.
        groups.clone();
        FAIL() << "no exception";
    } catch (const grp::props_exception& e) {
        EXPECT_EQ(CPinGroup::NAME_PROPERTY, e.number());
        EXPECT_EQ("unexpected type", e.message());
    }
}

TEST_F(PinGroups, RenameMovesTheCacheEntry)
{
    add(1, "A");
    add(2, "Z");
    rename(1, "B");
    EXPECT_EQ(0u, cached("A"));
    EXPECT_EQ(1u, cached("b"));
    rename(1, "");
    EXPECT_EQ(0u, cached("B"));
    // An empty name is not cached, so the group can now be reached by identifier alone.
    EXPECT_EQ(0u, cached(""));
    // Its old name is no longer cached: the rename changes nothing.
    rename(1, "C");
    EXPECT_EQ(0u, cached("C"));
    EXPECT_EQ(2u, cached("Z"));
}

TEST_F(PinGroups, OtherPropertiesLeaveTheCache)
{
    add(1, "A");
    group(1).getProperties().set(CSignalGroup::NAME_PROPERTY, "B");
    // Passes the old and new name with a foreign property number: if the number were ignored, A
    // would give way to B.
    groups.propertyChanged(CPinGroup::NAME_PROPERTY + 100, "A", "B");
    EXPECT_EQ(1u, cached("A"));
    EXPECT_EQ(0u, cached("B"));
}

TEST_F(PinGroups, RenamingTheUncachedOfTwoNamesEqualWithoutCaseKeepsTheOther)
{
    add(1, "Ports");
    add(2, "PORTS");
    // The entry belongs to group 2, so renaming group 1 may neither remove it nor add one for X.
    ASSERT_EQ(2u, cached("ports"));
    rename(1, "X");
    EXPECT_EQ(2u, cached("Ports"));
    EXPECT_EQ(0u, cached("X"));
}

TEST_F(PinGroups, LookupByIdentifier)
{
    add(4, "A");
    EXPECT_EQ("A", group(4).getProperties().getString(CPinGroup::NAME_PROPERTY));
    EXPECT_THROW(groups.getGroup(grp::noGroup()), grp::invalid_group_identifier_exception);
    EXPECT_THROW(groups.getGroup(toGroupId(5)), grp::non_existing_group_id_exception);
    const CGroupsContainer<CPinGroup>& constant = groups;
    // Identifier 0 is looked up and simply not found, whereas noGroup() above is refused as
    // invalid.
    EXPECT_THROW(constant.getGroup(toGroupId(0)), grp::non_existing_group_id_exception);
}

TEST_F(PinGroups, InsertRefusesWhatCannotBeHeld)
{
    add(1, "A");
    EXPECT_FALSE(groups.insert(std::unique_ptr<CPinGroup>()));
    EXPECT_FALSE(groups.insert(std::unique_ptr<CPinGroup>(new CPinGroup(grp::noGroup(), "B"))));
    EXPECT_FALSE(groups.insert(std::unique_ptr<CPinGroup>(new CPinGroup(toGroupId(1), "C"))));
    std::unique_ptr<CPinGroup> unnamed(new CPinGroup(toGroupId(2), "D"));
    unnamed->getProperties().set(CPinGroup::NAME_PROPERTY, 3);
    // A name that is not text raises instead of returning false, and the size of 1 checked next
    // shows that nothing was left behind.
    EXPECT_THROW(groups.insert(std::move(unnamed)), grp::props_exception);
    EXPECT_EQ(1u, groups.size());
    EXPECT_EQ(1u, cached("A"));
    EXPECT_EQ(0u, cached("C"));
}

TEST_F(PinGroups, IterationFollowsIdentifiersAndClearEmpties)
{
    add(9, "C");
    add(2, "A");
    add(5, "B");
    std::string order;
    for (const auto& entry : groups)
        order += entry.second->getProperties().getString(CPinGroup::NAME_PROPERTY);
    // Inserted as 9, 2, 5, which would read CAB; by identifier it is 2, 5, 9 and reads ABC.
    EXPECT_EQ("ABC", order);
    groups.clear();
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(0u, cached("A"));
}

TEST(SignalGroups, NameIsTheirOwnProperty)
{
    CGroupsContainer<CSignalGroup> groups;
    ASSERT_TRUE(groups.insert(std::unique_ptr<CSignalGroup>(new CSignalGroup(toGroupId(1), "Clocks"))));
    groups.getGroup(toGroupId(1)).getProperties().set(CPinGroup::NAME_PROPERTY, "Other");
    EXPECT_NE(nullptr, groups.findGroupByName("clocks"));
    groups.getGroup(toGroupId(1)).getProperties().set(CSignalGroup::NAME_PROPERTY, "Data");
    EXPECT_EQ(nullptr, groups.findGroupByName("clocks"));
    EXPECT_NE(nullptr, groups.findGroupByName("DATA"));
}

}  // namespace
