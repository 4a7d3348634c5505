// The "LAYOUT" section of the database file.

#include <vek/db/layoutdatabase.h>

#include <stdexcept>

#include "database/layoutdatabasedata.h"

namespace vek {
namespace db {

namespace {

const char* const cSection = "LAYOUT";
const char* const cIgnoreLengthNets = "IGNORE_LENGTH_NETS";

// Old view settings that the section may still hold.
const ::db::CMigrationScheme& migrationScheme()
{
    static const ::db::CMigrationScheme scheme = {{{"LayoutView", "Rotation"}, ::db::eLayoutViewRotation}};
    return scheme;
}

}  // namespace

void CLayoutDatabase::Load(const std::string& fileName, const tcl::CObject& object)
{
    m_data->fileName = fileName;
    tcl::CObject section;
    if (!tcl::ListFile::Optional(&section, cSection, object))
        return;
    if (!section.IsList())
        throw std::runtime_error(std::string("Bad format: ") + cSection + " isn't a list for DATABASE");
    ::db::MigrateScheme(section, migrationScheme(), this);

    // The containers of the design load here, in the order in which they are written.

    tcl::CObject names;
    if (tcl::ListFile::Optional(&names, cIgnoreLengthNets, section)) {
        if (!names.IsList())
            throw std::runtime_error(std::string("Bad format: ") + cIgnoreLengthNets + " isn't a list for " + cSection);
        for (std::size_t i = 1; i < names.size(); ++i)
            m_data->ignoreLengthNets.insert(names[static_cast<unsigned>(i)].StringGet());
    }
    loadRules(object);

    // Every entity of the containers gets its before-change undo observer here.
}

tcl::CObject CLayoutDatabase::GetSaveRepresentation(const std::string& fileName) const
{
    m_data->fileName = fileName;
    tcl::CList section(cSection);

    // The lists of the containers of the design go here, Org copies first.

    tcl::CList names(cIgnoreLengthNets);
    for (const std::string& name : m_data->ignoreLengthNets)
        names.push_back(name);
    section.push_back(names);
    return section;
}

bool CLayoutDatabase::IsIgnoreLengthNet(const std::string& name) const
{
    return m_data->ignoreLengthNets.count(name) != 0;
}

}  // namespace db
}  // namespace vek
