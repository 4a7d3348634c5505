// The members of nets, net pins and the net container with their exact
// parameter and result types: a misspelt or mistyped member fails the build here.

#include <cstddef>
#include <string>
#include <type_traits>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>
#include <vek/db/compcontainer.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/pin.h>

using namespace vek::db;

namespace {

using S = std::string const&;
using NetId = CID<unsigned, CNet>;
using PinId = CID<unsigned, CPin>;
// Declared but never defined: these two appear only inside decltype, which does not evaluate its
// operand. They supply a const or a non-const object without needing a constructor, and so select
// between overloads that differ in const.
template <class T>
T const& cref();
template <class T>
T& ref();

// is_constructible also accepts arguments that convert implicitly, so these constructor checks are
// looser than the comparisons of member pointers below. They show that the call is possible, not
// the exact parameter types.
static_assert(std::is_constructible<CPin, CNet const&, CNotifyManager&, CIDManager&, S, S, S, S>::value);
static_assert(std::is_constructible<CPin, CNet const&, CNotifyManager&, CIDManager&, CCompContainer&, tcl::CObject const&>::value);
static_assert(std::is_constructible<CPin, CNet const&, CNotifyManager&, CIDManager&, CCompContainer&, CPin const&>::value);
// Comparing the type of a member pointer fixes the result, the parameters and const exactly. It
// also needs the name to be unambiguous: a second overload of Bind would break this line. Since
// C++17 noexcept is part of the type too, so adding it fails the check. Default arguments are not
// part of it.
static_assert(std::is_same<decltype(&CPin::Bind), bool (CPin::*)(CCompContainer&)>::value);
static_assert(std::is_same<decltype(&CPin::Unbind), void (CPin::*)()>::value);
static_assert(std::is_same<decltype(&CPin::SetPinNumber), void (CPin::*)(S)>::value);
static_assert(std::is_same<decltype(&CPin::SetSignalName), void (CPin::*)(S)>::value);
static_assert(std::is_same<decltype(&CPin::GetSaveRepresentation), tcl::CObject (CPin::*)() const>::value);
static_assert(std::is_same<decltype(&CPin::GetID), PinId const& (CPin::*)() const>::value);
static_assert(std::is_same<decltype(&CPin::GetParentNetName), std::string (CPin::*)() const>::value);
// The parent's identifier and name come back by value, whereas the pin's own identifier and texts
// are references that are valid only as long as the pin's data.
static_assert(std::is_same<decltype(&CPin::GetParentNetID), NetId (CPin::*)() const>::value);
static_assert(std::is_same<decltype(&CPin::GetComponentName), S (CPin::*)() const>::value);
static_assert(std::is_same<decltype(&CPin::GetPinNumber), S (CPin::*)() const>::value);
static_assert(std::is_same<decltype(&CPin::GetSignalName), S (CPin::*)() const>::value);
static_assert(std::is_same<decltype(&CPin::GetPinName), S (CPin::*)() const>::value);
static_assert(std::is_same<decltype(&CPin::IsBound), bool (CPin::*)() const>::value);
// The component and the pin type are handed out as pointers to const, so code that holds a pin
// cannot change them through it.
static_assert(std::is_same<decltype(&CPin::GetComp), boost::shared_ptr<const CComp> (CPin::*)() const>::value);
static_assert(std::is_same<decltype(&CPin::GetPinType), boost::shared_ptr<const CPinType> (CPin::*)() const>::value);
// Registration is const, so an observer can be attached to a pin that the caller may only read.
static_assert(std::is_same<decltype(&CPin::RegisterBeforeChange), void (CPin::*)(CObserver<CPin>*) const>::value);
static_assert(std::is_same<decltype(&CPin::UnRegisterBeforeChange), void (CPin::*)(CObserver<CPin>*) const>::value);
// Written as an expression, this accepts a member operator as well as a free one, as long as the
// result is exactly bool.
static_assert(std::is_same<decltype(cref<CPin>() == cref<CPin>()), bool>::value);
// These traits look at the declarations only; they do not prove that the bodies of the copy
// operations compile.
static_assert(std::is_copy_constructible<CPin>::value && std::is_copy_assignable<CPin>::value);

static_assert(std::is_constructible<CNet, CNotifyManager&, CIDManager&, CCompContainer&, S>::value);
static_assert(std::is_constructible<CNet, CNotifyManager&, CIDManager&, CCompContainer&>::value);
static_assert(std::is_constructible<CNet, CNotifyManager&, CIDManager&, CCompContainer&, tcl::CObject const&>::value);
// Besides the plain copy checked further down, a net can be built from another one together with a
// set of managers and components. That is the form needed to copy it into a different database.
static_assert(std::is_constructible<CNet, CNotifyManager&, CIDManager&, CCompContainer&, CNet const&>::value);
static_assert(std::is_same<decltype(&CNet::AddPin), boost::shared_ptr<CPin> (CNet::*)(S, S, S, S)>::value);
static_assert(std::is_same<decltype(&CNet::RemovePin), void (CNet::*)(PinId const&)>::value);
static_assert(std::is_same<decltype(&CNet::BindPins), void (CNet::*)(bool)>::value);
static_assert(std::is_same<decltype(&CNet::Load), void (CNet::*)(CIDManager&, CCompContainer&, tcl::CObject const&)>::value);
static_assert(std::is_same<decltype(&CNet::GetSaveRepresentation), tcl::CObject (CNet::*)() const>::value);
static_assert(std::is_same<decltype(&CNet::GetID), NetId const& (CNet::*)() const>::value);
static_assert(std::is_same<decltype(&CNet::GetName), S (CNet::*)() const>::value);
static_assert(std::is_same<decltype(&CNet::IsInternal), bool (CNet::*)() const>::value);
static_assert(std::is_same<decltype(&CNet::GetPinsCount), std::size_t (CNet::*)() const>::value);
// PinBegin has a const and a non-const form, so its address would be ambiguous. The check looks at
// the result of a call instead, and the constness of the object chooses the form.
static_assert(std::is_same<decltype(ref<CNet>().PinBegin()), CMapValueIterator<CEntityMap<CPin>::iterator>>::value);
static_assert(std::is_same<decltype(cref<CNet>().PinEnd()), CMapValueIterator<CEntityMap<CPin>::const_iterator>>::value);
// The plain 1 relies on an implicit conversion to the identifier type. The result is a reference
// to a const pointer: a caller can change the pin, but cannot make the net's entry point to
// another one.
static_assert(std::is_same<decltype(*ref<CNet>().GetPin(1)), boost::shared_ptr<CPin> const&>::value);
static_assert(std::is_same<decltype(cref<CNet>().GetPin(1)), CNet::pin_const_iterator>::value);
static_assert(std::is_same<decltype(&CNet::UpdateBranches), void (CNet::*)()>::value);
// Each part of a net is checked in a pair: a non-const net gives a container that can be changed,
// a const net gives a const one. Without the second line of a pair, a const net that let its
// routing be changed would go unnoticed.
static_assert(std::is_same<decltype(ref<CNet>().GetTraces()), CTraceContainer&>::value);
static_assert(std::is_same<decltype(cref<CNet>().GetTraces()), CTraceContainer const&>::value);
static_assert(std::is_same<decltype(ref<CNet>().GetVias()), CViaContainer&>::value);
static_assert(std::is_same<decltype(cref<CNet>().GetVias()), CViaContainer const&>::value);
static_assert(std::is_same<decltype(ref<CNet>().GetNetLines()), CNetLineContainer&>::value);
static_assert(std::is_same<decltype(cref<CNet>().GetNetLines()), CNetLineContainer const&>::value);
static_assert(std::is_same<decltype(ref<CNet>().GetRouteTargets()), CRouteTargetContainer&>::value);
static_assert(std::is_same<decltype(cref<CNet>().GetRouteTargets()), CRouteTargetContainer const&>::value);
static_assert(std::is_same<decltype(&CNet::RegisterBeforeChange), void (CNet::*)(CObserver<CNet>*) const>::value);
static_assert(std::is_same<decltype(&CNet::UnRegisterBeforeChange), void (CNet::*)(CObserver<CNet>*) const>::value);
static_assert(std::is_same<decltype(cref<CNet>() == cref<CNet>()), bool>::value);
// What a held notification needs of an announced net.
static_assert(std::is_copy_constructible<CNet>::value && std::is_copy_assignable<CNet>::value);

static_assert(std::is_constructible<CNetContainer, CNotifyManager&, CIDManager&, CCompContainer&>::value);
// Load takes either a list or another container, so each overload is picked by its argument and
// only the result type is compared.
static_assert(std::is_same<decltype(ref<CNetContainer>().Load(cref<tcl::CObject>())), void>::value);
static_assert(std::is_same<decltype(ref<CNetContainer>().Load(cref<CNetContainer>())), void>::value);
static_assert(std::is_same<decltype(&CNetContainer::LoadNet), boost::shared_ptr<CNet> (CNetContainer::*)(tcl::CObject const&)>::value);
static_assert(std::is_same<decltype(&CNetContainer::AddNet), boost::shared_ptr<CNet> (CNetContainer::*)(S)>::value);
static_assert(std::is_same<decltype(&CNetContainer::AddInternalNet), boost::shared_ptr<CNet> (CNetContainer::*)()>::value);
// The parameter is the identifier type, not a bare number; callers that pass an unsigned rely on
// the implicit conversion.
static_assert(std::is_same<decltype(&CNetContainer::RemoveNet), void (CNetContainer::*)(NetId const&)>::value);
static_assert(std::is_same<decltype(&CNetContainer::RemoveAllNets), void (CNetContainer::*)()>::value);
static_assert(std::is_same<decltype(&CNetContainer::BindAllNetPins), void (CNetContainer::*)(bool)>::value);
static_assert(std::is_same<decltype(&CNetContainer::UpdateBranches), void (CNetContainer::*)()>::value);
static_assert(std::is_same<decltype(&CNetContainer::GetSaveRepresentation), tcl::CObject (CNetContainer::*)() const>::value);
static_assert(std::is_same<decltype(ref<CNetContainer>().NetBegin()), CMapValueIterator<CEntityMap<CNet>::iterator>>::value);
static_assert(std::is_same<decltype(cref<CNetContainer>().NetEnd()), CMapValueIterator<CEntityMap<CNet>::const_iterator>>::value);
// GetNet searches by identifier or by name, each in a const and a non-const form. The four lines
// spell out the argument type so that each of them reaches a different overload.
static_assert(std::is_same<decltype(ref<CNetContainer>().GetNet(NetId(1))), CNetContainer::iterator>::value);
static_assert(std::is_same<decltype(cref<CNetContainer>().GetNet(NetId(1))), CNetContainer::const_iterator>::value);
static_assert(std::is_same<decltype(ref<CNetContainer>().GetNet(std::string())), CNetContainer::iterator>::value);
static_assert(std::is_same<decltype(cref<CNetContainer>().GetNet(std::string())), CNetContainer::const_iterator>::value);
// Unlike the registration on a single net or pin, these four are not const, so observing additions
// and deletions needs a container the caller may change.
static_assert(std::is_same<decltype(&CNetContainer::RegisterAddNet), void (CNetContainer::*)(CObserver<CNet>*)>::value);
static_assert(std::is_same<decltype(&CNetContainer::UnRegisterAddNet), void (CNetContainer::*)(CObserver<CNet>*)>::value);
static_assert(std::is_same<decltype(&CNetContainer::RegisterBeforeDeleteNet), void (CNetContainer::*)(CObserver<CNet>*)>::value);
static_assert(std::is_same<decltype(&CNetContainer::UnRegisterBeforeDeleteNet), void (CNetContainer::*)(CObserver<CNet>*)>::value);
// As above, only the presence of usable copy operations is checked, not what a copied container
// shares with its source.
static_assert(std::is_copy_constructible<CNetContainer>::value && std::is_copy_assignable<CNetContainer>::value);

}  // namespace
