#ifndef TCL_PAGES_H
#define TCL_PAGES_H

// Memory for the large tables of a long text. Such a table is filled all
// over at once, so taking it in huge pages where the system offers them
// saves most of the page faults that filling it costs.

#include <cstddef>
#include <new>
#include <vector>

namespace tcl {
namespace detail {

// Tables from this size on are mapped on their own.
constexpr std::size_t kMappedBytes = std::size_t(1) << 20;

// Zeroed pages for bytes (at least kMappedBytes), or null.
void* MapPages(std::size_t bytes) noexcept;
void UnmapPages(void* pages, std::size_t bytes) noexcept;

// A std::allocator that maps large blocks with MapPages.
template <class T>
struct PageAllocator {
    using value_type = T;

    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kMappedBytes) {
            if (void* pages = MapPages(bytes))
                return static_cast<T*>(pages);
            throw std::bad_alloc();
        }
        return static_cast<T*>(::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kMappedBytes)
            UnmapPages(p, bytes);
        else
            ::operator delete(p);
    }

    template <class U>
    bool operator==(const PageAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const PageAllocator<U>&) const noexcept { return false; }
};

template <class T>
using PageVector = std::vector<T, PageAllocator<T>>;

}  // namespace detail
}  // namespace tcl

#endif
