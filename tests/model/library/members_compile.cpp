// Every member that shapes, layer names, pin types, component types, their
// container and the membership managers must offer, with its exact form.

#include <string>

#include <gtest/gtest.h>

#include "support/present.h"

#include <grp/groupscontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/groupmembers.h>
#include <vek/db/layername.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>

namespace vek {
namespace db {
namespace {

using vektest::present;

using S = std::string;
using PinIt = CCompType::pin_type_iterator;
using PinCIt = CCompType::pin_type_const_iterator;
using PinId = CID<unsigned, CPinType>;
using TypeId = CID<unsigned, CCompType>;
using Partitions = grp::CGroupsContainer<grp::CPinGroup>;
using SigGroups = grp::CGroupsContainer<grp::CSignalGroup>;

// Almost everything here is checked by the compiler: taking the address of a member fails to build
// when it is missing or not accessible. A bare address also needs a name with a single overload,
// and does not fix its parameters or result. A static_cast to a pointer type does fix them, and
// picks one overload where there are several. The few expectations further down are the part that
// runs.
TEST(LibraryMembers, AreDeclared)
{
    // The address of operator== is taken through the class, so the comparison has to be a member;
    // a free function would not satisfy it.
    present(&CShape::GetType, &CShape::SetType, &CShape::GetAsPolygon, &CShape::GetAsBox, &CShape::Offset,
            &CShape::Rotate, &CShape::operator==, &CShape::GetSaveRepresentation);
    // The two forms of inLayerRange differ in taking numbers or layer names. Each cast demands the
    // exact parameter and result types, so a change such as text by value instead of by const
    // reference stops the build.
    present(static_cast<int (*)(const S&)>(&getLayerInt), static_cast<S (*)(int)>(&getLayerStr),
            static_cast<bool (*)(int, int, int)>(&inLayerRange),
            static_cast<bool (*)(const S&, const S&, const S&)>(&inLayerRange));

    // GetPadstackTypeEnum is cast to a plain function pointer, which holds only while it is static
    // and takes its text by value. getGroups needs both forms: the const one may hand out the set
    // of groups for reading only.
    present(&CPinType::GetID, &CPinType::GetPinNumber, &CPinType::GetPinName, &CPinType::GetSignalName,
            &CPinType::GetShape, &CPinType::GetSide, &CPinType::GetPadstackType, &CPinType::IsFixed,
            &CPinType::getDescripter, &CPinType::setDescripter, &CPinType::SetPinName, &CPinType::SetSignalName,
            &CPinType::SetSide, &CPinType::SetPadstackType, &CPinType::SetFixed, &CPinType::operator==,
            &CPinType::RegisterBeforeChange, &CPinType::UnRegisterBeforeChange, &CPinType::GetSaveRepresentation,
            &CPinType::GetSideName, &CPinType::GetPadstackTypeName,
            static_cast<CPinType::ePadstackType (*)(S)>(&CPinType::GetPadstackTypeEnum),
            static_cast<std::set<grp::HGROUPtag*>& (CPinType::*)()>(&CPinType::getGroups),
            static_cast<const std::set<grp::HGROUPtag*>& (CPinType::*)() const>(&CPinType::getGroups));

    // These names must each keep a single form. Adding a second overload to one of them, say to
    // Load, makes its bare address ambiguous here, and the entry then has to become a cast like
    // those below.
    present(&CCompType::GetID, &CCompType::GetName, &CCompType::GetHudCellPropPkgGroup, &CCompType::GetPartNumber,
            &CCompType::GetRulesString, &CCompType::GetOutline, &CCompType::IsFixed, &CCompType::IsFpga,
            &CCompType::IsLib, &CCompType::getPermanentRotation, &CCompType::getTimeStamp,
            &CCompType::getLastCheckedTimeStamp, &CCompType::GetOrigin, &CCompType::getCompDescriptor,
            &CCompType::SetName, &CCompType::SetHudCellPropPkgGroup, &CCompType::SetFixed,
            &CCompType::SetRulesString, &CCompType::AddPinType, &CCompType::RemovePinType, &CCompType::AddSignal,
            &CCompType::RemoveSignal, &CCompType::setPermanentRotation, &CCompType::setTimeStamp,
            &CCompType::setLastCheckedTimeStamp, &CCompType::setPinPartitions, &CCompType::setSigGroups,
            &CCompType::Load, &CCompType::GetSaveRepresentation, &CCompType::SignalExists,
            &CCompType::calculateCompAndPinDescriptors, &CCompType::dump, &CCompType::operator==,
            &CCompType::RegisterBeforeChange, &CCompType::UnRegisterBeforeChange);
    // Mostly pairs of a changing and a const form, where the const form must return the const
    // iterator or reference. The signal iterators are sampled instead: the changing form of
    // SignalBegin and the const form of SignalEnd. A default argument is not part of a pointer
    // type, so the bool* of FindPinTypeBySignal has to be spelled out.
    present(static_cast<PinIt (CCompType::*)()>(&CCompType::PinTypeBegin),
            static_cast<PinCIt (CCompType::*)() const>(&CCompType::PinTypeBegin),
            static_cast<PinIt (CCompType::*)()>(&CCompType::PinTypeEnd),
            static_cast<PinCIt (CCompType::*)() const>(&CCompType::PinTypeEnd),
            static_cast<PinIt (CCompType::*)(const PinId&)>(&CCompType::GetPinType),
            static_cast<PinCIt (CCompType::*)(const PinId&) const>(&CCompType::GetPinType),
            static_cast<PinIt (CCompType::*)(const S&)>(&CCompType::FindPinTypeByNumber),
            static_cast<PinCIt (CCompType::*)(const S&) const>(&CCompType::FindPinTypeByNumber),
            static_cast<PinIt (CCompType::*)(const S&, bool*)>(&CCompType::FindPinTypeBySignal),
            static_cast<PinCIt (CCompType::*)(const S&, bool*) const>(&CCompType::FindPinTypeBySignal),
            static_cast<CCompType::signal_iterator (CCompType::*)()>(&CCompType::SignalBegin),
            static_cast<CCompType::signal_const_iterator (CCompType::*)() const>(&CCompType::SignalEnd),
            static_cast<const CCompType::SSignalInfo& (CCompType::*)(const S&) const>(&CCompType::GetSignalInfo),
            static_cast<CCompType::SSignalInfo& (CCompType::*)(const S&)>(&CCompType::GetSignalInfo),
            static_cast<Partitions& (CCompType::*)()>(&CCompType::getPinPartitions),
            static_cast<const Partitions& (CCompType::*)() const>(&CCompType::getPinPartitions),
            static_cast<SigGroups& (CCompType::*)()>(&CCompType::getSigGroups),
            static_cast<const SigGroups& (CCompType::*)() const>(&CCompType::getSigGroups));
    // The constructor argument sets isPCB, and a new record belongs to no group until it is given
    // one.
    CCompType::SSignalInfo const info(true);
    EXPECT_TRUE(info.isPCB);
    EXPECT_EQ(info.groupId, grp::noGroup());

    using C = CCompTypeContainer;
    // Load reads either a list or another container. AddCompType either takes a component type
    // that exists already or builds one from its fields and returns the shared pointer. The const
    // bool& in the second form is part of the type: a plain bool would not match.
    present(static_cast<void (C::*)(const tcl::CObject&)>(&C::Load), static_cast<void (C::*)(const C&)>(&C::Load),
            &C::LoadCompType, static_cast<void (C::*)(boost::shared_ptr<CCompType>)>(&C::AddCompType),
            static_cast<boost::shared_ptr<CCompType> (C::*)(const bool&, const S&, const S&, const CShape&, bool)>(
                &C::AddCompType),
            &C::RemoveCompType, &C::RemoveAllCompTypes, &C::GetSaveRepresentation,
            static_cast<C::iterator (C::*)()>(&C::CompTypeBegin),
            static_cast<C::const_iterator (C::*)() const>(&C::CompTypeEnd),
            static_cast<C::iterator (C::*)(const TypeId&)>(&C::GetCompType),
            static_cast<C::const_iterator (C::*)(const S&) const>(&C::GetCompType), &C::RegisterAddCompType,
            &C::UnRegisterAddCompType, &C::RegisterBeforeDeleteCompType, &C::UnRegisterBeforeDeleteCompType);

    present(&CHcxPinGroupMembersManager::memberExists, &CHcxPinGroupMembersManager::addMember,
            &CHcxPinGroupMembersManager::addMemberById, &CHcxPinGroupMembersManager::removeMember,
            &CHcxPinGroupMembersManager::removeMemberById, &CHcxSigGroupMembersManager::memberExists,
            &CHcxSigGroupMembersManager::addMember, &CHcxSigGroupMembersManager::addMemberById,
            &CHcxSigGroupMembersManager::removeMember, &CHcxSigGroupMembersManager::removeMemberById);
    // Ties each manager to the grp interface it has to derive from; a broken tie stops the build
    // instead of failing a test.
    static_assert(std::is_base_of<grp::CIPinGroupMembersManager, CHcxPinGroupMembersManager>::value, "");
    static_assert(std::is_base_of<grp::CISignalGroupMembersManager, CHcxSigGroupMembersManager>::value, "");
    // Both copying ways must be closed, so component types are handed on by shared pointer, as in
    // the container's AddCompType above.
    static_assert(!std::is_copy_constructible<CCompType>::value && !std::is_copy_assignable<CCompType>::value,
                  "component types are shared, not copied");
    // Fixes the storage of both enumerations at four bytes; choosing a smaller underlying type
    // would break the build here.
    static_assert(sizeof(CPinType::eSide) == 4 && sizeof(CPinType::ePadstackType) == 4, "32-bit enumerations");
}

}  // namespace
}  // namespace db
}  // namespace vek
