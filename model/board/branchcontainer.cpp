#include <vek/db/branchcontainer.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
#include "model/base/detail/pool.h"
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
// grid of cells 8 (t + 1) wide, each point in every cell that its square of
// reach t meets (one cell mostly, at most four). The cells are hashed to
// buckets, and the points of a bucket lie side by side in one array for all
// tolerances, each with its branch and what the exact test needs: a query
// reads one range per tolerance and no branch record, so that the only
// memory far from the index it touches is the count of the branch it
// answers. Points of other cells in the same bucket are out of reach and
// fail the test. The index watches the net's traces, whose widths it has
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
        std::map<int, std::vector<SCandidate>> byTolerance;
        for (auto b = branches.BranchBegin(); b != branches.BranchEnd(); ++b, ++m_count) {
            CBranch const& branch = **b;
            if (detail::pointsLent(branch)) {
                m_lent.push_back({m_count, *b});
                continue;
            }
            auto const enter = [&](CBranchPoint const& p) {
                auto const trace = net.GetTraces().GetTrace(static_cast<unsigned>(p.GetTraceID()));
                int const tolerance = trace == net.GetTraces().TraceEnd() ? 1 : (*trace)->GetWidth();
                // No distance is below 0.
                if (tolerance < 0)
                    return;
                SCandidate c{*b, p.GetPoint().GetX(), p.GetPoint().GetY(), p.GetLayerInt(), m_count};
                if (tolerance >= cWide)
                    m_wide.push_back({tolerance, std::move(c)});
                else
                    byTolerance[tolerance].push_back(std::move(c));
            };
            std::for_each(branch.OuterBegin(), branch.OuterEnd(), enter);
            std::for_each(branch.InnerBegin(), branch.InnerEnd(), enter);
        }
        for (auto const& entry : byTolerance)
            AddGrid(entry.first, entry.second);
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
        CViaContainer const& vias = net->GetVias();
        // The lowest branch for which the exact test holds, as the walk over
        // the branches finds it; a candidate above the best is not tested.
        SCandidate const* best = nullptr;
        unsigned bestOrdinal = m_count;
        long long const x = point.GetX();
        long long const y = point.GetY();
        auto const consider = [&](SCandidate const& c, int tolerance) {
            // Farther than the tolerance in x or in y is farther in all.
            if (c.ordinal >= bestOrdinal || std::llabs(x - c.x) > tolerance || std::llabs(y - c.y) > tolerance)
                return;
            // Asked for during the test: the answer raises the branch's count,
            // which lies beside the handle when it was made with make_shared.
            __builtin_prefetch(c.branch.get());
            if (isConnected(point, layer, cpp::CPoint(c.x, c.y), c.layer, vias, tolerance)) {
                best = &c;
                bestOrdinal = c.ordinal;
            }
        };
        for (SGrid const& grid : m_grids) {
            std::uint32_t const* const bucket = &m_firsts[grid.firsts + grid.Bucket(point)];
            for (std::uint32_t i = bucket[0]; i != bucket[1]; ++i)
                consider(m_candidates[i], grid.tolerance);
        }
        for (SWide const& w : m_wide)
            consider(w.candidate, w.tolerance);
        // A lent branch below it is asked as the walk asks it; the SMD
        // padstack takes the layer as given.
        for (SLent const& lent : m_lent) {
            if (lent.ordinal >= bestOrdinal)
                break;
            if (isPointOnBranch(point, layer, CPinType::PIN_SMD, *lent.branch, net))
                return lent.branch;
        }
        return best ? best->branch : boost::shared_ptr<const CBranch>();
    }

private:
    // Wider tolerances are tested at every query; there are hardly any.
    static constexpr int cWide = 1 << 28;
    // A branch point with its branch, for the exact test and the answer; two
    // to a cache line and never across one, so that a query's candidate is one
    // read from memory.
    struct alignas(32) SCandidate {
        boost::shared_ptr<const CBranch> branch;
        int x;
        int y;
        int layer;
        unsigned ordinal;  // of the branch in identifier order
    };
    struct SWide {
        int tolerance;
        SCandidate candidate;
    };
    struct SLent {
        unsigned ordinal;
        boost::shared_ptr<const CBranch> branch;
    };
    // The cells of one tolerance hashed to a power of two of buckets; bucket b
    // holds the candidates from m_firsts[firsts + b] to m_firsts[firsts + b + 1].
    // Any cell function that never decreases finds every point in reach, as a
    // point goes into the cells from that of its lowest reach to its highest:
    // a multiplication, truncated, spares a division at every query.
    struct SGrid {
        int tolerance;
        double perCell;
        std::uint64_t mask;
        std::size_t firsts;

        long long CellOf(long long v) const { return static_cast<long long>(double(v) * perCell); }
        std::size_t Bucket(long long cx, long long cy) const
        {
            std::uint64_t h = (std::uint64_t(cx) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(cy);
            h *= 0xBF58476D1CE4E5B9ull;
            return std::size_t((h ^ (h >> 31)) & mask);
        }
        std::size_t Bucket(cpp::CPoint const& at) const { return Bucket(CellOf(at.GetX()), CellOf(at.GetY())); }
        // The number of cells the point's square of reach meets.
        std::size_t Cells(SCandidate const& p) const
        {
            long long const t = tolerance;
            return std::size_t(CellOf(p.x + t) - CellOf(p.x - t) + 1) * std::size_t(CellOf(p.y + t) - CellOf(p.y - t) + 1);
        }
        // Calls f with the bucket of each cell the point's square of reach
        // meets, each bucket once: no point is tested twice.
        template <class F>
        void ForEachBucket(SCandidate const& p, F f) const
        {
            long long const t = tolerance;
            long long const cx1 = CellOf(p.x + t);
            long long const cy0 = CellOf(p.y - t);
            long long const cy1 = CellOf(p.y + t);
            std::size_t seen[4];
            std::size_t count = 0;
            for (long long cx = CellOf(p.x - t); cx <= cx1; ++cx)
                for (long long cy = cy0; cy <= cy1; ++cy) {
                    std::size_t const b = Bucket(cx, cy);
                    if (std::find(seen, seen + count, b) != seen + count)
                        continue;
                    if (count < 4)
                        seen[count++] = b;
                    f(b);
                }
        }
    };
    // Counts the candidates of each bucket, then places them, in identifier
    // order within a bucket.
    void AddGrid(int tolerance, std::vector<SCandidate> const& points)
    {
        // Cells 8 (t + 1) wide: a square of reach t meets two across at most.
        SGrid grid{tolerance, 1.0 / (8.0 * (double(tolerance) + 1.0)), 0, m_firsts.size()};
        std::size_t cells = 0;
        for (SCandidate const& p : points)
            cells += grid.Cells(p);
        std::size_t buckets = 1;
        while (buckets < cells)
            buckets *= 2;
        grid.mask = buckets - 1;
        // Counted at b + 2, so that after the sums firsts + b + 1 is where the
        // next candidate of bucket b goes, and ends there when all are placed.
        std::size_t const base = m_firsts.size();
        m_firsts.resize(base + buckets + 2, 0);
        std::size_t total = 0;
        for (SCandidate const& p : points)
            grid.ForEachBucket(p, [&](std::size_t b) {
                ++m_firsts[base + b + 2];
                ++total;
            });
        m_firsts[base] = m_firsts[base + 1] = static_cast<std::uint32_t>(m_candidates.size());
        for (std::size_t b = base + 2; b < m_firsts.size(); ++b)
            m_firsts[b] += m_firsts[b - 1];
        m_candidates.resize(m_candidates.size() + total);
        for (SCandidate const& p : points)
            grid.ForEachBucket(p, [&](std::size_t b) { m_candidates[m_firsts[base + b + 1]++] = p; });
        m_firsts.pop_back();
        m_grids.push_back(grid);
    }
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
    // The number of branches: no ordinal reaches it.
    unsigned m_count = 0;
    // The lent branches, ascending.
    std::vector<SLent> m_lent;
    std::vector<SGrid> m_grids;
    // The bucket bounds of every grid, and the candidates of all buckets.
    std::vector<std::uint32_t> m_firsts;
    std::vector<SCandidate> m_candidates;
    std::vector<SWide> m_wide;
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
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager))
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
    // Constness does not pass through the record pointer, so as_const is needed to pick the const
    // Begin().
    return std::as_const(m_record->m_branches).Begin();
}
CBranchContainer::const_iterator CBranchContainer::BranchEnd() const
{
    return std::as_const(m_record->m_branches).End();
}
CBranchContainer::iterator CBranchContainer::GetBranch(const CID<unsigned, CBranch>& id)
{
    // An identifier that is not held gives BranchEnd().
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
