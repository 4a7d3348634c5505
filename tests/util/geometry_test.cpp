/*
 * Pins down the integer geometry of points, boxes and polygons, mostly by running a table of
 * inputs and expected results through one loop. The tables concentrate on the borders of the
 * rules: halves, edges that touch, and coordinates near the ends of the int range. Two overflow
 * rules exist side by side: results rounded from double saturate, while sums and differences of
 * coordinates wrap. Polygon tests use expectVertices where the vertex order matters, because the
 * polygon's own comparison ignores it. The tests share no state and can run in any order.
 */
#include "util/geometry_printers.h"

#include <cpp/geometry.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using cpp::CBox;
using cpp::CPoint;
using cpp::CPolygon;

namespace {

TEST(GeometryRounding, HalvesGoDownAndExtremesSaturate)
{
    // Exact halves go toward negative infinity, so 2.5 gives 2 and -2.5 gives -3. A fraction must
    // exceed one half by about a millionth to go up: 0.5000009 still gives 0, 0.5000011 gives 1.
    struct Case { double x; int expected; };
    // value, rounded
    const Case cases[] = {
        {0.0, 0},         {0.5, 0},       {0.5000011, 1},  {-0.5, -1},    {1.4999, 1},
        {2.5, 2},         {-2.5, -3},     {2.5000011, 3},  {-0.4, 0},     {-1.6, -2},
        {0.5000009, 0},   {7.9999, 8},    {-7.0, -7},      {1e12, INT_MAX}, {-1e12, INT_MIN},
        {2147483646.7, INT_MAX},          {-2147483648.2, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::nan(""), 0},
    };
    // Values outside the int range stop at its ends and NaN gives 0. These cases need their own
    // handling, since converting such a double to int is undefined in C++.
    for (const Case& c : cases)
        EXPECT_EQ(cpp::roundToInt(c.x), c.expected) << "x = " << c.x;
}

TEST(GeometryDistance, RoundedEuclideanWithoutOverflow)
{
    // The exact length is rounded to the nearest integer: (1, 2) is 2.236 away from the origin,
    // which gives 2, and (3, 3) is 4.243 away, which gives 4. From INT_MIN to INT_MAX the
    // difference is 4294967295, too large for an int, so the result saturates.
    struct Case { CPoint a, b; int expected; };
    // a, b, distance
    const Case cases[] = {
        {{0, 0}, {3, 4}, 5},
        {{0, 0}, {1, 1}, 1},
        {{0, 0}, {1, 2}, 2},
        {{0, 0}, {3, 3}, 4},
        {{-3, -4}, {0, 0}, 5},
        {{7, 7}, {7, 7}, 0},
        {{0, 0}, {30000000, 40000000}, 50000000},
        {{INT_MIN, 0}, {INT_MAX, 0}, INT_MAX},
        {{-2000000000, -2000000000}, {2000000000, 2000000000}, INT_MAX},
    };
    // Both directions are checked, because the distance must not depend on the order of the
    // points.
    for (const Case& c : cases) {
        EXPECT_EQ(cpp::getDistance(c.a, c.b), c.expected);
        EXPECT_EQ(cpp::getDistance(c.b, c.a), c.expected);
    }
    EXPECT_DOUBLE_EQ(cpp::square(-3), 9.0);
    // The square is far beyond the int range, so it has to be computed in floating point.
    EXPECT_DOUBLE_EQ(cpp::square(50000000), 2.5e15);
}

TEST(GeometryPoint, OrderIsByXThenSignedY)
{
    EXPECT_TRUE(CPoint(-1, 5) < CPoint(0, -5));
    // Comparing y as unsigned would put -5 after 4. The order is also strict: a point is not less
    // than itself, as sorted containers require.
    EXPECT_TRUE(CPoint(0, -5) < CPoint(0, 4));
    EXPECT_FALSE(CPoint(0, 4) < CPoint(0, 4));
    EXPECT_EQ(CPoint(1, 2) - CPoint(4, -1), CPoint(-3, 3));
    EXPECT_EQ(CPoint(1, 2) + CPoint(4, -1), CPoint(5, 1));
}

TEST(GeometryBox, ConstructorsAndSettersNormalise)
{
    // The box keeps its low x and y first. Each axis is ordered by itself, so any two opposite
    // corners describe the same box, such as (0, 20) and (10, 5).
    const CBox expected(0, 5, 10, 20);
    EXPECT_EQ(CBox(10, 20, 0, 5), expected);
    EXPECT_EQ(CBox(0, 20, 10, 5), expected);
    EXPECT_EQ(CBox(CPoint(10, 5), CPoint(0, 20)), expected);

    CBox b;
    b.Set(10, 5, 0, 20);
    EXPECT_EQ(b, expected);
    b.Set(CPoint(0, 20), CPoint(10, 5));
    EXPECT_EQ(b, expected);

    // A first corner beyond the second swaps them.
    b.SetFirstCorner(15, 25);
    EXPECT_EQ(b, CBox(10, 20, 15, 25));
    b.SetSecondCorner(CPoint(-5, 0));
    EXPECT_EQ(b, CBox(-5, 0, 10, 20));
    EXPECT_EQ(b.GetFirstCorner(), CPoint(-5, 0));
    EXPECT_EQ(b.GetSecondCorner(), CPoint(10, 20));
    // Width and height are plain differences of the corners, 10 - (-5) and 20 - 0, not counts of
    // grid points.
    EXPECT_EQ(b.GetWidth(), 15);
    EXPECT_EQ(b.GetHeight(), 20);
    EXPECT_EQ(cpp::boxCornerX2Y1(b), CPoint(10, 0));
    EXPECT_EQ(cpp::boxCornerX1Y2(b), CPoint(-5, 20));
    EXPECT_TRUE(CBox().IsPoint());
    EXPECT_FALSE(b.IsPoint());
}

TEST(GeometryBox, CenterTruncatesTowardZero)
{
    // Halves are cut toward zero, unlike in roundToInt: -3 / 2 gives -1, and (-5 + -2) / 2 gives
    // -3. In the last row the sum of the two x values does not fit in an int, so the middle must
    // be found without overflowing.
    struct Case { CBox box; CPoint centre; };
    // box, centre
    const Case cases[] = {
        {CBox(-3, -3, 0, 0), {-1, -1}},
        {CBox(0, 0, 3, 3), {1, 1}},
        {CBox(0, 0, 10, 20), {5, 10}},
        {CBox(-5, 2, -2, 9), {-3, 5}},
        {CBox(INT_MAX - 2, INT_MIN, INT_MAX, INT_MIN + 2), {INT_MAX - 1, INT_MIN + 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.box.GetCenter(), c.centre);
}

TEST(GeometryBox, ContainsIncludesEdges)
{
    // Given with its corners reversed; the box covers x from 0 to 10 and y from 5 to 20, with all
    // borders included.
    const CBox b(10, 20, 0, 5);
    struct Case { CPoint p; bool inside; };
    // point, contained
    const Case cases[] = {
        {{0, 5}, true},   {{10, 5}, true},  {{10, 20}, true}, {{0, 20}, true},
        {{5, 12}, true},  {{-1, 5}, false}, {{11, 5}, false}, {{5, 4}, false},
        {{5, 21}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.GetX() << "," << c.p.GetY();
}

TEST(GeometryBox, IntersectsWhenTouching)
{
    const CBox a(0, 0, 5, 5);
    struct Case { CBox b; bool meets; };
    // other box, intersects
    const Case cases[] = {
        {CBox(5, 5, 9, 9), true},    // corner contact
        {CBox(5, 0, 9, 5), true},    // shared edge
        {CBox(1, 1, 2, 2), true},    // inside
        {CBox(-9, -9, 9, 9), true},  // around
        {CBox(6, 0, 9, 5), false},
        {CBox(0, 6, 5, 9), false},
        {CBox(-9, -9, -1, 9), false},
        {CBox(0, -9, 5, -1), false},
    };
    // The relation must hold both ways. The boxes that do not meet miss by one unit, one on each
    // side, so an error in a single comparison shows up.
    for (const Case& c : cases) {
        EXPECT_EQ(a.Intersects(c.b), c.meets);
        EXPECT_EQ(c.b.Intersects(a), c.meets);
    }
}

TEST(GeometryBox, ExtendGrowsToHoldPointsAndBoxes)
{
    CBox b(3, 4, 3, 4);
    // Each side moves only if the point lies beyond it: 10 raises the upper x, -2 lowers the lower
    // y, and the other two sides stay.
    b.Extend(CPoint(10, -2));
    EXPECT_EQ(b, CBox(3, -2, 10, 4));
    b.Extend(CPoint(5, 0));  // inside: unchanged
    EXPECT_EQ(b, CBox(3, -2, 10, 4));
    b.Extend(CPoint(-1, 7));
    EXPECT_EQ(b, CBox(-1, -2, 10, 7));
    // The sides are taken one by one: the upper y stays 7, because the added box ends at 0.
    b.Extend(CBox(20, -10, 30, 0));
    EXPECT_EQ(b, CBox(-1, -10, 30, 7));
}

TEST(GeometryBox, OffsetAndInflate)
{
    CBox b(0, 0, 10, 20);
    b.Offset(5, -5);
    EXPECT_EQ(b, CBox(5, -5, 15, 15));
    b.Offset(CPoint(-5, 5));
    EXPECT_EQ(b, CBox(0, 0, 10, 20));
    // With two margins, each applies to both sides of its axis, so the width grows by 2 and the
    // height by 4.
    b.Inflate(1, 2);
    EXPECT_EQ(b, CBox(-1, -2, 11, 22));
    // With four margins the order is low x, low y, high x, high y: -1 - 1, -2 - 2, 11 + 3 and 22 +
    // 4.
    b.Inflate(1, 2, 3, 4);
    EXPECT_EQ(b, CBox(-2, -4, 14, 26));
    EXPECT_TRUE(b.IsValid());

    // Negative margins beyond half the size leave the box inverted.
    CBox small(0, 0, 4, 4);
    // The sides cross in x, 0 + 3 against 4 - 3, and the box is not put in order again. The fields
    // are read one by one because a CBox built from the expected corners would be normalised and
    // could not match.
    small.Inflate(-3, -1);
    EXPECT_FALSE(small.IsValid());
    EXPECT_EQ(small.GetX1(), 3);
    EXPECT_EQ(small.GetX2(), 1);
    EXPECT_EQ(small.GetY1(), 1);
    EXPECT_EQ(small.GetY2(), 3);
}

TEST(GeometryBox, InequalityLooksAtEveryField)
{
    const CBox b(1, 2, 3, 4);
    EXPECT_FALSE(b != CBox(1, 2, 3, 4));
    // One field changes at a time, and the corners stay in order, so that the constructor does not
    // move the change to another field.
    EXPECT_TRUE(b != CBox(0, 2, 3, 4));
    EXPECT_TRUE(b != CBox(1, 0, 3, 4));
    EXPECT_TRUE(b != CBox(1, 2, 9, 4));
    EXPECT_TRUE(b != CBox(1, 2, 3, 9));
}

TEST(GeometryArithmetic, CoordinateOverflowWrapsWithoutFault)
{
    CBox b(INT_MAX - 1, 0, INT_MAX, 0);
    // INT_MAX + 1 comes out as INT_MIN. Signed overflow is undefined in C++, so plain int addition
    // would not guarantee these results.
    b.Offset(2, 0);
    EXPECT_EQ(b.GetX1(), INT_MIN);
    EXPECT_EQ(b.GetX2(), INT_MIN + 1);
    EXPECT_EQ(CPoint(INT_MAX, 0) + CPoint(1, 0), CPoint(INT_MIN, 0));
    // Mirroring computes twice the centre minus the point: 2 * INT_MAX wraps to -2 and 2 * INT_MIN
    // to 0.
    EXPECT_EQ(cpp::mirrorAboutPoint(CPoint(INT_MAX, INT_MIN), CPoint(0, 0)), CPoint(-2, 0));
    EXPECT_EQ(CBox(INT_MIN, 0, INT_MAX, 0).GetWidth(), -1);
}

TEST(GeometryRotation, QuarterTurnsAndOddAngles)
{
    // Positive angles turn from the x axis toward the y axis, and whole turns drop out, so 450
    // acts like 90 and -90 like 270. Other angles are rounded: 135 degrees takes (3, 4) to (-4.95,
    // -0.71), stored as (-5, -1).
    struct Case { CPoint centre, p; int degrees; CPoint expected; };
    // centre, point, degrees, rotated point
    const Case cases[] = {
        {{0, 0}, {10, 0}, 90, {0, 10}},
        {{0, 0}, {10, 0}, 180, {-10, 0}},
        {{0, 0}, {10, 0}, 270, {0, -10}},
        {{0, 0}, {10, 0}, 360, {10, 0}},
        {{0, 0}, {10, 0}, -90, {0, -10}},
        {{0, 0}, {10, 0}, 450, {0, 10}},
        {{0, 0}, {10, 0}, 0, {10, 0}},
        {{1, 1}, {3, 1}, 90, {1, 3}},
        {{1, 1}, {3, 1}, 180, {-1, 1}},
        {{1, 1}, {3, 1}, 270, {1, -1}},
        {{0, 0}, {10, 0}, 45, {7, 7}},
        {{0, 0}, {10, 0}, 30, {9, 5}},
        {{0, 0}, {10, 0}, 60, {5, 9}},
        {{0, 0}, {3, 4}, 135, {-5, -1}},
        {{100, 200}, {100, 200}, 37, {100, 200}},
        {{5000000, 5000000}, {15000000, 5000000}, 90, {5000000, 15000000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::rotatePoint(c.centre, c.p, c.degrees), c.expected) << c.degrees;
}

TEST(GeometryRotation, BoxRotatesOnlyItsTwoCorners)
{
    // At 45 degrees (0, 0) stays and (10, 20) goes to (-7.07, 21.21), which gives the box from
    // (-7, 0) to (0, 21). The other corners of the rectangle would reach x = -14 and x = 7.
    struct Case { int degrees; CBox expected; };
    // degrees, box of the rotated corners (0, 0) and (10, 20) about the origin
    const Case cases[] = {
        {90, CBox(-20, 0, 0, 10)},
        {180, CBox(-10, -20, 0, 0)},
        {270, CBox(0, -10, 20, 0)},
        {45, CBox(-7, 0, 0, 21)},  // not the bounding box of the rotated rectangle
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::rotateBox(CPoint(0, 0), CBox(0, 0, 10, 20), c.degrees), c.expected);
}

TEST(GeometryMirror, AboutLinesAndPoint)
{
    const CPoint centre(2, 5);
    // A horizontal axis keeps x and turns y into 2 * 5 - 0; a vertical one keeps y and turns x
    // into 2 * 2 - 3. Mirroring about the point does both.
    EXPECT_EQ(cpp::mirrorAboutHorizontal(centre, CPoint(3, 0)), CPoint(3, 10));
    EXPECT_EQ(cpp::mirrorAboutVertical(centre, CPoint(3, 0)), CPoint(1, 0));
    EXPECT_EQ(cpp::mirrorAboutPoint(centre, CPoint(3, 0)), CPoint(1, 10));
    // The x values 0 and 2 become 10 and 8, so they trade places to keep the low side first.
    EXPECT_EQ(cpp::mirrorBoxAboutVertical(CPoint(5, 0), CBox(0, 0, 2, 3)), CBox(8, 0, 10, 3));
    EXPECT_EQ(cpp::mirrorBoxAboutVertical(CPoint(0, 7), CBox(-4, -1, 6, 2)), CBox(-6, -1, 4, 2));

    CPolygon poly{{3, 0}, {-1, 7}};
    // Polygon mirroring uses the horizontal line through the centre: y goes from 0 to 10 and from
    // 7 to 3, while x stays.
    poly.Mirror(CPoint(0, 5));
    EXPECT_EQ(poly, (CPolygon{{3, 10}, {-1, 3}}));
}

// Vertex lists compared in order (operator== of the polygon ignores order).
void expectVertices(const CPolygon& poly, const std::vector<CPoint>& expected)
{
    // The cast is to a reference, so nothing is copied; it selects the comparison of the base
    // vector. A failure is reported at this line, not at the calling test.
    EXPECT_EQ(static_cast<const std::vector<CPoint>&>(poly), expected);
}

TEST(GeometryPolygon, FromBoxIsCounterClockwiseFromLowCorner)
{
    expectVertices(CPolygon(CBox(10, 20, 0, 5)), {{0, 5}, {10, 5}, {10, 20}, {0, 20}});
}

TEST(GeometryPolygon, OffsetAndRotateMoveEveryVertex)
{
    CPolygon poly(CBox(0, 0, 10, 10));
    // A quarter turn maps (x, y) to (-y, x), so (10, 0) becomes (0, 10), and the list keeps its
    // order.
    poly.Rotate(CPoint(0, 0), 90);
    expectVertices(poly, {{0, 0}, {0, 10}, {-10, 10}, {-10, 0}});
    poly.Offset(10, 1);
    expectVertices(poly, {{10, 1}, {10, 11}, {0, 11}, {0, 1}});
    poly.Offset(CPoint(-10, -1));
    // After the offset is undone, 270 degrees complete the full turn, and the vertices must return
    // exactly, without rounding drift.
    poly.Rotate(CPoint(0, 0), 270);
    expectVertices(poly, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

TEST(GeometryPolygon, BoundingBox)
{
    struct Case { CPolygon poly; CBox expected; };
    // vertices, bounding box
    const Case cases[] = {
        {CPolygon(), CBox(0, 0, 0, 0)},
        {CPolygon{{3, 4}}, CBox(3, 4, 3, 4)},
        {CPolygon{{3, 4}, {-1, 9}}, CBox(-1, 4, 3, 9)},
        {CPolygon{{5, 5}, {6, 6}, {-2, 8}, {7, -3}, {5, 5}}, CBox(-2, -3, 7, 8)},
    };
    // A polygon without vertices gives the zero box, which looks the same as that of a single
    // vertex at the origin.
    for (const Case& c : cases)
        EXPECT_EQ(c.poly.GetBoundingBox(), c.expected);
}

TEST(GeometryPolygon, PointInsideSquareFollowsTheEdgeRules)
{
    const CPolygon square(CBox(0, 0, 10, 10));
    // A point is inside when an odd number of edges counts to its left. For (15, 5) the left and
    // right edges count, so it is outside; for (15, 10) the top edge counts too, which makes
    // three, so it is reported inside although it lies beyond the square.
    struct Case { CPoint p; bool inside; };
    // point, inside
    const Case cases[] = {
        {{5, 5}, true},
        {{15, 5}, false},
        {{-1, 5}, false},
        {{0, 5}, false},    // on the left edge
        {{10, 5}, true},    // on the right edge
        {{5, 0}, false},    // bottom edge: it and the left edge both count
        {{5, 10}, false},   // top edge likewise
        {{0, 0}, false},
        {{10, 0}, false},
        {{10, 10}, false},
        {{0, 10}, false},
        {{5, 11}, false},
        {{5, -1}, false},
        // A horizontal edge at the point's height left of it counts as well.
        {{15, 10}, true},
        {{15, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square.IsPointInside(c.p), c.inside) << c.p.GetX() << "," << c.p.GetY();
}

TEST(GeometryPolygon, PointInsideAtVertexHeightAndSlopedEdges)
{
    // Triangle with its rightmost vertex at (10, 5).
    const CPolygon triangle{{0, 0}, {10, 5}, {0, 10}};
    struct Case { CPoint p; bool inside; };
    // point, inside
    const Case cases[] = {
        {{5, 5}, true},
        {{2, 2}, true},     // just above the lower sloped edge
        {{2, 0}, false},    // below it
        // Exactly on a sloped edge, the edge counts together with the left one.
        {{2, 1}, false},
        {{4, 2}, false},
        {{4, 8}, false},
        {{4, 9}, false},
        {{9, 5}, true},
        // The vertex lies in the y range of both its edges and counts twice.
        {{12, 5}, true},
        {{12, 6}, false},
    };
    // At (12, 5) the left edge and both sloped edges count, three in all, so the point is reported
    // inside. At (12, 6) the lower sloped edge no longer reaches the height, which leaves two.
    for (const Case& c : cases)
        EXPECT_EQ(triangle.IsPointInside(c.p), c.inside) << c.p.GetX() << "," << c.p.GetY();

    // Without at least two vertices the answer is false, even for the single vertex itself.
    EXPECT_FALSE(CPolygon().IsPointInside(CPoint(0, 0)));
    EXPECT_FALSE((CPolygon{{0, 0}}).IsPointInside(CPoint(0, 0)));
}

TEST(GeometryPolygon, PointInsideConcaveAndLargeCoordinates)
{
    // A U shape: the notch between x = 4 and x = 6 from y = 4 up is outside.
    const CPolygon u{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}};
    EXPECT_TRUE(u.IsPointInside(CPoint(2, 8)));
    // At height 8 the edges at x = 0, 4 and 6 lie left of this point, an odd number. For (5, 8)
    // below, only those at 0 and 4 do, so the notch is outside.
    EXPECT_TRUE(u.IsPointInside(CPoint(8, 8)));
    EXPECT_FALSE(u.IsPointInside(CPoint(5, 8)));
    EXPECT_TRUE(u.IsPointInside(CPoint(5, 2)));

    // Edge extents beyond the int range.
    const CPolygon half{{-2000000000, -2000000000}, {2000000000, 2000000000}, {-2000000000, 2000000000}};
    // The slope is the line y = x, so one step up or down decides. The edge spans 4000000000 in
    // each direction, so coordinate differences and their products need more than an int.
    EXPECT_TRUE(half.IsPointInside(CPoint(0, 1)));
    EXPECT_FALSE(half.IsPointInside(CPoint(0, -1)));
    const CPolygon diamond{{-2000000000, 0}, {0, -2000000000}, {2000000000, 0}, {0, 2000000000}};
    // The border of the diamond is where |x| + |y| reaches 2000000000; this point sums to
    // 1999999998 and the next one to 2000000002.
    EXPECT_TRUE(diamond.IsPointInside(CPoint(999999999, 999999999)));
    EXPECT_FALSE(diamond.IsPointInside(CPoint(1000000001, 1000000001)));
}

TEST(GeometryPolygon, OverlapsNeedsAVertexInside)
{
    const CPolygon square(CBox(0, 0, 10, 10));
    struct Case { CPolygon other; bool overlaps; };
    // other polygon, overlaps the square
    const Case cases[] = {
        {CPolygon(CBox(5, 5, 20, 20)), true},
        {CPolygon(CBox(2, 2, 4, 4)), true},        // inside
        {CPolygon(CBox(-5, -5, 20, 20)), true},    // around: the square's vertices
        {CPolygon(CBox(20, 20, 30, 30)), false},
        {CPolygon(CBox(3, -5, 7, 15)), false},     // edges cross, no vertex inside
        {CPolygon{{5, 5}}, false},                 // fewer than 2 vertices
        {CPolygon(), false},
    };
    // Asked from both sides, because the vertices of either polygon may be the ones inside. The
    // strip from (3, -5) to (7, 15) shares area with the square and still gives false, since
    // neither polygon has a vertex in the other.
    for (const Case& c : cases) {
        EXPECT_EQ(square.Overlaps(c.other), c.overlaps);
        EXPECT_EQ(c.other.Overlaps(square), c.overlaps);
    }
}

TEST(GeometryPolygon, InequalityIgnoresOrder)
{
    const CPolygon a{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case { CPolygon b; bool differs; };
    // other polygon, a != other
    const Case cases[] = {
        {CPolygon{{10, 10}, {0, 0}, {0, 10}, {10, 0}}, false},
        {CPolygon{{0, 0}, {10, 0}, {10, 10}}, true},
        {CPolygon{{0, 0}, {10, 0}, {10, 10}, {0, 11}}, true},
        {CPolygon{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}}, true},
        {CPolygon(), true},
    };
    // Both operand orders are checked. In the row with (0, 10) twice, each polygon contains all
    // points of the other, so a lookup that ignores how often a vertex occurs would call them
    // equal.
    for (const Case& c : cases) {
        EXPECT_EQ(a != c.b, c.differs);
        EXPECT_EQ(c.b != a, c.differs);
        EXPECT_EQ(a == c.b, !c.differs);
    }
    // Repeated vertices count.
    EXPECT_TRUE((CPolygon{{1, 1}, {1, 1}, {2, 2}}) != (CPolygon{{1, 1}, {2, 2}, {2, 2}}));
    EXPECT_FALSE(CPolygon() != CPolygon());
}

}  // namespace
