#include <vek/db/branch.h>

#include <unordered_set>
#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/entity.h"
#include "model/board/detail/branchpointkey.h"
#include "model/board/detail/tracedata.h"

namespace vek {
namespace db {

namespace {

using detail::keyOf;

// A list of branch points without two equal ones, in the order added. The
// keys answer the duplicate test in constant time; after the points were
// handed out for writing, or after the keys were dropped, they are rebuilt
// at the next append.
class CPointList {
public:
    using points_type = CBranch::points_type;

    bool Append(CBranchPoint const& point)
    {
        if (m_stale) {
            m_keys.clear();
            for (CBranchPoint const& p : m_points)
                m_keys.insert(keyOf(p));
            m_stale = false;
        }
        if (!m_keys.insert(keyOf(point)).second)
            return false;
        m_points.push_back(point);
        return true;
    }
    void Clear()
    {
        m_points.clear();
        m_keys.clear();
        m_stale = false;
    }
    // Frees the keys; a later append rebuilds them.
    void DropKeys()
    {
        std::unordered_set<detail::SBranchPointKey, detail::SBranchPointKeyHash>().swap(m_keys);
        m_stale = true;
    }
    points_type const& Points() const { return m_points; }
    // The caller may change any point: the keys are no longer trusted.
    points_type& Writable()
    {
        m_stale = true;
        return m_points;
    }

private:
    points_type m_points;
    std::unordered_set<detail::SBranchPointKey, detail::SBranchPointKeyHash> m_keys;
    bool m_stale = false;
};

}  // namespace

struct CBranch::SRecord : detail::CEntityRecord<CBranch, false> {
    SRecord(CNotifyManager& nm, CIDManager& ids) : CEntityRecord(nm), m_idManager(&ids) {}

    CIDManager* m_idManager;
    CPointList m_outer;
    CPointList m_inner;
    trace_data_map m_traceData;
    // Every point of every summary ever added, on that summary's layer.
    std::set<std::pair<cpp::CPoint, int>> m_pointIndex;
    std::set<CID<unsigned, CTrace>> m_traces;
    std::set<CID<unsigned, CVia>> m_vias;
};

CBranch::CBranch(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CBranch::CBranch(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager))
{
    m_record->m_id = idManager.GetBranchIdGenerator().GetNextID(true);
}

CBranch::~CBranch() = default;

const CBranch::id_type& CBranch::GetID() const { return m_record->m_id; }
bool CBranch::operator==(const CBranch& other) const { return GetID() == other.GetID(); }

void CBranch::Add(const CTraceData& data)
{
    SRecord& r = *m_record;
    auto const held = r.m_traceData.find(data.GetTraceID());
    if (held == r.m_traceData.end())
        r.m_traceData.emplace(data.GetTraceID(), data);
    else
        held->second.Merge(data);
    int const layer = data.GetLayerInt();
    for (auto p = data.OuterBegin(); p != data.OuterEnd(); ++p)
        r.m_pointIndex.emplace(cpp::CPoint(p->GetX(), p->GetY()), layer);
    for (auto p = data.InnerBegin(); p != data.InnerEnd(); ++p)
        r.m_pointIndex.emplace(cpp::CPoint(p->GetX(), p->GetY()), layer);
}

bool CBranch::IsConnected(const CTraceData& data) const
{
    auto const& index = m_record->m_pointIndex;
    int const layer = data.GetLayerInt();
    auto const indexed = [&index, layer](CTraceData::CTracePointData const& p) {
        return index.count(std::make_pair(cpp::CPoint(p.GetX(), p.GetY()), layer)) != 0;
    };
    for (auto p = data.OuterBegin(); p != data.OuterEnd(); ++p)
        if (indexed(*p))
            return true;
    for (auto p = data.InnerBegin(); p != data.InnerEnd(); ++p)
        if (indexed(*p))
            return true;
    return false;
}

template <class TracePoint>
void CBranch::AddOuter(const TracePoint& p, const CID<unsigned, CTrace>& trace, int layer)
{
    m_record->m_outer.Append(
        CBranchPoint(GetID(), trace, p.GetTraceSegmentID(), p.GetSegmentEnd(), layer, p.GetX(), p.GetY()));
}

template <class TracePoint>
void CBranch::AddInner(const TracePoint& p, const CID<unsigned, CTrace>& trace, int layer)
{
    m_record->m_inner.Append(
        CBranchPoint(GetID(), trace, p.GetTraceSegmentID(), p.GetSegmentEnd(), layer, p.GetX(), p.GetY()));
}

template void CBranch::AddOuter<CTraceData::CTracePointData>(const CTraceData::CTracePointData&,
                                                             const CID<unsigned, CTrace>&, int);
template void CBranch::AddInner<CTraceData::CTracePointData>(const CTraceData::CTracePointData&,
                                                             const CID<unsigned, CTrace>&, int);

void CBranch::AddOuter(const CBranchPoint& point)
{
    CBranchPoint copy = point;
    copy.SetParentBranchID(GetID());
    m_record->m_outer.Append(copy);
}

void CBranch::AddInner(const CBranchPoint& point)
{
    CBranchPoint copy = point;
    copy.SetParentBranchID(GetID());
    m_record->m_inner.Append(copy);
}

int CBranch::OutersCount() const { return static_cast<int>(m_record->m_outer.Points().size()); }
void CBranch::ClearOuters() { m_record->m_outer.Clear(); }

CBranch::point_iterator CBranch::OuterBegin() { return m_record->m_outer.Writable().begin(); }
CBranch::point_iterator CBranch::OuterEnd() { return m_record->m_outer.Writable().end(); }
CBranch::const_point_iterator CBranch::OuterBegin() const { return m_record->m_outer.Points().begin(); }
CBranch::const_point_iterator CBranch::OuterEnd() const { return m_record->m_outer.Points().end(); }
CBranch::point_iterator CBranch::InnerBegin() { return m_record->m_inner.Writable().begin(); }
CBranch::point_iterator CBranch::InnerEnd() { return m_record->m_inner.Writable().end(); }
CBranch::const_point_iterator CBranch::InnerBegin() const { return m_record->m_inner.Points().begin(); }
CBranch::const_point_iterator CBranch::InnerEnd() const { return m_record->m_inner.Points().end(); }

CBranch::trace_data_iterator CBranch::TraceDataBegin() { return trace_data_iterator(m_record->m_traceData.begin()); }
CBranch::trace_data_iterator CBranch::TraceDataEnd() { return trace_data_iterator(m_record->m_traceData.end()); }
CBranch::const_trace_data_iterator CBranch::TraceDataBegin() const
{
    return const_trace_data_iterator(m_record->m_traceData.cbegin());
}
CBranch::const_trace_data_iterator CBranch::TraceDataEnd() const
{
    return const_trace_data_iterator(m_record->m_traceData.cend());
}

void CBranch::CollectTraces()
{
    SRecord& r = *m_record;
    for (auto const& entry : r.m_traceData)
        r.m_traces.insert(r.m_traces.end(), entry.first);
}

const std::set<CID<unsigned, CTrace>>& CBranch::GetTraces() const { return m_record->m_traces; }
bool CBranch::HasTrace(const CID<unsigned, CTrace>& trace) const { return m_record->m_traces.count(trace) != 0; }

void CBranch::AddVia(const CID<unsigned, CVia>& via) { m_record->m_vias.insert(via); }
void CBranch::AddVias(const std::set<CID<unsigned, CVia>>& vias) { m_record->m_vias.insert(vias.begin(), vias.end()); }
const std::set<CID<unsigned, CVia>>& CBranch::GetVias() const { return m_record->m_vias; }

void CBranch::ClearIndirectData()
{
    SRecord& r = *m_record;
    trace_data_map().swap(r.m_traceData);
    std::set<std::pair<cpp::CPoint, int>>().swap(r.m_pointIndex);
    // A filed branch seldom takes points again: the duplicate keys go too.
    r.m_outer.DropKeys();
    r.m_inner.DropKeys();
}

}  // namespace db
}  // namespace vek
