/*
 * Runs the hashed key index beside plain standard containers: the same inserts and erases go to
 * the index, to a map that owns the things and to a set of name and identifier pairs, and each
 * lookup must give the set's answer. The index is handed map iterators, so a thing has to leave
 * the index before its map node is erased. Both typed tests run once with names hashed normally
 * and once with names hashed by length.
 */
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include "model/base/detail/keyindex.h"

namespace vek {
namespace db {
namespace test {
namespace {

struct SThing {
    std::string name;
};

using thing_map = std::map<unsigned, boost::shared_ptr<SThing>>;
using thing_ref = thing_map::iterator;

// Names hashed by their length alone: every name of a length shares one
// run of slots, which the hashed index must still keep apart.
struct SByNameColliding {
    using stored_type = std::string;
    struct hash {
        std::size_t operator()(std::string const& s) const { return s.size(); }
    };
    struct equal {
        bool operator()(std::string const& a, std::string const& b) const { return a == b; }
    };
    template <class F>
    static void ForEachKey(SThing const& x, F&& f)
    {
        f(x.name);
    }
};
struct SByName : SByNameColliding {
    // Hides the length hash of the base. The stored type, the comparison and ForEachKey are
    // inherited, so the two policies differ in the hash alone.
    struct hash {
        std::size_t operator()(std::string const& s) const { return std::hash<std::string>()(s); }
    };
};

template <class KP>
class HashedKeyIndexTest : public ::testing::Test {};
using Policies = ::testing::Types<SByName, SByNameColliding>;
TYPED_TEST_SUITE(HashedKeyIndexTest, Policies);

// The identifiers under each name, ascending, after any sequence of inserts
// and erases, against a plain set of pairs.
TYPED_TEST(HashedKeyIndexTest, FindsWhatAPlainSetHoldsThroughGrowthAndRemovals)
{
    detail::CKeyIndex<SThing, TypeParam, thing_ref> index;
    thing_map things;
    std::set<std::pair<std::string, unsigned>> expected;
    unsigned seed = 11;
    // The fixed seed and the defined wrap of unsigned arithmetic repeat the same steps on each
    // run. The high half is used because the low bits of such a generator have short cycles.
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    // The remainders by 5, 7 and 3 together repeat only after 105, so 0 to 59 give sixty different
    // names. For 8: four letters 'b' and then 2, "bbbb2".
    auto names = [](unsigned i) {
        return std::string(1 + i % 5, static_cast<char>('a' + i % 7)) + std::to_string(i % 3);
    };
    for (int step = 0; step < 6000; ++step) {
        unsigned const id = 1 + next(400);
        auto const held = things.find(id);
        if (held == things.end()) {
            // Fewer names than things: many share one.
            auto const at = things.emplace(id, boost::make_shared<SThing>(SThing{names(next(60))})).first;
            index.Insert(at);
            expected.emplace(at->second->name, id);
        } else if (next(4) == 0) {
            // Inserting again changes nothing.
            index.Insert(held);
        } else {
            // The index goes first, while the iterator and the name behind it are still valid;
            // erasing from the map invalidates both.
            index.Erase(held);
            expected.erase(std::make_pair(held->second->name, id));
            things.erase(held);
        }
        if (step % 97 != 0)
            continue;
        for (unsigned n = 0; n < 60; ++n) {
            std::vector<unsigned> found;
            index.ForEach(names(n), [&found](thing_ref r) {
                found.push_back(r->first);
                return true;
            });
            std::vector<unsigned> want;
            // Identifiers start at 1, so a pair with 0 sorts before every pair of that name.
            for (auto it = expected.lower_bound(std::make_pair(names(n), 0u));
                 it != expected.end() && it->first == names(n); ++it)
                want.push_back(it->second);
            ASSERT_EQ(found, want) << "step " << step << " name " << names(n);
        }
    }
    index.Clear();
    bool any = false;
    index.ForEach(names(0), [&any](thing_ref) { return any = true; });
    EXPECT_FALSE(any);
}

TYPED_TEST(HashedKeyIndexTest, AVisitThatReturnsFalseStopsAtTheFirstIdentifier)
{
    detail::CKeyIndex<SThing, TypeParam, thing_ref> index;
    thing_map things;
    // Inserted out of order, so that 4 coming first shows the order of identifiers and not of
    // insertion.
    for (unsigned id : {9u, 4u, 6u})
        index.Insert(things.emplace(id, boost::make_shared<SThing>(SThing{"GND"})).first);
    std::vector<unsigned> seen;
    index.ForEach("GND", [&seen](thing_ref r) {
        seen.push_back(r->first);
        return false;
    });
    EXPECT_EQ(seen, std::vector<unsigned>{4});
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
