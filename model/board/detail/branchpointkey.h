#ifndef VEK_MODEL_BOARD_DETAIL_BRANCHPOINTKEY_H
#define VEK_MODEL_BOARD_DETAIL_BRANCHPOINTKEY_H

// What tells points of a branch apart: trace, segment and segment end. Used
// as an ordered key and as a hash key.

#include <cstddef>
#include <cstdint>

#include <vek/db/branchpoint.h>

namespace vek {
namespace db {
namespace detail {

struct SBranchPointKey {
    unsigned trace;
    unsigned segment;
    int end;

    bool operator==(SBranchPointKey const& o) const
    {
        return trace == o.trace && segment == o.segment && end == o.end;
    }
    bool operator<(SBranchPointKey const& o) const
    {
        if (trace != o.trace)
            return trace < o.trace;
        if (segment != o.segment)
            return segment < o.segment;
        return end < o.end;
    }
};

struct SBranchPointKeyHash {
    std::size_t operator()(SBranchPointKey const& k) const
    {
        std::uint64_t h = (std::uint64_t(k.trace) << 32) ^ k.segment;
        h = (h ^ std::uint64_t(std::uint32_t(k.end))) * 0x9E3779B97F4A7C15ull;
        return std::size_t(h ^ (h >> 29));
    }
};

inline SBranchPointKey keyOf(CBranchPoint const& p)
{
    return SBranchPointKey{static_cast<unsigned>(p.GetTraceID()), p.GetTraceSegmentID(), int(p.GetSegmentEnd())};
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
