#ifndef VEK_MODEL_BASE_DETAIL_CONTAINER_H
#define VEK_MODEL_BASE_DETAIL_CONTAINER_H

// The identifier-keyed container of entities, written once. A container's
// private record holds one CEntityContainer<X, Policy>; the exported handle's
// members (AddNet, RemoveNet, NetBegin, RegisterBeforeDeleteNet, ...) are
// one-line calls into it. The policy states the container's choices:
//
//     struct SPinTypeGroupPolicy : detail::SContainerPolicy {
//         static constexpr auto cDuplicates = detail::EDuplicateTest::eIdOrKey;
//         static constexpr bool cNewRefusesHeldKey = true;
//         using key = SCompTypeAndName;   // key_type, KeyOf(X const&), Same(a, b)
//     };
//
// X needs GetID() and GetSaveRepresentation() const, and for the default
// builders the constructors X(CNotifyManager&, CIDManager&, tcl::CObject const&)
// and X(CNotifyManager&, CIDManager&, values...).
//
// Entities are never announced for an insertion that does not happen: an
// identifier already held keeps its entity, and the newcomer is dropped
// without an announcement, whichever the add timing.

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cpp/convert.h>
#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>

#include "model/base/detail/savelist.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/keyindex.h"

namespace vek {
namespace db {
namespace detail {

// When additions are announced: on an add notifier after the entity is in the
// map, or on a before-add notifier before it is inserted.
enum class EAddAnnouncement { eAfterInsert, eBeforeInsert };

// What Add(shared_ptr) refuses. eNone tests nothing beyond the map itself,
// which never holds two entities under one identifier, so it refuses what
// eId refuses.
enum class EDuplicateTest { eNone, eId, eIdOrKey };

// No second key.
struct SNoKey {
    struct none {};
    using key_type = none;
    static none KeyOf(...) { return none(); }
    static bool Same(none, none) { return false; }
};

// A second key is also an index (keyindex.h): key_type is what lookups pass,
// KeyOf gives an entity's, Same compares two; the index keeps
// Store(key) and orders by Less, which must find equivalent exactly the keys
// that Same finds the same.
template <class Derived, class X>
struct SIndexedKey {
    template <class F>
    static void ForEachKey(X const& x, F&& f)
    {
        f(Derived::Store(Derived::KeyOf(x)));
    }
};

// Second keys by name, exact or with letter case folded.
template <class X>
struct SNameKey : SIndexedKey<SNameKey<X>, X> {
    using key_type = std::string;
    using stored_type = std::string;
    static std::string const& KeyOf(X const& x) { return x.GetName(); }
    static bool Same(std::string const& a, std::string const& b) { return a == b; }
    static std::string const& Store(std::string const& key) { return key; }
    static bool Less(std::string const& a, std::string const& b) { return a < b; }
};
template <class X>
struct SNameKeyNoCase : SIndexedKey<SNameKeyNoCase<X>, X> {
    using key_type = std::string;
    using stored_type = std::string;
    static std::string const& KeyOf(X const& x) { return x.GetName(); }
    static bool Same(std::string const& a, std::string const& b) { return cpp::equalNoCase(a, b); }
    static std::string const& Store(std::string const& key) { return key; }
    static bool Less(std::string const& a, std::string const& b) { return cpp::compareNoCase(a, b) < 0; }
};

// The defaults; a container's policy derives from it and redeclares what differs.
struct SContainerPolicy {
    static constexpr EAddAnnouncement cAdd = EAddAnnouncement::eAfterInsert;
    // Whether the single-entity load announces the entity.
    static constexpr bool cLoadOneAnnounces = true;
    static constexpr EDuplicateTest cDuplicates = EDuplicateTest::eId;
    // Whether adding a new entity from values refuses a second key already held.
    static constexpr bool cNewRefusesHeldKey = false;
    using key = SNoKey;
    // Further indexes (key policies of keyindex.h) beside the second key's.
    using lookups = std::tuple<>;
};

// The indexes of a container: its second key's, then its further lookups.
template <class X, class Key, class Lookups>
struct SIndexesOf;
template <class X, class... Lookups>
struct SIndexesOf<X, SNoKey, std::tuple<Lookups...>> {
    using type = CKeyIndexes<X, typename CEntityMap<X>::iterator, Lookups...>;
};
template <class X, class Key, class... Lookups>
struct SIndexesOf<X, Key, std::tuple<Lookups...>> {
    using type = CKeyIndexes<X, typename CEntityMap<X>::iterator, Key, Lookups...>;
};

// Does nothing with what it is given; the default hook.
struct SNoHook {
    template <class... P>
    void operator()(P const&...) const {}
};

// The default test of AnnounceAndClear: every entity.
struct SEvery {
    template <class X>
    bool operator()(X const&) const
    {
        return true;
    }
};

// Keeps a container's indexes in step with the keys of its entities: told
// around a key change, it takes the entity out and puts it back.
template <class Container>
class CIndexWatcher : public IKeyWatcher {
public:
    explicit CIndexWatcher(Container& self) : m_self(&self) {}
    void KeysLeaving(unsigned id) override { m_self->KeysLeaving(id); }
    void KeysArrived(unsigned id) override { m_self->KeysArrived(id); }

private:
    Container* m_self;
};

// A container's indexes and their watcher; an empty base (no room taken)
// for a container without indexes, which are most of them (one per trace).
template <class Container, class Indexes, bool = Indexes::cAny>
class CIndexing {
protected:
    explicit CIndexing(Container& self) : m_watcher(self) {}
    Indexes& IndexesHeld() { return m_indexes; }
    Indexes const& IndexesHeld() const { return m_indexes; }
    IKeyWatcher* Watcher() { return &m_watcher; }

private:
    Indexes m_indexes;
    CIndexWatcher<Container> m_watcher;
};
template <class Container, class Indexes>
class CIndexing<Container, Indexes, false> : private Indexes {
protected:
    explicit CIndexing(Container&) {}
    Indexes& IndexesHeld() { return *this; }
    Indexes const& IndexesHeld() const { return *this; }
};

template <class X, class Policy = SContainerPolicy>
class CEntityContainer
    : private CIndexing<CEntityContainer<X, Policy>,
                        typename SIndexesOf<X, typename Policy::key, typename Policy::lookups>::type> {
    using indexing_type = CIndexing<CEntityContainer<X, Policy>,
                                    typename SIndexesOf<X, typename Policy::key, typename Policy::lookups>::type>;
    friend indexing_type;
    friend class CIndexWatcher<CEntityContainer>;

public:
    using entity_type = X;
    using id_type = CID<unsigned, X>;
    using pointer = boost::shared_ptr<X>;
    using map_type = CEntityMap<X>;
    using iterator = CEntityIterator<X>;
    using const_iterator = CEntityConstIterator<X>;
    using key_policy = typename Policy::key;
    using key_type = typename key_policy::key_type;
    using indexes_type = typename SIndexesOf<X, key_policy, typename Policy::lookups>::type;

    // Keeps pointers to both managers, which outlive the container, and to
    // the keywords, which are literals: containers are many (one per trace).
    CEntityContainer(CNotifyManager& notifyManager, CIDManager& idManager, char const* plural, char const* singular)
        : indexing_type(*this),
          m_notifyManager(&notifyManager),
          m_idManager(&idManager),
          m_plural(plural),
          m_singular(singular),
          m_add(notifyManager),
          m_beforeDelete(notifyManager)
    {
    }
    CEntityContainer(CEntityContainer const&) = delete;
    CEntityContainer& operator=(CEntityContainer const&) = delete;
    // Entities that live on are no longer watched by this container.
    ~CEntityContainer() { UnwatchAll(); }

    CNotifyManager& NotifyManager() const { return *m_notifyManager; }
    CIDManager& IdManager() const { return *m_idManager; }
    char const* PluralKeyword() const { return m_plural; }
    char const* SingularKeyword() const { return m_singular; }

    // ---- Notifiers ---------------------------------------------------------
    // The add notifier, or the before-add one (Policy::cAdd).
    CNotifier<X>& AddNotifier() { return m_add; }
    CNotifier<X>& BeforeDeleteNotifier() { return m_beforeDelete; }
    void RegisterAdd(CObserver<X>* o) { m_add.Register(o); }
    void UnRegisterAdd(CObserver<X>* o) { m_add.UnRegister(o); }
    void RegisterBeforeDelete(CObserver<X>* o) { m_beforeDelete.Register(o); }
    void UnRegisterBeforeDelete(CObserver<X>* o) { m_beforeDelete.UnRegister(o); }

    // ---- Reading -----------------------------------------------------------
    // Announces the deletion of every entity held (identifier order) and
    // empties the map; then, when list holds the plural keyword, builds each
    // element headed by the singular keyword in list order and takes it in,
    // announced. An exception leaves the entities taken in before it.
    // build(element) returns the new entity; hook(entity) runs after the insert.
    template <class Build, class Hook = SNoHook>
    void Load(tcl::CObject const& list, Build&& build, Hook&& hook = Hook())
    {
        AnnounceAndClear();
        tcl::CObject sub;
        if (!optionalList(sub, list, m_plural))
            return;
        forEachElement(sub, m_singular, [&](tcl::CObject const& element) { TakeIn(build(element), true, hook); });
    }
    void Load(tcl::CObject const& list) { Load(list, DefaultBuild()); }

    // Builds one entity from its list and takes it in, announced when the
    // policy says so. Returns the entity built, also when its identifier was
    // held already (then it is not in the container).
    template <class Build, class Hook = SNoHook>
    pointer LoadOne(tcl::CObject const& element, Build&& build, Hook&& hook = Hook())
    {
        pointer entity = build(element);
        TakeIn(entity, Policy::cLoadOneAnnounces, hook);
        return entity;
    }
    pointer LoadOne(tcl::CObject const& element) { return LoadOne(element, DefaultBuild()); }

    // Announces the deletion of every entity held and empties the map, then
    // takes in copy(entity) for each entity of other in identifier order,
    // announced when announce is true.
    template <class OtherPolicy, class Copy, class Hook = SNoHook>
    void LoadCopies(CEntityContainer<X, OtherPolicy> const& other, Copy&& copy, bool announce = true,
                    Hook&& hook = Hook())
    {
        std::vector<pointer> const sources(other.Begin(), other.End());
        AnnounceAndClear();
        for (pointer const& source : sources)
            TakeIn(copy(*source), announce, hook);
    }

    // Takes in copy(entity) for each entity of other in identifier order,
    // announced when announce is true, into this container, which is empty.
    // Only where no observer the announcements reach can change other: then
    // other needs no snapshot.
    template <class OtherPolicy, class Copy>
    void CopyIntoEmpty(CEntityContainer<X, OtherPolicy> const& other, Copy&& copy, bool announce = true)
    {
        for (auto const& entry : other.Map())
            TakeIn(copy(*entry.second), announce);
    }

    // ---- Clearing ----------------------------------------------------------
    // Announces each entity held, in identifier order, to the before-delete
    // observers (those for which told(entity) holds), then empties the map.
    template <class Told = SEvery>
    void AnnounceAndClear(Told told = Told())
    {
        for (pointer const& entity : Snapshot())
            if (Holds(entity) && told(*entity))
                m_beforeDelete.Notify(*entity);
        ClearSilently();
    }
    // Empties the map and tells nobody.
    void ClearSilently()
    {
        UnwatchAll();
        Indexes().Clear();
        m_map.clear();
    }

    // ---- Adding ------------------------------------------------------------
    // Inserts an existing entity unless the policy's duplicate test refuses
    // it; announces it when inserted. False when refused (or null).
    template <class Hook = SNoHook>
    bool Add(pointer const& entity, Hook&& hook = Hook())
    {
        if (!entity)
            return false;
        if constexpr (Policy::cDuplicates == EDuplicateTest::eIdOrKey) {
            static_assert(HasKey(), "a duplicate test by second key needs a key policy");
            if (HoldsKey(key_policy::KeyOf(*entity)))
                return false;
        }
        return TakeIn(entity, true, hook);
    }

    // A new entity built from X(notify manager, ID manager, values...), with
    // the next identifier, inserted and announced. Empty when its identifier
    // was somehow held already.
    template <class... Args>
    pointer AddNew(Args&&... values)
    {
        static_assert(!Policy::cNewRefusesHeldKey, "this container refuses a held key: use AddNewUnlessHeld");
        return Insert(makeEntity<X>(*m_notifyManager, *m_idManager, std::forward<Args>(values)...));
    }
    // The same, but when an entity with the second key is held nothing is
    // built (no identifier is drawn) and the result is empty.
    template <class... Args>
    pointer AddNewUnlessHeld(key_type const& key, Args&&... values)
    {
        static_assert(Policy::cNewRefusesHeldKey, "this container accepts a held key: use AddNew");
        static_assert(HasKey(), "refusing a held key needs a key policy");
        if (HoldsKey(key))
            return pointer();
        return Insert(makeEntity<X>(*m_notifyManager, *m_idManager, std::forward<Args>(values)...));
    }

    // The step under every addition: inserts the entity under its identifier
    // unless that is held, runs hook(entity), and when announce is true
    // announces it before (before-add) or after (add) the insert. False when
    // the identifier was held: then nothing happens and nobody is told.
    template <class Hook = SNoHook>
    bool TakeIn(pointer const& entity, bool announce, Hook&& hook = Hook())
    {
        if (!entity)
            return false;
        id_type const id = entity->GetID();
        if (announce && Policy::cAdd == EAddAnnouncement::eBeforeInsert) {
            if (m_map.count(id))
                return false;
            // Before-add observers see the entity before it is in the map.
            m_add.Notify(*entity);
            // An observer may have filled the place meanwhile.
            if (!InsertNew(id, entity))
                return false;
        } else if (!InsertNew(id, entity)) {
            return false;
        }
        Indexed(id, entity);
        hook(entity);
        if (announce && Policy::cAdd == EAddAnnouncement::eAfterInsert)
            m_add.Notify(*entity);
        return true;
    }

    // TakeIn answering the entity when it went in, else an empty pointer.
    template <class Hook = SNoHook>
    pointer Insert(pointer const& entity, bool announce = true, Hook&& hook = Hook())
    {
        return TakeIn(entity, announce, std::forward<Hook>(hook)) ? entity : pointer();
    }

    // ---- Removing ----------------------------------------------------------
    // When held: announces the entity to the before-delete observers, runs
    // hook(entity), then erases it. An identifier not held does nothing. A
    // caller's shared pointer keeps the entity alive.
    template <class Hook = SNoHook>
    void Remove(id_type const& id, Hook&& hook = Hook())
    {
        auto it = m_map.find(id);
        if (it == m_map.end())
            return;
        pointer const entity = it->second;
        m_beforeDelete.Notify(*entity);
        hook(entity);
        it = m_map.find(id);
        if (it != m_map.end() && it->second == entity) {
            Unindexed(it);
            m_map.erase(it);
        }
    }
    // Remove for every identifier held, in identifier order.
    template <class Hook = SNoHook>
    void RemoveAll(Hook&& hook = Hook())
    {
        for (pointer const& entity : Snapshot())
            Remove(entity->GetID(), hook);
    }

    // ---- Lookups -----------------------------------------------------------
    iterator Begin() { return iterator(m_map.begin()); }
    iterator End() { return iterator(m_map.end()); }
    const_iterator Begin() const { return const_iterator(m_map.begin()); }
    const_iterator End() const { return const_iterator(m_map.end()); }
    // The entity with this identifier, or End().
    iterator Find(id_type const& id) { return iterator(m_map.find(id)); }
    const_iterator Find(id_type const& id) const { return const_iterator(m_map.find(id)); }
    // The first entity in identifier order whose second key is the same as
    // key by the policy's comparison, or End().
    // Logarithmic, through the key's index.
    iterator FindByKey(key_type const& key) { return iterator(FindKey(m_map, key)); }
    const_iterator FindByKey(key_type const& key) const { return const_iterator(FindKey(m_map, key)); }
    // The first entity in identifier order for which pred(entity) holds, or End().
    template <class Pred>
    iterator FindIf(Pred&& pred) { return iterator(FindWith(m_map, pred)); }
    template <class Pred>
    const_iterator FindIf(Pred&& pred) const { return const_iterator(FindWith(m_map, pred)); }

    // visit(iterator) for each entity under the key of index KP (one of the
    // policy's lookups), identifiers ascending, until it returns false.
    template <class KP, class Visit>
    void ForEachIndexed(typename KP::stored_type const& key, Visit&& visit)
    {
        Indexes().template Get<KP>().ForEach(key, [&](auto ref) { return visit(iterator(ref)); });
    }
    template <class KP, class Visit>
    void ForEachIndexed(typename KP::stored_type const& key, Visit&& visit) const
    {
        Indexes().template Get<KP>().ForEach(
            key, [&](auto ref) { return visit(const_iterator(typename map_type::const_iterator(ref))); });
    }

    bool Holds(id_type const& id) const { return m_map.count(id) != 0; }
    std::size_t Size() const { return m_map.size(); }
    bool Empty() const { return m_map.empty(); }
    map_type const& Map() const { return m_map; }

    // ---- Writing -----------------------------------------------------------
    // Nothing (an empty value) when empty; otherwise the plural keyword, then
    // each entity's list in identifier order.
    tcl::CObject GetSaveRepresentation() const
    {
        return GetSaveRepresentation([](X const& x) { return x.GetSaveRepresentation(); });
    }
    // The same with each entity's list held as its written text: for the
    // containers that hold a design's bulk, whose saved tree would otherwise
    // take several times the room of its text.
    tcl::CObject GetFlatSaveRepresentation() const
    {
        return GetSaveRepresentation([](X const& x) {
            tcl::detail::FlatScope scope;
            return scope.Take(x.GetSaveRepresentation());
        });
    }
    // The same with write(entity) giving each entity's list.
    template <class Write>
    tcl::CObject GetSaveRepresentation(Write&& write) const
    {
        if (m_map.empty())
            return tcl::CObject();
        tcl::CObject out;
        tcl::detail::Node::Reserve(out, 1 + m_map.size());
        out.push_back(m_plural);
        for (auto const& entry : m_map)
            out.push_back(write(*entry.second));
        return out;
    }

private:
    // Inserts unless the identifier is held. Lists and copies come in
    // identifier order: the end is tried first, which costs no search then.
    bool InsertNew(id_type const& id, pointer const& entity)
    {
        std::size_t const before = m_map.size();
        m_map.try_emplace(m_map.end(), id, entity);
        return m_map.size() != before;
    }

    // Builds X(notify manager, ID manager, element).
    struct SDefaultBuild {
        CEntityContainer* self;
        pointer operator()(tcl::CObject const& element) const
        {
            return makeEntity<X>(*self->m_notifyManager, *self->m_idManager, element);
        }
    };
    SDefaultBuild DefaultBuild() { return SDefaultBuild{this}; }

    std::vector<pointer> Snapshot() const
    {
        std::vector<pointer> out;
        out.reserve(m_map.size());
        for (auto const& entry : m_map)
            out.push_back(entry.second);
        return out;
    }
    bool Holds(pointer const& entity) const
    {
        auto it = m_map.find(entity->GetID());
        return it != m_map.end() && it->second == entity;
    }

    static constexpr bool HasKey() { return !std::is_same<key_policy, SNoKey>::value; }
    bool HoldsKey(key_type const& key) const { return FindKey(m_map, key) != m_map.end(); }
    // The first entity under the key in the index.
    template <class Map>
    auto FindKey(Map& map, key_type const& key) const
    {
        auto found = map.end();
        Indexes().template Get<key_policy>().ForEach(key_policy::Store(key), [&found](auto ref) {
            found = ref;
            return false;
        });
        return found;
    }

    // The watcher's answers: the entity out of the indexes, and back in.
    void KeysLeaving(unsigned id)
    {
        auto const it = m_map.find(id_type(id));
        if (it != m_map.end())
            Indexes().Erase(it);
    }
    void KeysArrived(unsigned id)
    {
        auto const it = m_map.find(id_type(id));
        if (it != m_map.end())
            Indexes().Insert(it);
    }
    indexes_type& Indexes() { return this->IndexesHeld(); }
    indexes_type const& Indexes() const { return this->IndexesHeld(); }
    void Indexed(id_type const& id, pointer const& entity)
    {
        if constexpr (indexes_type::cAny) {
            Indexes().Insert(m_map.find(id));
            SKeyWatchOf<X>::Get(*entity).Add(this->Watcher(), static_cast<unsigned>(id));
        }
    }
    void Unindexed(typename map_type::iterator it)
    {
        if constexpr (indexes_type::cAny) {
            Indexes().Erase(it);
            SKeyWatchOf<X>::Get(*it->second).Remove(this->Watcher(), static_cast<unsigned>(it->first));
        }
    }
    void UnwatchAll()
    {
        if constexpr (indexes_type::cAny)
            for (auto const& entry : m_map)
                SKeyWatchOf<X>::Get(*entry.second).Remove(this->Watcher(), static_cast<unsigned>(entry.first));
    }
    template <class Map, class Pred>
    static auto FindWith(Map& map, Pred&& pred)
    {
        auto it = map.begin();
        for (; it != map.end(); ++it)
            if (pred(static_cast<X const&>(*it->second)))
                break;
        return it;
    }

    CNotifyManager* m_notifyManager;
    CIDManager* m_idManager;
    char const* m_plural;
    char const* m_singular;
    CNotifier<X> m_add;
    CNotifier<X> m_beforeDelete;
    map_type m_map;
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
