// The trace container of a net: the order and timing of its before-add and
// before-delete announcements, its two loads, its writer, and what a failing
// load leaves.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/tracecontainer.h>

#include "trace_fixture.h"

namespace vek {
namespace db {
namespace trace_test {
namespace {

using P = cpp::CPoint;

// The segment number also serves as the y coordinate, so traces with different segment numbers
// never touch. The result carries its own outer braces and can be joined with spaces inside a
// TRACES list.
std::string traceText(unsigned id, unsigned segment)
{
    std::string const s = std::to_string(segment);
    return "{TRACE {ID " + std::to_string(id) + "} {SEGMENTS {SEGMENT {ID " + s + "} {BEGIN_POINT 0 " + s +
           "} {END_POINT 1 " + s + "}}} {LAYER_NAME LYR_2} {WIDTH 10}}";
}

// Gives the identifiers in iteration order, which the tests contrast with the order of the
// announcements.
std::vector<unsigned> traceIds(CTraceContainer const& traces)
{
    std::vector<unsigned> out;
    for (auto it = traces.TraceBegin(); it != traces.TraceEnd(); ++it)
        out.push_back((*it)->GetID());
    return out;
}

// A container whose announcements are logged with where the trace is.
class TraceContainerTest : public ::testing::Test {
protected:
    // Both observers are registered before any test body runs, so traces added as preparation are
    // logged too and tests clear the log after them.
    TraceContainerTest()
    {
        traces.RegisterBeforeAddTrace(&added);
        traces.RegisterBeforeDeleteTrace(&deleted);
    }

    SManagers m;
    CTraceContainer traces{m.nm, m.ids};
    // The lookup runs at the moment of an announcement and tells whether the trace is in the
    // container just then. This is where the words in and out in the log come from.
    SContainerLog<CTrace> logs{[this](CTrace::id_type const& id) { return traces.GetTrace(id) != traces.TraceEnd(); }};
    // Short names for parts of logs; they must be declared after it because they bind to its
    // members.
    Log& log = logs.log;
    CLog<CTrace>& added = logs.added;
    CLog<CTrace>& deleted = logs.deleted;
};

TEST_F(TraceContainerTest, AddAnnouncesBeforeTheInsertAndRemoveBeforeTheErase)
{
    // Three points give two segments.
    auto const trace = traces.AddTrace(polyline({P(0, 0), P(5, 0), P(5, 5)}), "LYR_3", 200);
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->GetID(), 1u);
    EXPECT_EQ(trace->GetLayerInt(), 3);
    EXPECT_EQ(std::distance(trace->GetSegments().TraceSegmentBegin(), trace->GetSegments().TraceSegmentEnd()), 2);
    EXPECT_TRUE(*traces.GetTrace(1) == trace);
    // An empty shape and an empty layer name still make a trace with an identifier of its own.
    traces.AddTrace(CShape(), "", 1);
    EXPECT_EQ(traces.GetCount(), 2u);

    traces.RemoveTrace(1);
    // Not held: nobody is told.
    traces.RemoveTrace(1);
    traces.RemoveTrace(77);
    // An addition is logged as out because the trace is not filed yet, and a deletion as in
    // because it is still there. The two later removals leave no entry.
    EXPECT_EQ(log, (Log{"add:1 out", "add:2 out", "delete:1 in"}));
    EXPECT_EQ(traceIds(traces), (std::vector<unsigned>{2}));
    // The caller's pointer keeps the removed trace whole.
    EXPECT_EQ(trace->GetSegments().GetShape().GetAsPolygon().size(), 3u);
}

TEST_F(TraceContainerTest, LoadAnnouncesEveryDeletionThenEachAdditionInListOrder)
{
    traces.AddTrace(CShape(), "", 1);
    traces.AddTrace(CShape(), "", 1);
    log.clear();
    // Trace 5 is listed before 3, so the additions are logged as 5, 3 while iteration gives 3, 5.
    // The unknown element OTHER is skipped.
    traces.Load(list("NET {NAME n} {TRACES " + traceText(5, 10) + " " + traceText(3, 11) + " {OTHER x}} {VIAS}"));
    EXPECT_EQ(log, (Log{"delete:1 in", "delete:2 in", "add:5 out", "add:3 out"}));
    EXPECT_EQ(traceIds(traces), (std::vector<unsigned>{3, 5}));
    // The next identifiers are one above the highest read, 5 for traces and 11 for segments.
    EXPECT_EQ(m.ids.GetTraceIdGenerator().GetNextID(false), 6u);
    EXPECT_EQ(m.ids.GetTraceSegmentIdGenerator().GetNextID(false), 12u);

    // Without "TRACES": the deletions, and an empty container.
    log.clear();
    traces.Load(list("NET {NAME n}"));
    EXPECT_EQ(log, (Log{"delete:3 in", "delete:5 in"}));
    EXPECT_EQ(traces.GetCount(), 0u);
    EXPECT_TRUE(traces.GetSaveRepresentation().empty());
}

TEST_F(TraceContainerTest, RepeatedIdKeepsTheFirstTraceUnannounced)
{
    traces.Load(list("NET {TRACES " + traceText(4, 1) + " " + traceText(4, 2) + "}"));
    EXPECT_EQ(log, (Log{"add:4 out"}));
    auto const kept = *traces.GetTrace(4);
    // Segment 1 belongs to the first of the two traces, so this shows which of them was kept.
    EXPECT_EQ((*kept->GetSegments().TraceSegmentBegin())->GetID(), 1u);
    // The dropped one was read all the same.
    EXPECT_EQ(m.ids.GetTraceSegmentIdGenerator().GetNextID(false), 3u);
}

TEST_F(TraceContainerTest, FailingLoadKeepsTheTracesFiledBeforeTheBadOne)
{
    traces.AddTrace(CShape(), "", 1);
    log.clear();
    // The text right after the closing brace in {2}x makes the point a malformed list. The error
    // is raised while the segment is read, before this trace could be announced.
    std::string const bad = "{TRACE {ID 8} {SEGMENTS {SEGMENT {ID 3} {BEGIN_POINT 1 {2}x} {END_POINT 0 0}}}}";
    try {
        traces.Load(list("NET {TRACES " + traceText(6, 1) + " " + bad + " " + traceText(9, 2) + "}"));
        // Reached only if the load did not throw.
        ADD_FAILURE();
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Bad format: BEGIN_POINT isn't a list for SEGMENT");
    }
    // The old trace is not restored: its deletion was announced and carried out before the first
    // new trace was read.
    EXPECT_EQ(log, (Log{"delete:1 in", "add:6 out"}));
    EXPECT_EQ(traceIds(traces), (std::vector<unsigned>{6}));
    // The bad trace's identifier was read before it failed.
    EXPECT_EQ(m.ids.GetTraceIdGenerator().GetNextID(false), 9u);
}

TEST_F(TraceContainerTest, LoadFromAnotherContainerCopiesAnnouncedKeepingIds)
{
    SManagers source;
    CTraceContainer from(source.nm, source.ids);
    from.Load(list("NET {TRACES " + traceText(12, 30) + " " + traceText(2, 31) + "}"));
    traces.AddTrace(CShape(), "", 1);
    log.clear();

    traces.Load(from);
    // The additions follow the source's iteration order, 2 then 12, and not the order 12, 2 in
    // which the source was loaded.
    EXPECT_EQ(log, (Log{"delete:1 in", "add:2 out", "add:12 out"}));
    EXPECT_EQ(traces.GetSaveRepresentation().StringGet(), from.GetSaveRepresentation().StringGet());
    EXPECT_EQ(traceIds(from), (std::vector<unsigned>{2, 12}));
    // The copies are other traces, drawn above in the receiving manager.
    EXPECT_NE(traces.GetTrace(2)->get(), from.GetTrace(2)->get());
    EXPECT_EQ(m.ids.GetTraceIdGenerator().GetNextID(false), 13u);
    EXPECT_EQ(m.ids.GetTraceSegmentIdGenerator().GetNextID(false), 32u);
    // The counter was raised by the copied identifiers, so a new trace gets 13 and cannot clash
    // with 12.
    EXPECT_EQ(traces.AddTrace(polyline({P(0, 0), P(1, 1)}), "", 1)->GetID(), 13u);

    // Loading a container from itself gives copies of what it held.
    log.clear();
    // Source and destination are the same here, so the content has to be secured before the
    // deletions empty the container. All three deletions are logged ahead of the additions.
    traces.Load(traces);
    EXPECT_EQ(log, (Log{"delete:2 in", "delete:12 in", "delete:13 in", "add:2 out", "add:12 out", "add:13 out"}));
    EXPECT_EQ(traceIds(traces), (std::vector<unsigned>{2, 12, 13}));
}

TEST_F(TraceContainerTest, SaveLoadSaveGivesTheSameText)
{
    traces.AddTrace(polyline({P(0, 0), P(10, 0), P(10, 10)}), "LYR_2", 100);
    traces.AddTrace(CShape(), "", 25400);
    traces.AddTrace(polyline({P(-5, -5), P(5, 5)}), "", 0);
    std::string const first = traces.GetSaveRepresentation().StringGet();
    // Without segments an empty {} stands in place of the SEGMENTS pair, and an empty layer name
    // is left out altogether. The width is written even when it is 0.
    EXPECT_EQ(first, "TRACES {TRACE {ID 1} {SEGMENTS {SEGMENT {ID 1} {BEGIN_POINT 0 0} {END_POINT 10 0}} "
                     "{SEGMENT {ID 2} {BEGIN_POINT 10 0} {END_POINT 10 10}}} {LAYER_NAME LYR_2} {WIDTH 100}} "
                     "{TRACE {ID 2} {} {WIDTH 25400}} "
                     "{TRACE {ID 3} {SEGMENTS {SEGMENT {ID 3} {BEGIN_POINT -5 -5} {END_POINT 5 5}}} {WIDTH 0}}");
    SManagers other;
    CTraceContainer read(other.nm, other.ids);
    tcl::CObject net = tcl::CList("NET");
    net.push_back(traces.GetSaveRepresentation());
    read.Load(net);
    // Trace 2 has neither segments nor a layer name, so equal text also proves that the reader
    // accepts what the writer leaves out.
    EXPECT_EQ(read.GetSaveRepresentation().StringGet(), first);
}

TEST_F(TraceContainerTest, HeldAnnouncementsKeepTheTraceForTheFlush)
{
    m.nm.SetWorkingMode(CNotifyManager::eHold);
    // The identifier is copied out because the returned pointer is a temporary, and no other
    // pointer to the trace is kept by the test.
    auto const id = traces.AddTrace(polyline({P(0, 0), P(2, 0)}), "LYR_4", 5)->GetID();
    traces.RemoveTrace(id);
    EXPECT_TRUE(log.empty());
    // One entry per trace: the removal of the trace just added is dropped.
    added.probe = [](CTrace const& t) { return t.GetLayer() + " " + std::to_string(t.GetWidth()); };
    // Going back to immediate mode delivers what was held.
    m.nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(log, (Log{"add:1 LYR_4 5"}));
    EXPECT_EQ(traces.GetCount(), 0u);
}

TEST_F(TraceContainerTest, HandlesShareTheContainerAndUnregisteredObserversHearNothing)
{
    // A plain copy is a second handle on the same container, so its additions are counted by
    // traces and heard by the same observers.
    CTraceContainer alias = traces;
    alias.AddTrace(CShape(), "", 1);
    EXPECT_EQ(traces.GetCount(), 1u);
    // The observer was already registered by the fixture. One unregister call is enough
    // afterwards, so a repeated registration does not stack.
    traces.RegisterBeforeAddTrace(&added);
    traces.UnRegisterBeforeAddTrace(&added);
    traces.UnRegisterBeforeDeleteTrace(&deleted);
    // Unregistering an observer that is no longer registered has no effect.
    traces.UnRegisterBeforeDeleteTrace(&deleted);
    alias.AddTrace(CShape(), "", 1);
    alias.RemoveTrace(1);
    // Only the addition made before the observers were removed is logged; the second addition and
    // the removal go unheard.
    EXPECT_EQ(log, (Log{"add:1 out"}));
    CTraceContainer const& constant = traces;
    EXPECT_TRUE(constant.GetTrace(1) == constant.TraceEnd());
    EXPECT_EQ((*constant.GetTrace(2))->GetID(), 2u);
}

}  // namespace
}  // namespace trace_test
}  // namespace db
}  // namespace vek
