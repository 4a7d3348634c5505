#include <vek/db/pintype.h>

#include <iterator>
#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/bindingwatch.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/recordblock.h"
#include "model/base/detail/keyindex.h"
#include "model/library/detail/comptyperecord.h"
#include "model/base/detail/savelist.h"
#include "model/base/shapefield.h"

namespace vek {
namespace db {

namespace {

// The padstack texts in value order.
char const* const cPadstackNames[] = {"BONDPIN",     "FIDUCIAL",      "MOUNTING_HOLE", "PARTSTACK", "PIN_SMD",
                                      "PIN_THROUGH", "SHEARING_HOLE", "TOOLING_HOLE",  "VIA"};
// Taken from the table itself, so the loops and range checks below follow when a name is added.
int const cPadstackCount = static_cast<int>(std::size(cPadstackNames));

// Only the exact text "OPPOSITE" names the opposite side.
struct SSideCodec {
    using value_type = CPinType::eSide;
    // Reading never fails: "opposite" in lower case becomes MOUNT and is saved as "MOUNT".
    static value_type FromText(std::string const& text)
    {
        return text == "OPPOSITE" ? CPinType::OPPOSITE : CPinType::MOUNT;
    }
    static void Push(tcl::CObject& out, value_type v) { out.push_back(CPinType::GetSideName(v)); }
};

// Both directions use the lookups of CPinType, so unknown text such as "VIAS" reads as PIN_SMD
// instead of raising an error.
struct SPadstackCodec {
    using value_type = CPinType::ePadstackType;
    static value_type FromText(std::string const& text) { return CPinType::GetPadstackTypeEnum(text); }
    static void Push(tcl::CObject& out, value_type v) { out.push_back(CPinType::GetPadstackTypeName(v)); }
};

}  // namespace

struct CPinType::SRecord : detail::CEntityRecord<CPinType> {
    explicit SRecord(CNotifyManager& nm) : CEntityRecord(nm) {}

    static auto const& Format()
    {
        using namespace detail;
        // Built on the first call and then shared by all records. Apart from the ID, SHAPE is the
        // one field not marked Optional(). The three texts are left out of a saved list when
        // empty, so a pin type without a signal has no SIGNAL_NAME entry.
        static auto const f = listFormat(
            "PIN_TYPE", "PIN_TYPE",
            ownId("ID", &SRecord::m_id),
            text("PIN_NUMBER", &SRecord::m_pinNumber).Optional().WrittenUnlessEmpty(),
            text("PIN_NAME", &SRecord::m_pinName).Optional().WrittenUnlessEmpty(),
            text("SIGNAL_NAME", &SRecord::m_signalName).Optional().WrittenUnlessEmpty(),
            shape("SHAPE", &SRecord::m_shape),
            CField<SRecord, eSide, SScalarField<SSideCodec>>("SIDE", &SRecord::m_side).Optional(),
            CField<SRecord, ePadstackType, SScalarField<SPadstackCodec>>("PADSTACKTYPE", &SRecord::m_padstackType)
                .Optional(),
            flag("FIXED", &SRecord::m_fixed).Optional());
        return f;
    }

    std::string m_pinNumber;
    std::string m_pinName;
    std::string m_signalName;
    CShape m_shape;
    eSide m_side = MOUNT;
    // What an absent "PADSTACKTYPE" reads as.
    ePadstackType m_padstackType = PIN_SMD;
    bool m_fixed = false;
    groups_type m_groups;
    descriptor_type m_descriptor;
    // The component type's index by signal.
    detail::CKeyWatch m_keyWatch;
};

template <>
detail::CKeyWatch& detail::SKeyWatchOf<CPinType>::Get(CPinType const& pinType)
{
    return CRecordAccess::Record(pinType).m_keyWatch;
}

// How a handle kept in the record's block is made and copied.
template struct detail::SRecordBlock<CPinType::SRecord>;

// Shares the given record instead of copying it: handles made from the same record see each
// other's changes.
CPinType::CPinType(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CPinType::CPinType(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& pinNumber,
                   const std::string& pinName, const std::string& signalName, const CShape& shape, eSide side,
                   ePadstackType padstackType, bool fixed)
    : m_record(detail::newRecord<SRecord>(idManager, notifyManager))
{
    m_record->m_id = idManager.GetPinTypeIdGenerator().GetNextID(true);
    m_record->m_pinNumber = pinNumber;
    m_record->m_pinName = pinName;
    m_record->m_signalName = signalName;
    m_record->m_shape = shape;
    m_record->m_side = side;
    m_record->m_padstackType = padstackType;
    m_record->m_fixed = fixed;
}

CPinType::CPinType(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list)
    : m_record(detail::newRecord<SRecord>(idManager, notifyManager))
{
    SRecord::Format().Read(*m_record, list, detail::CIdManagerMarks{idManager});
}

CPinType::CPinType(CNotifyManager& notifyManager, CIDManager& idManager, const CPinType& other)
    : m_record(detail::newRecord<SRecord>(idManager, notifyManager))
{
    SRecord const& from = *other.m_record;
    m_record->m_id = from.m_id;
    idManager.GetPinTypeIdGenerator().MarkIDAsUsed(from.m_id);
    m_record->m_pinNumber = from.m_pinNumber;
    m_record->m_pinName = from.m_pinName;
    m_record->m_signalName = from.m_signalName;
    m_record->m_shape = from.m_shape;
    m_record->m_side = from.m_side;
    m_record->m_padstackType = from.m_padstackType;
    m_record->m_fixed = from.m_fixed;
    m_record->m_groups = from.m_groups;
}

CPinType::~CPinType() = default;

const CPinType::id_type& CPinType::GetID() const { return m_record->m_id; }
const std::string& CPinType::GetPinNumber() const { return m_record->m_pinNumber; }
const std::string& CPinType::GetPinName() const { return m_record->m_pinName; }
const std::string& CPinType::GetSignalName() const { return m_record->m_signalName; }
const CShape& CPinType::GetShape() const { return m_record->m_shape; }
CPinType::eSide CPinType::GetSide() const { return m_record->m_side; }
CPinType::ePadstackType CPinType::GetPadstackType() const { return m_record->m_padstackType; }
bool CPinType::IsFixed() const { return m_record->m_fixed; }
// Gives out the container itself; the pin group manager inserts and erases group IDs through it,
// bypassing notifyThenSet.
CPinType::groups_type& CPinType::getGroups() { return m_record->m_groups; }
const CPinType::groups_type& CPinType::getGroups() const { return m_record->m_groups; }
const CPinType::descriptor_type& CPinType::getDescripter() const { return m_record->m_descriptor; }
// Assigned directly, so unlike the setters below this doesn't go through notifyThenSet.
void CPinType::setDescripter(const descriptor_type& descriptor) { m_record->m_descriptor = descriptor; }

void CPinType::SetPinName(const std::string& pinName)
{
    detail::notifyThenSet(*m_record, &SRecord::m_pinName, pinName);
}

void CPinType::SetSignalName(const std::string& signalName)
{
    detail::touchBindings();
    detail::notifyThenSetKey(*m_record, &SRecord::m_signalName, signalName);
}

void CPinType::SetSide(eSide side)
{
    detail::notifyThenSet(*m_record, &SRecord::m_side, side);
}

void CPinType::SetPadstackType(ePadstackType padstackType)
{
    detail::notifyThenSet(*m_record, &SRecord::m_padstackType, padstackType);
}

void CPinType::SetFixed(bool fixed)
{
    detail::notifyThenSet(*m_record, &SRecord::m_fixed, fixed);
}

// Compares identity, not content: a copy that has since been renamed still equals its source.
bool CPinType::operator==(const CPinType& other) const { return GetID() == other.GetID(); }

// Can be const because the observer list sits in the shared record, so a registration made through
// one handle holds for all handles on that record.
void CPinType::RegisterBeforeChange(CObserver<CPinType>* observer) const
{
    m_record->m_beforeChange.Register(observer);
}

void CPinType::UnRegisterBeforeChange(CObserver<CPinType>* observer) const
{
    m_record->m_beforeChange.UnRegister(observer);
}

tcl::CObject CPinType::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

std::string CPinType::GetSideName(eSide side) { return side == OPPOSITE ? "OPPOSITE" : "MOUNT"; }

std::string CPinType::GetPadstackTypeName(ePadstackType padstackType)
{
    int const value = static_cast<int>(padstackType);
    // The range is checked before indexing, so a value outside the enum can't read beyond the
    // table. With nine names the last valid value is 8, and 9 gives the same text as PIN_SMD.
    return value >= 0 && value < cPadstackCount ? cPadstackNames[value] : cPadstackNames[PIN_SMD];
}

CPinType::ePadstackType CPinType::GetPadstackTypeEnum(std::string text)
{
    // The position in the table is taken as the enum value: "VIA" matches at 8 and returns the
    // enumerator with value 8. Reordering the names without the enum would therefore change what
    // saved lists mean. The comparison is case-sensitive.
    for (int value = 0; value < cPadstackCount; ++value)
        if (text == cPadstackNames[value])
            return static_cast<ePadstackType>(value);
    // Empty text ends up here as well.
    return PIN_SMD;
}

}  // namespace db
}  // namespace vek
