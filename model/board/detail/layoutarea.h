#ifndef VEK_MODEL_BOARD_DETAIL_LAYOUTAREA_H
#define VEK_MODEL_BOARD_DETAIL_LAYOUTAREA_H

// The grid of layout areas over which the branches of a net are built: each
// cell receives the pieces of the traces whose points lie in it and the vias
// that lie in it or near its border, so that every comparison of points and
// vias stays inside one cell. A grid lives for one branch build only.

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/via.h>
#include <vek/db/viacontainer.h>

#include "model/board/detail/tracedata.h"

namespace vek {
namespace db {

// (column, row) of a cell; ordered by column, then row.
using CLayoutCell = std::pair<int, int>;
using CLayoutCellSet = std::set<CLayoutCell>;

// One cell. A handle: copies name the same cell.
class CLayoutArea {
public:
    using trace_data_map = std::map<CID<unsigned, CTrace>, CTraceData>;
    using const_trace_data_iterator = CMapValueIterator<trace_data_map::const_iterator>;
    using via_list = std::vector<boost::shared_ptr<const CVia>>;
    using const_via_iterator = via_list::const_iterator;
    using branch_iterator = CEntityIterator<CBranch>;
    using const_branch_iterator = CEntityConstIterator<CBranch>;

    // An empty cell over the rectangle; its branches draw their identifiers
    // from the identifier manager.
    CLayoutArea(CNotifyManager& notifyManager, CIDManager& idManager, const cpp::CBox& rect);

    const cpp::CBox& GetRect() const;

    // Files a copy under its trace; data already held for the trace stays.
    void AddTraceData(const CTraceData& data);
    // Appends a point to this cell's piece of the trace, made from the
    // trace's identifier, layer and width when the cell has none; no test
    // for duplicates.
    void AddTracePoint(const CTraceData& trace, const CTraceData::CTracePointData& point, bool outer);
    // TraceDataEnd() when the cell has no piece of the trace.
    const_trace_data_iterator FindTraceData(const CID<unsigned, CTrace>& trace) const;
    // In trace identifier order.
    const_trace_data_iterator TraceDataBegin() const;
    const_trace_data_iterator TraceDataEnd() const;

    // Appends; the vias keep the order in which they were added.
    void AddVia(boost::shared_ptr<const CVia> via);
    const_via_iterator ViaBegin() const;
    const_via_iterator ViaEnd() const;

    // A new branch with the next branch identifier, filed in this cell.
    boost::shared_ptr<CBranch> NewBranch();
    // BranchEnd() when the cell does not hold it.
    branch_iterator GetBranch(const CID<unsigned, CBranch>& id);
    // Drops the branch when held.
    void RemoveBranch(const CID<unsigned, CBranch>& id);
    // In branch identifier order.
    branch_iterator BranchBegin();
    branch_iterator BranchEnd();
    const_branch_iterator BranchBegin() const;
    const_branch_iterator BranchEnd() const;

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

// The grid of one build: Add, then Build, then Fill, once each.
class CLayoutAreas {
public:
    using trace_cells_map = std::map<CID<unsigned, CTrace>, CLayoutCellSet>;
    using via_cells_map = std::map<CID<unsigned, CVia>, std::pair<boost::shared_ptr<const CVia>, CLayoutCellSet>>;

    // No cells yet.
    CLayoutAreas(CNotifyManager& notifyManager, CIDManager& idManager);

    // Makes the cells over the bounding box of the traces and vias and
    // spreads the traces' points and the vias over them. Routing without
    // extent in x or in y gets no cells.
    void Add(const CTraceContainer& traces, const CViaContainer& vias);
    // Makes the branches of every cell, then joins those that belong
    // together across cells; each joined branch stays in the cell of its
    // lowest-identifier member.
    void Build();
    // Readies every branch of every cell (column, then row; identifier
    // order) for filing and files it in the container.
    void Fill(CBranchContainer& container);

    int GetColumnCount() const;
    int GetRowCount() const;
    // Empty outside the grid.
    boost::shared_ptr<CLayoutArea> GetArea(int column, int row) const;
    // The cells of each trace that reached two or more.
    const trace_cells_map& GetTraceCells() const;
    // The via and its cells, for each via added to two or more.
    const via_cells_map& GetViaCells() const;
    // The widest trace seen; 1 when none is wider.
    int GetWidestTrace() const;

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
