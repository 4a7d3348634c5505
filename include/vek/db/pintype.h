#ifndef VEK_DB_PINTYPE_H
#define VEK_DB_PINTYPE_H

// One pin of a component type: its number, name, assigned signal, pad shape,
// side, padstack type and fixed flag, with two derived values that the
// component type keeps (the pin partitions that list it, the engine's
// connection-point descriptor). A handle: copies name the same pin type.
//
// Saved as {PIN_TYPE {ID n} {PIN_NUMBER s}? {PIN_NAME s}? {SIGNAL_NAME s}?
//   {SHAPE ..} {SIDE s} {PADSTACKTYPE s} {FIXED 0|1}}; the three texts are
// written only when not empty, the shape as the one element its writer gives.

#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include <grp/groupid.h>
#include <tcl/object.h>
#include <unrvl2/descriptors.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/recordptr.h>

namespace vek {
namespace db {

class CPinType {
public:
    enum eSide : int { MOUNT = 0, OPPOSITE = 1 };
    enum ePadstackType : int {
        BONDPIN = 0,
        FIDUCIAL = 1,
        MOUNTING_HOLE = 2,
        PARTSTACK = 3,
        PIN_SMD = 4,
        PIN_THROUGH = 5,
        SHEARING_HOLE = 6,
        TOOLING_HOLE = 7,
        VIA = 8
    };
    using id_type = CID<unsigned, CPinType>;
    using groups_type = std::set<grp::HGROUPtag*>;
    using descriptor_type = unrvl2::clientCommunication::ConPointDescriptor;

    // A new pin type with the next pin-type identifier of the manager, no
    // partitions and a default descriptor; nobody is told.
    CPinType(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& pinNumber,
             const std::string& pinName, const std::string& signalName, const CShape& shape, eSide side,
             ePadstackType padstackType, bool fixed);
    // Reads a "PIN_TYPE" list; the identifier is marked as used in the
    // manager. Raises the list library's error without "ID" and the shape
    // reader's errors.
    CPinType(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list);
    // A copy into another database's managers: same identifier (marked as used
    // there), same fields and partitions, a default descriptor, no observers.
    CPinType(CNotifyManager& notifyManager, CIDManager& idManager, const CPinType& other);
    // Share the record.
    CPinType(const CPinType&) = default;
    CPinType& operator=(const CPinType&) = default;
    ~CPinType();

    const id_type& GetID() const;
    const std::string& GetPinNumber() const;
    const std::string& GetPinName() const;
    const std::string& GetSignalName() const;
    const CShape& GetShape() const;
    eSide GetSide() const;
    ePadstackType GetPadstackType() const;
    bool IsFixed() const;
    // The pin partitions that list this pin, by identifier; kept by the
    // membership managers of the owning component type.
    groups_type& getGroups();
    const groups_type& getGroups() const;
    const descriptor_type& getDescripter() const;
    // Replaces the descriptor; nobody is told.
    void setDescripter(const descriptor_type& descriptor);

    // Each setter tells the before-change observers first, also when the
    // value does not change, then writes.
    void SetPinName(const std::string& pinName);
    void SetSignalName(const std::string& signalName);
    void SetSide(eSide side);
    void SetPadstackType(ePadstackType padstackType);
    void SetFixed(bool fixed);

    // Identifiers only.
    bool operator==(const CPinType& other) const;

    void RegisterBeforeChange(CObserver<CPinType>* observer) const;
    void UnRegisterBeforeChange(CObserver<CPinType>* observer) const;

    tcl::CObject GetSaveRepresentation() const;

    // "MOUNT" or "OPPOSITE"; "MOUNT" for any other value.
    static std::string GetSideName(eSide side);
    // The padstack type's text; "PIN_SMD" for any other value.
    static std::string GetPadstackTypeName(ePadstackType padstackType);
    // The padstack type whose text equals the argument with case; PIN_SMD for
    // any other text, the empty one included.
    static ePadstackType GetPadstackTypeEnum(std::string text);

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CPinType(boost::shared_ptr<SRecord> record);
    CRecordPtr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
