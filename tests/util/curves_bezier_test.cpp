/*
 * Checks the curve functions that turn Beziers, arcs and ellipses into polygon points, and the
 * distances and bounding boxes that go with them. One cubic piece gives 35 points: its start, 33
 * samples and its end. Paths, larger arcs and ellipses are several such pieces in a row, which is
 * why the expected sizes are 35 or 70 and why joints appear twice. Arcs become cubics through
 * their end points and controls, so points are compared with the true circle within a tolerance.
 * Coordinates are integers, and expected values include the rounding.
 */
#include "util/geometry_printers.h"

#include <cpp/curves.h>

#include <gtest/gtest.h>

#include <cmath>

using cpp::CBezierEnd;
using cpp::CBezierNode;
using cpp::CBox;
using cpp::CPoint;
using cpp::CPolygon;

namespace {

// A straight Bezier from (0, 0) to (3000, 0) with its controls at the
// thirds, so that B(t) = (3000 t, 0) and every sample shows its t.
const CBezierEnd kLineStart(CPoint(0, 0), CPoint(1000, 0));
// An end is its anchor followed by its own control, so this control points back towards the start.
const CBezierEnd kLineEnd(CPoint(3000, 0), CPoint(2000, 0));

// Returns the unrounded distance, so that the tolerances in the tests apply to the rounded points
// alone.
double radiusAbout(const CPoint& p, double cx, double cy)
{
    return std::hypot(p.GetX() - cx, p.GetY() - cy);
}

TEST(CurvesBezier, ThirtyThreeSamplesFromPointThreeHundredths)
{
    CPolygon poly;
    cpp::appendBezierPoints(poly, kLineStart, kLineEnd);
    ASSERT_EQ(poly.size(), 35u);
    EXPECT_EQ(poly.front(), CPoint(0, 0));
    EXPECT_EQ(poly.back(), CPoint(3000, 0));
    // Sample 33 is at 3000 * 0.99 = 2970. The end point is added separately, since the steps of
    // 0.03 never land on t = 1.
    for (int i = 1; i <= 33; ++i)
        EXPECT_EQ(poly[i], CPoint(90 * i, 0)) << "sample " << i;  // t = 0.03 i, up to 0.99

    // Four equal points still give P0, 33 samples and P3.
    CPolygon same{{-1, -1}};
    const CBezierEnd end(CPoint(7, 8), CPoint(7, 8));
    cpp::appendBezierPoints(same, end, end);
    // One point was there before, and the curve adds 35 even though it has no length; equal points
    // are not merged.
    ASSERT_EQ(same.size(), 36u);
    EXPECT_EQ(same.front(), CPoint(-1, -1));  // appends
    for (size_t i = 1; i < same.size(); ++i)
        EXPECT_EQ(same[i], CPoint(7, 8));
}

// A node holds its incoming control, its anchor and its outgoing control. Each neighbouring pair
// forms one piece from the first anchor and outgoing control to the second incoming control and
// anchor. The first node's incoming control (-500, 0) and the last node's outgoing control (9999,
// 9999) therefore have no effect.
TEST(CurvesBezier, PathRepeatsSharedAnchors)
{
    const std::vector<CBezierNode> nodes{
        {{-500, 0}, {0, 0}, {1000, 0}},
        {{2000, 0}, {3000, 0}, {4000, 0}},
        {{5000, 0}, {6000, 0}, {9999, 9999}},
    };
    CPolygon poly;
    // The result is the number of nodes, not of pieces: three nodes make two pieces of 35 points.
    EXPECT_EQ(cpp::appendBezierPath(nodes, poly), 3);
    ASSERT_EQ(poly.size(), 70u);
    EXPECT_EQ(poly[0], CPoint(0, 0));
    EXPECT_EQ(poly[33], CPoint(2970, 0));
    EXPECT_EQ(poly[34], CPoint(3000, 0));
    // The shared anchor ends the first piece and starts the second, so it is stored twice; sample
    // 1 of the second piece follows at 3000 + 90.
    EXPECT_EQ(poly[35], CPoint(3000, 0));
    EXPECT_EQ(poly[36], CPoint(3090, 0));
    EXPECT_EQ(poly[69], CPoint(6000, 0));

    CPolygon single;
    // A single node is counted but has no partner, so nothing is appended.
    EXPECT_EQ(cpp::appendBezierPath({nodes[0]}, single), 1);
    EXPECT_TRUE(single.empty());
    EXPECT_EQ(cpp::appendBezierPath({}, single), 0);
    EXPECT_TRUE(single.empty());
}

TEST(CurvesBezier, DistanceAndBoundingBox)
{
    struct Case { CPoint q; int distance; };
    // query point, distance to the straight Bezier
    const Case cases[] = {
        {{1500, 40}, 40}, {{-30, 40}, 50}, {{3030, -40}, 50}, {{45, 0}, 0}, {{2985, 1}, 1},
    };
    // (45, 0) lies midway between the samples at 0 and 90 and still gives 0, so distance is
    // measured to the segments between points. (2985, 1) does the same for the short last segment
    // from 2970 to 3000. Beyond the ends the end point counts: (-30, 40) gives a 3-4-5 triangle
    // and 50.
    for (const Case& c : cases)
        EXPECT_EQ(cpp::distanceToBezier(kLineStart, kLineEnd, c.q), c.distance);
    EXPECT_EQ(cpp::bezierBoundingBox(kLineStart, kLineEnd), CBox(0, 0, 3000, 0));

    // Controls outside the curve do not widen the box: only P0, samples, P3.
    const CBezierEnd a(CPoint(0, 0), CPoint(0, 400));
    const CBezierEnd b(CPoint(100, 0), CPoint(100, 400));
    // The height is 1200 t (1 - t), which peaks at 300 for t = 0.5. The sample at t = 0.51 gives
    // 299.88 and rounds to 300, well below the controls at 400.
    EXPECT_EQ(cpp::bezierBoundingBox(a, b), CBox(0, 0, 100, 300));
    const CBezierEnd p(CPoint(5, 5), CPoint(5, 5));
    EXPECT_EQ(cpp::bezierBoundingBox(p, p), CBox(5, 5, 5, 5));
}

// The arc runs counterclockwise from p1 to p2, so swapping the ends selects the other half. A
// control lies 4/3 * tan(angle / 4) radii along the tangent: 13.3 for a half circle of radius 10,
// 5.5 for a quarter, rounded to 13 and 6. The aspect is the x semi-axis over the y one, 40 / 20 =
// 2.0, which shortens the half ellipse's control to 53.3 / 2 = 26.7, rounded to 27.
TEST(CurvesArcs, BezierEndsOfCircularAndEllipticArcs)
{
    struct Case { CPoint p1, p2; int r, ry; double k; CPoint c1, c2; };
    // arc ends, semi-axes, aspect, control of p1, control of p2
    const Case cases[] = {
        {{10, 0}, {-10, 0}, 10, 10, 1.0, {10, 13}, {-10, 13}},    // half circle, bulging up
        {{-10, 0}, {10, 0}, 10, 10, 1.0, {-10, -13}, {10, -13}},  // reversed: bulging down
        {{10, 0}, {0, 10}, 10, 10, 1.0, {10, 6}, {6, 10}},        // quarter circle
        {{40, 0}, {-40, 0}, 40, 20, 2.0, {40, 27}, {-40, 27}},    // half ellipse
        {{10, 0}, {-10, 0}, 0, 10, 1.0, {10, 0}, {10, 0}},        // no radius: controls at p1
        {{10, 0}, {-10, 0}, 10, 0, 1.0, {10, 0}, {10, 0}},
        {{4, 4}, {4, 4}, 10, 10, 1.0, {4, 4}, {4, 4}},
    };
    for (const Case& c : cases) {
        CBezierEnd a;
        CBezierEnd b;
        cpp::arcBezierEnds(a, b, c.p1, c.p2, c.r, c.ry, c.k);
        EXPECT_EQ(a.point, c.p1);
        EXPECT_EQ(a.control, c.c1);
        EXPECT_EQ(b.point, c.p2);
        EXPECT_EQ(b.control, c.c2);
    }
}

// With aspect 2.0, doubling y turns (40, 0), (0, 20), (-40, 0) into points of a circle of radius
// 40, and halving back gives the y semi-axis 20. When no ellipse fits, the result is the first
// point with both semi-axes 0.
TEST(CurvesArcs, EllipseThroughThreePoints)
{
    struct Case { CPoint p1, p2, p3; double k; CPoint centre; int r, ry; };
    // three points, aspect, centre, x semi-axis, y semi-axis
    const Case cases[] = {
        {{50, 0}, {0, 50}, {-50, 0}, 1.0, {0, 0}, 50, 50},
        {{13, 7}, {3, 17}, {-7, 7}, 1.0, {3, 7}, 10, 10},
        {{40, 0}, {0, 20}, {-40, 0}, 2.0, {0, 0}, 40, 20},
        {{0, 0}, {1, 0}, {0, 1}, 1.0, {0, 0}, 1, 1},       // centre (0.5, 0.5) rounds down
        {{1, 1}, {2, 2}, {3, 3}, 1.0, {1, 1}, 0, 0},       // collinear
        {{5, 5}, {5, 5}, {9, 1}, 1.0, {5, 5}, 0, 0},
        {{50, 0}, {0, 50}, {-50, 0}, 0.0, {50, 0}, 0, 0},  // no aspect: nothing fits
    };
    for (const Case& c : cases) {
        // No row expects these starting values, so the outputs must be written even when nothing
        // fits.
        CPoint centre(-99, -99);
        int r = -1;
        int ry = -1;
        cpp::ellipseThroughPoints(centre, r, ry, c.p1, c.p2, c.p3, c.k);
        EXPECT_EQ(centre, c.centre);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(ry, c.ry);
    }
    EXPECT_EQ(cpp::ellipseBoundingBox(CPoint(50, 0), CPoint(0, 50), CPoint(-50, 0), 1.0),
              CBox(-50, -50, 50, 50));
    EXPECT_EQ(cpp::ellipseBoundingBox(CPoint(40, 0), CPoint(0, 20), CPoint(-40, 0), 2.0),
              CBox(-40, -20, 40, 20));
    // With both semi-axes 0 the box shrinks to the first point and does not cover the other two.
    EXPECT_EQ(cpp::ellipseBoundingBox(CPoint(1, 1), CPoint(2, 2), CPoint(3, 3), 1.0),
              CBox(1, 1, 1, 1));
}

TEST(CurvesArcs, QuarterArcBezierStaysOnTheCircle)
{
    const CPoint p1(1000, 0);
    const CPoint p2(0, 1000);
    EXPECT_NEAR(cpp::distanceToArcBezier(p1, p2, 1000, 1000, 1.0, CPoint(0, 0)), 1000, 1);
    // (2000, 2000) is 2828 from the centre, and the arc passes straight between them at 1000,
    // leaving 1828.
    EXPECT_NEAR(cpp::distanceToArcBezier(p1, p2, 1000, 1000, 1.0, CPoint(2000, 2000)), 1828, 1);
    // The point is below the arc's start, where the circle goes on but the arc does not, so the
    // nearest point is p1.
    EXPECT_EQ(cpp::distanceToArcBezier(p1, p2, 1000, 1000, 1.0, CPoint(1000, -30)), 30);

    const CBox box = cpp::arcBezierBoundingBox(p1, p2, 1000, 1000, 1.0);
    // The corner (0, 0) is not on the curve: its x comes from p2 and its y from p1.
    EXPECT_EQ(box.GetFirstCorner(), CPoint(0, 0));
    EXPECT_NEAR(box.GetX2(), 1000, 1);
    EXPECT_NEAR(box.GetY2(), 1000, 1);

    CPolygon poly;
    cpp::appendArcBezier(poly, p1, p2, 1000, 1000, 1.0);
    ASSERT_EQ(poly.size(), 35u);
    EXPECT_EQ(poly.front(), p1);
    EXPECT_EQ(poly.back(), p2);
    for (const CPoint& p : poly)
        EXPECT_NEAR(radiusAbout(p, 0, 0), 1000.0, 1.0) << p.GetX() << "," << p.GetY();
}

// The arc through (30, -40), (0, 50), (-30, -40) on the circle of radius 50
// about the origin: the larger part, split at its top.
const CPoint kMajorStart(30, -40);
const CPoint kMajorMiddle(0, 50);
const CPoint kMajorEnd(-30, -40);

// The arc spans about 286 degrees, too much for one cubic to follow. It is split at the circle's
// point farthest from the chord, (0, 50), into two pieces of about 143 degrees. The result is
// false because the semi-axes are equal.
TEST(CurvesArcs, LargerArcIsSplitAtItsFarPoint)
{
    CPolygon poly;
    EXPECT_FALSE(cpp::appendArc(poly, kMajorStart, kMajorMiddle, kMajorEnd, 1.0));
    ASSERT_EQ(poly.size(), 70u);
    EXPECT_EQ(poly[0], kMajorStart);
    EXPECT_EQ(poly[34], CPoint(0, 50));
    EXPECT_EQ(poly[35], CPoint(0, 50));
    EXPECT_EQ(poly[69], kMajorEnd);
    for (const CPoint& p : poly) {
        EXPECT_NEAR(radiusAbout(p, 0, 0), 50.0, 2.0) << p.GetX() << "," << p.GetY();
        EXPECT_GE(p.GetY(), -40);  // never crosses to the chord's other side
    }

    struct Case { CPoint q; int distance; };
    // query point, distance to the arc
    const Case cases[] = {
        {{0, 50}, 0},
        {{0, -50}, 32},   // the gap below the chord: nearest are the ends
        {{0, -40}, 30},
        {{30, -40}, 0},
    };
    // (0, -50) is on the full circle but outside the arc; the nearest end is hypot(30, 10) = 31.6
    // away, rounded to 32.
    for (const Case& c : cases)
        EXPECT_EQ(cpp::distanceToArc(kMajorStart, kMajorMiddle, kMajorEnd, 1.0, c.q), c.distance);
    EXPECT_NEAR(cpp::distanceToArc(kMajorStart, kMajorMiddle, kMajorEnd, 1.0, CPoint(50, 0)), 0, 2);
    EXPECT_NEAR(cpp::distanceToArc(kMajorStart, kMajorMiddle, kMajorEnd, 1.0, CPoint(0, 0)), 50, 2);

    const CBox box = cpp::arcBoundingBox(kMajorStart, kMajorMiddle, kMajorEnd, 1.0);
    EXPECT_EQ(box.GetY1(), -40);
    EXPECT_NEAR(box.GetX1(), -50, 2);
    EXPECT_NEAR(box.GetX2(), 50, 2);
    EXPECT_NEAR(box.GetY2(), 50, 2);
    // The box has to match the points that appendArc produces, not the ideal circle, so that
    // drawing and bounds agree.
    EXPECT_EQ(box, poly.GetBoundingBox());
}

TEST(CurvesArcs, SmallerArcIsOnePieceInEitherPointOrder)
{
    const CPoint a(30, 40);
    const CPoint m(0, 50);
    const CPoint c(-30, 40);
    CPolygon forward;
    CPolygon backward;
    EXPECT_FALSE(cpp::appendArc(forward, a, m, c, 1.0));
    EXPECT_FALSE(cpp::appendArc(backward, c, m, a, 1.0));
    ASSERT_EQ(forward.size(), 35u);
    EXPECT_EQ(forward.front(), a);
    EXPECT_EQ(forward.back(), c);
    // Both calls must give the same points in the same order, starting at a whichever end is named
    // first. The casts choose the vector's element-by-element comparison.
    EXPECT_EQ(static_cast<const std::vector<CPoint>&>(forward),
              static_cast<const std::vector<CPoint>&>(backward));
    for (const CPoint& p : forward) {
        EXPECT_NEAR(radiusAbout(p, 0, 0), 50.0, 1.0);
        EXPECT_GE(p.GetY(), 40);
    }
    EXPECT_NEAR(cpp::distanceToArc(a, m, c, 1.0, CPoint(0, 0)), 50, 1);
    // The nearest points are the ends: hypot(30, 90) = 94.9, rounded to 95.
    EXPECT_EQ(cpp::distanceToArc(a, m, c, 1.0, CPoint(0, -50)), 95);  // the lower part is not arc
    EXPECT_EQ(cpp::arcBoundingBox(a, m, c, 1.0), forward.GetBoundingBox());
}

// The result tells whether the semi-axes differ: true here with 40 and 20, false for circles and
// for collinear points.
TEST(CurvesArcs, EllipticArcReportsUnequalAxes)
{
    CPolygon poly;
    EXPECT_TRUE(cpp::appendArc(poly, CPoint(40, 0), CPoint(0, 20), CPoint(-40, 0), 2.0));
    ASSERT_EQ(poly.size(), 35u);
    const CBox box = poly.GetBoundingBox();
    EXPECT_EQ(box.GetX1(), -40);
    EXPECT_EQ(box.GetX2(), 40);
    EXPECT_EQ(box.GetY1(), 0);
    EXPECT_NEAR(box.GetY2(), 20, 1);

    // Collinear points make a straight piece between the ends.
    CPolygon straight;
    EXPECT_FALSE(cpp::appendArc(straight, CPoint(0, 0), CPoint(5, 0), CPoint(10, 0), 1.0));
    ASSERT_EQ(straight.size(), 35u);
    for (const CPoint& p : straight)
        EXPECT_EQ(p.GetY(), 0);
    // The straight piece lies on y = 0 between the ends, so a point 3 above it is at distance 3.
    EXPECT_EQ(cpp::distanceToArc(CPoint(0, 0), CPoint(5, 0), CPoint(10, 0), 1.0, CPoint(5, 3)), 3);
}

TEST(CurvesEllipse, InscribedEllipseAsTwoArcs)
{
    CPolygon circle;
    EXPECT_FALSE(cpp::appendEllipse(circle, CBox(0, 0, 20, 20)));
    ASSERT_EQ(circle.size(), 70u);
    // The left half runs from (10, 20) down to (10, 0), the right half back up.
    EXPECT_EQ(circle[0], CPoint(10, 20));
    EXPECT_EQ(circle[34], CPoint(10, 0));
    EXPECT_EQ(circle[35], CPoint(10, 0));
    EXPECT_EQ(circle[69], CPoint(10, 20));
    // The first 35 points form the left half and the rest the right half; both touch x = 10 at the
    // top and bottom.
    for (size_t i = 0; i < circle.size(); ++i) {
        if (i < 35)
            EXPECT_LE(circle[i].GetX(), 10) << i;
        else
            EXPECT_GE(circle[i].GetX(), 10) << i;
    }
    EXPECT_EQ(circle.GetBoundingBox(), CBox(0, 0, 20, 20));

    CPolygon ellipse;
    EXPECT_TRUE(cpp::appendEllipse(ellipse, CBox(0, 0, 2000, 1000)));
    ASSERT_EQ(ellipse.size(), 70u);
    for (const CPoint& p : ellipse) {
        // Dividing by the semi-axes 1000 and 500 maps the ellipse to a unit circle, where u * u +
        // v * v should be 1. One cubic per half strays a little, and 0.05 allows about 2.5 percent
        // in radius.
        const double u = (p.GetX() - 1000) / 1000.0;
        const double v = (p.GetY() - 500) / 500.0;
        EXPECT_NEAR(u * u + v * v, 1.0, 0.05) << p.GetX() << "," << p.GetY();
    }
    EXPECT_NEAR(ellipse.GetBoundingBox().GetX1(), 0, 20);
    EXPECT_NEAR(ellipse.GetBoundingBox().GetX2(), 2000, 20);
}

// The halves join at the middle of the top and bottom edges. Without width these are still two
// points, (5, 10) and (5, 0), and give a segment. Without height both are (5, 5), so the
// horizontal extent is lost.
TEST(CurvesEllipse, DegenerateBoxesGiveTheirSegmentOrPoint)
{
    struct Case { CBox box; CBox pointsBox; };
    // box, bounding box of the appended points
    const Case cases[] = {
        {CBox(5, 0, 5, 10), CBox(5, 0, 5, 10)},  // no width: the vertical segment
        {CBox(0, 5, 10, 5), CBox(5, 5, 5, 5)},   // no height: the centre
        {CBox(3, 3, 3, 3), CBox(3, 3, 3, 3)},
    };
    for (const Case& c : cases) {
        CPolygon poly;
        // A box with a zero side counts as having equal axes, even when its sides are 0 and 10,
        // and still adds all 70 points.
        EXPECT_FALSE(cpp::appendEllipse(poly, c.box));
        ASSERT_EQ(poly.size(), 70u);
        EXPECT_EQ(poly.GetBoundingBox(), c.pointsBox);
    }
}

}  // namespace
