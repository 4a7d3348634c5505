#ifndef VEK_DB_LAYOUTDATABASE_H
#define VEK_DB_LAYOUTDATABASE_H

// The layout database of one open design: the entry of the whole library.
//
// The database file is one Tcl list; Save appends, in this order:
//   {DATABASE_TYPE LAYOUT}
//   the build information ({DB_VERSION ..} {DB_BUILD ..}), unless noBuildInfo
//   {CROSSCOUNT n}
//   {LAYOUT ... {IGNORE_LENGTH_NETS name ...}}
//   {PCBUNIT unit} {NUMBER_OF_LAYERS n}
//   {BOARD_OUTLINE {TYPE POLYGON} {POINT x y} ...}
//   the properties, the rules and the pin partitions of pinGroups(), each
//   written by the host library (nothing when there is none).
// Load reads the version, the "LAYOUT" section, "PCBUNIT", "NUMBER_OF_LAYERS",
// "BOARD_OUTLINE" and the properties; nothing reads "DATABASE_TYPE",
// "CROSSCOUNT" or the pin partitions.
//
// A host builds one with its stand-ins:
//   lib::KManager manager; res::CProfile profile; tcl::CInterpreter interpreter;
//   vek::db::CLayoutDatabase database(manager, profile, interpreter);

#include <set>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <db/componentdatabase.h>
#include <grp/groups.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>
#include <vek/db/baseundo.h>
#include <vek/db/layoutpin.h>

namespace vek {
namespace db {

class CNotifyManager;
class CCompTypeContainer;
class CCompContainer;
class CNetContainer;
class CUnravelCmdSetContainer;
class CPinTypeGroupContainer;
class CSignalGroupContainer;
class CSwapGroupContainer;
class CExternalFileContainer;
class CFileNetSetContainer;
struct CLayoutDatabaseData;

// Undo: every change made to the entities of the twelve containers, to the
// current command set and to the set of ignore-length nets after a
// NewVersion() can be rolled back with Undo(n). The board values, the base's
// properties and rules, the layout pins and the group-library containers are
// not covered.
class CLayoutDatabase : public ::db::CComponentDatabase, public IBaseUndo {
public:
    // Keeps references to the manager, profile and interpreter, which must
    // outlive the database. A new database stands at one layer, cross count 0,
    // an empty PCB unit and the default board outline.
    CLayoutDatabase(const lib::KManager& manager, const res::CProfile& profile, tcl::IInterpreter& interpreter);
    ~CLayoutDatabase() override;

    // Reads a database-file object; the name is made absolute against the
    // current directory. False, with the reason in *errorText when it is not
    // null, for an object that is not a list (nothing changed), a version that
    // CheckVersion refuses (after clear) or any error while reading (what was
    // read before it stays). No exception leaves it. partIds is not used.
    bool Load(const std::string& fileName, tcl::CObject& object, const ::db::CDatabaseVersion& version,
              const ::db::IPartIdProvider& partIds, std::string* errorText) override;
    // Appends the database to the object (the order above); always true.
    // errorText is not used. An exception of a writer leaves the elements
    // appended before it.
    bool Save(const std::string& fileName, tcl::CObject& object, std::string* errorText, bool noBuildInfo,
              int buildFirst, int buildSecond, const std::string& buildText) const override;
    // Does nothing.
    void clearDatabase() override;
    // Empties the base's file name, properties and rules; the design and the board values stay.
    void clear() override;

    // The "LAYOUT" section reader: the database's file name becomes fileName,
    // the reference of stored paths. Without a section nothing else changes.
    // Otherwise the Org copies, command sets, groups, external files and file
    // net sets are replaced, the ignore-length names are added to those held,
    // the rules are read and every entity of the twelve containers carries its
    // before-change undo observer. Raises std::runtime_error "Bad format: ..."
    // for a malformed section; the containers read before the error keep
    // their new contents, the rules are not read and no observer is put on.
    void Load(const std::string& fileName, const tcl::CObject& object);
    // The "LAYOUT" section, written from the Org copies; the database's file
    // name becomes fileName, against which stored paths are made relative.
    tcl::CObject GetSaveRepresentation(const std::string& fileName) const;

    // The set of ignore-length nets: plain names, compared exactly, never
    // checked against the nets. Both changes offer the set as it was to undo
    // first, also when the change changes nothing.
    void AddIgnoreLengthNet(const std::string& name);
    void RemoveIgnoreLengthNet(const std::string& name);
    // Whether the set holds exactly that name.
    bool IsIgnoreLengthNet(const std::string& name) const;

    // The scenario copies become copies of the Org ones (same identifiers,
    // announced like any change); then every entity of the twelve containers
    // carries its before-change undo observer.
    void CopyOrgDataToScenario();
    // The Org copies become copies of the scenario ones. No observer is put
    // on the copies beyond what the add observers do above version 1.
    void CopyScenarioToOrgData();

    // The version becomes one higher; nothing else happens.
    void NewVersion() override;
    // Rolls back n versions: every entity recorded for the target version
    // (version - n) gets that form back, is removed or re-created; the current
    // command set and the ignore-length nets come back when recorded; the
    // pins of every net are bound again; the version becomes the target and
    // the stores forget everything from it on. An n of version or more goes
    // back to version 1. An error of a reload or re-creation passes out,
    // with the containers restored before it restored and the version and
    // stores unchanged.
    void Undo(unsigned int n) override;

    // The containers of the design; the const and non-const forms give the same object.
    CCompTypeContainer& GetCompTypesOrg();
    const CCompTypeContainer& GetCompTypesOrg() const;
    CCompContainer& GetCompsOrg();
    const CCompContainer& GetCompsOrg() const;
    CNetContainer& GetNetsOrg();
    const CNetContainer& GetNetsOrg() const;
    CCompTypeContainer& GetCompTypes();
    const CCompTypeContainer& GetCompTypes() const;
    CCompContainer& GetComps();
    const CCompContainer& GetComps() const;
    CNetContainer& GetNets();
    const CNetContainer& GetNets() const;
    CUnravelCmdSetContainer& GetCmdSets();
    const CUnravelCmdSetContainer& GetCmdSets() const;
    CPinTypeGroupContainer& GetPinTypeGroups();
    const CPinTypeGroupContainer& GetPinTypeGroups() const;
    CSignalGroupContainer& GetSignalGroups();
    const CSignalGroupContainer& GetSignalGroups() const;
    CSwapGroupContainer& GetSwapGroups();
    const CSwapGroupContainer& GetSwapGroups() const;
    CExternalFileContainer& GetExternalFiles();
    const CExternalFileContainer& GetExternalFiles() const;
    CFileNetSetContainer& GetFileNetSets();
    const CFileNetSetContainer& GetFileNetSets() const;

    CNotifyManager& GetNotifyManager();
    int GetNumberOfLayers() const;
    void SetNumberOfLayers(int layers);
    const std::string& GetPcbUnit() const;
    void SetPcbUnit(const std::string& unit) const;
    cpp::CPolygon GetBoardOutline() const;
    void SetBoardOutline(const cpp::CPolygon& outline);
    // Only saved: nothing reads the cross count back.
    void SetCrossCount(int count) const;

    // The empty pin container that the host library asks of a database.
    CLayoutPinContainer& GetPinContainer() override;
    const CLayoutPinContainer& GetPinContainer() const override;
    // The group-library containers of the database, filled only by the host.
    grp::CGroupsContainer<grp::CSignalGroup>& signalGroups() override;
    const grp::CGroupsContainer<grp::CSignalGroup>& signalGroups() const override;
    grp::CGroupsContainer<grp::CPinGroup>& pinGroups() override;
    const grp::CGroupsContainer<grp::CPinGroup>& pinGroups() const override;
    ::db::ISignalContainer& GetSignals() override;
    const ::db::ISignalContainer& GetSignals() const override;
    // One empty list for the whole library.
    const std::vector<std::string>& IoStandardListGet() const override;
    // "" for any arguments.
    std::string IoStandardPropertyDefValue(const std::string& ioStandard, const std::string& property,
                                           const std::string& pin) const override;
    // Does nothing.
    void checkDiffPairs() override;
    const ::db::IPinSigTypes& GetPinSigTypes() const override;

    // Fixed answers: a layout database keeps no pins of its own here.
    bool isValidName(const std::string&) const override { return true; }
    bool isDiffPairPin(const std::string&) const override { return false; }
    bool isPowerPin(const std::string&) const override { return false; }
    std::string getDiffPairPartner(const std::string&) const override { return std::string(); }
    int getBankNumber(const std::string&) const override { return 0; }
    std::string getIoStandard(const std::string&) const override { return std::string(); }
    int getPinCount(const std::string&) const override { return 0; }
    std::string getPinProperty(const std::string&, const std::string&) const override { return std::string(); }
    std::string getPinDirection(const std::string&) const override { return std::string(); }
    bool isAssignable(const std::string&) const override { return true; }
    bool isInSameBank(const std::string&, const std::string&) const override { return false; }
    bool isSwapAllowed(const std::string&, const std::string&, const std::string&) const override { return false; }
    bool isDiffPair(const std::string&, const std::string&) const override { return false; }
    std::string getClockRegion(const std::string&) const override { return std::string(); }
    bool hasPinProperty(const std::string&, const std::string&) const override { return false; }
    std::string getSignalProperty(const std::string&, const std::string&) const override { return std::string(); }
    void setPinProperty(const std::string&, const std::string&, const std::string&) override {}

    bool isNative() const override { return !m_imported && !m_converted; }
    bool isImported() const override { return m_imported; }
    bool isConverted() const override { return m_converted; }
    void setConverted() override { m_converted = true; }
    void setImported() override { m_imported = true; }

private:
    boost::shared_ptr<CLayoutDatabaseData> m_data;
};

}  // namespace db
}  // namespace vek

#endif
