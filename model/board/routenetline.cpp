/*
 * Gives each pair of route points an identity as a line, and keeps such lines in a container that
 * makes them itself. A line takes its points and its identifier when it is built, and nothing here
 * alters them afterwards. The container passes the two managers of its core to a new line, inserts
 * it and returns it as const. Lookup, iteration and clearing go straight to that same core.
 */
#include <vek/db/routenetline.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/pool.h"

namespace vek {
namespace db {

// Announces nothing: no before-change notifier.
struct CRouteNetLine::SRecord : detail::CEntityRecord<CRouteNetLine, false> {
    // The points are kept as members, so the caller's two point objects need not outlive the line.
    SRecord(CNotifyManager& nm, CRoutePoint const& begin, CRoutePoint const& end)
        : CEntityRecord(nm), m_begin(begin), m_end(end)
    {
    }
    CRoutePoint m_begin;
    CRoutePoint m_end;
};

CRouteNetLine::CRouteNetLine(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CRouteNetLine::CRouteNetLine(CNotifyManager& notifyManager, CIDManager& idManager, const CRoutePoint& begin,
                             const CRoutePoint& end)
    : m_record(boost::make_shared<SRecord>(notifyManager, begin, end))
{
    // The number comes from the id manager, so lines of different containers that share the
    // manager draw on one generator.
    m_record->m_id = idManager.GetRouteNetLineIdGenerator().GetNextID(true);
}

CRouteNetLine::~CRouteNetLine() = default;

const CRouteNetLine::id_type& CRouteNetLine::GetID() const { return m_record->m_id; }
const CRoutePoint& CRouteNetLine::GetBeginRoutePoint() const { return m_record->m_begin; }
const CRoutePoint& CRouteNetLine::GetEndRoutePoint() const { return m_record->m_end; }
// Only the identifiers count: the points are not compared.
bool CRouteNetLine::operator==(const CRouteNetLine& other) const { return GetID() == other.GetID(); }

struct CRouteNetLineContainer::SRecord : detail::CRecordBase<CRouteNetLineContainer> {
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_lines(nm, ids, "ROUTE_NET_LINES", "ROUTE_NET_LINE") {}
    // Its notifiers are never registered on: nothing is announced.
    detail::CEntityContainer<CRouteNetLine> m_lines;
};

CRouteNetLineContainer::CRouteNetLineContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager))
{
}

CRouteNetLineContainer::~CRouteNetLineContainer() = default;

boost::shared_ptr<const CRouteNetLine> CRouteNetLineContainer::AddRouteNetLine(const CRoutePoint& begin,
                                                                                const CRoutePoint& end)
{
    auto& lines = m_record->m_lines;
    // The constructor draws the identifier, so the line already has the one that GetRouteNetLine
    // looks it up by when Insert receives it.
    auto const line = boost::make_shared<CRouteNetLine>(lines.NotifyManager(), lines.IdManager(), begin, end);
    return lines.Insert(line, false);
}

// A line that a caller still holds from AddRouteNetLine lives on after this, outside the
// container.
void CRouteNetLineContainer::Clear() { m_record->m_lines.ClearSilently(); }

CRouteNetLineContainer::iterator CRouteNetLineContainer::RouteNetLineBegin() { return m_record->m_lines.Begin(); }
CRouteNetLineContainer::iterator CRouteNetLineContainer::RouteNetLineEnd() { return m_record->m_lines.End(); }
CRouteNetLineContainer::const_iterator CRouteNetLineContainer::RouteNetLineBegin() const
{
    // The const of this method does not reach through the record pointer, so as_const is what
    // selects the core's const Begin.
    return std::as_const(m_record->m_lines).Begin();
}
CRouteNetLineContainer::const_iterator CRouteNetLineContainer::RouteNetLineEnd() const
{
    return std::as_const(m_record->m_lines).End();
}
CRouteNetLineContainer::iterator CRouteNetLineContainer::GetRouteNetLine(const CID<unsigned, CRouteNetLine>& id)
{
    return m_record->m_lines.Find(id);
}
CRouteNetLineContainer::const_iterator CRouteNetLineContainer::GetRouteNetLine(
    const CID<unsigned, CRouteNetLine>& id) const
{
    return std::as_const(m_record->m_lines).Find(id);
}

}  // namespace db
}  // namespace vek
