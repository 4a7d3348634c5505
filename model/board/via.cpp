/*
 * Implements a via as a handle on a shared record with an identifier, a position and a named layer
 * for each end. A new via draws its identifier from the generator, a copy keeps that of its
 * source, and a via read from a list goes through the same format that writes it. Load and
 * assignment call touchRouting before they change anything.
 */
#include <vek/db/via.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/entity.h"
#include "model/base/detail/recordblock.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/routingwatch.h"
#include "model/board/detail/tracelayer.h"

namespace vek {
namespace db {

// No notify manager: a via announces nothing itself.
struct CVia::SRecord : detail::CRecordBase<CVia> {
    // One description serves both Read and Write, so a row changed here changes in both
    // directions. The local static is built once, on first use.
    static auto const& Format()
    {
        using namespace detail;
        static auto const f = listFormat("VIA", "VIA",
                                         ownId("ID", &SRecord::m_id),
                                         point("POSITION", &SRecord::m_position),
                                         requiredLayer("BEGIN_LAYER_NAME", &SRecord::m_begin),
                                         requiredLayer("END_LAYER_NAME", &SRecord::m_end));
        return f;
    }

    CID<unsigned, CVia> m_id;
    cpp::CPoint m_position;
    detail::SNamedLayer m_begin;
    detail::SNamedLayer m_end;
};

// How a handle kept in the record's block is made and copied.
template struct detail::SRecordBlock<CVia::SRecord>;

CVia::CVia(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CVia::CVia(CIDManager& idManager, const cpp::CPoint& position, const std::string& beginLayer,
           const std::string& endLayer)
    : m_record(detail::newRecord<SRecord>(idManager))
{
    m_record->m_id = idManager.GetViaIdGenerator().GetNextID(true);
    m_record->m_position = position;
    // Only the name is passed in; the number returned by GetBeginLayerInt sits beside it in the
    // same SNamedLayer.
    m_record->m_begin.Set(beginLayer);
    m_record->m_end.Set(endLayer);
}

CVia::CVia(CIDManager& idManager, const tcl::CObject& list) : m_record(detail::newRecord<SRecord>(idManager))
{
    Load(idManager, list);
}

CVia::CVia(CIDManager& idManager, const CVia& other) : m_record(detail::newRecord<SRecord>(idManager))
{
    SRecord const& from = *other.m_record;
    m_record->m_id = from.m_id;
    // The identifier was taken over and not drawn from this manager's generator, so the generator
    // has to be told of it.
    idManager.GetViaIdGenerator().MarkIDAsUsed(from.m_id);
    m_record->m_position = from.m_position;
    // Name and number are copied together, without going through Set again.
    m_record->m_begin = from.m_begin;
    m_record->m_end = from.m_end;
}

CVia::~CVia() = default;

CVia& CVia::operator=(const CVia& other)
{
    detail::touchRouting();
    m_record = other.m_record;
    return *this;
}

void CVia::Load(CIDManager& idManager, const tcl::CObject& list)
{
    detail::touchRouting();
    // Writes into the existing record, so each handle that shares it sees the new values.
    SRecord::Format().Read(*m_record, list, detail::CIdManagerMarks{idManager});
}

tcl::CObject CVia::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

// Compares identifiers alone: a via built from another one equals it, while two vias at the same
// position with different identifiers do not match.
bool CVia::operator==(const CVia& other) const { return GetID() == other.GetID(); }

const CVia::id_type& CVia::GetID() const { return m_record->m_id; }
const cpp::CPoint& CVia::GetPosition() const { return m_record->m_position; }
const std::string& CVia::GetBeginLayer() const { return m_record->m_begin.name; }
const std::string& CVia::GetEndLayer() const { return m_record->m_end.name; }
int CVia::GetBeginLayerInt() const { return m_record->m_begin.number; }
int CVia::GetEndLayerInt() const { return m_record->m_end.number; }

}  // namespace db
}  // namespace vek
