#include <tcl/object.h>

#include <climits>

#include <tcl.h>

#include "platform/tcl/node.h"

namespace tcl {
namespace detail {

void intrusive_ptr_add_ref(const Node* node) noexcept { Retain(node); }

void intrusive_ptr_release(const Node* node) noexcept { Release(node); }

void Destroy(const Node* node)
{
    if (node->kind == Node::kText)
        delete static_cast<const TextNode*>(node);
    else
        delete static_cast<const ListNode*>(node);
}

TextNode::~TextNode()
{
    if (parsed)
        Children::Free(parsed);
}

void Children::Free(Children* children)
{
    if (!children->words) {
        const Node* views = children->begin();
        for (std::size_t i = 0; i < children->count; ++i) {
            if (views[i].parsed)
                Free(views[i].parsed);
        }
    }
    if (children->blocks)
        children->blocks->Put(children, children->count);
    else
        ::operator delete(children);
}

Children* Children::Make(ListError error, const SpanBuffer& spans, const Node* parent, Indexed where,
                         BlockCache* blocks)
{
    const std::size_t count = error == ListError::kOk ? spans.size() : 0;
    void* block = blocks ? blocks->Get(count) : ::operator new(BlockCache::Bytes(count));
    Children* children = new (block) Children{error, count, where.index, parent->data - where.offset, blocks, true};
    Node* views = children->begin();
    for (std::size_t i = 0; i < count; ++i) {
        children->words = children->words && (spans[i].flags & Span::kWord);
        Node* view = new (views + i) Node(Node::kView);
        view->flags = spans[i].flags;
        view->data = parent->data + spans[i].begin;
        view->size = spans[i].size;
        view->parent = parent;
    }
    return children;
}

Indexed Node::Where(BlockCache*& blocks) const
{
    if (kind == kView) {
        const Children& siblings = *parent->parsed;
        blocks = siblings.blocks;
        return Indexed{siblings.index, std::size_t(data - siblings.base)};
    }
    // Long texts are read in many levels: they get an index and a block cache.
    const TextNode& text = static_cast<const TextNode&>(*this);
    if (!text.index && size >= BraceIndex::kMinSize && size < BraceIndex::kMaxSize) {
        text.index.reset(new BraceIndex(data, size));
        text.blocks.reset(new BlockCache());
    }
    blocks = text.blocks.get();
    return Indexed{text.index.get(), 0};
}

const Children& Node::ParseNow() const
{
    SpanBuffer spans;
    BlockCache* blocks = nullptr;
    const Indexed where = Where(blocks);
    const ListError error = SplitList(data, size, spans, where);
    parsed = Children::Make(error, spans, this, where, blocks);
    return *parsed;
}

CObject Node::Text(std::string text) { return CObject(new TextNode(std::move(text))); }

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
        const_cast<ListNode*>(static_cast<const ListNode*>(node))->elements.push_back(std::move(element));
        return;
    }
    ListNode* list = new ListNode();
    CObject fresh(list);
    if (node && node->kind == kList) {
        const std::vector<CObject>& elements = static_cast<const ListNode*>(node)->elements;
        list->elements.reserve(elements.size() + 1);
        list->elements = elements;
    } else if (node && node->size != 0 && !node->IsWord()) {
        const Children& children = node->Parse();
        if (children.error != ListError::kOk)
            throw std::runtime_error(ListErrorText(children.error));
        list->elements.reserve(children.count + 1);
        for (std::size_t i = 0; i < children.count; ++i)
            list->elements.push_back(Element(node, i));
    } else if (node && node->size != 0) {
        list->elements.push_back(obj);
    }
    list->elements.push_back(std::move(element));
    obj = std::move(fresh);
}

// Writes a list, nested lists in place. The text written for a list of two
// or more elements holds a space and balanced braces, with no backslash that
// could end it or come before a newline (each element was quoted so), so it
// is braced without scanning it; only a single element's text is scanned.
void Node::Write(const Node& node, std::string& out)
{
    const std::vector<CObject>& elements = static_cast<const ListNode&>(node).elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const bool first = i == 0;
        if (!first)
            out += ' ';
        const Node* element = elements[i].m_node.get();
        if (!element) {
            out += "{}";
            continue;
        }
        if (element->kind != kList) {
            AppendElement(out, element->data, element->size, first);
            continue;
        }
        const std::size_t count = static_cast<const ListNode*>(element)->elements.size();
        const std::size_t mark = out.size();
        out += '{';
        Write(*element, out);
        if (count != 1) {
            out += '}';
            continue;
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
}

}  // namespace detail

using detail::Node;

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

CObject::CObject(const char* text)
{
    if (text)
        *this = Node::Text(text);
}

CObject::~CObject() = default;

void CObject::push_back(const CObject& element)
{
    // Taken by value first: element may be this very handle.
    Node::Append(*this, element);
}

void CObject::push_back(const std::string& element) { Node::Append(*this, Node::Text(element)); }

void CObject::push_back(const char* element) { Node::Append(*this, Node::Text(element ? element : "")); }

void CObject::push_back(int element) { push_back(std::to_string(element)); }

void CObject::push_back(long element) { push_back(std::to_string(element)); }

void CObject::push_back(unsigned int element) { push_back(std::to_string(element)); }

void CObject::push_back(bool element) { push_back(element ? "1" : "0"); }

std::size_t CObject::size() const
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

CObject CObject::operator[](unsigned index) const
{
    const Node* node = m_node.get();
    if (!node)
        return CObject();
    if (node->kind == Node::kList) {
        const std::vector<CObject>& elements = static_cast<const detail::ListNode*>(node)->elements;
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

std::string CObject::StringGet() const
{
    const Node* node = m_node.get();
    if (!node)
        return std::string();
    if (node->kind != Node::kList)
        return std::string(node->data, node->size);
    std::string out;
    Node::Write(*node, out);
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
