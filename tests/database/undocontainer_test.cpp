/*
 * Exercises a store that keeps saved forms by identifier and by an inclusive range of versions.
 * The tests fill a local store through Store(id, first, last, form) and read it back with Has and
 * Get, often through the helper at(). NextFreeVersion continues after the highest covered version
 * of one identifier, Collect gathers the entries that cover one version across identifiers, and
 * Trim discards those that reach a given version.
 */
#include <vek/db/undocontainer.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>

#include <gtest/gtest.h>

namespace {

using Store = vek::db::CUndoContainer<unsigned>;

tcl::CObject form(const char* text) { return tcl::CObject(text); }

// The saved form's text, or "-" when no entry covers the version.
std::string at(const Store& store, unsigned id, unsigned version)
{
    // Has has to be asked as well, because Get gives an empty object both for an uncovered version
    // and for a stored empty form.
    return store.Has(id, version) ? store.Get(id, version).StringGet() : "-";
}

TEST(UndoStore, NewStoreHoldsNothing)
{
    Store store;
    // ~0u is the largest unsigned value, so both ends of the number range are looked up in a store
    // without entries.
    for (unsigned id : {0u, 1u, 7u, ~0u})
        for (unsigned version : {0u, 1u, 2u, ~0u}) {
            EXPECT_FALSE(store.Has(id, version));
            EXPECT_TRUE(store.Get(id, version).empty());
        }
    EXPECT_EQ(1u, store.NextFreeVersion(7));
    EXPECT_TRUE(store.Collect(1).empty());
}

TEST(UndoStore, WorkedExampleOfOneIdentifier)
{
    Store store;
    store.Store(7, 1, 2, form("A"));
    // Both ends of a range count: A covers 1 and 2, B covers 3 and 4, so 5 is the first free
    // version.
    store.Store(7, 3, 4, form("B"));
    EXPECT_EQ("A", at(store, 7, 1));
    EXPECT_EQ("A", at(store, 7, 2));
    EXPECT_EQ("B", at(store, 7, 3));
    EXPECT_EQ("B", at(store, 7, 4));
    EXPECT_EQ("-", at(store, 7, 5));
    EXPECT_TRUE(store.Get(7, 5).empty());
    EXPECT_EQ(5u, store.NextFreeVersion(7));

    std::vector<Store::SEntry> found = store.Collect(3);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(7u, found[0].id);
    EXPECT_EQ(3u, found[0].first);
    EXPECT_EQ(4u, found[0].last);
    EXPECT_EQ("B", found[0].snapshot.StringGet());

    // Only ranges ending below 3 survive: 1 to 2 stays, 3 to 4 goes, and the next free version
    // falls from 5 to 3.
    store.Trim(3);
    EXPECT_EQ("A", at(store, 7, 2));
    EXPECT_EQ("-", at(store, 7, 3));
    EXPECT_EQ(3u, store.NextFreeVersion(7));
}

TEST(UndoStore, SecondEntryUnderTheSameKeyIsDropped)
{
    Store store;
    store.Store(7, 1, 3, form("A"));
    // Identifier and first version form the key, here 7 and 1 again. The longer range isn't merged
    // in either, so version 4 stays uncovered and the next free one is 3 + 1 = 4.
    store.Store(7, 1, 5, form("B"));
    EXPECT_EQ("A", at(store, 7, 3));
    EXPECT_EQ("-", at(store, 7, 4));
    EXPECT_EQ(4u, store.NextFreeVersion(7));
}

TEST(UndoStore, EmptyFormMeansTheEntityDidNotExist)
{
    Store store;
    // An empty form still occupies its versions, so Has is true and numbering goes on at 3, but
    // Collect leaves it out.
    store.Store(7, 1, 2, tcl::CObject());
    store.Store(8, 1, 2, form("B"));
    EXPECT_TRUE(store.Has(7, 1));
    EXPECT_TRUE(store.Get(7, 1).empty());
    std::vector<Store::SEntry> found = store.Collect(1);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(8u, found[0].id);
    EXPECT_EQ(3u, store.NextFreeVersion(7));
}

TEST(UndoStore, IdentifiersNeverCoverEachOther)
{
    Store store;
    store.Store(7, 1, 9, form("A"));
    store.Store(8, 1, 2, form("B"));
    // id, version, expected form ("-": no entry covers it)
    const struct { unsigned id, version; const char* form; } cases[] = {
        {8, 5, "-"}, {8, 2, "B"}, {7, 5, "A"}, {7, 0, "-"}, {8, 0, "-"},
        {6, 1, "-"}, {9, 1, "-"}, {0, 0, "-"}, {~0u, ~0u, "-"},
    };
    // The case of 8 at version 5 matters most: the neighbouring identifier 7 covers 5, and its
    // form must not be given for 8.
    for (const auto& c : cases)
        EXPECT_EQ(c.form, at(store, c.id, c.version)) << c.id << " at " << c.version;
    EXPECT_EQ(10u, store.NextFreeVersion(7));
    EXPECT_EQ(3u, store.NextFreeVersion(8));
    EXPECT_EQ(1u, store.NextFreeVersion(6));
    EXPECT_EQ(1u, store.NextFreeVersion(9));
}

TEST(UndoStore, GapsBetweenEntriesAreUncovered)
{
    Store store;
    store.Store(7, 1, 2, form("A"));
    store.Store(7, 5, 6, form("B"));
    EXPECT_EQ("-", at(store, 7, 3));
    EXPECT_EQ("-", at(store, 7, 4));
    EXPECT_EQ("B", at(store, 7, 5));
    // Numbering follows the highest range, 6 + 1 = 7, and doesn't go back to fill 3 or 4.
    EXPECT_EQ(7u, store.NextFreeVersion(7));
    EXPECT_TRUE(store.Collect(3).empty());
}

TEST(UndoStore, CollectWalksEveryIdentifierInKeyOrder)
{
    Store store;
    // Stored out of order on purpose. The forms "late" and "early" both start at 4, so neither
    // covers version 3.
    store.Store(9, 2, 4, form("C"));
    store.Store(3, 1, 3, form("A"));
    store.Store(3, 4, 6, form("late"));
    store.Store(5, 3, 3, form("B"));
    store.Store(6, 4, 5, form("early"));
    std::vector<Store::SEntry> found = store.Collect(3);
    ASSERT_EQ(3u, found.size());
    EXPECT_EQ("A", found[0].snapshot.StringGet());
    EXPECT_EQ("B", found[1].snapshot.StringGet());
    EXPECT_EQ("C", found[2].snapshot.StringGet());
}

TEST(UndoStore, TrimKeepsOnlyWhatEndsBelowTheVersion)
{
    Store store;
    store.Store(1, 1, 1, form("a"));
    store.Store(1, 2, 3, form("b"));
    store.Store(2, 1, 2, form("c"));
    // This range straddles version 3 and is dropped whole, not cut down to 1 to 2.
    store.Store(3, 1, 5, tcl::CObject());
    store.Trim(3);
    EXPECT_EQ("a", at(store, 1, 1));
    EXPECT_EQ("-", at(store, 1, 2));
    EXPECT_EQ("c", at(store, 2, 2));
    EXPECT_EQ("-", at(store, 3, 1));
    // No range here ends below 1, so this empties the store and numbering starts at 1 again.
    store.Trim(1);
    EXPECT_EQ("-", at(store, 1, 1));
    EXPECT_EQ("-", at(store, 2, 1));
    EXPECT_EQ(1u, store.NextFreeVersion(1));
}

TEST(UndoStore, GetGivesAnIndependentCopy)
{
    Store store;
    store.Store(7, 1, 2, form("A"));
    tcl::CObject copy = store.Get(7, 1);
    copy.push_back("more");
    EXPECT_EQ("A", at(store, 7, 1));
}

}  // namespace

namespace {

TEST(UndoStore, EntityIdentifiersOrderByTheirNumber)
{
    typedef vek::db::CID<unsigned, vek::db::CNet> NetId;
    vek::db::CUndoContainer<NetId> store;
    store.Store(NetId(9), 1, 1, tcl::CObject("nine"));
    store.Store(NetId(7), 1, 2, tcl::CObject("A"));
    store.Store(NetId(7), 3, 4, tcl::CObject("B"));
    EXPECT_EQ("B", store.Get(NetId(7), 4).StringGet());
    // Identifier 8 lies between the stored 7 and 9, and 7 covers version 2, yet 8 has no entry of
    // its own.
    EXPECT_FALSE(store.Has(NetId(8), 2));
    EXPECT_EQ(5u, store.NextFreeVersion(NetId(7)));
    EXPECT_EQ(2u, store.NextFreeVersion(NetId(9)));
    std::vector<vek::db::CUndoContainer<NetId>::SEntry> found = store.Collect(1);
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ(7u, found[0].id);
    EXPECT_EQ(9u, found[1].id);
}

}  // namespace
