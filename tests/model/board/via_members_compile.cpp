// Every member that vias and their container must offer, with its exact form.

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include <vek/db/via.h>
#include <vek/db/viacontainer.h>

#include "trace_fixture.h"

namespace vek {
namespace db {
namespace trace_test {
namespace {

using S = std::string;
using ViaId = CID<unsigned, CVia>;
using Vias = CViaContainer;

// Taking a member's address makes the compiler reject the build when that member is missing or
// inaccessible, so the check is complete before the test is ever run.
TEST(ViaMembers, AreDeclared)
{
    // None of these is cast, so each must stay a single name; an added overload would make its
    // bare address ambiguous and break the build here.
    present(&CVia::Load, &CVia::GetSaveRepresentation, &CVia::operator==, &CVia::GetID, &CVia::GetPosition,
            &CVia::GetBeginLayer, &CVia::GetEndLayer, &CVia::GetBeginLayerInt, &CVia::GetEndLayerInt);
    // A cast picks one overload by its exact parameter and return types. If GetCount returned a
    // wider type than unsigned, the cast would not compile instead of converting quietly.
    present(static_cast<void (Vias::*)(const tcl::CObject&)>(&Vias::Load),
            static_cast<void (Vias::*)(const Vias&)>(&Vias::Load), &Vias::GetSaveRepresentation,
            static_cast<boost::shared_ptr<CVia> (Vias::*)(const cpp::CPoint&, const S&, const S&)>(&Vias::AddVia),
            static_cast<void (Vias::*)(const ViaId&)>(&Vias::RemoveVia),
            static_cast<Vias::iterator (Vias::*)()>(&Vias::ViaBegin),
            static_cast<Vias::iterator (Vias::*)()>(&Vias::ViaEnd),
            static_cast<Vias::const_iterator (Vias::*)() const>(&Vias::ViaBegin),
            static_cast<Vias::const_iterator (Vias::*)() const>(&Vias::ViaEnd),
            static_cast<Vias::iterator (Vias::*)(const ViaId&)>(&Vias::GetVia),
            static_cast<Vias::const_iterator (Vias::*)(const ViaId&) const>(&Vias::GetVia),
            static_cast<unsigned (Vias::*)() const>(&Vias::GetCount), &Vias::RegisterBeforeAddVia,
            &Vias::UnRegisterBeforeAddVia, &Vias::RegisterBeforeDeleteVia, &Vias::UnRegisterBeforeDeleteVia);
}

// Unlike the casts above, is_constructible also accepts a constructor whose parameters are merely
// convertible from these types.
static_assert(std::is_constructible<CVia, CIDManager&, const cpp::CPoint&, const S&, const S&>::value, "");
static_assert(std::is_constructible<CVia, CIDManager&, const tcl::CObject&>::value, "");
// The manager comes ahead of the source via because the copy marks its identifier there.
static_assert(std::is_constructible<CVia, CIDManager&, const CVia&>::value, "");
static_assert(std::is_constructible<Vias, CNotifyManager&, CIDManager&>::value, "");
// A via has no notify manager.
static_assert(!std::is_constructible<CVia, CNotifyManager&, CIDManager&, const tcl::CObject&>::value, "");

}  // namespace
}  // namespace trace_test
}  // namespace db
}  // namespace vek
