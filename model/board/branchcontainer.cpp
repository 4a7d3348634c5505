#include <vek/db/branchcontainer.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <vek/db/connectivity.h>
#include <vek/db/net.h>
#include <vek/db/pintype.h>
#include <vek/db/trace.h>
#include <vek/db/tracecontainer.h>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/board/detail/branchabsorb.h"
#include "model/board/detail/branchindex.h"
#include "model/board/detail/layoutarea.h"
#include "model/board/detail/routingwatch.h"

namespace vek {
namespace db {

namespace {

// The branch points of a container by position, each with the tolerance of
// its trace in one net. A point can lie on a branch point only within that
// tolerance t in x and in y, so the points of one tolerance are kept in a
// grid of cells 4 (t + 1) wide, each point in every cell that its square of
// reach t + 1 meets (one cell mostly, at most four): a query reads the one
// cell it falls in. The index watches the net's traces, whose widths it has
// taken: the container for traces added and removed, each trace for a Load
// in place. A branch whose points were handed out for writing may change
// unseen: it is asked directly at every query.
class CPointIndex {
public:
    CPointIndex(CBranchContainer const& branches, boost::shared_ptr<const CNet> const& asked)
        : m_net(asked), m_traces(&asked->GetTraces())
    {
        CNet const& net = *asked;
        CTraceContainer watched = net.GetTraces();
        watched.RegisterBeforeAddTrace(&m_watch);
        watched.RegisterBeforeDeleteTrace(&m_watch);
        m_watched.reserve(net.GetTraces().GetCount());
        for (auto t = net.GetTraces().TraceBegin(); t != net.GetTraces().TraceEnd(); ++t) {
            m_watched.push_back(*t);
            detail::SKeyWatchOf<CTrace>::Get(**t).Add(&m_watch, static_cast<unsigned>((*t)->GetID()));
        }
        std::map<int, std::vector<SEntry>> byTolerance;
        for (auto b = branches.BranchBegin(); b != branches.BranchEnd(); ++b) {
            unsigned const ordinal = static_cast<unsigned>(m_branches.size());
            m_branches.push_back(*b);
            CBranch const& branch = **b;
            if (detail::pointsLent(branch)) {
                m_lent.push_back(ordinal);
                continue;
            }
            auto const enter = [&](CBranchPoint const& p) {
                auto const trace = net.GetTraces().GetTrace(static_cast<unsigned>(p.GetTraceID()));
                int const tolerance = trace == net.GetTraces().TraceEnd() ? 1 : (*trace)->GetWidth();
                // No distance is below 0.
                if (tolerance < 0)
                    return;
                SEntry const e{0, 0, p.GetPoint().GetX(), p.GetPoint().GetY(), p.GetLayerInt(), tolerance, ordinal};
                if (tolerance >= cWide)
                    m_wide.push_back(e);
                else
                    byTolerance[tolerance].push_back(e);
            };
            std::for_each(branch.OuterBegin(), branch.OuterEnd(), enter);
            std::for_each(branch.InnerBegin(), branch.InnerEnd(), enter);
        }
        for (auto& entry : byTolerance)
            m_grids.emplace_back(entry.first, entry.second);
    }
    CPointIndex(CPointIndex const&) = delete;
    CPointIndex& operator=(CPointIndex const&) = delete;
    ~CPointIndex()
    {
        for (auto const& trace : m_watched)
            detail::SKeyWatchOf<CTrace>::Get(*trace).Remove(&m_watch, static_cast<unsigned>(trace->GetID()));
    }

    // Built for this net, whose traces have not changed since. The weak
    // share tells a net from one made later at the same address.
    bool ServesFor(boost::shared_ptr<const CNet> const& net) const
    {
        return !m_watch.changed && m_traces == &net->GetTraces() && !m_net.owner_before(net) &&
               !net.owner_before(m_net);
    }

    boost::shared_ptr<const CBranch> At(boost::shared_ptr<const CNet> const& net, cpp::CPoint const& point, int layer)
    {
        m_near.clear();
        for (CGrid const& grid : m_grids)
            grid.Near(point, m_near);
        for (SEntry const& e : m_wide)
            m_near.push_back(&e);
        // The lowest branch first, as the walk over the branches finds it.
        std::sort(m_near.begin(), m_near.end(),
                  [](SEntry const* a, SEntry const* b) { return a->branch < b->branch; });
        unsigned found = static_cast<unsigned>(m_branches.size());
        for (SEntry const* e : m_near)
            if (isConnected(point, layer, cpp::CPoint(e->x, e->y), e->layer, net->GetVias(), e->tolerance)) {
                found = e->branch;
                break;
            }
        // A lent branch below it is asked as the walk asks it; the SMD
        // padstack takes the layer as given.
        for (unsigned const ordinal : m_lent) {
            if (ordinal >= found)
                break;
            if (isPointOnBranch(point, layer, CPinType::PIN_SMD, *m_branches[ordinal], net))
                return m_branches[ordinal];
        }
        return found < m_branches.size() ? m_branches[found] : boost::shared_ptr<const CBranch>();
    }

private:
    // Wider tolerances are tested at every query; there are hardly any.
    static constexpr int cWide = 1 << 28;
    struct SEntry {
        long long cellX;
        long long cellY;
        int x;
        int y;
        int layer;
        int tolerance;
        unsigned branch;  // ordinal in identifier order
    };
    // The points of one tolerance sorted by cell, and an open-addressing
    // table of the cells that hold any: a slot names the first point of its
    // cell (0 for none, else its position plus one), so the table stays small.
    class CGrid {
    public:
        CGrid(int tolerance, std::vector<SEntry> const& points)
            : m_reach(static_cast<long long>(tolerance) + 1), m_cell(4 * m_reach)
        {
            for (SEntry const& p : points) {
                long long const x = p.x;
                long long const y = p.y;
                for (long long cx = CellOf(x - m_reach); cx <= CellOf(x + m_reach); ++cx)
                    for (long long cy = CellOf(y - m_reach); cy <= CellOf(y + m_reach); ++cy) {
                        m_entries.push_back(p);
                        m_entries.back().cellX = cx;
                        m_entries.back().cellY = cy;
                    }
            }
            std::sort(m_entries.begin(), m_entries.end(), [](SEntry const& a, SEntry const& b) {
                return a.cellX < b.cellX || (a.cellX == b.cellX && a.cellY < b.cellY);
            });
            std::size_t size = 16;
            while (size < 2 * m_entries.size())
                size *= 2;
            m_slots.assign(size, 0);
            for (std::size_t i = 0; i < m_entries.size(); ++i)
                if (i == 0 || !SameCell(m_entries[i - 1], m_entries[i].cellX, m_entries[i].cellY))
                    m_slots[Probe(m_entries[i].cellX, m_entries[i].cellY)] = static_cast<std::uint32_t>(i + 1);
        }
        void Near(cpp::CPoint const& at, std::vector<SEntry const*>& out) const
        {
            long long const cx = CellOf(at.GetX());
            long long const cy = CellOf(at.GetY());
            std::uint32_t const first = m_slots[Probe(cx, cy)];
            if (first == 0)
                return;
            for (std::size_t i = first - 1; i < m_entries.size() && SameCell(m_entries[i], cx, cy); ++i)
                out.push_back(&m_entries[i]);
        }

    private:
        long long CellOf(long long v) const { return detail::floorDiv(v, m_cell); }
        static bool SameCell(SEntry const& e, long long x, long long y) { return e.cellX == x && e.cellY == y; }
        // The slot of the cell, or the empty one where it would go.
        std::size_t Probe(long long x, long long y) const
        {
            std::uint64_t h = (std::uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(y);
            h *= 0xBF58476D1CE4E5B9ull;
            std::size_t const mask = m_slots.size() - 1;
            std::size_t slot = std::size_t(h ^ (h >> 31)) & mask;
            while (m_slots[slot] != 0 && !SameCell(m_entries[m_slots[slot] - 1], x, y))
                slot = (slot + 1) & mask;
            return slot;
        }

        long long m_reach;
        long long m_cell;
        std::vector<SEntry> m_entries;
        std::vector<std::uint32_t> m_slots;
    };
    // Told, and at once whatever the working mode, before a trace is added to
    // or removed from the net, and around a Load of a trace of the net; the
    // index is built again at the next query.
    struct SWatch : CObserver<CTrace>, detail::IKeyWatcher {
        void notify(CTrace const&) override { changed = true; }
        bool mayBeHeld() override { return false; }
        bool mayBeSkipped() override { return false; }
        void KeysLeaving(unsigned) override { changed = true; }
        void KeysArrived(unsigned) override { changed = true; }
        bool changed = false;
    };

    boost::weak_ptr<const CNet> m_net;
    CTraceContainer const* m_traces;
    SWatch m_watch;
    // The net's traces when built, each watched until the index goes.
    std::vector<boost::shared_ptr<const CTrace>> m_watched;
    std::vector<boost::shared_ptr<const CBranch>> m_branches;
    // The ordinals of the lent branches, ascending.
    std::vector<unsigned> m_lent;
    std::vector<CGrid> m_grids;
    std::vector<SEntry> m_wide;
    // The candidates of the last query; kept to spare an allocation per query.
    std::vector<SEntry const*> m_near;
};

}  // namespace

struct CBranchContainer::SRecord : detail::CRecordBase<CBranchContainer>, detail::IKeyWatcher {
    // Branches have no list form: the keywords are never written.
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_branches(nm, ids, "", "") {}
    SRecord(SRecord const&) = delete;
    SRecord& operator=(SRecord const&) = delete;
    ~SRecord() { Unwatch(); }

    // A held branch changes its points.
    void KeysLeaving(unsigned) override { m_index.reset(); }
    void KeysArrived(unsigned) override { m_index.reset(); }
    void Unwatch()
    {
        for (auto const& entry : m_branches.Map())
            detail::SKeyWatchOf<CBranch>::Get(*entry.second).Remove(this, static_cast<unsigned>(entry.first));
    }

    detail::CEntityContainer<CBranch> m_branches;
    // Built by the first query after a change.
    std::unique_ptr<CPointIndex> m_index;
    // Noted by the last rebuild: the count of routing changes after it and
    // the branch identifiers it drew, [m_first, m_end). While the count
    // stands, the branches are what that rebuild filed.
    bool m_built = false;
    // The last rebuild copied the branches.
    bool m_copied = false;
    unsigned long long m_builtAt = 0;
    unsigned long long m_first = 0;
    unsigned long long m_end = 0;
    // The branches of the routing this net's routing was copied from, noted
    // while they stood as built.
    boost::weak_ptr<SRecord const> m_builtLike;

    bool StandsBuilt() const { return m_built && m_builtAt == detail::routingChanges(); }
};

CBranchContainer::CBranchContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager))
{
}

CBranchContainer::~CBranchContainer() = default;

CBranchContainer& CBranchContainer::operator=(const CBranchContainer& other)
{
    detail::touchRouting();
    m_record = other.m_record;
    return *this;
}

void CBranchContainer::Init(const CTraceContainer& traces, const CViaContainer& vias)
{
    detail::touchRouting();
    auto const rec = m_record;
    CLayoutAreas grid(rec->m_branches.NotifyManager(), rec->m_branches.IdManager());
    grid.Add(traces, vias);
    grid.Build();
    grid.Fill(*this);
}

void CBranchContainer::AddBranch(boost::shared_ptr<CBranch>& branch)
{
    detail::touchRouting();
    bool const announce = false;
    SRecord& r = *m_record;
    if (!r.m_branches.TakeIn(branch, announce))
        return;
    r.m_index.reset();
    detail::SKeyWatchOf<CBranch>::Get(*branch).Add(&r, static_cast<unsigned>(branch->GetID()));
}

void CBranchContainer::Clear()
{
    detail::touchRouting();
    SRecord& r = *m_record;
    r.Unwatch();
    r.m_index.reset();
    r.m_branches.ClearSilently();
}

CBranchContainer::iterator CBranchContainer::BranchBegin() { return m_record->m_branches.Begin(); }
CBranchContainer::iterator CBranchContainer::BranchEnd() { return m_record->m_branches.End(); }
CBranchContainer::const_iterator CBranchContainer::BranchBegin() const
{
    return std::as_const(m_record->m_branches).Begin();
}
CBranchContainer::const_iterator CBranchContainer::BranchEnd() const
{
    return std::as_const(m_record->m_branches).End();
}
CBranchContainer::iterator CBranchContainer::GetBranch(const CID<unsigned, CBranch>& id)
{
    return m_record->m_branches.Find(id);
}
CBranchContainer::const_iterator CBranchContainer::GetBranch(const CID<unsigned, CBranch>& id) const
{
    return std::as_const(m_record->m_branches).Find(id);
}

namespace {

// The generator's next identifier; false when every one is taken.
bool nextBranchId(CIDManager& ids, unsigned long long& next)
{
    try {
        next = static_cast<unsigned>(ids.GetBranchIdGenerator().GetNextID(false));
        return true;
    } catch (std::overflow_error const&) {
        return false;
    }
}

// The branches of source renumbered from the generator's next identifier on,
// and the generator moved past as many identifiers as source's build drew:
// what a build would give, since a build of the same routing makes the same
// branches and compares identifiers only by order. False, with nothing done,
// when the generator has not that many left.
template <class Record>
bool copyBuilt(CBranchContainer& into, Record const& source)
{
    auto& r = detail::CRecordAccess::Record(into);
    CIDManager& ids = r.m_branches.IdManager();
    unsigned long long const count = source.m_end - source.m_first;
    unsigned long long first = 0;
    if (count != 0 && (!nextBranchId(ids, first) || first + count - 1 > static_cast<unsigned>(~0u)))
        return false;
    into.Clear();
    for (auto b = source.m_branches.Begin(); b != source.m_branches.End(); ++b) {
        auto const id = static_cast<unsigned>((*b)->GetID()) - source.m_first + first;
        auto branch = detail::copyFiledBranch(**b, CID<unsigned, CBranch>(static_cast<unsigned>(id)),
                                              r.m_branches.NotifyManager());
        into.AddBranch(branch);
    }
    if (count != 0)
        ids.GetBranchIdGenerator().MarkIDAsUsed(CID<unsigned, CBranch>(static_cast<unsigned>(first + count - 1)));
    r.m_first = first;
    r.m_end = first + count;
    return true;
}

}  // namespace

void detail::rebuildBranches(CBranchContainer& branches, CTraceContainer const& traces, CViaContainer const& vias)
{
    auto& r = CRecordAccess::Record(branches);
    auto const like = r.m_builtLike.lock();
    r.m_builtLike.reset();
    r.m_built = false;
    CQuietRouting const quiet;
    bool const copied = like && like.get() != &r && like->StandsBuilt() && copyBuilt(branches, *like);
    bool built = copied;
    if (!copied) {
        bool const counted = nextBranchId(r.m_branches.IdManager(), r.m_first);
        branches.Clear();
        branches.Init(traces, vias);
        built = counted && nextBranchId(r.m_branches.IdManager(), r.m_end);
    }
    r.m_copied = copied;
    r.m_built = built;
    r.m_builtAt = routingChanges();
}

bool detail::branchesCopied(CBranchContainer const& branches) { return CRecordAccess::Record(branches).m_copied; }

void detail::noteRoutingCopied(CBranchContainer& copy, CBranchContainer const& source)
{
    auto const& from = CRecordAccess::Pointer(source);
    auto& r = CRecordAccess::Record(copy);
    r.m_builtLike.reset();
    if (from->StandsBuilt())
        r.m_builtLike = from;
}

boost::shared_ptr<const CBranch> detail::branchAt(CBranchContainer const& branches,
                                                  boost::shared_ptr<const CNet> const& net, cpp::CPoint const& point,
                                                  int layer)
{
    if (!net)
        return {};
    auto& r = detail::CRecordAccess::Record(branches);
    if (!r.m_index || !r.m_index->ServesFor(net))
        r.m_index = std::make_unique<CPointIndex>(branches, net);
    return r.m_index->At(net, point, layer);
}

}  // namespace db
}  // namespace vek
