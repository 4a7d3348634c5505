#ifndef DB_COMPONENTDATABASE_H
#define DB_COMPONENTDATABASE_H

// The base of every host database: CComponentDatabase and its interfaces.
//
// Top-level pairs that the base reads and writes in a database-file object,
// all keywords beginning with "DB_" so that they never meet the database's own:
//   {DB_VERSION major.minor} {DB_BUILD text}   build information (SaveVfrBuildInfo)
//   {DB_PROPERTIES ...}                         properties (db/properties.h)
//   {DB_RULES ...}                              rules (db/rules.h)
// CheckVersion refuses a file whose version is newer than the version that the
// caller passes, or that is not a version text; a file without a version, and
// any file when the caller passes no version, pass.

#include <map>
#include <string>
#include <vector>

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <bsc/symbolcontainer.h>
#include <db/pin.h>
#include <db/properties.h>
#include <db/rules.h>
#include <db/signals.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>

namespace grp {
template <class T> class CGroupsContainer;
class CPinGroup;
class CSignalGroup;
}  // namespace grp

namespace db {

enum eDatabaseType { eComponentDatabase = 0, eBoardDatabase = 1, eLayoutDatabase = 2 };

// Gives the part identifier of a part number.
class IPartIdProvider {
public:
    virtual ~IPartIdProvider();
    // "" for a part number it does not know.
    virtual std::string PartIdGet(const std::string& partNumber) const = 0;
};

// A table of part identifiers, empty when built.
class CPartIdProvider : public IPartIdProvider {
public:
    std::string PartIdGet(const std::string& partNumber) const override;
    void PartIdSet(const std::string& partNumber, const std::string& partId) { m_ids[partNumber] = partId; }

private:
    std::map<std::string, std::string> m_ids;
};

class CBaseDatabase : private boost::noncopyable {
public:
    // Keeps references to the manager, profile and interpreter, which must outlive it.
    CBaseDatabase(const lib::KManager& manager, const res::CProfile& profile, tcl::IInterpreter& interpreter,
                  eDatabaseType type);
    virtual ~CBaseDatabase();

    // Reads the database from the object; false with the reason in *errorText.
    virtual bool Load(const std::string& fileName, tcl::CObject& object, const CDatabaseVersion& version,
                      const IPartIdProvider& partIds, std::string* errorText) = 0;
    // Appends the database to the object.
    virtual bool Save(const std::string& fileName, tcl::CObject& object, std::string* errorText, bool noBuildInfo,
                      int buildFirst, int buildSecond, const std::string& buildText) const = 0;
    virtual void clearDatabase() = 0;
    virtual void clear() = 0;
    virtual IRules& rules();
    const IRules& rules() const { return m_rules; }

    // The version of the file last loaded; no version before.
    const CDatabaseVersion& GetVersion() const { return m_version; }
    void SetVersion(const CDatabaseVersion& version) { m_version = version; }
    const std::string& FileNameGet() const { return m_fileName; }
    void FileNameSet(const std::string& fileName) { m_fileName = fileName; }
    eDatabaseType TypeGet() const { return m_type; }
    const lib::KManager& ManagerGet() const { return m_manager; }
    const res::CProfile& ProfileGet() const { return m_profile; }
    tcl::IInterpreter& InterpreterGet() const { return m_interpreter; }

    // Reads the "DB_RULES" list of the object into the rules; without one the rules stay.
    void loadRules(const tcl::CObject& object);
    // Appends the "DB_RULES" list; nothing when there is no rule.
    void saveRules(tcl::CObject* object) const;

private:
    const lib::KManager& m_manager;
    const res::CProfile& m_profile;
    tcl::IInterpreter& m_interpreter;
    eDatabaseType m_type;
    CDatabaseVersion m_version;
    std::string m_fileName;
    CRules m_rules;
};

// Questions about the pins and signals of a database.
class IDatabaseAccess {
public:
    virtual ~IDatabaseAccess();
    virtual bool isValidName(const std::string& name) const = 0;
    virtual bool isDiffPairPin(const std::string& pin) const = 0;
    virtual bool isPowerPin(const std::string& pin) const = 0;
    virtual std::string getDiffPairPartner(const std::string& pin) const = 0;
    virtual int getBankNumber(const std::string& pin) const = 0;
    virtual std::string getIoStandard(const std::string& pin) const = 0;
    virtual int getPinCount(const std::string& signal) const = 0;
    virtual std::string getPinProperty(const std::string& pin, const std::string& property) const = 0;
    // The name of the pin filed under the text; "" when there is none.
    virtual std::string getPinName(const std::string& pin) const = 0;
    virtual std::string getPinDirection(const std::string& pin) const = 0;
    // The type of the pin filed under the text; "" when there is none.
    virtual std::string getPinTypeString(const std::string& pin) const = 0;
    // "bus[index]".
    virtual std::string getBusPinFullName(const std::string& bus, int index) const = 0;
    virtual bool isAssignable(const std::string& pin) const = 0;
    virtual bool isInSameBank(const std::string& pin, const std::string& other) const = 0;
    virtual bool isSwapAllowed(const std::string& pin, const std::string& other, const std::string& mode) const = 0;
    virtual bool isDiffPair(const std::string& pin, const std::string& other) const = 0;
    virtual std::string getClockRegion(const std::string& pin) const = 0;
    virtual bool hasPinProperty(const std::string& pin, const std::string& property) const = 0;
    virtual std::string getSignalProperty(const std::string& signal, const std::string& property) const = 0;
    virtual void setPinProperty(const std::string& pin, const std::string& property, const std::string& value) = 0;
    // Whether a pin is filed under the port name.
    virtual bool portAccess(const std::string& port) const = 0;
};

// Two marks of how a database came to be, both false when it is built.
class IDatabaseType {
public:
    virtual ~IDatabaseType();
    virtual bool isNative() const = 0;
    virtual bool isImported() const = 0;
    virtual bool isConverted() const = 0;
    virtual void setConverted() = 0;
    virtual void setImported() = 0;

protected:
    bool m_imported = false;
    bool m_converted = false;
};

// The part that a database describes and its pins.
class IDatabaseLibData {
public:
    virtual ~IDatabaseLibData();
    virtual const std::string& PartId() const = 0;
    virtual const std::string& Library() const = 0;
    // The pin filed under the text; empty when there is none.
    virtual boost::shared_ptr<IPin> PinGet(const std::string& pin) = 0;
    virtual boost::shared_ptr<const IPin> PinGet(const std::string& pin) const = 0;
    // The type of the pin; "" when there is none.
    virtual std::string PinTypeGet(const std::string& pin) const = 0;
    // Sets the type of the pin; nothing when there is none.
    virtual void PinTypeSet(const std::string& pin, const std::string& type) = 0;
};

// Swap groups of the pins; the host's own database defines none.
class CSwapGroups {
public:
    virtual ~CSwapGroups();
    // "": no pin has a default swap group.
    virtual std::string getDefaultSwapGroup(const std::string& pin) const;
    // True: every pin may take an HDL assignment.
    virtual bool isHdlAssignable(const std::string& pin) const;
};

class CComponentDatabase : public CBaseDatabase,
                           public IDatabaseAccess,
                           public IDatabaseType,
                           public IDatabaseLibData,
                           public bsc::CSymbolContainer,
                           public CPropertyContainer,
                           public CSwapGroups {
public:
    // Sets the default properties.
    CComponentDatabase(const lib::KManager& manager, const res::CProfile& profile, tcl::IInterpreter& interpreter,
                       eDatabaseType type);
    ~CComponentDatabase() override;

    virtual CPinContainer& GetPinContainer() = 0;
    virtual const CPinContainer& GetPinContainer() const = 0;
    virtual grp::CGroupsContainer<grp::CSignalGroup>& signalGroups() = 0;
    virtual const grp::CGroupsContainer<grp::CSignalGroup>& signalGroups() const = 0;
    virtual grp::CGroupsContainer<grp::CPinGroup>& pinGroups() = 0;
    virtual const grp::CGroupsContainer<grp::CPinGroup>& pinGroups() const = 0;
    virtual ISignalContainer& GetSignals() = 0;
    virtual const ISignalContainer& GetSignals() const = 0;
    // The pins of the pin container whose type is the text, in container order.
    virtual std::vector<boost::shared_ptr<const IPin>> getPins(const std::string& type) const;
    // The part identifiers of the database; an empty table.
    virtual const IPartIdProvider& PartIdMgtDataGet() const;
    virtual const std::vector<std::string>& IoStandardListGet() const = 0;
    virtual std::string IoStandardPropertyDefValue(const std::string& ioStandard, const std::string& property,
                                                   const std::string& pin) const = 0;
    // The values that the property may take for the I/O standard; none for a
    // standard that IoStandardListGet does not name, and none in this library.
    virtual std::vector<std::string> IoStandardPropertyValues(const std::string& ioStandard,
                                                              const std::string& property) const;
    // Every property of the I/O standard with its values; none in this library.
    virtual std::map<std::string, std::vector<std::string>> IoStandardAllPropertyValuesGet(
        const std::string& ioStandard) const;
    virtual void checkDiffPairs() = 0;
    // Whether the file version stored with SetVersion may be read by a program
    // of the given version (see the top of this header); when not, false and
    // the reason in *errorText (when not null).
    virtual bool CheckVersion(const CDatabaseVersion& version, std::string* errorText) const;
    // Sets each default property that is not set.
    virtual void LoadDefaultProperties();
    virtual const IPinSigTypes& GetPinSigTypes() const = 0;
    // Rebuilds the swap groups from the pins; there are none to build here.
    virtual void updateSwapGroups();

    // Answers of IDatabaseAccess and IDatabaseLibData that every database shares.
    std::string getPinName(const std::string& pin) const override;
    std::string getPinTypeString(const std::string& pin) const override;
    std::string getBusPinFullName(const std::string& bus, int index) const override;
    bool portAccess(const std::string& port) const override;
    const std::string& PartId() const override { return m_partId; }
    const std::string& Library() const override { return m_library; }
    boost::shared_ptr<IPin> PinGet(const std::string& pin) override;
    boost::shared_ptr<const IPin> PinGet(const std::string& pin) const override;
    std::string PinTypeGet(const std::string& pin) const override;
    void PinTypeSet(const std::string& pin, const std::string& type) override;
    void PartIdSet(const std::string& partId) { m_partId = partId; }
    void LibrarySet(const std::string& library) { m_library = library; }

    // Appends {DB_VERSION first.second} and {DB_BUILD text}. Raises
    // std::runtime_error "Bad argument: ..." for a negative number, which
    // would make a version that no load reads.
    void SaveVfrBuildInfo(tcl::CObject* object, int first, int second, const std::string& text) const;

private:
    void setDefaultProperties();

    std::string m_partId;
    std::string m_library;
    CPartIdProvider m_partIds;
};

}  // namespace db

#endif
