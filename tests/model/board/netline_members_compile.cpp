// The members of net lines and their container with their exact parameter
// and result types: a misspelt or mistyped member fails the build here.

#include <cstddef>
#include <string>
#include <type_traits>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>
#include <vek/db/netline.h>
#include <vek/db/netlinecontainer.h>

using namespace vek::db;

namespace {

using S = std::string const&;
using LineId = CID<unsigned, CNetLine>;
using NetId = CID<unsigned, CNet>;
// Declared without a body: it is named only inside decltype, which never evaluates its operand, so
// the linker needs no definition. Calling it in running code would fail to link. The const lvalue
// makes overload resolution take the const members.
template <class T>
T const& cref();
// The mutable counterpart: it selects the non-const overloads and the members that change the
// object.
template <class T>
T& ref();

// All four strings have the same type, so a swapped order of component and pin passes here; only
// tests that look at the values can catch that.
static_assert(std::is_constructible<CNetLine, CNotifyManager&, CIDManager&, S, S, S, S>::value);
static_assert(std::is_constructible<CNetLine, CNotifyManager&, CIDManager&, tcl::CObject const&>::value);
static_assert(std::is_constructible<CNetLine, CNotifyManager&, CIDManager&, CNetLine const&>::value);
// Comparing the member pointer's type is exact: the result, each parameter and the trailing const
// must match, and a conversion that would satisfy a caller is not enough. Taking the address
// without a cast also needs a single Load, so a second overload breaks this line.
static_assert(std::is_same<decltype(&CNetLine::Load), void (CNetLine::*)(CIDManager&, tcl::CObject const&)>::value);
static_assert(std::is_same<decltype(&CNetLine::SetFirstComponentName), void (CNetLine::*)(S)>::value);
static_assert(std::is_same<decltype(&CNetLine::SetFirstPinNumber), void (CNetLine::*)(S)>::value);
static_assert(std::is_same<decltype(&CNetLine::SetSecondComponentName), void (CNetLine::*)(S)>::value);
static_assert(std::is_same<decltype(&CNetLine::SetSecondPinNumber), void (CNetLine::*)(S)>::value);
// The identifier comes back by reference, so returning a copy instead would fail here.
static_assert(std::is_same<decltype(&CNetLine::GetID), LineId const& (CNetLine::*)() const>::value);
static_assert(std::is_same<decltype(&CNetLine::GetFirstComponentName), S (CNetLine::*)() const>::value);
static_assert(std::is_same<decltype(&CNetLine::GetFirstPinNumber), S (CNetLine::*)() const>::value);
static_assert(std::is_same<decltype(&CNetLine::GetSecondComponentName), S (CNetLine::*)() const>::value);
static_assert(std::is_same<decltype(&CNetLine::GetSecondPinNumber), S (CNetLine::*)() const>::value);
static_assert(std::is_same<decltype(&CNetLine::GetSaveRepresentation), tcl::CObject (CNetLine::*)() const>::value);
// Registration is a const member, so an observer can be attached through a const line; dropping
// the const fails the build.
static_assert(std::is_same<decltype(&CNetLine::RegisterBeforeChange), void (CNetLine::*)(CObserver<CNetLine>*) const>::value);
static_assert(std::is_same<decltype(&CNetLine::UnRegisterBeforeChange), void (CNetLine::*)(CObserver<CNetLine>*) const>::value);
// Both operands are const, so a comparison that needs a mutable line is refused. Only the result
// type is checked, not what counts as equal.
static_assert(std::is_same<decltype(cref<CNetLine>() == cref<CNetLine>()), bool>::value);
static_assert(std::is_copy_constructible<CNetLine>::value && std::is_copy_assignable<CNetLine>::value);

static_assert(std::is_constructible<CNetLineContainer, CNet const&, CNotifyManager&, CIDManager&>::value);
static_assert(std::is_constructible<CNetLineContainer, CNet const&, CNotifyManager&, CIDManager&, tcl::CObject const&>::value);
static_assert(std::is_constructible<CNetLineContainer, NetId const&, CNotifyManager&, CIDManager&>::value);
// A parent that would not outlive the container is refused.
static_assert(!std::is_constructible<CNetLineContainer, NetId, CNotifyManager&, CIDManager&>::value);
// A bare number could serve only through a temporary identifier, gone once the full expression
// ends.
static_assert(!std::is_constructible<CNetLineContainer, unsigned, CNotifyManager&, CIDManager&>::value);
static_assert(std::is_same<decltype(&CNetLineContainer::Clear), void (CNetLineContainer::*)()>::value);
// Load is overloaded here, so its plain address would be ambiguous and a call picks each version
// instead. This is looser than a pointer comparison: arguments may convert.
static_assert(std::is_same<decltype(ref<CNetLineContainer>().Load(ref<CIDManager>(), cref<tcl::CObject>())), void>::value);
static_assert(std::is_same<decltype(ref<CNetLineContainer>().Load(ref<CIDManager>(), cref<CNetLineContainer>())), void>::value);
static_assert(std::is_same<decltype(&CNetLineContainer::GetSaveRepresentation), tcl::CObject (CNetLineContainer::*)() const>::value);
// The caller gets a shared handle, so a line can outlive its container.
static_assert(std::is_same<decltype(&CNetLineContainer::AddNetLine), boost::shared_ptr<CNetLine> (CNetLineContainer::*)(S, S, S, S)>::value);
static_assert(std::is_same<decltype(&CNetLineContainer::RemoveNetLine), void (CNetLineContainer::*)(LineId const&)>::value);
// Begin and end are overloaded on const: the mutable container yields the iterator over the map's
// iterator, the const one below that over its const_iterator.
static_assert(std::is_same<decltype(ref<CNetLineContainer>().NetLineBegin()), CMapValueIterator<CEntityMap<CNetLine>::iterator>>::value);
static_assert(std::is_same<decltype(cref<CNetLineContainer>().NetLineEnd()), CMapValueIterator<CEntityMap<CNetLine>::const_iterator>>::value);
// Even a mutable container gives a const handle: the line behind it can be changed, but the
// container's entry cannot be pointed at another line.
static_assert(std::is_same<decltype(*ref<CNetLineContainer>().GetNetLine(1)), boost::shared_ptr<CNetLine> const&>::value);
static_assert(std::is_same<decltype(cref<CNetLineContainer>().GetNetLine(1)), CNetLineContainer::const_iterator>::value);
static_assert(std::is_same<decltype(&CNetLineContainer::GetNetLineCount), std::size_t (CNetLineContainer::*)() const>::value);
static_assert(std::is_same<decltype(&CNetLineContainer::IsCustomOrder), bool (CNetLineContainer::*)() const>::value);
static_assert(std::is_same<decltype(&CNetLineContainer::SetCustomOrder), void (CNetLineContainer::*)(bool)>::value);
// Returned by value, unlike a line's own identifier: a result kept by the caller does not follow
// when the net is loaded under another identifier.
static_assert(std::is_same<decltype(&CNetLineContainer::GetParentNetID), NetId (CNetLineContainer::*)() const>::value);
static_assert(std::is_same<decltype(cref<CNetLineContainer>() == cref<CNetLineContainer>()), bool>::value);
static_assert(std::is_same<decltype(&CNetLineContainer::RegisterBeforeChange), void (CNetLineContainer::*)(CObserver<CNetLineContainer>*) const>::value);
static_assert(std::is_same<decltype(&CNetLineContainer::UnRegisterBeforeChange), void (CNetLineContainer::*)(CObserver<CNetLineContainer>*) const>::value);
// What a held notification needs of an announced container.
static_assert(std::is_copy_constructible<CNetLineContainer>::value && std::is_copy_assignable<CNetLineContainer>::value);

}  // namespace
