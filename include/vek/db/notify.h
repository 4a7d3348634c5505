#ifndef VEK_DB_NOTIFY_H
#define VEK_DB_NOTIFY_H

// Change notification: observers registered on notifiers, delivered at once,
// held until the host returns to immediate delivery, or skipped, as the
// database's notify manager says.
//
// Lifetime rules, so that no path reaches a destroyed object:
// - a notifier keeps its observer list in a counted core (until its first
//   registration, the empty one its manager shares out); Notify works on its
//   own share of the core, so an observer may destroy the notifier calling it;
// - an observer carries a liveness token; a notifier skips, and forgets, an
//   observer destroyed without unregistering;
// - a held notification keeps its own copy of the object announced (entity
//   handles share their record, so the entity stays alive; numbers and
//   identifiers are values) and a share of the notifier's core that does not
//   count as its owner:
//   when the notifier is gone by the time the entry fires, the entry is dropped;
// - notifiers refer to the manager weakly: once it is gone they deliver at once.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>
#include <boost/iterator/filter_iterator.hpp>
#include <boost/iterator/transform_iterator.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vek/db/id.h>
#include <vek/db/onelist.h>

namespace vek {
namespace db {

template <class T>
class CNotifier;
namespace detail {
struct CNotifierCore;
// Whether a notifier would tell anybody, for the library's own forwarders.
struct SNotifierAccess {
    template <class T>
    static bool Empty(CNotifier<T> const& notifier)
    {
        return notifier.Empty();
    }
};
}

// Decides for the whole database how announcements reach observers. A handle:
// copies share the mode and the held notifications.
class CNotifyManager {
public:
    // Any value other than eImmediate and eHold acts as eSkip.
    enum eWorkingMode : int { eImmediate = 0, eHold = 1, eSkip = 2 };

    // A notification kept back while the mode is eHold.
    class IHoldedNotify {
    public:
        virtual ~IHoldedNotify();
        // Delivers the notification now.
        virtual void fire() = 0;
        // True when other announces the same object (same type, equal object).
        virtual bool IsSame(IHoldedNotify const& other) const = 0;
        // A hash consistent with IsSame; 0 means "unknown" and costs a linear
        // comparison with every held entry.
        virtual std::size_t HashValue() const { return 0; }
    };

    // Immediate mode, nothing held.
    CNotifyManager();
    CNotifyManager(CNotifyManager const&) = default;
    CNotifyManager& operator=(CNotifyManager const&) = default;
    // Tells nobody, not even about what is still held.
    ~CNotifyManager();

    // Stores the mode; switching to eImmediate then fires the held
    // notifications in the order they were first held and forgets them. A
    // switch away from eImmediate made by an observer during that flush stops
    // it: what has not fired stays held. A flush is never nested. An
    // exception of an observer passes out with every entry still held.
    void SetWorkingMode(eWorkingMode mode);
    eWorkingMode GetWorkingMode() const;

    // Keeps h unless a held notification not yet fired IsSame as h.
    void AddHoldedNotify(boost::shared_ptr<IHoldedNotify> h);

private:
    template <class T>
    friend class CNotifier;
    friend struct detail::CNotifierCore;
    struct SRecord;
    // The shared empty observer list of this manager's notifiers, with a
    // share for the caller.
    detail::CNotifierCore* BlankCore() const;
    explicit CNotifyManager(boost::shared_ptr<SRecord> record);
    boost::shared_ptr<SRecord> m_record;
};

// Receives the announcements of one event. Whoever registers an observer owns
// it; notifiers keep plain pointers and skip observers that were destroyed.
template <class T>
class CObserver {
public:
    // Receives the entity or value announced.
    virtual void notify(T const& object) = 0;
    // In hold mode: true lets the announcement wait until the flush.
    virtual bool mayBeHeld() { return true; }
    // In skip mode: true lets the announcement be dropped.
    virtual bool mayBeSkipped() { return true; }
    virtual ~CObserver() = default;

protected:
    CObserver() = default;
    // A copy is another observer: it is registered nowhere.
    CObserver(CObserver const&) : CObserver() {}
    CObserver& operator=(CObserver const&) { return *this; }

    // The token that notifiers hold weakly: expired once the observer is
    // gone. The observer's own, made at its first registration; an observer
    // that lives and dies with an object owned by a shared pointer may give
    // that object's instead, unless it already gave its own.
    virtual boost::weak_ptr<void const> Liveness()
    {
        if (!m_alive)
            m_alive = boost::make_shared<char>();
        return m_alive;
    }
    bool HasOwnLiveness() const { return static_cast<bool>(m_alive); }

private:
    friend class CNotifier<T>;
    boost::shared_ptr<char> m_alive;
};

namespace detail {

// The hash of an announced object for the held-notification index: the
// identifier of an entity, the parent's identifier of a part container that
// compares by its parent (the net lines of a net), the value of a number or
// identifier, else unknown. It must agree with T's operator==; a T whose
// operator== compares something else specialises this template.
template <class T, class = void>
struct SHeldHash {
    static std::size_t Get(T const&) { return 0; }
};
template <class T, class = void>
struct SHasGetID : std::false_type {};
template <class T>
struct SHasGetID<T, std::void_t<decltype(static_cast<unsigned>(std::declval<T const&>().GetID()))>>
    : std::true_type {};
template <class T>
struct SHeldHash<T, std::enable_if_t<!SHasGetID<T>::value,
                                     std::void_t<decltype(static_cast<unsigned>(
                                         std::declval<T const&>().GetParentNetID()))>>> {
    static std::size_t Get(T const& v) { return static_cast<std::size_t>(static_cast<unsigned>(v.GetParentNetID())); }
};
template <class T>
struct SHeldHash<T, std::enable_if_t<std::is_integral<T>::value || std::is_enum<T>::value>> {
    static std::size_t Get(T const& v) { return static_cast<std::size_t>(v); }
};
template <class V, class U>
struct SHeldHash<CID<V, U>> {
    static std::size_t Get(CID<V, U> const& v) { return static_cast<std::size_t>(static_cast<V>(v)); }
};
template <class T>
struct SHeldHash<T, std::enable_if_t<SHasGetID<T>::value>> {
    static std::size_t Get(T const& v) { return static_cast<std::size_t>(static_cast<unsigned>(v.GetID())); }
};

// While an observer runs, what it changes counts as a change from outside,
// also inside an operation that accounts for its own changes.
class CObserverCall {
public:
    CObserverCall();
    ~CObserverCall();
    CObserverCall(CObserverCall const&) = delete;
    CObserverCall& operator=(CObserverCall const&) = delete;

private:
    int m_saved[2];  // the quiet depths of the change watches
};

}  // namespace detail

namespace detail {

// The observer list of a notifier, apart from the observers' type so that
// every notifier of a database can share one empty list until its first
// registration. Counted by hand: `refs` keeps the memory (the notifier, a
// delivery under way, held notifications), `owners` the liveness that a held
// notification asks for (the notifier and deliveries under way).
struct CNotifierCore {
    // An observer and its liveness token: an observer created later at the
    // same address is another entry.
    struct SEntry {
        void* observer;
        boost::weak_ptr<void const> alive;
        bool Same(SEntry const& o) const
        {
            return observer == o.observer && !alive.owner_before(o.alive) && !o.alive.owner_before(alive);
        }
        bool Live() const { return !alive.expired(); }
    };
    struct SHeld {
        static bool Is(SEntry const& e) { return e.observer != nullptr; }
    };
    // The observers in registration order.
    using entries_type = COneList<SEntry, SHeld>;

    // Without atomics, like owners: a database, and with it every notifier of
    // its manager, is used by one thread at a time.
    unsigned refs = 1;
    unsigned owners = 1;
    unsigned changes = 0;  // bumped by every register and unregister
    bool blank = false;    // the shared empty list of a manager: never written
    // A notifier's own list keeps its manager's empty list, which knows the
    // manager (weakly): one pointer here instead of a weak pointer.
    CNotifierCore* managerList = nullptr;
    entries_type observers;

    // The manager, when there is one still.
    boost::shared_ptr<CNotifyManager::SRecord> Manager() const;

    static void Acquire(CNotifierCore* core) { ++core->refs; }
    static void Release(CNotifierCore* core)
    {
        if (--core->refs != 0)
            return;
        if (core->blank) {
            DeleteBlank(core);
            return;
        }
        Delete(core);
    }
    // A notifier's own list, taking over the caller's share of managerList
    // (its manager's empty list, or none), whose memory pool it comes from.
    static CNotifierCore* New(CNotifierCore* managerList);

private:
    static void DeleteBlank(CNotifierCore* core);
    // Gives the memory back, then the share of managerList.
    static void Delete(CNotifierCore* core);
};

}  // namespace detail

// The observer list of one event of one entity or container. T is copied
// into held notifications and compared with its operator==.
template <class T>
class CNotifier {
    using SCore = detail::CNotifierCore;
    using SEntry = SCore::SEntry;
    using entries_type = SCore::entries_type;
    struct SLive {
        bool operator()(SEntry const& e) const { return e.Live(); }
    };
    struct SPointer {
        CObserver<T>* operator()(SEntry const& e) const { return static_cast<CObserver<T>*>(e.observer); }
    };
    // A delivery's share of a core: the core stays, and counts as its
    // notifier's, while observers run.
    class CShare {
    public:
        explicit CShare(SCore* core) : m_core(core)
        {
            SCore::Acquire(core);
            ++core->owners;
        }
        CShare(CShare const&) = delete;
        CShare& operator=(CShare const&) = delete;
        ~CShare()
        {
            --m_core->owners;
            SCore::Release(m_core);
        }

    private:
        SCore* m_core;
    };

public:
    class CHoldedNotify;

    // Without a manager every announcement is delivered at once.
    CNotifier() = default;
    explicit CNotifier(CNotifyManager& manager) : m_core(manager.BlankCore()) {}
    explicit CNotifier(CNotifyManager* manager) : m_core(manager ? manager->BlankCore() : nullptr) {}
    // Copies the registrations; the two notifiers are independent afterwards.
    CNotifier(CNotifier const& other) : m_core(other.CopyCore()) {}
    CNotifier& operator=(CNotifier const& other)
    {
        if (this != &other) {
            SCore* const core = other.CopyCore();
            Drop();
            m_core = core;
        }
        return *this;
    }
    // Tells nobody; held notifications it raised are dropped when they fire.
    ~CNotifier() { Drop(); }

    // Appends the observer unless it is registered already.
    void Register(CObserver<T>* observer)
    {
        if (!observer)
            return;
        SEntry entry{observer, observer->Liveness()};
        SCore& core = Core();
        Purge(core);
        for (SEntry const& e : core.observers)
            if (e.Same(entry))
                return;
        core.observers.push_back(std::move(entry));
        ++core.changes;
    }

    // Removes the observer when it is registered; otherwise nothing. The
    // observer is not touched, so the address of one already destroyed may
    // be passed.
    void UnRegister(CObserver<T>* observer)
    {
        if (!m_core || m_core->blank || !observer)
            return;
        SCore& core = *m_core;
        for (auto it = core.observers.begin(); it != core.observers.end(); ++it) {
            // Only a live entry is this observer; a dead one at the same address is purged below.
            if (it->observer == observer && it->Live()) {
                core.observers.erase(it);
                ++core.changes;
                break;
            }
        }
        Purge(core);
    }

    // Tells each observer registered now, in registration order, reading the
    // mode afresh for each: immediate tells it; hold keeps one held
    // notification per object (unless the observer refuses holding); skip
    // drops it (unless the observer refuses skipping). An observer registered
    // during the call is not told this time; one unregistered before its turn
    // is not told. An exception of an observer passes out; later ones are not told.
    void Notify(T const& object)
    {
        if (m_core)
            Deliver(m_core, object);
    }

protected:
    using const_iterator = boost::transform_iterator<
        SPointer, boost::filter_iterator<SLive, typename entries_type::const_iterator>>;
    // The registered observers that still exist, in registration order.
    const_iterator begin() const { return MakeIterator(Entries().begin()); }
    const_iterator end() const { return MakeIterator(Entries().end()); }

private:
    friend struct detail::SNotifierAccess;
    // True while nobody is registered: Notify would then tell nobody, so a
    // caller may skip making what it would announce.
    bool Empty() const { return !m_core || m_core->observers.empty(); }

    entries_type const& Entries() const
    {
        static entries_type const none;
        return m_core ? m_core->observers : none;
    }
    const_iterator MakeIterator(typename entries_type::const_iterator it) const
    {
        return const_iterator(boost::make_filter_iterator(SLive(), it, Entries().end()), SPointer());
    }

    // Gives up this notifier's share; a held notification that fires later
    // finds its core without owner and is dropped.
    void Drop()
    {
        if (!m_core)
            return;
        if (!m_core->blank)
            --m_core->owners;
        SCore::Release(m_core);
        m_core = nullptr;
    }
    // The notifier's own list, made at the first registration.
    SCore& Core()
    {
        if (!m_core || m_core->blank) {
            // The notifier's share of the empty list passes to its own list.
            m_core = SCore::New(m_core);
        }
        return *m_core;
    }
    SCore* CopyCore() const
    {
        if (!m_core)
            return nullptr;
        if (m_core->blank) {
            SCore::Acquire(m_core);
            return m_core;
        }
        SCore* const core = SCore::New(m_core->managerList);
        if (core->managerList)
            SCore::Acquire(core->managerList);
        try {
            core->observers = m_core->observers;
        } catch (...) {
            // The new list goes, and with it its share of the manager's.
            SCore::Release(core);
            throw;
        }
        return core;
    }
    static void Purge(SCore& core)
    {
        auto dead = [](SEntry const& e) { return !e.Live(); };
        auto first = std::remove_if(core.observers.begin(), core.observers.end(), dead);
        if (first != core.observers.end()) {
            core.observers.erase(first, core.observers.end());
            ++core.changes;
        }
    }
    static bool StillRegistered(SCore const& core, SEntry const& entry)
    {
        for (SEntry const& e : core.observers)
            if (e.Same(entry))
                return true;
        return false;
    }

    // The delivery itself, on a share of the core so that it survives the
    // notifier (an observer may destroy it); also what a held notification fires.
    static void Deliver(SCore* core, T const& object)
    {
        if (core->observers.empty())
            return;
        CShare const share(core);
        detail::CObserverCall const call;
        // Most notifiers have one observer: it is told without a copy of its entry.
        if (core->observers.begin() + 1 == core->observers.end()) {
            SEntry const& only = *core->observers.begin();
            if (only.Live())
                Tell(core, static_cast<CObserver<T>*>(only.observer), object);
            return;
        }
        // A few more: their copy needs no allocation.
        boost::container::small_vector<SEntry, 4> const snapshot(core->observers.begin(), core->observers.end());
        unsigned const changes = core->changes;
        for (SEntry const& entry : snapshot) {
            if (core->changes != changes && !StillRegistered(*core, entry))
                continue;
            if (entry.Live())
                Tell(core, static_cast<CObserver<T>*>(entry.observer), object);
        }
    }
    // One observer's turn, in the mode read now.
    static void Tell(SCore* core, CObserver<T>* observer, T const& object)
    {
        boost::shared_ptr<CNotifyManager::SRecord> record = core->Manager();
        if (!record) {
            observer->notify(object);
            return;
        }
        // Kept for the whole turn, as the observer may drop the last other share.
        CNotifyManager manager(std::move(record));
        int const mode = manager.GetWorkingMode();
        if (mode == CNotifyManager::eImmediate) {
            observer->notify(object);
        } else if (mode == CNotifyManager::eHold) {
            if (observer->mayBeHeld())
                manager.AddHoldedNotify(boost::make_shared<CHoldedNotify>(object, core));
            else
                observer->notify(object);
        } else if (!observer->mayBeSkipped()) {
            observer->notify(object);
        }
    }

    SCore* m_core = nullptr;  // the manager's shared empty list until the first registration
};

// A notification of one notifier held until the flush. Keeps a copy of the
// object and a weak reference to the notifier's observer list.
template <class T>
class CNotifier<T>::CHoldedNotify : public CNotifyManager::IHoldedNotify {
public:
    CHoldedNotify(T const& object, SCore* core) : m_object(object), m_core(core) { SCore::Acquire(core); }
    CHoldedNotify(CHoldedNotify const&) = delete;
    CHoldedNotify& operator=(CHoldedNotify const&) = delete;
    ~CHoldedNotify() override { SCore::Release(m_core); }

    // Announces the object again through the notifier, when that still exists.
    void fire() override
    {
        if (m_core->owners > 0)
            Deliver(m_core, m_object);
    }
    // Same T and an equal object; which notifier raised it does not matter.
    bool IsSame(CNotifyManager::IHoldedNotify const& other) const override
    {
        auto const* o = dynamic_cast<CHoldedNotify const*>(&other);
        return o && o->m_object == m_object;
    }
    std::size_t HashValue() const override
    {
        std::size_t const type = typeid(CHoldedNotify).hash_code();
        std::size_t const value = detail::SHeldHash<T>::Get(m_object);
        // Never 0, which would mean "unknown".
        return (type ^ (value + 0x9e3779b9u + (type << 6) + (type >> 2))) | 1u;
    }
    // The copy of the announced object.
    T const& GetObject() const { return m_object; }

private:
    T m_object;
    SCore* m_core;  // shares the memory, not the liveness
};

}  // namespace db
}  // namespace vek

#endif
