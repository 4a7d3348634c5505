// What each group kind holds: its member lists as read and written, its
// error texts, and the container lookups by member.

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tcl/object.h>

#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>

namespace vek {
namespace db {
namespace test {
namespace {

using PinTypes = std::set<CID<unsigned, CPinType>>;
using PinTypeGroupIds = std::set<CID<unsigned, CPinTypeGroup>>;
using Signals = std::set<std::string>;

// A list of the keyword and one element per text: {KEYWORD e1 e2 ...}.
tcl::CObject listOf(std::vector<std::string> const& elements)
{
    // Each text goes in as one element without being checked as a list itself. An unbalanced one
    // such as PIN_TYPES 1 {2 therefore causes no failure here, only when a group reads its
    // members.
    tcl::CObject out;
    for (std::string const& e : elements)
        out.push_back(e);
    return out;
}

// The three containers share one identifier manager, yet each kind counts for itself: a pin-type
// group and a swap group can both have identifier 1.
class GroupListMembersTest : public ::testing::Test {
protected:
    CNotifyManager nm;
    CIDManager ids;
    CPinTypeGroupContainer pinTypeGroups{nm, ids};
    CSignalGroupContainer signalGroups{nm, ids};
    CSwapGroupContainer swapGroups{nm, ids};
};

TEST_F(GroupListMembersTest, PinTypesAreASetReadFromOptionalList)
{
    // The groups in these tests are mostly built without a container, so only the reading and
    // writing of a single group is at work. Here 4 4 2 becomes the set {2, 4}, and is written in
    // that order.
    CPinTypeGroup const repeated(nm, ids, listOf({"PIN_TYPE_GROUP", "ID 1", "NAME A", "COMP_TYPE_ID 1", "PIN_TYPES 4 4 2"}));
    EXPECT_EQ(repeated.GetPinTypes(), (PinTypes{2, 4}));
    EXPECT_TRUE(repeated.HasPinType(4));
    EXPECT_FALSE(repeated.HasPinType(3));
    EXPECT_EQ(repeated.GetSaveRepresentation().StringGet(),
              "PIN_TYPE_GROUP {ID 1} {NAME A} {COMP_TYPE_ID 1} {PIN_TYPES 2 4}");

    // Absent, or the keyword alone: no pin types; written as the keyword alone.
    for (char const* members : {"OTHER", "PIN_TYPES"}) {
        SCOPED_TRACE(members);
        CPinTypeGroup const none(nm, ids, listOf({"PIN_TYPE_GROUP", "ID 2", "NAME B", "COMP_TYPE_ID 1", members}));
        EXPECT_TRUE(none.GetPinTypes().empty());
        tcl::CObject const saved = none.GetSaveRepresentation();
        EXPECT_EQ(saved.StringGet(), "PIN_TYPE_GROUP {ID 2} {NAME B} {COMP_TYPE_ID 1} PIN_TYPES");
        // The keyword is element 0, so element 4 is the member list after ID, NAME and
        // COMP_TYPE_ID. Its size of 1 is the keyword itself, which leaves no members.
        EXPECT_EQ(saved[4].size(), 1u);
    }
}

TEST_F(GroupListMembersTest, SignalsAreTextsComparedWithCase)
{
    CSignalGroup const group(nm, ids, listOf({"SIGNAL_GROUP", "ID 1", "NAME DDR", "COMP_TYPE_ID 1", "SIGNALS a A a {D 0}"}));
    // {D 0} is one signal with a space in it. The set sorts by character code, so capitals come
    // before small letters: A, D 0, a.
    EXPECT_EQ(group.GetSignals(), (Signals{"A", "D 0", "a"}));
    EXPECT_TRUE(group.HasSignal("D 0"));
    EXPECT_FALSE(group.HasSignal("d 0"));
    EXPECT_EQ(group.GetSaveRepresentation().StringGet(),
              "SIGNAL_GROUP {ID 1} {NAME DDR} {COMP_TYPE_ID 1} {SIGNALS A {D 0} a}");

    // Built from values, so it draws its identifier. Reading ID 1 above marked that as used, which
    // is why this group gets 2.
    CSignalGroup const dq(nm, ids, "DQ", 1, {"DQ0"});
    EXPECT_FALSE(dq.HasSignal("dq0"));
    EXPECT_EQ(dq.GetID(), 2u);
}

TEST_F(GroupListMembersTest, SwapGroupKeepsBothSetsAndReadsThemAroundTheComponentType)
{
    // The type of the set selects the constructor: this one fills the pin-type groups and the next
    // one the pin types, and each leaves the other list empty.
    CSwapGroup const ofGroups(nm, ids, "S1", 1, PinTypeGroupIds{3, 4});
    CSwapGroup const ofPins(nm, ids, "S2", 1, PinTypes{9});
    EXPECT_TRUE(ofGroups.GetPinTypes().empty());
    EXPECT_TRUE(ofPins.GetPinTypeGroups().empty());
    EXPECT_EQ(ofGroups.GetSaveRepresentation().StringGet(),
              "SWAP_GROUP {ID 1} {NAME S1} {PIN_TYPE_GROUPS 3 4} {COMP_TYPE_ID 1} PIN_TYPES");
    EXPECT_EQ(ofPins.GetSaveRepresentation().StringGet(),
              "SWAP_GROUP {ID 2} {NAME S2} PIN_TYPE_GROUPS {COMP_TYPE_ID 1} {PIN_TYPES 9}");

    // Both sets read back, in either braced or bare form of an empty list.
    CSwapGroup const both(nm, ids, listOf({"SWAP_GROUP", "ID 7", "NAME S", "PIN_TYPE_GROUPS 5 3 5", "COMP_TYPE_ID 2",
                                           "PIN_TYPES 8"}));
    EXPECT_EQ(both.GetPinTypeGroups(), (PinTypeGroupIds{3, 5}));
    EXPECT_EQ(both.GetPinTypes(), (PinTypes{8}));
    EXPECT_TRUE(both.HasPinTypeGroup(5));
    // 8 is held as a pin type and 5 as a pin-type group; each query looks only in its own set.
    EXPECT_FALSE(both.HasPinTypeGroup(8));
    EXPECT_TRUE(both.HasPinType(8));
    EXPECT_FALSE(both.HasPinType(5));
    CSwapGroup const reread(nm, ids, both.GetSaveRepresentation());
    EXPECT_EQ(reread.GetSaveRepresentation().StringGet(), both.GetSaveRepresentation().StringGet());
}

class GroupReadErrorTest : public GroupListMembersTest {
protected:
    // The error text of reading list as a group of the kind; "missing" for
    // the list library's missing-keyword error. Nothing may be taken in.
    std::string errorOf(std::string const& kind, tcl::CObject const& list)
    {
        // The missing-keyword handler stands first so that this error is reported as "missing"
        // even if a runtime_error handler would match it too. Any other exception type passes
        // through and fails the test.
        try {
            if (kind == "PIN_TYPE_GROUP")
                pinTypeGroups.LoadPinTypeGroup(list);
            else if (kind == "SIGNAL_GROUP")
                signalGroups.LoadSignalGroup(list);
            else
                swapGroups.LoadSwapGroup(list);
        } catch (tcl::CMissingKeyError const&) {
            return "missing";
        } catch (std::runtime_error const& e) {
            return e.what();
        }
        // Matches none of the expected texts, so a list that loads by mistake fails its row.
        return "no error";
    }
    unsigned nextId(std::string const& kind)
    {
        // Looks at the next number without drawing it, which shows whether the failed load marked
        // the identifier it had read.
        if (kind == "PIN_TYPE_GROUP")
            return ids.GetPinTypeGroupIdGenerator().GetNextID(false);
        if (kind == "SIGNAL_GROUP")
            return ids.GetSignalGroupIdGenerator().GetNextID(false);
        return ids.GetSwapGroupIdGenerator().GetNextID(false);
    }
    bool anyHeld() const
    {
        // Looks at all three containers, whichever kind the row is about.
        return pinTypeGroups.PinTypeGroupBegin() != pinTypeGroups.PinTypeGroupEnd() ||
               signalGroups.SignalGroupBegin() != signalGroups.SignalGroupEnd() ||
               swapGroups.SwapGroupBegin() != swapGroups.SwapGroupEnd();
    }
};

TEST_F(GroupReadErrorTest, MalformedListsGiveTheirTextAndMarkTheIdentifierReadFirst)
{
    struct Row {
        std::vector<std::string> list;
        char const* error;
        // One above the identifier read before the failure: 5 after ID 4 and 10 after ID 9. The
        // row without an ID marks nothing and so expects 1.
        unsigned nextId;
    };
    // group list (keyword first), error text, next identifier of the kind afterwards
    Row const rows[] = {
        {{"PIN_TYPE_GROUP", "ID 4", "NAME n", "COMP_TYPE_ID 1", "PIN_TYPES 1 {2"},
         "Bad format: PIN_TYPES isn't a list for PIN_TYPE_GROUP", 5},
        {{"SIGNAL_GROUP", "ID 4", "NAME n", "COMP_TYPE_ID 1", "SIGNALS a \"b"},
         "Bad format: SIGNALS isn't a list for SIGNAL_GROUP", 5},
        {{"SWAP_GROUP", "ID 4", "NAME n", "PIN_TYPE_GROUPS {1", "COMP_TYPE_ID 1"},
         "Bad format: PIN_TYPE_GROUPS isn't a list for SWAP_GROUP", 5},
        // The pin-type-group list comes before the component type.
        {{"SWAP_GROUP", "ID 4", "NAME n", "PIN_TYPE_GROUPS {1"}, "Bad format: PIN_TYPE_GROUPS isn't a list for SWAP_GROUP",
         5},
        {{"SWAP_GROUP", "ID 4", "NAME n", "COMP_TYPE_ID 1", "PIN_TYPES 1 {2"},
         "Bad format: PIN_TYPES isn't a list for PINTYPEGROUP", 5},
        {{"SWAP_GROUP", "ID 4", "NAME n", "PIN_TYPE_GROUPS 1"}, "missing", 5},
        {{"PIN_TYPE_GROUP", "ID 9", "COMP_TYPE_ID 1"}, "missing", 10},
        {{"SIGNAL_GROUP", "ID 9", "COMP_TYPE_ID 1"}, "missing", 10},
        {{"SWAP_GROUP", "ID 9", "COMP_TYPE_ID 1"}, "missing", 10},
        {{"PIN_TYPE_GROUP", "NAME n", "COMP_TYPE_ID 1"}, "missing", 1},
        {{"SIGNAL_GROUP", "ID 6", "NAME n"}, "missing", 7},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(listOf(r.list).StringGet());
        // Each row needs an unused manager, because marks only move the next number upwards.
        // Without this, the pin-type row that has no ID would find 10, left by the ID 9 row before
        // it, and not 1.
        CIDManager fresh;
        ids = fresh;
        EXPECT_EQ(errorOf(r.list.front(), listOf(r.list)), r.error);
        EXPECT_EQ(nextId(r.list.front()), r.nextId);
        EXPECT_FALSE(anyHeld());
    }
}

TEST_F(GroupListMembersTest, PinTypeLookupSpansComponentTypes)
{
    // The groups get 1, 2 and 3 in order of adding. Pin type 11 is in A and B, which have
    // different component types, and the lookup returns both.
    pinTypeGroups.AddPinTypeGroup("A", 1, PinTypes{10, 11});
    pinTypeGroups.AddPinTypeGroup("B", 2, PinTypes{11});
    pinTypeGroups.AddPinTypeGroup("C", 1, PinTypes{12});
    EXPECT_EQ(pinTypeGroups.GetPinTypeGroupsForPinType(11), (std::set<CID<unsigned, CPinTypeGroup>>{1, 2}));
    EXPECT_EQ(pinTypeGroups.GetPinTypeGroupsForPinType(12), (std::set<CID<unsigned, CPinTypeGroup>>{3}));
    EXPECT_TRUE(pinTypeGroups.GetPinTypeGroupsForPinType(13).empty());
}

TEST_F(GroupListMembersTest, SignalLookupKeepsToOneComponentTypeAndExactNames)
{
    signalGroups.AddSignalGroup("A", 1, Signals{"DQ0", "DQ1"});
    signalGroups.AddSignalGroup("B", 2, Signals{"DQ0"});
    // Shares DQ0 with A but has dq1 where A has DQ1, so the lookup of dq1 must find this group
    // alone.
    signalGroups.AddSignalGroup("C", 1, Signals{"DQ0", "dq1"});
    EXPECT_EQ(signalGroups.GetSignalGroupsForSignal(1, "DQ0"), (std::set<CID<unsigned, CSignalGroup>>{1, 3}));
    EXPECT_EQ(signalGroups.GetSignalGroupsForSignal(2, "DQ0"), (std::set<CID<unsigned, CSignalGroup>>{2}));
    EXPECT_EQ(signalGroups.GetSignalGroupsForSignal(1, "dq1"), (std::set<CID<unsigned, CSignalGroup>>{3}));
    EXPECT_TRUE(signalGroups.GetSignalGroupsForSignal(3, "DQ0").empty());
    // DQ1 exists only in a group of component type 1, so asking for it under type 2 finds nothing.
    EXPECT_TRUE(signalGroups.GetSignalGroupsForSignal(2, "DQ1").empty());
}

TEST_F(GroupListMembersTest, SwapLookupsDoNotLookThroughPinTypeGroups)
{
    auto const bank = pinTypeGroups.AddPinTypeGroup("BANK", 1, PinTypes{20});
    ASSERT_TRUE(bank);
    // G reaches pin type 20 only by way of BANK. Asking for swap groups by pin type 20 finds
    // nothing, while asking by BANK's identifier finds G.
    swapGroups.AddSwapGroup("G", 1, PinTypeGroupIds{bank->GetID()});
    swapGroups.AddSwapGroup("P", 2, PinTypes{21});
    swapGroups.AddSwapGroup("Q", 1, PinTypes{21, 22});
    EXPECT_TRUE(swapGroups.GetSwapGroupsForPinType(20).empty());
    EXPECT_EQ(swapGroups.GetSwapGroupsForPinTypeGroup(bank->GetID()), (std::set<CID<unsigned, CSwapGroup>>{1}));
    EXPECT_EQ(swapGroups.GetSwapGroupsForPinType(21), (std::set<CID<unsigned, CSwapGroup>>{2, 3}));
    // 21 is a pin type of P and Q. Asked for as a pin-type group it must find neither, although
    // the number is the same.
    EXPECT_TRUE(swapGroups.GetSwapGroupsForPinTypeGroup(21).empty());
}

TEST_F(GroupListMembersTest, BothSwapAddsRefuseAHeldComponentTypeAndName)
{
    ASSERT_TRUE(swapGroups.AddSwapGroup("S", 1, PinTypes{1}));
    // The name is held by a group of pin types, and the form for pin-type groups refuses it too:
    // the check covers both forms and does not look at the members.
    EXPECT_FALSE(swapGroups.AddSwapGroup("S", 1, PinTypeGroupIds{1}));
    EXPECT_FALSE(swapGroups.AddSwapGroup("S", 1, PinTypes{2}));
    auto const other = swapGroups.AddSwapGroup("S", 2, PinTypeGroupIds{1});
    ASSERT_TRUE(other);
    // The two refused adds drew no identifier, so this group follows the first one directly.
    EXPECT_EQ(other->GetID(), 2u);
    EXPECT_EQ(other->GetPinTypeGroups(), (PinTypeGroupIds{1}));
    EXPECT_TRUE(other->GetPinTypes().empty());
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
