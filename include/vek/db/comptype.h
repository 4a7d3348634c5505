#ifndef VEK_DB_COMPTYPE_H
#define VEK_DB_COMPTYPE_H

// A library part as the board sees it: name, part number, FPGA flag, package
// group, outline, rules string, its pin types and signals, its pin partitions
// and signal groups (group library), and the engine's component descriptor.
// Shared through boost::shared_ptr<CCompType>; the handle is not copied.
//
// Saved as {COMPONENT_TYPE {ID n} {NAME s} {ISFPGA 0|1}
//   {PERMANENT_ROTATION_ANGLE n}? {HUDCELLPROP_PACKAGEGROUP s}? {PART_NUMBER s}
//   {REFERENCED_DATABASE_TIMESTAMP n} {OUTLINE_SHAPE ..} {FIXED 0|1}
//   {RULES_STRING s} {PIN_TYPES {PIN_TYPE ..} ..} {SIGNALS {SIGNAL name PCB|notPCB} ..}
//   <pin partitions> <signal groups>}; the rotation only when not 0, the
// package group only when not empty; the groups as the group library writes them.

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <grp/groupid.h>
#include <tcl/object.h>
#include <unrvl2/descriptors.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>

// The group containers are declared only; include <grp/groupscontainer.h> to use them.
namespace grp {
class CPinGroup;
class CSignalGroup;
template <class T>
class CGroupsContainer;
}  // namespace grp

namespace vek {
namespace db {

class CCompType {
public:
    // A signal of the component type: its PCB flag and the signal group that
    // lists it (grp::noGroup(), -1, for none).
    struct SSignalInfo {
        // (false, none)
        SSignalInfo();
        // (isPCB, none)
        SSignalInfo(bool isPCB);
        bool isPCB;
        grp::HGROUPtag* groupId;
    };

    using id_type = CID<unsigned, CCompType>;
    using pin_type_iterator = CEntityIterator<CPinType>;
    using pin_type_const_iterator = CEntityConstIterator<CPinType>;
    using signal_map = std::map<std::string, SSignalInfo>;
    using signal_iterator = signal_map::iterator;
    using signal_const_iterator = signal_map::const_iterator;
    using pin_partitions_type = grp::CGroupsContainer<grp::CPinGroup>;
    using sig_groups_type = grp::CGroupsContainer<grp::CSignalGroup>;
    using descriptor_type = unrvl2::clientCommunication::ComponentTypeDescriptor;

    // A new component type with the next identifier, without pin types or
    // signals; each group container given is cloned, a null one gives an empty
    // container. The record keeps the address of fileName, which must outlive it.
    CCompType(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName,
              const std::string& name, const bool& isFpga, const std::string& partNumber, const CShape& outline,
              bool fixed, const std::string& rulesString, const pin_partitions_type* pinPartitions,
              const sig_groups_type* sigGroups);
    // Reads a "COMPONENT_TYPE" list (see Load); an error leaves the constructor.
    CCompType(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName,
              const tcl::CObject& list);
    // A copy into another database's managers: same identifier (marked as used
    // there), fields, groups (cloned), pin types (copied) and signals; the
    // last-checked time stamp is 0 and the descriptors are computed afresh.
    CCompType(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName,
              const CCompType& other);
    CCompType& operator=(const CCompType&) = delete;
    ~CCompType();

    const id_type& GetID() const;
    const std::string& GetName() const;
    const std::string& GetHudCellPropPkgGroup() const;
    const std::string& GetPartNumber() const;
    const std::string& GetRulesString() const;
    const CShape& GetOutline() const;
    bool IsFixed() const;
    bool IsFpga() const;
    bool IsLib() const;
    int getPermanentRotation() const;
    long getTimeStamp() const;
    long getLastCheckedTimeStamp() const;
    // Always (0, 0).
    cpp::CPoint GetOrigin() const;
    const descriptor_type& getCompDescriptor() const;

    // These four tell the before-change observers first, then write.
    void SetName(const std::string& name);
    void SetHudCellPropPkgGroup(const std::string& packageGroup);
    void SetFixed(bool fixed);
    void SetRulesString(const std::string& rulesString);
    // These three tell nobody.
    void setPermanentRotation(int angle);
    void setTimeStamp(const long& timeStamp);
    void setLastCheckedTimeStamp(const long& timeStamp);

    // A new pin type with the record's managers; empty, and nobody told, when
    // the pin number is not empty and FindPinTypeByNumber finds it. Otherwise
    // the before-change observers are told first.
    boost::shared_ptr<CPinType> AddPinType(const std::string& pinNumber, const std::string& pinName,
                                           const std::string& signalName, const CShape& shape,
                                           CPinType::eSide side, CPinType::ePadstackType padstackType, bool fixed);
    // When held: before-change, then the pin type and its pin-number entry go.
    void RemovePinType(const CPinType::id_type& id);
    // Before-change (always), then the signal is inserted; a held name keeps its record.
    void AddSignal(const std::string& name, const SSignalInfo& info);
    // Before-change (always), then the signal is erased when held.
    void RemoveSignal(const std::string& name);

    // Clones the partitions into the record and rebuilds every pin type's
    // partition set from their member lists; tells nobody.
    void setPinPartitions(const pin_partitions_type& pinPartitions);
    // Clones the signal groups and rebuilds every signal's group; tells nobody.
    void setSigGroups(const sig_groups_type& sigGroups);

    // Resets every field but the identifier, the time stamps, the groups and
    // the observers, then reads the list; identifiers read are marked as used
    // in idManager. Raises the list library's error without "ID" or "NAME", the
    // shape and pin-type errors, and std::runtime_error with the group
    // library's text when it cannot read the groups; what was read before an
    // error stays. Tells nobody.
    void Load(CIDManager& idManager, const tcl::CObject& list);
    tcl::CObject GetSaveRepresentation() const;

    // Identifier order.
    pin_type_iterator PinTypeBegin();
    pin_type_iterator PinTypeEnd();
    pin_type_const_iterator PinTypeBegin() const;
    pin_type_const_iterator PinTypeEnd() const;
    // PinTypeEnd() when not held.
    pin_type_iterator GetPinType(const CPinType::id_type& id);
    pin_type_const_iterator GetPinType(const CPinType::id_type& id) const;
    // The pin type with exactly this pin number (through the index), else the
    // first in identifier order whose number equals it without case, else PinTypeEnd().
    pin_type_iterator FindPinTypeByNumber(const std::string& number);
    pin_type_const_iterator FindPinTypeByNumber(const std::string& number) const;
    // The one pin type whose signal name equals the text without case. With
    // two or more: PinTypeEnd(), and *ambiguous (when given) becomes true; it
    // is never set to false.
    pin_type_iterator FindPinTypeBySignal(const std::string& signal, bool* ambiguous);
    pin_type_const_iterator FindPinTypeBySignal(const std::string& signal, bool* ambiguous) const;

    // Name order (byte values, with case).
    signal_iterator SignalBegin();
    signal_iterator SignalEnd();
    signal_const_iterator SignalBegin() const;
    signal_const_iterator SignalEnd() const;
    // The name exactly, with case.
    bool SignalExists(const std::string& name) const;
    // The record of the signal; for an unknown name a default record (false,
    // none) of no signal, which writing through the mutable form never changes
    // for a later call.
    const SSignalInfo& GetSignalInfo(const std::string& name) const;
    SSignalInfo& GetSignalInfo(const std::string& name);

    pin_partitions_type& getPinPartitions();
    const pin_partitions_type& getPinPartitions() const;
    sig_groups_type& getSigGroups();
    const sig_groups_type& getSigGroups() const;

    // Computes the component descriptor (box around the pin centres, widened
    // by 1) and each pin type's side, distance and first partition. Without
    // pin types nothing changes; a pin in no side's triangle keeps its descriptor.
    void calculateCompAndPinDescriptors();
    // Appends the pins grouped by side, nearest first, to the text file; a
    // file that cannot be opened is left alone, silently.
    void dump(const std::string& fileName);

    // Identifiers only.
    bool operator==(const CCompType& other) const;

    void RegisterBeforeChange(CObserver<CCompType>* observer) const;
    void UnRegisterBeforeChange(CObserver<CCompType>* observer) const;

private:
    friend struct detail::CRecordAccess;
    // A held notification keeps its own handle on the component type.
    friend class CNotifier<CCompType>::CHoldedNotify;
    struct SRecord;
    explicit CCompType(boost::shared_ptr<SRecord> record);
    CCompType(const CCompType&) = default;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
