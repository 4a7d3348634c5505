#ifndef VEK_MODEL_BOARD_DETAIL_BRANCHABSORB_H
#define VEK_MODEL_BOARD_DETAIL_BRANCHABSORB_H

// One branch taking in another while branches are built; a built branch copied.

#include <cstddef>
#include <vector>

#include <vek/db/branch.h>

#include "model/board/detail/branchpointkey.h"

namespace vek {
namespace db {
namespace detail {

// The target takes in every trace summary of other (trace identifier order,
// as CBranch::Add), every outer point of other (in order, as AddOuter), every
// inner point (as AddInner) and every via. Other is emptied: it is about to
// be dropped, so its content is moved rather than copied, the smaller side
// into the larger wherever the order of the result cannot be seen.
void absorbBranch(CBranch& target, CBranch& other);

// Room in the branch for that many more outer and inner points, which a
// build is about to add: no growing step by step.
void reserveBranchPoints(CBranch& branch, std::size_t outer, std::size_t inner);

// Reclassification by a set of touched points: when it holds two or more,
// the outer points of the branch that it holds become inner points (appended
// with AddInner, in their outer order) and the others stay outer, in order;
// as emptying the outer list and putting each point back as inner or outer.
// The touched points are sorted and unique. Costs the smaller of them and the
// outer list, not a rebuild of the list.
void reclassifyBranch(CBranch& branch, std::vector<SBranchPointKey> const& touches);

// A new branch of the notify manager under the identifier given, with the
// points (in order, each naming it), traces and vias of a branch as a build
// files it (without trace summaries): what that build would have filed under
// that identifier.
boost::shared_ptr<CBranch> copyFiledBranch(CBranch const& from, CID<unsigned, CBranch> const& id,
                                           CNotifyManager& notifyManager);

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
