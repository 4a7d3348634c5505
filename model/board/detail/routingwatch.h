#ifndef VEK_MODEL_BOARD_DETAIL_ROUTINGWATCH_H
#define VEK_MODEL_BOARD_DETAIL_ROUTINGWATCH_H

// Counts, in any database, the changes of what a branch build reads or makes:
// traces, their segments, vias, branches, the containers of each and the
// handles that name them. While nothing has counted since a net's branches
// were built, building them again would give the same branches.

#include "model/base/detail/changewatch.h"

namespace vek {
namespace db {

class CBranchContainer;
class CTraceContainer;
class CViaContainer;

namespace detail {

inline unsigned long long routingChanges() { return routingWatch().Changes(); }

// Counts one change, unless a CQuietRouting lives (and no observer that the
// operation holding it called).
inline void touchRouting() { routingWatch().Touch(); }

// While it lives, the operation's own changes do not count. Only for a build,
// and for routing that nobody but its maker can reach yet.
class CQuietRouting : CChangeWatch::CQuiet {
public:
    CQuietRouting() : CQuiet(routingWatch()) {}
};

// Copies of from's traces (vias) in identifier order, announced as Load(from)
// announces them, into an empty container that only its maker reaches and
// whose observers run nobody else's code: from needs no snapshot.
void copyTracesIntoNew(CTraceContainer& into, CTraceContainer const& from);
void copyViasIntoNew(CViaContainer& into, CViaContainer const& from);

// Empties the branches and builds them from the traces and vias (as Clear,
// then Init), noting the build. When the routing was copied from routing
// whose branches still stand as built, nothing having counted since, the
// branches are copied instead, with the identifiers the build would draw.
void rebuildBranches(CBranchContainer& branches, CTraceContainer const& traces, CViaContainer const& vias);

// The traces and vias beside copy were just copied, quietly, from those
// beside source.
void noteRoutingCopied(CBranchContainer& copy, CBranchContainer const& source);

// The last rebuild of the branches copied them.
bool branchesCopied(CBranchContainer const& branches);

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
