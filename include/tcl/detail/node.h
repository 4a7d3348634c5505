#ifndef TCL_DETAIL_NODE_H
#define TCL_DETAIL_NODE_H

// The layout of the nodes behind tcl::CObject, here so that the hot handle
// operations (copy, drop, size, element) inline, and the two tools of the
// writers of large trees (an arena scope, a list reserved at its final
// size); everything else about nodes is private to the list layer.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace tcl {

class CObject;

namespace detail {

struct Children;
struct TextNode;
struct ArenaCount;
class Arena;
class BlockCache;
class SpanBuffer;
class TextPages;
enum class ListError;

// Takes a text in pieces, in order.
class TextSink {
public:
    virtual void Put(const char* bytes, std::size_t size) = 0;

protected:
    ~TextSink() = default;
};

struct Node {
    enum Kind : std::uint8_t { kView, kText, kList };
    // flags: the bytes are the value (no substitution); a bare word, alone when read as a list.
    static constexpr std::uint8_t kLiteral = 1;
    static constexpr std::uint8_t kWord = 2;
    // Texts made to be written so: as they are, or in braces (known when
    // they were made, so that the writer need not scan them).
    static constexpr std::uint8_t kWrittenBare = 4;
    static constexpr std::uint8_t kWrittenBraced = 8;
    // A text or list taken from an arena: home is that arena.
    static constexpr std::uint8_t kInArena = 16;

    explicit Node(Kind k) : kind(k) {}

    mutable std::uint32_t refs = 0;
    Kind kind;
    std::uint8_t flags = kLiteral;        // a view without kLiteral is a raw span
    const char* data = nullptr;           // texts and views: the text
    std::size_t size = 0;                 // lists: see ListNode
    mutable Children* parsed = nullptr;   // texts and views: the elements, once read
    union {
        const Node* parent = nullptr;  // views: the node whose elements hold this one
        ArenaCount* home;              // texts and lists with kInArena
    };

    bool IsWord() const { return (flags & kWord) != 0; }
    // The elements of a text or view, read on first use.
    const Children& Parse() const;
    const Children& ParseNow() const;
    // The text whose buffer this text or view lies in: its brace index, if
    // any, serves the whole buffer, and its cache (or the heap) every array.
    const TextNode& Root() const;

    static const Node* Of(const CObject& obj);
    // A new text value.
    static CObject Text(std::string text);
    static CObject Text(const char* bytes, std::size_t size);
    // The first size bytes of pages (copied under an arena scope).
    static CObject Text(TextPages&& pages, std::size_t size);
    // The value of element index of a parsed text or view.
    static CObject Element(const Node* node, std::size_t index);
    static CObject Collapsed(const Node& view);
    // Appends element to obj, which becomes (or stays) a list only it holds.
    static void Append(CObject& obj, CObject element);
    static void Append(CObject& obj, const char* text, std::size_t size);
    // Makes obj a list only it holds, with room for count elements in all.
    static void Reserve(CObject& obj, std::size_t count);
    // The list of these words. Under an arena scope, when every word is
    // written bare, it is the one text of the words parted by spaces, which
    // reads and writes as that list. The words from index scanned on are
    // decimal numbers, which the maker knows are written bare: not scanned.
    static CObject Words(std::initializer_list<std::pair<const char*, std::size_t>> words,
                         std::size_t scanned = SIZE_MAX);
    // Writes a list with Tcl's quoting; with a sink, hands it the text in
    // pieces of about chunk bytes as it is made (out is then the buffer).
    static void Write(const Node& list, std::string& out, TextSink* sink = nullptr, std::size_t chunk = 0);
    // Hands sink the text of value in pieces of about chunk bytes, never
    // holding the whole of it.
    static void WriteTo(const CObject& value, TextSink& sink, std::size_t chunk);
    // Frees a text or list node nothing holds any more.
    static void Destroy(const Node* node);
    // Drops what a node whose last handle went holds (a view's elements and
    // its handle on its parent, or the whole text or list).
    static void Orphaned(const Node* node) noexcept;
};

// While one lives on a thread, the texts and lists made there are taken from
// one arena, which goes back in a few blocks when its last node goes, or,
// once the scope has ended, as soon as a list's last handle goes while
// nothing else outside the arena's lists holds any of its nodes: a large
// tree built at once (a saved database) is made without a heap block per
// element and dropped without visiting its elements. Nested scopes share
// the outer one's arena.
class ArenaScope {
public:
    ArenaScope();
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    Arena* m_arena;
};

// What an arena counts as handles come and go: the handles on its nodes
// that its own lists do not hold. With none left once its scope has ended,
// nothing outside reaches its nodes, and its tree can go at once.
struct ArenaCount {
    std::size_t outside = 0;
};

// Counts a handle on node held outside its arena's lists, if it has one.
inline void CountIn(const Node* node)
{
    if (node->flags & Node::kInArena)
        ++node->home->outside;
}
inline void CountOut(const Node* node)
{
    if (node->flags & Node::kInArena)
        --node->home->outside;
}

// While one lives, the texts and lists made on its thread come from an arena
// of its own, which goes when its last node does. Take gives a list built so
// as its written text, one text of the arena outside, which reads and writes
// as that list: a large saved tree made of such texts holds little more than
// its own text, and its many small lists go as soon as each is written.
class FlatScope {
public:
    FlatScope();
    ~FlatScope();
    FlatScope(const FlatScope&) = delete;
    FlatScope& operator=(const FlatScope&) = delete;

    CObject Take(const CObject& list);

private:
    Arena* m_outer;
    Arena* m_arena;
};

// The elements of a text: this header, then count view nodes.
struct Children {
    std::size_t count;
    const TextNode* root;  // the text whose buffer the views lie in
    ListError error;
    bool keep;  // few elements, all words: kept when its view is dropped
    bool own;   // from the heap, not from its root's cache

    Node* begin() { return reinterpret_cast<Node*>(this + 1); }
    const Node* begin() const { return reinterpret_cast<const Node*>(this + 1); }
    const Node& operator[](std::size_t i) const { return begin()[i]; }

    static Children* Make(ListError error, const SpanBuffer& spans, const Node* parent, const TextNode& root);
    // Frees the array and the arrays its views kept.
    static void Free(Children* children);
    // Frees the array and those of its views' that are the heap's; the others
    // go with their root's cache.
    static void FreeOwn(Children* children);
};

static_assert(sizeof(Children) % alignof(Node) == 0, "views follow the header");

// Takes a handle on node; a view's first handle also takes one on its parent.
inline void Retain(const Node* node)
{
    // Views, the most handled, are never an arena's.
    while (node->kind == Node::kView) {
        if (node->refs++ != 0)
            return;
        node = node->parent;
    }
    CountIn(node);
    ++node->refs;
}

// Drops a handle on node. The common last drop, of a view with no elements
// to free, only drops its handle on its parent.
inline void Release(const Node* node)
{
    if (node->kind == Node::kView) {
        if (--node->refs != 0)
            return;
        if (node->parsed && !node->parsed->keep) {
            Node::Orphaned(node);
            return;
        }
        node = node->parent;
        if (node->kind == Node::kView) {
            if (--node->refs == 0)
                Node::Orphaned(node);
            return;
        }
    }
    CountOut(node);
    if (--node->refs == 0)
        Node::Orphaned(node);
}

}  // namespace detail
}  // namespace tcl

#endif
