#ifndef VEK_MODEL_BOARD_DETAIL_NETRECORD_H
#define VEK_MODEL_BOARD_DETAIL_NETRECORD_H

#include <type_traits>
#include <utility>

#include "model/base/detail/entity.h"

namespace vek {
namespace db {
namespace detail {

// The private record type of a handle class, named through the one door into
// it: for pointers to records of other classes (a pin's weak pointer to its
// net, a net's share of its net-line list).
template <class H>
using RecordOf = typename std::decay_t<decltype(CRecordAccess::Pointer(std::declval<H const&>()))>::element_type;

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
