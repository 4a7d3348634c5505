#ifndef TCL_NODE_H
#define TCL_NODE_H

// The nodes behind list values. A text is read as a list once, into an array
// of element nodes kept with it; an element that needs no substitution is a
// view of its parent's bytes living in that array, so reading costs one
// allocation per list, not one per element. A view holds its parent while
// anything holds the view, and drops its own elements when nothing does.

#include <tcl/object.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tcl/list_syntax.h"

namespace tcl {
namespace detail {

static_assert(Node::kLiteral == Span::kLiteral && Node::kWord == Span::kWord, "one set of span flags");

inline const Node* Node::Of(const CObject& obj) { return obj.m_node.get(); }

struct LongText;

static_assert(alignof(Node) <= alignof(void*) && alignof(CObject) <= alignof(void*), "what an arena holds");

// Memory for the nodes made under an ArenaScope: blocks taken in turn and
// never reused, all given back when the scope has ended and the last node
// taken from them is gone, or at once when the last handle on a list of
// the arena goes and nothing else outside holds any of its nodes.
class Arena : public ArenaCount {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // The arena of the innermost scope of this thread, or null.
    static Arena*& Current();

    // bytes, aligned for any node, for one more holder.
    void* Take(std::size_t bytes)
    {
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        if (static_cast<std::size_t>(m_end - m_next) < bytes)
            Grow(bytes);
        // Counted once it is sure: a block that could not come holds nothing.
        ++m_holders;
        void* at = m_next;
        m_next += bytes;
        return at;
    }
    // Only taken, for what a holder already counted keeps (element arrays).
    void* TakeMore(std::size_t bytes)
    {
        void* at = Take(bytes);
        --m_holders;
        return at;
    }
    void Hold() { ++m_holders; }
    // One holder fewer; the last frees the arena.
    void Drop()
    {
        if (--m_holders == 0)
            delete this;
    }

    // A text of the arena. A keyword-like text (capitals and underscores:
    // list keywords and the like, which a saved tree repeats in every entity)
    // is the one node of the scope for it, always written bare, with a
    // handle of the scope's (once the table is half full, no more are filed).
    // The node comes with a handle for the caller.
    const Node* Text(const char* bytes, std::size_t size);
    // A new text node of the arena, never shared, without a handle yet.
    TextNode* New(const char* bytes, std::size_t size);
    // The scope has ended: drops its handles (a node the tree does not hold
    // goes now) and its hold.
    void Seal();

    // What must be undone when the arena goes at once: a list's element from
    // elsewhere (its handle), a text of the arena read as a list (its arrays).
    void HoldsForeign(const Node* element) { m_foreign.push_back(element); }
    void Parsed(const TextNode* text) { m_parsed.push_back(text); }
    // Such a list or text goes on its own: the records no longer tell what
    // is left, so the arena goes node by node.
    void FreedOnItsOwn() { m_whole = false; }
    // True, with every node of the arena given back, when nothing outside
    // its own lists holds any of them once its scope has ended.
    bool FreeWhole();

private:
    // Nodes and element arrays hold pointers and sizes at most.
    static constexpr std::size_t kAlign = alignof(void*);
    static constexpr std::size_t kShared = 1024;  // a power of two
    static constexpr std::size_t kSharedSize = 32;
    ~Arena();
    void Grow(std::size_t bytes);
    static constexpr std::size_t kFirstShared = 16;
    static bool Shareable(const char* bytes, std::size_t size);
    static std::size_t Hash(const char* bytes, std::size_t size);
    // Grows the table when one more keyword would fill it over half.
    void MakeRoomToFile();
    // Files a keyword node not filed yet, in a table with room for it.
    void File(const Node* node);
    // The empty slot where the bytes' probe in table ends.
    static std::size_t EmptySlot(const std::vector<const Node*>& table, const char* bytes, std::size_t size);
    struct Block {
        char* begin;
        std::size_t size;
    };
    std::vector<Block> m_blocks;
    std::vector<const Node*> m_shared;  // open addressing, up to kShared slots (a power of two)
    std::size_t m_sharedCount = 0;
    std::vector<const Node*> m_foreign;
    std::vector<const TextNode*> m_parsed;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_holders = 0;
    bool m_sealed = false;
    bool m_whole = true;
};

inline Arena* HomeOf(const Node* node) { return static_cast<Arena*>(node->home); }

// Whether element, held by a list of arena (or of none), is one of its nodes.
inline bool Inside(const Node* element, const Arena* arena)
{
    return arena && (element->flags & Node::kInArena) && element->home == arena;
}

// The elements of a list, in an array from the list's arena (never given
// back on its own) or from the heap.
class Elements {
public:
    explicit Elements(Arena* arena) : m_arena(arena) {}
    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;
    ~Elements()
    {
        for (std::uint32_t i = 0; i < m_size; ++i) {
            // A handle of the arena's own lists is not counted: its release is.
            if (const Node* element = Node::Of(m_begin[i]))
                if (Inside(element, m_arena))
                    ++m_arena->outside;
            m_begin[i].~CObject();
        }
        if (!m_arena)
            ::operator delete(m_begin);
    }

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    const CObject* begin() const { return m_begin; }
    const CObject* end() const { return m_begin + m_size; }
    const CObject& operator[](std::size_t i) const { return m_begin[i]; }
    Arena* arena() const { return m_arena; }

    void reserve(std::size_t count)
    {
        if (count > m_capacity)
            MoveTo(count);
    }
    void push_back(CObject element)
    {
        if (m_size == m_capacity)
            MoveTo(m_capacity ? 2 * std::size_t(m_capacity) : 2);
        if (const Node* node = Node::Of(element)) {
            if (Inside(node, m_arena))
                --m_arena->outside;
            else if (m_arena)
                m_arena->HoldsForeign(node);
        }
        new (m_begin + m_size) CObject(std::move(element));
        ++m_size;
    }

private:
    void MoveTo(std::size_t count)
    {
        if (count > UINT32_MAX)
            throw std::length_error("list too long");
        const std::size_t bytes = count * sizeof(CObject);
        CObject* fresh = static_cast<CObject*>(m_arena ? m_arena->TakeMore(bytes) : ::operator new(bytes));
        for (std::uint32_t i = 0; i < m_size; ++i) {
            new (fresh + i) CObject(std::move(m_begin[i]));
            m_begin[i].~CObject();
        }
        if (!m_arena)
            ::operator delete(m_begin);
        m_begin = fresh;
        m_capacity = static_cast<std::uint32_t>(count);
    }

    CObject* m_begin = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    Arena* m_arena;
};

// A text: its bytes lie after the node in its arena, or in an OwnedText.
struct TextNode : Node {
    TextNode(Arena* from, const char* bytes, std::size_t length) : Node(kText)
    {
        flags |= kInArena;
        home = from;
        char* at = reinterpret_cast<char*>(this + 1);
        if (length)
            std::memcpy(at, bytes, length);
        data = at;
        size = length;
    }
    ~TextNode();
    // What a long text of the heap gets on its first read: a brace index
    // and a cache of element arrays. Null for a short text, or one of an
    // arena (which rarely holds one to read).
    const BraceIndex* Index() const;
    BlockCache* Blocks() const;
    LongText* Long() const;

protected:
    TextNode() : Node(kText) {}
};

// The largest blocks arenas take: fresh mappings, or ones given back before.
constexpr std::size_t kStoredBlock = std::size_t(16) << 20;
void* TakeStoredBlock();
// Keeps the block for the next arena (or unmaps it when enough are kept).
void GiveStoredBlock(void* block) noexcept;

// The pages of a large text of its own, in whole blocks of the arenas'
// largest size that go to their store when the text goes: the pages a file
// was read into then serve the next saved tree instead of fresh ones.
class TextPages {
public:
    TextPages() = default;
    // Room for at least bytes; raises std::bad_alloc.
    explicit TextPages(std::size_t bytes);
    TextPages(TextPages&& other) noexcept : m_begin(other.m_begin), m_size(other.m_size)
    {
        other.m_begin = nullptr;
        other.m_size = 0;
    }
    TextPages& operator=(TextPages&&) = delete;
    ~TextPages();

    char* data() const { return m_begin; }
    std::size_t capacity() const { return m_size; }

private:
    char* m_begin = nullptr;
    std::size_t m_size = 0;
};

// A text on the heap, holding its bytes (in a string or pages of its own).
struct OwnedText : TextNode {
    explicit OwnedText(std::string text) : own(std::move(text))
    {
        data = own.data();
        size = own.size();
    }
    OwnedText(TextPages bytes, std::size_t length) : pages(std::move(bytes))
    {
        data = pages.data();
        size = length;
    }
    // The arrays go before the cache they go back to, or with it: nothing
    // holds any of them once the text goes. The text's own array and
    // those of its elements are the heap's.
    ~OwnedText()
    {
        if (parsed) {
            if (!long_text)
                Children::Free(parsed);
            else
                Children::FreeOwn(parsed);
            parsed = nullptr;
        }
    }
    std::string own;
    TextPages pages;
    mutable std::unique_ptr<LongText> long_text;
};

// A list of elements, as built by push_back. Its size is a bound on the
// bytes of its written text, which a writer reserves at once.
struct ListNode : Node {
    explicit ListNode(Arena* from = nullptr) : Node(kList), elements(from)
    {
        if (from) {
            flags |= kInArena;
            home = from;
        }
    }
    void Push(CObject element)
    {
        size = std::min(size + (elements.empty() ? 0 : 1) + WrittenBound(Node::Of(element)), kMaxBound);
        elements.push_back(std::move(element));
    }
    Elements elements;

private:
    static constexpr std::size_t kMaxBound = std::size_t(1) << 48;
    // The bytes element takes in a list: what is known to be written bare or
    // braced as it is, any other text at worst all escaped, a nested list in
    // braces (a list of one element quoted as that element's text is).
    static std::size_t WrittenBound(const Node* element)
    {
        if (!element)
            return 2;
        if (element->kind == kList) {
            const ListNode* list = static_cast<const ListNode*>(element);
            const Node* only = list->elements.size() == 1 ? Node::Of(list->elements[0]) : nullptr;
            const bool plain = !only || only->kind == kList || (only->flags & (kWrittenBare | kWrittenBraced));
            return plain ? list->size + 2 : 2 * list->size + 2;
        }
        if (element->flags & kWrittenBare)
            return element->size;
        if (element->flags & kWrittenBraced)
            return element->size + 2;
        return 2 * element->size + 2;
    }
};

// The element arrays of a long text's tree: reading it allocates one array
// per list, and most lists are short. Arrays up to the longest shelf are cut
// from chunks of the cache and, once freed, kept on a shelf for the next
// lists of their size; longer ones are the heap's. Every array of the text's
// tree below its elements comes from and goes back to its text's cache, and
// when the text goes (nothing then holds any of its tree) its arrays go with
// the cache at once, without visiting them. When none of the chunks' arrays
// is in use any more (the tree went, the text stays), the chunks go but the
// newest, which is cut afresh.
class BlockCache {
public:
    BlockCache() = default;
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    ~BlockCache()
    {
        for (void* chunk : m_chunks)
            ::operator delete(chunk);
        for (Block* block = m_long; block;) {
            Block* next = block->next;
            ::operator delete(block);
            block = next;
        }
    }

    static std::size_t Bytes(std::size_t count) { return sizeof(Children) + count * sizeof(Node); }

    void* Get(std::size_t count)
    {
        const std::size_t shelf = ShelfOf(count);
        if (shelf == kShelves) {
            // Linked in front of the array, so that the cache can drop it.
            Block* block = static_cast<Block*>(::operator new(sizeof(Block) + Bytes(count)));
            block->next = m_long;
            block->previous = nullptr;
            if (m_long)
                m_long->previous = block;
            m_long = block;
            return block + 1;
        }
        ++m_live;
        Shelf& kept = m_shelves[shelf];
        if (kept.top) {
            Block* block = kept.top;
            kept.top = block->next;
            return block;
        }
        return Cut(Bytes(Capacity(shelf)));
    }

    void Put(void* array, std::size_t count)
    {
        const std::size_t shelf = ShelfOf(count);
        if (shelf == kShelves) {
            Block* block = static_cast<Block*>(array) - 1;
            if (block->previous)
                block->previous->next = block->next;
            else
                m_long = block->next;
            if (block->next)
                block->next->previous = block->previous;
            ::operator delete(block);
            return;
        }
        Shelf& kept = m_shelves[shelf];
        kept.top = new (array) Block{kept.top, nullptr};
        if (--m_live == 0)
            Restart();
    }

    // The chunks held (for tests).
    std::size_t Chunks() const { return m_chunks.size(); }

    // Arrays of up to this many elements are short: one shelf per size.
    static constexpr std::size_t kExact = 8;

private:
    // Longer arrays share a shelf per power of two (8 to 1023 elements), so
    // that the lists of a level, mostly alike, reuse each other's arrays.
    static constexpr std::size_t kShelves = kExact + 7;
    static constexpr std::size_t kFirstChunk = std::size_t(16) << 10;
    static constexpr std::size_t kLastChunk = std::size_t(1) << 20;

    static std::size_t ShelfOf(std::size_t count)
    {
        if (count < kExact)
            return count;
        if (count >= 1024)
            return kShelves;
        // 8..15 -> kExact, 16..31 -> kExact + 1, ...
        return kExact + static_cast<std::size_t>(63 - __builtin_clzll(count)) - 3;
    }
    static std::size_t Capacity(std::size_t shelf)
    {
        return shelf < kExact ? shelf : std::size_t(16) << (shelf - kExact);
    }
    // Chunks double up to the last size: a text read in part takes little.
    void* Cut(std::size_t bytes)
    {
        if (static_cast<std::size_t>(m_end - m_next) < bytes) {
            const std::size_t size = m_chunks.empty() ? kFirstChunk : std::min(2 * m_chunkSize, kLastChunk);
            m_chunkSize = std::max(size, bytes);
            m_chunks.reserve(m_chunks.size() + 1);
            m_next = static_cast<char*>(::operator new(m_chunkSize));
            m_chunks.push_back(m_next);
            m_end = m_next + m_chunkSize;
        }
        void* at = m_next;
        m_next += bytes;
        return at;
    }
    // No array of the chunks is in use: all but the newest chunk go.
    void Restart()
    {
        for (Shelf& shelf : m_shelves)
            shelf.top = nullptr;
        if (m_chunks.empty())
            return;
        for (std::size_t i = 0; i + 1 < m_chunks.size(); ++i)
            ::operator delete(m_chunks[i]);
        m_chunks.front() = m_chunks.back();
        m_chunks.resize(1);
        m_next = static_cast<char*>(m_chunks.front());
    }
    struct Block {
        Block* next;
        Block* previous;  // arrays of the heap only
    };
    struct Shelf {
        Block* top = nullptr;
    };
    Shelf m_shelves[kShelves];
    Block* m_long = nullptr;
    std::vector<void*> m_chunks;
    std::size_t m_chunkSize = 0;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_live = 0;  // arrays of the chunks handed out
};

static_assert(sizeof(Children) % alignof(Node) == 0 && alignof(Children) <= alignof(void*), "arrays cut in a row");

struct LongText {
    LongText(const char* data, std::size_t size) : index(data, size) {}
    BraceIndex index;
    BlockCache blocks;
};

inline TextNode* Arena::New(const char* bytes, std::size_t size)
{
    return new (Take(sizeof(TextNode) + size)) TextNode(this, bytes, size);
}

inline LongText* TextNode::Long() const
{
    return flags & kInArena ? nullptr : static_cast<const OwnedText*>(this)->long_text.get();
}
inline const BraceIndex* TextNode::Index() const
{
    const LongText* text = Long();
    return text ? &text->index : nullptr;
}
inline BlockCache* TextNode::Blocks() const
{
    LongText* text = Long();
    return text ? &text->blocks : nullptr;
}

inline const Children& Node::Parse() const
{
    if (parsed)
        return *parsed;
    return ParseNow();
}

inline CObject Node::Element(const Node* node, std::size_t index)
{
    const Node& view = (*node->parsed)[index];
    if (!(view.flags & Span::kLiteral))
        return Collapsed(view);
    Retain(&view);
    return CObject(&view, false);
}

}  // namespace detail
}  // namespace tcl

#endif
