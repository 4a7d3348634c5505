#ifndef VEK_TESTS_SUPPORT_ALLOCATIONS_H
#define VEK_TESTS_SUPPORT_ALLOCATIONS_H

// Allocation failures on demand: replaces the global operator new and
// delete of the test program, so it is included by one file of a program
// only. Every form that the runtime pairs with free is replaced, so that a
// sanitizer sees matching pairs.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace vektest {

// Allocations this thread may still make before one fails; negative: no limit.
inline thread_local long tAllocationsLeft = -1;
// Blocks handed out and not given back, by every thread.
inline long gLiveAllocations = 0;

inline void* allocate(std::size_t size)
{
    if (tAllocationsLeft == 0)
        throw std::bad_alloc();
    if (tAllocationsLeft > 0)
        --tAllocationsLeft;
    if (void* const at = std::malloc(size ? size : 1)) {
        __atomic_add_fetch(&gLiveAllocations, 1, __ATOMIC_RELAXED);
        return at;
    }
    throw std::bad_alloc();
}

inline void release(void* at) noexcept
{
    if (!at)
        return;
    __atomic_sub_fetch(&gLiveAllocations, 1, __ATOMIC_RELAXED);
    std::free(at);
}

// f() with at most limit allocations on this thread; true when one failed.
template <class F>
bool ranOutWithin(long limit, F&& f)
{
    tAllocationsLeft = limit;
    bool ranOut = false;
    try {
        f();
    } catch (std::bad_alloc const&) {
        ranOut = true;
    }
    tAllocationsLeft = -1;
    return ranOut;
}

}  // namespace vektest

void* operator new(std::size_t size) { return vektest::allocate(size); }
void* operator new[](std::size_t size) { return vektest::allocate(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    try {
        return vektest::allocate(size);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::nothrow_t const& tag) noexcept { return operator new(size, tag); }
void operator delete(void* at) noexcept { vektest::release(at); }
void operator delete[](void* at) noexcept { vektest::release(at); }
void operator delete(void* at, std::size_t) noexcept { vektest::release(at); }
void operator delete[](void* at, std::size_t) noexcept { vektest::release(at); }
void operator delete(void* at, std::nothrow_t const&) noexcept { vektest::release(at); }
void operator delete[](void* at, std::nothrow_t const&) noexcept { vektest::release(at); }

#endif
