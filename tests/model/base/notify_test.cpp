/*
 * Drives notifiers and their manager with recorders that write to one log, and compares that log
 * with the exact order expected. An announcement is delivered at once in immediate mode, waits in
 * the manager's list in hold mode and is dropped in skip mode, except for observers that refuse to
 * be held or skipped. Returning to immediate flushes the list in the order its entries were made.
 * Other tests change registrations, modes and lifetimes in the middle of a delivery or between
 * holding and flushing.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <vek/db/notify.h>

#include "recorder.h"

namespace vek {
namespace db {
namespace test {
namespace {

using M = CNotifyManager;

// Notifiers and recorders are locals of the test bodies, so they are destroyed before the manager
// and the log they use.
class NotifyTest : public ::testing::Test {
protected:
    CNotifyManager manager;
    Log log;
};

TEST_F(NotifyTest, RegisteringTwiceDeliversOnceAndUnknownUnregisterDoesNothing)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> a(log, "a"), b(log, "b");
    n.Register(&a);
    n.Register(&b);
    // The repeated registration neither adds a second call nor moves a behind b.
    n.Register(&a);
    n.UnRegister(nullptr);
    CRecorder<SThing> stranger(log, "x");
    n.UnRegister(&stranger);
    n.Notify(SThing{1, ""});
    EXPECT_EQ(log, (Log{"a:1", "b:1"}));

    n.UnRegister(&a);
    // Unregistering twice is as harmless as unregistering a stranger; b keeps its place.
    n.UnRegister(&a);
    n.Notify(SThing{2, ""});
    EXPECT_EQ(log, (Log{"a:1", "b:1", "b:2"}));
}

// What one announcement does to one observer in each mode.
TEST_F(NotifyTest, ModeTable)
{
    // Hold mode asks only whether the observer may be held: one that refuses is told at once even
    // if it may be skipped. Mode 2 asks only whether it may be skipped. The rows for 7 and -3
    // follow the rule of mode 2, and none of these leaves anything for the flush.
    struct Row {
        int mode;
        bool mayBeHeld;
        bool mayBeSkipped;
        bool toldAtOnce;
        bool toldAtFlush;
    };
    // mode, mayBeHeld, mayBeSkipped, told at once, told when the mode returns to 0
    Row const rows[] = {
        {0, true, true, true, false},   {0, false, false, true, false},
        {1, true, true, false, true},   {1, true, false, false, true},
        {1, false, true, true, false},  {2, true, true, false, false},
        {2, true, false, true, false},  {2, false, true, false, false},
        {7, true, true, false, false},  {7, false, false, true, false},
        {-3, true, true, false, false},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(::testing::Message() << "mode " << r.mode << " held " << r.mayBeHeld << " skipped "
                                          << r.mayBeSkipped);
        CNotifyManager m;
        Log l;
        CNotifier<SThing> n(m);
        CRecorder<SThing> o(l, "o", r.mayBeHeld, r.mayBeSkipped);
        n.Register(&o);
        m.SetWorkingMode(static_cast<M::eWorkingMode>(r.mode));
        EXPECT_EQ(m.GetWorkingMode(), r.mode);
        n.Notify(SThing{4, ""});
        EXPECT_EQ(l.size(), r.toldAtOnce ? 1u : 0u);
        // Cleared so that the second count shows the flush alone.
        l.clear();
        m.SetWorkingMode(M::eImmediate);
        EXPECT_EQ(l.size(), r.toldAtFlush ? 1u : 0u);
    }
}

// An observer that changes the mode changes it for the observers after it.
TEST_F(NotifyTest, ModeIsReadAfreshForEachObserver)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> switcher(log, "switcher"), patient(log, "patient"), eager(log, "eager", false, false);
    n.Register(&switcher);
    n.Register(&patient);
    n.Register(&eager);
    M::eWorkingMode next = M::eHold;
    // The first call switches to hold, so patient waits while eager, which refuses both holding
    // and skipping, is told at once. The flush calls switcher again; by then next is immediate, so
    // it does not switch back to hold and stop the flush.
    switcher.m_action = [&](SThing const&) {
        manager.SetWorkingMode(next);
        next = M::eImmediate;
    };
    n.Notify(SThing{1, ""});
    EXPECT_EQ(log, (Log{"switcher:1", "eager:1"}));
    // Back to immediate: the held entry tells all three.
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"switcher:1", "eager:1", "switcher:1", "patient:1", "eager:1"}));

    log.clear();
    // Now patient is skipped for good: no entry is made, and only eager still hears of 2.
    switcher.m_action = [&](SThing const&) { manager.SetWorkingMode(M::eSkip); };
    n.Notify(SThing{2, ""});
    EXPECT_EQ(log, (Log{"switcher:2", "eager:2"}));
}

TEST_F(NotifyTest, ExceptionOfAnObserverPassesOutAndTheRestAreNotTold)
{
    // What was delivered before the exception stays delivered, and the notifier remains usable:
    // the next announcement reaches all three in order.
    CNotifier<SThing> n(manager);
    CRecorder<SThing> first(log, "first"), failing(log, "failing"), last(log, "last");
    n.Register(&first);
    n.Register(&failing);
    n.Register(&last);
    failing.m_action = [](SThing const&) { throw std::runtime_error("observer failed"); };
    EXPECT_THROW(n.Notify(SThing{1, ""}), std::runtime_error);
    EXPECT_EQ(log, (Log{"first:1", "failing:1"}));
    failing.m_action = nullptr;
    n.Notify(SThing{2, ""});
    EXPECT_EQ(log, (Log{"first:1", "failing:1", "first:2", "failing:2", "last:2"}));
}

// A part container (the net lines of a net) equals another when their parent
// nets are the same, whatever else differs.
struct SPartList {
    unsigned parent;
    std::string tag;
    unsigned GetParentNetID() const { return parent; }
    bool operator==(SPartList const& o) const { return parent == o.parent; }
};
// Shows the tag, which equality ignores, so the log tells which of several equal objects was kept.
std::string describe(SPartList const& p) { return "net " + std::to_string(p.parent) + "/" + p.tag; }

TEST_F(NotifyTest, PartContainersOfOneParentAreHeldOnce)
{
    CNotifier<SPartList> lines(manager), other(manager);
    CRecorder<SPartList> a(log, "a"), b(log, "b");
    lines.Register(&a);
    other.Register(&b);
    manager.SetWorkingMode(M::eHold);
    // The held list belongs to the manager, so an equal object from another notifier is swallowed
    // too: "second" makes no entry and b is never told. "third" is swallowed in the same way,
    // while parent 4 gets an entry of its own.
    lines.Notify(SPartList{3, "first"});
    other.Notify(SPartList{3, "second"});
    lines.Notify(SPartList{4, "x"});
    lines.Notify(SPartList{3, "third"});
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"a:net 3/first", "a:net 4/x"}));
}

TEST_F(NotifyTest, HoldKeepsOneEntryPerObjectAndFlushTellsEachObserverOnce)
{
    CNotifier<SThing> change(manager);
    CRecorder<SThing> a(log, "a"), b(log, "b");
    change.Register(&a);
    change.Register(&b);
    manager.SetWorkingMode(M::eHold);
    // Equality of these things goes by their id, so the three announcements of 3 make one entry
    // and 5 makes another. The flush finishes one entry for all observers before it takes the
    // next.
    change.Notify(SThing{3, "first"});
    change.Notify(SThing{3, "second"});
    change.Notify(SThing{3, "third"});
    change.Notify(SThing{5, ""});
    EXPECT_TRUE(log.empty());
    manager.SetWorkingMode(M::eImmediate);
    // The entry keeps the object of the first announcement.
    EXPECT_EQ(log, (Log{"a:3/first", "b:3/first", "a:5", "b:5"}));
    log.clear();
    // The first flush emptied the list, so switching to immediate again has nothing to deliver.
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotifyTest, HeldAddSwallowsLaterChangeOfTheSameEntity)
{
    // Entries are compared by the object and not by the notifier that raised them, so the change
    // of 9 finds the held addition and is dropped; onChange hears nothing.
    CNotifier<SThing> add(manager), change(manager);
    CRecorder<SThing> onAdd(log, "add"), onChange(log, "change");
    add.Register(&onAdd);
    change.Register(&onChange);
    manager.SetWorkingMode(M::eHold);
    add.Notify(SThing{9, ""});
    change.Notify(SThing{9, ""});
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"add:9"}));
}

TEST_F(NotifyTest, EntriesOfDifferentTypesWithEqualValuesAreKept)
{
    CNotifier<SThing> things(manager);
    CNotifier<int> numbers(manager);
    CNotifier<CID<unsigned, SThing>> ids(manager);
    CRecorder<SThing> t(log, "t");
    CRecorder<int> i(log, "i");
    CRecorder<CID<unsigned, SThing>> d(log, "d");
    things.Register(&t);
    numbers.Register(&i);
    ids.Register(&d);
    manager.SetWorkingMode(M::eHold);
    // Three zeros of three types make three entries. Only the second plain 0 is a duplicate, and
    // identifier 1 differs from identifier 0, which leaves four entries.
    things.Notify(SThing{0, ""});
    numbers.Notify(0);
    ids.Notify(0u);
    numbers.Notify(0);
    ids.Notify(1u);
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"t:0", "i:0", "d:#0", "d:#1"}));
}

TEST_F(NotifyTest, ObserverRefusingHoldIsToldAtOnceAndAgainAtFlush)
{
    CNotifier<SThing> n(manager);
    // The flag after the label answers mayBeHeld; the one after that, where given, answers
    // mayBeSkipped.
    CRecorder<SThing> patient(log, "patient"), eager(log, "eager", false);
    n.Register(&patient);
    n.Register(&eager);
    manager.SetWorkingMode(M::eHold);
    // Each announcement reaches eager at once, while patient's share is merged into one entry.
    // That entry does not record who was already told: its flush goes through the whole list, so
    // eager hears of 1 a third time.
    n.Notify(SThing{1, ""});
    n.Notify(SThing{1, ""});
    EXPECT_EQ(log, (Log{"eager:1", "eager:1"}));
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"eager:1", "eager:1", "patient:1", "eager:1"}));
}

// A host observer may change as it answers: here it lets only its first
// announcement wait, and lets only every other one be skipped.
class CRationingObserver : public CObserver<int> {
public:
    explicit CRationingObserver(Log& log) : m_log(log) {}
    void notify(int const& value) override { m_log.push_back(std::to_string(value)); }
    // True for the first question only, since the counter moves with each answer.
    bool mayBeHeld() override { return m_holds++ == 0; }
    // True for the first, third and fifth question, false for those between.
    bool mayBeSkipped() override { return m_skips++ % 2 == 0; }

private:
    Log& m_log;
    int m_holds = 0;
    int m_skips = 0;
};

TEST_F(NotifyTest, ObserverAnswersMayChangeTheObserver)
{
    CNotifier<int> n(manager);
    CRationingObserver o(log);
    n.Register(&o);
    manager.SetWorkingMode(M::eHold);
    // The answers depend on how often they are asked, so the log also shows one question per
    // announcement. 1 is held and 2 is refused and told at once; in skip mode 3 and 5 are dropped
    // while 4 is told. An extra question would shift this pattern.
    n.Notify(1);
    n.Notify(2);
    EXPECT_EQ(log, (Log{"2"}));
    manager.SetWorkingMode(M::eSkip);
    n.Notify(3);
    n.Notify(4);
    n.Notify(5);
    EXPECT_EQ(log, (Log{"2", "4"}));
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"2", "4", "1"}));
}

TEST_F(NotifyTest, SkipHoldsNothingAndKeepsWhatWasHeldBefore)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> o(log, "o");
    n.Register(&o);
    manager.SetWorkingMode(M::eHold);
    n.Notify(SThing{1, ""});
    manager.SetWorkingMode(M::eSkip);
    n.Notify(SThing{2, ""});
    // Moving between hold and skip does not flush; only the return to immediate does. 1 therefore
    // survives both switches, while 2, announced in skip mode, left no entry.
    manager.SetWorkingMode(M::eHold);
    manager.SetWorkingMode(M::eSkip);
    EXPECT_TRUE(log.empty());
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"o:1"}));
}

TEST_F(NotifyTest, ValuesAreHeldAsCopies)
{
    CNotifier<int> n(manager);
    CNotifier<CID<unsigned, SThing>> current(manager);
    CRecorder<int> o(log, "o");
    CRecorder<CID<unsigned, SThing>> c(log, "c");
    n.Register(&o);
    current.Register(&c);
    manager.SetWorkingMode(M::eHold);
    {
        // Gone before the flush, so the entry must own its value and not refer to this variable.
        int const temporary = 0;
        n.Notify(temporary);
    }
    CID<unsigned, SThing> field = 4u;
    current.Notify(field);
    // Changed after the announcement: the flush still reports 4, the value at the time of the
    // call.
    field = 8u;
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"o:0", "c:#4"}));
}

TEST_F(NotifyTest, HeldEntryOfADestroyedNotifierIsDropped)
{
    auto doomed = std::make_unique<CNotifier<SThing>>(manager);
    CNotifier<SThing> survivor(manager);
    CRecorder<SThing> o(log, "o");
    doomed->Register(&o);
    survivor.Register(&o);
    manager.SetWorkingMode(M::eHold);
    doomed->Notify(SThing{1, ""});
    survivor.Notify(SThing{2, ""});
    // The entry does not keep its notifier alive. The observer is alive and registered with both
    // notifiers, so only the loss of the notifier explains why 1 is missing.
    doomed.reset();
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"o:2"}));
}

TEST_F(NotifyTest, DestroyedObserverIsSkippedAndForgotten)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> first(log, "first");
    auto gone = std::make_unique<CRecorder<SThing>>(log, "gone");
    n.Register(&first);
    n.Register(gone.get());
    manager.SetWorkingMode(M::eHold);
    n.Notify(SThing{1, ""});
    // Destroyed without unregistering, between the holding and the flush. The entry still reaches
    // first, and the later direct announcement passes over the dead registration as well.
    gone.reset();
    manager.SetWorkingMode(M::eImmediate);
    n.Notify(SThing{2, ""});
    EXPECT_EQ(log, (Log{"first:1", "first:2"}));

    // A new observer at whatever address is a new registration.
    auto fresh = std::make_unique<CRecorder<SThing>>(log, "fresh");
    // The allocator may reuse the old address, so a registration left from gone must not make this
    // one look like a duplicate.
    n.Register(fresh.get());
    n.Notify(SThing{3, ""});
    EXPECT_EQ(log, (Log{"first:1", "first:2", "first:3", "fresh:3"}));
}

// Owners often unregister from their destructors, after a part may already
// have destroyed the observer: the address alone must be enough.
TEST_F(NotifyTest, UnregisteringADestroyedObserverTouchesNothing)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> kept(log, "kept");
    auto gone = std::make_unique<CRecorder<SThing>>(log, "gone");
    // Taken while the observer lives, and used after its destruction only as a value to compare,
    // never to reach the object.
    CObserver<SThing>* const address = gone.get();
    n.Register(address);
    n.Register(&kept);
    gone.reset();
    n.UnRegister(address);
    n.Notify(SThing{1, ""});
    EXPECT_EQ(log, (Log{"kept:1"}));
}

TEST_F(NotifyTest, NotifierWithoutOrAfterItsManagerDeliversAtOnce)
{
    CNotifier<SThing> loose;
    CRecorder<SThing> o(log, "o");
    loose.Register(&o);
    loose.Notify(SThing{1, ""});

    auto m = std::make_unique<CNotifyManager>();
    CNotifier<SThing> bound(*m);
    bound.Register(&o);
    // Skip mode drops 2 while the manager exists. Once it is destroyed its mode no longer applies,
    // and 3 is delivered at once, as it is for a notifier that never had a manager.
    m->SetWorkingMode(M::eSkip);
    bound.Notify(SThing{2, ""});
    m.reset();
    bound.Notify(SThing{3, ""});
    EXPECT_EQ(log, (Log{"o:1", "o:3"}));
}

// A lone observer that changes the list while it is told: the one it adds
// waits for the next announcement, and the notifier may go meanwhile.
TEST_F(NotifyTest, LoneObserverMayReplaceItselfOrDestroyItsNotifierWhileTold)
{
    auto n = std::make_unique<CNotifier<SThing>>(manager);
    CRecorder<SThing> first(log, "first"), second(log, "second");
    // Adds second before removing itself. Although second is registered when the call returns,
    // announcement 1 does not go on to it; 2 reaches second alone.
    first.m_action = [&](SThing const&) {
        n->Register(&second);
        n->UnRegister(&first);
    };
    n->Register(&first);
    n->Notify(SThing{1, ""});
    n->Notify(SThing{2, ""});
    // Destroys the notifier from within its own Notify, which must finish without touching it
    // again.
    second.m_action = [&](SThing const&) { n.reset(); };
    n->Notify(SThing{3, ""});
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(log, (Log{"first:1", "second:2", "second:3"}));
}

// Empty says whether an announcement would reach anybody registered.
TEST_F(NotifyTest, EmptyUntilAnObserverIsRegisteredAndAfterItLeaves)
{
    CNotifier<SThing> loose;
    CNotifier<SThing> bound(manager);
    EXPECT_TRUE(detail::SNotifierAccess::Empty(loose));
    EXPECT_TRUE(detail::SNotifierAccess::Empty(bound));
    CRecorder<SThing> o(log, "o");
    bound.Register(&o);
    // Copied while o is registered. The copy has its own list, so it is still not empty after o
    // leaves the original.
    CNotifier<SThing> const copy(bound);
    EXPECT_FALSE(detail::SNotifierAccess::Empty(bound));
    EXPECT_FALSE(detail::SNotifierAccess::Empty(copy));
    EXPECT_TRUE(detail::SNotifierAccess::Empty(CNotifier<SThing>(manager)));
    bound.UnRegister(&o);
    EXPECT_TRUE(detail::SNotifierAccess::Empty(bound));
    EXPECT_FALSE(detail::SNotifierAccess::Empty(copy));
}

// Observer lists come from memory their manager's empty list holds: a
// notifier makes its own list, and copies it, after the manager is gone.
TEST_F(NotifyTest, NotifierMakesAndCopiesItsListAfterItsManagerIsGone)
{
    auto m = std::make_unique<CNotifyManager>();
    auto bound = std::make_unique<CNotifier<SThing>>(*m);
    CNotifier<SThing> early(*m);
    CRecorder<SThing> o(log, "o"), p(log, "p");
    early.Register(&p);
    // Three cases outlive the manager: early already has a list, bound has to make its first one
    // now, and copy must take that list over before bound is destroyed.
    m.reset();
    bound->Register(&o);
    CNotifier<SThing> copy(*bound);
    bound.reset();
    copy.Notify(SThing{1, ""});
    early.Notify(SThing{2, ""});
    EXPECT_EQ(log, (Log{"o:1", "p:2"}));
}

// The observer list grows from one entry to many and shrinks again, in
// registration order throughout, copies included.
TEST_F(NotifyTest, ObserverListKeepsRegistrationOrderAsItGrowsAndShrinks)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> a(log, "a"), b(log, "b"), c(log, "c"), d(log, "d");
    n.Register(&a);
    n.Notify(SThing{1, ""});
    n.Register(&b);
    n.Register(&c);
    // Removing the first of three must move the others up in order. The list is then b, c; d joins
    // at the end, and the repeated registration of b changes nothing, so the copy starts with b,
    // c, d.
    n.UnRegister(&a);
    n.Register(&d);
    n.Register(&b);
    CNotifier<SThing> copy(n);
    n.Notify(SThing{2, ""});
    n.UnRegister(&b);
    n.UnRegister(&c);
    n.UnRegister(&d);
    // The list is empty again, so 3 reaches nobody. Registering a afterwards has to work as on a
    // new notifier, and copy still has all three of its observers.
    n.Notify(SThing{3, ""});
    n.Register(&a);
    n.Notify(SThing{4, ""});
    copy.Notify(SThing{5, ""});
    EXPECT_EQ(log, (Log{"a:1", "b:2", "c:2", "d:2", "a:4", "b:5", "c:5", "d:5"}));
}

// Notifiers of one manager that nobody has registered on yet, copies of them
// and notifiers of another event type: each keeps its own observers, also
// when the first registration comes after the manager is gone.
TEST_F(NotifyTest, FreshNotifiersOfOneManagerStayIndependent)
{
    auto m = std::make_unique<CNotifyManager>();
    CNotifier<SThing> first(*m), second(*m);
    // Copied before either has an observer: whatever the two share while empty must be parted at
    // the first registration, or a and b would each hear both announcements.
    CNotifier<SThing> copy(first);
    CNotifier<int> other(*m);
    CNotifier<SThing> late(*m);
    CRecorder<SThing> a(log, "a"), b(log, "b"), c(log, "c");
    CRecorder<int> d(log, "d");
    first.Register(&a);
    copy.Register(&b);
    other.Register(&d);
    // Nobody ever registers on second, so 1 and later 6 must not appear, although its siblings
    // have observers by then.
    second.Notify(SThing{1, ""});
    first.Notify(SThing{2, ""});
    copy.Notify(SThing{3, ""});
    other.Notify(4);
    m->SetWorkingMode(M::eSkip);
    m.reset();
    // The first registration comes after the manager went away in skip mode; 5 is still delivered,
    // because no mode is left to consult.
    late.Register(&c);
    late.Notify(SThing{5, ""});
    second.Notify(SThing{6, ""});
    EXPECT_EQ(log, (Log{"a:2", "b:3", "d:4", "c:5"}));
}

TEST_F(NotifyTest, CopiedNotifierHasTheRegistrationsAndIsIndependent)
{
    CNotifier<SThing> original(manager);
    CRecorder<SThing> a(log, "a"), b(log, "b"), c(log, "c");
    original.Register(&a);
    CNotifier<SThing> copy(original);
    // Changes are made on both sides after the copy: b joins the copy only, while a leaves and c
    // joins the original only. The copy then tells a and b, the original c.
    copy.Register(&b);
    original.UnRegister(&a);
    original.Register(&c);
    copy.Notify(SThing{1, ""});
    original.Notify(SThing{2, ""});
    EXPECT_EQ(log, (Log{"a:1", "b:1", "c:2"}));

    // Made without a manager, so an announcement that waits proves that the assignment brought the
    // manager along with the observers.
    CNotifier<SThing> assigned;
    assigned = copy;
    manager.SetWorkingMode(M::eHold);
    assigned.Notify(SThing{3, ""});
    EXPECT_EQ(log.size(), 3u);  // the manager came along
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"a:1", "b:1", "c:2", "a:3", "b:3"}));
}

// Registration changes made by an observer while the notifier is calling it.
TEST_F(NotifyTest, ObserversChangingTheListDuringDelivery)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> a(log, "a"), b(log, "b"), c(log, "c"), late(log, "late");
    n.Register(&a);
    n.Register(&b);
    n.Register(&c);
    // The list becomes a, c, late. Removal takes effect within the running delivery, an addition
    // only after it.
    a.m_action = [&](SThing const&) {
        n.UnRegister(&b);
        n.Register(&late);
    };
    n.Notify(SThing{1, ""});
    // b was unregistered before its turn; late waits for the next announcement.
    EXPECT_EQ(log, (Log{"a:1", "c:1"}));
    // During announcement 2 the list turns from a, c, late into c, late, b. The observer b returns
    // at the end, not to its old place, and hears only announcement 3.
    a.m_action = [&](SThing const&) {
        n.UnRegister(&a);
        n.Register(&b);
    };
    log.clear();
    n.Notify(SThing{2, ""});
    n.Notify(SThing{3, ""});
    EXPECT_EQ(log, (Log{"a:2", "c:2", "late:2", "c:3", "late:3", "b:3"}));
}

TEST_F(NotifyTest, ObserverMayDestroyTheNotifierCallingIt)
{
    auto n = std::make_unique<CNotifier<SThing>>(manager);
    CRecorder<SThing> killer(log, "killer"), next(log, "next");
    n->Register(&killer);
    n->Register(&next);
    // The pointer is reset while Notify is still running on the object. The rest of the delivery
    // goes on, so next is told although the notifier no longer exists.
    killer.m_action = [&](SThing const&) { n.reset(); };
    n->Notify(SThing{1, ""});
    EXPECT_EQ(log, (Log{"killer:1", "next:1"}));
    EXPECT_EQ(n, nullptr);
}

TEST_F(NotifyTest, ObserverMayDestroyALaterObserver)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> first(log, "first");
    auto second = std::make_unique<CRecorder<SThing>>(log, "second");
    n.Register(&first);
    n.Register(second.get());
    // The observer dies after the delivery began but before its turn, so whether it is alive has
    // to be checked just before each call and not once at the start.
    first.m_action = [&](SThing const&) { second.reset(); };
    n.Notify(SThing{1, ""});
    EXPECT_EQ(log, (Log{"first:1"}));
}

TEST_F(NotifyTest, AnnouncementsDuringTheFlushAreDeliveredAtOnce)
{
    CNotifier<SThing> outer(manager), inner(manager);
    CRecorder<SThing> relay(log, "relay"), end(log, "end");
    outer.Register(&relay);
    inner.Register(&end);
    // The relayed things get identifiers 100 higher, so the log shows which entry caused each one.
    relay.m_action = [&](SThing const& t) { inner.Notify(SThing{t.id + 100, ""}); };
    manager.SetWorkingMode(M::eHold);
    outer.Notify(SThing{1, ""});
    outer.Notify(SThing{2, ""});
    EXPECT_TRUE(log.empty());
    // The mode is already immediate while entries fire, so 101 is delivered within entry 1 and
    // comes before relay:2, instead of being held behind it.
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"relay:1", "end:101", "relay:2", "end:102"}));
}

TEST_F(NotifyTest, ExceptionDuringTheFlushKeepsEveryEntry)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> o(log, "o");
    n.Register(&o);
    bool fail = true;
    // Fails on the second entry only, so one entry has fired and one is untried when the exception
    // leaves the flush.
    o.m_action = [&](SThing const& t) {
        if (fail && t.id == 2)
            throw std::runtime_error("observer failed");
    };
    manager.SetWorkingMode(M::eHold);
    n.Notify(SThing{1, ""});
    n.Notify(SThing{2, ""});
    n.Notify(SThing{3, ""});
    // The mode has changed although the flush failed. All three entries stay, including 1, which
    // was already delivered; a later flush therefore tells it again.
    EXPECT_THROW(manager.SetWorkingMode(M::eImmediate), std::runtime_error);
    EXPECT_EQ(manager.GetWorkingMode(), M::eImmediate);
    EXPECT_EQ(log, (Log{"o:1", "o:2"}));
    // Still held, so holding the same entity again adds nothing.
    manager.SetWorkingMode(M::eHold);
    // Merged into the entry that is still held: the final log shows 1 without "again", which is
    // the object of the first announcement.
    n.Notify(SThing{1, "again"});
    fail = false;
    log.clear();
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"o:1", "o:2", "o:3"}));
}

TEST_F(NotifyTest, ModeChangesDuringTheFlush)
{
    CNotifier<SThing> n(manager);
    CRecorder<SThing> o(log, "o");
    n.Register(&o);
    o.m_action = [&](SThing const& t) {
        if (t.id == 1) {
            // A nested switch to immediate does not start a second flush.
            manager.SetWorkingMode(M::eImmediate);
            // Stops the flush once this entry is done. Entries 2 and 3 stay ahead of the two
            // announced next, so the list becomes 2, 3, re-held 1, 4.
            manager.SetWorkingMode(M::eHold);
            n.Notify(SThing{1, "re-held"});
            n.Notify(SThing{4, ""});
        }
    };
    manager.SetWorkingMode(M::eHold);
    n.Notify(SThing{1, ""});
    n.Notify(SThing{2, ""});
    n.Notify(SThing{3, ""});
    manager.SetWorkingMode(M::eImmediate);
    // The switch back to hold stopped the flush after the first entry; the
    // fired entry no longer swallows new announcements of its entity.
    EXPECT_EQ(log, (Log{"o:1"}));
    EXPECT_EQ(manager.GetWorkingMode(), M::eHold);
    // Without this the re-held 1 would run the action again and stop the second flush before 4.
    o.m_action = nullptr;
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"o:1", "o:2", "o:3", "o:1/re-held", "o:4"}));
}

TEST_F(NotifyTest, ManagerCopiesShareModeAndHeldList)
{
    CNotifyManager copy(manager);
    CNotifier<SThing> n(copy);
    CRecorder<SThing> o(log, "o");
    n.Register(&o);
    manager.SetWorkingMode(M::eHold);
    EXPECT_EQ(copy.GetWorkingMode(), M::eHold);
    n.Notify(SThing{1, ""});
    // Points copy at a new manager. The notifier made from it stays with the state shared with
    // manager, and its held entry is neither delivered nor lost by the assignment.
    copy = CNotifyManager();
    EXPECT_TRUE(log.empty());
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"o:1"}));
}

TEST_F(NotifyTest, HandMadeHeldNotificationsWithoutHash)
{
    // An entry written by hand that supplies only fire and IsSame. It shares the held list with
    // entries raised by notifiers, so both kinds are compared and must keep their common order.
    struct SPlain : M::IHoldedNotify {
        SPlain(Log& l, int k) : log(&l), key(k) {}
        void fire() override { log->push_back("plain:" + std::to_string(key)); }
        bool IsSame(M::IHoldedNotify const& o) const override
        {
            // The argument may be an entry of another type; the cast then gives null, and the two
            // count as different.
            auto const* p = dynamic_cast<SPlain const*>(&o);
            return p && p->key == key;
        }
        // Not owned: the log must outlive the entry, which writes to it when fired.
        Log* log;
        int key;
    };
    CNotifier<SThing> n(manager);
    CRecorder<SThing> o(log, "o");
    n.Register(&o);
    manager.SetWorkingMode(M::eHold);
    manager.AddHoldedNotify(boost::make_shared<SPlain>(log, 1));
    n.Notify(SThing{1, ""});
    // Same key as the first, so it is dropped even though a notifier's entry lies between them.
    // Key 2 is kept, and the null pointer below is ignored.
    manager.AddHoldedNotify(boost::make_shared<SPlain>(log, 1));
    manager.AddHoldedNotify(boost::make_shared<SPlain>(log, 2));
    manager.AddHoldedNotify(nullptr);
    manager.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"plain:1", "o:1", "plain:2"}));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
