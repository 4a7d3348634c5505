/*
 * Gives a component database its common behaviour: pin queries, version check, default properties,
 * and the reading and writing of its rules and build details. Pin queries go through
 * GetPinContainer and the version check through GetVersion, so they work on whatever pins and
 * version those supply. A pin that is not found is no error: it yields a null pointer or an empty
 * string. Several other queries give neutral answers, such as an empty list.
 */
#include <db/componentdatabase.h>

#include <stdexcept>

#include <cpp/convert.h>

namespace bsc {

CSymbolContainer::~CSymbolContainer() = default;

}  // namespace bsc

namespace db {

namespace {

const char* const cBuildKey = "DB_BUILD";

}  // namespace

IPin::~IPin() = default;
CPinContainer::~CPinContainer() = default;
IPartIdProvider::~IPartIdProvider() = default;
IDatabaseAccess::~IDatabaseAccess() = default;
IDatabaseType::~IDatabaseType() = default;
IDatabaseLibData::~IDatabaseLibData() = default;

std::string CPartIdProvider::PartIdGet(const std::string& partNumber) const
{
    std::map<std::string, std::string>::const_iterator it = m_ids.find(partNumber);
    // An unknown part number gives an empty string; find is used because operator[] would insert
    // an entry and cannot be called in a const method.
    return it == m_ids.end() ? std::string() : it->second;
}

CBaseDatabase::CBaseDatabase(const lib::KManager& manager, const res::CProfile& profile,
                             tcl::IInterpreter& interpreter, eDatabaseType type)
    : m_manager(manager), m_profile(profile), m_interpreter(interpreter), m_type(type)
{
}

CBaseDatabase::~CBaseDatabase() = default;

IRules& CBaseDatabase::rules() { return m_rules; }

void CBaseDatabase::loadRules(const tcl::CObject& object)
{
    tcl::CObject list;
    // Without a DB_RULES section the present rules stay as they are.
    if (tcl::ListFile::Optional(&list, "DB_RULES", object))
        rules().Load(list);
}

void CBaseDatabase::saveRules(tcl::CObject* object) const
{
    tcl::CObject list = rules().GetSaveRepresentation();
    // Empty rules add nothing to the object, which loadRules accepts as a missing section. The
    // object pointer must not be null.
    if (!list.empty())
        object->push_back(list);
}

CSwapGroups::~CSwapGroups() = default;

std::string CSwapGroups::getDefaultSwapGroup(const std::string&) const { return std::string(); }

bool CSwapGroups::isHdlAssignable(const std::string&) const { return true; }

CComponentDatabase::CComponentDatabase(const lib::KManager& manager, const res::CProfile& profile,
                                       tcl::IInterpreter& interpreter, eDatabaseType type)
    : CBaseDatabase(manager, profile, interpreter, type)
{
    // Runs this class's version even when a derived class is being built, since the derived part
    // does not exist yet.
    setDefaultProperties();
}

CComponentDatabase::~CComponentDatabase() = default;

std::vector<boost::shared_ptr<const IPin>> CComponentDatabase::getPins(const std::string& type) const
{
    // The pins are shared with the container, not copied, and come in its order; the type must
    // match exactly.
    std::vector<boost::shared_ptr<const IPin>> pins;
    const CPinContainer& container = GetPinContainer();
    for (CPinContainer::const_iterator it = container.PinBegin(), end = container.PinEnd(); it != end; ++it)
        if ((*it)->TypeGet() == type)
            pins.push_back(*it);
    return pins;
}

const IPartIdProvider& CComponentDatabase::PartIdMgtDataGet() const { return m_partIds; }

std::vector<std::string> CComponentDatabase::IoStandardPropertyValues(const std::string&, const std::string&) const
{
    return std::vector<std::string>();
}

std::map<std::string, std::vector<std::string>> CComponentDatabase::IoStandardAllPropertyValuesGet(
    const std::string&) const
{
    return std::map<std::string, std::vector<std::string>>();
}

// Tells whether a program that reads versions up to the given one can read this database. With a
// limit of 3.1, a file at 3.1 passes and one at 3.2 fails, as only a comparison above zero is
// refused.
bool CComponentDatabase::CheckVersion(const CDatabaseVersion& version, std::string* errorText) const
{
    const CDatabaseVersion& file = GetVersion();
    std::string error;
    // A database without a version passes before the argument is looked at, so even a malformed
    // argument is not reported then.
    if (file.IsEmpty())
        return true;
    // The file's own version is judged first, so when both are malformed the message names the
    // file's.
    if (!file.IsValid())
        error = std::string("Bad format: ") + cVersionKey + " " + file.GetText() + " isn't a version";
    else if (version.IsEmpty())
        return true;
    else if (!version.IsValid())
        error = "Bad argument: " + version.GetText() + " isn't a version";
    else if (file.Compare(version) > 0)
        error = "The database version " + file.GetText() + " is newer than " + version.GetText() +
                ", the newest version that this program reads";
    else
        return true;
    // The text is written only on failure, so a caller's string keeps its old content when the
    // check passes; null means that no text is wanted.
    if (errorText)
        *errorText = error;
    return false;
}

void CComponentDatabase::LoadDefaultProperties() { setDefaultProperties(); }

void CComponentDatabase::setDefaultProperties()
{
    // Sets the rotation only where there is none, so a repeated call through LoadDefaultProperties
    // keeps a value set earlier.
    if (!PropertyExists(eLayoutViewRotation))
        PropertySet(eLayoutViewRotation, "0");
}

void CComponentDatabase::updateSwapGroups() {}

std::string CComponentDatabase::getPinName(const std::string& pin) const
{
    boost::shared_ptr<const IPin> found = PinGet(pin);
    return found ? found->NameGet() : std::string();
}

std::string CComponentDatabase::getPinTypeString(const std::string& pin) const { return PinTypeGet(pin); }

std::string CComponentDatabase::getBusPinFullName(const std::string& bus, int index) const
{
    // For bus "data" and index 3 this gives "data[3]"; neither the bus nor the index is looked up.
    return bus + "[" + cpp::toString(index) + "]";
}

// A port counts as accessible when a pin of that name exists; its type plays no part.
bool CComponentDatabase::portAccess(const std::string& port) const { return PinGet(port) != nullptr; }

boost::shared_ptr<IPin> CComponentDatabase::PinGet(const std::string& pin)
{
    CPinContainer& container = GetPinContainer();
    CPinContainer::iterator it = container.GetPin(pin);
    // Null stands for an unknown pin. The methods below rely on this and test the pointer before
    // they use it.
    return it == container.PinEnd() ? boost::shared_ptr<IPin>() : *it;
}

boost::shared_ptr<const IPin> CComponentDatabase::PinGet(const std::string& pin) const
{
    const CPinContainer& container = GetPinContainer();
    CPinContainer::const_iterator it = container.GetPin(pin);
    return it == container.PinEnd() ? boost::shared_ptr<const IPin>() : *it;
}

std::string CComponentDatabase::PinTypeGet(const std::string& pin) const
{
    boost::shared_ptr<const IPin> found = PinGet(pin);
    return found ? found->TypeGet() : std::string();
}

void CComponentDatabase::PinTypeSet(const std::string& pin, const std::string& type)
{
    // An unknown pin is passed over in silence, so the caller gets no sign that nothing was set.
    if (boost::shared_ptr<IPin> found = PinGet(pin))
        found->TypeSet(type);
}

void CComponentDatabase::SaveVfrBuildInfo(tcl::CObject* object, int first, int second, const std::string& text) const
{
    // Checked before the first push, so a throw leaves the object unchanged. Zero is accepted for
    // both numbers.
    if (first < 0 || second < 0)
        throw std::runtime_error("Bad argument: the build version " + cpp::toString(first) + "." +
                                 cpp::toString(second) + " is negative");
    object->push_back(tcl::CList(cVersionKey, CDatabaseVersion(first, second).GetText()));
    object->push_back(tcl::CList(cBuildKey, text));
}

}  // namespace db
