#ifndef VEK_MODEL_BASE_DETAIL_KEYINDEX_H
#define VEK_MODEL_BASE_DETAIL_KEYINDEX_H

// Indexes beside a container's map: each entity held under its keys (a name,
// a path, the members of a group), so that a lookup by key is logarithmic.
//
// A key policy KP names what is indexed:
//
//     struct SNameIndex {
//         using stored_type = std::string;
//         template <class F> static void ForEachKey(CX const& x, F&& f) { f(x.GetName()); }
//         static bool Less(stored_type const& a, stored_type const& b) { return a < b; }
//     };
//
// Keys that Less finds equivalent are one key; the identifiers under a key
// come in ascending order, so the first is the one a walk in identifier
// order would find first. A policy that names hash and equal functors in
// place of Less is kept in a hash table: a lookup then costs a few memory
// accesses whatever the size, where a tree costs one per level.
//
// Entities whose keys can change while they are held (a setter, a Load of the
// entity itself) keep a CKeyWatch in their record and bracket every such
// write with a CKeyChange: the containers holding them take the entity out
// of their indexes under its old keys before the write and put it back under
// its new ones after it. The indexes thus keep no copy of the keys.

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

namespace vek {
namespace db {
namespace detail {

// Told around a write that may change the keys of an entity it watches; id
// is the identifier under which the watcher holds it.
class IKeyWatcher {
public:
    virtual void KeysLeaving(unsigned id) = 0;
    virtual void KeysArrived(unsigned id) = 0;

protected:
    ~IKeyWatcher() = default;
};

// The watchers of one record, in the order they came. Records are never
// copied, nor is this. Most records have one watcher or none: it is kept in
// place, more in an array of their own.
class CKeyWatch {
    using entry_type = std::pair<IKeyWatcher*, unsigned>;

public:
    CKeyWatch() = default;
    CKeyWatch(CKeyWatch const&) = delete;
    CKeyWatch& operator=(CKeyWatch const&) = delete;

    void Add(IKeyWatcher* watcher, unsigned id)
    {
        if (m_many) {
            m_many->emplace_back(watcher, id);
        } else if (!m_one.first) {
            m_one = entry_type(watcher, id);
        } else {
            m_many.reset(new std::vector<entry_type>{m_one, entry_type(watcher, id)});
            m_one = entry_type();
        }
    }
    void Remove(IKeyWatcher* watcher, unsigned id)
    {
        entry_type const gone(watcher, id);
        if (!m_many) {
            if (m_one == gone)
                m_one = entry_type();
            return;
        }
        auto const it = std::find(m_many->begin(), m_many->end(), gone);
        if (it != m_many->end())
            m_many->erase(it);
    }
    void Leaving() const
    {
        ForEach([](entry_type const& w) { w.first->KeysLeaving(w.second); });
    }
    void Arrived() const
    {
        ForEach([](entry_type const& w) { w.first->KeysArrived(w.second); });
    }

private:
    template <class F>
    void ForEach(F&& f) const
    {
        if (m_many) {
            for (auto const& w : *m_many)
                f(w);
        } else if (m_one.first) {
            f(m_one);
        }
    }

    entry_type m_one{nullptr, 0u};  // the only watcher, when set
    std::unique_ptr<std::vector<entry_type>> m_many;
};

// The key watch in the record of an entity kind that a container indexes.
// Get is defined where the kind's record is defined, and that definition is
// declared beside the containers that index the kind (a kind left out fails
// to link rather than going unwatched).
template <class X, class = void>
struct SKeyWatchOf {
    static CKeyWatch& Get(X const& x);
};

// Brackets a write that may change keys; the entity is back in the indexes
// when it goes, also when a reader raises half-way (under what it read).
class CKeyChange {
public:
    explicit CKeyChange(CKeyWatch const& watch) : m_watch(watch) { m_watch.Leaving(); }
    CKeyChange(CKeyChange const&) = delete;
    CKeyChange& operator=(CKeyChange const&) = delete;
    ~CKeyChange() { m_watch.Arrived(); }

private:
    CKeyWatch const& m_watch;
};

template <class KP, class = void>
struct SIsHashed : std::false_type {};
template <class KP>
struct SIsHashed<KP, std::void_t<typename KP::hash, typename KP::equal>> : std::true_type {};

// One index in key order. Ref is the position of an entity in its
// container's map (a stable map iterator: ref->first its identifier,
// *ref->second the entity); the index hands positions out, so a lookup
// needs no second search in the map.
template <class X, class KP, class Ref, bool Hashed = SIsHashed<KP>::value>
class CKeyIndex {
public:
    using stored_type = typename KP::stored_type;

    void Insert(Ref ref)
    {
        unsigned const id = IdOf(ref);
        KP::ForEachKey(*ref->second, [&](stored_type const& key) { m_entries.emplace(std::make_pair(key, id), ref); });
    }
    // The entity's keys are those it was inserted under.
    void Erase(Ref ref)
    {
        unsigned const id = IdOf(ref);
        KP::ForEachKey(*ref->second, [&](stored_type const& key) { m_entries.erase(std::make_pair(key, id)); });
    }
    void Clear() { m_entries.clear(); }

    // visit(ref) for each entity under the key, identifiers ascending, until it returns false.
    template <class Visit>
    void ForEach(stored_type const& key, Visit&& visit) const
    {
        for (auto it = m_entries.lower_bound(std::make_pair(key, 0u));
             it != m_entries.end() && !KP::Less(key, it->first.first); ++it)
            if (!visit(it->second))
                return;
    }

private:
    static unsigned IdOf(Ref ref) { return static_cast<unsigned>(ref->first); }
    struct SLess {
        bool operator()(std::pair<stored_type, unsigned> const& a, std::pair<stored_type, unsigned> const& b) const
        {
            if (KP::Less(a.first, b.first))
                return true;
            if (KP::Less(b.first, a.first))
                return false;
            return a.second < b.second;
        }
    };
    std::map<std::pair<stored_type, unsigned>, Ref, SLess> m_entries;
};

// One index in a hash table: each key with its entities, identifiers ascending.
template <class X, class KP, class Ref>
class CKeyIndex<X, KP, Ref, true> {
public:
    using stored_type = typename KP::stored_type;

    void Insert(Ref ref)
    {
        unsigned const id = IdOf(ref);
        KP::ForEachKey(*ref->second, [&](stored_type const& key) {
            auto& refs = m_entries[key];
            auto const at = std::lower_bound(refs.begin(), refs.end(), id,
                                             [](Ref r, unsigned v) { return IdOf(r) < v; });
            if (at == refs.end() || IdOf(*at) != id)
                refs.insert(at, ref);
        });
    }
    void Erase(Ref ref)
    {
        unsigned const id = IdOf(ref);
        KP::ForEachKey(*ref->second, [&](stored_type const& key) {
            auto const entry = m_entries.find(key);
            if (entry == m_entries.end())
                return;
            auto& refs = entry->second;
            refs.erase(std::remove_if(refs.begin(), refs.end(), [id](Ref r) { return IdOf(r) == id; }), refs.end());
            if (refs.empty())
                m_entries.erase(entry);
        });
    }
    void Clear() { m_entries.clear(); }

    template <class Visit>
    void ForEach(stored_type const& key, Visit&& visit) const
    {
        auto const entry = m_entries.find(key);
        if (entry == m_entries.end())
            return;
        for (Ref ref : entry->second)
            if (!visit(ref))
                return;
    }

private:
    static unsigned IdOf(Ref ref) { return static_cast<unsigned>(ref->first); }
    std::unordered_map<stored_type, boost::container::small_vector<Ref, 1>, typename KP::hash, typename KP::equal>
        m_entries;
};

// The indexes of one container, one per key policy, kept in step together.
template <class X, class Ref, class... KPs>
class CKeyIndexes {
public:
    static constexpr bool cAny = sizeof...(KPs) > 0;

    void Insert([[maybe_unused]] Ref ref) { (std::get<CKeyIndex<X, KPs, Ref>>(m_indexes).Insert(ref), ...); }
    void Erase([[maybe_unused]] Ref ref) { (std::get<CKeyIndex<X, KPs, Ref>>(m_indexes).Erase(ref), ...); }
    void Clear() { (std::get<CKeyIndex<X, KPs, Ref>>(m_indexes).Clear(), ...); }
    template <class KP>
    CKeyIndex<X, KP, Ref> const& Get() const
    {
        return std::get<CKeyIndex<X, KP, Ref>>(m_indexes);
    }

private:
    std::tuple<CKeyIndex<X, KPs, Ref>...> m_indexes;
};

// No index at all: an empty class, which costs a container nothing.
template <class X, class Ref>
class CKeyIndexes<X, Ref> {
public:
    static constexpr bool cAny = false;

    void Insert(Ref) {}
    void Erase(Ref) {}
    void Clear() {}
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
