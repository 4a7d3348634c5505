#ifndef VEK_DB_BRANCH_H
#define VEK_DB_BRANCH_H

// A branch: one connected piece of the copper of a net, that is the traces
// that touch each other and the vias that join them, with its outer points
// (free ends) and inner points (every other point). Branches are derived
// from a net's traces and vias each time the net rebuilds them; they are
// never saved and announce nothing.
//
// While a branch is built it also holds the summaries of its traces and an
// index of their points (the indirect data); a filed branch has dropped them
// and keeps its identifier, its branch points, its trace and via identifiers.

#include <map>
#include <set>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <vek/db/branchpoint.h>
#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

// The summary of a trace that branches are built from (internal to the library).
class CTraceData;

// A handle: copies name the same branch.
class CBranch {
public:
    using id_type = CID<unsigned, CBranch>;
    using points_type = std::vector<CBranchPoint>;
    using point_iterator = points_type::iterator;
    using const_point_iterator = points_type::const_iterator;
    using trace_data_map = std::map<CID<unsigned, CTrace>, CTraceData>;
    using trace_data_iterator = CMapValueIterator<trace_data_map::iterator>;
    using const_trace_data_iterator = CMapValueIterator<trace_data_map::const_iterator>;

    // A new, empty branch with the next branch identifier (taken).
    CBranch(CNotifyManager& notifyManager, CIDManager& idManager);
    // Share the record.
    CBranch(const CBranch&) = default;
    // Shares the record; nets copied after it build their branches anew.
    CBranch& operator=(const CBranch&);
    ~CBranch();

    const id_type& GetID() const;
    // Identifiers only.
    bool operator==(const CBranch& other) const;

    // Files a copy of the data, or merges it into the data already held for
    // its trace; either way every point of it, on its layer, enters the
    // point index.
    void Add(const CTraceData& data);
    // Whether a point of the data, on the data's layer, is exactly a point
    // of the index (same x, same y, same layer).
    bool IsConnected(const CTraceData& data) const;

    // Appends the branch point (this branch, trace, p's segment and end,
    // layer, p's coordinates) unless an equal outer point is held. Defined
    // for TracePoint = CTraceData::CTracePointData.
    template <class TracePoint>
    void AddOuter(const TracePoint& p, const CID<unsigned, CTrace>& trace, int layer);
    // Appends a copy with this branch as its parent unless an equal outer
    // point is held. Inner points are not looked at.
    void AddOuter(const CBranchPoint& point);
    // The same two on the inner points; outer points are not looked at.
    template <class TracePoint>
    void AddInner(const TracePoint& p, const CID<unsigned, CTrace>& trace, int layer);
    void AddInner(const CBranchPoint& point);
    int OutersCount() const;
    void ClearOuters();

    // In the order added.
    point_iterator OuterBegin();
    point_iterator OuterEnd();
    const_point_iterator OuterBegin() const;
    const_point_iterator OuterEnd() const;
    point_iterator InnerBegin();
    point_iterator InnerEnd();
    const_point_iterator InnerBegin() const;
    const_point_iterator InnerEnd() const;

    // The trace summaries in trace identifier order; empty once filed.
    trace_data_iterator TraceDataBegin();
    trace_data_iterator TraceDataEnd();
    const_trace_data_iterator TraceDataBegin() const;
    const_trace_data_iterator TraceDataEnd() const;

    // Enters the trace of every summary held into the trace set.
    void CollectTraces();
    // Filled by CollectTraces: a branch under construction answers false.
    const std::set<CID<unsigned, CTrace>>& GetTraces() const;
    bool HasTrace(const CID<unsigned, CTrace>& trace) const;

    void AddVia(const CID<unsigned, CVia>& via);
    void AddVias(const std::set<CID<unsigned, CVia>>& vias);
    const std::set<CID<unsigned, CVia>>& GetVias() const;

    // Drops the trace summaries and the point index; branch points, traces
    // and vias stay.
    void ClearIndirectData();

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CBranch(boost::shared_ptr<SRecord> record);
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
