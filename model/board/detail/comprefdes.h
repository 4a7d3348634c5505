#ifndef VEK_MODEL_BOARD_DETAIL_COMPREFDES_H
#define VEK_MODEL_BOARD_DETAIL_COMPREFDES_H

namespace vek {
namespace db {
namespace detail {

// Counts the reloads that gave a component another reference designator, in
// any database; a container's reference-designator index is in step with its
// components while this has not moved.
unsigned long long& refDesReloads();

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
