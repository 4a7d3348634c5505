/*
 * Instantiates the group container template for pin groups and signal groups.
 */
#include <grp/groupscontainer.h>

namespace grp {

template class CGroupsContainer<CPinGroup>;
template class CGroupsContainer<CSignalGroup>;

}  // namespace grp
