#ifndef VEK_MODEL_BOARD_DETAIL_BRANCHINDEX_H
#define VEK_MODEL_BOARD_DETAIL_BRANCHINDEX_H

// The per-point branch query of a net through an index of its branch points
// by position. The index is built at the first query for a net and dropped
// with the branches (Clear, Init, AddBranch), when a held branch changes its
// points, and when the net's traces change (a trace added, removed or read
// again in place), since each point's tolerance is the width of its trace in
// the net. A branch whose points were handed out for writing is not indexed
// but asked directly.

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>

#include "model/base/detail/keyindex.h"

namespace vek {
namespace db {

class CNet;

namespace detail {

// a / b rounded towards minus infinity: the cell of a coordinate in a grid of
// cells b wide, also left of 0.
inline long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The first branch of the container, in identifier order, with an outer or
// inner point on which the point on that layer lies (as isPointOnBranch with
// the net, the layer taken as given); empty when none or without a net.
boost::shared_ptr<const CBranch> branchAt(CBranchContainer const& branches, boost::shared_ptr<const CNet> const& net,
                                          cpp::CPoint const& point, int layer);

// Defined with the branch's record: changes of its points reach the index.
template <>
CKeyWatch& SKeyWatchOf<CBranch>::Get(CBranch const& branch);
// Defined with the trace's record: a Load of a held trace reaches the index.
template <>
CKeyWatch& SKeyWatchOf<CTrace>::Get(CTrace const& trace);

// Whether writable iterators to the branch's points were handed out since
// they were last cleared: writes through them reach no index, so an index
// reads such a branch's points at every query.
bool pointsLent(CBranch const& branch);

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
