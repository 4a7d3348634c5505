// A branch build that runs out of memory midway: the working tables that
// builds keep from one to the next must not carry its broken state into the
// next build.

#include <cstddef>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/branchcontainer.h>

#include "branch_fixture.h"
#include "support/allocations.h"

namespace vek {
namespace db {
namespace branch_test {
namespace {

// The branches of the seed's routing, built with at most limit allocations
// during the build (negative: no limit); empty when the build ran out.
Texts builtWithin(unsigned seed, long limit, bool& ranOut)
{
    std::mt19937 random(seed);
    SNet net;
    drawRouting(random, net.traces, net.vias);
    net.branches.Clear();
    ranOut = vektest::ranOutWithin(limit, [&] { net.branches.Init(net.traces, net.vias); });
    return ranOut ? Texts() : net.Described();
}

TEST(LayoutAreaBuild, ABuildThatRunsOutOfMemoryLeavesTheNextBuildsAsTheyWere)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        bool ranOut = false;
        Texts const alone = builtWithin(seed, -1, ranOut);
        for (long limit = 0;; ++limit) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", out of memory after " + std::to_string(limit));
            // On a thread of its own, whose tables grow first in the build that fails.
            Texts after;
            std::thread([&] {
                builtWithin(seed, limit, ranOut);
                if (ranOut)
                    after = builtWithin(seed, -1, ranOut);
            }).join();
            if (after.empty())
                break;
            ASSERT_EQ(after, alone);
        }
    }
}

}  // namespace
}  // namespace branch_test
}  // namespace db
}  // namespace vek
