// The members of route targets and their container with their exact
// parameter and result types: a misspelt or mistyped member fails the build here.

#include <string>
#include <type_traits>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>
#include <vek/db/routetarget.h>
#include <vek/db/routetargetcontainer.h>

using namespace vek::db;

namespace {

using S = std::string const&;
using TargetId = CID<unsigned, CRouteTarget>;
using Point = cpp::CPoint const&;
// Declared without a definition, which is enough because calls to it appear only inside decltype
// and are never evaluated. It stands for a const lvalue, so overload resolution picks the const
// members.
template <class T>
T const& cref();
// The non-const counterpart, used to reach the overloads that a mutable container offers.
template <class T>
T& ref();

// is_constructible accepts implicit conversions of the arguments, so these three checks are looser
// than the is_same checks below, which compare whole types.
static_assert(std::is_constructible<CRouteTarget, CNotifyManager&, CIDManager&, S, S, Point, S, S>::value);
static_assert(std::is_constructible<CRouteTarget, CNotifyManager&, CIDManager&, tcl::CObject const&>::value);
static_assert(std::is_constructible<CRouteTarget, CNotifyManager&, CIDManager&, CRouteTarget const&>::value);
// Taking the address works while the member has a single overload; a second one would make
// decltype ambiguous and break the build. The compared type includes the const qualifier, so
// dropping const from a getter fails too.
static_assert(std::is_same<decltype(&CRouteTarget::Load), void (CRouteTarget::*)(CIDManager&, tcl::CObject const&)>::value);
static_assert(std::is_same<decltype(&CRouteTarget::GetSaveRepresentation), tcl::CObject (CRouteTarget::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteTarget::GetID), TargetId const& (CRouteTarget::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteTarget::GetName), S (CRouteTarget::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteTarget::GetLayer), S (CRouteTarget::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteTarget::GetLayerInt), int (CRouteTarget::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteTarget::GetPosition), Point (CRouteTarget::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteTarget::GetConnectedRefDes), S (CRouteTarget::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteTarget::GetConnectedPinNumber), S (CRouteTarget::*)() const>::value);
// Written as an expression, so it holds whether the operator is a member or a free function.
static_assert(std::is_same<decltype(cref<CRouteTarget>() == cref<CRouteTarget>()), bool>::value);

static_assert(std::is_constructible<CRouteTargetContainer, CNotifyManager&, CIDManager&>::value);
// Load has two overloads here, so its address has no single type. A call with a typed argument
// selects the overload to check.
static_assert(std::is_same<decltype(ref<CRouteTargetContainer>().Load(cref<tcl::CObject>())), void>::value);
static_assert(std::is_same<decltype(ref<CRouteTargetContainer>().Load(cref<CRouteTargetContainer>())), void>::value);
static_assert(std::is_same<decltype(&CRouteTargetContainer::GetSaveRepresentation), tcl::CObject (CRouteTargetContainer::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteTargetContainer::AddRouteTarget), boost::shared_ptr<CRouteTarget const> (CRouteTargetContainer::*)(S, S, Point, S, S)>::value);
static_assert(std::is_same<decltype(&CRouteTargetContainer::Clear), void (CRouteTargetContainer::*)()>::value);
static_assert(std::is_same<decltype(&CRouteTargetContainer::RemoveAllRouteTargets), void (CRouteTargetContainer::*)()>::value);
// The iterator type depends on the constness of the container: a mutable one gives the map's
// iterator, a const one its const_iterator.
static_assert(std::is_same<decltype(ref<CRouteTargetContainer>().RouteTargetBegin()), CMapValueIterator<CEntityMap<CRouteTarget>::iterator>>::value);
static_assert(std::is_same<decltype(cref<CRouteTargetContainer>().RouteTargetEnd()), CMapValueIterator<CEntityMap<CRouteTarget>::const_iterator>>::value);
// The plain literal 1 also checks that a number converts to the identifier parameter. Lookup
// through a mutable container gives access to a non-const target, whereas AddRouteTarget hands out
// a pointer to const.
static_assert(std::is_same<decltype(*ref<CRouteTargetContainer>().GetRouteTarget(1)), boost::shared_ptr<CRouteTarget> const&>::value);
static_assert(std::is_same<decltype(cref<CRouteTargetContainer>().GetRouteTarget(1)), CRouteTargetContainer::const_iterator>::value);

}  // namespace
