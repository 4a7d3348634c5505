#include <tcl/object.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>

#include <boost/container/small_vector.hpp>

#include <tcl.h>

#include <sys/mman.h>

#include "platform/tcl/node.h"

namespace tcl {
namespace detail {

Arena*& Arena::Current()
{
    // Asked for every node made: initial-exec spares the call that finding a
    // shared library's thread-local storage otherwise takes.
    static thread_local Arena* current __attribute__((tls_model("initial-exec"))) = nullptr;
    return current;
}

namespace {

constexpr std::size_t kFirstBlock = std::size_t(64) << 10;
constexpr std::size_t kLastBlock = kStoredBlock;

// Blocks of the largest size that arenas gave back, kept for the next ones:
// a host that saves again fills pages it already has instead of faulting in
// fresh ones. Kept blocks are marked free to the system, which may take
// their pages back when it runs short (the block then reads as zeros).
class BlockStore {
public:
    static BlockStore& Shared()
    {
        // Never destroyed: an arena may go after the static destructors.
        static BlockStore* store = new BlockStore;
        return *store;
    }

    void* Take()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_blocks.empty()) {
                void* block = m_blocks.back();
                m_blocks.pop_back();
                return block;
            }
        }
        void* block = mmap(nullptr, kLastBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return block;
    }

    void Give(void* block) noexcept
    {
#ifdef MADV_FREE
        if (madvise(block, kLastBlock, MADV_FREE) == 0) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_blocks.size() < kKeep) {
                m_blocks.push_back(block);
                return;
            }
        }
#endif
        munmap(block, kLastBlock);
    }

    // Unmaps every kept block; the list keeps its room, which Give counts on.
    std::size_t Release() noexcept
    {
        void* blocks[kKeep];
        std::size_t count = 0;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            count = m_blocks.size();
            std::copy(m_blocks.begin(), m_blocks.end(), blocks);
            m_blocks.clear();
        }
        for (std::size_t i = 0; i < count; ++i)
            munmap(blocks[i], kLastBlock);
        return count;
    }

private:
    BlockStore() { m_blocks.reserve(kKeep); }
    // Enough for the saved tree of a large design (mostly its text).
    static constexpr std::size_t kKeep = 8;  // 128 MiB
    std::mutex m_mutex;
    std::vector<void*> m_blocks;
};

}  // namespace

void* TakeStoredBlock() { return BlockStore::Shared().Take(); }

void GiveStoredBlock(void* block) noexcept { BlockStore::Shared().Give(block); }

TextPages::TextPages(std::size_t bytes)
{
    const std::size_t blocks = bytes / kStoredBlock + (bytes % kStoredBlock != 0);
    if (blocks == 0)
        return;
    if (blocks > SIZE_MAX / kStoredBlock)
        throw std::bad_alloc();
    // Small pages: clearing huge ones up front, measured, costs more than the
    // faults of small ones while the text is read.
    void* pages = mmap(nullptr, blocks * kStoredBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    m_begin = static_cast<char*>(pages);
    m_size = blocks * kStoredBlock;
}

TextPages::~TextPages()
{
    for (std::size_t done = 0; done < m_size; done += kStoredBlock)
        GiveStoredBlock(m_begin + done);
}

void Arena::Grow(std::size_t bytes)
{
    // Blocks double from 64 KiB to 16 MiB: a small tree stays small and a
    // large one takes few blocks. Small pages: a tree's blocks are filled
    // bit by bit, and clearing huge pages up front costs more than it saves.
    const std::size_t last = m_blocks.empty() ? 0 : m_blocks.back().size;
    std::size_t size = last ? std::min(2 * last, kLastBlock) : kFirstBlock;
    size = std::max(size, bytes);
    m_blocks.reserve(m_blocks.size() + 1);
    char* block = static_cast<char*>(size == kLastBlock ? BlockStore::Shared().Take() : ::operator new(size));
    m_blocks.push_back(Block{block, size});
    m_next = block;
    m_end = block + size;
}

Arena::~Arena()
{
    for (const Block& block : m_blocks) {
        if (block.size == kLastBlock)
            BlockStore::Shared().Give(block.begin);
        else
            ::operator delete(block.begin);
    }
}

bool Arena::Shareable(const char* bytes, std::size_t size)
{
    if (size == 0 || size > kSharedSize)
        return false;
    for (std::size_t i = 0; i < size; ++i)
        if (!((bytes[i] >= 'A' && bytes[i] <= 'Z') || bytes[i] == '_'))
            return false;
    return true;
}

std::size_t Arena::Hash(const char* bytes, std::size_t size)
{
    std::size_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return hash;
}

void Arena::MakeRoomToFile()
{
    // The table starts small and doubles when half full: most scopes (one
    // entity each) file a few keywords, and sealing visits every slot.
    const std::size_t size = m_shared.size();
    if (m_sharedCount >= size / 2) {
        std::vector<const Node*> table(size ? 2 * size : kFirstShared, nullptr);
        for (const Node* filed : m_shared)
            if (filed)
                table[EmptySlot(table, filed->data, filed->size)] = filed;
        m_shared.swap(table);
    }
}

void Arena::File(const Node* node)
{
    m_shared[EmptySlot(m_shared, node->data, node->size)] = node;
    ++m_sharedCount;
}

std::size_t Arena::EmptySlot(const std::vector<const Node*>& table, const char* bytes, std::size_t size)
{
    const std::size_t mask = table.size() - 1;
    std::size_t slot = Hash(bytes, size) & mask;
    while (table[slot])
        slot = (slot + 1) & mask;
    return slot;
}

const Node* Arena::Text(const char* bytes, std::size_t size)
{
    if (!Shareable(bytes, size)) {
        const Node* node = New(bytes, size);
        Retain(node);
        return node;
    }
    // Filled to half at most, so that every probe ends at an empty slot.
    if (!m_shared.empty()) {
        const std::size_t mask = m_shared.size() - 1;
        for (std::size_t slot = Hash(bytes, size) & mask; m_shared[slot]; slot = (slot + 1) & mask) {
            const Node* node = m_shared[slot];
            if (node->size == size && std::memcmp(node->data, bytes, size) == 0) {
                Retain(node);
                return node;
            }
        }
    }
    // The table grows before the node is made: a table that cannot grow
    // leaves no node behind.
    const bool filed = m_sharedCount < kShared / 2;
    if (filed)
        MakeRoomToFile();
    TextNode* node = New(bytes, size);
    node->flags |= Node::kWrittenBare;
    Retain(node);
    if (filed) {
        Retain(node);
        File(node);
    }
    return node;
}

void Arena::Seal()
{
    m_sealed = true;
    std::vector<const Node*> shared;
    shared.swap(m_shared);
    m_sharedCount = 0;
    for (const Node* node : shared)
        if (node)
            Release(node);
    Drop();
}

bool Arena::FreeWhole()
{
    if (!m_sealed || !m_whole || outside != 0)
        return false;
    // Every node left is held by the arena's own lists alone: only what they
    // hold from elsewhere and the arrays of its texts read as lists go one by one.
    for (const Node* element : m_foreign)
        Release(element);
    for (const TextNode* text : m_parsed)
        text->~TextNode();
    delete this;
    return true;
}

ArenaScope::ArenaScope() : m_arena(nullptr)
{
    Arena*& current = Arena::Current();
    if (current)
        return;
    m_arena = current = new Arena();
    m_arena->Hold();
}

ArenaScope::~ArenaScope()
{
    if (!m_arena)
        return;
    Arena::Current() = nullptr;
    m_arena->Seal();
}

FlatScope::FlatScope() : m_outer(Arena::Current()), m_arena(new Arena())
{
    m_arena->Hold();
    Arena::Current() = m_arena;
}

FlatScope::~FlatScope()
{
    Arena::Current() = m_outer;
    m_arena->Seal();
}

CObject FlatScope::Take(const CObject& list)
{
    const Node* node = Node::Of(list);
    if (!node || node->kind != Node::kList)
        return list;
    // One buffer per thread: its room stays for the next list.
    static thread_local std::string text;
    text.clear();
    Node::Write(*node, text);
    Arena::Current() = m_outer;
    CObject flat = Node::Text(text.data(), text.size());
    Arena::Current() = m_arena;
    // A list of other than one element is written in braces as an element
    // (what the writer does for it nested), which its text then need not be
    // scanned for.
    if (static_cast<const ListNode*>(node)->elements.size() != 1 && Node::Of(flat)->size != 0)
        const_cast<Node*>(Node::Of(flat))->flags |= Node::kWrittenBraced;
    return flat;
}

namespace {

// Gives back a text or list node nothing holds.
void Free(const TextNode* text)
{
    if (text->flags & Node::kInArena) {
        Arena* arena = HomeOf(text);
        if (text->parsed)
            arena->FreedOnItsOwn();
        text->~TextNode();
        arena->Drop();
    } else {
        delete static_cast<const OwnedText*>(text);
    }
}

void Free(const ListNode* list)
{
    if (Arena* arena = list->elements.arena()) {
        list->~ListNode();
        arena->Drop();
    } else {
        delete list;
    }
}

ListNode* NewList()
{
    Arena* arena = Arena::Current();
    return arena ? new (arena->Take(sizeof(ListNode))) ListNode(arena) : new ListNode();
}

}  // namespace

// A view nothing holds drops its handle on its parent and its elements,
// unless they are a few words: such a short array stays for the next reader
// until the parent's array goes.
void Node::Orphaned(const Node* node) noexcept
{
    for (;;) {
        if (node->kind != kView) {
            Destroy(node);
            return;
        }
        if (node->parsed && !node->parsed->keep) {
            Children::Free(node->parsed);
            node->parsed = nullptr;
        }
        node = node->parent;
        CountOut(node);
        if (--node->refs != 0)
            return;
    }
}

void Node::Destroy(const Node* node)
{
    if (node->kind == kText) {
        Free(static_cast<const TextNode*>(node));
        return;
    }
    if ((node->flags & kInArena) && HomeOf(node)->FreeWhole())
        return;
    // One pass over each list: the texts and lists held only by it go at
    // once, the lists one at a time so that deep nesting needs no deep
    // recursion; what others hold too is released with the list.
    boost::container::small_vector<const ListNode*, 32> lists{static_cast<const ListNode*>(node)};
    while (!lists.empty()) {
        const ListNode* list = lists.back();
        lists.pop_back();
        Arena* arena = list->elements.arena();
        for (const CObject& element : list->elements) {
            const Node* inner = element.m_node.get();
            if (!inner)
                continue;
            const bool inside = Inside(inner, arena);
            if (arena && !inside)
                arena->FreedOnItsOwn();
            if (inner->refs != 1 || inner->kind == kView)
                continue;
            // Dropped here, not released: a handle counted outside its arena
            // is uncounted as a release would.
            if (!inside)
                CountOut(inner);
            inner->refs = 0;
            const_cast<CObject&>(element).m_node.detach();
            if (inner->kind == kList)
                lists.push_back(static_cast<const ListNode*>(inner));
            else
                Free(static_cast<const TextNode*>(inner));
        }
        Free(list);
    }
}

TextNode::~TextNode()
{
    if (parsed)
        Children::Free(parsed);
}

void Children::Free(Children* children)
{
    if (!children->keep) {
        const Node* views = children->begin();
        for (std::size_t i = 0; i < children->count; ++i) {
            if (views[i].parsed)
                Free(views[i].parsed);
        }
    }
    if (children->own)
        ::operator delete(children);
    else
        children->root->Blocks()->Put(children, children->count);
}

void Children::FreeOwn(Children* children)
{
    const Node* views = children->begin();
    for (std::size_t i = 0; i < children->count; ++i)
        if (views[i].parsed && views[i].parsed->own)
            FreeOwn(views[i].parsed);
    ::operator delete(children);
}

namespace {

// A new element array for count elements of parent, filled by fill(views).
// The arrays of the root and of its elements, which may stay as long as the
// root, are the heap's, so that its cache can tell when none of its arrays
// is in use any more.
template <class Fill>
Children* NewChildren(ListError error, std::size_t count, const Node* parent, const TextNode& root, Fill fill)
{
    const bool top = parent == &root || (parent->kind == Node::kView && parent->parent == &root);
    BlockCache* blocks = top ? nullptr : root.Blocks();
    void* block = blocks ? blocks->Get(count) : ::operator new(BlockCache::Bytes(count));
    Children* children = new (block) Children{count, &root, error, false, blocks == nullptr};
    children->keep = fill(children->begin()) && count < BlockCache::kExact;
    return children;
}

inline void MakeView(Node* at, const Span& span, const Node* parent)
{
    Node* view = new (at) Node(Node::kView);
    view->flags = span.flags;
    view->data = parent->data + span.begin;
    view->size = span.size;
    view->parent = parent;
}

}  // namespace

Children* Children::Make(ListError error, const SpanBuffer& spans, const Node* parent, const TextNode& root)
{
    const std::size_t count = error == ListError::kOk ? spans.size() : 0;
    return NewChildren(error, count, parent, root, [&](Node* views) {
        bool words = true;
        spans.ForEach(count, [&](std::size_t i, const Span& span) {
            words = words && (span.flags & Span::kWord);
            MakeView(views + i, span, parent);
        });
        return words;
    });
}

inline const TextNode& Node::Root() const
{
    if (kind == kView)
        return *parent->parsed->root;
    // Long texts are read in many levels: they get an index and a block cache.
    const TextNode& text = static_cast<const TextNode&>(*this);
    if (!(flags & kInArena)) {
        const OwnedText& owned = static_cast<const OwnedText&>(text);
        if (!owned.long_text && size >= BraceIndex::kMinSize && size < BraceIndex::kMaxSize)
            owned.long_text.reset(new LongText(data, size));
    }
    return text;
}

const Children& Node::ParseNow() const
{
    if (kind == kText && (flags & kInArena))
        HomeOf(this)->Parsed(static_cast<const TextNode*>(this));
    const TextNode& root = Root();
    // Most lists are a few bare words: their views are made straight from
    // the word masks.
    std::uint64_t starts, lasts;
    if (FindWords(data, size, root.data, starts, lasts)) {
        parsed = NewChildren(ListError::kOk, Ones(starts), this, root, [&](Node* views) {
            ForEachWord(starts, lasts, [&](const Span& word) { MakeView(views++, word, this); });
            return true;
        });
        return *parsed;
    }
    SpanBuffer spans;
    const ListError error = SplitList(data, size, spans, Indexed{root.Index(), std::size_t(data - root.data)});
    parsed = Children::Make(error, spans, this, root);
    return *parsed;
}

CObject Node::Text(std::string text)
{
    if (Arena::Current())
        return Text(text.data(), text.size());
    return CObject(new OwnedText(std::move(text)));
}

CObject Node::Text(const char* bytes, std::size_t size)
{
    if (Arena* arena = Arena::Current())
        return CObject(arena->Text(bytes, size), false);
    return CObject(new OwnedText(std::string(bytes, size)));
}

CObject Node::Text(TextPages&& pages, std::size_t size)
{
    if (Arena::Current())
        return Text(pages.data(), size);
    return CObject(new OwnedText(std::move(pages), size));
}

CObject Node::Collapsed(const Node& view)
{
    std::string value;
    AppendCollapsed(value, view.data, view.size);
    return Text(std::move(value));
}

void Node::Append(CObject& obj, CObject element)
{
    const Node* node = obj.m_node.get();
    if (node && node->kind == kList && node->refs == 1) {
        ListNode* list = const_cast<ListNode*>(static_cast<const ListNode*>(node));
        // Most lists are pairs: a new one starts with room for two.
        if (list->elements.capacity() == 0)
            list->elements.reserve(2);
        list->Push(std::move(element));
        return;
    }
    Reserve(obj, 2);
    static_cast<ListNode*>(const_cast<Node*>(obj.m_node.get()))->Push(std::move(element));
}

void Node::Append(CObject& obj, const char* text, std::size_t size) { Append(obj, Text(text, size)); }

CObject Node::Words(std::initializer_list<std::pair<const char*, std::size_t>> words, std::size_t scanned)
{
    // A saved tree is mostly such short lists of words ({ID 5}, {POINT 1 2}):
    // one text each takes a third of the memory of a list of texts.
    Arena* arena = Arena::Current();
    if (arena && words.size() > 1) {
        char text[128];
        std::size_t size = 0;
        bool bare = true;
        bool first = true;
        std::size_t index = 0;
        for (const auto& word : words) {
            if (size + word.second + 1 > sizeof text ||
                (index++ < scanned && ScanElement(word.first, word.second, first) != Quoting::kNone)) {
                bare = false;
                break;
            }
            if (!first)
                text[size++] = ' ';
            std::memcpy(text + size, word.first, word.second);
            size += word.second;
            first = false;
        }
        if (bare) {
            // Words written bare hold no brace, backslash or other quoted
            // character: parted by spaces they are written in braces. Such
            // a text holds a space, so it is never a keyword to share.
            TextNode* made = arena->New(text, size);
            made->flags |= kWrittenBraced;
            return CObject(made);
        }
    }
    CObject list;
    Reserve(list, words.size());
    for (const auto& word : words)
        Append(list, word.first, word.second);
    return list;
}

void Node::Reserve(CObject& obj, std::size_t count)
{
    const Node* node = obj.m_node.get();
    if (node && node->kind == kList && node->refs == 1) {
        ListNode* list = const_cast<ListNode*>(static_cast<const ListNode*>(node));
        list->elements.reserve(std::max(count, list->elements.size()));
        return;
    }
    ListNode* list = NewList();
    CObject fresh(list);
    if (node && node->kind == kList) {
        const Elements& elements = static_cast<const ListNode*>(node)->elements;
        list->elements.reserve(std::max(count, elements.size() + 1));
        for (const CObject& element : elements)
            list->Push(element);
    } else if (node && node->size != 0 && !node->IsWord()) {
        const Children& children = node->Parse();
        if (children.error != ListError::kOk)
            throw std::runtime_error(ListErrorText(children.error));
        list->elements.reserve(std::max(count, children.count + 1));
        for (std::size_t i = 0; i < children.count; ++i)
            list->Push(Element(node, i));
    } else if (node && node->size != 0) {
        list->elements.reserve(count);
        list->Push(obj);
    } else {
        list->elements.reserve(count);
    }
    obj = std::move(fresh);
}

namespace {

// Closes a nested list written from mark on: the text of two or more elements
// holds a space and balanced braces, with no backslash that could end it or
// come before a newline (each element was quoted so), so it is braced without
// scanning it; only a single element's text is scanned.
void CloseNested(std::string& out, std::size_t mark, std::size_t count, bool first)
{
    if (count != 1) {
        out += '}';
        return;
    }
    const std::size_t begin = mark + 1;
    const Quoting quoting = ScanElement(out.data() + begin, out.size() - begin, first);
    if (quoting == Quoting::kBrace) {
        out += '}';
    } else if (quoting == Quoting::kNone) {
        out.erase(mark, 1);
    } else {
        std::string text(out, begin);
        out.resize(mark);
        AppendQuoted(out, text.data(), text.size(), quoting, first);
    }
}

}  // namespace

// Writes a list and the lists in it in one pass, each nested list in place
// after an opening brace; a stack in place of recursion serves any depth.
// With a sink, the text goes to it in pieces of about chunk bytes as it is
// made; only what a list of one element may still rewrite stays behind.
void Node::Write(const Node& node, std::string& out, TextSink* sink, std::size_t chunk)
{
    struct Frame {
        const ListNode* list;
        std::size_t next;  // the element to write next
        std::size_t mark;  // where the list's text begins, at its brace
        bool first;        // whether the list opens its parent
    };
    std::vector<Frame> frames;
    frames.push_back({static_cast<const ListNode*>(&node), 0, 0, false});
    // Hands on the text before the first brace that may be rewritten, once
    // that is at least half the buffer: each byte then moves at most once
    // more than it is written.
    const auto flush = [&] {
        std::size_t keep = out.size();
        for (const Frame& frame : frames)
            if (frame.list->elements.size() == 1 && frame.mark < keep && &frame != &frames.front())
                keep = frame.mark;
        if (keep < out.size() / 2)
            return;
        sink->Put(out.data(), keep);
        out.erase(0, keep);
        for (Frame& frame : frames)
            frame.mark = frame.mark < keep ? 0 : frame.mark - keep;
    };
    for (;;) {
        if (sink && out.size() >= chunk)
            flush();
        Frame& frame = frames.back();
        const Elements& elements = frame.list->elements;
        if (frame.next == elements.size()) {
            const Frame done = frame;
            frames.pop_back();
            if (frames.empty())
                break;
            CloseNested(out, done.mark, elements.size(), done.first);
            continue;
        }
        const bool first = frame.next == 0;
        const Node* element = elements[frame.next++].m_node.get();
        if (!first)
            out += ' ';
        if (!element) {
            out += "{}";
        } else if (element->kind != kList) {
            if (element->flags & kWrittenBare) {
                out.append(element->data, element->size);
            } else if (element->flags & kWrittenBraced) {
                out += '{';
                out.append(element->data, element->size);
                out += '}';
            } else {
                AppendElement(out, element->data, element->size, first);
            }
        } else {
            frames.push_back({static_cast<const ListNode*>(element), 0, out.size(), first});
            out += '{';
        }
    }
    if (sink && !out.empty()) {
        sink->Put(out.data(), out.size());
        out.clear();
    }
}

void Node::WriteTo(const CObject& value, TextSink& sink, std::size_t chunk)
{
    const Node* node = value.m_node.get();
    if (!node)
        return;
    if (node->kind != kList) {
        if (node->size)
            sink.Put(node->data, node->size);
        return;
    }
    std::string buffer;
    buffer.reserve(std::min(node->size, 2 * chunk));
    Write(*node, buffer, &sink, chunk);
}

}  // namespace detail

using detail::Node;

std::size_t ReleaseKeptMemory() { return detail::BlockStore::Shared().Release(); }

CObject::CObject() = default;

CObject::CObject(Tcl_Obj* obj)
{
    if (obj) {
        int length = 0;
        const char* bytes = Tcl_GetStringFromObj(obj, &length);
        *this = Node::Text(std::string(bytes, static_cast<std::size_t>(length)));
    }
}

CObject::CObject(std::string text) : CObject(Node::Text(std::move(text))) {}

void CObject::push_back(const CObject& element)
{
    // Taken by value first: element may be this very handle.
    Node::Append(*this, element);
}

void CObject::push_back(const std::string& element) { Node::Append(*this, element.data(), element.size()); }

void CObject::push_back(const char* element)
{
    if (!element)
        element = "";
    Node::Append(*this, element, std::strlen(element));
}

namespace {

// The decimal text of a number, in a buffer of the caller's.
template <class N>
std::size_t decimal(char (&out)[24], N value)
{
    using U = typename std::make_unsigned<N>::type;
    const bool negative = value < 0;
    U magnitude = negative ? static_cast<U>(U(0) - static_cast<U>(value)) : static_cast<U>(value);
    char digits[24];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    std::size_t length = 0;
    if (negative)
        out[length++] = '-';
    while (n)
        out[length++] = digits[--n];
    return length;
}

}  // namespace

void CObject::push_back(int element)
{
    char text[24];
    Node::Append(*this, text, decimal(text, element));
}

void CObject::push_back(long element)
{
    char text[24];
    Node::Append(*this, text, decimal(text, element));
}

void CObject::push_back(unsigned int element)
{
    char text[24];
    Node::Append(*this, text, decimal(text, element));
}

void CObject::push_back(bool element) { Node::Append(*this, element ? "1" : "0", 1); }

std::size_t CObject::ReadSize() const
{
    const Node* node = m_node.get();
    if (!node)
        return 0;
    if (node->kind == Node::kList)
        return static_cast<const detail::ListNode*>(node)->elements.size();
    if (node->IsWord())
        return 1;
    if (node->size == 0)
        return 0;
    return node->Parse().count;
}

CObject CObject::ReadElement(unsigned index) const
{
    const Node* node = m_node.get();
    if (!node)
        return CObject();
    if (node->kind == Node::kList) {
        const detail::Elements& elements = static_cast<const detail::ListNode*>(node)->elements;
        return index < elements.size() ? elements[index] : CObject();
    }
    if (node->IsWord())
        return index == 0 ? *this : CObject();
    if (node->size == 0 || index >= node->Parse().count)
        return CObject();
    return Node::Element(node, index);
}

bool CObject::IsList() const
{
    const Node* node = m_node.get();
    return !node || node->kind == Node::kList || node->IsWord() || node->size == 0 ||
           node->Parse().error == detail::ListError::kOk;
}

bool CObject::empty() const
{
    const Node* node = m_node.get();
    if (!node)
        return true;
    if (node->kind == Node::kList)
        return static_cast<const detail::ListNode*>(node)->elements.empty();
    return node->size == 0;
}

std::string CObject::Written() const
{
    std::string out;
    // Reserved at once: a large text then grows without copies, and the
    // pages past its end are never touched.
    out.reserve(m_node->size);
    Node::Write(*m_node, out);
    return out;
}

Tcl_Obj* CObject::NewTclObj() const
{
    const std::string text = StringGet();
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("value too long for a Tcl value");
    return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
}

}  // namespace tcl
