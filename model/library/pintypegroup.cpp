#include <vek/db/pintypegroup.h>

#include "model/library/groupkind.h"

namespace vek {
namespace db {

namespace detail {
// What a pin-type group holds besides identifier, name and component type.
struct SPinTypeGroupFields : SGroupFields {
    // Being a set, it holds an ID given twice just once.
    std::set<CID<unsigned, CPinType>> m_pinTypes;
};

template <>
struct SGroupKind<CPinTypeGroup> {
    static constexpr char const* cPlural = "PIN_TYPE_GROUPS";
    using SFields = SPinTypeGroupFields;
    // {PIN_TYPE_GROUP {ID 3} {NAME BANK_A} {COMP_TYPE_ID 1} {PIN_TYPES 10 11 12}}
    static auto Format()
    {
        return groupFormat<CPinTypeGroup>(
            "PIN_TYPE_GROUP", "PIN_TYPE_GROUP", rows(), rows(idList("PIN_TYPES", &SFields::m_pinTypes).Optional()));
    }
    using SByPinType = SMemberIndex<CPinTypeGroup, &SFields::m_pinTypes>;
    using lookups = std::tuple<SByPinType>;
};
}  // namespace detail

CPinTypeGroup::CPinTypeGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
                             CID<unsigned, CCompType> const& compType,
                             std::set<CID<unsigned, CPinType>> const& pinTypes)
    : CLibraryGroup(notifyManager, idManager, name, compType, &detail::SPinTypeGroupFields::m_pinTypes, pinTypes)
{
}

std::set<CID<unsigned, CPinType>> const& CPinTypeGroup::GetPinTypes() const { return Record().m_pinTypes; }
bool CPinTypeGroup::HasPinType(CID<unsigned, CPinType> const& pinType) const
{
    return Record().m_pinTypes.count(pinType) != 0;
}

boost::shared_ptr<CPinTypeGroup> CPinTypeGroupContainer::AddPinTypeGroup(
    std::string const& name, CID<unsigned, CCompType> const& compType,
    std::set<CID<unsigned, CPinType>> const& pinTypes)
{
    return AddNew(name, compType, pinTypes);
}

std::set<CID<unsigned, CPinTypeGroup>> CPinTypeGroupContainer::GetPinTypeGroupsForPinType(
    CID<unsigned, CPinType> pinType) const
{
    return Indexed<detail::SGroupKind<CPinTypeGroup>::SByPinType>(pinType);
}

template class CLibraryGroup<CPinTypeGroup>;
template class CLibraryGroupContainer<CPinTypeGroup, CPinTypeGroupContainer>;

}  // namespace db
}  // namespace vek
