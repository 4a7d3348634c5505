// The "LAYOUT" section of the database file, the set of ignore-length nets
// and the copies between the Org and the scenario data.

#include <vek/db/layoutdatabase.h>

#include "database/layoutdatabasedata.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {

namespace {

const char* const cSection = "LAYOUT";
const char* const cIgnoreLengthNets = "IGNORE_LENGTH_NETS";
// {IGNORE_LENGTH_NETS name ...}
using IgnoreLengthNets = detail::SListField<detail::STextCodec>;

// Old view settings that the section may still hold.
const ::db::CMigrationScheme& migrationScheme()
{
    static const ::db::CMigrationScheme scheme = {{{"LayoutView", "Rotation"}, ::db::eLayoutViewRotation}};
    return scheme;
}

// Every entity of the twelve containers, container by container and in
// identifier order, gets the before-change undo observer of its container;
// an entity that has it keeps one registration.
void registerBeforeChangeObservers(CLayoutDatabaseData& data)
{
    // The slot is taken by reference because each entity is handed the address of the observer
    // inside it; a copy would leave that address dangling once the lambda returns.
    data.ForEachKind([](const auto& kind, auto& slot) {
        for (const auto& entity : kind)
            entity->RegisterBeforeChange(&slot.beforeChange);
    });
}

// Offers the set as it is now to the store of single values.
void offerIgnoreLengthNets(CLayoutDatabaseData& data)
{
    detail::recordUndo(data.valuesUndo, data.version, detail::eIgnoreLengthNetsKey,
                       [&data] { return detail::namesSnapshot(data.ignoreLengthNets); });
}

}  // namespace

// The file name is stored before the section is looked up, so a file without a LAYOUT section
// still changes the name but leaves the containers and the undo binding state as they were.
void CLayoutDatabase::Load(const std::string& fileName, const tcl::CObject& object)
{
    CLayoutDatabaseData& data = *m_data;
    data.fileName = fileName;
    tcl::CObject section;
    if (!tcl::ListFile::Optional(&section, cSection, object))
        return;
    detail::requireList(section, cSection, "DATABASE");
    // Made after the early return and destroyed after the last step below, so binding changes
    // counted while the rules are loaded and the observers registered also keep the copy from
    // being settled.
    const detail::CCopyRebuild rebuild(data.undoBinding, detail::ECopy::eOrg);
    ::db::MigrateScheme(section, migrationScheme(), this);

    // Components load against the types read just before them, so compTypesOrg has to be filled
    // first. The scenario containers are filled by CopyOrgDataToScenario, not here.
    data.compTypesOrg.Load(section);
    data.compsOrg.Load(section, data.compTypesOrg);
    data.netsOrg.Load(section);
    data.cmdSets.Load(section);
    data.pinTypeGroups.Load(section);
    data.signalGroups.Load(section);
    data.swapGroups.Load(section);
    data.externalFiles.Load(section, data.fileName);
    data.fileNetSets.Load(section, data.fileName);

    IgnoreLengthNets::Read(data.ignoreLengthNets, section, cIgnoreLengthNets, detail::EPresence::eOptional, cSection,
                           detail::CIdManagerMarks{data.idManager});
    loadRules(object);
    registerBeforeChangeObservers(data);
}

// Although const, the method stores the new name through m_data. Since data refers to the same
// record, the two file containers below are given the new name. Of the paired containers only the
// Org ones are written.
tcl::CObject CLayoutDatabase::GetSaveRepresentation(const std::string& fileName) const
{
    const tcl::detail::ArenaScope arena;
    const CLayoutDatabaseData& data = *m_data;
    m_data->fileName = fileName;
    tcl::CList section(cSection);
    section.push_back(data.compTypesOrg.GetSaveRepresentation());
    section.push_back(data.compsOrg.GetSaveRepresentation());
    section.push_back(data.netsOrg.GetSaveRepresentation());
    section.push_back(data.cmdSets.GetSaveRepresentation());
    section.push_back(data.pinTypeGroups.GetSaveRepresentation());
    section.push_back(data.signalGroups.GetSaveRepresentation());
    section.push_back(data.swapGroups.GetSaveRepresentation());
    section.push_back(data.externalFiles.GetSaveRepresentation(data.fileName));
    section.push_back(data.fileNetSets.GetSaveRepresentation(data.fileName));

    IgnoreLengthNets::Write(section, cIgnoreLengthNets, data.ignoreLengthNets);
    return section;
}

// The set is offered to undo before it changes: adding B to {A} offers {A}. The offer is made even
// when the name is already there and the insert does nothing.
void CLayoutDatabase::AddIgnoreLengthNet(const std::string& name)
{
    offerIgnoreLengthNets(*m_data);
    m_data->ignoreLengthNets.insert(name);
}

void CLayoutDatabase::RemoveIgnoreLengthNet(const std::string& name)
{
    offerIgnoreLengthNets(*m_data);
    m_data->ignoreLengthNets.erase(name);
}

bool CLayoutDatabase::IsIgnoreLengthNet(const std::string& name) const
{
    return m_data->ignoreLengthNets.count(name) != 0;
}

void CLayoutDatabase::CopyOrgDataToScenario()
{
    CLayoutDatabaseData& data = *m_data;
    const detail::CCopyRebuild rebuild(data.undoBinding, detail::ECopy::eScenario);
    // Scenario components load against the scenario types, not the Org types, so the types are
    // copied first.
    data.compTypes.Load(data.compTypesOrg);
    data.comps.Load(data.compsOrg, data.compTypes);
    data.nets.Load(data.netsOrg);
    data.nets.UpdateBranches();
    registerBeforeChangeObservers(data);
}

void CLayoutDatabase::CopyScenarioToOrgData()
{
    CLayoutDatabaseData& data = *m_data;
    // Here the Org copy is the one rebuilt; the scenario copy stays settled if it was and nothing
    // counts before the guard is destroyed.
    const detail::CCopyRebuild rebuild(data.undoBinding, detail::ECopy::eOrg);
    data.compTypesOrg.Load(data.compTypes);
    data.compsOrg.Load(data.comps, data.compTypesOrg);
    data.netsOrg.Load(data.nets);
    data.netsOrg.UpdateBranches();
}

}  // namespace db
}  // namespace vek
