// What the pin-type, signal and swap groups and their containers do alike,
// run once per kind through each kind's own member names.

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <tcl/object.h>

#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>

#include "model/base/recorder.h"

namespace vek {
namespace db {

// "id/name", found by argument lookup for every group kind.
template <class H>
std::string describe(CLibraryGroup<H> const& g)
{
    // The expected log entries are built on this text, as in "add:8/a" for group 8 named a, so a
    // change of format here changes the log expectations of the tests below.
    return std::to_string(g.GetID()) + "/" + g.GetName();
}

namespace test {
namespace {

using CompTypeId = CID<unsigned, CCompType>;

// Each kind's member names, one line each; the members that a group made by
// add() holds; the kind's example list as its writer gives it (a member list
// holding only its keyword is the one word, as Tcl writes a one-element list).
struct PinTypeGroups {
    using Group = CPinTypeGroup;
    using Container = CPinTypeGroupContainer;
    // Two keywords are needed because the lists nest: this one is the first word of a single
    // group's list, and cPlural is the first word of the container's list around those groups.
    static constexpr char const* cKeyword = "PIN_TYPE_GROUP";
    static constexpr char const* cPlural = "PIN_TYPE_GROUPS";
    // Compared character by character with what the container writes, so the order of the fields,
    // the ascending member identifiers and the bracing must all be exactly the writer's.
    static constexpr char const* cSample = "PIN_TYPE_GROUP {ID 3} {NAME BANK_A} {COMP_TYPE_ID 1} {PIN_TYPES 10 11 12}";
    // Must not be empty: the tests expect hasMembers() to be true for a group made by add(), and
    // to turn false once a list without members is loaded into one made by make().
    static std::set<CID<unsigned, CPinType>> Members() { return {7, 9}; }

    // The pointer returned is null when the container refuses the group, so the tests use it both
    // as the outcome and as the way to the new group.
    static auto add(Container& c, std::string const& n, CompTypeId t) { return c.AddPinTypeGroup(n, t, Members()); }
    static void addShared(Container& c, boost::shared_ptr<Group> g) { c.AddPinTypeGroup(g); }
    static auto loadOne(Container& c, tcl::CObject const& list) { return c.LoadPinTypeGroup(list); }
    static void remove(Container& c, CID<unsigned, Group> id) { c.RemovePinTypeGroup(id); }
    static auto begin(Container const& c) { return c.PinTypeGroupBegin(); }
    static auto end(Container const& c) { return c.PinTypeGroupEnd(); }
    // Searches by identifier and compares with the end iterator. It is asked from inside observer
    // callbacks, so it tells what the container holds at that very moment.
    static bool holds(Container& c, CID<unsigned, Group> id) { return c.GetPinTypeGroup(id) != c.PinTypeGroupEnd(); }
    static auto byName(Container const& c, CompTypeId t, std::string const& n) { return c.GetPinTypeGroup(t, n); }
    static void observe(Container& c, CObserver<Group>* onAdd, CObserver<Group>* onDelete)
    {
        c.RegisterAddPinTypeGroup(onAdd);
        c.RegisterBeforeDeletePinTypeGroup(onDelete);
    }
    // Takes the same two pointers as observe(), in the same order; swapping them would ask each
    // list to drop an observer that was registered with the other.
    static void unobserve(Container& c, CObserver<Group>* onAdd, CObserver<Group>* onDelete)
    {
        c.UnRegisterAddPinTypeGroup(onAdd);
        c.UnRegisterBeforeDeletePinTypeGroup(onDelete);
    }
    // Returned by reference so that the tests look at the live generator. GetNextID(false) only
    // looks: the add that follows such a call still gets the number it returned.
    static auto& generator(CIDManager& ids) { return ids.GetPinTypeGroupIdGenerator(); }
    // Makes a group outside any container. It still draws its identifier from ids, so the first
    // one made from a new manager gets 1.
    static Group make(CNotifyManager& nm, CIDManager& ids, std::string const& n, CompTypeId t)
    {
        return Group(nm, ids, n, t, Members());
    }
    static bool hasMembers(Group const& g) { return !g.GetPinTypes().empty(); }
};

struct SignalGroups {
    using Group = CSignalGroup;
    using Container = CSignalGroupContainer;
    static constexpr char const* cKeyword = "SIGNAL_GROUP";
    static constexpr char const* cPlural = "SIGNAL_GROUPS";
    static constexpr char const* cSample = "SIGNAL_GROUP {ID 2} {NAME DDR} {COMP_TYPE_ID 1} {SIGNALS DQ0 DQ1 DQS}";
    // Each text is awkward in a Tcl list: one has a space, one is a lone brace and one is empty.
    // Groups made by add() therefore also test the quoting of members when they are saved and read
    // back.
    static std::set<std::string> Members() { return {"D Q", "{", ""}; }

    static auto add(Container& c, std::string const& n, CompTypeId t) { return c.AddSignalGroup(n, t, Members()); }
    static void addShared(Container& c, boost::shared_ptr<Group> g) { c.AddSignalGroup(g); }
    static auto loadOne(Container& c, tcl::CObject const& list) { return c.LoadSignalGroup(list); }
    static void remove(Container& c, CID<unsigned, Group> id) { c.RemoveSignalGroup(id); }
    static auto begin(Container const& c) { return c.SignalGroupBegin(); }
    static auto end(Container const& c) { return c.SignalGroupEnd(); }
    static bool holds(Container& c, CID<unsigned, Group> id) { return c.GetSignalGroup(id) != c.SignalGroupEnd(); }
    static auto byName(Container const& c, CompTypeId t, std::string const& n) { return c.GetSignalGroup(t, n); }
    static void observe(Container& c, CObserver<Group>* onAdd, CObserver<Group>* onDelete)
    {
        c.RegisterAddSignalGroup(onAdd);
        c.RegisterBeforeDeleteSignalGroup(onDelete);
    }
    static void unobserve(Container& c, CObserver<Group>* onAdd, CObserver<Group>* onDelete)
    {
        c.UnRegisterAddSignalGroup(onAdd);
        c.UnRegisterBeforeDeleteSignalGroup(onDelete);
    }
    static auto& generator(CIDManager& ids) { return ids.GetSignalGroupIdGenerator(); }
    static Group make(CNotifyManager& nm, CIDManager& ids, std::string const& n, CompTypeId t)
    {
        return Group(nm, ids, n, t, Members());
    }
    static bool hasMembers(Group const& g) { return !g.GetSignals().empty(); }
};

// The one kind here with two member lists. They are written on either side of the component type,
// and add() and make() fill only the pin-type-group list.
struct SwapGroups {
    using Group = CSwapGroup;
    using Container = CSwapGroupContainer;
    static constexpr char const* cKeyword = "SWAP_GROUP";
    static constexpr char const* cPlural = "SWAP_GROUPS";
    // Ends in the bare word PIN_TYPES because this group has no pin types of its own; the empty
    // list is still written, as its keyword alone.
    static constexpr char const* cSample = "SWAP_GROUP {ID 1} {NAME S1} {PIN_TYPE_GROUPS 3 4} {COMP_TYPE_ID 1} PIN_TYPES";
    // The element type matters: AddSwapGroup and the group's constructor also accept a set of
    // pin-type identifiers, and this type selects the form for pin-type groups.
    static std::set<CID<unsigned, CPinTypeGroup>> Members() { return {3, 4}; }

    static auto add(Container& c, std::string const& n, CompTypeId t) { return c.AddSwapGroup(n, t, Members()); }
    static void addShared(Container& c, boost::shared_ptr<Group> g) { c.AddSwapGroup(g); }
    static auto loadOne(Container& c, tcl::CObject const& list) { return c.LoadSwapGroup(list); }
    static void remove(Container& c, CID<unsigned, Group> id) { c.RemoveSwapGroup(id); }
    static auto begin(Container const& c) { return c.SwapGroupBegin(); }
    static auto end(Container const& c) { return c.SwapGroupEnd(); }
    static bool holds(Container& c, CID<unsigned, Group> id) { return c.GetSwapGroup(id) != c.SwapGroupEnd(); }
    static auto byName(Container const& c, CompTypeId t, std::string const& n) { return c.GetSwapGroup(t, n); }
    static void observe(Container& c, CObserver<Group>* onAdd, CObserver<Group>* onDelete)
    {
        c.RegisterAddSwapGroup(onAdd);
        c.RegisterBeforeDeleteSwapGroup(onDelete);
    }
    static void unobserve(Container& c, CObserver<Group>* onAdd, CObserver<Group>* onDelete)
    {
        c.UnRegisterAddSwapGroup(onAdd);
        c.UnRegisterBeforeDeleteSwapGroup(onDelete);
    }
    static auto& generator(CIDManager& ids) { return ids.GetSwapGroupIdGenerator(); }
    static Group make(CNotifyManager& nm, CIDManager& ids, std::string const& n, CompTypeId t)
    {
        return Group(nm, ids, n, t, Members());
    }
    // Either list counts, so a false result means that a load has cleared both of them.
    static bool hasMembers(Group const& g) { return !g.GetPinTypeGroups().empty() || !g.GetPinTypes().empty(); }
};

// K is one of the three structs above. The tests reach the container through K's functions alone,
// so a new kind needs only such a struct and an entry in Kinds.
template <class K>
class GroupKindTest : public ::testing::Test {
protected:
    using Group = typename K::Group;
    using GroupPtr = boost::shared_ptr<Group>;

    // The recorders are members, so they are already built when this body runs and their addresses
    // stay valid for the whole test. Every test thus starts with both observers registered and an
    // empty log.
    GroupKindTest() { K::observe(groups, &onAdd, &onDelete); }

    // {KEYWORD {ID id} {NAME name} {COMP_TYPE_ID compType}}, without members.
    static std::string groupText(unsigned id, std::string const& name, unsigned compType)
    {
        // Built with the list library and not by joining strings, so a name with spaces or braces
        // is quoted correctly. For signal groups, groupText(2, "B", 1) gives SIGNAL_GROUP {ID 2}
        // {NAME B} {COMP_TYPE_ID 1}.
        tcl::CObject g = tcl::CList(K::cKeyword);
        g.push_back(tcl::CList("ID", id));
        g.push_back(tcl::CList("NAME", name));
        g.push_back(tcl::CList("COMP_TYPE_ID", compType));
        return g.StringGet();
    }
    // The container's list, among another element as in a layout section.
    static tcl::CObject section(std::vector<std::string> const& groupTexts)
    {
        // Each text becomes one element after the plural keyword. Two pin-type groups give {OTHER
        // 1} {PIN_TYPE_GROUPS {PIN_TYPE_GROUP ...} {PIN_TYPE_GROUP ...}}, so Load has to find its
        // own list by keyword and not by position.
        tcl::CObject plural = tcl::CList(K::cPlural);
        for (std::string const& g : groupTexts)
            plural.push_back(tcl::CObject(g));
        return sectionOf(plural);
    }
    static tcl::CObject sectionOf(tcl::CObject const& saved)
    {
        tcl::CObject s;
        s.push_back(tcl::CObject("OTHER 1"));
        s.push_back(saved);
        return s;
    }
    static std::vector<unsigned> heldIds(typename K::Container const& c)
    {
        // Keeps the container's own order, which the tests expect to be ascending by identifier
        // whatever the order of loading: reading 5 and then 3 gives {3, 5}.
        std::vector<unsigned> out;
        for (auto it = K::begin(c); it != K::end(c); ++it)
            out.push_back((*it)->GetID());
        return out;
    }
    std::vector<unsigned> heldIds() const { return heldIds(groups); }
    // The group's identifier; 0 for none.
    static unsigned idOf(GroupPtr const& group) { return group ? static_cast<unsigned>(group->GetID()) : 0u; }
    // Logs whether the group announced is held at that moment.
    void logWhetherHeld()
    {
        // The same action serves both observers. It runs after the recorder has logged its own
        // entry, so each announcement leaves a pair such as "delete:1/A", "held".
        auto held = [this](Group const& g) { log.push_back(K::holds(groups, g.GetID()) ? "held" : "absent"); };
        onAdd.m_action = held;
        onDelete.m_action = held;
    }

    // The order of these members matters: groups is constructed from nm and ids, and both
    // recorders from log, so each must be declared after what it uses.
    CNotifyManager nm;
    CIDManager ids;
    typename K::Container groups{nm, ids};
    Log log;
    CRecorder<Group> onAdd{log, "add"};
    CRecorder<Group> onDelete{log, "delete"};
};

using Kinds = ::testing::Types<PinTypeGroups, SignalGroups, SwapGroups>;
TYPED_TEST_SUITE(GroupKindTest, Kinds);

TYPED_TEST(GroupKindTest, SaveLoadSaveGivesIdenticalText)
{
    using K = TypeParam;
    this->groups.Load(this->section({K::cSample}));
    // The container holds one group, so its text is the plural keyword followed by that group's
    // list in one pair of braces.
    EXPECT_EQ(this->groups.GetSaveRepresentation().StringGet(), std::string(K::cPlural) + " {" + K::cSample + "}");

    // Names that need quoting, groups with and without members.
    for (char const* name : {"", "two words", "brace{", "back\\slash", "\"q\""})
        ASSERT_TRUE(K::add(this->groups, name, 4));
    // Identifier 40 is clear of those already in use: the sample has at most 3 and the five adds
    // follow on from it, so they reach 8 at most. Component type 0 must survive the round trip as
    // well.
    K::loadOne(this->groups, tcl::CObject(this->groupText(40, "bare", 0)));
    tcl::CObject const first = this->groups.GetSaveRepresentation();

    // A separate container with its own identifier manager, so that what it holds can come only
    // from the saved text.
    CNotifyManager nm;
    CIDManager ids;
    typename K::Container other(nm, ids);
    // Goes through the string and parses it again. Handing over the list object itself could hide
    // a quoting mistake, because its elements would already be split.
    other.Load(this->sectionOf(tcl::CObject(first.StringGet())));
    EXPECT_EQ(other.GetSaveRepresentation().StringGet(), first.StringGet());
    EXPECT_EQ(this->heldIds(other), this->heldIds());
    // One group from the sample, five from the names and one from the single load. Without this
    // count, two containers that both lost a group would still compare equal.
    EXPECT_EQ(this->heldIds().size(), 7u);
}

TYPED_TEST(GroupKindTest, EmptyContainerWritesNothingAndLoadsEmpty)
{
    using K = TypeParam;
    tcl::CObject const saved = this->groups.GetSaveRepresentation();
    // Not even the plural keyword is written, so the section loaded below has an empty element
    // where the group list would be. Load must accept that and still delete what is held.
    EXPECT_TRUE(saved.empty());
    K::add(this->groups, "A", 1);
    this->log.clear();
    tcl::CObject s;
    s.push_back(saved);
    this->groups.Load(s);
    EXPECT_EQ(this->log, (Log{"delete:1/A"}));
    EXPECT_TRUE(this->heldIds().empty());
}

TYPED_TEST(GroupKindTest, LoadAnnouncesEveryDeletionThenEachAdditionOnceHeld)
{
    using K = TypeParam;
    // The identifiers are given in descending order on purpose: additions are announced in list
    // order, 2 before 1, while the deletions below come in ascending order, 1 before 2.
    this->groups.Load(this->section({this->groupText(2, "B", 1), this->groupText(1, "A", 1)}));
    EXPECT_EQ(this->log, (Log{"add:2/B", "add:1/A"}));
    this->log.clear();
    this->logWhetherHeld();
    this->groups.Load(this->section({this->groupText(5, "C", 1), this->groupText(3, "D", 2)}));
    // Both old groups go before the first new one arrives. "held" after a deletion shows that the
    // observer is called before the erase, and after an addition that it is called after the
    // insert.
    EXPECT_EQ(this->log, (Log{"delete:1/A", "held", "delete:2/B", "held", "add:5/C", "held", "add:3/D", "held"}));
    EXPECT_EQ(this->heldIds(), (std::vector<unsigned>{3, 5}));
    // Identifiers read are marked as used: the next new group gets 6.
    EXPECT_EQ(this->idOf(K::add(this->groups, "E", 1)), 6u);

    // A list without the plural keyword only empties the container.
    this->log.clear();
    this->groups.Load(tcl::CObject("{OTHER 1}"));
    EXPECT_EQ(this->log, (Log{"delete:3/D", "held", "delete:5/C", "held", "delete:6/E", "held"}));
    EXPECT_TRUE(this->heldIds().empty());
}

TYPED_TEST(GroupKindTest, RepeatedIdentifierInAListKeepsTheFirstAndAnnouncesIt)
{
    using K = TypeParam;
    this->groups.Load(this->section({this->groupText(4, "A", 1), this->groupText(4, "B", 2)}));
    EXPECT_EQ(this->log, (Log{"add:4/A"}));
    EXPECT_EQ(this->heldIds(), (std::vector<unsigned>{4}));
    // The second group is dropped whole: it neither replaces A nor can be found under its own name
    // and component type, and the load goes on without an error.
    EXPECT_EQ(K::byName(this->groups, 2, "B"), K::end(this->groups));
    EXPECT_EQ(K::generator(this->ids).GetNextID(false), 5u);
}

TYPED_TEST(GroupKindTest, FailingLoadKeepsWhatWasTakenInBeforeAndMarksTheFailingIdentifier)
{
    using K = TypeParam;
    // A group that can be read up to its name and then fails. It stands between two good groups,
    // to show what happens to those before and after it.
    tcl::CObject bad = tcl::CList(K::cKeyword);
    bad.push_back(tcl::CList("ID", 6u));
    bad.push_back(tcl::CList("NAME", std::string("B")));  // no COMP_TYPE_ID
    EXPECT_THROW(this->groups.Load(this->section({this->groupText(1, "A", 1), bad.StringGet(),
                                                  this->groupText(3, "C", 1)})),
                 std::runtime_error);
    // There is no rollback: group 1 was taken in before the failure and stays, while group 3 comes
    // after it and is not reached.
    EXPECT_EQ(this->heldIds(), (std::vector<unsigned>{1}));
    EXPECT_EQ(this->log, (Log{"add:1/A"}));
    // Identifier 6 is marked as used although its group was not taken in, so the next one is 7.
    // Going by the held group alone it would be 2.
    EXPECT_EQ(K::generator(this->ids).GetNextID(false), 7u);
}

TYPED_TEST(GroupKindTest, AddOfAGroupRefusesAHeldIdentifierOrComponentTypeWithExactName)
{
    using K = TypeParam;
    ASSERT_EQ(this->idOf(K::add(this->groups, "A", 1)), 1u);
    struct Row {
        unsigned id;
        char const* name;
        unsigned compType;
        bool taken;
    };
    // identifier, name, component type, taken in (with A of type 1 held under 1)
    Row const rows[] = {
        {1, "Z", 9, false},  // identifier held
        {7, "A", 1, false},  // component type and name held
        {8, "a", 1, true},   // names compare with case
        {9, "A", 2, true},   // another component type
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.id);
        this->log.clear();
        // The group is built first and offered afterwards, so the refusal tested here is the
        // container's and not that of reading the text.
        auto group = boost::make_shared<typename K::Group>(this->nm, this->ids,
                                                           tcl::CObject(this->groupText(r.id, r.name, r.compType)));
        K::addShared(this->groups, group);
        // Compares the pointers and not the identifiers. In the first row identifier 1 is held,
        // but by A, so a search by identifier would wrongly count the new group as taken in.
        auto const it = std::find(K::begin(this->groups), K::end(this->groups), group);
        EXPECT_EQ(it != K::end(this->groups), r.taken);
        EXPECT_EQ(this->log, r.taken ? Log{"add:" + describe(*group)} : Log{});
    }
    this->log.clear();
    // A null pointer is ignored without an error or an announcement. The identifiers left are A's
    // 1 and those of the two accepted rows, 8 and 9.
    K::addShared(this->groups, nullptr);
    EXPECT_EQ(this->heldIds(), (std::vector<unsigned>{1, 8, 9}));
    EXPECT_TRUE(this->log.empty());
}

TYPED_TEST(GroupKindTest, AddFromValuesRefusesAHeldComponentTypeWithExactNameWithoutDrawingAnIdentifier)
{
    using K = TypeParam;
    this->logWhetherHeld();
    auto const a = K::add(this->groups, "A", 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_EQ(a->GetCompTypeID(), 1u);
    EXPECT_TRUE(K::hasMembers(*a));
    // The refusal gives a null pointer and draws no number: the generator still stands at 2, which
    // the next accepted group then gets.
    EXPECT_FALSE(K::add(this->groups, "A", 1));
    EXPECT_EQ(K::generator(this->ids).GetNextID(false), 2u);
    EXPECT_EQ(this->idOf(K::add(this->groups, "a", 1)), 2u);
    EXPECT_EQ(this->idOf(K::add(this->groups, "A", 2)), 3u);
    EXPECT_EQ(this->log, (Log{"add:1/A", "held", "add:2/a", "held", "add:3/A", "held"}));
}

TYPED_TEST(GroupKindTest, LookupByComponentTypeAndNameIsExactAndTakesTheLowestIdentifier)
{
    using K = TypeParam;
    // Single loads test no name, so two groups may share one.
    K::loadOne(this->groups, tcl::CObject(this->groupText(9, "A", 1)));
    // Loaded in the order 9, 4, 2, so that the lookup cannot pass by returning the group loaded
    // first.
    K::loadOne(this->groups, tcl::CObject(this->groupText(4, "A", 1)));
    K::loadOne(this->groups, tcl::CObject(this->groupText(2, "A", 3)));
    ASSERT_EQ(this->heldIds(), (std::vector<unsigned>{2, 4, 9}));
    // component type, name, identifier found (0: none)
    struct Row {
        unsigned compType;
        char const* name;
        // In the first row both 4 and 9 match and the lower one wins; 2 is lower still but belongs
        // to component type 3. The last row shows that a trailing space is not trimmed.
        unsigned found;
    } const rows[] = {{1, "A", 4}, {3, "A", 2}, {1, "a", 0}, {2, "A", 0}, {1, "A ", 0}};
    for (Row const& r : rows) {
        SCOPED_TRACE(std::to_string(r.compType) + r.name);
        auto const it = K::byName(this->groups, r.compType, r.name);
        EXPECT_EQ(it == K::end(this->groups) ? 0u : static_cast<unsigned>((*it)->GetID()), r.found);
    }
}

TYPED_TEST(GroupKindTest, LoadOneAnnouncesOnceHeldAndLeavesAHeldIdentifierAlone)
{
    using K = TypeParam;
    this->logWhetherHeld();
    auto const first = K::loadOne(this->groups, tcl::CObject(this->groupText(5, "A", 1)));
    ASSERT_TRUE(first);
    // The caller still gets the group that was read, B, though the container keeps A under
    // identifier 5. A non-null result is therefore no proof that the group is held.
    auto const second = K::loadOne(this->groups, tcl::CObject(this->groupText(5, "B", 1)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), "B");
    auto const held = K::byName(this->groups, 1, "A");
    ASSERT_NE(held, K::end(this->groups));
    // Compares pointers: the container holds the very object that the first load returned.
    EXPECT_EQ(*held, first);
    EXPECT_EQ(K::byName(this->groups, 1, "B"), K::end(this->groups));
    EXPECT_EQ(this->log, (Log{"add:5/A", "held"}));
}

TYPED_TEST(GroupKindTest, RemoveAnnouncesWhileHeldThenErases)
{
    using K = TypeParam;
    auto const a = K::add(this->groups, "A", 1);
    ASSERT_TRUE(a);
    K::add(this->groups, "B", 1);
    this->log.clear();
    this->logWhetherHeld();
    K::remove(this->groups, 1);
    // No group has this identifier, so the call does nothing and adds no entry to the log.
    K::remove(this->groups, 77);
    EXPECT_EQ(this->log, (Log{"delete:1/A", "held"}));
    EXPECT_EQ(this->heldIds(), (std::vector<unsigned>{2}));
    // The caller's pointer keeps the group.
    EXPECT_EQ(a->GetName(), "A");

    // From here on neither a removal nor an addition may reach the log, which shows that both
    // observers were dropped.
    K::unobserve(this->groups, &this->onAdd, &this->onDelete);
    this->log.clear();
    K::remove(this->groups, 2);
    K::add(this->groups, "C", 1);
    EXPECT_TRUE(this->log.empty());
}

TYPED_TEST(GroupKindTest, LoadOfAGroupResetsItsFieldsAndTellsNobody)
{
    using K = TypeParam;
    typename K::Group group = K::make(this->nm, this->ids, "A", 4);
    // The copy shares its data with group: loading into group below changes what copy reports,
    // from 1/A to 12/B.
    typename K::Group const copy = group;
    CRecorder<typename K::Group> onChange(this->log, "change");
    // Registered to show that Load, although it replaces every field, does not call the
    // before-change observers.
    copy.RegisterBeforeChange(&onChange);
    EXPECT_EQ(group.GetID(), 1u);

    group.Load(this->ids, tcl::CObject(this->groupText(12, "B", 2)));
    EXPECT_EQ(describe(copy), "12/B");
    EXPECT_EQ(copy.GetCompTypeID(), 2u);
    EXPECT_FALSE(K::hasMembers(copy));
    EXPECT_EQ(K::generator(this->ids).GetNextID(false), 13u);
    EXPECT_TRUE(this->log.empty());

    // A failing load keeps what it reset and read: identifier and name here.
    group = K::make(this->nm, this->ids, "C", 5);
    // The missing field comes after the identifier and name in reading order, so the failure
    // strikes halfway through the load.
    tcl::CObject noCompType = tcl::CList(K::cKeyword);
    noCompType.push_back(tcl::CList("ID", 20u));
    noCompType.push_back(tcl::CList("NAME", std::string("D")));
    EXPECT_THROW(group.Load(this->ids, noCompType), tcl::CMissingKeyError);
    EXPECT_EQ(describe(group), "20/D");
    // The component type was 5 before the load. It is 0 because the fields are reset before
    // reading starts and the failure came before a new value was read.
    EXPECT_EQ(group.GetCompTypeID(), 0u);
    EXPECT_FALSE(K::hasMembers(group));
    EXPECT_EQ(K::generator(this->ids).GetNextID(false), 21u);

    // onChange is declared after group and copy and so is destroyed before them; it is taken off
    // while it still exists.
    copy.UnRegisterBeforeChange(&onChange);
    EXPECT_TRUE(this->log.empty());
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
