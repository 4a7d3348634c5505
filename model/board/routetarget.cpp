/*
 * Keeps a named target with a layer, a position and two texts for what it is connected to, and
 * turns it to and from a ROUTE_TARGET list. There are no setters, so once a target is built only
 * Load changes its fields. The fields are described once, in Fields, and that description is
 * arranged into two formats, because the reader takes them in another order than the writer.
 * Equality looks at the identifier alone.
 */
#include <vek/db/routetarget.h>

#include <cstddef>
#include <tuple>
#include <utility>

#include <boost/make_shared.hpp>

#include <vek/db/layername.h>

#include "model/base/detail/entity.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/tracelayer.h"

namespace vek {
namespace db {

struct CRouteTarget::SRecord : detail::CEntityRecord<CRouteTarget, false> {
    explicit SRecord(CNotifyManager& nm) : CEntityRecord(nm) {}

    // The fields in the written order; the reader takes the position last.
    static auto Fields()
    {
        using namespace detail;
        // An entry's place here is the index used by WriteFormat and ReadFormat: 0 is ID, 3 is
        // POSITION, 5 is CONNECTED_PIN_NUMBER. Adding or moving an entry means changing both index
        // lists.
        return std::make_tuple(ownId("ID", &SRecord::m_id), text("NAME", &SRecord::m_name),
                               requiredLayer("LAYER", &SRecord::m_layer),
                               point("POSITION", &SRecord::m_position),
                               text("CONNECTED_REF_DES", &SRecord::m_connectedRefDes),
                               text("CONNECTED_PIN_NUMBER", &SRecord::m_connectedPinNumber));
    }
    template <std::size_t... I>
    static auto FormatInOrder(std::index_sequence<I...>)
    {
        auto const fields = Fields();
        // The indices are expanded in the order given, and that becomes the order of the format's
        // fields.
        return detail::listFormat(cKeyword, cEntity, std::get<I>(fields)...);
    }
    static auto const& WriteFormat()
    {
        static auto const f = FormatInOrder(std::index_sequence<0, 1, 2, 3, 4, 5>());
        return f;
    }
    static auto const& ReadFormat()
    {
        // With 4, 5, 3 at the end, the reader takes ID, NAME, LAYER, CONNECTED_REF_DES,
        // CONNECTED_PIN_NUMBER and then POSITION, while the saved list has POSITION in fourth
        // place.
        static auto const f = FormatInOrder(std::index_sequence<0, 1, 2, 4, 5, 3>());
        return f;
    }
    static constexpr char const* cKeyword = "ROUTE_TARGET";
    // The name its error texts give it.
    static constexpr char const* cEntity = "ROUTE TARGET";

    std::string m_name;
    // Its number is 0 until a layer is given.
    detail::SNamedLayer m_layer{"", 0};
    cpp::CPoint m_position;
    std::string m_connectedRefDes;
    std::string m_connectedPinNumber;
};

CRouteTarget::CRouteTarget(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CRouteTarget::CRouteTarget(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& name,
                           const std::string& layer, const cpp::CPoint& position, const std::string& connectedRefDes,
                           const std::string& connectedPinNumber)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    SRecord& r = *m_record;
    r.m_id = idManager.GetRouteTargetIdGenerator().GetNextID(true);
    r.m_name = name;
    // Goes through Set instead of assigning the name alone, because a number is kept beside it.
    r.m_layer.Set(layer);
    r.m_position = position;
    r.m_connectedRefDes = connectedRefDes;
    r.m_connectedPinNumber = connectedPinNumber;
}

CRouteTarget::CRouteTarget(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    SRecord::ReadFormat().Read(*m_record, list, detail::CIdManagerMarks{idManager});
}

CRouteTarget::CRouteTarget(CNotifyManager& notifyManager, CIDManager& idManager, const CRouteTarget& other)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    SRecord& r = *m_record;
    SRecord const& from = *other.m_record;
    r.m_id = from.m_id;
    // The identifier is taken over, not drawn, so it is marked here to keep this manager's
    // generator from giving it to another target.
    idManager.GetRouteTargetIdGenerator().MarkIDAsUsed(from.m_id);
    r.m_name = from.m_name;
    // Name and number are copied together, so they agree in the copy as they did in the source.
    r.m_layer = from.m_layer;
    r.m_position = from.m_position;
    r.m_connectedRefDes = from.m_connectedRefDes;
    r.m_connectedPinNumber = from.m_connectedPinNumber;
}

CRouteTarget::~CRouteTarget() = default;

void CRouteTarget::Load(CIDManager& idManager, const tcl::CObject& list)
{
    SRecord& r = *m_record;
    // The fields other than the identifier are reset before reading, so a failed read leaves none
    // of the old values behind. The layer's name and number are replaced as a pair; clearing only
    // the name would leave the number of the former layer.
    r.m_name.clear();
    r.m_layer = detail::SNamedLayer{"", 0};
    r.m_position = cpp::CPoint();
    r.m_connectedRefDes.clear();
    r.m_connectedPinNumber.clear();
    SRecord::ReadFormat().Read(r, list, detail::CIdManagerMarks{idManager});
}

tcl::CObject CRouteTarget::GetSaveRepresentation() const { return SRecord::WriteFormat().Write(*m_record); }

const CRouteTarget::id_type& CRouteTarget::GetID() const { return m_record->m_id; }
const std::string& CRouteTarget::GetName() const { return m_record->m_name; }
const std::string& CRouteTarget::GetLayer() const { return m_record->m_layer.name; }
int CRouteTarget::GetLayerInt() const { return m_record->m_layer.number; }
const cpp::CPoint& CRouteTarget::GetPosition() const { return m_record->m_position; }
const std::string& CRouteTarget::GetConnectedRefDes() const { return m_record->m_connectedRefDes; }
const std::string& CRouteTarget::GetConnectedPinNumber() const { return m_record->m_connectedPinNumber; }

bool CRouteTarget::operator==(const CRouteTarget& other) const { return GetID() == other.GetID(); }

}  // namespace db
}  // namespace vek
