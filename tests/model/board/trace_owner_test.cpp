// The trace container inside an owner that, like a net, turns each addition
// and removal of a trace into a change of itself with the generic forwarder.

#include <string>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vek/db/tracecontainer.h>

#include "model/base/detail/entity.h"
#include "trace_fixture.h"

namespace vek {
namespace db {
namespace trace_test {

// A stand-in for a net: an identifier and a trace container.
class COwnerStandIn {
public:
    COwnerStandIn(CNotifyManager& nm, CIDManager& ids, unsigned id);
    CTraceContainer& GetTraces() const;
    CID<unsigned, COwnerStandIn> const& GetID() const;
    bool operator==(COwnerStandIn const& o) const { return GetID() == o.GetID(); }
    void RegisterBeforeChange(CObserver<COwnerStandIn>* o) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit COwnerStandIn(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}
    boost::shared_ptr<SRecord> m_record;
};

struct COwnerStandIn::SRecord : detail::COwnerRecord<COwnerStandIn> {
    using Forwarder = detail::CBeforeChangeForwarder<CTrace, COwnerStandIn>;
    SRecord(CNotifyManager& nm, CIDManager& ids) : COwnerRecord(&nm), m_traces(nm, ids), m_onAdd(*this), m_onDelete(*this)
    {
        m_traces.RegisterBeforeAddTrace(&m_onAdd);
        m_traces.RegisterBeforeDeleteTrace(&m_onDelete);
    }
    CID<unsigned, COwnerStandIn> m_id;
    mutable CTraceContainer m_traces;
    Forwarder m_onAdd;
    Forwarder m_onDelete;
};

COwnerStandIn::COwnerStandIn(CNotifyManager& nm, CIDManager& ids, unsigned id)
    : m_record(boost::make_shared<SRecord>(nm, ids))
{
    m_record->m_id = id;
}
CTraceContainer& COwnerStandIn::GetTraces() const { return m_record->m_traces; }
CID<unsigned, COwnerStandIn> const& COwnerStandIn::GetID() const { return m_record->m_id; }
void COwnerStandIn::RegisterBeforeChange(CObserver<COwnerStandIn>* o) const { m_record->m_beforeChange.Register(o); }

namespace {

using P = cpp::CPoint;

std::string traceText(unsigned id) { return "{TRACE {ID " + std::to_string(id) + "}}"; }

class TraceOwnerTest : public ::testing::Test {
protected:
    TraceOwnerTest()
    {
        // The number of traces the owner holds when it is told.
        changed.probe = [](COwnerStandIn const& o) { return std::to_string(o.GetTraces().GetCount()); };
        owner.RegisterBeforeChange(&changed);
    }

    SManagers m;
    COwnerStandIn owner{m.nm, m.ids, 3};
    Log log;
    CLog<COwnerStandIn> changed{log, "owner"};
};

TEST_F(TraceOwnerTest, EveryTraceDroppedOrReadIsAChangeOfTheOwnerBeforeItHappens)
{
    CTraceContainer& traces = owner.GetTraces();
    traces.AddTrace(CShape(), "", 1);
    traces.AddTrace(polyline({P(0, 0), P(1, 0)}), "LYR_2", 5);
    traces.RemoveTrace(1);
    traces.RemoveTrace(1);
    EXPECT_EQ(log, (Log{"owner:3 0", "owner:3 1", "owner:3 2"}));

    // Two held, three read: five changes, in immediate mode.
    traces.AddTrace(CShape(), "", 1);
    log.clear();
    traces.Load(list("NET {TRACES " + traceText(10) + " " + traceText(11) + " " + traceText(12) + "}"));
    EXPECT_EQ(log, (Log{"owner:3 2", "owner:3 2", "owner:3 0", "owner:3 1", "owner:3 2"}));

    // Nothing held, nothing read: nobody is told.
    traces.Load(list("NET"));
    log.clear();
    traces.Load(list("NET {NAME n}"));
    EXPECT_TRUE(log.empty());
}

TEST_F(TraceOwnerTest, InHoldModeEachTraceIsHeldOnceAndReachesTheOwnerAtTheFlush)
{
    m.nm.SetWorkingMode(CNotifyManager::eHold);
    CTraceContainer& traces = owner.GetTraces();
    traces.AddTrace(CShape(), "", 1);
    traces.AddTrace(CShape(), "", 1);
    traces.RemoveTrace(1);
    EXPECT_TRUE(log.empty());
    // The removal of trace 1 is the same as its held addition; both held
    // additions reach the owner when the flush replays them.
    m.nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(log, (Log{"owner:3 1", "owner:3 1"}));
}

}  // namespace
}  // namespace trace_test
}  // namespace db
}  // namespace vek
