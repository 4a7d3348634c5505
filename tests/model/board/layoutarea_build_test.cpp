// A branch build that runs out of memory midway: the working tables that
// builds keep from one to the next must not carry its broken state into the
// next build.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/branchcontainer.h>

#include "branch_fixture.h"

namespace {
// Allocations this thread may still make before one fails; negative: no limit.
thread_local long tAllocationsLeft = -1;

void* allocate(std::size_t size)
{
    if (tAllocationsLeft == 0)
        throw std::bad_alloc();
    if (tAllocationsLeft > 0)
        --tAllocationsLeft;
    if (void* const at = std::malloc(size ? size : 1))
        return at;
    throw std::bad_alloc();
}
}  // namespace

// For this test program only: every form the runtime pairs with free.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    try {
        return allocate(size);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::nothrow_t const& tag) noexcept { return operator new(size, tag); }
void operator delete(void* at) noexcept { std::free(at); }
void operator delete[](void* at) noexcept { std::free(at); }
void operator delete(void* at, std::size_t) noexcept { std::free(at); }
void operator delete[](void* at, std::size_t) noexcept { std::free(at); }
void operator delete(void* at, std::nothrow_t const&) noexcept { std::free(at); }
void operator delete[](void* at, std::nothrow_t const&) noexcept { std::free(at); }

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
    ranOut = false;
    tAllocationsLeft = limit;
    try {
        net.branches.Init(net.traces, net.vias);
    } catch (std::bad_alloc const&) {
        ranOut = true;
    }
    tAllocationsLeft = -1;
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
