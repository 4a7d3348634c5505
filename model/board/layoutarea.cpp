/*
 * Divides the bounding box of a net's points into a grid of cells and gives each cell the trace
 * points and vias that lie in it or at its borders, so that branches can be built cell by cell.
 * CLayoutAreas::Add lays out the grid first, then places the traces and then the vias, because
 * placing needs the axes and the widest trace width. Whatever reaches two or more cells is also
 * noted in a map of cells, which Build uses to join branches across borders. The cells own the
 * branches that Build creates and merges and that Fill hands on.
 */
#include "model/board/detail/layoutarea.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/entity.h"

namespace vek {
namespace db {

// ---- One cell --------------------------------------------------------------

struct CLayoutArea::SRecord : detail::CRecordBase<CLayoutArea> {
    SRecord(CNotifyManager& nm, CIDManager& ids, cpp::CBox const& rect)
        : m_notifyManager(&nm), m_idManager(&ids), m_rect(rect)
    {
    }

    // Both managers are borrowed, not owned. They must outlive the area, because NewBranch passes
    // them to the branches it makes.
    CNotifyManager* m_notifyManager;
    CIDManager* m_idManager;
    cpp::CBox m_rect;
    trace_data_map m_traceData;
    via_list m_vias;
    CEntityMap<CBranch> m_branches;
};

CLayoutArea::CLayoutArea(CNotifyManager& notifyManager, CIDManager& idManager, const cpp::CBox& rect)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager, rect))
{
}

const cpp::CBox& CLayoutArea::GetRect() const { return m_record->m_rect; }

// The first entry for a trace identifier stays: emplace drops data for one already held and does
// not merge its points. AddTracePoint is the way to extend an entry.
void CLayoutArea::AddTraceData(const CTraceData& data) { m_record->m_traceData.emplace(data.GetTraceID(), data); }

// Builds the cell's piece of a trace point by point. The first point creates an entry with the
// trace's identifier, layer and width but no points; later ones append to it. Nothing here filters
// repeats, so the caller passes a point once per cell.
void CLayoutArea::AddTracePoint(const CTraceData& trace, const CTraceData::CTracePointData& point, bool outer)
{
    auto& map = m_record->m_traceData;
    auto it = map.find(trace.GetTraceID());
    if (it == map.end()) {
        it = map.emplace(trace.GetTraceID(), CTraceData(trace.GetTraceID(), trace.GetLayerInt(), trace.GetWidth()))
                 .first;
        // Mostly the cell takes every point of the trace.
        it->second.Reserve(static_cast<std::size_t>(std::distance(trace.OuterBegin(), trace.OuterEnd())),
                           static_cast<std::size_t>(std::distance(trace.InnerBegin(), trace.InnerEnd())));
    }
    if (outer)
        it->second.AddOuter(point);
    else
        it->second.AddInner(point);
}

CLayoutArea::const_trace_data_iterator CLayoutArea::FindTraceData(const CID<unsigned, CTrace>& trace) const
{
    return const_trace_data_iterator(m_record->m_traceData.find(trace));
}
CLayoutArea::const_trace_data_iterator CLayoutArea::TraceDataBegin() const
{
    return const_trace_data_iterator(m_record->m_traceData.cbegin());
}
CLayoutArea::const_trace_data_iterator CLayoutArea::TraceDataEnd() const
{
    return const_trace_data_iterator(m_record->m_traceData.cend());
}

// Does not look for duplicates; PlaceVia adds a via at most once to a cell. The cells share
// ownership of a via that lies near a border.
void CLayoutArea::AddVia(boost::shared_ptr<const CVia> via) { m_record->m_vias.push_back(std::move(via)); }
CLayoutArea::const_via_iterator CLayoutArea::ViaBegin() const { return m_record->m_vias.begin(); }
CLayoutArea::const_via_iterator CLayoutArea::ViaEnd() const { return m_record->m_vias.end(); }

// The map and the caller share the new branch, so a pointer taken before RemoveBranch keeps it
// alive. Build relies on this when it removes a branch first and absorbs its content afterwards.
boost::shared_ptr<CBranch> CLayoutArea::NewBranch()
{
    auto const branch = boost::make_shared<CBranch>(*m_record->m_notifyManager, *m_record->m_idManager);
    m_record->m_branches.emplace(branch->GetID(), branch);
    return branch;
}

// An identifier not in this cell gives BranchEnd(), so compare before dereferencing unless the
// branch is known to be here.
CLayoutArea::branch_iterator CLayoutArea::GetBranch(const CID<unsigned, CBranch>& id)
{
    return branch_iterator(m_record->m_branches.find(id));
}
void CLayoutArea::RemoveBranch(const CID<unsigned, CBranch>& id) { m_record->m_branches.erase(id); }
CLayoutArea::branch_iterator CLayoutArea::BranchBegin() { return branch_iterator(m_record->m_branches.begin()); }
CLayoutArea::branch_iterator CLayoutArea::BranchEnd() { return branch_iterator(m_record->m_branches.end()); }
CLayoutArea::const_branch_iterator CLayoutArea::BranchBegin() const
{
    return const_branch_iterator(m_record->m_branches.cbegin());
}
CLayoutArea::const_branch_iterator CLayoutArea::BranchEnd() const
{
    return const_branch_iterator(m_record->m_branches.cend());
}

// ---- The grid --------------------------------------------------------------

namespace {

// Nets below both counts are not divided.
int const cDivideFromTraces = 50;
int const cDivideFromVias = 50;
// Whole steps per axis. A remainder adds one more cell, so an axis has at most 21.
int const cDivisions = 20;

// A box that knows whether anything has been put in it.
class CFlaggedBox {
public:
    void Extend(cpp::CPoint const& p)
    {
        // The first point sets both corners, so the bounds never depend on what a default box
        // holds.
        if (m_set) {
            m_box.Extend(p);
        } else {
            m_box.Set(p, p);
            m_set = true;
        }
    }
    bool IsSet() const { return m_set; }
    cpp::CBox const& Box() const { return m_box; }

private:
    cpp::CBox m_box;
    bool m_set = false;
};

// One axis of the grid. Lengths are 64-bit: the span of two int coordinates
// does not always fit an int.
struct SAxis {
    long long low = 0;
    long long high = 0;
    long long step = 0;
    // Stays 0 until Make runs. Without a grid InGrid therefore refuses every index, and loops over
    // the counts do nothing.
    int count = 0;

    void Make(int first, int last, int divisions)
    {
        low = first;
        high = last;
        long long const length = high - low;
        step = length / divisions;
        // From 0 to 1005 in 20 divisions the step is 50 and 5 units remain, so there are 21 cells
        // and the last spans 1000 to 1005. From 0 to 15 the step is 0, and one cell covers the
        // whole length.
        count = step <= 0 ? 1 : (length % divisions > 0 ? divisions + 1 : divisions);
    }
    // The index of a coordinate: a coordinate on the border of two cells
    // belongs to the lower one; past the last cell is the last cell. -1
    // before the first.
    int IndexOf(int v) const
    {
        long long const t = v - low;
        if (t < 0)
            return -1;
        // An axis shorter than its number of divisions has step 0 and one cell; this also keeps
        // the division below from dividing by zero.
        if (step == 0)
            return 0;
        long long index = t / step;
        // With low 0 and step 50, coordinate 100 gives 2 and is moved down to cell 1, which spans
        // 50 to 100. Coordinate 0 stays in cell 0, as nothing lies below it.
        if (index != 0 && t % step == 0)
            --index;
        // The clamp also matters inside the grid. From 0 to 39 in 20 divisions the step is 1 and
        // the last cell, 20, spans 20 to 39, so coordinate 35 gives 34 and ends at 20.
        return static_cast<int>(std::min<long long>(index, count - 1));
    }
    // The bounds of cell i; the last one ends at the far border.
    int From(int i) const { return static_cast<int>(low + i * step); }
    // The end of one cell equals the start of the next, so neighbours share their border
    // coordinate. Without the special last cell, a remainder longer than one step would fall
    // outside every rectangle.
    int To(int i) const { return i == count - 1 ? static_cast<int>(high) : static_cast<int>(low + (i + 1) * step); }
};

// When a point lies on (or near) the borders of its cell.
struct SBorders {
    bool right;
    bool top;
    bool left;
    bool bottom;
};

// The neighbours of a cell across the borders, in the order in which they
// receive what lies there.
template <class Visit>
void forNeighbours(CLayoutCell const& cell, SBorders const& b, Visit&& visit)
{
    // A diagonal cell is visited only when both of its borders are flagged. No cell comes twice,
    // even with all four flags set, but indices may lie outside the grid, so visitors must check
    // them.
    int const c = cell.first;
    int const r = cell.second;
    if (b.right) {
        visit(c + 1, r);
        if (b.top)
            visit(c + 1, r + 1);
    }
    if (b.top) {
        visit(c, r + 1);
        if (b.left)
            visit(c - 1, r + 1);
    }
    if (b.left) {
        visit(c - 1, r);
        if (b.bottom)
            visit(c - 1, r - 1);
    }
    if (b.bottom) {
        visit(c, r - 1);
        if (b.right)
            visit(c + 1, r - 1);
    }
}

// The cells a trace or via reached. Most reach one cell, which needs no set:
// the set is made when a second one comes.
class CReached {
public:
    void Note(CLayoutCell const& cell)
    {
        // Noting A, A, B leaves only m_first after the first two calls; B then creates the set
        // with A and B in it. An empty m_cells thus means one cell or none.
        if (m_cells.empty() && (!m_any || cell == m_first)) {
            m_first = cell;
            m_any = true;
            return;
        }
        if (m_cells.empty())
            m_cells.insert(m_first);
        m_cells.insert(cell);
    }
    // Two cells or more: the set of them.
    bool Several() const { return !m_cells.empty(); }
    // Moves the set out, so call it last, after Several().
    CLayoutCellSet Take() { return std::move(m_cells); }

private:
    bool m_any = false;
    CLayoutCell m_first;
    CLayoutCellSet m_cells;
};

// The subtraction is done in 64 bits because the difference of two int coordinates can overflow an
// int. A distance equal to the tolerance counts as near.
bool near(int a, int b, int tolerance) { return std::llabs(static_cast<long long>(a) - b) <= tolerance; }

// W == 0 with H != 0 (or the other way round): one unit added on either
// side, or two on the side that has room at the end of the int range.
void widen(int& low, int& high)
{
    if (low == INT_MIN)
        high = low + 2;
    else if (high == INT_MAX)
        low = high - 2;
    else {
        --low;
        ++high;
    }
}

}  // namespace

struct CLayoutAreas::SRecord : detail::CRecordBase<CLayoutAreas> {
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_notifyManager(&nm), m_idManager(&ids) {}

    bool InGrid(int c, int r) const { return c >= 0 && c < m_columns.count && r >= 0 && r < m_rows.count; }
    CLayoutArea& Cell(CLayoutCell const& cell) const
    {
        // Indices are not checked: pass a cell that Lookup accepted or that InGrid has confirmed.
        return *m_cells[static_cast<std::size_t>(cell.first)][static_cast<std::size_t>(cell.second)];
    }
    // False when the grid has no cells.
    bool Lookup(cpp::CPoint const& p, CLayoutCell& cell) const
    {
        if (m_cells.empty())
            return false;
        // The cell is written even when the result is false and may then hold -1, so use it only
        // after true.
        cell = CLayoutCell(m_columns.IndexOf(p.GetX()), m_rows.IndexOf(p.GetY()));
        return cell.first >= 0 && cell.second >= 0;
    }

    void MakeGrid(const CTraceContainer& traces, const CViaContainer& vias);
    void PlaceTrace(CTrace const& trace);
    void PlaceVia(boost::shared_ptr<const CVia> const& via);

    CNotifyManager* m_notifyManager;
    CIDManager* m_idManager;
    std::vector<std::vector<boost::shared_ptr<CLayoutArea>>> m_cells;
    trace_cells_map m_traceCells;
    via_cells_map m_viaCells;
    SAxis m_columns;
    SAxis m_rows;
    // Starts at 1 and only grows, so vias one unit from a border still reach the neighbour when no
    // trace is wider. MakeGrid must settle it before any via is placed.
    int m_widest = 1;
};

void CLayoutAreas::SRecord::MakeGrid(const CTraceContainer& traces, const CViaContainer& vias)
{
    CFlaggedBox bounds;
    for (auto it = vias.ViaBegin(); it != vias.ViaEnd(); ++it)
        bounds.Extend((*it)->GetPosition());
    for (auto it = traces.TraceBegin(); it != traces.TraceEnd(); ++it) {
        CTrace const& trace = **it;
        m_widest = std::max(m_widest, trace.GetWidth());
        CTraceSegmentContainer const& segments = trace.GetSegments();
        for (auto s = segments.TraceSegmentBegin(); s != segments.TraceSegmentEnd(); ++s) {
            bounds.Extend((*s)->GetPoint(CTraceSegment::BEGIN));
            bounds.Extend((*s)->GetPoint(CTraceSegment::END));
        }
    }
    if (!bounds.IsSet())
        return;
    cpp::CBox const& box = bounds.Box();
    int x1 = box.GetX1(), y1 = box.GetY1(), x2 = box.GetX2(), y2 = box.GetY2();
    // A straight horizontal or vertical net has no extent on one axis. Widening 100..100 to
    // 99..101 gives that axis one cell, while the other can still be divided.
    if (x1 == x2 && y1 != y2)
        widen(x1, x2);
    else if (y1 == y2 && x1 != x2)
        widen(y1, y2);
    // Only a net whose points all coincide gets here. It has no cells, so Lookup fails and nothing
    // is placed.
    if (x1 == x2 || y1 == y2)
        return;

    // Both counts must be reached: 50 traces with 49 vias still give a single cell.
    bool const divide = traces.GetCount() >= unsigned(cDivideFromTraces) && vias.GetCount() >= unsigned(cDivideFromVias);
    int const n = divide ? cDivisions : 1;
    m_columns.Make(x1, x2, n);
    m_rows.Make(y1, y2, n);
    m_cells.resize(static_cast<std::size_t>(m_columns.count));
    for (int c = 0; c < m_columns.count; ++c) {
        auto& column = m_cells[static_cast<std::size_t>(c)];
        column.reserve(static_cast<std::size_t>(m_rows.count));
        for (int r = 0; r < m_rows.count; ++r)
            column.push_back(boost::make_shared<CLayoutArea>(
                *m_notifyManager, *m_idManager,
                cpp::CBox(m_columns.From(c), m_rows.From(r), m_columns.To(c), m_rows.To(r))));
    }
}

void CLayoutAreas::SRecord::PlaceTrace(CTrace const& trace)
{
    CTraceData const data = makeTraceData(trace);
    CReached reached;
    // Places points, not segments: a cell that a segment merely crosses receives nothing of the
    // trace.
    auto const place = [&](CTraceData::CTracePointData const& p, bool outer) {
        CLayoutCell cell;
        cpp::CPoint const at(p.GetX(), p.GetY());
        if (!Lookup(at, cell))
            return;
        CLayoutArea& area = Cell(cell);
        area.AddTracePoint(data, p, outer);
        reached.Note(cell);
        cpp::CBox const& rect = area.GetRect();
        // With both axes from 0 to 1000 and step 50, point (100, 100) belongs to cell (1, 1) and
        // lies on its right and top borders, so cells (2, 1), (2, 2) and (1, 2) receive it too. As
        // Lookup prefers the lower cell, left and bottom hold only on the outer edge of the grid,
        // where InGrid refuses the neighbours.
        SBorders const on{p.GetX() == rect.GetX2(), p.GetY() == rect.GetY2(), p.GetX() == rect.GetX1(),
                          p.GetY() == rect.GetY1()};
        forNeighbours(cell, on, [&](int c, int r) {
            if (!InGrid(c, r))
                return;
            Cell(CLayoutCell(c, r)).AddTracePoint(data, p, outer);
            reached.Note(CLayoutCell(c, r));
        });
    };
    for (auto p = data.OuterBegin(); p != data.OuterEnd(); ++p)
        place(*p, true);
    for (auto p = data.InnerBegin(); p != data.InnerEnd(); ++p)
        place(*p, false);
    // A trace within one cell needs no join, so only those with pieces in several cells are filed.
    if (reached.Several())
        m_traceCells.emplace(data.GetTraceID(), reached.Take());
}

void CLayoutAreas::SRecord::PlaceVia(boost::shared_ptr<const CVia> const& via)
{
    cpp::CPoint const& at = via->GetPosition();
    CLayoutCell cell;
    if (!Lookup(at, cell))
        return;
    CLayoutArea& area = Cell(cell);
    area.AddVia(via);
    CReached reached;
    reached.Note(cell);
    cpp::CBox const& rect = area.GetRect();
    int const x = at.GetX(), y = at.GetY();
    // A via touches trace points up to their trace's width away, so it must also be tested in
    // cells that close. With a widest trace of 10 and a right border at 100, a via at x 93 goes to
    // the next column too, and one at 89 does not.
    SBorders const nearBy{near(x, rect.GetX2(), m_widest), near(y, rect.GetY2(), m_widest),
                          near(x, rect.GetX1(), m_widest), near(y, rect.GetY1(), m_widest)};
    forNeighbours(cell, nearBy, [&](int c, int r) {
        if (!InGrid(c, r))
            return;
        Cell(CLayoutCell(c, r)).AddVia(via);
        reached.Note(CLayoutCell(c, r));
    });
    // The via is kept beside its cells because the join in Build needs its position to repeat the
    // touch test in each of them.
    if (reached.Several())
        m_viaCells.emplace(via->GetID(), std::make_pair(via, reached.Take()));
}

CLayoutAreas::CLayoutAreas(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager))
{
}

// Call it once per object and before Build: MakeGrid appends areas to the columns and does not
// empty them first.
void CLayoutAreas::Add(const CTraceContainer& traces, const CViaContainer& vias)
{
    SRecord& r = *m_record;
    r.MakeGrid(traces, vias);
    for (auto it = traces.TraceBegin(); it != traces.TraceEnd(); ++it)
        r.PlaceTrace(**it);
    for (auto it = vias.ViaBegin(); it != vias.ViaEnd(); ++it)
        r.PlaceVia(*it);
}

int CLayoutAreas::GetColumnCount() const { return m_record->m_columns.count; }
int CLayoutAreas::GetRowCount() const { return m_record->m_rows.count; }

// Gives a null pointer outside the grid. Build and Fill dereference the result directly because
// they stay within the counts.
boost::shared_ptr<CLayoutArea> CLayoutAreas::GetArea(int column, int row) const
{
    if (!m_record->InGrid(column, row) || m_record->m_cells.empty())
        return boost::shared_ptr<CLayoutArea>();
    return m_record->m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

const CLayoutAreas::trace_cells_map& CLayoutAreas::GetTraceCells() const { return m_record->m_traceCells; }
const CLayoutAreas::via_cells_map& CLayoutAreas::GetViaCells() const { return m_record->m_viaCells; }
int CLayoutAreas::GetWidestTrace() const { return m_record->m_widest; }

}  // namespace db
}  // namespace vek
