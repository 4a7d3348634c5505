#include "model/base/detail/pool.h"

#include <new>

#include <sanitizer/asan_interface.h>

namespace vek {
namespace db {
namespace detail {

// Under the address sanitizer, memory not handed out is poisoned, so that a
// record used after it was freed is reported although its block is reused.

CRecordPool::~CRecordPool()
{
    while (m_chunks) {
        SChunk* const next = m_chunks->next;
        ASAN_UNPOISON_MEMORY_REGION(m_chunks, m_chunks->bytes);
        ::operator delete(m_chunks);
        m_chunks = next;
    }
}

void CRecordPool::Delete(CRecordPool* pool) noexcept { delete pool; }

CRecordPool& CPoolShare::GetOrMake()
{
    if (!m_pool)
        m_pool = CRecordPool::New();  // the share made with it is ours
    return *m_pool;
}

void* CRecordPool::Allocate(std::size_t bytes)
{
    if (bytes > cLargest)
        return ::operator new(bytes);
    std::size_t const index = bytes == 0 ? 0 : (bytes - 1) / cGrain;
    SFree* const block = m_free[index];
    if (!block)
        return Carve((index + 1) * cGrain);
    ASAN_UNPOISON_MEMORY_REGION(block, (index + 1) * cGrain);
    m_free[index] = block->next;
    // The next block of the class is cold, freed long ago: fetch it ahead.
    __builtin_prefetch(block->next, 1);
    return block;
}

void CRecordPool::Deallocate(void* block, std::size_t bytes) noexcept
{
    if (bytes > cLargest) {
        ::operator delete(block);
        return;
    }
    std::size_t const index = bytes == 0 ? 0 : (bytes - 1) / cGrain;
    auto* const entry = static_cast<SFree*>(block);
    entry->next = m_free[index];
    m_free[index] = entry;
    ASAN_POISON_MEMORY_REGION(block, (index + 1) * cGrain);
}

void* CRecordPool::Carve(std::size_t bytes)
{
    if (static_cast<std::size_t>(m_end - m_next) < bytes) {
        // What is left of the last chunk is less than one block: dropped.
        auto* const chunk = static_cast<SChunk*>(::operator new(m_chunkBytes));
        chunk->next = m_chunks;
        chunk->bytes = m_chunkBytes;
        m_chunks = chunk;
        ++m_chunkCount;
        m_next = reinterpret_cast<char*>(chunk) + cHeader;
        m_end = reinterpret_cast<char*>(chunk) + m_chunkBytes;
        ASAN_POISON_MEMORY_REGION(m_next, static_cast<std::size_t>(m_end - m_next));
        if (m_chunkBytes < cLastChunk)
            m_chunkBytes *= 2;
    }
    void* const block = m_next;
    m_next += bytes;
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

}  // namespace detail
}  // namespace db
}  // namespace vek
