// Every member that branches, branch points, their container and the grid
// must offer, with its exact form.

#include <set>
#include <type_traits>

#include <gtest/gtest.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/branchpoint.h>

#include "branch_fixture.h"
#include "model/board/detail/layoutarea.h"

namespace vek {
namespace db {
namespace branch_test {
namespace {

// Holds the build to the members that other code names on the branch classes. Taking a member's
// address makes the compiler look it up, so a missing or inaccessible member stops compilation;
// present takes the pointers by value and does nothing with them. Overloaded members are cast to
// one signature, and the static_asserts pin return types, parameter types and constructors. At run
// time there is nothing left to check, so the single test passes once the file compiles.
template <class... M>
void present(M...)
{
}

using BranchId = CID<unsigned, CBranch>;
using TraceId = CID<unsigned, CTrace>;
using TracePoint = CTraceData::CTracePointData;

TEST(BranchMembers, AreDeclared)
{
    // Passed without a cast, so each name must stay a single, non-template member: a second
    // overload makes the address ambiguous and breaks the build here. A changed return type would
    // still compile on these lines.
    present(&CBranchPoint::GetParentBranchID, &CBranchPoint::SetParentBranchID, &CBranchPoint::GetTraceSegmentID,
            &CBranchPoint::GetSegmentEnd, &CBranchPoint::GetLayerInt, &CBranchPoint::GetPoint,
            &CBranchPoint::operator==);
    // The trace identifier comes back as plain int, not as a CID, and is_same allows no
    // conversion. declval supplies a const branch point without building one, so the getter must
    // also be const.
    static_assert(std::is_same<decltype(std::declval<CBranchPoint const&>().GetTraceID()), int>::value, "");
    // By value: a getter returning a reference would make decltype yield a reference type and fail
    // the comparison.
    static_assert(std::is_same<decltype(std::declval<CBranchPoint const&>().GetPoint()), cpp::CPoint>::value, "");

    using Br = CBranch;
    present(&Br::GetID, &Br::operator==, &Br::Add, &Br::IsConnected, &Br::OutersCount, &Br::ClearOuters,
            &Br::CollectTraces, &Br::GetTraces, &Br::HasTrace, &Br::AddVia, &Br::AddVias, &Br::GetVias,
            &Br::ClearIndirectData);
    // The cast selects the overload, and parameters, return type and constness must all match.
    // AddOuter and AddInner accept either a trace point with its trace identifier and layer, or a
    // finished branch point.
    present(static_cast<void (Br::*)(const TracePoint&, const TraceId&, int)>(&Br::AddOuter),
            static_cast<void (Br::*)(const CBranchPoint&)>(&Br::AddOuter),
            static_cast<void (Br::*)(const TracePoint&, const TraceId&, int)>(&Br::AddInner),
            static_cast<void (Br::*)(const CBranchPoint&)>(&Br::AddInner),
            static_cast<Br::point_iterator (Br::*)()>(&Br::OuterBegin),
            static_cast<Br::point_iterator (Br::*)()>(&Br::OuterEnd),
            static_cast<Br::const_point_iterator (Br::*)() const>(&Br::OuterBegin),
            static_cast<Br::const_point_iterator (Br::*)() const>(&Br::OuterEnd),
            static_cast<Br::point_iterator (Br::*)()>(&Br::InnerBegin),
            static_cast<Br::point_iterator (Br::*)()>(&Br::InnerEnd),
            static_cast<Br::const_point_iterator (Br::*)() const>(&Br::InnerBegin),
            static_cast<Br::const_point_iterator (Br::*)() const>(&Br::InnerEnd),
            static_cast<Br::trace_data_iterator (Br::*)()>(&Br::TraceDataBegin),
            static_cast<Br::trace_data_iterator (Br::*)()>(&Br::TraceDataEnd),
            static_cast<Br::const_trace_data_iterator (Br::*)() const>(&Br::TraceDataBegin),
            static_cast<Br::const_trace_data_iterator (Br::*)() const>(&Br::TraceDataEnd));
    static_assert(std::is_same<decltype(&Br::AddVias), void (Br::*)(const std::set<CID<unsigned, CVia>>&)>::value, "");

    using Bc = CBranchContainer;
    present(&Bc::Init, &Bc::AddBranch, &Bc::Clear, static_cast<Bc::iterator (Bc::*)()>(&Bc::BranchBegin),
            static_cast<Bc::iterator (Bc::*)()>(&Bc::BranchEnd),
            static_cast<Bc::const_iterator (Bc::*)() const>(&Bc::BranchBegin),
            static_cast<Bc::const_iterator (Bc::*)() const>(&Bc::BranchEnd),
            static_cast<Bc::iterator (Bc::*)(const BranchId&)>(&Bc::GetBranch),
            static_cast<Bc::const_iterator (Bc::*)(const BranchId&) const>(&Bc::GetBranch));
    // The parameter is a non-const reference, so callers need a named shared_ptr; a temporary does
    // not bind.
    static_assert(std::is_same<decltype(&Bc::AddBranch), void (Bc::*)(boost::shared_ptr<CBranch>&)>::value, "");

    present(&CLayoutArea::GetRect, &CLayoutArea::AddTraceData, &CLayoutArea::FindTraceData,
            &CLayoutArea::TraceDataBegin, &CLayoutArea::TraceDataEnd, &CLayoutArea::AddVia, &CLayoutArea::ViaBegin,
            &CLayoutArea::ViaEnd, &CLayoutArea::NewBranch, &CLayoutArea::GetBranch, &CLayoutArea::RemoveBranch,
            static_cast<CLayoutArea::branch_iterator (CLayoutArea::*)()>(&CLayoutArea::BranchBegin),
            static_cast<CLayoutArea::branch_iterator (CLayoutArea::*)()>(&CLayoutArea::BranchEnd),
            &CLayoutAreas::Add, &CLayoutAreas::Build, &CLayoutAreas::Fill);
}

// is_constructible also accepts arguments that reach the constructor by implicit conversion, so
// this check is looser than the is_same ones.
static_assert(std::is_constructible<CBranchPoint, const BranchId&, const TraceId&, const CID<unsigned, CTraceSegment>&,
                                    CTraceSegment::ePoint, int, int, int>::value,
              "");
// Writing a whole point through OuterBegin needs this; a const or reference member would delete
// the implicit assignment.
static_assert(std::is_copy_assignable<CBranchPoint>::value, "");
static_assert(std::is_constructible<CBranch, CNotifyManager&, CIDManager&>::value, "");
static_assert(std::is_constructible<CBranchContainer, CNotifyManager&, CIDManager&>::value, "");
static_assert(std::is_constructible<CLayoutArea, CNotifyManager&, CIDManager&, const cpp::CBox&>::value, "");
static_assert(std::is_constructible<CLayoutAreas, CNotifyManager&, CIDManager&>::value, "");

}  // namespace
}  // namespace branch_test
}  // namespace db
}  // namespace vek
