#ifndef VEK_DB_MAPVALUEITERATOR_H
#define VEK_DB_MAPVALUEITERATOR_H

// The iterator that containers hand out: it walks an identifier-keyed map and
// yields the mapped shared pointer, in identifier order.

#include <iterator>
#include <map>

#include <boost/iterator/iterator_adaptor.hpp>
#include <boost/shared_ptr.hpp>

#include <vek/db/id.h>

namespace vek {
namespace db {

template <class It>
class CMapValueIterator
    : public boost::iterator_adaptor<CMapValueIterator<It>, It,
                                     typename std::iterator_traits<It>::value_type::second_type,
                                     boost::use_default,
                                     typename std::iterator_traits<It>::value_type::second_type const&> {
    using base_type = typename CMapValueIterator::iterator_adaptor_;

public:
    CMapValueIterator() = default;
    explicit CMapValueIterator(It it) : base_type(it) {}
    // A mutable iterator converts to a const one.
    template <class Other>
    CMapValueIterator(CMapValueIterator<Other> const& other,
                      typename boost::enable_if_convertible<Other, It>::type* = nullptr)
        : base_type(other.base())
    {
    }

private:
    friend class boost::iterator_core_access;
    // The map's own pointer, read-only, so that no caller can re-seat an entry.
    typename base_type::reference dereference() const { return this->base()->second; }
};

// The map of a container of X and the iterators over it.
template <class X>
using CEntityMap = std::map<CID<unsigned, X>, boost::shared_ptr<X>>;
template <class X>
using CEntityIterator = CMapValueIterator<typename CEntityMap<X>::iterator>;
template <class X>
using CEntityConstIterator = CMapValueIterator<typename CEntityMap<X>::const_iterator>;

}  // namespace db
}  // namespace vek

#endif
