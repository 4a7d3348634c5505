#ifndef VEK_MODEL_BASE_DETAIL_POOL_H
#define VEK_MODEL_BASE_DETAIL_POOL_H

// The memory of one database's records: one pool per identifier manager,
// reached with recordPool, used through CPoolAllocator (boost::allocate_shared
// keeps the allocator, and with it a share of the pool, in each block). The
// notifiers' own observer lists have one of their notify manager's.
// Counted without atomics: a database is used by one thread at a time.

#include <cstddef>
#include <utility>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <vek/db/idmanager.h>

namespace vek {
namespace db {
namespace detail {

// Blocks in classes of cGrain bytes up to cLargest, carved from chunks that
// grow with the pool; a freed block waits on its class's list for the next
// request of that class. Larger requests go to ::operator new. The pool and
// every chunk go back at once when the last share is released, so a block
// may outlive whoever made the pool.
class CRecordPool {
public:
    static constexpr std::size_t cGrain = 16;
    static constexpr std::size_t cLargest = 512;

    CRecordPool(CRecordPool const&) = delete;
    CRecordPool& operator=(CRecordPool const&) = delete;

    // A new pool with one share, the caller's.
    static CRecordPool* New() { return new CRecordPool; }
    static void Acquire(CRecordPool* pool) { ++pool->m_shares; }
    static void Release(CRecordPool* pool)
    {
        if (--pool->m_shares == 0)
            Delete(pool);
    }

    // At least bytes, aligned to cGrain.
    void* Allocate(std::size_t bytes);
    // A block of Allocate(bytes), the same bytes given back.
    void Deallocate(void* block, std::size_t bytes) noexcept;

    // The chunks carved so far (for tests).
    std::size_t Chunks() const { return m_chunkCount; }

private:
    struct SFree {
        SFree* next;
    };
    struct SChunk {
        SChunk* next;
        std::size_t bytes;
    };
    static constexpr std::size_t cClasses = cLargest / cGrain;
    static constexpr std::size_t cHeader = (sizeof(SChunk) + cGrain - 1) / cGrain * cGrain;
    // Small for a scratch manager's few records, doubling up to the last.
    static constexpr std::size_t cFirstChunk = 4096;
    static constexpr std::size_t cLastChunk = std::size_t(1) << 20;

    CRecordPool() = default;
    ~CRecordPool();
    static void Delete(CRecordPool* pool) noexcept;
    void* Carve(std::size_t bytes);

    unsigned m_shares = 1;
    SFree* m_free[cClasses] = {};
    SChunk* m_chunks = nullptr;
    char* m_next = nullptr;  // the uncarved rest of the newest chunk
    char* m_end = nullptr;
    std::size_t m_chunkBytes = cFirstChunk;  // of the next chunk
    std::size_t m_chunkCount = 0;
};

// A counted share of a pool; empty by default.
class CPoolShare {
public:
    CPoolShare() = default;
    // Takes a share of its own.
    explicit CPoolShare(CRecordPool& pool) : m_pool(&pool) { CRecordPool::Acquire(m_pool); }
    CPoolShare(CPoolShare const& other) : m_pool(other.m_pool)
    {
        if (m_pool)
            CRecordPool::Acquire(m_pool);
    }
    CPoolShare& operator=(CPoolShare other) noexcept
    {
        std::swap(m_pool, other.m_pool);
        return *this;
    }
    ~CPoolShare()
    {
        if (m_pool)
            CRecordPool::Release(m_pool);
    }

    CRecordPool* get() const { return m_pool; }
    // The pool shared, made now when there is none yet: an owner that may
    // never allocate costs no pool.
    CRecordPool& GetOrMake();

private:
    CRecordPool* m_pool = nullptr;
};

// A standard allocator on a pool; each copy holds a share of it.
template <class T>
class CPoolAllocator {
public:
    using value_type = T;

    explicit CPoolAllocator(CRecordPool& pool) : m_share(pool) {}
    template <class U>
    CPoolAllocator(CPoolAllocator<U> const& other) : m_share(other.m_share)
    {
    }

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= CRecordPool::cGrain, "pool blocks are aligned to the grain");
        return static_cast<T*>(m_share.get()->Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { m_share.get()->Deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(CPoolAllocator<U> const& other) const
    {
        return m_share.get() == other.m_share.get();
    }
    template <class U>
    bool operator!=(CPoolAllocator<U> const& other) const
    {
        return !(*this == other);
    }

private:
    template <class>
    friend class CPoolAllocator;
    CPoolShare m_share;
};

// The pool of the identifier manager's database, made at its first use.
struct SRecordPoolOf {
    static CRecordPool& Get(CIDManager& ids);
};
inline CRecordPool& recordPool(CIDManager& ids) { return SRecordPoolOf::Get(ids); }

// A T(args...) and its count in one block of the pool.
template <class T, class... Args>
boost::shared_ptr<T> makePooled(CRecordPool& pool, Args&&... args)
{
    return boost::allocate_shared<T>(CPoolAllocator<T>(pool), std::forward<Args>(args)...);
}
// The same in the pool of ids' database.
template <class T, class... Args>
boost::shared_ptr<T> makePooled(CIDManager& ids, Args&&... args)
{
    return makePooled<T>(recordPool(ids), std::forward<Args>(args)...);
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
