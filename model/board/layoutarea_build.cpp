// The branches of a grid: built cell by cell (traces, then vias), then
// joined across cells, then filed.
//
// Beside what the cells hold, each cell keeps working data so that no phase
// compares everything with everything: which branch took in each trace's
// piece (followed through later merges), which branch holds each point
// during the trace phase, and the cell's trace points bucketed by position
// for the via tests. The results are those of testing every branch of the
// cell in identifier order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "model/board/detail/branchabsorb.h"
#include "model/board/detail/branchindex.h"
#include "model/board/detail/branchpointkey.h"
#include "model/board/detail/layoutarea.h"

namespace vek {
namespace db {

namespace {

using BranchPtr = boost::shared_ptr<CBranch>;
using PointData = CTraceData::CTracePointData;

// ---- Touches ---------------------------------------------------------------

// (trace, segment, segment end) of the trace points that a via touches;
// sorted and unique once settled.
using STouch = detail::SBranchPointKey;
using CTouchList = std::vector<STouch>;

void settle(CTouchList& touches)
{
    std::sort(touches.begin(), touches.end());
    touches.erase(std::unique(touches.begin(), touches.end()), touches.end());
}

// What the via tests of one via found. Kept from via to via, so that the
// lists keep their room.
struct STouches {
    CTouchList outer;
    CTouchList inner;
    // Each touched branch once, in identifier order.
    std::vector<unsigned> branches;

    void Clear()
    {
        outer.clear();
        inner.clear();
        branches.clear();
    }
    // After the last touch: each point once.
    void Settle()
    {
        settle(outer);
        settle(inner);
    }
    std::size_t Count() const { return outer.size() + inner.size(); }
};

// ---- A flat map ------------------------------------------------------------

// Find and insert only, never walked: an open-addressing table of positions
// in a list of entries, so that a key costs no node of its own. Clear costs
// the entries held, not the table.
template <class K, class V, class Hash>
class CFlatMap {
public:
    V* Find(K const& key)
    {
        if (m_slots.empty())
            return nullptr;
        std::uint32_t const at = m_slots[Probe(key)];
        return at == 0 ? nullptr : &m_entries[at - 1].second;
    }
    // The value of the key, value-initialised when new.
    V& operator[](K const& key)
    {
        if (V* const held = Find(key))
            return *held;
        if (2 * (m_entries.size() + 1) > m_slots.size())
            Rehash(std::max<std::size_t>(16, 2 * m_slots.size()));
        std::size_t const slot = Probe(key);
        // The entry first: a slot filed for an entry that failed to come
        // would outlive the build in the kept tables.
        m_entries.emplace_back(key, V());
        m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
        return m_entries.back().second;
    }
    // Room for that many keys without growing.
    void Reserve(std::size_t count)
    {
        m_entries.reserve(count);
        std::size_t size = std::max<std::size_t>(16, m_slots.size());
        while (size < 2 * count)
            size *= 2;
        if (size > m_slots.size())
            Rehash(size);
    }
    // Enters the value when the key is new; a held value stays.
    void Emplace(K const& key, V const& value)
    {
        if (!Find(key))
            (*this)[key] = value;
    }
    void Clear()
    {
        // Latest first: the probe path of an entry runs over earlier ones only.
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            m_slots[Probe(it->first)] = 0;
        m_entries.clear();
    }

private:
    // The slot of the key, or the empty one where it would go.
    std::size_t Probe(K const& key) const
    {
        std::size_t const mask = m_slots.size() - 1;
        std::size_t slot = Hash()(key) & mask;
        while (m_slots[slot] != 0 && !(m_entries[m_slots[slot] - 1].first == key))
            slot = (slot + 1) & mask;
        return slot;
    }
    void Rehash(std::size_t size)
    {
        m_slots.assign(size, 0);
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_slots[Probe(m_entries[i].first)] = static_cast<std::uint32_t>(i + 1);
    }

    std::vector<std::pair<K, V>> m_entries;
    std::vector<std::uint32_t> m_slots;
};

struct SIdHash {
    std::size_t operator()(unsigned id) const
    {
        std::uint64_t const h = std::uint64_t(id) * 0x9E3779B97F4A7C15ull;
        return std::size_t(h ^ (h >> 29));
    }
};

// ---- Merged branches -------------------------------------------------------

// Where each merged-away branch went: following the links from a branch
// identifier gives the branch that holds its content now.
class CMergeLinks {
public:
    unsigned Find(unsigned id)
    {
        unsigned root = id;
        for (unsigned const* into = m_into.Find(root); into; into = m_into.Find(root))
            root = *into;
        // Shorten the path for the next lookups.
        while (id != root) {
            unsigned* const into = m_into.Find(id);
            id = *into;
            *into = root;
        }
        return root;
    }
    // from and into are branches that hold their own content.
    void Link(unsigned from, unsigned into)
    {
        if (from != into)
            m_into[from] = into;
    }
    void Clear() { m_into.Clear(); }

private:
    CFlatMap<unsigned, unsigned, SIdHash> m_into;
};

// ---- Working data of a cell ------------------------------------------------

// A point on a layer, as a hash key.
struct SLayerPoint {
    int x;
    int y;
    int layer;
    bool operator==(SLayerPoint const& o) const { return x == o.x && y == o.y && layer == o.layer; }
};
struct SLayerPointHash {
    std::size_t operator()(SLayerPoint const& p) const
    {
        std::uint64_t h = (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y);
        h = (h ^ std::uint32_t(p.layer)) * 0x9E3779B97F4A7C15ull;
        return std::size_t(h ^ (h >> 31));
    }
};

// One recorded point of one trace piece of the cell.
struct SEntry {
    long long bucketX;
    long long bucketY;
    int x;
    int y;
    int width;
    unsigned trace;
    unsigned segment;
    int end;
    bool outer;
};

// The outer and inner points of all trace pieces of the cell.
std::size_t cellPointCount(CLayoutArea const& cell)
{
    std::size_t count = 0;
    for (auto d = cell.TraceDataBegin(); d != cell.TraceDataEnd(); ++d)
        count += static_cast<std::size_t>((d->OuterEnd() - d->OuterBegin()) + (d->InnerEnd() - d->InnerBegin()));
    return count;
}

// The trace points of one cell, bucketed by the widest width among them: a
// point within its trace's width of a via lies in the via's bucket or in one
// of the eight around it.
class CTouchIndex {
public:
    void Clear() { m_entries.clear(); }
    void Build(CLayoutArea const& cell)
    {
        m_entries.clear();
        int widest = 1;
        for (auto d = cell.TraceDataBegin(); d != cell.TraceDataEnd(); ++d)
            widest = std::max(widest, d->GetWidth());
        m_bucket = widest;
        m_entries.reserve(cellPointCount(cell));
        for (auto d = cell.TraceDataBegin(); d != cell.TraceDataEnd(); ++d) {
            for (auto p = d->OuterBegin(); p != d->OuterEnd(); ++p)
                Append(*d, *p, true);
            for (auto p = d->InnerBegin(); p != d->InnerEnd(); ++p)
                Append(*d, *p, false);
        }
        std::sort(m_entries.begin(), m_entries.end(), [](SEntry const& a, SEntry const& b) {
            return a.bucketX < b.bucketX || (a.bucketX == b.bucketX && a.bucketY < b.bucketY);
        });
    }

    // visit(entry) for every point within its trace's width of the position.
    template <class Visit>
    void Near(cpp::CPoint const& at, Visit&& visit) const
    {
        long long const bx = detail::floorDiv(at.GetX(), m_bucket);
        long long const by = detail::floorDiv(at.GetY(), m_bucket);
        auto const before = [](SEntry const& e, std::pair<long long, long long> const& k) {
            return e.bucketX < k.first || (e.bucketX == k.first && e.bucketY < k.second);
        };
        for (long long x = bx - 1; x <= bx + 1; ++x) {
            auto it = std::lower_bound(m_entries.begin(), m_entries.end(), std::make_pair(x, by - 1), before);
            for (; it != m_entries.end() && it->bucketX == x && it->bucketY <= by + 1; ++it)
                if (cpp::getDistance(cpp::CPoint(it->x, it->y), at) <= it->width)
                    visit(*it);
        }
    }

private:
    void Append(CTraceData const& d, PointData const& p, bool outer)
    {
        m_entries.push_back(SEntry{detail::floorDiv(p.GetX(), m_bucket), detail::floorDiv(p.GetY(), m_bucket),
                                   p.GetX(), p.GetY(), d.GetWidth(), static_cast<unsigned>(d.GetTraceID()),
                                   static_cast<unsigned>(p.GetTraceSegmentID()), int(p.GetSegmentEnd()), outer});
    }

    long long m_bucket = 1;
    std::vector<SEntry> m_entries;
};

struct SCellWork {
    // The branch that took in the cell's piece of each trace.
    CFlatMap<unsigned, unsigned, SIdHash> takenBy;
    CMergeLinks merged;
    CTouchIndex touchIndex;

    unsigned BranchOf(unsigned trace)
    {
        unsigned const* const taken = takenBy.Find(trace);
        return taken ? merged.Find(*taken) : 0u;
    }
    void Clear()
    {
        takenBy.Clear();
        merged.Clear();
        touchIndex.Clear();
    }
};

// ---- The shared operations ---------------------------------------------------

// The branches (identifiers ascending, all held by the cell) become the
// first of them, which takes in data first when given.
BranchPtr mergeInCell(CLayoutArea& cell, SCellWork& work, std::vector<unsigned> const& ids, CTraceData const* data)
{
    BranchPtr const target = *cell.GetBranch(ids.front());
    if (data)
        target->Add(*data);
    for (std::size_t i = 1; i < ids.size(); ++i) {
        BranchPtr const other = *cell.GetBranch(ids[i]);
        detail::absorbBranch(*target, *other);
        cell.RemoveBranch(ids[i]);
        work.merged.Link(ids[i], ids.front());
    }
    return target;
}

// The touch test of a via against every branch of the cell.
void touch(SCellWork& work, cpp::CPoint const& at, STouches& found)
{
    work.touchIndex.Near(at, [&](SEntry const& e) {
        (e.outer ? found.outer : found.inner).push_back(STouch{e.trace, e.segment, e.end});
        found.branches.push_back(work.BranchOf(e.trace));
    });
    std::sort(found.branches.begin(), found.branches.end());
    found.branches.erase(std::unique(found.branches.begin(), found.branches.end()), found.branches.end());
}

// ---- The phases of a cell ----------------------------------------------------

// The working tables of the trace phase, emptied for each cell.
struct STraceScratch {
    CFlatMap<unsigned, int, SIdHash> layerOf;
    // The branch that first held each point; merges are followed through work.merged.
    CFlatMap<SLayerPoint, unsigned, SLayerPointHash> holder;
    std::vector<unsigned> candidates;
    std::vector<unsigned> connected;
    CFlatMap<SLayerPoint, int, SLayerPointHash> ends;

    void Clear()
    {
        layerOf.Clear();
        holder.Clear();
        ends.Clear();
    }
};

// What a build works in, kept from build to build: most nets are small, and
// their working tables would otherwise cost more allocations than their
// branches. Each build empties what it uses.
struct SBuildScratch {
    std::vector<SCellWork> work;
    STraceScratch trace;
    STouches touches;
};

void tracePhase(CLayoutArea& cell, SCellWork& work, STraceScratch& scratch)
{
    scratch.Clear();
    auto& layerOf = scratch.layerOf;
    auto& holder = scratch.holder;
    holder.Reserve(cellPointCount(cell));
    std::vector<unsigned>& candidates = scratch.candidates;
    std::vector<unsigned>& connected = scratch.connected;
    for (auto it = cell.TraceDataBegin(); it != cell.TraceDataEnd(); ++it) {
        CTraceData const& d = *it;
        int const layer = d.GetLayerInt();
        auto const forPoints = [&d, layer](auto&& f) {
            for (auto p = d.OuterBegin(); p != d.OuterEnd(); ++p)
                f(SLayerPoint{p->GetX(), p->GetY(), layer});
            for (auto p = d.InnerBegin(); p != d.InnerEnd(); ++p)
                f(SLayerPoint{p->GetX(), p->GetY(), layer});
        };
        candidates.clear();
        forPoints([&](SLayerPoint const& key) {
            if (unsigned const* const held = holder.Find(key))
                candidates.push_back(work.merged.Find(*held));
        });
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        // Each point is held by one branch, so the holders of d's points
        // are exactly the branches whose point index has one of them.
        connected.clear();
        for (unsigned id : candidates)
            if (layerOf[id] == layer)
                connected.push_back(id);
        unsigned target;
        if (connected.empty()) {
            BranchPtr const branch = cell.NewBranch();
            branch->Add(d);
            target = branch->GetID();
            layerOf[target] = layer;
        } else {
            target = mergeInCell(cell, work, connected, &d)->GetID();
        }
        work.takenBy[static_cast<unsigned>(d.GetTraceID())] = target;
        forPoints([&](SLayerPoint const& key) { holder.Emplace(key, target); });
    }

    // The branch points, from the trace pieces: joints are inner points, and
    // trace ends are outer points unless two or more meet at one position.
    auto& ends = scratch.ends;
    for (auto b = cell.BranchBegin(); b != cell.BranchEnd(); ++b) {
        CBranch& branch = **b;
        CBranch const& view = branch;
        // Ends that meet another end become inner points: rare, not reserved for.
        std::size_t outer = 0;
        std::size_t inner = 0;
        for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d) {
            outer += static_cast<std::size_t>(d->OuterEnd() - d->OuterBegin());
            inner += static_cast<std::size_t>(d->InnerEnd() - d->InnerBegin());
        }
        detail::reserveBranchPoints(branch, outer, inner);
        for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
            for (auto p = d->InnerBegin(); p != d->InnerEnd(); ++p)
                branch.AddInner(*p, d->GetTraceID(), d->GetLayerInt());
        ends.Clear();
        for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
            for (auto p = d->OuterBegin(); p != d->OuterEnd(); ++p)
                ++ends[SLayerPoint{p->GetX(), p->GetY(), 0}];
        for (auto d = view.TraceDataBegin(); d != view.TraceDataEnd(); ++d)
            for (auto p = d->OuterBegin(); p != d->OuterEnd(); ++p) {
                if (ends[SLayerPoint{p->GetX(), p->GetY(), 0}] == 1)
                    branch.AddOuter(*p, d->GetTraceID(), d->GetLayerInt());
                else
                    branch.AddInner(*p, d->GetTraceID(), d->GetLayerInt());
            }
    }
    // Only vias of this cell are ever tested against its points.
    if (cell.ViaBegin() != cell.ViaEnd())
        work.touchIndex.Build(cell);
}

void viaPhase(CLayoutArea& cell, SCellWork& work, STouches& found)
{
    for (auto v = cell.ViaBegin(); v != cell.ViaEnd(); ++v) {
        CVia const& via = **v;
        found.Clear();
        touch(work, via.GetPosition(), found);
        found.Settle();
        if (found.branches.empty())
            continue;
        std::vector<unsigned> const& ids = found.branches;
        BranchPtr const target = ids.size() == 1 ? *cell.GetBranch(ids.front()) : mergeInCell(cell, work, ids, nullptr);
        target->AddVia(via.GetID());
        if (found.Count() >= 2)
            detail::reclassifyBranch(*target, found.outer);
    }
}

}  // namespace

// ---- Build and Fill ----------------------------------------------------------

void CLayoutAreas::Build()
{
    int const columns = GetColumnCount();
    int const rows = GetRowCount();
    // Looked up once per build, and only a pointer in thread storage: a host
    // that opens the library late has little static thread storage to spare.
    static thread_local std::unique_ptr<SBuildScratch> kept;
    if (!kept)
        kept.reset(new SBuildScratch);
    SBuildScratch& scratch = *kept;
    std::vector<SCellWork>& work = scratch.work;
    std::size_t const cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (work.size() < cells)
        work.resize(cells);
    for (std::size_t i = 0; i < cells; ++i)
        work[i].Clear();
    auto const workOf = [&work, rows](CLayoutCell const& c) -> SCellWork& {
        return work[static_cast<std::size_t>(c.first) * static_cast<std::size_t>(rows) +
                    static_cast<std::size_t>(c.second)];
    };
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            CLayoutArea& cell = *GetArea(c, r);
            tracePhase(cell, workOf(CLayoutCell(c, r)), scratch.trace);
            viaPhase(cell, workOf(CLayoutCell(c, r)), scratch.touches);
        }

    // The join. Groups of branches that belong together: the pieces of one
    // trace, and the branches that one via touches in its cells. Linked
    // groups end in one set, which the lowest identifier in it stands for.
    CMergeLinks groups;
    auto const unite = [&groups](unsigned a, unsigned b) {
        a = groups.Find(a);
        b = groups.Find(b);
        if (a < b)
            groups.Link(b, a);
        else
            groups.Link(a, b);
    };
    std::map<unsigned, CLayoutCell> cellOf;
    CTouchList touchedByVias;
    STouches found;

    for (auto const& entry : GetTraceCells()) {
        unsigned const trace = static_cast<unsigned>(entry.first);
        unsigned first = 0;
        for (CLayoutCell const& c : entry.second) {
            unsigned const id = workOf(c).BranchOf(trace);
            if (id == 0)
                continue;
            cellOf.emplace(id, c);
            if (first == 0)
                first = id;
            else
                unite(first, id);
        }
    }
    for (auto const& entry : GetViaCells()) {
        CVia const& via = *entry.second.first;
        found.Clear();
        std::set<unsigned> group;
        for (CLayoutCell const& c : entry.second.second) {
            found.branches.clear();
            touch(workOf(c), via.GetPosition(), found);
            for (unsigned id : found.branches) {
                cellOf.emplace(id, c);
                group.insert(id);
            }
        }
        found.Settle();
        if (found.Count() >= 2)
            touchedByVias.insert(touchedByVias.end(), found.outer.begin(), found.outer.end());
        if (group.size() >= 2)
            for (unsigned id : group)
                unite(*group.begin(), id);
    }

    settle(touchedByVias);

    // Each set, identifiers ascending.
    std::map<unsigned, std::vector<unsigned>> sets;
    for (auto const& entry : cellOf)
        sets[groups.Find(entry.first)].push_back(entry.first);
    for (auto const& entry : sets) {
        std::vector<unsigned> const& ids = entry.second;
        if (ids.size() < 2)
            continue;
        auto const branchIn = [this, &cellOf](unsigned id) -> std::pair<CLayoutArea*, BranchPtr> {
            CLayoutCell const& c = cellOf.at(id);
            CLayoutArea& cell = *GetArea(c.first, c.second);
            auto const it = cell.GetBranch(id);
            return {&cell, it == cell.BranchEnd() ? BranchPtr() : *it};
        };
        BranchPtr const target = branchIn(ids.front()).second;
        std::vector<BranchPtr> others;
        for (std::size_t i = 1; i < ids.size(); ++i) {
            auto const found = branchIn(ids[i]);
            if (!found.second)
                continue;
            others.push_back(found.second);
            found.first->RemoveBranch(ids[i]);
        }
        if (!target || others.empty())
            continue;
        for (BranchPtr const& other : others)
            detail::absorbBranch(*target, *other);
        if (!touchedByVias.empty())
            detail::reclassifyBranch(*target, touchedByVias);
    }
}

void CLayoutAreas::Fill(CBranchContainer& container)
{
    for (int c = 0; c < GetColumnCount(); ++c)
        for (int r = 0; r < GetRowCount(); ++r) {
            CLayoutArea& cell = *GetArea(c, r);
            for (auto b = cell.BranchBegin(); b != cell.BranchEnd(); ++b) {
                BranchPtr branch = *b;
                branch->CollectTraces();
                branch->ClearIndirectData();
                container.AddBranch(branch);
            }
        }
}

}  // namespace db
}  // namespace vek
