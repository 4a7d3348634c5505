#include <vek/db/pin.h>

#include <string>
#include <utility>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/net.h>
#include <vek/db/pintype.h>

#include "model/base/detail/bindingwatch.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/recordblock.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/comprecord.h"
#include "model/board/detail/netrecord.h"
#include "model/board/detail/pinbinding.h"

namespace vek {
namespace db {

// The net's record is defined, and its block instantiated, in net.cpp.
extern template struct detail::SRecordBlock<CNet::SRecord>;

namespace {

// The text that lets a pin of a named net fall back to its pin number.
char const* const cNet0 = "(Net0)";

}  // namespace

struct CPin::SRecord : detail::CEntityRecord<CPin> {
    SRecord(const CNet& parent, CNotifyManager& nm)
        : CEntityRecord(nm), m_parent(detail::CRecordAccess::Pointer(parent))
    {
    }

    static auto const& Format()
    {
        using namespace detail;
        // A missing text does not stop the reading. When empty, the signal name, pin number and
        // pin name are left out of the saved list, while COMPONENT_NAME is written even then.
        static auto const f = listFormat("PIN", "PIN", ownId("ID", &SRecord::m_id),
                                         text("COMPONENT_NAME", &SRecord::m_componentName).Optional(),
                                         text("SIGNAL_NAME", &SRecord::m_signalName).Optional().WrittenUnlessEmpty(),
                                         text("PIN_NUMBER", &SRecord::m_pinNumber).Optional().WrittenUnlessEmpty(),
                                         text("PIN_NAME", &SRecord::m_pinName).Optional().WrittenUnlessEmpty());
        return f;
    }

    // Whether the parent net lets a pin fall back to its pin number: it is
    // internal, or its name holds "(Net0)" (with case). A pin that outlives
    // its net (held by a caller or a component) finds none.
    // Binding itself, which counts as no change: the caller files the pin
    // with the component returned (null when the binding failed).
    static CComp* Bind(SRecord& r, CCompContainer& comps);

    // Whether the parent net lets a pin fall back to its pin number: it is
    // internal, or its name holds "(Net0)" (with case). A pin that outlives
    // its net (held by a caller or a component) finds none.
    bool NetAllowsNumber() const
    {
        auto const record = m_parent.lock();
        if (!record)
            return false;
        // Wraps the locked record in a short-lived CNet to reach the net's own methods; the lock
        // keeps the record alive meanwhile.
        CNet const net = detail::CRecordAccess::Make<CNet>(record);
        // The text may stand anywhere in the name: "A(Net0)" passes, "Net0" without the brackets
        // does not.
        return net.IsInternal() || net.GetName().find(cNet0) != std::string::npos;
    }


    // What binding reads and writes first, next to the identifier: binding
    // every pin of a design then touches fewer cache lines per pin.
    std::string m_componentName;
    std::string m_signalName;
    // Weak: the component holds its bound pins, which would otherwise keep it
    // alive for ever once its container dropped it.
    boost::weak_ptr<CComp> m_comp;
    boost::shared_ptr<const CPinType> m_pinType;
    std::string m_pinNumber;
    std::string m_pinName;
    boost::weak_ptr<detail::RecordOf<CNet>> m_parent;
};

// How a handle kept in the record's block is made and copied.
template struct detail::SRecordBlock<CPin::SRecord>;

CPin::CPin(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CPin::CPin(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager, const std::string& componentName,
           const std::string& signalName, const std::string& pinNumber, const std::string& pinName)
    : m_record(detail::newRecord<SRecord>(idManager, parent, notifyManager))
{
    SRecord& r = *m_record;
    r.m_id = idManager.GetPinIdGenerator().GetNextID(true);
    r.m_componentName = componentName;
    r.m_signalName = signalName;
    r.m_pinNumber = pinNumber;
    r.m_pinName = pinName;
}

CPin::CPin(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer&,
           const tcl::CObject& list)
    : m_record(detail::newRecord<SRecord>(idManager, parent, notifyManager))
{
    SRecord::Format().Read(*m_record, list, detail::CIdManagerMarks{idManager});
}

CPin::CPin(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer&,
           const CPin& other)
    : m_record(detail::newRecord<SRecord>(idManager, parent, notifyManager))
{
    SRecord& r = *m_record;
    SRecord const& from = *other.m_record;
    r.m_id = from.m_id;
    idManager.GetPinIdGenerator().MarkIDAsUsed(from.m_id);
    r.m_componentName = from.m_componentName;
    r.m_signalName = from.m_signalName;
    r.m_pinNumber = from.m_pinNumber;
    r.m_pinName = from.m_pinName;
}

CPin::~CPin() = default;

bool CPin::Bind(CCompContainer& comps)
{
    // The caller may leave the pin unfiled.
    detail::touchBindings();
    return SRecord::Bind(*m_record, comps) != nullptr;
}

CComp* CPin::SRecord::Bind(SRecord& r, CCompContainer& comps)
{
    auto const found = comps.GetComp(r.m_componentName);
    if (found == comps.CompEnd())
        return nullptr;
    boost::shared_ptr<CComp> const& comp = *found;
    // Recorded before the pin type is known: a failure below keeps it.
    // Binding again mostly finds what the pin holds; writing it anyway would
    // cost atomic count updates, which also hold back the loads around them.
    if (!r.m_comp.owner_equals(comp))
        r.m_comp = comp;
    boost::shared_ptr<const CCompType> const& typePtr = detail::CRecordAccess::Record(*comp).m_compType;
    if (!typePtr)
        return nullptr;
    CCompType const& type = *typePtr;
    bool ambiguous = false;
    auto pinType = type.FindPinTypeBySignal(r.m_signalName, &ambiguous);
    if (pinType == type.PinTypeEnd()) {
        // The order of the tests is the rule's.
        bool const byNumber = ambiguous || type.IsLib() || r.NetAllowsNumber();
        if (!byNumber)
            return nullptr;
        pinType = type.FindPinTypeByNumber(r.m_pinNumber);
        if (pinType == type.PinTypeEnd())
            return nullptr;
    }
    if (r.m_pinType != *pinType || r.m_pinType.owner_before(*pinType) || pinType->owner_before(r.m_pinType))
        r.m_pinType = *pinType;
    return comp.get();
}

void CPin::Unbind()
{
    // Also inside an undo's restore: what the pin loses here, no other record tells.
    detail::touchBindingsEvenOwn();
    SRecord& r = *m_record;
    if (r.m_comp.expired() && !r.m_pinType)
        return;
    if (boost::shared_ptr<CComp> const comp = r.m_comp.lock())
        comp->RemovePin(r.m_id);
    r.m_comp.reset();
    r.m_pinType.reset();
}

void CPin::SetPinNumber(const std::string& pinNumber)
{
    detail::touchBindings();
    detail::notifyThenSet(*m_record, &SRecord::m_pinNumber, pinNumber);
}
void CPin::SetSignalName(const std::string& signalName)
{
    detail::touchBindings();
    detail::notifyThenSet(*m_record, &SRecord::m_signalName, signalName);
}

tcl::CObject CPin::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

const CPin::id_type& CPin::GetID() const { return m_record->m_id; }

// Returned by value, since the CNet it is read from is a temporary. A pin that has outlived its
// net gives an empty name, and GetParentNetID a default identifier.
std::string CPin::GetParentNetName() const
{
    auto const net = m_record->m_parent.lock();
    return net ? detail::CRecordAccess::Make<CNet>(net).GetName() : std::string();
}

CID<unsigned, CNet> CPin::GetParentNetID() const
{
    auto const net = m_record->m_parent.lock();
    return net ? detail::CRecordAccess::Make<CNet>(net).GetID() : CID<unsigned, CNet>();
}

const std::string& CPin::GetComponentName() const { return m_record->m_componentName; }
const std::string& CPin::GetPinNumber() const { return m_record->m_pinNumber; }
const std::string& CPin::GetSignalName() const { return m_record->m_signalName; }
const std::string& CPin::GetPinName() const { return m_record->m_pinName; }
bool CPin::IsBound() const { return m_record->m_pinType && !m_record->m_comp.expired(); }
boost::shared_ptr<const CComp> CPin::GetComp() const { return m_record->m_comp.lock(); }
boost::shared_ptr<const CPinType> CPin::GetPinType() const { return m_record->m_pinType; }

bool CPin::operator==(const CPin& other) const { return GetID() == other.GetID(); }

void CPin::RegisterBeforeChange(CObserver<CPin>* observer) const { m_record->m_beforeChange.Register(observer); }
void CPin::UnRegisterBeforeChange(CObserver<CPin>* observer) const { m_record->m_beforeChange.UnRegister(observer); }

// Unlike GetComp it gives a component that can be changed, which AddPin and RemovePin need. Null
// if the pin has none or it has died; a result does not prove that a pin type was found.
boost::shared_ptr<CComp> detail::boundComp(CPin const& pin) { return CRecordAccess::Record(pin).m_comp.lock(); }

void detail::fileWithComp(boost::shared_ptr<CPin> const& pin, CCompContainer& comps)
{
    boost::shared_ptr<CComp> const comp = boundComp(*pin);
    if (!comp)
        return;
    // Looked up again by identifier, so the pin is filed with the component that comps holds now.
    // If comps has none with that identifier, nothing is filed.
    auto const held = comps.GetComp(comp->GetID());
    if (held != comps.CompEnd())
        (*held)->AddPin(pin);
}

bool detail::bindAndFile(boost::shared_ptr<CPin> const& pin, CCompContainer& comps)
{
    auto& record = CRecordAccess::Record(*pin);
    CComp* const comp = record.Bind(record, comps);
    if (!comp)
        return false;
    // Bind took the component from comps: no second lookup.
    filePinWithComp(*comp, pin);
    return true;
}

void detail::takeOffComp(boost::shared_ptr<CPin> const& pin)
{
    boost::shared_ptr<CComp> const comp = boundComp(*pin);
    if (!comp)
        return;
    auto const held = comp->GetPin(pin->GetID());
    // A copied pin has the same identifier as its source, so finding the identifier is not enough.
    // If the component holds pin 12 and its copy, also 12, is passed in, the pointers differ and
    // the held pin stays. The pin's own link to the component is left as it is, unlike in Unbind.
    if (held != comp->PinEnd() && *held == pin)
        comp->RemovePin(pin->GetID());
}

}  // namespace db
}  // namespace vek
