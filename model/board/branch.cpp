#include <vek/db/branch.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <type_traits>
#include <vector>
#include <utility>

#include <boost/container/small_vector.hpp>
#include <boost/make_shared.hpp>

#include "model/base/detail/entity.h"
#include "model/base/detail/keyindex.h"
#include "model/board/detail/branchabsorb.h"
#include "model/board/detail/branchindex.h"
#include "model/board/detail/branchpointkey.h"
#include "model/board/detail/routingwatch.h"
#include "model/board/detail/tracedata.h"

namespace vek {
namespace db {

namespace {

// A list of branch points without two equal ones, in the order added. An
// open-addressing table of positions in the list answers the duplicate test
// in constant time without a node per point; after the points were handed
// out for writing, or after the table was dropped, it is rebuilt at the next
// append. Points taken out by key leave a mark in their place until the list
// is next read, so that taking out a few costs no walk of all.
class CPointList {
public:
    using points_type = CBranch::points_type;
    using key_type = detail::SBranchPointKey;

    bool Append(CBranchPoint const& point)
    {
        if (m_stale || 2 * (m_points.size() + 1) > m_slots.size())
            Rehash(m_points.size() + 1);
        std::size_t const slot = Probe(detail::keyOf(point));
        if (m_slots[slot] != cEmpty && !Dead(m_slots[slot]))
            return false;
        // A marked point of the same key gives up its slot.
        m_slots[slot] = static_cast<std::uint32_t>(m_points.size());
        m_points.push_back(point);
        if (!m_dead.empty())
            m_dead.push_back(0);
        return true;
    }
    void Clear()
    {
        m_points.clear();
        m_slots.clear();
        m_dead.clear();
        m_deadCount = 0;
        m_stale = false;
        // Clearing ends every iterator handed out.
        m_lent = false;
    }
    // Room for count more points, table included.
    void Reserve(std::size_t count)
    {
        m_points.reserve(m_points.size() + count);
        if (m_stale || 2 * (m_points.size() + count) > m_slots.size())
            Rehash(m_points.size() + count);
    }
    // Frees the table; a later append rebuilds it.
    void DropKeys()
    {
        Compact();
        std::vector<std::uint32_t>().swap(m_slots);
        m_stale = true;
    }
    points_type const& Points()
    {
        Compact();
        return m_points;
    }
    std::size_t Size() const { return m_points.size() - m_deadCount; }
    // The caller may change any point: the table is no longer trusted.
    points_type& Writable()
    {
        Compact();
        m_stale = true;
        m_lent = true;
        return m_points;
    }
    // Writable was called since the last Clear.
    bool Lent() const { return m_lent; }
    // The points of from, each under the branch given, without a table, as
    // DropKeys leaves a list.
    void CopyDropped(CPointList const& from, CID<unsigned, CBranch> const& branch)
    {
        m_points.reserve(from.Size());
        for (std::size_t i = 0; i < from.m_points.size(); ++i)
            if (!from.Dead(i)) {
                m_points.push_back(from.m_points[i]);
                m_points.back().SetParentBranchID(branch);
            }
        m_stale = true;
    }
    // Takes out the points whose keys the list (sorted, unique) holds and
    // hands them to take, in list order; the others keep their order.
    template <class Take>
    void TakeOut(std::vector<key_type> const& keys, Take&& take)
    {
        if (Size() == 0)
            return;
        if (m_stale || m_slots.empty())
            Rehash(m_points.size());
        boost::container::small_vector<std::uint32_t, 8> found;
        if (keys.size() < Size()) {
            for (key_type const& key : keys) {
                std::size_t const slot = Probe(key);
                if (m_slots[slot] != cEmpty && !Dead(m_slots[slot]))
                    found.push_back(m_slots[slot]);
            }
            std::sort(found.begin(), found.end());
        } else {
            for (std::size_t i = 0; i < m_points.size(); ++i)
                if (!Dead(i) && std::binary_search(keys.begin(), keys.end(), detail::keyOf(m_points[i])))
                    found.push_back(static_cast<std::uint32_t>(i));
        }
        if (found.empty())
            return;
        if (m_dead.empty())
            m_dead.assign(m_points.size(), 0);
        for (std::uint32_t i : found) {
            m_dead[i] = 1;
            ++m_deadCount;
        }
        for (std::uint32_t i : found)
            take(m_points[i]);
    }

private:
    static constexpr std::uint32_t cEmpty = ~std::uint32_t(0);
    bool Dead(std::size_t i) const { return !m_dead.empty() && m_dead[i] != 0; }
    // The slot holding a point of this key, or the empty slot where it would go.
    std::size_t Probe(key_type const& key) const
    {
        std::size_t const mask = m_slots.size() - 1;
        std::size_t slot = detail::SBranchPointKeyHash()(key) & mask;
        while (m_slots[slot] != cEmpty && !(detail::keyOf(m_points[m_slots[slot]]) == key))
            slot = (slot + 1) & mask;
        return slot;
    }
    // Room for at least count points at half load.
    void Rehash(std::size_t count)
    {
        Compact();
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        m_slots.assign(size, cEmpty);
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            std::size_t const slot = Probe(detail::keyOf(m_points[i]));
            if (m_slots[slot] == cEmpty)
                m_slots[slot] = static_cast<std::uint32_t>(i);
        }
        m_stale = false;
    }
    // Drops the marked points; the table follows at the next use.
    void Compact()
    {
        if (m_deadCount == 0) {
            m_dead.clear();
            return;
        }
        std::size_t out = 0;
        for (std::size_t i = 0; i < m_points.size(); ++i)
            if (!m_dead[i])
                m_points[out++] = m_points[i];
        m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(out), m_points.end());
        m_dead.clear();
        m_deadCount = 0;
        m_stale = true;
    }

    points_type m_points;
    std::vector<std::uint32_t> m_slots;
    // Empty, or one mark per point: 1 for a point taken out.
    std::vector<std::uint8_t> m_dead;
    std::size_t m_deadCount = 0;
    bool m_stale = false;
    bool m_lent = false;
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

    std::set<std::pair<cpp::CPoint, int>> const& PointIndex()
    {
        m_pointIndex.insert(m_unindexed.begin(), m_unindexed.end());
        std::vector<std::pair<cpp::CPoint, int>>().swap(m_unindexed);
        return m_pointIndex;
    }
    std::set<CID<unsigned, CTrace>> m_traces;
    std::set<CID<unsigned, CVia>> m_vias;
    // The containers whose point index holds this branch.
    detail::CKeyWatch m_keyWatch;
};

template <>
detail::CKeyWatch& detail::SKeyWatchOf<CBranch>::Get(CBranch const& branch)
{
    return CRecordAccess::Record(branch).m_keyWatch;
}

CBranch::CBranch(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CBranch::CBranch(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    m_record->m_id = idManager.GetBranchIdGenerator().GetNextID(true);
}

CBranch::~CBranch() = default;

CBranch& CBranch::operator=(const CBranch& other)
{
    detail::touchRouting();
    m_record = other.m_record;
    return *this;
}

const CBranch::id_type& CBranch::GetID() const { return m_record->m_id; }
// Compares ids, not contents.
bool CBranch::operator==(const CBranch& other) const { return GetID() == other.GetID(); }

void CBranch::Add(const CTraceData& data)
{
    detail::touchRouting();
    SRecord& r = *m_record;
    auto const held = r.m_traceData.find(data.GetTraceID());
    if (held == r.m_traceData.end())
        r.m_traceData.emplace(data.GetTraceID(), data);
    else
        held->second.Merge(data);
    int const layer = data.GetLayerInt();
    // Grown once per summary, still doubling.
    std::size_t const needed = r.m_unindexed.size() + static_cast<std::size_t>(data.OuterEnd() - data.OuterBegin()) +
                               static_cast<std::size_t>(data.InnerEnd() - data.InnerBegin());
    if (needed > r.m_unindexed.capacity())
        r.m_unindexed.reserve(std::max(needed, 2 * r.m_unindexed.capacity()));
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

template <class TracePoint>
void CBranch::AddOuter(const TracePoint& p, const CID<unsigned, CTrace>& trace, int layer)
{
    detail::touchRouting();
    detail::CKeyChange const change(m_record->m_keyWatch);
    m_record->m_outer.Append(
        CBranchPoint(GetID(), trace, p.GetTraceSegmentID(), p.GetSegmentEnd(), layer, p.GetX(), p.GetY()));
}

template <class TracePoint>
void CBranch::AddInner(const TracePoint& p, const CID<unsigned, CTrace>& trace, int layer)
{
    detail::touchRouting();
    detail::CKeyChange const change(m_record->m_keyWatch);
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
    detail::touchRouting();
    CBranchPoint copy = point;
    copy.SetParentBranchID(GetID());
    detail::CKeyChange const change(m_record->m_keyWatch);
    m_record->m_outer.Append(copy);
}

void CBranch::AddInner(const CBranchPoint& point)
{
    detail::touchRouting();
    CBranchPoint copy = point;
    copy.SetParentBranchID(GetID());
    detail::CKeyChange const change(m_record->m_keyWatch);
    m_record->m_inner.Append(copy);
}

int CBranch::OutersCount() const { return static_cast<int>(m_record->m_outer.Size()); }
void CBranch::ClearOuters()
{
    detail::touchRouting();
    detail::CKeyChange const change(m_record->m_keyWatch);
    m_record->m_outer.Clear();
}

// Writable points, also from the end: an index drops the branch now, and
// from its next build on reads its points at every query, since the writes
// may come at any time later.
namespace {
CBranch::points_type& lend(detail::CKeyWatch const& watch, CPointList& points)
{
    detail::touchRouting();
    detail::CKeyChange const change(watch);
    return points.Writable();
}
}  // namespace
CBranch::point_iterator CBranch::OuterBegin() { return lend(m_record->m_keyWatch, m_record->m_outer).begin(); }
CBranch::point_iterator CBranch::OuterEnd() { return lend(m_record->m_keyWatch, m_record->m_outer).end(); }
CBranch::const_point_iterator CBranch::OuterBegin() const { return m_record->m_outer.Points().begin(); }
CBranch::const_point_iterator CBranch::OuterEnd() const { return m_record->m_outer.Points().end(); }
CBranch::point_iterator CBranch::InnerBegin() { return lend(m_record->m_keyWatch, m_record->m_inner).begin(); }
CBranch::point_iterator CBranch::InnerEnd() { return lend(m_record->m_keyWatch, m_record->m_inner).end(); }
CBranch::const_point_iterator CBranch::InnerBegin() const { return m_record->m_inner.Points().begin(); }
CBranch::const_point_iterator CBranch::InnerEnd() const { return m_record->m_inner.Points().end(); }

// The summaries may be written through these.
CBranch::trace_data_iterator CBranch::TraceDataBegin()
{
    detail::touchRouting();
    return trace_data_iterator(m_record->m_traceData.begin());
}
CBranch::trace_data_iterator CBranch::TraceDataEnd()
{
    detail::touchRouting();
    return trace_data_iterator(m_record->m_traceData.end());
}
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
    detail::touchRouting();
    SRecord& r = *m_record;
    for (auto const& entry : r.m_traceData)
        r.m_traces.insert(r.m_traces.end(), entry.first);
}

const std::set<CID<unsigned, CTrace>>& CBranch::GetTraces() const { return m_record->m_traces; }
bool CBranch::HasTrace(const CID<unsigned, CTrace>& trace) const { return m_record->m_traces.count(trace) != 0; }

void CBranch::AddVia(const CID<unsigned, CVia>& via)
{
    detail::touchRouting();
    m_record->m_vias.insert(via);
}
void CBranch::AddVias(const std::set<CID<unsigned, CVia>>& vias)
{
    detail::touchRouting();
    m_record->m_vias.insert(vias.begin(), vias.end());
}
const std::set<CID<unsigned, CVia>>& CBranch::GetVias() const { return m_record->m_vias; }

void CBranch::ClearIndirectData()
{
    detail::touchRouting();
    SRecord& r = *m_record;
    trace_data_map().swap(r.m_traceData);
    std::set<std::pair<cpp::CPoint, int>>().swap(r.m_pointIndex);
    std::vector<std::pair<cpp::CPoint, int>>().swap(r.m_unindexed);
    // A filed branch seldom takes points again: the duplicate keys go too.
    r.m_outer.DropKeys();
    r.m_inner.DropKeys();
}

boost::shared_ptr<CBranch> detail::copyFiledBranch(CBranch const& from, CID<unsigned, CBranch> const& id,
                                                   CNotifyManager& notifyManager)
{
    auto const& source = CRecordAccess::Record(from);
    using Record = std::decay_t<decltype(source)>;
    auto const record = boost::make_shared<Record>(notifyManager);
    record->m_id = id;
    record->m_outer.CopyDropped(source.m_outer, id);
    record->m_inner.CopyDropped(source.m_inner, id);
    record->m_traces = source.m_traces;
    record->m_vias = source.m_vias;
    return boost::make_shared<CBranch>(CRecordAccess::Make<CBranch>(record));
}

bool detail::pointsLent(CBranch const& branch)
{
    auto const& r = CRecordAccess::Record(branch);
    return r.m_outer.Lent() || r.m_inner.Lent();
}

void detail::reserveBranchPoints(CBranch& branch, std::size_t outer, std::size_t inner)
{
    auto& r = detail::CRecordAccess::Record(branch);
    r.m_outer.Reserve(outer);
    r.m_inner.Reserve(inner);
}

void detail::reclassifyBranch(CBranch& branch, std::vector<SBranchPointKey> const& touches)
{
    if (touches.size() < 2)
        return;
    detail::touchRouting();
    auto& r = detail::CRecordAccess::Record(branch);
    r.m_outer.TakeOut(touches, [&branch](CBranchPoint const& p) { branch.AddInner(p); });
}

void detail::absorbBranch(CBranch& target, CBranch& other)
{
    using Access = detail::CRecordAccess;
    auto& to = Access::Record(target);
    auto& from = Access::Record(other);
    if (&to == &from)
        return;
    detail::touchRouting();

    // Summaries: the larger map stays in place and the other's nodes move
    // over; where both hold a trace, the target's data absorbs the other's.
    bool const swapped = from.m_traceData.size() > to.m_traceData.size();
    if (swapped)
        to.m_traceData.swap(from.m_traceData);
    for (auto it = from.m_traceData.begin(); it != from.m_traceData.end();) {
        auto const next = std::next(it);
        auto const held = to.m_traceData.find(it->first);
        if (held == to.m_traceData.end()) {
            to.m_traceData.insert(from.m_traceData.extract(it));
        } else if (swapped) {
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
    to.m_pointIndex.merge(from.m_pointIndex);
    from.m_pointIndex.clear();

    CBranch const& view = other;
    for (auto p = view.OuterBegin(); p != view.OuterEnd(); ++p)
        target.AddOuter(*p);
    for (auto p = view.InnerBegin(); p != view.InnerEnd(); ++p)
        target.AddInner(*p);
    {
        detail::CKeyChange const change(from.m_keyWatch);
        from.m_outer.Clear();
        from.m_inner.Clear();
    }

    if (from.m_vias.size() > to.m_vias.size())
        to.m_vias.swap(from.m_vias);
    to.m_vias.merge(from.m_vias);
    from.m_vias.clear();
}

}  // namespace db
}  // namespace vek
