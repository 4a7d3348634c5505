#include <tcl/object.h>

#include "platform/tcl/node.h"

namespace tcl {

using detail::Node;
using detail::Span;

namespace {

// An element of a list as its text, whichever node form holds it.
struct ElementText {
    const Node* list = nullptr;  // set when the element is a list node
    const char* data = nullptr;
    std::size_t size = 0;
    std::uint8_t flags = Span::kLiteral;
    std::string collapsed;  // the value when the bytes need substitution

    // Points at the value itself, substituting backslashes if needed.
    void Settle()
    {
        if (!(flags & Span::kLiteral)) {
            detail::AppendCollapsed(collapsed, data, size);
            data = collapsed.data();
            size = collapsed.size();
            flags = Span::kLiteral;
        }
    }

    // The text of the element at index of this text read as a list; false
    // when there is none. Only the elements up to index are read.
    bool ElementAt(std::size_t index, std::string& out)
    {
        if (list) {
            if (index >= list->elements.size())
                return false;
            out = list->elements[index].StringGet();
            return true;
        }
        if (flags & Span::kWord) {
            if (index != 0)
                return false;
            out.assign(data, size);
            return true;
        }
        Settle();
        Span span;
        if (!detail::ElementAt(data, size, index, span))
            return false;
        if (span.flags & Span::kLiteral)
            out.assign(data + span.begin, span.size);
        else
            detail::AppendCollapsed(out, data + span.begin, span.size);
        return true;
    }
};

// Calls f(text) with each element of list from index `from` on until f returns
// true; the index of that element, or npos.
template <class F>
std::size_t FindElement(const CObject& list, std::size_t from, F f)
{
    const Node* node = Node::Of(list);
    if (!node)
        return std::string::npos;
    if (node->isList) {
        for (std::size_t i = from; i < node->elements.size(); ++i) {
            const Node* element = Node::Of(node->elements[i]);
            ElementText text;
            if (element && element->isList) {
                text.list = element;
            } else if (element) {
                text.data = element->data;
                text.size = element->size;
                text.flags = element->flags | Span::kLiteral;
            }
            if (f(text))
                return i;
        }
        return std::string::npos;
    }
    if (node->IsWord()) {
        ElementText text;
        text.data = node->data;
        text.size = node->size;
        text.flags = node->flags | Span::kLiteral;
        return from == 0 && f(text) ? 0 : std::string::npos;
    }
    const std::vector<Span>& spans = node->Parse().spans;
    for (std::size_t i = from; i < spans.size(); ++i) {
        ElementText text;
        text.data = node->data + spans[i].begin;
        text.size = spans[i].size;
        text.flags = spans[i].flags;
        if (f(text))
            return i;
    }
    return std::string::npos;
}

// The index of the first element of obj from `from` on headed by key, or npos.
std::size_t FindKey(const std::string& key, const CObject& obj, std::size_t from)
{
    std::string head;
    return FindElement(obj, from, [&](ElementText& text) {
        head.clear();
        return text.ElementAt(0, head) && head == key;
    });
}

// The value text of the sub-list headed by key; false when absent.
bool FindValue(const std::string& key, const CObject& obj, std::string& value)
{
    std::string head;
    bool found = false;
    FindElement(obj, 0, [&](ElementText& text) {
        head.clear();
        if (!text.ElementAt(0, head) || head != key)
            return false;
        found = true;
        value.clear();
        if (!text.ElementAt(1, value))
            value.clear();
        return true;
    });
    return found;
}

[[noreturn]] void Missing(const std::string& key, const CObject& obj)
{
    const std::string head = obj[0].StringGet();
    throw CMissingKeyError("Bad format: " + key + " missing in " + (obj.size() ? head : "an empty list"));
}

}  // namespace

CObject ListFile::Require(const std::string& key, const CObject& obj)
{
    const std::size_t index = FindKey(key, obj, 0);
    if (index == std::string::npos)
        Missing(key, obj);
    return obj[static_cast<unsigned>(index)];
}

std::string ListFile::RequireString(const std::string& key, const CObject& obj)
{
    std::string value;
    if (!FindValue(key, obj, value))
        Missing(key, obj);
    return value;
}

bool ListFile::Optional(CObject* out, const std::string& key, const CObject& obj)
{
    const std::size_t index = FindKey(key, obj, 0);
    if (index == std::string::npos)
        return false;
    *out = obj[static_cast<unsigned>(index)];
    return true;
}

bool ListFile::OptionalString(std::string* out, const std::string& key, const CObject& obj)
{
    std::string value;
    if (!FindValue(key, obj, value))
        return false;
    *out = std::move(value);
    return true;
}

std::string ListFile::OptionalString(const std::string& key, const CObject& obj)
{
    std::string value;
    FindValue(key, obj, value);
    return value;
}

ListFile::elements_iterator::elements_iterator() = default;

ListFile::elements_iterator::elements_iterator(const std::string& key, const CObject& obj)
    : m_key(key), m_list(obj), m_size(obj.size())
{
    seek();
}

void ListFile::elements_iterator::seek()
{
    const std::size_t index = m_index < m_size ? FindKey(m_key, m_list, m_index) : std::string::npos;
    if (index == std::string::npos) {
        m_index = m_size = 0;
        m_list = CObject();
        m_current = CObject();
    } else {
        m_index = index;
        m_current = m_list[static_cast<unsigned>(index)];
    }
}

bool ListFile::elements_iterator::operator!=(const elements_iterator& other) const
{
    const bool end = m_index >= m_size;
    const bool otherEnd = other.m_index >= other.m_size;
    if (end || otherEnd)
        return end != otherEnd;
    return m_index != other.m_index || Node::Of(m_list) != Node::Of(other.m_list);
}

ListFile::elements_iterator& ListFile::elements_iterator::operator++()
{
    ++m_index;
    seek();
    return *this;
}

ListFile::elements_iterator ListFile::elements_iterator::operator++(int)
{
    elements_iterator before = *this;
    ++*this;
    return before;
}

}  // namespace tcl
