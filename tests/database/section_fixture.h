#ifndef VEK_TESTS_DATABASE_SECTION_FIXTURE_H
#define VEK_TESTS_DATABASE_SECTION_FIXTURE_H

// A layout database as the host builds one, a "LAYOUT" section holding every
// kind of entity that the database wires in (each with values other than the
// defaults), and an observer that logs what containers announce.

#include <string>
#include <type_traits>
#include <vector>

#include <boost/filesystem.hpp>

#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/tracecontainer.h>
#include <gtest/gtest.h>

#include "support/files.h"

#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>

#include <vek/db/compcontainer.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>
#include <vek/db/unravelcmdsetcontainer.h>

namespace {

using namespace vek::db;

// Two component types, a component of each, a command set that is current, one group of each
// kind, an external file and a file net set, and two ignore-length nets; in
// the form and order in which the database writes them.
const char* const cCompType4 =
    "COMPONENT_TYPE {ID 4} {NAME BGA} {ISFPGA 1} {PERMANENT_ROTATION_ANGLE 90} {HUDCELLPROP_PACKAGEGROUP pg} "
    "{PART_NUMBER XC-1} {REFERENCED_DATABASE_TIMESTAMP 17} "
    "{OUTLINE_SHAPE {TYPE RECT} {POINT 0 0} {POINT 100 0} {POINT 100 50} {POINT 0 50}} {FIXED 1} "
    "{RULES_STRING {a b}} {PIN_TYPES {PIN_TYPE {ID 1} {PIN_NUMBER A1} {SIGNAL_NAME D0} "
    "{SHAPE {TYPE ELLIPSE} {POINT 1 1} {POINT 3 3}} {SIDE OPPOSITE} {PADSTACKTYPE PIN_SMD} {FIXED 1}} "
    "{PIN_TYPE {ID 2} {PIN_NUMBER A2} {SIGNAL_NAME D1} {} {SIDE MOUNT} {PADSTACKTYPE VIA} {FIXED 0}}} "
    "{SIGNALS {SIGNAL D0 PCB} {SIGNAL D1 notPCB}}";
const char* const cCompType9 =
    "COMPONENT_TYPE {ID 9} {NAME HDR} {ISFPGA 0} {PART_NUMBER H-2} {REFERENCED_DATABASE_TIMESTAMP 0} {} "
    "{FIXED 0} {RULES_STRING {}} PIN_TYPES SIGNALS";
const char* const cComp2 =
    "COMPONENT {ID 2} {COMPONENT_TYPE_ID 4} {POSITION 1000 -2000} {ANGLE 90} {LAYER LYR_2} {MIRROR 1} {FIXED 1} "
    "{HIDDEN 1} {PLACED 0} {REFDES U1} {PARTNUMBER XC-1}";
const char* const cComp5 =
    "COMPONENT {ID 5} {COMPONENT_TYPE_ID 9} {POSITION 0 0} {ANGLE 0} {LAYER LYR_1} {MIRROR 0} {FIXED 0} {HIDDEN 0} "
    "{PLACED 1} {REFDES J1} {PARTNUMBER H-2}";
const char* const cNet3 =
    "NET {ID 3} {NAME D0} {INTERNAL 0} {PINS {PIN {ID 1} {COMPONENT_NAME U1} {SIGNAL_NAME D0} {PIN_NUMBER A1}}}";
const char* const cCmdSet7 =
    "UNRAVEL_CMD_SET {ID 7} {NAME {Turn J1}} {} {} {ROTATE_COMMANDS {ROTATE_COMMAND {ID 1} {SCENARIO_CMD_INDEX 1} "
    "{COMPONENT_ID 2} {ANGLE 180}}} {} {} {}";
const char* const cPinTypeGroup3 = "PIN_TYPE_GROUP {ID 3} {NAME Bank0} {COMP_TYPE_ID 4} {PIN_TYPES 1 2}";
const char* const cSignalGroup5 = "SIGNAL_GROUP {ID 5} {NAME Data} {COMP_TYPE_ID 4} {SIGNALS D0 D1}";
const char* const cSwapGroup6 = "SWAP_GROUP {ID 6} {NAME Sw} {PIN_TYPE_GROUPS 3} {COMP_TYPE_ID 4} {PIN_TYPES 1}";
const char* const cExternalFile2 =
    "EXTERNAL_FILE {ID 2} {FILE_PATH ./nets/top.def} {FILE_TYPE DEF} {ATTRIBUTES {TIMESTAMP 42}}";
const char* const cFileNetSet8 = "FILE_NET_SET {ID 8} {FILE_PATH ../shared/a.net} {NETS 1 3}";

inline std::string braced(const char* text) { return std::string("{") + text + "}"; }

inline std::string richSection()
{
    return "LAYOUT {COMPONENT_TYPES " + braced(cCompType4) + " " + braced(cCompType9) + "} {COMPONENTS " +
           braced(cComp2) + " " + braced(cComp5) + "} {NETS " + braced(cNet3) + "} {UNRAVEL_CMD_SETS " +
           braced(cCmdSet7) + " {CURRENT_CMD_SET_ID 7}} {PIN_TYPE_GROUPS " + braced(cPinTypeGroup3) +
           "} {SIGNAL_GROUPS " + braced(cSignalGroup5) + "} {SWAP_GROUPS " + braced(cSwapGroup6) +
           "} {EXTERNAL_FILES " + braced(cExternalFile2) + "} {FILE_NET_SETS " + braced(cFileNetSet8) +
           "} {IGNORE_LENGTH_NETS CLK {N 1}}";
}

// Logs "name:identifier" for an entity, or "name:#identifier" for a value.
template <class T>
class CLogger : public CObserver<T> {
public:
    CLogger(std::vector<std::string>& log, std::string name) : m_log(&log), m_name(std::move(name)) {}
    void notify(const T& object) override
    {
        if constexpr (std::is_class<T>::value && !std::is_convertible<T, unsigned>::value)
            m_log->push_back(m_name + ":" + std::to_string(static_cast<unsigned>(object.GetID())));
        else
            m_log->push_back(m_name + ":#" + std::to_string(static_cast<unsigned>(object)));
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// The saved form of the entity with this identifier in [first, last), "-" when none has it.
template <class It>
std::string formOf(It first, It last, unsigned id)
{
    for (; first != last; ++first)
        if ((*first)->GetID() == id)
            return (*first)->GetSaveRepresentation().StringGet();
    return "-";
}

// The identifiers in [first, last), in walk order, blank-separated.
template <class It>
std::string idsOf(It first, It last)
{
    std::string out;
    for (; first != last; ++first)
        out += (out.empty() ? "" : " ") + std::to_string(static_cast<unsigned>((*first)->GetID()));
    return out;
}

class CSectionFixture : public ::testing::Test {
public:
    // The database file lies in <fresh directory>/designs, which exists, so
    // that stored paths resolve against it.
    void SetUp() override
    {
        top = tempDir.root();
        boost::filesystem::create_directories(top / "designs");
        file = (top / "designs" / "board.lay").string();
    }

    // Reads a whole database-file text as the host does; the error text lands in error.
    bool load(const std::string& text)
    {
        tcl::CObject object(text);
        error.clear();
        return db.Load(file, object, ::db::CDatabaseVersion("1.0"), partIds, &error);
    }
    bool loadRich() { return load("{" + richSection() + "}"); }

    // The "LAYOUT" section as the database writes it.
    std::string section() const { return db.GetSaveRepresentation(file).StringGet(); }

    // Everything that undo covers: the section (Org copies, command sets,
    // groups, files, ignore-length nets), the scenario copies, every
    // command set with the built-in one, and the current command set.
    std::string state() const
    {
        const CUnravelCmdSetContainer& sets = db.GetCmdSets();
        std::string sets_text;
        for (auto it = sets.CmdSetBegin(); it != sets.CmdSetEnd(); ++it)
            sets_text += (*it)->GetSaveRepresentation().StringGet() + ";";
        return section() + "\nscenario: " + db.GetCompTypes().GetSaveRepresentation().StringGet() + " " +
               db.GetComps().GetSaveRepresentation().StringGet() + " " +
               db.GetNets().GetSaveRepresentation().StringGet() + "\nsets: " + sets_text + "\ncurrent: " + std::to_string(static_cast<unsigned>(sets.GetCurrentCmdSet()));
    }

    std::string compTypeOrg(unsigned id) const
    {
        return formOf(db.GetCompTypesOrg().CompTypeBegin(), db.GetCompTypesOrg().CompTypeEnd(), id);
    }
    std::string compType(unsigned id) const
    {
        return formOf(db.GetCompTypes().CompTypeBegin(), db.GetCompTypes().CompTypeEnd(), id);
    }
    boost::shared_ptr<CCompType> orgType(unsigned id) { return *db.GetCompTypesOrg().GetCompType(id); }
    boost::shared_ptr<CCompType> scenarioType(unsigned id) { return *db.GetCompTypes().GetCompType(id); }
    boost::shared_ptr<CComp> orgComp(unsigned id) { return *db.GetCompsOrg().GetComp(id); }
    boost::shared_ptr<CComp> scenarioComp(unsigned id) { return *db.GetComps().GetComp(id); }
    boost::shared_ptr<CNet> orgNet(unsigned id) { return *db.GetNetsOrg().GetNet(id); }
    boost::shared_ptr<CNet> scenarioNet(unsigned id) { return *db.GetNets().GetNet(id); }
    boost::shared_ptr<CExternalFile> externalFile(unsigned id) { return *db.GetExternalFiles().GetExternalFile(id); }
    boost::shared_ptr<CFileNetSet> fileNetSet(unsigned id) { return *db.GetFileNetSets().GetFileNetSet(id); }
    boost::shared_ptr<CUnravelCmdSet> cmdSet(unsigned id) { return *db.GetCmdSets().GetCmdSet(id); }

    vektest::CTempDir tempDir;  // removed after the database goes
    boost::filesystem::path top;
    std::string file;
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    ::db::CPartIdProvider partIds;
    CLayoutDatabase db{manager, profile, interpreter};
    std::string error;
};

}  // namespace

#endif
