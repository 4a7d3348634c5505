#include <tcl/object.h>

#include <cstring>

#include "platform/tcl/node.h"

namespace tcl {

using detail::Node;
using detail::Span;

namespace {

// The second word of an element from p on (just after its first word) when
// it is bare and has no backslash, or when there is none: false otherwise.
inline bool PlainValue(const char* p, const char* end, std::string& value)
{
    while (p != end && detail::IsListSpace(static_cast<unsigned char>(*p)))
        ++p;
    if (p != end && (*p == '{' || *p == '"'))
        return false;
    const char* begin = p;
    while (p != end && detail::ClassOf(*p) == 0)
        ++p;
    if (p != end && *p == '\\')
        return false;
    value.assign(begin, p);
    return true;
}

// One element of a searched list, looked at without reading more of it than
// its first two words.
class Entry {
public:
    Entry(const char* data, std::size_t size, std::uint8_t flags, detail::Indexed where)
        : m_data(data), m_size(size), m_flags(flags), m_where(where)
    {
    }
    explicit Entry(const detail::ListNode* list) : m_list(list) {}

    // True when key is the element's first word; then *value (if given) is
    // the text of its second word, or "" when it has none.
    __attribute__((always_inline)) bool HeadedBy(const std::string& key, std::string* value) const
    {
        if (m_list)
            return ListHeadedBy(key, value);
        const Answer answer = Quick(key, value);
        return answer == kRead ? Read(key, value) : answer == kYes;
    }

private:
    enum Answer { kNo, kYes, kRead };

    // The common cases, decided in place: a bare word alone, and a bare first
    // word, whose bytes are its value up to a backslash, so that most differ
    // from the key in their first byte.
    __attribute__((always_inline)) Answer Quick(const std::string& key, std::string* value) const
    {
        const std::uint8_t kind = m_flags & (Span::kLiteral | Span::kWord);
        if (kind == (Span::kLiteral | Span::kWord)) {
            if (m_size != key.size() || std::memcmp(m_data, key.data(), m_size) != 0)
                return kNo;
            if (value)
                value->clear();
            return kYes;
        }
        if (kind != Span::kLiteral || m_size == 0 || Opens(m_data[0]))
            return kRead;
        // Compared up to the first white space or backslash: a key with one
        // of them before its end is never a bare word's value.
        std::size_t j = 0;
        while (j < key.size() && j < m_size && m_data[j] == key[j] && !Stops(m_data[j]))
            ++j;
        if (j < key.size())
            return j != m_size && m_data[j] == '\\' ? kRead : kNo;
        // Every backslash sequence stands for at least one byte, so a word
        // going on after the key's bytes is longer than the key.
        if (j != m_size && !detail::IsListSpace(static_cast<unsigned char>(m_data[j])))
            return kNo;
        if (value && !PlainValue(m_data + j, m_data + m_size, *value))
            return kRead;
        return kYes;
    }

    // Bytes that end a bare word or change its value.
    static bool Stops(char c) { return detail::ClassOf(c) != 0; }

    // Whether a first word beginning with c may not begin with c's value.
    static bool Opens(char c) { return c == '{' || c == '"' || Stops(c); }

    // Any other case: the element's first two words read as a list.
    __attribute__((noinline)) bool Read(const std::string& key, std::string* value) const
    {
        const char* text = m_data;
        std::size_t size = m_size;
        detail::Indexed where = m_where;
        std::string collapsed;
        if (!(m_flags & Span::kLiteral)) {
            detail::AppendCollapsed(collapsed, m_data, m_size);
            text = collapsed.data();
            size = collapsed.size();
            where = detail::Indexed();
        }
        Span words[2];
        const std::size_t count = detail::ReadElements(text, size, words, value ? 2 : 1, where);
        if (count == 0 || !Equals(text, words[0], key))
            return false;
        if (value) {
            value->clear();
            if (count == 2)
                Append(*value, text, words[1]);
        }
        return true;
    }

    bool ListHeadedBy(const std::string& key, std::string* value) const
    {
        const detail::Elements& elements = m_list->elements;
        if (elements.empty() || elements[0].StringGet() != key)
            return false;
        if (value)
            *value = elements.size() > 1 ? elements[1].StringGet() : std::string();
        return true;
    }

    static void Append(std::string& out, const char* text, const Span& word)
    {
        if (word.flags & Span::kLiteral)
            out.append(text + word.begin, word.size);
        else
            detail::AppendCollapsed(out, text + word.begin, word.size);
    }

    static bool Equals(const char* text, const Span& word, const std::string& key)
    {
        if (word.flags & Span::kLiteral)
            return word.size == key.size() && std::memcmp(text + word.begin, key.data(), word.size) == 0;
        std::string value;
        Append(value, text, word);
        return value == key;
    }

    const detail::ListNode* m_list = nullptr;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::uint8_t m_flags = Span::kLiteral;
    detail::Indexed m_where;
};

// The index of the first element of obj from `from` on headed by key, or npos;
// with value given, also the text after the key.
std::size_t Find(const std::string& key, const CObject& obj, std::size_t from, std::string* value = nullptr)
{
    const Node* node = Node::Of(obj);
    if (!node)
        return std::string::npos;
    if (node->kind == Node::kList) {
        const detail::Elements& elements = static_cast<const detail::ListNode*>(node)->elements;
        for (std::size_t i = from; i < elements.size(); ++i) {
            const Node* element = Node::Of(elements[i]);
            if (!element)
                continue;
            const Entry entry = element->kind == Node::kList
                                    ? Entry(static_cast<const detail::ListNode*>(element))
                                    : Entry(element->data, element->size, element->flags, detail::Indexed());
            if (entry.HeadedBy(key, value))
                return i;
        }
        return std::string::npos;
    }
    if (node->size == 0)
        return std::string::npos;
    if (node->IsWord())
        return from == 0 && Entry(node->data, node->size, node->flags, {}).HeadedBy(key, value) ? 0 : std::string::npos;
    const detail::Children& children = node->Parse();
    for (std::size_t i = from; i < children.count; ++i) {
        const Node& child = children[i];
        const detail::Indexed where{children.root->Index(), std::size_t(child.data - children.root->data)};
        if (Entry(child.data, child.size, child.flags, where).HeadedBy(key, value))
            return i;
    }
    return std::string::npos;
}

[[noreturn]] void Missing(const std::string& key, const CObject& obj)
{
    throw CMissingKeyError("Bad format: " + key + " missing in " + (obj.size() ? obj[0].StringGet() : "an empty list"));
}

}  // namespace

CObject ListFile::Require(const std::string& key, const CObject& obj)
{
    const std::size_t index = Find(key, obj, 0);
    if (index == std::string::npos)
        Missing(key, obj);
    return obj[static_cast<unsigned>(index)];
}

std::string ListFile::RequireString(const std::string& key, const CObject& obj)
{
    std::string value;
    if (Find(key, obj, 0, &value) == std::string::npos)
        Missing(key, obj);
    return value;
}

bool ListFile::Optional(CObject* out, const std::string& key, const CObject& obj)
{
    const std::size_t index = Find(key, obj, 0);
    if (index == std::string::npos)
        return false;
    *out = obj[static_cast<unsigned>(index)];
    return true;
}

bool ListFile::OptionalString(std::string* out, const std::string& key, const CObject& obj)
{
    std::string value;
    if (Find(key, obj, 0, &value) == std::string::npos)
        return false;
    *out = std::move(value);
    return true;
}

std::string ListFile::OptionalString(const std::string& key, const CObject& obj)
{
    std::string value;
    Find(key, obj, 0, &value);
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
    const std::size_t index = m_index < m_size ? Find(m_key, m_list, m_index) : std::string::npos;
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
