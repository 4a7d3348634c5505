/*
 * Checks how a shape is read from a Tcl list, written back to one, and handled as a value. The
 * reader cases build a CShape from list text and a key, then compare type and vertices or the text
 * of the error raised. The writer cases go the other way and end with a round trip, which ties the
 * two formats together. The value cases cover boxes, rotation, offset and equality. Each test
 * builds its own shapes, so no order between them matters.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tcl/object.h>
#include <vek/db/shape.h>

#include "util/geometry_printers.h"

namespace vek {
namespace db {
namespace {

using cpp::CPoint;
using cpp::CPolygon;

// The text of the error the reader raises, or "" when it reads.
std::string readError(std::string const& list, std::string const& key)
{
    // Only std::runtime_error is turned into text; an exception of another type leaves the helper
    // and fails the calling test.
    try {
        CShape(tcl::CObject(list), key);
    } catch (std::runtime_error const& e) {
        return e.what();
    }
    return "";
}

TEST(ShapeReader, TypeAndVerticesFromTheKeyedSubList)
{
    // list, key, type read, vertices read
    struct Case {
        char const* list;
        char const* key;
        CShape::eShapeType type;
        CPolygon vertices;
    };
    // Type words match without regard to case, while an unknown word such as oval, an empty word
    // or no TYPE at all gives POLYGON. A coordinate that isn't a number reads as 0, so {POINT -3
    // x7} becomes (-3, 0) without an error. A list that lacks the key gives an empty polygon, and
    // sub-lists before the keyed one are passed over.
    std::vector<Case> const cases = {
        {"{SHAPE {TYPE rect} {POINT 1 2}}", "SHAPE", CShape::RECT, {CPoint(1, 2)}},
        {"{SHAPE {TYPE Ellipse} {POINT 0 0} {POINT 4 4}}", "SHAPE", CShape::ELLIPSE, {CPoint(0, 0), CPoint(4, 4)}},
        {"{SHAPE {TYPE oval} {POINT 1 2}}", "SHAPE", CShape::POLYGON, {CPoint(1, 2)}},
        {"{SHAPE {TYPE {}} {POINT 1 2}}", "SHAPE", CShape::POLYGON, {CPoint(1, 2)}},
        {"{SHAPE {POINT -3 x7} {POINT 2 9}}", "SHAPE", CShape::POLYGON, {CPoint(-3, 0), CPoint(2, 9)}},
        {"{OTHER {TYPE RECT} {POINT 1 2}}", "SHAPE", CShape::POLYGON, {}},
        {"{SHAPE}", "SHAPE", CShape::POLYGON, {}},
        {"{SHAPE {TYPE RECT}}", "SHAPE", CShape::RECT, {}},
        {"{ID 1} {OUTLINE_SHAPE {TYPE RECT} {POINT 0 0} {POINT 5 5}}", "OUTLINE_SHAPE", CShape::RECT,
         {CPoint(0, 0), CPoint(5, 5)}},
        {"", "SHAPE", CShape::POLYGON, {}},
    };
    for (Case const& c : cases) {
        CShape const shape(tcl::CObject(c.list), c.key);
        EXPECT_EQ(shape.GetType(), c.type) << c.list;
        // As plain vectors, so that the order counts too.
        std::vector<CPoint> const read = shape.GetAsPolygon();
        EXPECT_EQ(read, static_cast<std::vector<CPoint> const&>(c.vertices)) << c.list;
    }
}

TEST(ShapeReader, MalformedPointsRaiseTheirTexts)
{
    // The same text covers one, three and zero elements. In the third case the first point is
    // good, which shows that a later bad point still fails the whole read.
    std::string const twoElements = "Bad format: POINT doesn't have two elements for SHAPE";
    EXPECT_EQ(readError("{SHAPE {POINT 5}}", "SHAPE"), twoElements);
    EXPECT_EQ(readError("{SHAPE {POINT 1 2 3}}", "SHAPE"), twoElements);
    EXPECT_EQ(readError("{SHAPE {POINT 1 2} {POINT}}", "SHAPE"), twoElements);
    // In Tcl, characters right after a closing brace make a list unparsable, so {2}x fails before
    // elements can be counted and has its own text.
    EXPECT_EQ(readError("{SHAPE {POINT 1 {2}x}}", "SHAPE"), "Bad format: POINT entry isn't a list for SHAPE");
}

TEST(ShapeWriter, KeyThenTypeThenOnePointPerVertex)
{
    CShape rect(CPolygon{CPoint(0, 0), CPoint(100, 0), CPoint(100, 50), CPoint(0, 50)});
    rect.SetType(CShape::RECT);
    // The key is the first element of the result, with no braces around the whole. Pushing the
    // result into a list adds them, which gives the {KEY ...} form the reader looks for.
    EXPECT_EQ(rect.GetSaveRepresentation("OUTLINE_SHAPE").StringGet(),
              "OUTLINE_SHAPE {TYPE RECT} {POINT 0 0} {POINT 100 0} {POINT 100 50} {POINT 0 50}");

    CShape ellipse(CPolygon{CPoint(-7, 3)});
    ellipse.SetType(CShape::ELLIPSE);
    EXPECT_EQ(ellipse.GetSaveRepresentation("S").StringGet(), "S {TYPE ELLIPSE} {POINT -7 3}");
    // A shape made from a polygon is a POLYGON until SetType says otherwise.
    EXPECT_EQ(CShape(CPolygon{CPoint(1, 1)}).GetSaveRepresentation("S").StringGet(), "S {TYPE POLYGON} {POINT 1 1}");
}

TEST(ShapeWriter, ShapeWithoutVerticesIsEmptyWhateverItsTypeAndReadsBackAsPolygon)
{
    for (CShape::eShapeType type : {CShape::POLYGON, CShape::RECT, CShape::ELLIPSE}) {
        CShape shape;
        shape.SetType(type);
        tcl::CObject const saved = shape.GetSaveRepresentation("SHAPE");
        EXPECT_TRUE(saved.empty());
        tcl::CObject list;
        // This puts one empty element into the list. The reader has to pass over it as if the key
        // were absent, so a RECT or ELLIPSE without vertices comes back as POLYGON.
        list.push_back(saved);
        CShape const back(list, "SHAPE");
        EXPECT_EQ(back.GetType(), CShape::POLYGON);
        EXPECT_TRUE(back.GetAsPolygon().empty());
    }
}

TEST(ShapeWriter, RoundTripThroughTextKeepsTypeAndVertexOrder)
{
    for (CShape::eShapeType type : {CShape::POLYGON, CShape::RECT, CShape::ELLIPSE}) {
        // The points include both ends of the 32-bit int range and a repeated vertex, which must
        // not be merged. The minimum is spelled as a subtraction because 2147483648 itself doesn't
        // fit such an int.
        CShape shape(CPolygon{CPoint(3, -4), CPoint(-2147483647 - 1, 2147483647), CPoint(0, 0), CPoint(3, -4)});
        shape.SetType(type);
        tcl::CObject list;
        list.push_back(shape.GetSaveRepresentation("PAD"));
        // Building a new object from the string makes the reader parse real text instead of
        // reusing the list object that the writer filled.
        CShape const back(tcl::CObject(list.StringGet()), "PAD");
        EXPECT_EQ(back.GetType(), type);
        // Polygon equality ignores order: compare vertex by vertex.
        std::vector<CPoint> const written = shape.GetAsPolygon();
        std::vector<CPoint> const read = back.GetAsPolygon();
        EXPECT_EQ(read, written);
    }
}

TEST(ShapeValue, BoxGivesPolygonOfItsCornersInOrder)
{
    // The corners are given high first; the shape still starts at (0, 0) and runs
    // counter-clockwise.
    CShape const shape(cpp::CBox(10, 20, 0, 0));
    EXPECT_EQ(shape.GetType(), CShape::POLYGON);
    CPolygon const v = shape.GetAsPolygon();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], CPoint(0, 0));
    EXPECT_EQ(v[1], CPoint(10, 0));
    EXPECT_EQ(v[2], CPoint(10, 20));
    EXPECT_EQ(v[3], CPoint(0, 20));
    EXPECT_EQ(shape.GetAsBox(), cpp::CBox(0, 0, 10, 20));
    EXPECT_EQ(CShape().GetAsBox(), cpp::CBox(0, 0, 0, 0));
}

TEST(ShapeValue, RotationTurnsAboutTheBoxCentreAndKeepsTheType)
{
    CShape shape(cpp::CBox(0, 0, 10, 20));
    shape.Rotate(90);
    EXPECT_EQ(shape.GetType(), CShape::POLYGON);
    // Counter-clockwise about (5, 10): (0, 0) goes to (15, 5).
    CPolygon const v = shape.GetAsPolygon();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], CPoint(15, 5));
    // The 10 by 20 box becomes 20 by 10 about the same centre: 5 - 10 and 5 + 10 in x, 10 - 5 and
    // 10 + 5 in y.
    EXPECT_EQ(shape.GetAsBox(), cpp::CBox(-5, 5, 15, 15));
    EXPECT_EQ(shape.GetAsBox().GetCenter(), CPoint(5, 10));

    CShape rect(cpp::CBox(0, 0, 10, 20));
    rect.SetType(CShape::RECT);
    // The type stays RECT even after 45 degrees, when the sides are no longer parallel to the
    // axes.
    for (int angle : {0, 45, 180, -30, 360})
        rect.Rotate(angle);
    EXPECT_EQ(rect.GetType(), CShape::RECT);
}

TEST(ShapeValue, OffsetMovesEveryVertex)
{
    CShape shape(CPolygon{CPoint(1, 2), CPoint(3, 4)});
    shape.Offset(CPoint(10, -20));
    EXPECT_EQ(shape.GetAsPolygon(), (CPolygon{CPoint(11, -18), CPoint(13, -16)}));
}

TEST(ShapeValue, EqualityComparesBoxVertexSetAndEllipseKind)
{
    CPolygon const square{CPoint(0, 0), CPoint(10, 0), CPoint(10, 10), CPoint(0, 10)};
    CPolygon const reordered{CPoint(10, 10), CPoint(0, 0), CPoint(0, 10), CPoint(10, 0)};
    // This has the same bounding box as the square and differs in one vertex, so only the vertex
    // comparison can tell them apart.
    CPolygon const other{CPoint(0, 0), CPoint(10, 0), CPoint(10, 10), CPoint(1, 10)};
    auto make = [](CPolygon const& p, CShape::eShapeType t) {
        CShape s(p);
        s.SetType(t);
        return s;
    };
    // first vertices, first kind, second vertices, second kind, equal
    struct Case {
        CPolygon const* a;
        CShape::eShapeType ta;
        CPolygon const* b;
        CShape::eShapeType tb;
        bool equal;
    };
    // RECT and POLYGON count as the same kind when the vertices agree; ELLIPSE equals only
    // ELLIPSE.
    std::vector<Case> const cases = {
        {&square, CShape::POLYGON, &reordered, CShape::POLYGON, true},
        {&square, CShape::RECT, &square, CShape::POLYGON, true},
        {&square, CShape::ELLIPSE, &square, CShape::POLYGON, false},
        {&square, CShape::POLYGON, &square, CShape::ELLIPSE, false},
        {&square, CShape::ELLIPSE, &reordered, CShape::ELLIPSE, true},
        {&square, CShape::ELLIPSE, &square, CShape::RECT, false},
        {&square, CShape::POLYGON, &other, CShape::POLYGON, false},
    };
    for (Case const& c : cases) {
        // Both operand orders are tried, so a comparison that looks at the ellipse kind of one
        // side only would fail.
        EXPECT_EQ(make(*c.a, c.ta) == make(*c.b, c.tb), c.equal) << c.ta << " " << c.tb;
        EXPECT_EQ(make(*c.b, c.tb) == make(*c.a, c.ta), c.equal) << c.ta << " " << c.tb;
    }
    EXPECT_TRUE(CShape() == CShape());
}

}  // namespace
}  // namespace db
}  // namespace vek
