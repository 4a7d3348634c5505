#ifndef VEK_MODEL_BOARD_DETAIL_BRANCHABSORB_H
#define VEK_MODEL_BOARD_DETAIL_BRANCHABSORB_H

// One branch taking in another while branches are built.

#include <vek/db/branch.h>

namespace vek {
namespace db {
namespace detail {

// The target takes in every trace summary of other (trace identifier order,
// as CBranch::Add), every outer point of other (in order, as AddOuter), every
// inner point (as AddInner) and every via. Other is emptied: it is about to
// be dropped, so its content is moved rather than copied, the smaller side
// into the larger wherever the order of the result cannot be seen.
void absorbBranch(CBranch& target, CBranch& other);

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
