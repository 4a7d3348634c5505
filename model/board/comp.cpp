#include <vek/db/comp.h>

#include <stdexcept>
#include <utility>

#include <boost/make_shared.hpp>

#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/layername.h>

#include "model/base/detail/bindingwatch.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/comprecord.h"
#include "model/board/detail/comprefdes.h"

namespace vek {
namespace db {

namespace {

char const* const cKeyword = "COMPONENT";
char const* const cCompTypeId = "COMPONENT_TYPE_ID";
char const* const cLayer = "LAYER";
char const* const cWrongCompType = "Bad format: wrong COMPONENT_TYPE_ID defined for COMPONENT";

// The reader's context: where identifiers are marked and types resolved.
struct SReadContext : detail::CIdManagerMarks {
    // Held by reference, so a context must not outlive the container it was built with.
    CCompTypeContainer const& types;
};

// The type held under id; raises the wrong-identifier error when none.
boost::shared_ptr<const CCompType> resolveType(CCompTypeContainer const& types, CID<unsigned, CCompType> const& id)
{
    auto const it = types.GetCompType(id);
    if (it == types.CompTypeEnd())
        throw std::runtime_error(cWrongCompType);
    return *it;
}

// Copying a component uses this too: the identifier is taken from the source's type and looked up
// in the container given for the copy.
CID<unsigned, CCompType> typeIdOf(boost::shared_ptr<const CCompType> const& type)
{
    // A component built without a type writes 0, which no reader accepts.
    return type ? type->GetID() : CID<unsigned, CCompType>();
}

using CTypeIdField = detail::SScalarField<detail::SIdCodec<CCompType>>;
using CTextField = detail::SScalarField<detail::STextCodec>;

template <class R>
auto const& compFormat()
{
    using namespace detail;
    // Absent gives identifier 0, which is looked up like any other.
    auto compType = custom(
        [](R& r, tcl::CObject const& list, std::string const&, SReadContext const& context) {
            CID<unsigned, CCompType> id;
            std::string text;
            if (tcl::ListFile::OptionalString(&text, cCompTypeId, list))
                id = readIdentifier(text, cCompTypeId, list);
            r.m_compType = resolveType(context.types, id);
        },
        [](R const& r, tcl::CObject& out) { CTypeIdField::Write(out, cCompTypeId, typeIdOf(r.m_compType)); });
    // Absent gives the empty name; the number always follows the name.
    auto layer = custom(
        [](R& r, tcl::CObject const& list, std::string const&, SReadContext const&) {
            r.m_layer.Set(tcl::ListFile::OptionalString(cLayer, list));
        },
        [](R const& r, tcl::CObject& out) { CTextField::Write(out, cLayer, r.m_layer.name); });
    static auto const f = listFormat(
        cKeyword, cKeyword,
        ownId("ID", &R::m_id),
        compType,
        point("POSITION", &R::m_position),
        integer("ANGLE", &R::m_angle),
        layer,
        flag("MIRROR", &R::m_mirror),
        flag("FIXED", &R::m_fixed).Optional(),
        flag("HIDDEN", &R::m_hidden).Optional(),
        flag("PLACED", &R::m_placed).Optional(),
        text("REFDES", &R::m_refDes).Optional(),
        text("PARTNUMBER", &R::m_partNumber).Optional(),
        text("REFERENCED_DIE", &R::m_referencedDieName).Optional().WrittenUnlessEmpty(),
        text("REFERENCED_PIN", &R::m_referencedPinNumber).Optional().WrittenUnlessEmpty());
    return f;
}

// Moves the reload counter when the reference designator of the record has
// changed by the time the reload ends, by an error or not.
class CRefDesWatch {
public:
    // Takes a reference to the live text and a copy of its present value. It must therefore be
    // created before the text is cleared, and must not outlive the record.
    explicit CRefDesWatch(std::string const& refDes) : m_refDes(refDes), m_before(refDes) {}
    // A copy would be destroyed on its own and count the same reload twice.
    CRefDesWatch(CRefDesWatch const&) = delete;
    CRefDesWatch& operator=(CRefDesWatch const&) = delete;
    ~CRefDesWatch()
    {
        // With "U1" before, reading "U1" again leaves the counter alone and reading "U2" moves it.
        // An error after Reset() leaves the text empty, which differs from "U1", so the counter
        // moves during unwinding as well.
        if (m_refDes != m_before)
            ++detail::refDesReloads();
    }

private:
    std::string const& m_refDes;
    std::string const m_before;
};


}  // namespace

// One counter serves all containers: each index compares it with the value it saw last and
// rebuilds its holders when they differ, even if the reloaded component is held elsewhere. A new
// setter for the reference designator would have to move it too, or lookups could miss the
// component under its new text.
unsigned long long& detail::refDesReloads()
{
    static unsigned long long reloads = 0;
    return reloads;
}

void CComp::SRecord::Reset()
{
    m_compType.reset();
    m_position = cpp::CPoint();
    m_angle = 0;
    m_mirror = false;
    m_referencedDieName.clear();
    m_referencedPinNumber.clear();
    m_refDes.clear();
    m_partNumber.clear();
    m_pins.clear();
    m_lastFiled = m_pins.end();
}

void CComp::SRecord::Read(CIDManager& ids, const CCompTypeContainer& types, const tcl::CObject& list)
{
    // The inner braces fill the base with the identifier manager, then the types follow.
    compFormat<SRecord>().Read(*this, list, SReadContext{{ids}, types});
}

tcl::CObject CComp::SRecord::Write() const { return compFormat<SRecord>().Write(*this); }

// Works on the given record itself, not on a copy of it.
CComp::CComp(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

// Draws a new identifier and accepts a null type. A reference designator already in use is not
// noticed here; CCompContainer::AddComp() tests for that before it calls this.
CComp::CComp(CNotifyManager& notifyManager, CIDManager& idManager, boost::shared_ptr<const CCompType> type,
             const cpp::CPoint& position, int angle, const std::string& layer, bool mirror,
             const std::string& refDes, const std::string& partNumber, bool placed, bool fixed)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    SRecord& r = *m_record;
    r.m_id = idManager.GetCompIdGenerator().GetNextID(true);
    r.m_compType = std::move(type);
    r.m_position = position;
    r.m_angle = angle;
    // Set() keeps name and number in step; assigning the name alone would leave GetLayerInt() with
    // the old number.
    r.m_layer.Set(layer);
    r.m_mirror = mirror;
    r.m_refDes = refDes;
    r.m_partNumber = partNumber;
    r.m_placed = placed;
    r.m_fixed = fixed;
}

// Needs no CRefDesWatch: a component under construction is in no index yet, and the container
// enters its text after the insert.
CComp::CComp(CNotifyManager& notifyManager, CIDManager& idManager, const CCompTypeContainer& types,
             const tcl::CObject& list)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    m_record->Read(idManager, types, list);
}

// The copy keeps the source's identifier and so compares equal to it. Pins and registered
// observers are not taken over. When the given container does not hold the source's type, the
// constructor throws.
CComp::CComp(CNotifyManager& notifyManager, CIDManager& idManager, const CCompTypeContainer& types,
             const CComp& other)
    : IComponentDescriptor(other), m_record(boost::make_shared<SRecord>(notifyManager))
{
    SRecord& r = *m_record;
    SRecord const& from = *other.m_record;
    r.m_id = from.m_id;
    // The identifier is taken over, not drawn, so this manager's generator has to be told, or it
    // could give the same number to a later component.
    idManager.GetCompIdGenerator().MarkIDAsUsed(from.m_id);
    // Looked up by identifier instead of copying the pointer, so the copy refers to the type
    // object of its own container.
    r.m_compType = resolveType(types, typeIdOf(from.m_compType));
    r.m_position = from.m_position;
    r.m_angle = from.m_angle;
    r.m_layer = from.m_layer;
    r.m_mirror = from.m_mirror;
    r.m_fixed = from.m_fixed;
    r.m_hidden = from.m_hidden;
    r.m_placed = from.m_placed;
    r.m_refDes = from.m_refDes;
    r.m_partNumber = from.m_partNumber;
    r.m_referencedDieName = from.m_referencedDieName;
    r.m_referencedPinNumber = from.m_referencedPinNumber;
}

CComp::~CComp() = default;

void CComp::Load(CIDManager& idManager, const CCompTypeContainer& types, const tcl::CObject& list)
{
    detail::touchBindings();
    SRecord& r = *m_record;
    CRefDesWatch const watch(r.m_refDes);
    r.Reset();
    r.Read(idManager, types, list);
}

tcl::CObject CComp::GetSaveRepresentation() const { return m_record->Write(); }

const CComp::id_type& CComp::GetID() const { return m_record->m_id; }
boost::shared_ptr<const CCompType> CComp::GetCompType() const { return m_record->m_compType; }
const cpp::CPoint& CComp::GetPosition() const { return m_record->m_position; }
int CComp::GetAngle() const { return m_record->m_angle; }
const std::string& CComp::GetLayer() const { return m_record->m_layer.name; }
int CComp::GetLayerInt() const { return m_record->m_layer.number; }
bool CComp::GetMirror() const { return m_record->m_mirror; }
bool CComp::IsPlaced() const { return m_record->m_placed; }
bool CComp::IsFixed() const { return m_record->m_fixed; }
bool CComp::IsHidden() const { return m_record->m_hidden; }
const std::string& CComp::GetRefDes() const { return m_record->m_refDes; }
const std::string& CComp::GetPartNumber() const { return m_record->m_partNumber; }
const std::string& CComp::GetReferencedDieName() const { return m_record->m_referencedDieName; }
const std::string& CComp::GetReferencedPinNumber() const { return m_record->m_referencedPinNumber; }

void CComp::SetCompType(boost::shared_ptr<const CCompType> type)
{
    // Also inside an undo's restore: the pins it unbinds leave no other trace.
    detail::touchBindingsEvenOwn();
    detail::notifyThenSet(*m_record, &SRecord::m_compType, std::move(type));
    detail::unbindCompPins(*this);
}

void CComp::SetPosition(const cpp::CPoint& position)
{
    detail::notifyThenSet(*m_record, &SRecord::m_position, position);
}
void CComp::SetAngle(int angle) { detail::notifyThenSet(*m_record, &SRecord::m_angle, angle); }

void CComp::SetLayer(const std::string& layer)
{
    // Name and number are completed in a local value first, so both change in one step with one
    // notification.
    detail::SNamedLayer named;
    named.Set(layer);
    detail::notifyThenSet(*m_record, &SRecord::m_layer, std::move(named));
}

void CComp::SetMirror(bool mirror) { detail::notifyThenSet(*m_record, &SRecord::m_mirror, mirror); }
void CComp::SetPlaced(bool placed) { detail::notifyThenSet(*m_record, &SRecord::m_placed, placed); }
void CComp::SetFixed(bool fixed) { detail::notifyThenSet(*m_record, &SRecord::m_fixed, fixed); }
void CComp::SetHidden(bool hidden) { detail::notifyThenSet(*m_record, &SRecord::m_hidden, hidden); }
void CComp::SetReferencedDieName(const std::string& dieName)
{
    detail::notifyThenSet(*m_record, &SRecord::m_referencedDieName, dieName);
}
void CComp::SetReferencedPinNumber(const std::string& pinNumber)
{
    detail::notifyThenSet(*m_record, &SRecord::m_referencedPinNumber, pinNumber);
}

void CComp::RemovePin(const pin_id_type& id)
{
    detail::touchBindings();
    m_record->m_lastFiled = m_record->m_pins.end();
    m_record->m_pins.erase(id);
}
CComp::pin_iterator CComp::PinBegin() { return pin_iterator(m_record->m_pins.begin()); }
CComp::pin_iterator CComp::PinEnd() { return pin_iterator(m_record->m_pins.end()); }
CComp::pin_const_iterator CComp::PinBegin() const
{
    return pin_const_iterator(std::as_const(m_record->m_pins).begin());
}
CComp::pin_const_iterator CComp::PinEnd() const { return pin_const_iterator(std::as_const(m_record->m_pins).end()); }
CComp::pin_iterator CComp::GetPin(const pin_id_type& id) { return pin_iterator(m_record->m_pins.find(id)); }
CComp::pin_const_iterator CComp::GetPin(const pin_id_type& id) const
{
    return pin_const_iterator(std::as_const(m_record->m_pins).find(id));
}

// Only identifiers count: a component and its copy in another container are equal even after their
// positions or texts have come to differ.
bool CComp::operator==(const CComp& other) const { return GetID() == other.GetID(); }

// Possible on a const component because the observer list lives in the record behind the pointer.
void CComp::RegisterBeforeChange(CObserver<CComp>* observer) const { m_record->m_beforeChange.Register(observer); }
void CComp::UnRegisterBeforeChange(CObserver<CComp>* observer) const
{
    m_record->m_beforeChange.UnRegister(observer);
}

const std::string& CComp::getName() const { return GetRefDes(); }
// This and the other seven side polygons are empty, so callers must cope with a polygon without
// points.
cpp::CPolygon CComp::getWestDeviceSidePolygon() const { return cpp::CPolygon(); }
cpp::CPolygon CComp::getNorthDeviceSidePolygon() const { return cpp::CPolygon(); }
cpp::CPolygon CComp::getEastDeviceSidePolygon() const { return cpp::CPolygon(); }
cpp::CPolygon CComp::getSouthDeviceSidePolygon() const { return cpp::CPolygon(); }
cpp::CPolygon CComp::getWestBoardSidePolygon() const { return cpp::CPolygon(); }
cpp::CPolygon CComp::getNorthBoardSidePolygon() const { return cpp::CPolygon(); }
cpp::CPolygon CComp::getEastBoardSidePolygon() const { return cpp::CPolygon(); }
cpp::CPolygon CComp::getSouthBoardSidePolygon() const { return cpp::CPolygon(); }

}  // namespace db
}  // namespace vek
