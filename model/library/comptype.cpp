/*
 * Implements a component type: its attributes, pin types and signals, and the two group containers
 * that sort pins and signals. Reading a list fills the fields through one format, then loads the
 * groups, whose members refer to the pin types and signals just read, and last recomputes the
 * descriptors. Name, package group, fixed flag and rules notify before they are stored; rotation
 * and time stamps are stored without notice. An index from pin number to identifier is kept beside
 * the pin types and has to follow each addition and removal.
 */
#include <vek/db/comptype.h>

#include <stdexcept>
#include <utility>

#include <boost/make_shared.hpp>

#include <cpp/convert.h>
#include <grp/groups.h>
#include <grp/groupscontainer.h>

#include <vek/db/groupmembers.h>

#include "model/base/detail/bindingwatch.h"
#include "model/base/detail/pool.h"
#include "model/base/detail/savelist.h"
#include "model/base/shapefield.h"
#include "model/library/detail/comptyperecord.h"

namespace vek {
namespace db {

namespace {

char const* const cKeyword = "COMPONENT_TYPE";
// Names the sublist in the core and also the bare list written when there are no pin types, so
// both forms carry the same keyword.
char const* const cPinTypes = "PIN_TYPES";
char const* const cSignals = "SIGNALS";
char const* const cSignal = "SIGNAL";
char const* const cPcb = "PCB";
// Written for a signal that is not PCB, but never compared on reading: whatever differs from cPcb
// counts as not PCB.
char const* const cNotPcb = "notPCB";

struct SLongCodec {
    using value_type = long;
    static long FromText(std::string const& text) { return cpp::toLong(text); }
    static void Push(tcl::CObject& out, long v) { out.push_back(v); }
};

// An optional scalar whose absence reads as the conversion of the empty text.
template <class Codec>
struct SAbsentAsEmptyField : detail::SScalarField<Codec> {
    // The presence and default arguments are unnamed because they are not consulted. The value is
    // assigned even if the key is missing, so a completed reload never keeps the old time stamp,
    // although Reset leaves that field alone.
    template <class M, class Marks>
    static bool Read(M& value, tcl::CObject const& list, std::string const& key, detail::EPresence,
                     std::string const&, Marks const&)
    {
        value = Codec::FromText(tcl::ListFile::OptionalString(key, list));
        return true;
    }
};

struct SNonZero {
    bool operator()(int v) const { return v != 0; }
};

// The rows of the list, each written once; the reader takes the rotation
// right after the identifier, the writer after the FPGA flag.
template <class R>
struct SCompTypeList {
    static auto id() { return detail::ownId("ID", &R::m_id); }
    static auto rotation()
    {
        // A rotation of 0 is left out of the saved list, while 90 is written. On a reload a
        // missing row means 0, because Reset has put 0 there beforehand.
        return detail::integer("PERMANENT_ROTATION_ANGLE", &R::m_permanentRotation).Optional().WrittenWhen(SNonZero());
    }
    static auto name() { return detail::text("NAME", &R::m_name); }
    static auto isFpga() { return detail::flag("ISFPGA", &R::m_isFpga).Optional(); }
    static auto packageGroup()
    {
        return detail::text("HUDCELLPROP_PACKAGEGROUP", &R::m_packageGroup).Optional().WrittenUnlessEmpty();
    }
    static auto partNumber() { return detail::text("PART_NUMBER", &R::m_partNumber).Optional(); }
    static auto timeStamp()
    {
        return detail::CField<R, long, SAbsentAsEmptyField<SLongCodec>>("REFERENCED_DATABASE_TIMESTAMP",
                                                                        &R::m_timeStamp);
    }
    static auto outline() { return detail::shape("OUTLINE_SHAPE", &R::m_outline); }
    static auto fixed() { return detail::flag("FIXED", &R::m_fixed).Optional(); }
    static auto rules() { return detail::text("RULES_STRING", &R::m_rulesString).Optional(); }
    static auto pinTypes()
    {
        // Each element becomes a pin type made with the record's own managers and then passes
        // through Adopt. Without that step a pin type would be missing from the number index and
        // its changes would not reach the forwarder.
        return detail::custom(
            [](R& r, tcl::CObject const& list, std::string const&, auto const&) {
                auto build = [&r](tcl::CObject const& element) {
                    return detail::makeEntity<CPinType>(*r.m_notifyManager, *r.m_idManager, element);
                };
                auto adopt = [&r](boost::shared_ptr<CPinType> const& pinType) { r.Adopt(pinType); };
                r.m_pinTypes.Load(list, build, adopt);
            },
            [](R const& r, tcl::CObject& out) {
                // The keyword alone when there is no pin type.
                out.push_back(r.m_pinTypes.Empty() ? tcl::CObject(tcl::CList(cPinTypes))
                                                   : r.m_pinTypes.GetSaveRepresentation());
            });
    }
    static auto signals()
    {
        return detail::custom(
            [](R& r, tcl::CObject const& list, std::string const&, auto const&) {
                tcl::CObject sub;
                if (!detail::optionalList(sub, list, cSignals))
                    return;
                detail::forEachElement(sub, cSignal, [&r](tcl::CObject const& element) {
                    // Item 1 is the name and item 2 the kind. SIGNAL A PCB gives true; SIGNAL A
                    // notPCB and the short form SIGNAL A both give false. The size check keeps the
                    // short form from being read past its end.
                    bool const pcb = element.size() > 2 && element[2].StringGet() == cPcb;
                    // The signal starts without a group; membership comes from the signal groups
                    // that are loaded afterwards. As emplace does not overwrite, a name listed
                    // twice leaves the first entry as it was.
                    r.m_signals.emplace(element[1].StringGet(), CCompType::SSignalInfo(pcb));
                });
            },
            [](R const& r, tcl::CObject& out) {
                // The sublist is written even when there are no signals, though the reader also
                // accepts a list without it. Group numbers are not written here, because the
                // signal groups are saved separately.
                tcl::CObject sub = tcl::CList(cSignals);
                for (auto const& signal : r.m_signals) {
                    tcl::CObject element = tcl::CList(cSignal);
                    element.push_back(signal.first);
                    element.push_back(signal.second.isPCB ? cPcb : cNotPcb);
                    sub.push_back(element);
                }
                out.push_back(sub);
            });
    }

    // Both formats draw on the same row functions but list them separately. A new row has to go
    // into both calls, or it would be read and never saved, or saved and never read.
    static auto const& ReadFormat()
    {
        static auto const f = detail::listFormat(cKeyword, cKeyword, id(), rotation(), name(), isFpga(),
                                                 packageGroup(), partNumber(), timeStamp(), outline(), fixed(),
                                                 rules(), pinTypes(), signals());
        return f;
    }
    static auto const& WriteFormat()
    {
        static auto const f = detail::listFormat(cKeyword, cKeyword, id(), name(), isFpga(), rotation(),
                                                 packageGroup(), partNumber(), timeStamp(), outline(), fixed(),
                                                 rules(), pinTypes(), signals());
        return f;
    }
};

// Runs a group-library loader; its false result becomes std::runtime_error
// with the library's error text.
template <class Loader, class Groups, class Members>
void loadGroups(Loader load, tcl::CObject const& list, Groups& groups, Members& members)
{
    // Unknown members are no error here: no warnings are collected.
    std::string error;
    // Failure leaves by exception. In the list constructor no component type comes into being; in
    // Load the fields replaced before that point are not rolled back.
    if (!load(list, groups, members, nullptr, &error))
        throw std::runtime_error(error);
}

// Rebuilds memberships from the groups' member lists, leaving the lists alone.
template <class Members, class Groups>
void rebuildMembers(CCompType& compType, Groups& groups)
{
    // The loop below walks the groups' own member lists, so addMember must not change them
    // meanwhile. That is the mode chosen with true, where Read passes false.
    Members members(&compType, &groups, true);
    for (auto const& entry : groups)
        for (std::string const& key : entry.second->getMembers().members())
            members.addMember(key, *entry.second);
}

// The pin type with exactly this number through the index, else the first in
// identifier order whose number equals it without case.
template <class Core, class Record>
auto findByNumber(Core& pinTypes, Record const& r, std::string const& number)
{
    // The index is exact about case. With pin types A1 and a1, the text a1 finds a1 here; with A1
    // alone it misses and the walk below finds A1.
    auto const indexed = r.m_pinNumbers.find(number);
    if (indexed != r.m_pinNumbers.end()) {
        auto const it = pinTypes.Find(indexed->second);
        // An entry whose identifier is no longer held is passed over, and the search goes on
        // without case.
        if (it != pinTypes.End())
            return it;
    }
    auto found = pinTypes.End();
    pinTypes.template ForEachIndexed<SPinTypesByNumber>(number, [&found](auto it) {
        // Returning false ends the walk at the first match, which is what makes the lowest
        // identifier win.
        found = it;
        return false;
    });
    return found;
}

// The only pin type whose signal equals the text without case; with two or
// more, none, and the flag is set.
template <class Core>
auto findBySignal(Core& pinTypes, std::string const& signal, bool* ambiguous)
{
    auto found = pinTypes.End();
    bool several = false;
    pinTypes.template ForEachIndexed<SPinTypesBySignal>(signal, [&](auto it) {
        // On the first match found still equals End, so several stays false and the walk goes on.
        // A second match sees an iterator in found, sets several and stops; further matches would
        // change nothing.
        several = found != pinTypes.End();
        found = it;
        return !several;
    });
    if (!several)
        return found;
    // The flag is only ever set to true, never cleared, so the caller has to initialise it. A null
    // pointer is accepted by callers that do not care why nothing was found.
    if (ambiguous)
        *ambiguous = true;
    return pinTypes.End();
}

}  // namespace

CCompType::SSignalInfo::SSignalInfo() : isPCB(false), groupId(grp::noGroup()) {}

CCompType::SSignalInfo::SSignalInfo(bool isPCB) : isPCB(isPCB), groupId(grp::noGroup()) {}

// The identifier manager and the file name are kept by address, so both must outlive the record; a
// temporary string must not be passed as fileName. The two group containers start out empty, not
// null, so they can be dereferenced from the beginning.
CCompType::SRecord::SRecord(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName)
    : CEntityRecord(notifyManager),
      m_idManager(&idManager),
      m_fileName(&fileName),
      m_pinTypeForwarder(*this),
      m_pinTypes(notifyManager, idManager, cPinTypes, "PIN_TYPE"),
      m_pinPartitions(boost::make_shared<pin_partitions_type>()),
      m_sigGroups(boost::make_shared<sig_groups_type>())
{
}

// Prepares the record for another Read, which may leave fields untouched when their optional rows
// are missing. The group containers are not handled here, because Read clears each one just before
// it loads it.
void CCompType::SRecord::Reset()
{
    m_name.clear();
    m_packageGroup.clear();
    m_partNumber.clear();
    m_rulesString.clear();
    m_isFpga = false;
    m_fixed = false;
    m_outline = CShape();
    m_permanentRotation = 0;
    m_pinTypes.ClearSilently();
    // Has to go together with the pin types, or numbers would lead to identifiers that are no
    // longer held.
    m_pinNumbers.clear();
    m_signals.clear();
}

// The list constructor calls this while self is still being built, which works because m_record is
// already set by then.
void CCompType::SRecord::Read(CCompType& self, CIDManager& marks, const tcl::CObject& list)
{
    SCompTypeList<SRecord>::ReadFormat().Read(*this, list, detail::CIdManagerMarks{marks});

    // The pin types and signals just read belong to no group yet.
    m_pinPartitions->clear();
    // Built only after the fields have been read, as the members of a partition are pin types of
    // self.
    CHcxPinGroupMembersManager pinMembers(&self, m_pinPartitions.get(), false);
    loadGroups(grp::loadPartitions, list, *m_pinPartitions, pinMembers);

    m_sigGroups->clear();
    CHcxSigGroupMembersManager sigMembers(&self, m_sigGroups.get(), false);
    loadGroups(grp::loadSignalGroups, list, *m_sigGroups, sigMembers);

    // Comes last because the pin types, signals and groups must be complete by then.
    self.calculateCompAndPinDescriptors();
}

void CCompType::SRecord::Adopt(const boost::shared_ptr<CPinType>& pinType)
{
    // Assignment lets the latest pin type own a number: if identifiers 3 and 5 both carry number
    // 7, adopted in that order, the entry for 7 ends at 5. RemovePinType allows for this.
    m_pinNumbers[pinType->GetPinNumber()] = pinType->GetID();
    pinType->RegisterBeforeChange(&m_pinTypeForwarder);
}

// Adopt is handed over as a callback, so indexing and observer registration are part of taking the
// pin type in. AddPinType turns a false result into a null pointer.
bool CCompType::SRecord::TakeInPinType(const boost::shared_ptr<CPinType>& pinType)
{
    return m_pinTypes.TakeIn(pinType, false, [this](boost::shared_ptr<CPinType> const& p) { Adopt(p); });
}

// Gives the key watch helpers the watch inside the record, the same one that Load uses to announce
// a change of key.
template <>
detail::CKeyWatch& detail::SKeyWatchOf<CCompType>::Get(CCompType const& compType)
{
    return CRecordAccess::Record(compType).m_keyWatch;
}

CCompType::CCompType(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CCompType::CCompType(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName,
                     const std::string& name, const bool& isFpga, const std::string& partNumber,
                     const CShape& outline, bool fixed, const std::string& rulesString,
                     const pin_partitions_type* pinPartitions, const sig_groups_type* sigGroups)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager, fileName))
{
    SRecord& r = *m_record;
    r.m_id = idManager.GetCompTypeIdGenerator().GetNextID(true);
    r.m_name = name;
    r.m_isFpga = isFpga;
    r.m_partNumber = partNumber;
    r.m_outline = outline;
    r.m_fixed = fixed;
    r.m_rulesString = rulesString;
    // A null argument keeps the empty container made by the record. A given one is cloned, so
    // later changes to the caller's container do not show here. There are no pin types or signals
    // yet, hence no memberships to rebuild.
    if (pinPartitions)
        r.m_pinPartitions = pinPartitions->clone();
    if (sigGroups)
        r.m_sigGroups = sigGroups->clone();
}

CCompType::CCompType(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName,
                     const tcl::CObject& list)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager, fileName))
{
    // No Reset is needed ahead of this, since the record has just been made.
    m_record->Read(*this, idManager, list);
}

CCompType::CCompType(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName,
                     const CCompType& other)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager, fileName))
{
    SRecord& r = *m_record;
    SRecord const& from = *other.m_record;
    r.m_id = from.m_id;
    // The copy keeps the identifier of its source, so this manager's generator must be told that
    // it is taken.
    idManager.GetCompTypeIdGenerator().MarkIDAsUsed(from.m_id);
    r.m_name = from.m_name;
    r.m_isFpga = from.m_isFpga;
    r.m_packageGroup = from.m_packageGroup;
    r.m_partNumber = from.m_partNumber;
    r.m_timeStamp = from.m_timeStamp;
    r.m_outline = from.m_outline;
    r.m_fixed = from.m_fixed;
    r.m_rulesString = from.m_rulesString;
    r.m_permanentRotation = from.m_permanentRotation;
    r.m_pinPartitions = from.m_pinPartitions->clone();
    r.m_sigGroups = from.m_sigGroups->clone();
    r.m_descriptor = from.m_descriptor;
    // Pin types are duplicated, not shared, so changing one does not touch the source. Taking them
    // in builds the number index anew in map order.
    for (auto const& entry : from.m_pinTypes.Map())
        r.TakeInPinType(detail::makeEntity<CPinType>(notifyManager, idManager, *entry.second));
    // The entries bring their group numbers along, which refer to the signal groups cloned above.
    r.m_signals = from.m_signals;
    calculateCompAndPinDescriptors();
}

CCompType::~CCompType() = default;

const CCompType::id_type& CCompType::GetID() const { return m_record->m_id; }
const std::string& CCompType::GetName() const { return m_record->m_name; }
const std::string& CCompType::GetHudCellPropPkgGroup() const { return m_record->m_packageGroup; }
const std::string& CCompType::GetPartNumber() const { return m_record->m_partNumber; }
const std::string& CCompType::GetRulesString() const { return m_record->m_rulesString; }
const CShape& CCompType::GetOutline() const { return m_record->m_outline; }
bool CCompType::IsFixed() const { return m_record->m_fixed; }
bool CCompType::IsFpga() const { return m_record->m_isFpga; }
// Not stored anywhere: a component type counts as library exactly when its FPGA flag is off.
bool CCompType::IsLib() const { return !IsFpga(); }
int CCompType::getPermanentRotation() const { return m_record->m_permanentRotation; }
long CCompType::getTimeStamp() const { return m_record->m_timeStamp; }
long CCompType::getLastCheckedTimeStamp() const { return m_record->m_lastCheckedTimeStamp; }
cpp::CPoint CCompType::GetOrigin() const { return cpp::CPoint(0, 0); }
const CCompType::descriptor_type& CCompType::getCompDescriptor() const { return m_record->m_descriptor; }

void CCompType::SetName(const std::string& name)
{
    // The name is treated as a key and so goes through the key variant, unlike the three setters
    // that follow.
    detail::notifyThenSetKey(*m_record, &SRecord::m_name, name);
}

void CCompType::SetHudCellPropPkgGroup(const std::string& packageGroup)
{
    detail::notifyThenSet(*m_record, &SRecord::m_packageGroup, packageGroup);
}

void CCompType::SetFixed(bool fixed)
{
    detail::notifyThenSet(*m_record, &SRecord::m_fixed, fixed);
}

void CCompType::SetRulesString(const std::string& rulesString)
{
    detail::notifyThenSet(*m_record, &SRecord::m_rulesString, rulesString);
}

void CCompType::setPermanentRotation(int angle) { m_record->m_permanentRotation = angle; }
void CCompType::setTimeStamp(const long& timeStamp) { m_record->m_timeStamp = timeStamp; }
void CCompType::setLastCheckedTimeStamp(const long& timeStamp) { m_record->m_lastCheckedTimeStamp = timeStamp; }

boost::shared_ptr<CPinType> CCompType::AddPinType(const std::string& pinNumber, const std::string& pinName,
                                                  const std::string& signalName, const CShape& shape,
                                                  CPinType::eSide side, CPinType::ePadstackType padstackType,
                                                  bool fixed)
{
    // Refuses a number already in use before anyone is notified. The lookup ignores case as a
    // fallback, so a1 is refused when A1 exists. Empty numbers are exempt, so several pin types
    // may go without one.
    if (!pinNumber.empty() && FindPinTypeByNumber(pinNumber) != PinTypeEnd())
        return boost::shared_ptr<CPinType>();
    detail::touchBindings();
    m_record->m_beforeChange.Notify(*this);
    // Taken after Notify, because a reference from before could be stale if an observer made this
    // handle point to another record.
    SRecord& r = *m_record;
    auto const pinType = detail::makeEntity<CPinType>(*r.m_notifyManager, *r.m_idManager, pinNumber, pinName,
                                                      signalName, shape, side, padstackType, fixed);
    // A refused pin type also comes back as null, so callers have to check the result in both
    // cases.
    return r.TakeInPinType(pinType) ? pinType : boost::shared_ptr<CPinType>();
}

void CCompType::RemovePinType(const CPinType::id_type& id)
{
    // An unknown identifier ends here, so observers hear only of removals that have something to
    // remove.
    if (!m_record->m_pinTypes.Holds(id))
        return;
    detail::touchBindings();
    m_record->m_beforeChange.Notify(*this);
    SRecord& r = *m_record;
    r.m_pinTypes.Remove(id, [&r](boost::shared_ptr<CPinType> const& pinType) {
        // Another pin type of the same number may own the entry; it keeps it.
        auto const indexed = r.m_pinNumbers.find(pinType->GetPinNumber());
        // Say identifiers 3 and 5 share number 7 and the entry points at 5. Removing 3 leaves the
        // entry alone. Removing 5 erases it, and a lookup of 7 then reaches 3 through the search
        // without case.
        if (indexed != r.m_pinNumbers.end() && indexed->second == pinType->GetID())
            r.m_pinNumbers.erase(indexed);
    });
}

void CCompType::AddSignal(const std::string& name, const SSignalInfo& info)
{
    m_record->m_beforeChange.Notify(*this);
    // An existing name keeps its old info, since emplace does not overwrite, yet observers have
    // been notified all the same.
    m_record->m_signals.emplace(name, info);
}

void CCompType::RemoveSignal(const std::string& name)
{
    m_record->m_beforeChange.Notify(*this);
    // Erasing an unknown name does nothing, though the notification has already gone out.
    m_record->m_signals.erase(name);
}

void CCompType::setPinPartitions(const pin_partitions_type& pinPartitions)
{
    // Cloned before the old container goes: the argument may be that container.
    boost::shared_ptr<pin_partitions_type> clone = pinPartitions.clone();
    m_record->m_pinPartitions = clone;
    // Pin types still hold memberships in the groups of the former container. These must go before
    // the rebuild, or they would mix with the new ones.
    for (auto const& entry : m_record->m_pinTypes.Map())
        entry.second->getGroups().clear();
    // Works on the clone and not on the argument, so memberships refer to groups that this
    // component type owns.
    rebuildMembers<CHcxPinGroupMembersManager>(*this, *clone);
}

void CCompType::setSigGroups(const sig_groups_type& sigGroups)
{
    boost::shared_ptr<sig_groups_type> clone = sigGroups.clone();
    m_record->m_sigGroups = clone;
    // Without this, a signal that is in no group of the new container would keep the number of its
    // former group.
    for (auto& signal : m_record->m_signals)
        signal.second.groupId = grp::noGroup();
    rebuildMembers<CHcxSigGroupMembersManager>(*this, *clone);
}

void CCompType::Load(CIDManager& idManager, const tcl::CObject& list)
{
    detail::touchBindings();
    // The named object lasts until Load returns, so the name change made by Reset and Read falls
    // within its lifetime, also when Read throws.
    detail::CKeyChange const change(m_record->m_keyWatch);
    m_record->Reset();
    m_record->Read(*this, idManager, list);
}

tcl::CObject CCompType::GetSaveRepresentation() const
{
    tcl::CObject out = SCompTypeList<SRecord>::WriteFormat().Write(*m_record);
    // Partitions and signal groups are appended to the same list as the fields, which is where
    // Read looks for them, as it passes the whole list to the group loaders.
    grp::savePartitions(&out, *m_record->m_pinPartitions);
    grp::saveSignalGroups(&out, *m_record->m_sigGroups);
    return out;
}

CCompType::pin_type_iterator CCompType::PinTypeBegin() { return m_record->m_pinTypes.Begin(); }
CCompType::pin_type_iterator CCompType::PinTypeEnd() { return m_record->m_pinTypes.End(); }
CCompType::pin_type_const_iterator CCompType::PinTypeBegin() const { return std::as_const(m_record->m_pinTypes).Begin(); }
CCompType::pin_type_const_iterator CCompType::PinTypeEnd() const { return std::as_const(m_record->m_pinTypes).End(); }

CCompType::pin_type_iterator CCompType::GetPinType(const CPinType::id_type& id)
{
    return m_record->m_pinTypes.Find(id);
}
CCompType::pin_type_const_iterator CCompType::GetPinType(const CPinType::id_type& id) const
{
    return std::as_const(m_record->m_pinTypes).Find(id);
}

CCompType::pin_type_iterator CCompType::FindPinTypeByNumber(const std::string& number)
{
    return findByNumber(m_record->m_pinTypes, *m_record, number);
}
CCompType::pin_type_const_iterator CCompType::FindPinTypeByNumber(const std::string& number) const
{
    // The const core makes the shared template return const iterators, so both overloads follow
    // the same search rules.
    return findByNumber(std::as_const(m_record->m_pinTypes), *m_record, number);
}

CCompType::pin_type_iterator CCompType::FindPinTypeBySignal(const std::string& signal, bool* ambiguous)
{
    return findBySignal(m_record->m_pinTypes, signal, ambiguous);
}
CCompType::pin_type_const_iterator CCompType::FindPinTypeBySignal(const std::string& signal, bool* ambiguous) const
{
    return findBySignal(std::as_const(m_record->m_pinTypes), signal, ambiguous);
}

CCompType::signal_iterator CCompType::SignalBegin() { return m_record->m_signals.begin(); }
CCompType::signal_iterator CCompType::SignalEnd() { return m_record->m_signals.end(); }
CCompType::signal_const_iterator CCompType::SignalBegin() const { return m_record->m_signals.cbegin(); }
CCompType::signal_const_iterator CCompType::SignalEnd() const { return m_record->m_signals.cend(); }

bool CCompType::SignalExists(const std::string& name) const { return m_record->m_signals.count(name) != 0; }

const CCompType::SSignalInfo& CCompType::GetSignalInfo(const std::string& name) const
{
    // Static because a reference is returned. An unknown name reads as not PCB and without a
    // group, just like a real entry with those values; SignalExists tells the two apart.
    static SSignalInfo const none;
    auto const it = m_record->m_signals.find(name);
    return it == m_record->m_signals.end() ? none : it->second;
}

CCompType::SSignalInfo& CCompType::GetSignalInfo(const std::string& name)
{
    auto const it = m_record->m_signals.find(name);
    if (it != m_record->m_signals.end())
        return it->second;
    // A miss hands out a scratch entry kept in the record. Writing to it adds no signal, and the
    // next miss resets it, so a reference from an earlier miss changes under its holder.
    m_record->m_noSignal = SSignalInfo();
    return m_record->m_noSignal;
}

// The reference leads into the current container. Do not keep it across setPinPartitions, which
// puts a clone in its place.
CCompType::pin_partitions_type& CCompType::getPinPartitions() { return *m_record->m_pinPartitions; }
const CCompType::pin_partitions_type& CCompType::getPinPartitions() const { return *m_record->m_pinPartitions; }
CCompType::sig_groups_type& CCompType::getSigGroups() { return *m_record->m_sigGroups; }
const CCompType::sig_groups_type& CCompType::getSigGroups() const { return *m_record->m_sigGroups; }

// Only identifiers count, so a copy equals its source even after its name or pin types have
// changed.
bool CCompType::operator==(const CCompType& other) const { return GetID() == other.GetID(); }

// Const because only the observer list behind the handle changes. That list belongs to the record,
// so handles sharing the record share their observers.
void CCompType::RegisterBeforeChange(CObserver<CCompType>* observer) const
{
    m_record->m_beforeChange.Register(observer);
}

void CCompType::UnRegisterBeforeChange(CObserver<CCompType>* observer) const
{
    m_record->m_beforeChange.UnRegister(observer);
}

}  // namespace db
}  // namespace vek
