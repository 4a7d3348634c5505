#ifndef VEK_DB_UNDOCONTAINER_H
#define VEK_DB_UNDOCONTAINER_H

// The undo store of one entity type: saved forms keyed by (identifier, first
// version), each current from its first to its last version, both included.
// K is the entity's CID, or unsigned for the store of single values. An empty
// saved form means that the entity did not exist in those versions. Lookups
// are logarithmic in the number of entries.

#include <map>
#include <utility>
#include <vector>

#include <tcl/object.h>

namespace vek {
namespace db {

template <class K>
class CUndoContainer {
public:
    struct SEntry {
        K id;
        unsigned first;
        unsigned last;
        tcl::CObject snapshot;
    };

    // Inserts the entry; an entry already stored under (id, first) stays and the new one is dropped.
    void Store(const K& id, const unsigned& first, const unsigned& last, const tcl::CObject& snapshot)
    {
        m_entries.emplace(key_type(id, first), SEntry{id, first, last, snapshot});
    }

    // One more than the last version of the entry of id with the greatest first
    // version; 1 when there is no entry of id.
    unsigned NextFreeVersion(const K& id) const
    {
        typename map_type::const_iterator it = m_entries.upper_bound(key_type(id, ~0u));
        if (it == m_entries.begin())
            return 1;
        --it;
        return sameId(it->second.id, id) ? it->second.last + 1 : 1;
    }

    // Whether an entry of id covers the version: the one with the greatest
    // first version not above it, when its last version is not below it.
    bool Has(const K& id, const unsigned& version) const { return covering(id, version) != nullptr; }

    // The covering entry, or null: Has and Get in one search.
    const SEntry* Find(const K& id, const unsigned& version) const { return covering(id, version); }

    // A copy of the saved form of the covering entry; the empty value when none
    // covers the version (or when the entity did not exist then: ask Has).
    tcl::CObject Get(const K& id, const unsigned& version) const
    {
        const SEntry* entry = covering(id, version);
        return entry ? entry->snapshot : tcl::CObject();
    }

    // Every entry of any identifier that covers the version and holds a saved
    // form, in key order. Not for the store of single values.
    std::vector<SEntry> Collect(const unsigned& version) const
    {
        std::vector<SEntry> found;
        for (const auto& entry : m_entries)
            if (entry.second.first <= version && entry.second.last >= version && !entry.second.snapshot.empty())
                found.push_back(entry.second);
        return found;
    }

    // Calls f with every entry of any identifier that covers the version,
    // empty saved forms included, in key order.
    template <class F>
    void ForEachCovering(const unsigned& version, F&& f) const
    {
        for (const auto& entry : m_entries)
            if (entry.second.first <= version && entry.second.last >= version)
                f(entry.second);
    }
    // Keeps only the entries whose last version is below the version.
    void Trim(const unsigned& version)
    {
        for (typename map_type::iterator it = m_entries.begin(); it != m_entries.end();)
            it = it->second.last < version ? std::next(it) : m_entries.erase(it);
    }

private:
    typedef std::pair<K, unsigned> key_type;
    typedef std::map<key_type, SEntry> map_type;

    static bool sameId(const K& a, const K& b) { return !(a < b) && !(b < a); }

    const SEntry* covering(const K& id, unsigned version) const
    {
        typename map_type::const_iterator it = m_entries.upper_bound(key_type(id, version));
        if (it == m_entries.begin())
            return nullptr;
        --it;
        const SEntry& entry = it->second;
        if (!sameId(entry.id, id) || entry.first > version || entry.last < version)
            return nullptr;
        return &entry;
    }

    map_type m_entries;
};

}  // namespace db
}  // namespace vek

#endif
