// What the layout database answers where the host library asks a database.

#include <vek/db/layoutdatabase.h>

#include "database/layoutdatabasedata.h"

namespace vek {
namespace db {

// A member of the record, so the reference stays valid as long as the database.
CLayoutPinContainer& CLayoutDatabase::GetPinContainer() { return m_data->layoutPins; }

const CLayoutPinContainer& CLayoutDatabase::GetPinContainer() const { return m_data->layoutPins; }

// The grp library's groups, separate from the container GetSignalGroups returns; undo doesn't
// cover them.
grp::CGroupsContainer<grp::CSignalGroup>& CLayoutDatabase::signalGroups() { return m_data->librarySignalGroups; }

const grp::CGroupsContainer<grp::CSignalGroup>& CLayoutDatabase::signalGroups() const { return m_data->librarySignalGroups; }

// Save writes these through grp::savePartitions, outside the LAYOUT section. Undo doesn't restore
// them either.
grp::CGroupsContainer<grp::CPinGroup>& CLayoutDatabase::pinGroups() { return m_data->libraryPinGroups; }

const grp::CGroupsContainer<grp::CPinGroup>& CLayoutDatabase::pinGroups() const { return m_data->libraryPinGroups; }

::db::ISignalContainer& CLayoutDatabase::GetSignals() { return m_data->signals; }

const ::db::ISignalContainer& CLayoutDatabase::GetSignals() const { return m_data->signals; }

const std::vector<std::string>& CLayoutDatabase::IoStandardListGet() const
{
    // Static, because the method returns a reference that must outlive the call.
    static const std::vector<std::string> none;
    return none;
}

// The answer is empty whatever the arguments.
std::string CLayoutDatabase::IoStandardPropertyDefValue(const std::string&, const std::string&,
                                                        const std::string&) const
{
    return std::string();
}

void CLayoutDatabase::checkDiffPairs() {}

// The same object that the signal container was built with, owned by the record.
const ::db::IPinSigTypes& CLayoutDatabase::GetPinSigTypes() const { return *m_data->pinSigTypes; }

}  // namespace db
}  // namespace vek
