#ifndef VEK_MODEL_BOARD_DETAIL_CONNECTIVITY_H
#define VEK_MODEL_BOARD_DETAIL_CONNECTIVITY_H

// The pieces of the connectivity queries that the database's queries share.

#include <boost/shared_ptr.hpp>

#include <vek/db/branchcontainer.h>
#include <vek/db/connectivity.h>

namespace vek {
namespace db {
namespace detail {

// The pin's bound pin type, else its component type's pin type with the
// pin's number; empty when neither gives one.
boost::shared_ptr<const CPinType> pinTypeOf(const CPin& pin);

// The first branch of the container, in identifier order, that the point is
// on (as isPointOnBranch with the net); empty when none.
boost::shared_ptr<const CBranch> connectedBranchIn(const CBranchContainer& branches,
                                                   const boost::shared_ptr<const CNet>& net, const cpp::CPoint& point,
                                                   int layer, CPinType::ePadstackType padstack);

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
