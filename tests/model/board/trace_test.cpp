// Traces and their segments: building from a shape, the reader and writer of
// both lists, copies into other managers, and what a failing read leaves.

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vek/db/trace.h>

#include "trace_fixture.h"

namespace vek {
namespace db {
namespace trace_test {
namespace {

using P = cpp::CPoint;

// The identifiers of the trace's segments, in the order the container walks them.
std::vector<unsigned> segmentIds(CTrace const& trace)
{
    std::vector<unsigned> out;
    CTraceSegmentContainer const& segments = trace.GetSegments();
    // The walk goes by ascending identifier, not by the order of the list read, so comparing the
    // result with a vector checks both which segments are held and their order.
    for (auto it = segments.TraceSegmentBegin(); it != segments.TraceSegmentEnd(); ++it)
        out.push_back((*it)->GetID());
    return out;
}

// Comparisons with this text are exact: field order, braces and spacing all count, so any change
// to the writer's layout shows up in the tests that use it.
std::string saved(CTrace const& trace) { return trace.GetSaveRepresentation().StringGet(); }

// Each test gets a fresh fixture and so fresh managers, which is why identifiers can be written as
// plain numbers starting at 1. Within one test the traces share the generators: the second trace
// built gets 2.
class TraceTest : public ::testing::Test {
protected:
    // The list is read into the fixture's own managers, so the identifiers in the text are marked
    // there and affect what the generators give next.
    CTrace Read(std::string const& text) { return CTrace(m.nm, m.ids, list(text)); }
    // The message of the error that reading the list raises.
    std::string ReadError(std::string const& text)
    {
        // Only a std::runtime_error is turned into text. A read that succeeds gives "(no error)",
        // which makes the comparison in the caller fail with a readable message, and an exception
        // of another kind goes on to the test framework.
        try {
            Read(text);
        } catch (std::runtime_error const& e) {
            return e.what();
        }
        return "(no error)";
    }

    SManagers m;
};

TEST_F(TraceTest, ShapeGivesOneSegmentPerConsecutivePairWithoutClosingIt)
{
    // vertices, segments
    std::vector<std::pair<std::vector<P>, std::size_t>> const cases = {
        {{P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, 3},
        {{P(5, 5), P(7, 7)}, 1},
        {{P(5, 5)}, 0},
        {{}, 0},
    };
    // The cases share one pair of managers, so segment identifiers keep rising from case to case.
    // That is why the number of segments is compared here and not their identifiers.
    for (auto const& c : cases) {
        cpp::CPolygon polygon;
        for (P const& p : c.first)
            polygon.AddPoint(p);
        CTrace const trace(m.nm, m.ids, CShape(polygon), "LYR_2", 300);
        EXPECT_EQ(segmentIds(trace).size(), c.second);
        // No segments give no vertices back; otherwise every vertex in order.
        std::vector<P> const expected = c.second == 0 ? std::vector<P>() : c.first;
        // The shape is rebuilt from the segments alone. Four vertices give three segments and come
        // back as four vertices, but the single point (5, 5) gives no segment and is lost.
        EXPECT_EQ(vertices(trace.GetSegments().GetShape()), expected);
        EXPECT_EQ(trace.GetSegments().GetShape().GetType(), CShape::POLYGON);
    }
}

TEST_F(TraceTest, NewTraceTakesItsIdFirstAndSegmentIdsAscendAlongIt)
{
    // Marking moves a generator past the given number, so the next trace gets 7 and the next
    // segment 20. The starting points differ to show that traces and segments are numbered
    // independently.
    m.ids.GetTraceIdGenerator().MarkIDAsUsed(6);
    m.ids.GetTraceSegmentIdGenerator().MarkIDAsUsed(19);
    CShape rect = polyline({P(0, 0), P(100, 0), P(100, 50)});
    // The type is changed but the three vertices stay. Segments still follow the vertices, two for
    // three points, and no rectangle is made of them.
    rect.SetType(CShape::RECT);
    CTrace const trace(m.nm, m.ids, rect, "LYR_3", 4000);

    EXPECT_EQ(trace.GetID(), 7u);
    EXPECT_EQ(trace.GetLayer(), "LYR_3");
    EXPECT_EQ(trace.GetLayerInt(), 3);
    EXPECT_EQ(trace.GetWidth(), 4000);
    EXPECT_EQ(segmentIds(trace), (std::vector<unsigned>{20, 21}));
    // GetTraceSegment gives an iterator, so it is dereferenced once to reach the segment handle.
    // Segment 21 starts at (100, 0), the vertex where segment 20 ends.
    auto const second = *trace.GetSegments().GetTraceSegment(21);
    EXPECT_EQ(second->GetPoint(CTraceSegment::BEGIN), P(100, 0));
    EXPECT_EQ(second->GetPoint(CTraceSegment::END), P(100, 50));
    EXPECT_EQ(second->GetParentTraceID(), 7u);
    EXPECT_TRUE(second->GetParentTrace() == trace);
    // The shape read back is a POLYGON whatever the kind it was built from.
    EXPECT_EQ(trace.GetSegments().GetShape().GetType(), CShape::POLYGON);
    // With false, GetNextID only looks ahead: the identifier it returns is not used up and goes to
    // the next object made.
    EXPECT_EQ(m.ids.GetTraceIdGenerator().GetNextID(false), 8u);
    EXPECT_EQ(m.ids.GetTraceSegmentIdGenerator().GetNextID(false), 22u);
}

TEST_F(TraceTest, WriterPutsLayerOnlyWhenNamedAndAnEmptyElementForNoSegments)
{
    CTrace const routed(m.nm, m.ids, polyline({P(0, 0), P(10, -5), P(20, -5)}), "LYR_2", 100);
    EXPECT_EQ(saved(routed), "TRACE {ID 1} {SEGMENTS {SEGMENT {ID 1} {BEGIN_POINT 0 0} {END_POINT 10 -5}} "
                             "{SEGMENT {ID 2} {BEGIN_POINT 10 -5} {END_POINT 20 -5}}} {LAYER_NAME LYR_2} {WIDTH 100}");
    // An empty layer leaves no trace in the text, while an absence of segments leaves "{}" in
    // their place between the identifier and the width.
    CTrace const bare(m.nm, m.ids, CShape(), "", 0);
    EXPECT_EQ(saved(bare), "TRACE {ID 2} {} {WIDTH 0}");
}

TEST_F(TraceTest, SaveLoadSaveGivesTheSameTextAndFields)
{
    // layer, width, vertices
    struct SCase {
        std::string layer;
        int width;
        std::vector<P> points;
    };
    // The cases cover both ends of the int range, a negative width, a layer name that needs list
    // quoting, and two equal points, which still make one segment. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    std::vector<SCase> const cases = {
        {"LYR_4", 25400, {P(1, 2), P(3, 4), P(5, 6)}},
        {"", 25400, {P(1, 2), P(3, 4)}},
        {"TOP", 0, {P(-2147483647 - 1, 2147483647), P(0, 0)}},
        {"LYR_2", -7, {}},
        {"", 0, {}},
        {"odd name {x}", 12, {P(9, 9), P(9, 9)}},
    };
    for (auto const& c : cases) {
        cpp::CPolygon polygon;
        for (P const& p : c.points)
            polygon.AddPoint(p);
        CTrace const original(m.nm, m.ids, CShape(polygon), c.layer, c.width);
        std::string const first = saved(original);
        // New managers in each pass would number a new trace 1, whereas the originals count up
        // from 1 to 6. Equal identifiers therefore come from the list, not from a generator.
        SManagers other;
        CTrace const read(other.nm, other.ids, list(first));
        EXPECT_EQ(saved(read), first);
        // Equal texts alone would not reveal a field that the writer leaves out, since it would be
        // missing from both. The fields are therefore compared with the original one by one.
        EXPECT_EQ(read.GetID(), original.GetID());
        EXPECT_EQ(read.GetLayer(), c.layer);
        EXPECT_EQ(read.GetLayerInt(), original.GetLayerInt());
        EXPECT_EQ(read.GetWidth(), c.width);
        EXPECT_EQ(segmentIds(read), segmentIds(original));
        EXPECT_EQ(vertices(read.GetSegments().GetShape()), vertices(original.GetSegments().GetShape()));
    }
}

TEST_F(TraceTest, ReaderDefaultsForLayerAndWidth)
{
    // fields after the identifier, layer name, layer number, width
    struct SCase {
        char const* fields;
        char const* layer;
        int layerInt;
        int width;
    };
    // Numbers are read from their leading digits: "12abc" gives 12 and "abc" gives 0. An empty
    // width element counts as absent and gives 25400. Names without a layer number, such as
    // "BOTTOM" or the empty name, give layer 1.
    SCase const cases[] = {
        {"", "", 1, 25400},
        {"{LAYER_NAME LYR_3}", "LYR_3", 3, 25400},
        {"{LAYER_NAME BOTTOM} {WIDTH 0}", "BOTTOM", 1, 0},
        {"{WIDTH {}}", "", 1, 25400},
        {"{WIDTH 12abc}", "", 1, 12},
        {"{WIDTH abc}", "", 1, 0},
        {"{LAYER_NAME {}} {WIDTH 500}", "", 1, 500},
    };
    for (auto const& c : cases) {
        // Each case reads identifier 3 into the same managers, so the reader has to accept an
        // identifier that has been read before.
        CTrace const trace = Read(std::string("TRACE {ID 3} ") + c.fields);
        EXPECT_EQ(trace.GetLayer(), c.layer) << c.fields;
        EXPECT_EQ(trace.GetLayerInt(), c.layerInt) << c.fields;
        EXPECT_EQ(trace.GetWidth(), c.width) << c.fields;
        EXPECT_TRUE(segmentIds(trace).empty());
        // A layer name read as empty is not written back; the width always is.
        EXPECT_EQ(saved(trace).find("LAYER_NAME") != std::string::npos, std::string(c.layer) != "") << c.fields;
        EXPECT_NE(saved(trace).find("{WIDTH "), std::string::npos);
    }
}

TEST_F(TraceTest, ReadIdsAreMarkedAndSegmentsWalkInIdOrderKeepingTheFirstOfARepeatedId)
{
    // The list holds 9, 4 and 9 again, then an element that is no segment. The second 9 is
    // dropped, which the point (5, 5) shows below, and the foreign element is skipped without an
    // error.
    CTrace const trace = Read("TRACE {ID 7} {SEGMENTS {SEGMENT {ID 9} {BEGIN_POINT 5 5} {END_POINT 6 6}} "
                              "{SEGMENT {ID 4} {BEGIN_POINT 1 1} {END_POINT 5 5}} "
                              "{SEGMENT {ID 9} {BEGIN_POINT 0 0} {END_POINT 0 0}} {OTHER 1}}");
    EXPECT_EQ(trace.GetID(), 7u);
    EXPECT_EQ(segmentIds(trace), (std::vector<unsigned>{4, 9}));
    EXPECT_EQ((*trace.GetSegments().GetTraceSegment(9))->GetPoint(CTraceSegment::BEGIN), P(5, 5));
    // Segment 4 runs from (1, 1) to (5, 5) and segment 9 from there to (6, 6). The shared vertex
    // appears once, so two segments give three vertices.
    EXPECT_EQ(vertices(trace.GetSegments().GetShape()), (std::vector<P>{P(1, 1), P(5, 5), P(6, 6)}));
    EXPECT_EQ(m.ids.GetTraceIdGenerator().GetNextID(false), 8u);
    EXPECT_EQ(m.ids.GetTraceSegmentIdGenerator().GetNextID(false), 10u);
    // Lenient numbers in points and identifiers.
    CTrace const lenient = Read("TRACE {ID 12x} {SEGMENTS {SEGMENT {ID 30} {BEGIN_POINT 1a -2} {END_POINT {} 4}}}");
    EXPECT_EQ(lenient.GetID(), 12u);
    auto const segment = *lenient.GetSegments().TraceSegmentBegin();
    EXPECT_EQ(segment->GetPoint(CTraceSegment::BEGIN), P(1, -2));
    EXPECT_EQ(segment->GetPoint(CTraceSegment::END), P(0, 4));
}

TEST_F(TraceTest, MalformedSegmentsRaiseTheirTexts)
{
    // The head leaves two braces open, for SEGMENTS and SEGMENT, and the "}}" added in the loop
    // closes them. An element such as "{2}x" keeps the outer list valid because its braces
    // balance; it fails only when the point itself is split. An END_POINT without values is a
    // wrong count, not a missing key.
    std::string const head = "TRACE {ID 1} {SEGMENTS {SEGMENT {ID 2} ";
    // segment fields, error text
    std::vector<std::pair<std::string, std::string>> const cases = {
        {"{BEGIN_POINT 1 {2}x} {END_POINT 3 4}", "Bad format: BEGIN_POINT isn't a list for SEGMENT"},
        {"{BEGIN_POINT 1 2} {END_POINT 3 {4}x}", "Bad format: END_POINT isn't a list for SEGMENT"},
        {"{BEGIN_POINT 1} {END_POINT 3 4}", "Bad format: BEGIN_POINT doesn't have two elements for SEGMENT"},
        {"{BEGIN_POINT 1 2 3} {END_POINT 3 4}", "Bad format: BEGIN_POINT doesn't have two elements for SEGMENT"},
        {"{BEGIN_POINT 1 2} {END_POINT}", "Bad format: END_POINT doesn't have two elements for SEGMENT"},
        {"{BEGIN_POINT 1 2} {END_POINT 3 4 5}", "Bad format: END_POINT doesn't have two elements for SEGMENT"},
        // The begin point is read first.
        {"{BEGIN_POINT 1} {END_POINT 3 {4}x}", "Bad format: BEGIN_POINT doesn't have two elements for SEGMENT"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(ReadError(head + c.first + "}}"), c.second) << c.first;
}

TEST_F(TraceTest, MissingKeysRaiseTheListLibrarysError)
{
    // Each text lacks one required key: the trace's ID, then a segment's ID, BEGIN_POINT and
    // END_POINT. SEGMENTS, LAYER_NAME and WIDTH are optional and have no case here.
    for (char const* text : {"TRACE {WIDTH 5}", "TRACE {ID 1} {SEGMENTS {SEGMENT {BEGIN_POINT 1 2} {END_POINT 3 4}}}",
                             "TRACE {ID 1} {SEGMENTS {SEGMENT {ID 2} {END_POINT 3 4}}}",
                             "TRACE {ID 1} {SEGMENTS {SEGMENT {ID 2} {BEGIN_POINT 3 4}}}"})
        EXPECT_THROW(Read(text), tcl::CMissingKeyError) << text;
}

TEST_F(TraceTest, FailingLoadKeepsWhatWasReadBeforeIt)
{
    // The trace starts as identifier 1 with segments 1 and 2. None of these numbers occurs in the
    // list read next, so each value found afterwards can be traced to one side.
    CTrace trace(m.nm, m.ids, polyline({P(0, 0), P(1, 1), P(2, 2)}), "LYR_5", 77);
    EXPECT_THROW(trace.Load(m.ids, list("TRACE {ID 40} {SEGMENTS {SEGMENT {ID 50} {BEGIN_POINT 1 2} {END_POINT 3 4}} "
                                        "{SEGMENT {ID 51} {BEGIN_POINT 1}}} {LAYER_NAME LYR_9} {WIDTH 9}")),
                 std::runtime_error);
    // The identifier and the segment before the bad one are in; layer and width are not read.
    EXPECT_EQ(trace.GetID(), 40u);
    // The old segments 1 and 2 are gone although the load failed. A caller that catches the error
    // must not expect the earlier route to be still there.
    EXPECT_EQ(segmentIds(trace), (std::vector<unsigned>{50}));
    EXPECT_EQ(trace.GetLayer(), "LYR_5");
    EXPECT_EQ(trace.GetWidth(), 77);
    EXPECT_EQ(m.ids.GetTraceIdGenerator().GetNextID(false), 41u);
    // The bad segment's identifier was read before its point failed.
    EXPECT_EQ(m.ids.GetTraceSegmentIdGenerator().GetNextID(false), 52u);

    // Without "ID" nothing changes at all.
    EXPECT_THROW(trace.Load(m.ids, list("TRACE {LAYER_NAME LYR_1} {WIDTH 1}")), tcl::CMissingKeyError);
    // The identifier is read before anything else is touched, so a list without it leaves the
    // state of the previous load: 40, segment 50 and the first layer.
    EXPECT_EQ(trace.GetID(), 40u);
    EXPECT_EQ(segmentIds(trace), (std::vector<unsigned>{50}));
    EXPECT_EQ(trace.GetLayer(), "LYR_5");
}

TEST_F(TraceTest, LoadReplacesSegmentsLayerAndWidth)
{
    // Layer and width start away from the defaults, so a field kept by mistake would show as
    // "LYR_5" or 77. Fields absent from the list are reset, not left as they were.
    CTrace trace(m.nm, m.ids, polyline({P(0, 0), P(1, 1), P(2, 2)}), "LYR_5", 77);
    trace.Load(m.ids, list("TRACE {ID 1} {SEGMENTS {SEGMENT {ID 8} {BEGIN_POINT 4 4} {END_POINT 5 5}}}"));
    EXPECT_EQ(segmentIds(trace), (std::vector<unsigned>{8}));
    EXPECT_EQ(trace.GetLayer(), "");
    EXPECT_EQ(trace.GetLayerInt(), 1);
    EXPECT_EQ(trace.GetWidth(), 25400);
    EXPECT_EQ(saved(trace), "TRACE {ID 1} {SEGMENTS {SEGMENT {ID 8} {BEGIN_POINT 4 4} {END_POINT 5 5}}} {WIDTH 25400}");
    // A segment read belongs to the trace read into.
    EXPECT_EQ((*trace.GetSegments().TraceSegmentBegin())->GetParentTraceID(), 1u);
}

TEST_F(TraceTest, EachReadFillsAContainerOfItsOwn)
{
    // Read twice with nobody holding the container: only the second list's segments.
    CTrace read(m.nm, m.ids, list("TRACE {ID 6} {SEGMENTS {SEGMENT {ID 7} {BEGIN_POINT 0 0} {END_POINT 1 1}}}"));
    // If the second load added to the first, the trace would now hold 7 and 8. This differs from
    // the container's own Load, which adds to what it holds.
    read.Load(m.ids, list("TRACE {ID 6} {SEGMENTS {SEGMENT {ID 8} {BEGIN_POINT 2 2} {END_POINT 3 3}}}"));
    EXPECT_EQ(segmentIds(read), (std::vector<unsigned>{8}));

    // A handle on the container taken before a reload keeps what the trace had.
    const CTraceSegmentContainer before = read.GetSegments();
    // The reload gives the trace a new container instead of clearing the old one, so the handle
    // taken earlier still finds segment 8 while the trace moves on to 9.
    read.Load(m.ids, list("TRACE {ID 6} {SEGMENTS {SEGMENT {ID 9} {BEGIN_POINT 4 4} {END_POINT 5 5}}}"));
    EXPECT_EQ(segmentIds(read), (std::vector<unsigned>{9}));
    std::vector<unsigned> kept;
    for (auto it = before.TraceSegmentBegin(); it != before.TraceSegmentEnd(); ++it)
        kept.push_back((*it)->GetID());
    EXPECT_EQ(kept, (std::vector<unsigned>{8}));
}

TEST_F(TraceTest, CopyIntoOtherManagersKeepsIdsAndMarksThem)
{
    CTrace const original(m.nm, m.ids, polyline({P(0, 0), P(3, 0), P(3, 4)}), "LYR_6", 250);
    SManagers other;
    other.ids.GetTraceIdGenerator().MarkIDAsUsed(0);
    CTrace const copy(other.nm, other.ids, original);
    EXPECT_EQ(saved(copy), saved(original));
    EXPECT_EQ(copy.GetLayerInt(), 6);
    // The two compare equal although their first segments are different objects. Equality
    // therefore cannot tell a second handle on one trace from a copy of it.
    EXPECT_TRUE(copy == original);
    EXPECT_EQ(other.ids.GetTraceIdGenerator().GetNextID(false), 2u);
    EXPECT_EQ(other.ids.GetTraceSegmentIdGenerator().GetNextID(false), 3u);
    // The copy's segments are its own, and name the copy as their parent.
    auto const copied = *copy.GetSegments().TraceSegmentBegin();
    auto const source = *original.GetSegments().TraceSegmentBegin();
    EXPECT_NE(copied.get(), source.get());
    // Segment addresses are compared here because the original trace also equals the copy. Only
    // the address shows that the parent is the copy itself.
    EXPECT_TRUE(copied->GetParentTrace().GetSegments().TraceSegmentBegin()->get() == copied.get());
    // New segments of the copy's trace get identifiers above the copied ones.
    CTrace copyHandle = copy;
    // The copy is declared const, so the segment is added through a second, changeable handle on
    // the same trace. The original keeps its two segments.
    auto const added = copyHandle.GetSegments().AddTraceSegment(copy, P(3, 4), P(0, 0));
    EXPECT_EQ(added->GetID(), 3u);
    EXPECT_EQ(segmentIds(original), (std::vector<unsigned>{1, 2}));
}

TEST_F(TraceTest, HandlesShareTheTrace)
{
    CTrace const a(m.nm, m.ids, polyline({P(0, 0), P(1, 0)}), "LYR_1", 1);
    CTrace b(m.nm, m.ids, CShape(), "", 2);
    b = a;
    // After the assignment b refers to a's trace and no longer to the one it was built with. The
    // segment added through b gets identifier 2 and is seen through a.
    b.GetSegments().AddTraceSegment(b, P(1, 0), P(2, 0));
    EXPECT_EQ(segmentIds(a), (std::vector<unsigned>{1, 2}));
    EXPECT_TRUE(a == b);
}

// The segments' own members.
class TraceSegmentTest : public TraceTest {
protected:
    // The base fixture is built first, so the managers exist when the parent needs them. The
    // parent takes trace identifier 1 but has no segments, which leaves segment identifier 1 free
    // for the tests.
    CTrace parent{m.nm, m.ids, CShape(), "LYR_1", 10};
};

TEST_F(TraceSegmentTest, PointsByEndAndABadEndRaises)
{
    // A segment can be made directly, outside any container. It still takes its identifier from
    // the segment generator, hence the 1 in the text below.
    CTraceSegment const segment(parent, m.nm, m.ids, P(1, 2), P(3, 4));
    EXPECT_EQ(segment.GetPoint(CTraceSegment::BEGIN), P(1, 2));
    EXPECT_EQ(segment.GetPoint(CTraceSegment::END), P(3, 4));
    EXPECT_EQ(static_cast<int>(CTraceSegment::BEGIN), 0);
    EXPECT_EQ(static_cast<int>(CTraceSegment::END), 1);
    for (int bad : {2, -1, 100}) {
        try {
            segment.GetPoint(static_cast<CTraceSegment::ePoint>(bad));
            // Reached only when no error was raised; it reports which value got through.
            ADD_FAILURE() << bad;
        } catch (std::runtime_error const& e) {
            EXPECT_STREQ(e.what(), "Bad argument: Trace segment has only two points!");
        }
    }
    EXPECT_EQ(segment.GetSaveRepresentation().StringGet(), "SEGMENT {ID 1} {BEGIN_POINT 1 2} {END_POINT 3 4}");
}

TEST_F(TraceSegmentTest, ListReadsBackAndACopyKeepsItsId)
{
    CTraceSegment const read(parent, m.nm, m.ids, list("SEGMENT {ID 15} {BEGIN_POINT -1 -2} {END_POINT 7 8}"));
    EXPECT_EQ(read.GetID(), 15u);
    EXPECT_EQ(read.GetSaveRepresentation().StringGet(), "SEGMENT {ID 15} {BEGIN_POINT -1 -2} {END_POINT 7 8}");
    EXPECT_EQ(m.ids.GetTraceSegmentIdGenerator().GetNextID(false), 16u);

    SManagers other;
    CTrace const otherParent(other.nm, other.ids, CShape(), "", 1);
    // The copy is given a new parent and new managers but keeps identifier 15. It is also marked
    // there, so the next segment in those managers gets 16.
    CTraceSegment const copy(otherParent, other.nm, other.ids, read);
    EXPECT_TRUE(copy == read);
    EXPECT_EQ(copy.GetParentTraceID(), otherParent.GetID());
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), read.GetSaveRepresentation().StringGet());
    EXPECT_EQ(other.ids.GetTraceSegmentIdGenerator().GetNextID(false), 16u);
}

TEST_F(TraceSegmentTest, ParentIdFollowsTheTraceAndAGoneTraceIsReported)
{
    // Declared outside the block so that the segment handle outlives the trace.
    boost::shared_ptr<CTraceSegment> kept;
    {
        CTrace trace(m.nm, m.ids, polyline({P(0, 0), P(1, 1)}), "", 1);
        kept = *trace.GetSegments().TraceSegmentBegin();
        EXPECT_EQ(kept->GetParentTraceID(), trace.GetID());
        // The list has a new identifier and no segments, so the kept segment leaves the trace. Its
        // parent identifier is asked of the trace each time, not stored, and so turns into 9.
        trace.Load(m.ids, list("TRACE {ID 9}"));
        // The segment dropped by the reload still names the trace, as it is now.
        EXPECT_EQ(kept->GetParentTraceID(), 9u);
    }
    // A segment kept beyond its trace does not keep the trace.
    EXPECT_EQ(kept->GetParentTraceID(), 0u);
    // The two questions answer differently once the trace is gone: the identifier comes back as 0,
    // while the trace itself cannot be returned and raises an error. The segment's own points stay
    // readable.
    EXPECT_THROW(kept->GetParentTrace(), std::runtime_error);
    EXPECT_EQ(kept->GetPoint(CTraceSegment::END), P(1, 1));
}

TEST_F(TraceSegmentTest, ContainerLoadsAddToWhatIsHeld)
{
    CTraceSegmentContainer segments(m.nm, m.ids);
    segments.AddTraceSegment(parent, P(0, 0), P(1, 0));
    // Segment 5 is new and joins segment 1, and the element that is no segment is skipped. Had the
    // newcomer replaced the held segment 1, the shape would contain (9, 9).
    segments.Load(parent, list("TRACE {ID 1} {SEGMENTS {SEGMENT {ID 1} {BEGIN_POINT 9 9} {END_POINT 9 9}} "
                               "{SEGMENT {ID 5} {BEGIN_POINT 1 0} {END_POINT 2 0}} {NOT_A_SEGMENT 3}}"));
    // Identifier 1 was held: the newcomer is dropped.
    EXPECT_EQ(vertices(segments.GetShape()), (std::vector<P>{P(0, 0), P(1, 0), P(2, 0)}));
    // A trace list without "SEGMENTS" adds nothing.
    segments.Load(parent, list("TRACE {ID 1}"));
    // From another container, and from itself: copies of held identifiers are dropped.
    CTraceSegmentContainer more(m.nm, m.ids);
    // This list has no trace identifier, and the container accepts it because it looks only for
    // the segments. Reading the same text as a trace would fail.
    more.Load(parent, list("TRACE {SEGMENTS {SEGMENT {ID 7} {BEGIN_POINT 2 0} {END_POINT 3 0}}}"));
    segments.Load(parent, more);
    segments.Load(parent, segments);
    EXPECT_EQ(vertices(segments.GetShape()), (std::vector<P>{P(0, 0), P(1, 0), P(2, 0), P(3, 0)}));
    EXPECT_EQ(segments.GetSaveRepresentation().StringGet(),
              "SEGMENTS {SEGMENT {ID 1} {BEGIN_POINT 0 0} {END_POINT 1 0}} "
              "{SEGMENT {ID 5} {BEGIN_POINT 1 0} {END_POINT 2 0}} {SEGMENT {ID 7} {BEGIN_POINT 2 0} {END_POINT 3 0}}");
    // 4 lies between the held identifiers 1 and 5, yet the search gives the end and not the
    // nearest segment. The result has to be compared with the end before it is dereferenced.
    EXPECT_TRUE(segments.GetTraceSegment(4) == segments.TraceSegmentEnd());
    // An empty container gives a wholly empty list, without even the word SEGMENTS.
    EXPECT_TRUE(CTraceSegmentContainer(m.nm, m.ids).GetSaveRepresentation().empty());
}

}  // namespace
}  // namespace trace_test
}  // namespace db
}  // namespace vek
