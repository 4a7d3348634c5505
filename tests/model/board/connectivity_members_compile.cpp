// Every exported connectivity query, with its exact form.

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <vek/db/connectivity.h>

namespace vek {
namespace db {
namespace {

using Pt = const cpp::CPoint&;
using Pad = CPinType::ePadstackType;

// Deduces the function type from the pointer and ignores its value, so the call can stand inside a
// static_assert.
template <class F>
constexpr bool declared(F*)
{
    return true;
}

TEST(ConnectivityMembers, AreDeclared)
{
    // The cast picks the overload with exactly this parameter list and return type, so a changed
    // signature stops the build instead of failing a run.
    static_assert(declared(static_cast<bool (*)(Pt, Pt, int)>(&isConnected)));
    static_assert(declared(static_cast<bool (*)(Pt, int, Pt, int, const CViaContainer&, int)>(&isConnected)));
    static_assert(declared(static_cast<bool (*)(const CTrace&, Pt)>(&isPointOnTrace)));
    static_assert(declared(static_cast<bool (*)(const CTrace&, Pt, int, const CViaContainer&, Pad)>(&isPointOnTrace)));
    static_assert(declared(static_cast<bool (*)(Pt, int, Pad, const CBranch&, boost::shared_ptr<const CNet>)>(
        &isPointOnBranch)));
    static_assert(declared(static_cast<boost::shared_ptr<const CBranch> (*)(boost::shared_ptr<const CNet>, Pt, int, Pad)>(
        &GetConnectedBranch)));
    // The two getPinLayer forms differ only in their first argument, a pin type or a pin, so both
    // casts are needed to pin them down.
    static_assert(declared(static_cast<int (*)(boost::shared_ptr<const CPinType>, int, const CLayoutDatabase&)>(
        &getPinLayer)));
    static_assert(
        declared(static_cast<int (*)(boost::shared_ptr<const CPin>, int, const CLayoutDatabase&)>(&getPinLayer)));
    static_assert(declared(static_cast<Pad (*)(boost::shared_ptr<const CPin>)>(&getPinPadstackType)));
    static_assert(declared(static_cast<void (*)(CLayoutDatabase&)>(&generateNetsForUnusedPins)));
    // Records a success at run time; the checks above are already settled by then.
    SUCCEED();
}

}  // namespace
}  // namespace db
}  // namespace vek
