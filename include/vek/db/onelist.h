#ifndef VEK_DB_ONELIST_H
#define VEK_DB_ONELIST_H

// A list that keeps its one element in place and more in an array of their
// own: most observer lists and key watches hold one, and a list in place is
// smaller than a small vector's. The empty T() marks no element;
// Held::Is(t) tells an element from it.

#include <memory>
#include <utility>
#include <vector>

namespace vek {
namespace db {
namespace detail {

template <class T, class Held>
class COneList {
public:
    using const_iterator = T const*;

    COneList() = default;
    COneList(COneList const& other)
        : m_one(other.m_one), m_many(other.m_many ? new std::vector<T>(*other.m_many) : nullptr)
    {
    }
    COneList& operator=(COneList const& other)
    {
        if (this != &other) {
            COneList copy(other);
            std::swap(m_one, copy.m_one);
            std::swap(m_many, copy.m_many);
        }
        return *this;
    }

    T* begin() { return m_many ? m_many->data() : &m_one; }
    T* end() { return m_many ? m_many->data() + m_many->size() : &m_one + (Held::Is(m_one) ? 1 : 0); }
    T const* begin() const { return const_cast<COneList*>(this)->begin(); }
    T const* end() const { return const_cast<COneList*>(this)->end(); }
    bool empty() const { return begin() == end(); }

    // Taken by value: an element passed as a temporary is moved in.
    void push_back(T element)
    {
        if (m_many) {
            m_many->push_back(std::move(element));
        } else if (!Held::Is(m_one)) {
            m_one = std::move(element);
        } else {
            m_many.reset(new std::vector<T>{m_one, element});
            m_one = T();
        }
    }
    void erase(T* at) { erase(at, at + 1); }
    void erase(T* first, T* last)
    {
        if (!m_many) {
            if (first != last)
                m_one = T();
            return;
        }
        auto const base = m_many->begin();
        m_many->erase(base + (first - m_many->data()), base + (last - m_many->data()));
    }

private:
    T m_one{};
    std::unique_ptr<std::vector<T>> m_many;
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
