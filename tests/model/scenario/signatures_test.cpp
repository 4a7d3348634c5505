// The members the host calls, with their exact parameter and result types:
// a misspelt or mistyped member fails the build here.

#include <string>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "scenario_fixture.h"

using namespace vek::db;

namespace {

// X is a tag that keeps identifiers apart: Id<CComp> and Id<CCompType> are different types
// although both are based on unsigned.
template <class X>
using Id = CID<unsigned, X>;
using Index = CIDGenerator<Id<CDummyScenarioCmdIndex>>;
// Declared but not defined, which is enough because it is used only inside decltype, where nothing
// is evaluated. It names a constant lvalue without needing an object, so the constant overloads
// are the ones examined.
template <class T>
T const& cref();
// The mutable counterpart, for members that need a non-constant object or argument.
template <class T>
T& ref();

// New-command constructors with their value parameters, list constructors, Load.
static_assert(std::is_constructible<CMoveCmd, CNotifyManager&, CIDManager&, Index&, Id<CComp> const&, cpp::CPoint const&>::value);
// is_constructible asks whether these arguments are accepted, conversions included. A constructor
// taking a plain bool would pass too, so the exact parameter type is not settled here, unlike in
// the checks on the add operations below.
static_assert(std::is_constructible<CPlaceCmd, CNotifyManager&, CIDManager&, Index&, Id<CComp> const&, bool const&>::value);
static_assert(std::is_constructible<CRotateCmd, CNotifyManager&, CIDManager&, Index&, Id<CComp> const&, int>::value);
static_assert(std::is_constructible<CMirrorCmd, CNotifyManager&, CIDManager&, Index&, Id<CComp> const&, bool>::value);
static_assert(std::is_constructible<CAssignCmd, CNotifyManager&, CIDManager&, Index&, Id<CCompType> const&, std::string const&, std::string const&>::value);
static_assert(std::is_constructible<CSwapAssignmentCmd, CNotifyManager&, CIDManager&, Index&, Id<CCompType> const&, std::string const&, std::string const&>::value);
// The list form keeps the same three leading arguments and replaces the target and the values by
// one Tcl object.
static_assert(std::is_constructible<CMirrorCmd, CNotifyManager&, CIDManager&, Index&, tcl::CObject const&>::value);
// Load gets the identifier manager and the index generator but no notification manager.
static_assert(std::is_same<decltype(ref<CMirrorCmd>().Load(ref<CIDManager>(), ref<Index>(), cref<tcl::CObject>())), void>::value);

// Getters of the commands.
static_assert(std::is_same<decltype(cref<CMoveCmd>().GetID()), Id<CMoveCmd> const&>::value);
// decltype of a call keeps the reference, so a getter that returned a copy of the identifier would
// fail here.
static_assert(std::is_same<decltype(cref<CSwapAssignmentCmd>().GetID()), Id<CSwapAssignmentCmd> const&>::value);
static_assert(std::is_same<decltype(cref<CRotateCmd>().GetScenarioCmdIndex()), Id<CDummyScenarioCmdIndex> const&>::value);
// Checked through a call and not through the member's address: had the getter been inherited,
// &CPlaceCmd::GetCompID would carry the base class in its type.
static_assert(std::is_same<decltype(cref<CPlaceCmd>().GetCompID()), Id<CComp> const&>::value);
static_assert(std::is_same<decltype(cref<CAssignCmd>().GetCompTypeID()), Id<CCompType> const&>::value);
static_assert(std::is_same<decltype(&CMoveCmd::GetNewPosition), cpp::CPoint const& (CMoveCmd::*)() const>::value);
// The address form also demands that the getter is declared in CPlaceCmd itself. The result is a
// reference to bool here but a plain bool in GetMirror, and aligning either one with the other
// breaks the build.
static_assert(std::is_same<decltype(&CPlaceCmd::IsPlace), bool const& (CPlaceCmd::*)() const>::value);
static_assert(std::is_same<decltype(&CRotateCmd::GetAngle), int (CRotateCmd::*)() const>::value);
static_assert(std::is_same<decltype(&CMirrorCmd::GetMirror), bool (CMirrorCmd::*)() const>::value);
static_assert(std::is_same<decltype(&CAssignCmd::GetSignalName), std::string const& (CAssignCmd::*)() const>::value);
static_assert(std::is_same<decltype(&CSwapAssignmentCmd::GetPinNumber2), std::string const& (CSwapAssignmentCmd::*)() const>::value);
static_assert(std::is_same<decltype(cref<CMirrorCmd>().GetSaveRepresentation()), tcl::CObject>::value);
static_assert(std::is_same<decltype(cref<CMirrorCmd>() == cref<CMirrorCmd>()), bool>::value);

// Containers: add operations with their value parameters, and the set's accessors.
static_assert(std::is_same<decltype(&CMoveCmdContainer::AddMoveCmd), boost::shared_ptr<CMoveCmd> (CMoveCmdContainer::*)(Id<CComp> const&, cpp::CPoint const&)>::value);
// Comparing the whole pointer type allows no conversions: bool const& is required here and plain
// bool in AddMirrorCmd. It also requires that the name is not overloaded.
static_assert(std::is_same<decltype(&CPlaceCmdContainer::AddPlaceCmd), boost::shared_ptr<CPlaceCmd> (CPlaceCmdContainer::*)(Id<CComp> const&, bool const&)>::value);
static_assert(std::is_same<decltype(&CRotateCmdContainer::AddRotateCmd), boost::shared_ptr<CRotateCmd> (CRotateCmdContainer::*)(Id<CComp> const&, int)>::value);
static_assert(std::is_same<decltype(&CMirrorCmdContainer::AddMirrorCmd), boost::shared_ptr<CMirrorCmd> (CMirrorCmdContainer::*)(Id<CComp> const&, bool)>::value);
static_assert(std::is_same<decltype(&CAssignCmdContainer::AddAssignCmd), boost::shared_ptr<CAssignCmd> (CAssignCmdContainer::*)(Id<CCompType> const&, std::string const&, std::string const&)>::value);
static_assert(std::is_same<decltype(&CSwapAssignmentCmdContainer::AddSwapAssignmentCmd), boost::shared_ptr<CSwapAssignmentCmd> (CSwapAssignmentCmdContainer::*)(Id<CCompType> const&, std::string const&, std::string const&)>::value);
static_assert(std::is_same<decltype(cref<CMirrorCmdContainer>().MirrorCmdBegin()), CMapValueIterator<CEntityMap<CMirrorCmd>::const_iterator>>::value);
// Even a mutable container yields a constant shared pointer, so a caller can change the command
// but not put another one in its place. The literal 1 works only while unsigned values convert
// implicitly to identifiers.
static_assert(std::is_same<decltype(*ref<CMirrorCmdContainer>().GetMirrorCmd(1)), boost::shared_ptr<CMirrorCmd> const&>::value);
static_assert(std::is_same<decltype(ref<CUnravelCmdSet>().GetSwapAssignmentCmd()), CSwapAssignmentCmdContainer&>::value);
// Together with the check above this shows that the set passes its own constness on to the
// container.
static_assert(std::is_same<decltype(cref<CUnravelCmdSet>().GetSwapAssignmentCmd()), CSwapAssignmentCmdContainer const&>::value);
static_assert(std::is_same<decltype(cref<CUnravelCmdSet>().GetMoveCmdContainer()), CMoveCmdContainer const&>::value);

// Sets and the set container.
static_assert(std::is_constructible<CUnravelCmdSet, CNotifyManager&, CIDManager&, std::string const&>::value);
static_assert(std::is_constructible<CUnravelCmdSet, CNotifyManager&, CIDManager&, tcl::CObject const&>::value);
// A constant member, so an observer can be registered through a constant set. The container's
// RegisterSetCurrentCmdSet below is not constant.
static_assert(std::is_same<decltype(&CUnravelCmdSet::RegisterBeforeChange), void (CUnravelCmdSet::*)(CObserver<CUnravelCmdSet>*) const>::value);
static_assert(std::is_same<decltype(&CUnravelCmdSetContainer::AddCmdSet), boost::shared_ptr<CUnravelCmdSet> (CUnravelCmdSetContainer::*)(std::string)>::value);
static_assert(std::is_same<decltype(&CUnravelCmdSetContainer::RegisterSetCurrentCmdSet), void (CUnravelCmdSetContainer::*)(CObserver<Id<CUnravelCmdSet>>*)>::value);
// Without extra parentheses decltype gives the declared type of the member, so a character array
// or a reference would be refused.
static_assert(std::is_same<decltype(CUnravelCmdSetContainer::cEmptyCmdSetName), std::string const>::value);
static_assert(std::is_same<decltype(cref<CUnravelCmdSetContainer>().GetCmdSet(std::string())), CUnravelCmdSetContainer::const_iterator>::value);
static_assert(std::is_same<decltype(cref<CUnravelCmdSetContainer>().GetCurrentCmdSet()), Id<CUnravelCmdSet> const&>::value);

// Handles: copies share, and none of them has virtual functions.
static_assert(!std::is_polymorphic<CMirrorCmd>::value && !std::is_polymorphic<CMirrorCmdContainer>::value);
// A virtual function inherited from a base counts as well, so giving a base a virtual destructor
// would fail this check.
static_assert(!std::is_polymorphic<CUnravelCmdSet>::value && !std::is_polymorphic<CUnravelCmdSetContainer>::value);

// Gives the file an entry in the test run. It has nothing left to check, because the program only
// builds if the assertions above hold.
TEST(Signatures, CompileTimeOnly) { SUCCEED(); }

}  // namespace
