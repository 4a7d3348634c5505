// Every member that traces, segments, their containers and the trace data
// must offer, with its exact form.

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include <vek/db/trace.h>
#include <vek/db/tracecontainer.h>

#include "model/board/detail/tracedata.h"
#include "trace_fixture.h"

namespace vek {
namespace db {
namespace trace_test {
namespace {

using S = std::string;
using TraceId = CID<unsigned, CTrace>;
using SegmentId = CID<unsigned, CTraceSegment>;
using Segments = CTraceSegmentContainer;
using Traces = CTraceContainer;
using Point = CTraceData::CTracePointData;

// The checking is done by the compiler: `present` has an empty body, so running this test does
// nothing more than form the addresses. A wrong return type, parameter or const in one of the
// casts stops the build instead of failing at run time.
TEST(TraceMembers, AreDeclared)
{
    // The casts pick one overload, because the address of an overloaded name has no single type
    // for the template to deduce. Members passed without a cast, such as `GetWidth`, compile only
    // while their name has one overload; adding a second one means adding a cast here.
    // `GetSegments` is checked twice, since a const trace must give a const container.
    present(static_cast<void (CTrace::*)(CIDManager&, const tcl::CObject&)>(&CTrace::Load),
            &CTrace::GetSaveRepresentation, &CTrace::operator==, &CTrace::GetID,
            static_cast<Segments& (CTrace::*)()>(&CTrace::GetSegments),
            static_cast<const Segments& (CTrace::*)() const>(&CTrace::GetSegments), &CTrace::GetWidth,
            static_cast<const S& (CTrace::*)() const>(&CTrace::GetLayer),
            static_cast<int (CTrace::*)() const>(&CTrace::GetLayerInt));

    // Only `GetPoint` has its signature fixed here: an `ePoint` argument and a const reference
    // result. The uncast members are checked for their existence alone.
    present(&CTraceSegment::Load, &CTraceSegment::GetSaveRepresentation, &CTraceSegment::operator==,
            &CTraceSegment::GetID, &CTraceSegment::GetParentTrace, &CTraceSegment::GetParentTraceID,
            static_cast<const cpp::CPoint& (CTraceSegment::*)(CTraceSegment::ePoint) const>(&CTraceSegment::GetPoint));

    // Both `Load` forms take the parent trace first, because the segments they create have to name
    // one. The begin, end and lookup members are needed in both forms: the trace tests walk the
    // segments through a const container.
    present(static_cast<void (Segments::*)(const CTrace&, const tcl::CObject&)>(&Segments::Load),
            static_cast<void (Segments::*)(const CTrace&, const Segments&)>(&Segments::Load),
            &Segments::GetSaveRepresentation,
            static_cast<boost::shared_ptr<CTraceSegment> (Segments::*)(const CTrace&, const cpp::CPoint&,
                                                                       const cpp::CPoint&)>(&Segments::AddTraceSegment),
            static_cast<Segments::iterator (Segments::*)()>(&Segments::TraceSegmentBegin),
            static_cast<Segments::iterator (Segments::*)()>(&Segments::TraceSegmentEnd),
            static_cast<Segments::const_iterator (Segments::*)() const>(&Segments::TraceSegmentBegin),
            static_cast<Segments::const_iterator (Segments::*)() const>(&Segments::TraceSegmentEnd),
            static_cast<Segments::iterator (Segments::*)(const SegmentId&)>(&Segments::GetTraceSegment),
            static_cast<Segments::const_iterator (Segments::*)(const SegmentId&) const>(&Segments::GetTraceSegment),
            static_cast<CShape (Segments::*)() const>(&Segments::GetShape));

    // Unlike the segment container, this one loads without a parent argument, since nothing stands
    // above a trace here. `RemoveTrace` is tied to the identifier form by its cast.
    present(static_cast<void (Traces::*)(const tcl::CObject&)>(&Traces::Load),
            static_cast<void (Traces::*)(const Traces&)>(&Traces::Load), &Traces::GetSaveRepresentation,
            static_cast<boost::shared_ptr<CTrace> (Traces::*)(const CShape&, const S&, int)>(&Traces::AddTrace),
            static_cast<void (Traces::*)(const TraceId&)>(&Traces::RemoveTrace),
            static_cast<Traces::iterator (Traces::*)()>(&Traces::TraceBegin),
            static_cast<Traces::iterator (Traces::*)()>(&Traces::TraceEnd),
            static_cast<Traces::const_iterator (Traces::*)() const>(&Traces::TraceBegin),
            static_cast<Traces::const_iterator (Traces::*)() const>(&Traces::TraceEnd),
            static_cast<Traces::iterator (Traces::*)(const TraceId&)>(&Traces::GetTrace),
            static_cast<Traces::const_iterator (Traces::*)(const TraceId&) const>(&Traces::GetTrace),
            static_cast<unsigned (Traces::*)() const>(&Traces::GetCount), &Traces::RegisterBeforeAddTrace,
            &Traces::UnRegisterBeforeAddTrace, &Traces::RegisterBeforeDeleteTrace,
            &Traces::UnRegisterBeforeDeleteTrace);

    // No casts are used for the point, so changing one of these return types would not be noticed
    // here.
    present(&Point::GetTraceSegmentID, &Point::GetSegmentEnd, &Point::GetX, &Point::GetY);
    // `AddOuter` and `AddInner` come in two forms: a finished point, or its four parts in the
    // order of the point's constructor. `makeTraceData` is cast to a plain function pointer
    // because it belongs to no class.
    present(&CTraceData::GetTraceID, &CTraceData::GetLayerInt, &CTraceData::GetWidth,
            static_cast<CTraceData::iterator (CTraceData::*)()>(&CTraceData::OuterBegin),
            static_cast<CTraceData::iterator (CTraceData::*)()>(&CTraceData::OuterEnd),
            static_cast<CTraceData::iterator (CTraceData::*)()>(&CTraceData::InnerBegin),
            static_cast<CTraceData::iterator (CTraceData::*)()>(&CTraceData::InnerEnd),
            static_cast<CTraceData::const_iterator (CTraceData::*)() const>(&CTraceData::OuterBegin),
            static_cast<CTraceData::const_iterator (CTraceData::*)() const>(&CTraceData::OuterEnd),
            static_cast<CTraceData::const_iterator (CTraceData::*)() const>(&CTraceData::InnerBegin),
            static_cast<CTraceData::const_iterator (CTraceData::*)() const>(&CTraceData::InnerEnd),
            static_cast<void (CTraceData::*)(const Point&)>(&CTraceData::AddOuter),
            static_cast<void (CTraceData::*)(const SegmentId&, CTraceSegment::ePoint, int, int)>(&CTraceData::AddOuter),
            static_cast<void (CTraceData::*)(const Point&)>(&CTraceData::AddInner),
            static_cast<void (CTraceData::*)(const SegmentId&, CTraceSegment::ePoint, int, int)>(&CTraceData::AddInner),
            &CTraceData::HasOuter, &CTraceData::HasInner, &CTraceData::Merge,
            static_cast<CTraceData (*)(const CTrace&)>(&makeTraceData));
}

// The constructors, with their argument lists.
static_assert(std::is_constructible<CTrace, CNotifyManager&, CIDManager&, const CShape&, const S&, int>::value, "");
// A constructor has no address, so the trait takes the place of `present`. It asks whether such a
// call compiles, and would therefore also accept a constructor reached through implicit
// conversions.
static_assert(std::is_constructible<CTrace, CNotifyManager&, CIDManager&, const tcl::CObject&>::value, "");
// This form makes a separate trace inside the given managers, while the ordinary copy constructor
// gives another handle to the same trace.
static_assert(std::is_constructible<CTrace, CNotifyManager&, CIDManager&, const CTrace&>::value, "");
// The parent trace comes before the managers in the segment constructors; the two points follow as
// begin and end.
static_assert(std::is_constructible<CTraceSegment, const CTrace&, CNotifyManager&, CIDManager&, const cpp::CPoint&,
                                    const cpp::CPoint&>::value, "");
static_assert(std::is_constructible<CTraceSegment, const CTrace&, CNotifyManager&, CIDManager&,
                                    const tcl::CObject&>::value, "");
// The parent is passed again when copying, because the copy belongs to the given trace and not to
// the source's parent.
static_assert(std::is_constructible<CTraceSegment, const CTrace&, CNotifyManager&, CIDManager&,
                                    const CTraceSegment&>::value, "");
// The containers start empty, so the managers are enough to build one.
static_assert(std::is_constructible<Segments, CNotifyManager&, CIDManager&>::value, "");
static_assert(std::is_constructible<Traces, CNotifyManager&, CIDManager&>::value, "");
// Segment identifier, end, x and y, in that order; two neighbouring ints can be swapped without a
// compile error.
static_assert(std::is_constructible<Point, const SegmentId&, CTraceSegment::ePoint, int, int>::value, "");
static_assert(std::is_constructible<CTraceData, const TraceId&, int, int>::value, "");
// Assignability says nothing about depth: assigning a `CTrace` shares its segments, which
// `HandlesShareTheTrace` in the trace tests relies on.
static_assert(std::is_copy_assignable<CTrace>::value && std::is_copy_assignable<CTraceSegment>::value &&
                  std::is_copy_assignable<Segments>::value && std::is_copy_assignable<Traces>::value &&
                  std::is_copy_assignable<CTraceData>::value,
              "handles and values copy");

}  // namespace
}  // namespace trace_test
}  // namespace db
}  // namespace vek
