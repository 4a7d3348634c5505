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
    // Where this text lies in an indexed buffer, if it does.
    Indexed Where() const;

    static const Node* Of(const CObject& obj) { return obj.m_node.get(); }
    static CObject Handle(const Node* node) { return CObject(node); }
    // A new text value.
    static CObject Text(std::string text);
    // The value of element index of a parsed text or view.
    static CObject Element(const Node* node, std::size_t index);
    // Appends element to obj, which becomes (or stays) a list only it holds.
    static void Append(CObject& obj, CObject element);
    // Writes a list with Tcl's quoting.
    static void Write(const Node& list, std::string& out);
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

    Node* begin() { return reinterpret_cast<Node*>(this + 1); }
    const Node* begin() const { return reinterpret_cast<const Node*>(this + 1); }
    const Node& operator[](std::size_t i) const { return begin()[i]; }

    static Children* Make(ListError error, const SpanBuffer& spans, const Node* parent, Indexed where);
    static void Free(Children* children) { ::operator delete(children); }
};

static_assert(sizeof(Children) % alignof(Node) == 0, "views follow the header");

}  // namespace detail
}  // namespace tcl

#endif
