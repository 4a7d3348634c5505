#ifndef TCL_NODE_H
#define TCL_NODE_H

// The nodes behind list values. A text is read as a list once, into an array
// of element nodes kept with it; an element that needs no substitution is a
// view of its parent's bytes living in that array, so reading costs one
// allocation per list, not one per element. A view holds its parent while
// anything holds the view, and drops its own elements when nothing does.

#include <tcl/object.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/tcl/list_syntax.h"

namespace tcl {
namespace detail {

struct Children;
class BlockCache;

struct Node {
    enum Kind : std::uint8_t { kView, kText, kList };

    explicit Node(Kind k) : kind(k) {}

    mutable std::uint32_t refs = 0;
    Kind kind;
    std::uint8_t flags = Span::kLiteral;  // Span flags; a view without kLiteral is a raw span
    const char* data = nullptr;           // texts and views: the text
    std::size_t size = 0;
    mutable Children* parsed = nullptr;   // texts and views: the elements, once read
    const Node* parent = nullptr;         // views: the node whose elements hold this one

    bool IsWord() const { return (flags & Span::kWord) != 0; }
    // The elements of a text or view, read on first use.
    const Children& Parse() const;
    const Children& ParseNow() const;
    // Where this text lies in an indexed buffer, if it does, and the cache
    // its element arrays come from (null: the heap).
    Indexed Where(BlockCache*& blocks) const;

    static const Node* Of(const CObject& obj) { return obj.m_node.get(); }
    // A new text value.
    static CObject Text(std::string text);
    // The value of element index of a parsed text or view.
    static CObject Element(const Node* node, std::size_t index);
    static CObject Collapsed(const Node& view);
    // Appends element to obj, which becomes (or stays) a list only it holds.
    static void Append(CObject& obj, CObject element);
    // Writes a list with Tcl's quoting.
    static void Write(const Node& list, std::string& out);
    // Frees a text or list node nothing holds any more.
    static void Destroy(const Node* node);
};

// A text with its own bytes.
struct TextNode : Node {
    explicit TextNode(std::string text) : Node(kText), own(std::move(text))
    {
        data = own.data();
        size = own.size();
    }
    ~TextNode();
    std::string own;
    mutable std::unique_ptr<BraceIndex> index;  // built for long texts on first read
    mutable std::unique_ptr<BlockCache> blocks;  // the same
};

// A list of elements, as built by push_back.
struct ListNode : Node {
    ListNode() : Node(kList) {}
    std::vector<CObject> elements;
};

// The elements of a text: this header, then count view nodes.
struct Children {
    ListError error;
    std::size_t count;
    const BraceIndex* index;  // the index of the buffer the views lie in, if any
    const char* base;         // that buffer's start
    BlockCache* blocks;       // where this array came from, or null
    bool keep;                // few elements, all words: kept when its view is dropped

    Node* begin() { return reinterpret_cast<Node*>(this + 1); }
    const Node* begin() const { return reinterpret_cast<const Node*>(this + 1); }
    const Node& operator[](std::size_t i) const { return begin()[i]; }

    static Children* Make(ListError error, const SpanBuffer& spans, const Node* parent, Indexed where,
                          BlockCache* blocks);
    // Frees the array and the arrays its views kept.
    static void Free(Children* children);
};

static_assert(sizeof(Children) % alignof(Node) == 0, "views follow the header");

// Freed element arrays of short lists, kept by a long text for the next ones:
// reading it allocates one array per list, and most lists are short. Every
// array of the text's tree comes from and goes back to its text's cache.
class BlockCache {
public:
    BlockCache() = default;
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    ~BlockCache()
    {
        for (Shelf& shelf : m_shelves) {
            while (shelf.top) {
                Block* next = shelf.top->next;
                ::operator delete(shelf.top);
                shelf.top = next;
            }
        }
    }

    static std::size_t Bytes(std::size_t count) { return sizeof(Children) + count * sizeof(Node); }

    void* Get(std::size_t count)
    {
        if (count < kShelves && m_shelves[count].top) {
            Shelf& shelf = m_shelves[count];
            Block* block = shelf.top;
            shelf.top = block->next;
            --shelf.kept;
            return block;
        }
        return ::operator new(Bytes(count));
    }

    void Put(void* block, std::size_t count)
    {
        if (count < kShelves && m_shelves[count].kept < kKeep) {
            Shelf& shelf = m_shelves[count];
            shelf.top = new (block) Block{shelf.top};
            ++shelf.kept;
            return;
        }
        ::operator delete(block);
    }

private:
public:
    static constexpr std::size_t kShelves = 8;  // arrays of 0 to 7 elements

private:
    static constexpr std::size_t kKeep = 1024;  // per size
    struct Block {
        Block* next;
    };
    struct Shelf {
        Block* top = nullptr;
        std::size_t kept = 0;
    };
    Shelf m_shelves[kShelves];
};

// Takes a handle on node; a view's first handle also takes one on its parent.
inline void Retain(const Node* node)
{
    while (node->refs++ == 0 && node->kind == Node::kView)
        node = node->parent;
}

// Drops a handle on node. A view nothing holds drops its handle on its parent
// and its elements, unless they are a few words: such a short array stays for
// the next reader until the parent's array goes.
inline void Release(const Node* node)
{
    while (--node->refs == 0) {
        if (node->kind != Node::kView) {
            Node::Destroy(node);
            return;
        }
        if (node->parsed && !node->parsed->keep) {
            Children::Free(node->parsed);
            node->parsed = nullptr;
        }
        node = node->parent;
    }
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
