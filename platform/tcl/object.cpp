#include <tcl/object.h>

#include <climits>

#include <tcl.h>

#include "platform/tcl/node.h"

namespace tcl {

using detail::Node;
using detail::Span;

CObject::CObject() = default;

CObject::CObject(boost::shared_ptr<const detail::Node> node) : m_node(std::move(node)) {}

CObject::CObject(Tcl_Obj* obj)
{
    if (obj) {
        int length = 0;
        const char* bytes = Tcl_GetStringFromObj(obj, &length);
        m_node = Node::NewText(std::string(bytes, static_cast<std::size_t>(length)));
    }
}

CObject::CObject(std::string text) : m_node(Node::NewText(std::move(text))) {}

CObject::CObject(const char* text)
{
    if (text)
        m_node = Node::NewText(text);
}

CObject::~CObject() = default;

void CObject::push_back(const CObject& element)
{
    // Copy first: element may be this very handle.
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
    if (node->isList)
        return node->elements.size();
    if (node->IsWord())
        return 1;
    if (node->size == 0)
        return 0;
    return node->Parse().spans.size();
}

CObject CObject::operator[](unsigned index) const
{
    const Node* node = m_node.get();
    if (!node)
        return CObject();
    if (node->isList)
        return index < node->elements.size() ? node->elements[index] : CObject();
    if (node->IsWord())
        return index == 0 ? *this : CObject();
    if (node->size == 0)
        return CObject();
    const detail::Parsed& parsed = node->Parse();
    return index < parsed.spans.size() ? Node::Element(m_node, parsed.spans[index]) : CObject();
}

bool CObject::IsList() const
{
    const Node* node = m_node.get();
    return !node || node->isList || node->IsWord() || node->Parse().error == detail::ListError::kOk;
}

bool CObject::empty() const
{
    const Node* node = m_node.get();
    return !node || (node->isList ? node->elements.empty() : node->size == 0);
}

std::string CObject::StringGet() const
{
    const Node* node = m_node.get();
    if (!node)
        return std::string();
    if (!node->isList)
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
