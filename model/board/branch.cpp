/*
 * Collects what belongs to one branch: per-trace summaries, outer and inner points without
 * duplicates, and the ids of its traces and vias. Add files a summary and queues its points, and
 * IsConnected later tests another summary against them. CollectTraces must run before
 * ClearIndirectData, which drops the summaries it reads. absorbBranch moves the contents of one
 * branch into another and leaves the target's id as it was.
 */
#include <vek/db/branch.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>
#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/entity.h"
#include "model/board/detail/branchabsorb.h"
#include "model/board/detail/branchpointkey.h"
#include "model/board/detail/tracedata.h"

namespace vek {
namespace db {

namespace {

// A list of branch points without two equal ones, in the order added. An
// open-addressing table of positions in the list answers the duplicate test
// in constant time without a node per point; after the points were handed
// out for writing, or after the table was dropped, it is rebuilt at the next
// append.
class CPointList {
public:
    using points_type = CBranch::points_type;

    // Returns false and leaves the list as it is when an equal point is already held.
    bool Append(CBranchPoint const& point)
    {
        // Must come before Probe, which needs a table that isn't empty and has a free slot to stop
        // at. Sixteen slots take eight points; the ninth gives 2 * 9 > 16 and the table grows to
        // 32.
        if (m_stale || 2 * (m_points.size() + 1) > m_slots.size())
            Rehash(m_points.size() + 1);
        std::size_t const slot = Probe(point);
        if (m_slots[slot] != cEmpty)
            return false;
        // The point's position is the list size before it is added, so this has to precede the
        // push_back.
        m_slots[slot] = static_cast<std::uint32_t>(m_points.size());
        m_points.push_back(point);
        return true;
    }
    void Clear()
    {
        m_points.clear();
        m_slots.clear();
        m_stale = false;
    }
    // Frees the table; a later append rebuilds it.
    void DropKeys()
    {
        // Swapping with a temporary releases the memory, which clear() would keep.
        std::vector<std::uint32_t>().swap(m_slots);
        m_stale = true;
    }
    points_type const& Points() const { return m_points; }
    // The caller may change any point: the table is no longer trusted.
    points_type& Writable()
    {
        // A changed point may hash to another slot than the one it was filed under.
        m_stale = true;
        return m_points;
    }

private:
    // Marks a free slot, so it can't serve as a position in the list.
    static constexpr std::uint32_t cEmpty = ~std::uint32_t(0);

    // The slot holding an equal point, or the empty slot where it would go.
    std::size_t Probe(CBranchPoint const& point) const
    {
        // The size is a power of two, so the mask replaces a modulo: with 16 slots, slot 15 is
        // followed by slot 0. Equal points must have equal keys, or the search would start
        // elsewhere and miss the duplicate.
        std::size_t const mask = m_slots.size() - 1;
        std::size_t slot = detail::SBranchPointKeyHash()(detail::keyOf(point)) & mask;
        while (m_slots[slot] != cEmpty && !(m_points[m_slots[slot]] == point))
            slot = (slot + 1) & mask;
        return slot;
    }
    // Room for at least count points at half load.
    void Rehash(std::size_t count)
    {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        m_slots.assign(size, cEmpty);
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            std::size_t const slot = Probe(m_points[i]);
            // Points made equal through Writable all stay in the list, but just the first of them
            // gets a slot.
            if (m_slots[slot] == cEmpty)
                m_slots[slot] = static_cast<std::uint32_t>(i);
        }
        m_stale = false;
    }

    points_type m_points;
    std::vector<std::uint32_t> m_slots;
    bool m_stale = false;
};

}  // namespace

struct CBranch::SRecord : detail::CEntityRecord<CBranch, false> {
    explicit SRecord(CNotifyManager& nm) : CEntityRecord(nm) {}

    CPointList m_outer;
    CPointList m_inner;
    // One summary per trace id; further data for the same trace is merged into it.
    trace_data_map m_traceData;
    // Every point of every summary ever added, on that summary's layer: the
    // ordered index, and the points added since it was last asked. A build
    // asks seldom, so most points never need a place in the tree.
    std::set<std::pair<cpp::CPoint, int>> m_pointIndex;
    std::vector<std::pair<cpp::CPoint, int>> m_unindexed;

    // Moves the waiting points into the tree before returning it. IsConnected gets here although
    // it is const, so two calls on the same branch must not run at the same time.
    std::set<std::pair<cpp::CPoint, int>> const& PointIndex()
    {
        m_pointIndex.insert(m_unindexed.begin(), m_unindexed.end());
        std::vector<std::pair<cpp::CPoint, int>>().swap(m_unindexed);
        return m_pointIndex;
    }
    // Filled by CollectTraces alone. Neither Add nor absorbBranch updates it, so HasTrace doesn't
    // know their traces until CollectTraces runs again.
    std::set<CID<unsigned, CTrace>> m_traces;
    std::set<CID<unsigned, CVia>> m_vias;
};

CBranch::CBranch(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CBranch::CBranch(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    m_record->m_id = idManager.GetBranchIdGenerator().GetNextID(true);
}

CBranch::~CBranch() = default;

const CBranch::id_type& CBranch::GetID() const { return m_record->m_id; }
// Compares ids, not contents.
bool CBranch::operator==(const CBranch& other) const { return GetID() == other.GetID(); }

// Leaves the outer and inner point lists alone; those are filled through AddOuter and AddInner.
void CBranch::Add(const CTraceData& data)
{
    SRecord& r = *m_record;
    auto const held = r.m_traceData.find(data.GetTraceID());
    if (held == r.m_traceData.end())
        r.m_traceData.emplace(data.GetTraceID(), data);
    else
        held->second.Merge(data);
    // The points are queued under the layer of the data passed in, whether it was merged or stored
    // as new. Repeated points do no harm, as the set drops them later.
    int const layer = data.GetLayerInt();
    for (auto p = data.OuterBegin(); p != data.OuterEnd(); ++p)
        r.m_unindexed.emplace_back(cpp::CPoint(p->GetX(), p->GetY()), layer);
    for (auto p = data.InnerBegin(); p != data.InnerEnd(); ++p)
        r.m_unindexed.emplace_back(cpp::CPoint(p->GetX(), p->GetY()), layer);
}

// One shared point is enough, and outer and inner points count alike. The layer must match too:
// (10, 20) on layer 1 doesn't meet (10, 20) on layer 2.
bool CBranch::IsConnected(const CTraceData& data) const
{
    auto const& index = m_record->PointIndex();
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

// Stamps the point with this branch's id. The result of Append is ignored, so a duplicate is
// dropped silently.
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

// The template bodies are in this source file, so the point type used elsewhere has to be
// instantiated here.
template void CBranch::AddOuter<CTraceData::CTracePointData>(const CTraceData::CTracePointData&,
                                                             const CID<unsigned, CTrace>&, int);
template void CBranch::AddInner<CTraceData::CTracePointData>(const CTraceData::CTracePointData&,
                                                             const CID<unsigned, CTrace>&, int);

void CBranch::AddOuter(const CBranchPoint& point)
{
    CBranchPoint copy = point;
    // Set before the append, so that both the duplicate test and the stored point carry this
    // branch's id.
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

// Asking a non-const branch for an iterator marks the table stale even if nothing is written, and
// the next append pays for a full rebuild. Loops that just read should go through a const
// reference.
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
    // Ids are added and none are removed. The end hint affects speed alone, and an id already in
    // the set is skipped.
    for (auto const& entry : r.m_traceData)
        r.m_traces.insert(r.m_traces.end(), entry.first);
}

const std::set<CID<unsigned, CTrace>>& CBranch::GetTraces() const { return m_record->m_traces; }
bool CBranch::HasTrace(const CID<unsigned, CTrace>& trace) const { return m_record->m_traces.count(trace) != 0; }

void CBranch::AddVia(const CID<unsigned, CVia>& via) { m_record->m_vias.insert(via); }
void CBranch::AddVias(const std::set<CID<unsigned, CVia>>& vias) { m_record->m_vias.insert(vias.begin(), vias.end()); }
const std::set<CID<unsigned, CVia>>& CBranch::GetVias() const { return m_record->m_vias; }

// Outer and inner points, trace ids and vias remain. IsConnected returns false after this until
// new summaries are added.
void CBranch::ClearIndirectData()
{
    SRecord& r = *m_record;
    trace_data_map().swap(r.m_traceData);
    std::set<std::pair<cpp::CPoint, int>>().swap(r.m_pointIndex);
    std::vector<std::pair<cpp::CPoint, int>>().swap(r.m_unindexed);
    // A filed branch seldom takes points again: the duplicate keys go too.
    r.m_outer.DropKeys();
    r.m_inner.DropKeys();
}

void detail::absorbBranch(CBranch& target, CBranch& other)
{
    using Access = detail::CRecordAccess;
    auto& to = Access::Record(target);
    auto& from = Access::Record(other);
    // Two handles may share one record, so the records are compared, not the handles. Absorbing
    // itself would end with the clears below emptying the branch.
    if (&to == &from)
        return;

    // Summaries: the larger map stays in place and the other's nodes move
    // over; where both hold a trace, the target's data absorbs the other's.
    bool const swapped = from.m_traceData.size() > to.m_traceData.size();
    // With 5 summaries in the other branch and 2 in the target, the loop then walks 2 entries, not
    // 5.
    if (swapped)
        to.m_traceData.swap(from.m_traceData);
    for (auto it = from.m_traceData.begin(); it != from.m_traceData.end();) {
        // Fetched first, because extract takes the node out of the map being walked.
        auto const next = std::next(it);
        auto const held = to.m_traceData.find(it->first);
        if (held == to.m_traceData.end()) {
            to.m_traceData.insert(from.m_traceData.extract(it));
        } else if (swapped) {
            // After the swap this entry is the target's own, so it still receives the merge and is
            // then moved back into the map that stays.
            it->second.Merge(held->second);
            held->second = std::move(it->second);
        } else {
            held->second.Merge(it->second);
        }
        it = next;
    }
    from.m_traceData.clear();

    // The point index is a set: which side is moved does not matter.
    if (from.m_unindexed.size() > to.m_unindexed.size())
        to.m_unindexed.swap(from.m_unindexed);
    to.m_unindexed.insert(to.m_unindexed.end(), from.m_unindexed.begin(), from.m_unindexed.end());
    from.m_unindexed.clear();
    if (from.m_pointIndex.size() > to.m_pointIndex.size())
        to.m_pointIndex.swap(from.m_pointIndex);
    // merge leaves entries the target already has behind in the source, hence the clear that
    // follows.
    to.m_pointIndex.merge(from.m_pointIndex);
    from.m_pointIndex.clear();

    // Selects the const iterators. The points are copied one by one, not swapped, because each
    // needs the target's id and has to pass its duplicate test; the target's own points stay in
    // front.
    CBranch const& view = other;
    for (auto p = view.OuterBegin(); p != view.OuterEnd(); ++p)
        target.AddOuter(*p);
    for (auto p = view.InnerBegin(); p != view.InnerEnd(); ++p)
        target.AddInner(*p);
    from.m_outer.Clear();
    from.m_inner.Clear();

    if (from.m_vias.size() > to.m_vias.size())
        to.m_vias.swap(from.m_vias);
    to.m_vias.merge(from.m_vias);
    from.m_vias.clear();
}

}  // namespace db
}  // namespace vek
