#ifndef DB_ITERATOR_H
#define DB_ITERATOR_H

// The iterator of the component-database interfaces: a value that owns a
// polymorphic position object, so that one iterator type serves every container.

#include <cstddef>
#include <iterator>

#include <boost/shared_ptr.hpp>

namespace cpp {

// A position; V is what the iterator yields, R what dereference returns.
template <class V, class R = V>
class bidirectional_iterator_impl {
public:
    typedef V value_type;
    typedef R reference;

    virtual ~bidirectional_iterator_impl() = default;
    // True when other is a position of the same kind at the same place.
    virtual bool equal(const bidirectional_iterator_impl& other) const = 0;
    virtual void increment() = 0;
    virtual void decrement() = 0;
    virtual R dereference() const = 0;
    // A new position of the same kind at the same place; the caller owns it.
    virtual bidirectional_iterator_impl* clone() const = 0;
};

template <class V, class Impl = bidirectional_iterator_impl<V, V>>
class bidirectional_iterator {
public:
    typedef std::bidirectional_iterator_tag iterator_category;
    typedef V value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const V* pointer;
    typedef typename Impl::reference reference;

    // Without a position: equal only to another iterator without one.
    bidirectional_iterator() = default;
    // Takes ownership of the position.
    explicit bidirectional_iterator(Impl* impl) : m_impl(impl) {}
    // A copy moves on its own: it gets a clone of the position.
    bidirectional_iterator(const bidirectional_iterator& other)
        : m_impl(other.m_impl ? static_cast<Impl*>(other.m_impl->clone()) : nullptr)
    {
    }
    bidirectional_iterator(bidirectional_iterator&&) noexcept = default;
    bidirectional_iterator& operator=(const bidirectional_iterator& other)
    {
        if (this != &other)
            *this = bidirectional_iterator(other);
        return *this;
    }
    bidirectional_iterator& operator=(bidirectional_iterator&&) noexcept = default;

    // An iterator at the end must not be dereferenced, incremented or decremented.
    reference operator*() const { return m_impl->dereference(); }
    bidirectional_iterator& operator++() { m_impl->increment(); return *this; }
    bidirectional_iterator& operator--() { m_impl->decrement(); return *this; }
    bidirectional_iterator operator++(int) { bidirectional_iterator old(*this); m_impl->increment(); return old; }
    bidirectional_iterator operator--(int) { bidirectional_iterator old(*this); m_impl->decrement(); return old; }

    bool operator==(const bidirectional_iterator& other) const
    {
        if (!m_impl || !other.m_impl)
            return !m_impl && !other.m_impl;
        return m_impl->equal(*other.m_impl);
    }
    bool operator!=(const bidirectional_iterator& other) const { return !(*this == other); }

    // The position object; null without one.
    const Impl* impl() const { return m_impl.get(); }

private:
    boost::shared_ptr<Impl> m_impl;
};

}  // namespace cpp

#endif
