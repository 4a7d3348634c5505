/*
 * Exercises the record pool on its own and then through entities that live in it. The first tests
 * take blocks straight from a pool held by SPool and compare addresses and chunk counts, which
 * shows which requests share a size class and when new memory is carved. The later ones check
 * lifetime: a pooled object, or a widget taken from a container, must stay readable after the
 * pool's maker or the managers have gone. A block is given back with the size it was requested
 * with, or one of the same class.
 */
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

#include "model/base/detail/pool.h"
#include "widget.h"

namespace vek {
namespace db {
namespace {

using detail::CRecordPool;

// A pool with the test's share, released at the end.
struct SPool {
    SPool() : pool(CRecordPool::New()) {}
    ~SPool() { CRecordPool::Release(pool); }
    // A copy would release the one share a second time in its destructor.
    SPool(SPool const&) = delete;
    SPool& operator=(SPool const&) = delete;
    CRecordPool* pool;
};

bool aligned(void const* p) { return reinterpret_cast<std::uintptr_t>(p) % CRecordPool::cGrain == 0; }

TEST(RecordPoolTest, FreedBlockServesTheNextRequestOfItsClass)
{
    // size freed, size asked next, whether the freed block comes back
    struct SCase {
        std::size_t freed, asked;
        bool reused;
    } const cases[] = {
        {1, 16, true},   {16, 1, true},   {16, 17, false}, {17, 32, true},  {24, 8, false},
        {0, 16, true},   {500, 512, true}, {512, 497, true}, {512, 496, false},
    };
    // Classes are 16 bytes wide in these rows: 17 and 32 share one, so the block returns, while
    // 512 and 496 sit on either side of a boundary. A new pool for each row keeps blocks freed by
    // earlier rows out of the result.
    for (SCase const& c : cases) {
        SPool p;
        void* const first = p.pool->Allocate(c.freed);
        p.pool->Deallocate(first, c.freed);
        void* const second = p.pool->Allocate(c.asked);
        EXPECT_EQ(second == first, c.reused) << c.freed << " then " << c.asked;
        p.pool->Deallocate(second, c.asked);
    }
}

TEST(RecordPoolTest, BlocksAreAlignedAndApartAcrossChunks)
{
    SPool p;
    EXPECT_EQ(p.pool->Chunks(), 0u);
    // Enough 48-byte blocks for several growing chunks.
    std::vector<char*> blocks;
    for (int i = 0; i < 20000; ++i) {
        auto* const b = static_cast<char*>(p.pool->Allocate(48));
        ASSERT_TRUE(aligned(b));
        std::fill(b, b + 48, static_cast<char>(i));
        blocks.push_back(b);
    }
    EXPECT_GT(p.pool->Chunks(), 3u);
    // The set drops equal addresses, so matching sizes prove that no block was handed out twice.
    // Its order also makes neighbours in memory adjacent for the distance check.
    std::set<char*> const sorted(blocks.begin(), blocks.end());
    ASSERT_EQ(sorted.size(), blocks.size());
    for (auto it = std::next(sorted.begin()); it != sorted.end(); ++it)
        EXPECT_GE(*it - *std::prev(it), 48);
    // Checked only after all blocks are filled, so a later block overlapping an earlier one would
    // have overwritten its last byte.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i][47], static_cast<char>(i));
    // The second round asks for 40 bytes, which falls in the same class as 48, so the freed blocks
    // can serve all 20000 requests and the count must not move.
    std::size_t const chunks = p.pool->Chunks();
    for (char* b : blocks)
        p.pool->Deallocate(b, 48);
    // Freed blocks are reused before anything new is carved.
    for (int i = 0; i < 20000; ++i)
        blocks[static_cast<std::size_t>(i)] = static_cast<char*>(p.pool->Allocate(40));
    EXPECT_EQ(p.pool->Chunks(), chunks);
    for (char* b : blocks)
        p.pool->Deallocate(b, 40);
}

TEST(RecordPoolTest, LargeBlocksCarveNothing)
{
    SPool p;
    // Taken first so that the pool already has a chunk when the count is noted.
    void* const small = p.pool->Allocate(8);
    std::size_t const chunks = p.pool->Chunks();
    std::vector<void*> large;
    for (std::size_t bytes : {513u, 4096u, 1u << 21})
        large.push_back(p.pool->Allocate(bytes));
    EXPECT_EQ(p.pool->Chunks(), chunks);
    p.pool->Deallocate(large[0], 513);
    p.pool->Deallocate(large[1], 4096);
    p.pool->Deallocate(large[2], 1u << 21);
    p.pool->Deallocate(small, 8);
}

TEST(RecordPoolTest, PooledObjectKeepsThePoolAfterItsMaker)
{
    boost::shared_ptr<std::string> text;
    {
        SPool p;
        text = detail::makePooled<std::string>(*p.pool, 100, 'x');
    }
    // The test's share is gone; the string's block holds the last.
    EXPECT_EQ(*text, std::string(100, 'x'));
    text.reset();
}

TEST(RecordPoolTest, OneLazyPoolPerIdentifierManager)
{
    CIDManager ids;
    // Copied before the pool is first asked for, so the two managers must share the pool even
    // though it is made later.
    CIDManager const copy(ids);
    CIDManager other;
    CRecordPool& pool = detail::recordPool(ids);
    EXPECT_EQ(pool.Chunks(), 0u);
    EXPECT_EQ(&detail::recordPool(const_cast<CIDManager&>(copy)), &pool);
    EXPECT_NE(&detail::recordPool(other), &pool);
}

TEST(RecordPoolTest, EntityOutlivesItsDatabase)
{
    boost::shared_ptr<test::CWidget> widget;
    {
        CNotifyManager nm;
        CIDManager ids;
        test::CWidget::generator_type gen(1u);
        test::CWidgetContainer widgets(nm, ids, gen);
        widgets.AddWidget("w", cpp::CPoint(1, 2), true, {"a", "b"});
        // Copies the shared pointer out of the container, so removing the widget leaves its record
        // alive. The block is still in use when "v" is added and must not be given to it.
        widget = *widgets.GetWidget("w");
        widgets.RemoveWidget(widget->GetID());
        widgets.AddWidget("v", cpp::CPoint(3, 4), false, {});
    }
    EXPECT_EQ(widget->GetName(), "w");
    EXPECT_EQ(widget->GetPosition(), cpp::CPoint(1, 2));
    EXPECT_EQ(widget->GetTags(), (std::vector<std::string>{"a", "b"}));
    widget.reset();
}

#if defined(__SANITIZE_ADDRESS__)
// A block on a free list, and memory not yet carved, read as freed.
TEST(RecordPoolDeathTest, MemoryNotHandedOutIsPoisoned)
{
    SPool p;
    auto* const block = static_cast<char volatile*>(p.pool->Allocate(32));
    p.pool->Deallocate(const_cast<char*>(block), 32);
    EXPECT_DEATH(block[20] = 1, "use-after-poison");
    // A request of another class than the freed 32-byte block. Index 64 is the first byte past the
    // new block, and the volatile pointer keeps the compiler from dropping the stray write.
    auto* const next = static_cast<char volatile*>(p.pool->Allocate(64));
    EXPECT_DEATH(next[64] = 1, "use-after-poison");
    p.pool->Deallocate(const_cast<char*>(next), 64);
}
#endif

}  // namespace
}  // namespace db
}  // namespace vek
