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
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include <vek/db/onelist.h>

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
// copied, nor is this.
class CKeyWatch {
    using entry_type = std::pair<IKeyWatcher*, unsigned>;

public:
    CKeyWatch() = default;
    CKeyWatch(CKeyWatch const&) = delete;
    CKeyWatch& operator=(CKeyWatch const&) = delete;

    void Add(IKeyWatcher* watcher, unsigned id) { m_watchers.push_back(entry_type(watcher, id)); }
    void Remove(IKeyWatcher* watcher, unsigned id)
    {
        auto const it = std::find(m_watchers.begin(), m_watchers.end(), entry_type(watcher, id));
        if (it != m_watchers.end())
            m_watchers.erase(it);
    }
    void Leaving() const
    {
        for (auto const& w : m_watchers)
            w.first->KeysLeaving(w.second);
    }
    void Arrived() const
    {
        for (auto const& w : m_watchers)
            w.first->KeysArrived(w.second);
    }

private:
    struct SHeld {
        static bool Is(entry_type const& w) { return w.first != nullptr; }
    };
    COneList<entry_type, SHeld> m_watchers;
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

// One index in a hash table: each key with its entities, identifiers
// ascending. The keys sit packed in a vector, one cache line each, found
// through open addressing over a table of their positions, each beside a
// part of its key's hash: a lookup reads one slot and one entry, where a
// table of nodes reads a bucket, the node before and the node, all
// scattered over the heap.
template <class X, class KP, class Ref>
class CKeyIndex<X, KP, Ref, true> {
public:
    using stored_type = typename KP::stored_type;

    void Insert(Ref ref)
    {
        unsigned const id = IdOf(ref);
        KP::ForEachKey(*ref->second, [&](stored_type const& key) {
            std::uint32_t const tag = TagOf(key);
            if (!m_slots.empty()) {
                std::size_t const slot = Find(key, tag);
                if (m_slots[slot].entry != 0) {
                    auto& refs = m_entries[m_slots[slot].entry - 1].refs;
                    auto const at = std::lower_bound(refs.begin(), refs.end(), id,
                                                     [](Ref r, unsigned v) { return IdOf(r) < v; });
                    if (at == refs.end() || IdOf(*at) != id)
                        refs.insert(at, ref);
                    return;
                }
            }
            Reserve(m_entries.size() + 1);
            m_entries.emplace_back(key, ref);
            Place(SSlot{static_cast<std::uint32_t>(m_entries.size()), tag});
        });
    }
    void Erase(Ref ref)
    {
        unsigned const id = IdOf(ref);
        KP::ForEachKey(*ref->second, [&](stored_type const& key) {
            if (m_slots.empty())
                return;
            std::size_t const slot = Find(key, TagOf(key));
            if (m_slots[slot].entry == 0)
                return;
            auto& refs = m_entries[m_slots[slot].entry - 1].refs;
            refs.erase(std::remove_if(refs.begin(), refs.end(), [id](Ref r) { return IdOf(r) == id; }), refs.end());
            if (refs.empty())
                Remove(slot);
        });
    }
    void Clear()
    {
        m_entries.clear();
        m_slots.clear();
    }

    template <class Visit>
    void ForEach(stored_type const& key, Visit&& visit) const
    {
        if (m_slots.empty())
            return;
        std::size_t const slot = Find(key, TagOf(key));
        if (m_slots[slot].entry == 0)
            return;
        for (Ref ref : m_entries[m_slots[slot].entry - 1].refs)
            if (!visit(ref))
                return;
    }

private:
    struct alignas(64) SEntry {
        SEntry(stored_type const& k, Ref ref) : key(k) { refs.push_back(ref); }
        stored_type key;
        boost::container::small_vector<Ref, 1> refs;
    };
    // An entry's position plus one (0: a free slot), and its key's tag.
    struct SSlot {
        std::uint32_t entry;
        std::uint32_t tag;
    };

    static unsigned IdOf(Ref ref) { return static_cast<unsigned>(ref->first); }
    static std::uint32_t TagOf(stored_type const& key)
    {
        std::uint64_t const hash = typename KP::hash()(key);
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }

    std::size_t Mask() const { return m_slots.size() - 1; }
    // The slot a tag starts from: the high bits of a multiplication, whatever
    // the hash's own low bits are like.
    std::size_t Home(std::uint32_t tag) const
    {
        return static_cast<std::size_t>((tag * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    // The slot that holds the key, else the free slot where its search ends.
    std::size_t Find(stored_type const& key, std::uint32_t tag) const
    {
        std::size_t i = Home(tag);
        for (; m_slots[i].entry != 0; i = (i + 1) & Mask())
            if (m_slots[i].tag == tag && typename KP::equal()(m_entries[m_slots[i].entry - 1].key, key))
                return i;
        return i;
    }
    void Place(SSlot slot)
    {
        std::size_t i = Home(slot.tag);
        while (m_slots[i].entry != 0)
            i = (i + 1) & Mask();
        m_slots[i] = slot;
    }
    // At most half the slots in use: searches stay short.
    void Reserve(std::size_t entries)
    {
        if (entries * 2 <= m_slots.size())
            return;
        std::size_t size = 16;
        int shift = 60;
        while (size < entries * 2) {
            size *= 2;
            --shift;
        }
        std::vector<SSlot> old(size, SSlot{0, 0});
        m_slots.swap(old);
        m_shift = shift;
        for (SSlot const& slot : old)
            if (slot.entry != 0)
                Place(slot);
    }
    // Frees the slot, moving later slots of its run back so that every
    // search still finds them, then fills the entry's place with the last.
    void Remove(std::size_t slot)
    {
        std::uint32_t const entry = m_slots[slot].entry;
        std::size_t i = slot;
        for (std::size_t j = (i + 1) & Mask(); m_slots[j].entry != 0; j = (j + 1) & Mask()) {
            std::size_t const home = Home(m_slots[j].tag);
            // Stays where it is when its home lies cyclically in (i, j].
            bool const stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays)
                continue;
            m_slots[i] = m_slots[j];
            i = j;
        }
        m_slots[i] = SSlot{0, 0};
        auto const last = static_cast<std::uint32_t>(m_entries.size());
        if (entry != last) {
            std::size_t s = Home(TagOf(m_entries[last - 1].key));
            while (m_slots[s].entry != last)
                s = (s + 1) & Mask();
            m_slots[s].entry = entry;
            m_entries[entry - 1] = std::move(m_entries[last - 1]);
        }
        m_entries.pop_back();
    }

    std::vector<SEntry> m_entries;
    // A power of two in size.
    std::vector<SSlot> m_slots;
    int m_shift = 64;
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
