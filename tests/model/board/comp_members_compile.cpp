// Every member that placed components and their container must offer, with
// its exact form.

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptypecontainer.h>

namespace vek {
namespace db {
namespace {

// The pack deduces one type per argument, so a bare member name works only if it has a single,
// non-template form; an overloaded name can't be deduced and must be cast first. The empty body
// calls nothing, and a missing member already fails the build. Passing the address also uses the
// member, so it needs a definition at link time, not just a declaration.
template <class... M>
void present(M...)
{
}

using S = std::string;
using Type = boost::shared_ptr<const CCompType>;
using PinId = CID<unsigned, CPin>;
using CompId = CID<unsigned, CComp>;
using PinIt = CComp::pin_iterator;
using PinCIt = CComp::pin_const_iterator;
using It = CCompContainer::iterator;
using CIt = CCompContainer::const_iterator;

// is_base_of also holds for a private base, so this pins the derivation but not that a CComp
// pointer converts to the interface.
static_assert(std::is_base_of<unrvl2::clientCommunication::IComponentDescriptor, CComp>::value);
// Checked from outside the class, so the constructor must be public. Implicit conversions of the
// arguments are accepted here, which makes this looser than the casts further down: a parameter
// widened from int to long would still pass.
static_assert(std::is_constructible<CComp, CNotifyManager&, CIDManager&, Type, const cpp::CPoint&, int, const S&, bool,
                                    const S&, const S&, bool, bool>::value);
static_assert(std::is_constructible<CComp, CNotifyManager&, CIDManager&, const CCompTypeContainer&,
                                    const tcl::CObject&>::value);
// Same leading arguments as the previous check, but the source is another component instead of a
// tcl object. The type container is passed in both cases.
static_assert(
    std::is_constructible<CComp, CNotifyManager&, CIDManager&, const CCompTypeContainer&, const CComp&>::value);
// These traits look at the declarations only; a copy whose body misbehaves still passes.
static_assert(std::is_copy_constructible<CComp>::value && std::is_copy_assignable<CComp>::value);
// Needed wherever an object of a class derived from CComp is deleted through a CComp pointer.
static_assert(std::has_virtual_destructor<CComp>::value);
static_assert(std::is_constructible<CCompContainer, CNotifyManager&, CIDManager&>::value);
static_assert(std::is_copy_constructible<CCompContainer>::value && std::is_copy_assignable<CCompContainer>::value);

// There is no expectation to fail at run time: once this body compiles and links, the test passes.
TEST(CompMembers, AreDeclared)
{
    // Load is cast to one precise signature, return type included. The others are passed bare, so
    // what is checked for them is that the name exists and has one form: adding a second overload
    // of GetID, say, breaks this call even if the old one stays.
    present(static_cast<void (CComp::*)(CIDManager&, const CCompTypeContainer&, const tcl::CObject&)>(&CComp::Load),
            &CComp::GetSaveRepresentation, &CComp::GetID, &CComp::GetCompType, &CComp::GetPosition, &CComp::GetAngle,
            &CComp::GetLayer, &CComp::GetLayerInt, &CComp::GetMirror, &CComp::IsPlaced, &CComp::IsFixed,
            &CComp::IsHidden, &CComp::GetRefDes, &CComp::GetPartNumber, &CComp::GetReferencedDieName,
            &CComp::GetReferencedPinNumber, &CComp::operator==, &CComp::RegisterBeforeChange,
            &CComp::UnRegisterBeforeChange);
    // A cast to a member pointer selects an exact parameter list, so changing SetAngle from int to
    // double fails here although callers passing an int would still compile. A setter inherited
    // from a base class also satisfies the cast.
    present(
        static_cast<void (CComp::*)(Type)>(&CComp::SetCompType),
        static_cast<void (CComp::*)(const cpp::CPoint&)>(&CComp::SetPosition),
        static_cast<void (CComp::*)(int)>(&CComp::SetAngle), static_cast<void (CComp::*)(const S&)>(&CComp::SetLayer),
        static_cast<void (CComp::*)(bool)>(&CComp::SetMirror), static_cast<void (CComp::*)(bool)>(&CComp::SetPlaced),
        static_cast<void (CComp::*)(bool)>(&CComp::SetFixed), static_cast<void (CComp::*)(bool)>(&CComp::SetHidden),
        static_cast<void (CComp::*)(const S&)>(&CComp::SetReferencedDieName),
        static_cast<void (CComp::*)(const S&)>(&CComp::SetReferencedPinNumber));
    // The trailing const in the target type tells the two forms of PinBegin, PinEnd and GetPin
    // apart: the plain one must yield pin_iterator and the const one pin_const_iterator.
    present(static_cast<void (CComp::*)(const PinId&)>(&CComp::RemovePin),
            static_cast<PinIt (CComp::*)()>(&CComp::PinBegin), static_cast<PinIt (CComp::*)()>(&CComp::PinEnd),
            static_cast<PinCIt (CComp::*)() const>(&CComp::PinBegin),
            static_cast<PinCIt (CComp::*)() const>(&CComp::PinEnd),
            static_cast<PinIt (CComp::*)(const PinId&)>(&CComp::GetPin),
            static_cast<PinCIt (CComp::*)(const PinId&) const>(&CComp::GetPin));
#if __has_include(<vek/db/pin.h>)
    // Compiled only where the pin header can be found; elsewhere the block vanishes without a
    // message and these five forms go unchecked.
    present(static_cast<void (CComp::*)(boost::shared_ptr<CPin>)>(&CComp::AddPin),
            static_cast<PinIt (CComp::*)(const S&)>(&CComp::FindPinByNumber),
            static_cast<PinCIt (CComp::*)(const S&) const>(&CComp::FindPinByNumber),
            static_cast<PinIt (CComp::*)(const S&)>(&CComp::FindPinBySignal),
            static_cast<PinCIt (CComp::*)(const S&) const>(&CComp::FindPinBySignal));
#endif
    present(&CComp::getName, &CComp::getWestDeviceSidePolygon, &CComp::getNorthDeviceSidePolygon,
            &CComp::getEastDeviceSidePolygon, &CComp::getSouthDeviceSidePolygon, &CComp::getWestBoardSidePolygon,
            &CComp::getNorthBoardSidePolygon, &CComp::getEastBoardSidePolygon, &CComp::getSouthBoardSidePolygon);

    // Load and AddComp each come in two forms here, so both are cast; the long AddComp must return
    // the shared pointer to the component, while the short one takes a finished component and
    // returns nothing.
    present(static_cast<void (CCompContainer::*)(const tcl::CObject&, const CCompTypeContainer&)>(
                &CCompContainer::Load),
            static_cast<void (CCompContainer::*)(const CCompContainer&, const CCompTypeContainer&)>(
                &CCompContainer::Load),
            &CCompContainer::LoadComp,
            static_cast<void (CCompContainer::*)(boost::shared_ptr<CComp>)>(&CCompContainer::AddComp),
            static_cast<boost::shared_ptr<CComp> (CCompContainer::*)(Type, const cpp::CPoint&, int, const S&, bool,
                                                                     const S&, const S&, bool, bool)>(
                &CCompContainer::AddComp),
            &CCompContainer::RemoveComp, &CCompContainer::RemoveAllComps, &CCompContainer::GetSaveRepresentation,
            static_cast<unsigned int (CCompContainer::*)() const>(&CCompContainer::Size));
    // GetComp is required in four forms: by identifier and by string, each for a mutable and a
    // const container.
    present(static_cast<It (CCompContainer::*)()>(&CCompContainer::CompBegin),
            static_cast<It (CCompContainer::*)()>(&CCompContainer::CompEnd),
            static_cast<CIt (CCompContainer::*)() const>(&CCompContainer::CompBegin),
            static_cast<CIt (CCompContainer::*)() const>(&CCompContainer::CompEnd),
            static_cast<It (CCompContainer::*)(const CompId&)>(&CCompContainer::GetComp),
            static_cast<CIt (CCompContainer::*)(const CompId&) const>(&CCompContainer::GetComp),
            static_cast<It (CCompContainer::*)(const S&)>(&CCompContainer::GetComp),
            static_cast<CIt (CCompContainer::*)(const S&) const>(&CCompContainer::GetComp),
            &CCompContainer::RegisterAddComp, &CCompContainer::UnRegisterAddComp,
            &CCompContainer::RegisterBeforeDeleteComp, &CCompContainer::UnRegisterBeforeDeleteComp);
}

}  // namespace
}  // namespace db
}  // namespace vek
