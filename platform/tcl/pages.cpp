#include "platform/tcl/pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tcl {
namespace detail {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* MapPages(std::size_t bytes) noexcept
{
    // Mapped with a huge page of slack, then trimmed to start on a huge page.
    const std::size_t size = Rounded(bytes);
    if (size < bytes || size + kHugePage < size)
        return nullptr;
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (aligned != start)
        munmap(mapped, aligned - start);
    if (const std::size_t tail = kHugePage - (aligned - start))
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* pages = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(pages, size, MADV_HUGEPAGE);  // a hint: without it the pages are small
#endif
    return pages;
}

void UnmapPages(void* pages, std::size_t bytes) noexcept
{
    munmap(pages, Rounded(bytes));
}

}  // namespace detail
}  // namespace tcl
