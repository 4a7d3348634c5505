// Every member that the three group kinds and their containers must offer,
// with its exact signature: a missing or misspelt one fails the build.

#include <set>
#include <string>
#include <type_traits>

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include "support/present.h"

#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>

namespace vek {
namespace db {
namespace test {
namespace {

using vektest::present;

using CompTypeId = CID<unsigned, CCompType>;
using PinTypeId = CID<unsigned, CPinType>;
using PinTypeGroupId = CID<unsigned, CPinTypeGroup>;

// The members every kind shares, with G its group and C its container.
template <class G>
void sharedGroupMembers()
{
    // The trait asks whether such a construction compiles, access rights included, and runs
    // nothing. The message tells which requirement failed, since the same template serves three
    // kinds.
    static_assert(std::is_constructible<G, CNotifyManager&, CIDManager&, tcl::CObject const&>::value, "reader");
    // This looks at the declarations only: a copy counts as possible even if its body would not
    // compile.
    static_assert(std::is_copy_constructible<G>::value && std::is_copy_assignable<G>::value, "handle");
    // Each cast names one exact member function type, so a different return type, parameter or
    // const fails to compile. For an overloaded name the cast also picks the overload. A member
    // inherited from a base passes, because its pointer converts to G's. The equality has to be a
    // member, as a free operator would not be found here, and the register functions have to be
    // const, so that an observer can be attached to a const group.
    present(static_cast<void (G::*)(CIDManager&, tcl::CObject const&)>(&G::Load),
            static_cast<tcl::CObject (G::*)() const>(&G::GetSaveRepresentation),
            static_cast<CID<unsigned, G> const& (G::*)() const>(&G::GetID),
            static_cast<std::string const& (G::*)() const>(&G::GetName),
            static_cast<CompTypeId const& (G::*)() const>(&G::GetCompTypeID),
            static_cast<bool (G::*)(G const&) const>(&G::operator==),
            static_cast<void (G::*)(CObserver<G>*) const>(&G::RegisterBeforeChange),
            static_cast<void (G::*)(CObserver<G>*) const>(&G::UnRegisterBeforeChange));
}
// Holds only what is spelled alike in the three containers. Their functions for adding, removing
// and finding carry the kind in their names, so the test below lists those for each container.
template <class C>
void sharedContainerMembers()
{
    // A container starts from the two managers alone, whereas a group's reader also needs the text
    // to read from.
    static_assert(std::is_constructible<C, CNotifyManager&, CIDManager&>::value, "constructor");
    static_assert(std::is_copy_constructible<C>::value && std::is_copy_assignable<C>::value, "handle");
    // Loading here takes no identifier manager, unlike a group's Load, which is handed one with
    // each call.
    present(static_cast<void (C::*)(tcl::CObject const&)>(&C::Load),
            static_cast<tcl::CObject (C::*)() const>(&C::GetSaveRepresentation));
}

// The checks do their work while this file compiles. At run time the body only passes member
// addresses along, so no group or container is created and the test needs no data.
TEST(GroupMembers, AreDeclared)
{
    // The templates above are checked for a kind only when they are instantiated, so a kind left
    // out of these calls would go unchecked.
    sharedGroupMembers<CPinTypeGroup>();
    sharedGroupMembers<CSignalGroup>();
    sharedGroupMembers<CSwapGroup>();
    sharedContainerMembers<CPinTypeGroupContainer>();
    sharedContainerMembers<CSignalGroupContainer>();
    sharedContainerMembers<CSwapGroupContainer>();

    // The static_assert without a message needs C++17. These constructors build a group from its
    // fields and differ in the kind of member, so they cannot sit in the shared template.
    static_assert(std::is_constructible<CPinTypeGroup, CNotifyManager&, CIDManager&, std::string const&,
                                        CompTypeId const&, std::set<PinTypeId> const&>::value);
    // Signals are held by name, so the set contains strings where the other kinds hold
    // identifiers.
    static_assert(std::is_constructible<CSignalGroup, CNotifyManager&, CIDManager&, std::string const&,
                                        CompTypeId const&, std::set<std::string> const&>::value);
    // A swap group can be made from pin type groups or from pin types. The two sets are unrelated
    // types with no conversion between them, so each constructor needs its own check.
    static_assert(std::is_constructible<CSwapGroup, CNotifyManager&, CIDManager&, std::string const&, CompTypeId const&,
                                        std::set<PinTypeGroupId> const&>::value);
    static_assert(std::is_constructible<CSwapGroup, CNotifyManager&, CIDManager&, std::string const&, CompTypeId const&,
                                        std::set<PinTypeId> const&>::value);

    // The getters must return a reference to a const set; one that returned the set by value would
    // fail the cast. The swap group has a getter and a test for both kinds of member.
    present(static_cast<std::set<PinTypeId> const& (CPinTypeGroup::*)() const>(&CPinTypeGroup::GetPinTypes),
            static_cast<bool (CPinTypeGroup::*)(PinTypeId const&) const>(&CPinTypeGroup::HasPinType),
            static_cast<std::set<std::string> const& (CSignalGroup::*)() const>(&CSignalGroup::GetSignals),
            static_cast<bool (CSignalGroup::*)(std::string const&) const>(&CSignalGroup::HasSignal),
            static_cast<std::set<PinTypeGroupId> const& (CSwapGroup::*)() const>(&CSwapGroup::GetPinTypeGroups),
            static_cast<std::set<PinTypeId> const& (CSwapGroup::*)() const>(&CSwapGroup::GetPinTypes),
            static_cast<bool (CSwapGroup::*)(PinTypeGroupId const&) const>(&CSwapGroup::HasPinTypeGroup),
            static_cast<bool (CSwapGroup::*)(PinTypeId const&) const>(&CSwapGroup::HasPinType));

    using P = CPinTypeGroupContainer;
    using PG = boost::shared_ptr<CPinTypeGroup>;
    // Begin, End and the lookups exist in a const and a plain form, and the cast tells them apart
    // by the const and by the iterator type. Passing by value or by reference counts too: the
    // search by pin type takes its identifier by value, the removal takes a const reference. The
    // register functions at the end go in without a cast, so their names are held to but not their
    // signatures.
    present(static_cast<PG (P::*)(tcl::CObject const&)>(&P::LoadPinTypeGroup),
            static_cast<void (P::*)(PG)>(&P::AddPinTypeGroup),
            static_cast<PG (P::*)(std::string const&, CompTypeId const&, std::set<PinTypeId> const&)>(&P::AddPinTypeGroup),
            static_cast<void (P::*)(PinTypeGroupId const&)>(&P::RemovePinTypeGroup),
            static_cast<std::set<PinTypeGroupId> (P::*)(PinTypeId) const>(&P::GetPinTypeGroupsForPinType),
            static_cast<P::iterator (P::*)()>(&P::PinTypeGroupBegin),
            static_cast<P::iterator (P::*)()>(&P::PinTypeGroupEnd),
            static_cast<P::const_iterator (P::*)() const>(&P::PinTypeGroupBegin),
            static_cast<P::const_iterator (P::*)() const>(&P::PinTypeGroupEnd),
            static_cast<P::iterator (P::*)(PinTypeGroupId const&)>(&P::GetPinTypeGroup),
            static_cast<P::const_iterator (P::*)(PinTypeGroupId const&) const>(&P::GetPinTypeGroup),
            static_cast<P::iterator (P::*)(CompTypeId const&, std::string const&)>(&P::GetPinTypeGroup),
            static_cast<P::const_iterator (P::*)(CompTypeId const&, std::string const&) const>(&P::GetPinTypeGroup),
            &P::RegisterAddPinTypeGroup, &P::UnRegisterAddPinTypeGroup, &P::RegisterBeforeDeletePinTypeGroup,
            &P::UnRegisterBeforeDeletePinTypeGroup);

    using S = CSignalGroupContainer;
    using SG = boost::shared_ptr<CSignalGroup>;
    using SignalGroupId = CID<unsigned, CSignalGroup>;
    // A signal is known by its name within a component type, so the search for its groups takes
    // both, where the search by pin type needs one identifier. The lookup by component type and
    // name has the same shape in all three containers.
    present(static_cast<SG (S::*)(tcl::CObject const&)>(&S::LoadSignalGroup),
            static_cast<void (S::*)(SG)>(&S::AddSignalGroup),
            static_cast<SG (S::*)(std::string const&, CompTypeId const&, std::set<std::string> const&)>(&S::AddSignalGroup),
            static_cast<void (S::*)(SignalGroupId const&)>(&S::RemoveSignalGroup),
            static_cast<std::set<SignalGroupId> (S::*)(CompTypeId const&, std::string const&) const>(
                &S::GetSignalGroupsForSignal),
            static_cast<S::iterator (S::*)()>(&S::SignalGroupBegin),
            static_cast<S::iterator (S::*)()>(&S::SignalGroupEnd),
            static_cast<S::const_iterator (S::*)() const>(&S::SignalGroupBegin),
            static_cast<S::const_iterator (S::*)() const>(&S::SignalGroupEnd),
            static_cast<S::iterator (S::*)(SignalGroupId const&)>(&S::GetSignalGroup),
            static_cast<S::const_iterator (S::*)(SignalGroupId const&) const>(&S::GetSignalGroup),
            static_cast<S::iterator (S::*)(CompTypeId const&, std::string const&)>(&S::GetSignalGroup),
            static_cast<S::const_iterator (S::*)(CompTypeId const&, std::string const&) const>(&S::GetSignalGroup),
            &S::RegisterAddSignalGroup, &S::UnRegisterAddSignalGroup, &S::RegisterBeforeDeleteSignalGroup,
            &S::UnRegisterBeforeDeleteSignalGroup);

    using W = CSwapGroupContainer;
    using WG = boost::shared_ptr<CSwapGroup>;
    using SwapGroupId = CID<unsigned, CSwapGroup>;
    // Adding has three overloads: a finished group, or fields with a set of either member kind.
    // The search for the groups of a member is likewise there twice, under two names, because a
    // swap group may list pin types or pin type groups.
    present(static_cast<WG (W::*)(tcl::CObject const&)>(&W::LoadSwapGroup),
            static_cast<void (W::*)(WG)>(&W::AddSwapGroup),
            static_cast<WG (W::*)(std::string const&, CompTypeId const&, std::set<PinTypeGroupId> const&)>(&W::AddSwapGroup),
            static_cast<WG (W::*)(std::string const&, CompTypeId const&, std::set<PinTypeId> const&)>(&W::AddSwapGroup),
            static_cast<void (W::*)(SwapGroupId const&)>(&W::RemoveSwapGroup),
            static_cast<std::set<SwapGroupId> (W::*)(PinTypeId) const>(&W::GetSwapGroupsForPinType),
            static_cast<std::set<SwapGroupId> (W::*)(PinTypeGroupId) const>(&W::GetSwapGroupsForPinTypeGroup),
            static_cast<W::iterator (W::*)()>(&W::SwapGroupBegin),
            static_cast<W::iterator (W::*)()>(&W::SwapGroupEnd),
            static_cast<W::const_iterator (W::*)() const>(&W::SwapGroupBegin),
            static_cast<W::const_iterator (W::*)() const>(&W::SwapGroupEnd),
            static_cast<W::iterator (W::*)(SwapGroupId const&)>(&W::GetSwapGroup),
            static_cast<W::const_iterator (W::*)(SwapGroupId const&) const>(&W::GetSwapGroup),
            static_cast<W::iterator (W::*)(CompTypeId const&, std::string const&)>(&W::GetSwapGroup),
            static_cast<W::const_iterator (W::*)(CompTypeId const&, std::string const&) const>(&W::GetSwapGroup),
            &W::RegisterAddSwapGroup, &W::UnRegisterAddSwapGroup, &W::RegisterBeforeDeleteSwapGroup,
            &W::UnRegisterBeforeDeleteSwapGroup);
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
