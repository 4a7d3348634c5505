#include <vek/db/signalgroup.h>

#include "model/library/groupkind.h"

namespace vek {
namespace db {

namespace detail {
// What a signal group holds besides identifier, name and component type.
struct SSignalGroupFields : SGroupFields {
    // Ordered byte by byte: DQ0 and dq0 are two members.
    std::set<std::string> m_signals;
};

template <>
struct SGroupKind<CSignalGroup> {
    static constexpr char const* cPlural = "SIGNAL_GROUPS";
    using SFields = SSignalGroupFields;
    // {SIGNAL_GROUP {ID 2} {NAME DDR} {COMP_TYPE_ID 1} {SIGNALS DQ0 DQ1 DQS}}; each name is one element,
    // taken as it stands.
    static auto Format()
    {
        return groupFormat<CSignalGroup>(
            "SIGNAL_GROUP", "SIGNAL_GROUP", rows(), rows(textList("SIGNALS", &SFields::m_signals).Optional()));
    }
    using SBySignal = SMemberIndex<CSignalGroup, &SFields::m_signals, true>;
    using lookups = std::tuple<SBySignal>;
};
}  // namespace detail

CSignalGroup::CSignalGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
                           CID<unsigned, CCompType> const& compType, std::set<std::string> const& signals)
    : CLibraryGroup(notifyManager, idManager, name, compType, &detail::SSignalGroupFields::m_signals, signals)
{
}

std::set<std::string> const& CSignalGroup::GetSignals() const { return Record().m_signals; }
bool CSignalGroup::HasSignal(std::string const& signal) const { return Record().m_signals.count(signal) != 0; }

boost::shared_ptr<CSignalGroup> CSignalGroupContainer::AddSignalGroup(std::string const& name,
                                                                      CID<unsigned, CCompType> const& compType,
                                                                      std::set<std::string> const& signals)
{
    return AddNew(name, compType, signals);
}

std::set<CID<unsigned, CSignalGroup>> CSignalGroupContainer::GetSignalGroupsForSignal(
    CID<unsigned, CCompType> const& compType, std::string const& signal) const
{
    using SBySignal = detail::SGroupKind<CSignalGroup>::SBySignal;
    return Indexed<SBySignal>(SBySignal::Key(compType, signal));
}

template class CLibraryGroup<CSignalGroup>;
template class CLibraryGroupContainer<CSignalGroup, CSignalGroupContainer>;

}  // namespace db
}  // namespace vek
