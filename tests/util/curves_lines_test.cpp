#include "util/geometry_printers.h"

#include <cpp/curves.h>

#include <gtest/gtest.h>

#include <climits>

using cpp::CBox;
using cpp::CLine;
using cpp::CPoint;
using cpp::CPolygon;

namespace {

TEST(CurvesLines, SlopeFormThroughPointsAndPerpendicular)
{
    CLine line{7.0, 8.0};
    EXPECT_TRUE(cpp::lineThrough(line, CPoint(3, 0), CPoint(3, 9)));
    EXPECT_DOUBLE_EQ(line.slope, 7.0);  // vertical: left unchanged
    EXPECT_DOUBLE_EQ(line.intercept, 8.0);

    EXPECT_FALSE(cpp::lineThrough(line, CPoint(0, 1), CPoint(2, 5)));
    EXPECT_DOUBLE_EQ(line.slope, 2.0);
    EXPECT_DOUBLE_EQ(line.intercept, 1.0);

    CLine perpendicular{7.0, 8.0};
    EXPECT_TRUE(cpp::perpendicularThrough(perpendicular, 0.0, CPoint(1, 1)));
    EXPECT_DOUBLE_EQ(perpendicular.slope, 7.0);
    EXPECT_FALSE(cpp::perpendicularThrough(perpendicular, 2.0, CPoint(2, 5)));
    EXPECT_DOUBLE_EQ(perpendicular.slope, -0.5);
    EXPECT_DOUBLE_EQ(perpendicular.intercept, 6.0);

    CPoint crossing(-1, -1);
    EXPECT_TRUE(cpp::intersectLines(line, perpendicular, crossing));
    EXPECT_EQ(crossing, CPoint(2, 5));
    // The crossing at (0.5, 0.5) rounds down at the halves.
    EXPECT_TRUE(cpp::intersectLines(CLine{1.0, 0.0}, CLine{-1.0, 1.0}, crossing));
    EXPECT_EQ(crossing, CPoint(0, 0));
    crossing = CPoint(9, 9);
    EXPECT_FALSE(cpp::intersectLines(CLine{2.0, 0.0}, CLine{2.0, 5.0}, crossing));
    EXPECT_EQ(crossing, CPoint(9, 9));
}

TEST(CurvesLines, UnboundedLineMeetsBox)
{
    const CBox box(0, 0, 10, 10);
    struct Case { CPoint p1, p2; bool meets; };
    // two points of the line, meets the box
    const Case cases[] = {
        {{5, -20}, {5, -10}, true},     // vertical, beyond the box's y range
        {{20, 0}, {20, 5}, false},      // vertical, right of it
        {{0, -3}, {0, 30}, true},       // vertical along the left edge
        {{-50, 3}, {-40, 3}, true},     // horizontal
        {{-50, 11}, {-40, 11}, false},
        {{-5, -5}, {-4, -4}, true},     // the diagonal
        {{0, 30}, {1, 31}, false},
        {{20, 0}, {0, 20}, true},       // touches the corner (10, 10) only
        {{21, 0}, {0, 21}, false},
        {{1, 11}, {3, 12}, true},       // y = 10.5 at x = 0 rounds onto the edge
        {{-1000, 5}, {1000, 6}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::lineMeetsBox(box, c.p1, c.p2), c.meets)
            << c.p1.GetX() << "," << c.p1.GetY() << " " << c.p2.GetX() << "," << c.p2.GetY();
}

TEST(CurvesSegments, DistanceAndNearestPoint)
{
    struct Case { CPoint p1, p2, q; int distance; CPoint nearest; };
    // segment ends, query point, distance, nearest point
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, 3, {5, 0}},
        {{0, 0}, {10, 0}, {13, 4}, 5, {10, 0}},
        {{0, 0}, {10, 0}, {-3, -4}, 5, {0, 0}},
        {{10, 0}, {0, 0}, {13, 4}, 5, {10, 0}},
        {{2, 2}, {2, 2}, {5, 6}, 5, {2, 2}},               // one point
        {{0, 0}, {0, 10}, {3, 5}, 3, {0, 5}},              // vertical
        {{0, 0}, {0, 10}, {0, 14}, 4, {0, 10}},
        {{0, 0}, {0, 10}, {0, 7}, 0, {0, 7}},
        {{0, 0}, {10, 10}, {0, 10}, 7, {5, 5}},            // sloped, foot inside
        {{0, 0}, {10, 10}, {20, 20}, 14, {10, 10}},        // foot beyond p2
        {{0, 0}, {10, 10}, {-3, -1}, 3, {0, 0}},           // foot beyond p1
        {{0, 0}, {50000000, 0}, {25000000, 3}, 3, {25000000, 0}},
        {{-1000000000, -1000000000}, {1000000000, 1000000000}, {1000000000, -1000000000},
         1414213562, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cpp::distanceToSegment(c.p1, c.p2, c.q), c.distance);
        EXPECT_EQ(cpp::nearestPointOnSegment(c.p1, c.p2, c.q), c.nearest);
    }
}

TEST(CurvesSegments, OnAndNearTakeTheirOwnArgumentOrders)
{
    // isOnSegment (p1, q, p2)
    EXPECT_TRUE(cpp::isOnSegment(CPoint(0, 0), CPoint(5, 5), CPoint(10, 10)));
    EXPECT_FALSE(cpp::isOnSegment(CPoint(0, 0), CPoint(5, 6), CPoint(10, 10)));
    EXPECT_FALSE(cpp::isOnSegment(CPoint(0, 0), CPoint(10, 10), CPoint(5, 5)));
    // Less than half a unit off the segment rounds onto it.
    EXPECT_TRUE(cpp::isOnSegment(CPoint(0, 0), CPoint(5, 0), CPoint(10, 1)));
    // isNearSegment (q, p1, p2, tolerance)
    EXPECT_TRUE(cpp::isNearSegment(CPoint(5, 3), CPoint(0, 0), CPoint(10, 0), 3));
    EXPECT_FALSE(cpp::isNearSegment(CPoint(5, 3), CPoint(0, 0), CPoint(10, 0), 2));
    EXPECT_TRUE(cpp::isNearSegment(CPoint(5, 0), CPoint(0, 0), CPoint(10, 0), 0));
}

TEST(CurvesSegments, UpwardRayCrossing)
{
    struct Case { CPoint p1, p2, q; bool crosses; };
    // segment ends, ray origin, crosses
    const Case cases[] = {
        {{0, 0}, {0, 10}, {0, -5}, false},        // vertical never
        {{-5, 10}, {5, 10}, {0, 0}, true},
        {{-5, 10}, {5, 10}, {0, 10}, false},      // on the segment
        {{-5, 10}, {5, 10}, {0, 11}, false},      // above it
        {{-5, 10}, {5, 10}, {5, 0}, true},        // q.x at p2: counts
        {{-5, 10}, {5, 10}, {-5, 0}, false},      // q.x at p1: does not
        {{5, 10}, {-5, 10}, {-5, 0}, true},
        {{-5, 10}, {5, 10}, {6, 0}, false},
        {{0, 0}, {10, 10}, {5, 4}, true},
        {{0, 0}, {10, 10}, {5, 5}, false},
        {{0, 0}, {10, 10}, {5, 6}, false},
        {{10, 0}, {0, 10}, {2, 7}, true},
        {{-2000000000, 0}, {2000000000, 0}, {0, -1}, true},  // products beyond int
        {{-2000000000, 0}, {2000000000, 2}, {1000000000, 1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::crossesUpwardRay(c.p1, c.p2, c.q), c.crosses)
            << c.p1.GetX() << "," << c.p1.GetY() << " " << c.p2.GetX() << "," << c.p2.GetY()
            << " q " << c.q.GetX() << "," << c.q.GetY();
}

TEST(CurvesShapes, PolylineLeavesOutTheClosingSegment)
{
    EXPECT_EQ(cpp::distanceToPolyline({}, CPoint(1, 1)), INT_MAX);
    EXPECT_EQ(cpp::distanceToPolyline({{0, 0}}, CPoint(1, 1)), INT_MAX);
    const std::vector<CPoint> l{{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(cpp::distanceToPolyline(l, CPoint(5, 2)), 2);
    EXPECT_EQ(cpp::distanceToPolyline(l, CPoint(13, 5)), 3);
    EXPECT_EQ(cpp::distanceToPolyline(l, CPoint(3, 7)), 7);  // not 1 to the missing (10,10)-(0,0)
}

TEST(CurvesShapes, DistanceToPolygon)
{
    const CPolygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case { CPoint q; int distance; };
    // query point, distance to the square
    const Case cases[] = {
        {{5, 5}, 0},
        {{12, 5}, 2},
        {{-3, 5}, 6},    // no edge from (0, 10) back to (0, 0): nearest are the corners
        {{-1, 5}, 5},
        {{5, 13}, 3},
        {{5, -4}, 4},
        {{0, 5}, 0},     // on the left edge: counted inside
        {{5, 0}, 0},     // on the bottom edge: counted inside
        {{5, 10}, 0},    // on the top edge: outside, but on the polyline
        {{10, 5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::distanceToPolygon(square, c.q), c.distance) << c.q.GetX() << "," << c.q.GetY();

    // The apex of a triangle counts once; below the missing closing edge
    // (20, 0)-(0, 0) the distance goes to the sloped edges.
    const std::vector<CPoint> triangle{{0, 0}, {10, 10}, {20, 0}};
    EXPECT_EQ(cpp::distanceToPolygon(triangle, CPoint(10, 5)), 0);
    EXPECT_EQ(cpp::distanceToPolygon(triangle, CPoint(10, -1)), 7);

    EXPECT_EQ(cpp::distanceToPolygon({}, CPoint(0, 0)), INT_MAX);
    EXPECT_EQ(cpp::distanceToPolygon({{0, 0}}, CPoint(0, 0)), INT_MAX);
}

TEST(CurvesShapes, DistanceToBoxBorderAlsoFromInside)
{
    const CBox box(0, 0, 10, 10);
    struct Case { CPoint q; int distance; };
    // query point, distance to the nearest edge
    const Case cases[] = {
        {{5, 5}, 5}, {{2, 5}, 2}, {{5, 9}, 1}, {{12, 5}, 2},
        {{13, 14}, 5}, {{0, 0}, 0}, {{-4, -3}, 5}, {{7, 10}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::distanceToBoxBorder(box, c.q), c.distance) << c.q.GetX() << "," << c.q.GetY();
}

TEST(CurvesShapes, EllipsePointAlongTheRayFromTheCentre)
{
    struct Case { CPoint c; int a, b; CPoint q, expected; };
    // centre, semi-axes, toward, point on the ellipse
    const Case cases[] = {
        {{0, 0}, 10, 5, {20, 0}, {10, 0}},
        {{0, 0}, 10, 5, {-20, 0}, {-10, 0}},
        {{0, 0}, 10, 5, {0, 9}, {0, 5}},
        {{0, 0}, 10, 5, {0, -9}, {0, -5}},
        {{0, 0}, 10, 5, {0, 0}, {0, 5}},      // q at the centre counts as upward
        {{0, 0}, 10, 5, {10, 10}, {4, 4}},
        {{0, 0}, 10, 5, {-10, -10}, {-4, -4}},
        {{100, 50}, 10, 10, {103, 54}, {106, 58}},
        {{7, 7}, 0, 5, {20, 20}, {7, 7}},
        {{7, 7}, 5, 0, {20, 20}, {7, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::ellipsePointToward(c.c, c.a, c.b, c.q), c.expected);
}

TEST(CurvesShapes, DistanceToInscribedEllipse)
{
    const CBox box(-10, -5, 10, 5);
    struct Case { CPoint q; int distance; };
    // query point, distance to the ellipse of the box
    const Case cases[] = {
        {{20, 0}, 10}, {{-20, 0}, 10}, {{0, 9}, 4}, {{0, -9}, 4}, {{0, 0}, 5}, {{10, 10}, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::distanceToEllipse(box, c.q), c.distance) << c.q.GetX() << "," << c.q.GetY();
    // Without height the ellipse shrinks to the centre.
    EXPECT_EQ(cpp::distanceToEllipse(CBox(0, 0, 10, 0), CPoint(5, 3)), 3);
}

TEST(CurvesAngles, SignedDegreesBetweenRays)
{
    struct Case { CPoint a, c, b; int degrees; };
    // first ray end, vertex, second ray end, angle
    const Case cases[] = {
        {{10, 0}, {0, 0}, {0, 10}, 90},
        {{0, 10}, {0, 0}, {10, 0}, -90},
        {{10, 0}, {0, 0}, {0, -10}, 270},
        {{0, -10}, {0, 0}, {10, 0}, -270},
        {{10, 0}, {0, 0}, {10, 0}, 0},
        {{10, 0}, {0, 0}, {-10, 0}, 180},
        {{10, 10}, {0, 0}, {10, 0}, -45},
        {{10, 1}, {0, 0}, {10, -1}, 349},
        {{15, 5}, {5, 5}, {5, 15}, 90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::angleBetween(c.a, c.c, c.b), c.degrees);
}

TEST(CurvesChords, PointOnBisectorSideFollowsPointOrder)
{
    struct Case { CPoint p1, p2; int offset; CPoint expected; };
    // chord ends, offset, point (left of the direction p1 to p2)
    const Case cases[] = {
        {{0, 10}, {0, 0}, 5, {5, 5}},
        {{0, 0}, {0, 10}, 5, {-5, 5}},
        {{0, -3}, {0, 0}, 1, {-1, -1}},      // integer middle truncates toward zero
        {{10, 0}, {0, 0}, 5, {5, -5}},
        {{0, 0}, {10, 0}, 5, {5, 5}},
        {{10, 0}, {0, 10}, 7, {0, 0}},
        {{0, 10}, {10, 0}, 7, {10, 10}},
        {{0, 0}, {6, 8}, 5, {-1, 7}},
        // The rounded middle lies off the bisector and the offset cannot reach
        // it: the nearest bisector point, not a wild result.
        {{10, 10}, {11, 11}, 0, {10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::pointOnBisector(c.p1, c.p2, c.offset), c.expected)
            << c.p1.GetX() << "," << c.p1.GetY() << " " << c.p2.GetX() << "," << c.p2.GetY();
}

TEST(CurvesChords, ArcCentreAndMidpointLieOnOppositeSides)
{
    const CPoint p1(10, 0);
    const CPoint p2(-10, 0);
    CPoint centre(99, 99);
    EXPECT_TRUE(cpp::arcCentre(centre, p1, p2, 26));
    EXPECT_EQ(centre, CPoint(0, -24));
    EXPECT_TRUE(cpp::arcCentre(centre, p2, p1, 26));
    EXPECT_EQ(centre, CPoint(0, 24));

    CPoint middle;
    EXPECT_TRUE(cpp::arcMidpoint(middle, p1, p2, 26));
    EXPECT_EQ(middle, CPoint(0, 2));
    EXPECT_TRUE(cpp::arcMidpoint(middle, p2, p1, 26));
    EXPECT_EQ(middle, CPoint(0, -2));

    // A radius that cannot span the chord leaves the centre alone; the
    // midpoint then sits a full radius off the chord.
    centre = CPoint(99, 99);
    EXPECT_TRUE(cpp::arcCentre(centre, p1, p2, 10));
    EXPECT_EQ(centre, CPoint(99, 99));
    EXPECT_TRUE(cpp::arcCentre(centre, p1, p2, 5));
    EXPECT_EQ(centre, CPoint(99, 99));
    EXPECT_TRUE(cpp::arcMidpoint(middle, p1, p2, 5));
    EXPECT_EQ(middle, CPoint(0, 5));
}

TEST(CurvesChords, OrientArcAndCentreSide)
{
    struct Orient { CPoint a, m, c; bool swapped; };
    // arc start, arc point, arc end, start and end exchanged
    const Orient orients[] = {
        {{0, 0}, {5, 5}, {10, 0}, true},     // m left of a to c
        {{0, 0}, {5, -5}, {10, 0}, false},
        {{0, 0}, {5, 0}, {10, 0}, false},    // on the line
        {{10, 0}, {5, -5}, {0, 0}, true},
        {{0, 0}, {-5, 5}, {0, 10}, true},    // vertical chord
        {{0, 0}, {5, 5}, {0, 10}, false},
        {{0, 10}, {5, 5}, {0, 0}, true},
        {{3, 3}, {9, 9}, {3, 3}, false},
    };
    for (const Orient& o : orients) {
        CPoint a = o.a;
        CPoint c = o.c;
        cpp::orientArc(a, o.m, c);
        EXPECT_EQ(a, o.swapped ? o.c : o.a);
        EXPECT_EQ(c, o.swapped ? o.a : o.c);
    }

    struct Side { CPoint centre, a, m, c; double slope; bool beyond; };
    // centre, chord start, arc point, chord end, chord slope, centre on the arc's side
    const Side sides[] = {
        {{0, 0}, {30, -40}, {0, 50}, {-30, -40}, 0.0, true},
        {{0, -60}, {30, -40}, {0, 50}, {-30, -40}, 0.0, false},
        {{0, -40}, {30, -40}, {0, 50}, {-30, -40}, 0.0, false},  // on the chord
        {{-1, 0}, {0, -5}, {-5, 0}, {0, 5}, 1.0, true},
        {{1, 0}, {0, -5}, {-5, 0}, {0, 5}, 1.0, false},
        {{0, 0}, {10, 0}, {-10, 10}, {0, 10}, -1.0, true},
        {{10, 10}, {10, 0}, {-10, 10}, {0, 10}, -1.0, false},
    };
    for (const Side& s : sides)
        EXPECT_EQ(cpp::isCentreBeyondChord(s.centre, s.a, s.m, s.c, s.slope), s.beyond);
}

TEST(CurvesChords, FarArcPointOppositeTheChord)
{
    struct Case { CPoint centre, a, c; double k; int ry; CPoint expected; };
    // centre, chord ends, aspect, y semi-axis, far point
    const Case cases[] = {
        {{0, 0}, {30, -40}, {-30, -40}, 1.0, 50, {0, 50}},
        {{0, 0}, {30, 40}, {-30, 40}, 1.0, 50, {0, -50}},
        {{0, 0}, {40, 30}, {-30, 40}, 1.0, 50, {-5, -50}},
        {{0, 0}, {40, -10}, {-40, -10}, 2.0, 25, {0, 25}},
        // Rounded radii may leave dx beyond the ellipse: the centre's height.
        {{0, 0}, {-20, 5}, {-20, -5}, 1.0, 10, {20, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpp::farArcPoint(c.centre, c.a, c.c, c.k, c.ry), c.expected);
}

TEST(CurvesPolygons, RemoveCollinearPoints)
{
    struct Case { CPolygon in; std::vector<CPoint> out; };
    // vertices, vertices kept
    const Case cases[] = {
        {CPolygon(), {}},
        {CPolygon{{1, 1}}, {{1, 1}, {1, 1}}},
        {CPolygon{{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
        {CPolygon{{0, 0}, {5, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
        {CPolygon{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {CPolygon{{0, 0}, {0, 0}, {5, 5}, {5, 5}, {9, 0}}, {{0, 0}, {5, 5}, {9, 0}}},
        {CPolygon{{0, 0}, {10, 0}, {5, 0}}, {{0, 0}, {10, 0}, {5, 0}}},  // turning back stays
        {CPolygon{{0, 0}, {100, 0}, {200, 1}}, {{0, 0}, {200, 1}}},      // within rounding
        {CPolygon{{0, 0}, {50, 1}, {100, 0}}, {{0, 0}, {50, 1}, {100, 0}}},
        {CPolygon{{5, 0}, {10, 0}, {10, 10}, {0, 0}}, {{5, 0}, {10, 0}, {10, 10}, {0, 0}}},
    };
    for (const Case& c : cases) {
        CPolygon poly = c.in;
        cpp::removeCollinearPoints(poly);
        EXPECT_EQ(static_cast<const std::vector<CPoint>&>(poly), c.out);
    }
}

}  // namespace
