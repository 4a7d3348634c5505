#include <vek/db/swapgroup.h>

#include "model/library/groupkind.h"

namespace vek {
namespace db {

namespace detail {
// What a swap group holds besides identifier, name and component type.
struct SSwapGroupFields : SGroupFields {
    std::set<CID<unsigned, CPinTypeGroup>> m_pinTypeGroups;
    std::set<CID<unsigned, CPinType>> m_pinTypes;
};

template <>
struct SGroupKind<CSwapGroup> {
    static constexpr char const* cPlural = "SWAP_GROUPS";
    using SFields = SSwapGroupFields;
    // {SWAP_GROUP {ID 1} {NAME S1} {PIN_TYPE_GROUPS 3 4} {COMP_TYPE_ID 1} {PIN_TYPES}}. The pin-type-group
    // list is read before the component type, so its error comes first; a bad pin-type list names the
    // entity PINTYPEGROUP, a text that logs and callers already know.
    static auto Format()
    {
        return groupFormat<CSwapGroup>(
            "SWAP_GROUP", "SWAP_GROUP", rows(idList("PIN_TYPE_GROUPS", &SFields::m_pinTypeGroups).Optional()),
            rows(reportedAs("PINTYPEGROUP", idList("PIN_TYPES", &SFields::m_pinTypes).Optional())));
    }
    using SByPinType = SMemberIndex<CSwapGroup, &SFields::m_pinTypes>;
    using SByPinTypeGroup = SMemberIndex<CSwapGroup, &SFields::m_pinTypeGroups>;
    using lookups = std::tuple<SByPinType, SByPinTypeGroup>;
};
}  // namespace detail

CSwapGroup::CSwapGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
                       CID<unsigned, CCompType> const& compType,
                       std::set<CID<unsigned, CPinTypeGroup>> const& pinTypeGroups)
    : CLibraryGroup(notifyManager, idManager, name, compType, &detail::SSwapGroupFields::m_pinTypeGroups, pinTypeGroups)
{
}
CSwapGroup::CSwapGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
                       CID<unsigned, CCompType> const& compType, std::set<CID<unsigned, CPinType>> const& pinTypes)
    : CLibraryGroup(notifyManager, idManager, name, compType, &detail::SSwapGroupFields::m_pinTypes, pinTypes)
{
}

std::set<CID<unsigned, CPinTypeGroup>> const& CSwapGroup::GetPinTypeGroups() const
{
    return Record().m_pinTypeGroups;
}
std::set<CID<unsigned, CPinType>> const& CSwapGroup::GetPinTypes() const { return Record().m_pinTypes; }
bool CSwapGroup::HasPinTypeGroup(CID<unsigned, CPinTypeGroup> const& pinTypeGroup) const
{
    return Record().m_pinTypeGroups.count(pinTypeGroup) != 0;
}
bool CSwapGroup::HasPinType(CID<unsigned, CPinType> const& pinType) const
{
    return Record().m_pinTypes.count(pinType) != 0;
}

// Either form refuses a held component type with the exact name.
boost::shared_ptr<CSwapGroup> CSwapGroupContainer::AddSwapGroup(
    std::string const& name, CID<unsigned, CCompType> const& compType,
    std::set<CID<unsigned, CPinTypeGroup>> const& pinTypeGroups)
{
    return AddNew(name, compType, pinTypeGroups);
}
boost::shared_ptr<CSwapGroup> CSwapGroupContainer::AddSwapGroup(std::string const& name,
                                                                CID<unsigned, CCompType> const& compType,
                                                                std::set<CID<unsigned, CPinType>> const& pinTypes)
{
    return AddNew(name, compType, pinTypes);
}

std::set<CID<unsigned, CSwapGroup>> CSwapGroupContainer::GetSwapGroupsForPinType(CID<unsigned, CPinType> pinType) const
{
    return Indexed<detail::SGroupKind<CSwapGroup>::SByPinType>(pinType);
}

std::set<CID<unsigned, CSwapGroup>> CSwapGroupContainer::GetSwapGroupsForPinTypeGroup(
    CID<unsigned, CPinTypeGroup> pinTypeGroup) const
{
    return Indexed<detail::SGroupKind<CSwapGroup>::SByPinTypeGroup>(pinTypeGroup);
}

template class CLibraryGroup<CSwapGroup>;
template class CLibraryGroupContainer<CSwapGroup, CSwapGroupContainer>;

}  // namespace db
}  // namespace vek
