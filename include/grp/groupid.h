#ifndef GRP_GROUPID_H
#define GRP_GROUPID_H

// Group identifiers of the host's group library. An identifier is a number
// carried in a pointer that is never dereferenced; identifiers order by that
// number. The number with all bits set (-1) names no group.

#include <cstdint>

namespace grp {

struct HGROUPtag;

inline HGROUPtag* toGroupId(std::uintptr_t number) { return reinterpret_cast<HGROUPtag*>(number); }
inline std::uintptr_t groupIdValue(const HGROUPtag* id) { return reinterpret_cast<std::uintptr_t>(id); }
// The identifier -1: no group.
inline HGROUPtag* noGroup() { return toGroupId(~std::uintptr_t(0)); }

}  // namespace grp

#endif
