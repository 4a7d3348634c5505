/*
 * Implements the layout database: it sets up the parts, loads them from a parsed Tcl list, saves
 * them to one and hands out the containers. The state sits in CLayoutDatabaseData, where the
 * containers share one notify manager and one id manager. The constructor attaches undo's
 * observers before any content arrives, so loaded entities are seen as well as later ones. Load
 * replaces the old content and turns exceptions into a false result, while Save lets them pass to
 * its caller.
 */
#include <vek/db/layoutdatabase.h>

#include <exception>
#include <stdexcept>
#include <utility>

#include <boost/filesystem/operations.hpp>

#include <cpp/convert.h>
#include <cpp/path.h>
#include <db/config.h>
#include <fpga/suffix.h>

#include "database/layoutdatabasedata.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {

namespace {

// The board outline of a new database, in nanometres.
const cpp::CBox cDefaultBoardBox(0, 0, 50800000, 50800000);

void report(std::string* errorText, const std::string& text)
{
    // A null pointer means that the caller wants no message. Otherwise the new text replaces what
    // was there.
    if (errorText)
        *errorText = text;
}

void readBoardValues(CLayoutDatabaseData& data, const tcl::CObject& object)
{
    // Assigned whether or not the key is present, so the former unit never outlives this call.
    data.pcbUnit = tcl::ListFile::OptionalString("PCBUNIT", object);
    std::string layers;
    // An absent or empty value keeps the current layer count and never reaches the conversion.
    if (tcl::ListFile::OptionalString(&layers, "NUMBER_OF_LAYERS", object) && !layers.empty())
        data.numberOfLayers = cpp::toInt(layers);
    tcl::CObject outline;
    if (!tcl::ListFile::Optional(&outline, "BOARD_OUTLINE", object))
        return;
    // Not a list, it would hold no type and leave the outline, silently.
    detail::requireList(outline, "BOARD_OUTLINE", "DATABASE");
    // Another TYPE, or none, leaves the current outline in place.
    if (tcl::ListFile::OptionalString("TYPE", outline) == "POLYGON") {
        // Points are appended below, so the old ones must go first. A POLYGON without points
        // therefore ends as an empty outline.
        data.boardOutline.clear();
        detail::forEachElement(outline, "POINT", [&data](const tcl::CObject& point) {
            // Element 0 is the keyword: {POINT 100 200} becomes AddPoint(100, 200).
            data.boardOutline.AddPoint(cpp::toInt(point[1].StringGet()), cpp::toInt(point[2].StringGet()));
        });
    }
}

// Counterpart of the outline part of readBoardValues, so the keywords and the TYPE text must agree
// in both. An empty outline still writes its TYPE.
tcl::CObject boardOutlineList(const cpp::CPolygon& outline)
{
    tcl::CList list("BOARD_OUTLINE");
    list.push_back(tcl::CList("TYPE", "POLYGON"));
    for (const cpp::CPoint& point : outline)
        list.push_back(detail::pointList("POINT", point));
    return list;
}

}  // namespace

// Members are built in the order the class declares them, whatever the order here. signals
// dereferences pinSigTypes, so pinSigTypes must be declared before it. Each net container is bound
// to its own components: netsOrg to compsOrg, nets to comps.
CLayoutDatabaseData::CLayoutDatabaseData(CLayoutDatabase& database, const res::CProfile& profile)
    : pinSigTypes(new ::db::CLayoutPinSigTypes),
      signals(std::make_pair(fpga::GetDefaultSuffix(profile, true), fpga::GetDefaultSuffix(profile, false)),
              ::db::GetConfig(profile).BoolGet(::db::eCaseSensitiveNames), *pinSigTypes),
      owner(&database),
      compTypesOrg(notifyManager, idManager, fileName),
      compsOrg(notifyManager, idManager),
      netsOrg(notifyManager, idManager, compsOrg),
      compTypes(notifyManager, idManager, fileName),
      comps(notifyManager, idManager),
      nets(notifyManager, idManager, comps),
      cmdSets(notifyManager, idManager),
      pinTypeGroups(notifyManager, idManager),
      signalGroups(notifyManager, idManager),
      swapGroups(notifyManager, idManager),
      externalFiles(notifyManager, idManager),
      fileNetSets(notifyManager, idManager),
      layoutPins(profile, database),
      version(1),
      compTypesOrgUndo(version),
      compsOrgUndo(version),
      netsOrgUndo(version),
      compTypesUndo(version),
      compsUndo(version),
      netsUndo(version),
      cmdSetsUndo(version),
      pinTypeGroupsUndo(version),
      signalGroupsUndo(version),
      swapGroupsUndo(version),
      externalFilesUndo(version),
      fileNetSetsUndo(version),
      currentCmdSetUndo(&valuesUndo, &version),
      numberOfLayers(1),
      crossCount(0),
      boardOutline(cDefaultBoardBox)
{
}

CLayoutDatabase::CLayoutDatabase(const lib::KManager& manager, const res::CProfile& profile,
                                 tcl::IInterpreter& interpreter)
    : ::db::CComponentDatabase(manager, profile, interpreter, ::db::eLayoutDatabase),
      IBaseUndo(),
      m_data(new CLayoutDatabaseData(*this, profile))
{
    // The before-change observers go onto the entities as they are read,
    // copied or added.
    CLayoutDatabaseData& data = *m_data;
    // Pairs each kind of container with its undo slot. The slots are registered by address, so the
    // data object must stay where it is; it is on the heap behind m_data.
    data.ForEachKind([](const auto& kind, auto& slot) { kind.RegisterBeforeDeleteObserver(&slot.beforeDelete); });
    data.ForEachKind([](const auto& kind, auto& slot) { kind.RegisterAddObserver(&slot.add); });
    // The current command set is a choice made in the container, not an entity that is added or
    // deleted, so it has an observer of its own.
    data.cmdSets.RegisterSetCurrentCmdSet(&data.currentCmdSetUndo);
}

CLayoutDatabase::~CLayoutDatabase() = default;

bool CLayoutDatabase::Load(const std::string& fileName, tcl::CObject& object, const ::db::CDatabaseVersion& version,
                           const ::db::IPartIdProvider&, std::string* errorText)
{
    // Every failure, of the readers, of the file system or of memory, becomes
    // the false result: a bad file must never take the host down.
    try {
        // Resolved before anything is cleared, so a failure here leaves the old content alone.
        // With /work as the current directory, data/a.db becomes /work/data/a.db.
        const std::string name = cpp::toNativeString(
            boost::filesystem::absolute(cpp::toPath(fileName), boost::filesystem::current_path()));
        // Also ahead of clear(), so an object that is not a list costs the user nothing. From
        // clear() on, a failed load does not bring the former content back.
        if (!object.IsList())
            throw std::runtime_error("Bad format: the database isn't a list");
        clear();
        SetVersion(::db::CDatabaseVersion(::db::load_version(object)));
        // Returns without calling report, since CheckVersion was handed errorText itself.
        if (!CheckVersion(version, errorText))
            return false;
        Load(name, object);
        readBoardValues(*m_data, object);
        LoadProperties(name, object);
        LoadDefaultProperties();
        // clear() emptied the file name; it is set here once the reading steps have finished
        // without throwing.
        FileNameSet(name);
        return true;
    } catch (const std::exception& e) {
        report(errorText, e.what());
    } catch (...) {
        // Catches what does not derive from std::exception. The message uses fileName as passed
        // in, because name is local to the try block.
        report(errorText, "Unknown error while loading " + fileName);
    }
    return false;
}

bool CLayoutDatabase::Save(const std::string& fileName, tcl::CObject& object, std::string*, bool noBuildInfo,
                           int buildFirst, int buildSecond, const std::string& buildText) const
{
    // The saved tree is made at once and dropped at once.
    const tcl::detail::ArenaScope arena;
    // Sections are appended, so whatever object already holds stays in front of them.
    object.push_back(tcl::CList("DATABASE_TYPE", "LAYOUT"));
    if (!noBuildInfo)
        SaveVfrBuildInfo(&object, buildFirst, buildSecond, buildText);
    object.push_back(tcl::CList("CROSSCOUNT", cpp::toString(m_data->crossCount)));
    object.push_back(GetSaveRepresentation(fileName));
    // This key and the next two are those that readBoardValues looks up, so a renamed key must
    // change in both places.
    object.push_back(tcl::CList("PCBUNIT", m_data->pcbUnit));
    object.push_back(tcl::CList("NUMBER_OF_LAYERS", cpp::toString(m_data->numberOfLayers)));
    object.push_back(boardOutlineList(m_data->boardOutline));
    SaveProperties(&object, fileName);
    saveRules(&object);
    grp::savePartitions(&object, pinGroups());
    // The sole return value. A step that fails by throwing ends the call with the exception, and
    // object may then hold part of the sections.
    return true;
}

void CLayoutDatabase::clearDatabase() {}

void CLayoutDatabase::clear()
{
    clearDatabase();
    FileNameSet("");
    clearData();
    // The rules are reset by loading an empty object into them, as a step separate from clearData.
    rules().Load(tcl::CObject());
}

CNotifyManager& CLayoutDatabase::GetNotifyManager() { return m_data->notifyManager; }

int CLayoutDatabase::GetNumberOfLayers() const { return m_data->numberOfLayers; }

void CLayoutDatabase::SetNumberOfLayers(int layers) { m_data->numberOfLayers = layers; }

const std::string& CLayoutDatabase::GetPcbUnit() const { return m_data->pcbUnit; }

// Const although it changes the unit, which works because constness stops at the m_data pointer. A
// holder of a const database can thus alter what Save writes; the same goes for SetCrossCount.
void CLayoutDatabase::SetPcbUnit(const std::string& unit) const { m_data->pcbUnit = unit; }

// Returns a copy, so edits to it take effect only after SetBoardOutline.
cpp::CPolygon CLayoutDatabase::GetBoardOutline() const { return m_data->boardOutline; }

void CLayoutDatabase::SetBoardOutline(const cpp::CPolygon& outline) { m_data->boardOutline = outline; }

void CLayoutDatabase::SetCrossCount(int count) const { m_data->crossCount = count; }

// The Org containers are objects of their own, apart from those without the suffix. A net from
// GetNetsOrg goes with the components of GetCompsOrg, not with those of GetComps.
CCompTypeContainer& CLayoutDatabase::GetCompTypesOrg() { return m_data->compTypesOrg; }
const CCompTypeContainer& CLayoutDatabase::GetCompTypesOrg() const { return m_data->compTypesOrg; }
CCompContainer& CLayoutDatabase::GetCompsOrg() { return m_data->compsOrg; }
const CCompContainer& CLayoutDatabase::GetCompsOrg() const { return m_data->compsOrg; }
CNetContainer& CLayoutDatabase::GetNetsOrg() { return m_data->netsOrg; }
const CNetContainer& CLayoutDatabase::GetNetsOrg() const { return m_data->netsOrg; }
CNetContainer& CLayoutDatabase::GetNets() { return m_data->nets; }
const CNetContainer& CLayoutDatabase::GetNets() const { return m_data->nets; }
CCompTypeContainer& CLayoutDatabase::GetCompTypes() { return m_data->compTypes; }
const CCompTypeContainer& CLayoutDatabase::GetCompTypes() const { return m_data->compTypes; }
CCompContainer& CLayoutDatabase::GetComps() { return m_data->comps; }
const CCompContainer& CLayoutDatabase::GetComps() const { return m_data->comps; }
CUnravelCmdSetContainer& CLayoutDatabase::GetCmdSets() { return m_data->cmdSets; }
const CUnravelCmdSetContainer& CLayoutDatabase::GetCmdSets() const { return m_data->cmdSets; }
CPinTypeGroupContainer& CLayoutDatabase::GetPinTypeGroups() { return m_data->pinTypeGroups; }
const CPinTypeGroupContainer& CLayoutDatabase::GetPinTypeGroups() const { return m_data->pinTypeGroups; }
CSignalGroupContainer& CLayoutDatabase::GetSignalGroups() { return m_data->signalGroups; }
const CSignalGroupContainer& CLayoutDatabase::GetSignalGroups() const { return m_data->signalGroups; }
CSwapGroupContainer& CLayoutDatabase::GetSwapGroups() { return m_data->swapGroups; }
const CSwapGroupContainer& CLayoutDatabase::GetSwapGroups() const { return m_data->swapGroups; }
// Gives a reference to the container itself, so changes made through it reach the undo observers
// attached in the constructor. It must not be used after the database is gone.
CExternalFileContainer& CLayoutDatabase::GetExternalFiles() { return m_data->externalFiles; }
const CExternalFileContainer& CLayoutDatabase::GetExternalFiles() const { return m_data->externalFiles; }
CFileNetSetContainer& CLayoutDatabase::GetFileNetSets() { return m_data->fileNetSets; }
const CFileNetSetContainer& CLayoutDatabase::GetFileNetSets() const { return m_data->fileNetSets; }

}  // namespace db
}  // namespace vek
