#ifndef TCL_OBJECT_H
#define TCL_OBJECT_H

// The host's list value: a cheap handle over an immutable node that is either
// a text (read as a list on demand, with exact Tcl list syntax) or a list of
// elements (written as text with Tcl's quoting rules). Copies share the node;
// every change makes the handle's own copy first, so copies stay independent.
// Like the host's values, a value and the copies that share its nodes are
// used by one thread at a time (their reference counts are not atomic).

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <tcl/detail/node.h>

struct Tcl_Obj;

namespace tcl {

namespace detail {
inline void intrusive_ptr_add_ref(const Node* node) noexcept { Retain(node); }
inline void intrusive_ptr_release(const Node* node) noexcept { Release(node); }
}  // namespace detail

class CObject {
public:
    // The empty value.
    CObject();
    // A host value; null (also nullptr and NULL) is the empty value. The Tcl
    // value is not kept.
    explicit CObject(Tcl_Obj* obj);
    // A value holding the text, read as a list when asked; a null text is the
    // empty value. Only character pointers are taken here, so that a null
    // constant means the host value above.
    explicit CObject(std::string text);
    template <class Char, std::enable_if_t<std::is_same<Char, char>::value, int> = 0>
    explicit CObject(const Char* text) : CObject()
    {
        if (text)
            *this = CObject(std::string(text));
    }

    CObject(const CObject&) = default;
    CObject(CObject&&) noexcept = default;
    CObject& operator=(const CObject&) = default;
    CObject& operator=(CObject&&) noexcept = default;
    ~CObject();

    // Appends one element; numbers as decimal text, bool as 1 or 0.
    void push_back(const CObject& element);
    void push_back(const std::string& element);
    void push_back(const char* element);
    void push_back(int element);
    void push_back(long element);
    void push_back(unsigned int element);
    void push_back(bool element);

    // The number of elements; 0 when the value cannot be read as a list.
    std::size_t size() const;
    // The element at index; the empty value past the end or for a non-list.
    CObject operator[](unsigned index) const;
    // False when the text of the value cannot be read as a list.
    bool IsList() const;
    // True for a value with nothing in it: no elements and no text.
    bool empty() const;
    // The text of the value (a list is written with Tcl's quoting).
    std::string StringGet() const;

    // A new Tcl value (reference count 0) holding this value.
    Tcl_Obj* NewTclObj() const;

private:
    friend struct detail::Node;
    template <class N, class = std::enable_if_t<std::is_base_of<detail::Node, N>::value>>
    explicit CObject(const N* node) : m_node(node) {}
    CObject(const detail::Node* node, bool addRef) : m_node(node, addRef) {}
    // The slow paths of size(), operator[] and StringGet().
    std::size_t ReadSize() const;
    CObject ReadElement(unsigned index) const;
    std::string Written() const;
    boost::intrusive_ptr<const detail::Node> m_node;
};

// Gives back to the system the pages kept, after large lists and texts went,
// for the next ones; for a caller about to need its memory elsewhere. Returns
// the blocks given back.
std::size_t ReleaseKeptMemory();

// Reading elements of a text already read as a list is the hot path of every
// walk: it inlines; everything else goes out of line.
inline CObject::~CObject() = default;

inline std::size_t CObject::size() const
{
    const detail::Node* node = m_node.get();
    if (!node)
        return 0;
    if (node->kind != detail::Node::kList) {
        if (node->IsWord())
            return 1;
        if (node->parsed)
            return node->parsed->count;
        if (node->size == 0)
            return 0;
    }
    return ReadSize();
}

inline CObject CObject::operator[](unsigned index) const
{
    const detail::Node* node = m_node.get();
    if (node && node->kind != detail::Node::kList && !node->IsWord() && node->parsed) {
        if (index >= node->parsed->count)
            return CObject();
        const detail::Node* view = node->parsed->begin() + index;
        if (view->flags & detail::Node::kLiteral) {
            detail::Retain(view);
            return CObject(view, false);
        }
    }
    return ReadElement(index);
}

inline std::string CObject::StringGet() const
{
    const detail::Node* node = m_node.get();
    if (!node)
        return std::string();
    if (node->kind != detail::Node::kList)
        return std::string(node->data, node->size);
    return Written();
}

// A list headed by a keyword; later elements follow it.
class CList : public CObject {
public:
    explicit CList(const std::string& keyword) { push_back(keyword); }
    // The pair {key value}.
    template <class V>
    CList(const std::string& key, V value) { push_back(key); push_back(value); }
};

// Raised when a required keyword heads no element of a list.
class CMissingKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lookups of sub-lists headed by a keyword. Keywords compare with case; a
// repeated keyword gives its first sub-list. Only element heads are scanned.
class ListFile {
public:
    // The sub-list of obj headed by key, keyword included; raises when absent.
    static CObject Require(const std::string& key, const CObject& obj);
    // The text of the element after key in that sub-list; raises when absent.
    static std::string RequireString(const std::string& key, const CObject& obj);
    // Present: true and *out = the whole sub-list; absent: false, *out untouched.
    static bool Optional(CObject* out, const std::string& key, const CObject& obj);
    // Present: true and *out = the value text; absent: false, *out untouched.
    static bool OptionalString(std::string* out, const std::string& key, const CObject& obj);
    // The value text, or "" when absent.
    static std::string OptionalString(const std::string& key, const CObject& obj);

    // Visits, in list order, each element of a list headed by a keyword.
    class elements_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CObject;
        using difference_type = std::ptrdiff_t;
        using pointer = const CObject*;
        using reference = const CObject&;

        elements_iterator();  // the end
        elements_iterator(const std::string& key, const CObject& obj);
        bool operator!=(const elements_iterator& other) const;
        bool operator==(const elements_iterator& other) const { return !(*this != other); }
        const CObject& operator*() const { return m_current; }
        const CObject* operator->() const { return &m_current; }
        elements_iterator& operator++();
        elements_iterator operator++(int);

    private:
        void seek();
        std::string m_key;
        CObject m_list;
        std::size_t m_index = 0;
        std::size_t m_size = 0;
        CObject m_current;
    };
};

// An output iterator that appends each assigned text to a list.
class tcl_back_insert_iterator {
public:
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = void;

    explicit tcl_back_insert_iterator(CObject& target) : m_target(&target) {}
    tcl_back_insert_iterator& operator=(const std::string& text) { m_target->push_back(text); return *this; }
    tcl_back_insert_iterator& operator*() { return *this; }
    tcl_back_insert_iterator& operator++() { return *this; }
    tcl_back_insert_iterator operator++(int) { return *this; }

private:
    CObject* m_target;
};

}  // namespace tcl

#endif
