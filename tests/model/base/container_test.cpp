/*
 * Checks a widget container, the template detail::CEntityContainer under several policies, and a
 * key watch, mostly by comparing logs of what observers were told. Helper functions build Tcl list
 * text, Load turns it into widgets, and recorders append entries such as "add:5/E" or "delete:1/A"
 * to one shared log that the tests compare whole, so the order of announcements is checked as well
 * as their content. Both fixtures keep one identifier generator per test, so many expected numbers
 * depend on how many identifiers earlier steps have drawn. A test that sets up widgets clears the
 * log before the steps it wants to observe.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <tcl/object.h>

#include "model/base/detail/container.h"
#include "recorder.h"
#include "widget.h"

namespace vek {
namespace db {
namespace test {

namespace {

// One widget's list: {WIDGET {ID id} {NAME name} {POSITION x y} {FIXED 0}}.
std::string widgetText(unsigned id, std::string const& name, std::string const& position = "1 2")
{
    // The outer braces make the whole widget a single element once it is joined into a longer
    // list; a caller that needs the bare element must strip them.
    return "{WIDGET {ID " + std::to_string(id) + "} {NAME " + name + "} {POSITION " + position + "} {FIXED 0}}";
}
tcl::CObject widgetsList(std::vector<std::string> const& widgets)
{
    // The keyword comes first and the widgets follow as its siblings. The text is joined
    // unchecked, so a test can also pass elements that are not widgets.
    std::string text = "WIDGETS";
    for (auto const& w : widgets)
        text += " " + w;
    return tcl::CObject(text);
}
// A section holding the container's list among other elements.
tcl::CObject section(tcl::CObject const& widgets)
{
    // Load has to search for the list here, as it is the second element and not the object itself.
    tcl::CObject s;
    s.push_back(tcl::CObject("OTHER 1"));
    s.push_back(widgets);
    return s;
}

// Gives the identifiers in iteration order, so comparing the result also checks the order of the
// walk.
std::vector<unsigned> idsOf(CWidgetContainer const& c)
{
    std::vector<unsigned> out;
    for (auto it = c.WidgetBegin(); it != c.WidgetEnd(); ++it)
        out.push_back((*it)->GetID());
    return out;
}

class WidgetContainerTest : public ::testing::Test {
protected:
    WidgetContainerTest()
    {
        // The constructor body runs after every member is built, so the recorders already exist
        // here although they are declared after the container.
        widgets.RegisterAddWidget(&onAdd);
        widgets.RegisterBeforeDeleteWidget(&onDelete);
    }
    // Three widgets A, B, C with identifiers 1, 2, 3.
    void fill()
    {
        // On a fresh generator this draws 1, 2 and 3; a second call in the same test goes on from
        // there. The log is cleared last so that these adds do not show up in a test's
        // expectations.
        widgets.AddWidget("A", cpp::CPoint(1, 1), false, {});
        widgets.AddWidget("B", cpp::CPoint(2, 2), true, {"x"});
        widgets.AddWidget("C", cpp::CPoint(3, 3), false, {"y", "z"});
        log.clear();
    }

    // Members are built in declaration order: the container takes references to the three objects
    // above it, and the recorders take the log, so each must stay below what it uses.
    CNotifyManager nm;
    CIDManager ids;
    CWidget::generator_type gen;
    CWidgetContainer widgets{nm, ids, gen};
    Log log;
    CRecorder<CWidget> onAdd{log, "add"};
    CRecorder<CWidget> onDelete{log, "delete"};
};

TEST_F(WidgetContainerTest, SaveLoadSaveGivesIdenticalText)
{
    fill();
    std::string const first = widgets.GetSaveRepresentation().StringGet();
    // A generator of its own shows that loading marks identifiers: it has drawn nothing itself,
    // yet its next one must be 4 after 1, 2 and 3 are read.
    CWidget::generator_type otherGen;
    CWidgetContainer other(nm, ids, otherGen);
    other.Load(section(tcl::CObject(first)));
    EXPECT_EQ(other.GetSaveRepresentation().StringGet(), first);
    EXPECT_EQ(idsOf(other), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(otherGen.GetNextID(false), 4u);
}

TEST_F(WidgetContainerTest, EmptyContainerSavesNothingAndLoadsBackEmpty)
{
    // With no widgets the result is an empty object, without even the WIDGETS keyword, and Load
    // must accept such an element inside a section.
    tcl::CObject const saved = widgets.GetSaveRepresentation();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(saved.StringGet(), "");
    widgets.Load(section(saved));
    EXPECT_EQ(widgets.WidgetBegin(), widgets.WidgetEnd());
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetContainerTest, LoadWithoutThePluralKeywordAnnouncesEveryDeletionThenEmpties)
{
    fill();
    // The WIDGET element stands outside any WIDGETS list, so it is not read and identifier 9 never
    // appears. A missing list still counts as an empty one, hence the three deletions.
    widgets.Load(tcl::CObject("OTHER {WIDGET {ID 9}}"));
    EXPECT_EQ(log, (Log{"delete:1/A", "delete:2/B", "delete:3/C"}));
    EXPECT_TRUE(idsOf(widgets).empty());
}

TEST_F(WidgetContainerTest, LoadReplacesInIdentifierOrderAndMarksIdentifiers)
{
    fill();
    // The list is deliberately out of order: additions are announced as read, 5 then 2, while
    // iteration gives 2, 5. The next identifier follows the highest one read, 5 + 1 = 6, and not
    // the last one read.
    widgets.Load(section(widgetsList({widgetText(5, "E"), widgetText(2, "F")})));
    EXPECT_EQ(log, (Log{"delete:1/A", "delete:2/B", "delete:3/C", "add:5/E", "add:2/F"}));
    EXPECT_EQ(idsOf(widgets), (std::vector<unsigned>{2, 5}));
    EXPECT_EQ(gen.GetNextID(false), 6u);
    // Only elements headed by the singular keyword are read.
    widgets.Load(section(widgetsList({"{GADGET {ID 8}}", widgetText(7, "G")})));
    EXPECT_EQ(idsOf(widgets), (std::vector<unsigned>{7}));
}

// A walk of a text that is no list would find no widget, or a widget with
// every field absent.
TEST_F(WidgetContainerTest, ListThatIsNotAListIsRefusedWhereTheWalkMeetsIt)
{
    struct Row {
        std::string widgets;  // the text of the host's WIDGETS element
        std::string error;
        std::vector<unsigned> ids;  // held afterwards
    };
    // WIDGETS element, error, identifiers held afterwards
    Row const rows[] = {
        {"WIDGETS " + widgetText(5, "E") + " {WIDGET {ID 6}", "Bad format: WIDGETS isn't a list for HOST", {}},
        {"WIDGETS " + widgetText(5, "E") + " WIDGET\\ \\{ID\\ 6 " + widgetText(7, "G"),
         "Bad format: WIDGET isn't a list for WIDGETS", {5}},
    };
    // The first row leaves a brace open, so WIDGETS cannot be split at all and nothing is read. In
    // the second the backslashes make "WIDGET {ID 6" one valid element of WIDGETS, which fails
    // only when it is split itself: E is already in, G is not reached. Either way the widgets held
    // before are gone.
    for (Row const& r : rows) {
        SCOPED_TRACE(r.widgets);
        fill();
        // The bad text is pushed as one element, so the host stays a valid list and the fault lies
        // only within that element.
        tcl::CObject host = tcl::CList("HOST");
        host.push_back(tcl::CObject(r.widgets));
        try {
            widgets.Load(host);
            // Unlike FAIL, this does not leave the test, so the check of the identifiers and the
            // next row still run.
            ADD_FAILURE() << "no error";
        } catch (std::runtime_error const& e) {
            EXPECT_EQ(r.error, e.what());
        }
        EXPECT_EQ(idsOf(widgets), r.ids);
    }
}

TEST_F(WidgetContainerTest, FailingLoadKeepsTheEntitiesBeforeTheFailure)
{
    fill();
    // L has three coordinates and stops the load. K before it stays and M after it is not reached,
    // so the next identifier is 13 and not 14.
    tcl::CObject const list =
        section(widgetsList({widgetText(11, "K"), widgetText(12, "L", "1 2 3"), widgetText(13, "M")}));
    try {
        widgets.Load(list);
        FAIL() << "no error";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Bad format: POSITION doesn't have two elements for WIDGET_ENTRY");
    }
    EXPECT_EQ(log, (Log{"delete:1/A", "delete:2/B", "delete:3/C", "add:11/K"}));
    EXPECT_EQ(idsOf(widgets), (std::vector<unsigned>{11}));
    // The failing widget's identifier was read, and stays used.
    EXPECT_EQ(gen.GetNextID(false), 13u);
}

TEST_F(WidgetContainerTest, RepeatedIdentifierInAListKeepsTheFirstUnannounced)
{
    // The second widget with identifier 4 is passed over without an error or an announcement, and
    // the walk goes on to 6.
    widgets.Load(section(widgetsList({widgetText(4, "first"), widgetText(4, "second"), widgetText(6, "third")})));
    EXPECT_EQ(log, (Log{"add:4/first", "add:6/third"}));
    EXPECT_EQ((*widgets.GetWidget(4u))->GetName(), "first");
}

// What each add refuses: identifier or exact name held.
TEST_F(WidgetContainerTest, AddRefusesAHeldIdentifierOrName)
{
    fill();
    // A second generator starts again at the first identifier, so this widget clashes with A by
    // identifier alone, its name being new.
    CWidget::generator_type foreign(cFirstID<CWidget>);
    auto sameId = plainWidget(nm, ids, foreign, "new");
    widgets.AddWidget(sameId);
    // The clash is by name only. Building the widget draws identifier 4 although the add refuses
    // it, which is why the next one made gets 5.
    auto sameName = plainWidget(nm, ids, gen, "B");
    widgets.AddWidget(sameName);
    // A null pointer is ignored: nothing is thrown, added or announced.
    widgets.AddWidget(WidgetPtr());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(idsOf(widgets), (std::vector<unsigned>{1, 2, 3}));

    // Names are compared exactly, so "b" is free while "B" is held.
    auto fine = plainWidget(nm, ids, gen, "b");
    widgets.AddWidget(fine);
    EXPECT_EQ(log, (Log{"add:5/b"}));

    // Passing false only peeks at the next identifier. The add by name refuses before drawing one,
    // so 6 is still next after "C" is turned down and goes to "c".
    unsigned const next = gen.GetNextID(false);
    EXPECT_EQ(widgets.AddWidget("C", cpp::CPoint(), false, {}), WidgetPtr());
    EXPECT_EQ(gen.GetNextID(false), next);
    WidgetPtr const made = widgets.AddWidget("c", cpp::CPoint(), false, {});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetID(), next);
    EXPECT_EQ(log, (Log{"add:5/b", "add:6/c"}));
}

TEST_F(WidgetContainerTest, RemoveAnnouncesWhileStillHeldAndSparesCallersCopies)
{
    fill();
    // This copies the shared pointer out of the container, so the widget lives on after its
    // removal.
    WidgetPtr const kept = *widgets.GetWidget(2u);
    // The recorder logs its own entry first and then runs this action, which looks the widget up
    // in the middle of the removal.
    onDelete.m_action = [&](CWidget const& w) {
        log.push_back(widgets.GetWidget(w.GetID()) != widgets.WidgetEnd() ? "still held" : "gone");
    };
    widgets.RemoveWidget(2u);
    // Removing an identifier that is no longer held, or never was, does nothing and announces
    // nothing.
    widgets.RemoveWidget(2u);
    widgets.RemoveWidget(99u);
    EXPECT_EQ(log, (Log{"delete:2/B", "still held"}));
    EXPECT_EQ(widgets.GetWidget(2u), widgets.WidgetEnd());
    EXPECT_EQ(kept->GetName(), "B");
    EXPECT_EQ(kept->GetTags(), (std::vector<std::string>{"x"}));
}

TEST_F(WidgetContainerTest, LoadWidgetReturnsWhatItBuiltEvenWhenRefused)
{
    fill();
    // LoadWidget takes the element itself, so the first and last character, the outer braces, are
    // cut off.
    WidgetPtr const added = widgets.LoadWidget(tcl::CObject(widgetText(8, "H").substr(1, widgetText(8, "H").size() - 2)));
    // Identifier 8 is held by now, so this widget is refused, yet the pointer returned is not
    // null. A caller has to look in the container to learn whether the widget was taken in.
    WidgetPtr const dropped = widgets.LoadWidget(tcl::CObject("WIDGET {ID 8} {NAME I} {POSITION 0 0} {FIXED 1}"));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->GetName(), "I");
    EXPECT_EQ((*widgets.GetWidget(8u))->GetName(), "H");
    EXPECT_EQ(log, (Log{"add:8/H"}));
    EXPECT_EQ(added, *widgets.GetWidget(8u));
}

TEST_F(WidgetContainerTest, LookupsAndIteratorConversions)
{
    fill();
    // Loading accepts a name already held, unlike AddWidget, so two widgets called A can exist
    // side by side.
    widgets.LoadWidget(tcl::CObject("WIDGET {ID 9} {NAME A} {POSITION 0 0} {FIXED 0}"));
    // The first of equal names in identifier order.
    EXPECT_EQ((*widgets.GetWidget("A"))->GetID(), 1u);
    EXPECT_EQ(widgets.GetWidget("a"), widgets.WidgetEnd());
    CWidgetContainer const& constant = widgets;
    // A mutable iterator must convert to a const one, and the two kinds must compare with each
    // other in either order.
    CWidgetContainer::const_iterator it = widgets.GetWidget(3u);
    EXPECT_EQ(it, constant.GetWidget(3u));
    EXPECT_TRUE(widgets.GetWidget(3u) == constant.GetWidget(3u));
    EXPECT_TRUE(constant.WidgetEnd() != widgets.GetWidget(3u));
    EXPECT_EQ(constant.GetWidget(4u), constant.WidgetEnd());
    EXPECT_EQ(it->get()->GetName(), "C");
    std::vector<unsigned> walked;
    // The postfix increment is used on purpose, as idsOf covers the prefix form.
    for (auto i = constant.WidgetBegin(); i != constant.WidgetEnd(); i++)
        walked.push_back((*i)->GetID());
    EXPECT_EQ(walked, (std::vector<unsigned>{1, 2, 3, 9}));
}

TEST_F(WidgetContainerTest, CopiedHandlesShareTheContainer)
{
    // The copy shares observers as well as widgets: an add through it reaches the recorder
    // registered on the original.
    CWidgetContainer copy = widgets;
    copy.AddWidget("A", cpp::CPoint(), false, {});
    EXPECT_EQ(idsOf(widgets), (std::vector<unsigned>{1}));
    EXPECT_EQ(log, (Log{"add:1/A"}));
}

// ---- The core under the other policy choices ----------------------------

struct SBeforeAdd : detail::SContainerPolicy {
    // A policy overrides a setting by hiding the base's member of the same name; whatever is not
    // redeclared keeps the default.
    static constexpr auto cAdd = detail::EAddAnnouncement::eBeforeInsert;
    static constexpr bool cLoadOneAnnounces = false;
};
struct SNoTestNoCaseKey : detail::SContainerPolicy {
    // Dropping the duplicate test allows equal names, but identifiers stay unique: adding the same
    // widget twice still returns false.
    static constexpr auto cDuplicates = detail::EDuplicateTest::eNone;
    using key = detail::SNameKeyNoCase<CWidget>;
};
struct SNoCaseRefusing : detail::SContainerPolicy {
    // With this policy a name held in any case turns away both a ready-made entity and one about
    // to be built.
    static constexpr auto cDuplicates = detail::EDuplicateTest::eIdOrKey;
    static constexpr bool cNewRefusesHeldKey = true;
    using key = detail::SNameKeyNoCase<CWidget>;
};

// Runs the core with CWidget under one policy, each alias below naming a fixture. No recorder is
// registered here, so a test sees only the announcements it asks for.
template <class Policy>
class CoreTest : public ::testing::Test {
protected:
    using Core = detail::CEntityContainer<CWidget, Policy>;
    auto builder()
    {
        // The lambda captures the fixture, and each widget it builds marks its identifier in the
        // fixture's generator.
        return [this](tcl::CObject const& e) { return boost::make_shared<CWidget>(nm, ids, gen, e); };
    }
    // Draws the next identifier but does not add the widget, so an identifier is used up even if
    // the core then refuses it.
    WidgetPtr make(std::string const& name)
    {
        return plainWidget(nm, ids, gen, name);
    }

    CNotifyManager nm;
    CIDManager ids;
    CWidget::generator_type gen;
    Core core{nm, ids, "WIDGETS", "WIDGET"};
    Log log;
    CRecorder<CWidget> onAdd{log, "add"};
    CRecorder<CWidget> onDelete{log, "delete"};
};

using BeforeAddTest = CoreTest<SBeforeAdd>;

TEST_F(BeforeAddTest, AnnouncesBeforeTheInsertAndSingleLoadsSilently)
{
    core.RegisterAdd(&onAdd);
    onAdd.m_action = [&](CWidget const& w) { log.push_back(core.Holds(w.GetID()) ? "in map" : "not yet"); };
    WidgetPtr const w = core.AddNew(gen, "A", cpp::CPoint(), false, std::vector<std::string>{});
    ASSERT_TRUE(w);
    // B2 repeats identifier 7 and must be refused before it is announced, although announcements
    // here come ahead of the insert. The load also drops A, which leaves 7 and, after the next
    // call, 9.
    core.Load(section(widgetsList({widgetText(7, "B"), widgetText(7, "B2")})), builder());
    WidgetPtr const silent = core.LoadOne(tcl::CObject("WIDGET {ID 9} {NAME C} {POSITION 0 0} {FIXED 0}"), builder());
    EXPECT_EQ(log, (Log{"add:1/A", "not yet", "add:7/B", "not yet"}));
    EXPECT_TRUE(core.Holds(9u));
    EXPECT_EQ(core.Size(), 2u);
}

TEST_F(BeforeAddTest, ObserverTakingThePlaceFirstWins)
{
    core.RegisterAdd(&onAdd);
    bool once = true;
    // The observer runs before the insert and puts another widget under identifier 1. The flag
    // limits this to the first announcement.
    onAdd.m_action = [&](CWidget const&) {
        if (once) {
            once = false;
            core.TakeIn(boost::make_shared<CWidget>(nm, ids, gen, tcl::CObject(
                            "WIDGET {ID 1} {NAME squatter} {POSITION 0 0} {FIXED 0}")),
                        false);
        }
    };
    WidgetPtr const w = make("late");  // identifier 1
    // The place must be checked again after announcing: "late" has been announced, yet it is not
    // held and the result is false.
    EXPECT_FALSE(core.TakeIn(w, true));
    EXPECT_EQ((*core.Find(1u))->GetName(), "squatter");
}

using NoTestNoCaseKeyTest = CoreTest<SNoTestNoCaseKey>;

TEST_F(NoTestNoCaseKeyTest, AcceptsHeldNamesButNeverTwoIdentifiers)
{
    core.RegisterAdd(&onAdd);
    WidgetPtr const a = make("Name");
    EXPECT_TRUE(core.Add(a));
    EXPECT_TRUE(core.Add(make("NAME")));
    EXPECT_FALSE(core.Add(a));
    EXPECT_EQ(log, (Log{"add:1/Name", "add:2/NAME"}));
    // Both names match when case is ignored, and the lowest identifier wins. A mere prefix such as
    // "nam" does not match.
    EXPECT_EQ((*core.FindByKey("name"))->GetID(), 1u);
    EXPECT_EQ(core.FindByKey("nam"), core.End());
    EXPECT_EQ((*core.FindIf([](CWidget const& w) { return w.GetName() == "NAME"; }))->GetID(), 2u);
}

using NoCaseRefusingTest = CoreTest<SNoCaseRefusing>;

TEST_F(NoCaseRefusingTest, RefusesANameInAnyCase)
{
    // The first argument is the key to test and the rest go to the widget's constructor, so the
    // name appears twice.
    EXPECT_TRUE(core.AddNewUnlessHeld("Pin", gen, "Pin", cpp::CPoint(), false, std::vector<std::string>{}));
    EXPECT_FALSE(core.AddNewUnlessHeld("PIN", gen, "PIN", cpp::CPoint(), false, std::vector<std::string>{}));
    EXPECT_FALSE(core.Add(make("pIN")));
    EXPECT_EQ(core.Size(), 1u);
}

using DefaultCoreTest = CoreTest<detail::SContainerPolicy>;

TEST_F(DefaultCoreTest, CopiesRemovalsAndHooks)
{
    core.RegisterAdd(&onAdd);
    core.RegisterBeforeDelete(&onDelete);
    for (char const* n : {"A", "B", "C"})
        core.Add(make(n));
    log.clear();

    Core other(nm, ids, "WIDGETS", "WIDGET");
    // The generator is shared with the three widgets above, so this one gets identifier 4.
    other.Add(make("old"));
    other.RegisterBeforeDelete(&onDelete);
    // Each copy is built from the saved form, which carries the identifier, so copies keep 1, 2
    // and 3 instead of drawing new ones.
    auto copy = [&](CWidget const& w) {
        return boost::make_shared<CWidget>(nm, ids, gen, w.GetSaveRepresentation());
    };
    std::vector<unsigned> hooked;
    other.LoadCopies(core, copy, false, [&](WidgetPtr const& w) { hooked.push_back(w->GetID()); });
    EXPECT_EQ(log, (Log{"delete:4/old"}));
    EXPECT_EQ(hooked, (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(other.GetSaveRepresentation().StringGet(), core.GetSaveRepresentation().StringGet());

    log.clear();
    // Announcement and hook alternate entity by entity; the deletions are not all announced ahead
    // of the hooks.
    core.RemoveAll([&](WidgetPtr const& w) { log.push_back("hook:" + w->GetName()); });
    EXPECT_EQ(log, (Log{"delete:1/A", "hook:A", "delete:2/B", "hook:B", "delete:3/C", "hook:C"}));
    EXPECT_TRUE(core.Empty());
}

TEST_F(DefaultCoreTest, ObserversRemovingDuringAClearOrARemove)
{
    core.RegisterBeforeDelete(&onDelete);
    for (char const* n : {"A", "B", "C", "D"})
        core.Add(make(n));
    // Removing the entity being removed, or one not yet announced.
    bool again = true;
    // In the plain removal, the inner Remove takes B out while the outer one is still announcing
    // it, hence two entries, and the outer one must cope with B being gone. In the clear, A's
    // announcement removes C, so the walk must go on to D without touching C.
    onDelete.m_action = [&](CWidget const& w) {
        if (w.GetID() == 1u)
            core.Remove(3u);
        if (w.GetID() == 2u && again) {
            again = false;
            core.Remove(2u);
        }
    };
    core.Remove(2u);
    EXPECT_EQ(log, (Log{"delete:2/B", "delete:2/B"}));
    log.clear();
    core.AnnounceAndClear();
    // C was announced by its own removal, and is not announced again.
    EXPECT_EQ(log, (Log{"delete:1/A", "delete:3/C", "delete:4/D"}));
    EXPECT_TRUE(core.Empty());
}


// A record's watchers are told in the order they came, also once one of
// several went away and another came, and a watcher gone is told nothing.
TEST(KeyWatchTest, WatchersAreToldInTheOrderTheyCame)
{
    // Writes "name-id" when keys leave and "name+id" when they have arrived, so the log shows who
    // was told, in which order and with which identifier.
    struct SWatcher : detail::IKeyWatcher {
        std::vector<std::string>* log;
        std::string name;
        SWatcher(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
        void KeysLeaving(unsigned id) override { log->push_back(name + "-" + std::to_string(id)); }
        void KeysArrived(unsigned id) override { log->push_back(name + "+" + std::to_string(id)); }
    };
    std::vector<std::string> log;
    SWatcher a(log, "a"), b(log, "b"), c(log, "c");
    detail::CKeyWatch watch;
    // The scope that follows holds one CKeyChange and logs a-1 and then a+1 by its closing brace.
    watch.Add(&a, 1);
    { detail::CKeyChange const change(watch); }
    watch.Add(&b, 2);
    watch.Add(&c, 3);
    watch.Remove(&b, 2);
    // A repeated Remove does nothing. When b comes back with identifier 4 it goes behind c, so the
    // next change tells a, c, b.
    watch.Remove(&b, 2);
    watch.Add(&b, 4);
    { detail::CKeyChange const change(watch); }
    watch.Remove(&a, 1);
    watch.Remove(&c, 3);
    watch.Remove(&b, 4);
    { detail::CKeyChange const change(watch); }
    watch.Add(&c, 5);
    // The identifier is part of the registration: 9 does not match the 5 given in Add, so c stays.
    // Calling Leaving directly then gives c-5 with no arrival after it.
    watch.Remove(&c, 9);
    watch.Leaving();
    EXPECT_EQ(log, (std::vector<std::string>{"a-1", "a+1", "a-1", "c-3", "b-4", "a+1", "c+3", "b+4", "c-5"}));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
