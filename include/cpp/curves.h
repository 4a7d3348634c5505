#ifndef CPP_CURVES_H
#define CPP_CURVES_H

// Segment and curve geometry on integer points: lines in slope form,
// distances to segments, polylines, boxes and ellipses, cubic Bezier
// segments and elliptical arcs through three points. Arithmetic is done in
// double; every coordinate or distance that comes out goes through
// roundToInt.
//
// Arcs lie on the ellipse (x - cx)^2 + k^2 (y - cy)^2 = r^2 (semi-axes r along
// x and r / k along y) for an aspect factor k > 0.

#include <cpp/geometry.h>

#include <vector>

namespace cpp {

// The non-vertical line y = slope * x + intercept.
struct CLine {
    double slope = 0.0;
    double intercept = 0.0;
};

struct CSegment {
    CSegment() = default;
    CSegment(const CPoint& a_, const CPoint& b_) : a(a_), b(b_) {}
    CSegment(int ax, int ay, int bx, int by) : a(ax, ay), b(bx, by) {}

    CPoint a;
    CPoint b;
};

// One end of a cubic Bezier segment with its control point. A segment runs
// from end A (P0 = A.point, P1 = A.control) to end B (P2 = B.control,
// P3 = B.point).
struct CBezierEnd {
    CBezierEnd() = default;
    CBezierEnd(const CPoint& point_, const CPoint& control_) : point(point_), control(control_) {}

    CPoint point;
    CPoint control;
};

// A node of a Bezier path: the anchor with its incoming and outgoing controls.
struct CBezierNode {
    CBezierNode() = default;
    CBezierNode(const CPoint& in_, const CPoint& anchor_, const CPoint& out_)
        : in(in_), anchor(anchor_), out(out_) {}

    CPoint in;
    CPoint anchor;
    CPoint out;
};

// --- Lines and segments -----------------------------------------------------

// True for a vertical line (p1.x == p2.x), leaving the line unchanged;
// otherwise sets the line through both points and returns false.
bool lineThrough(CLine& line, const CPoint& p1, const CPoint& p2);
// True for slope 0 (the perpendicular is vertical), leaving the line
// unchanged; otherwise sets the perpendicular through p and returns false.
bool perpendicularThrough(CLine& line, double slope, const CPoint& p);
// False for equal slopes; otherwise the rounded crossing point and true.
bool intersectLines(const CLine& a, const CLine& b, CPoint& crossing);
// Whether the unbounded line through p1 and p2 meets the box (edges included).
bool lineMeetsBox(const CBox& box, const CPoint& p1, const CPoint& p2);

// The point of segment p1-p2 nearest to q (p1 on a tie of the ends).
CPoint nearestPointOnSegment(const CPoint& p1, const CPoint& p2, const CPoint& q);
// The rounded distance from q to segment p1-p2.
int distanceToSegment(const CPoint& p1, const CPoint& p2, const CPoint& q);
// Whether q lies on segment p1-p2 (distance 0). Note the argument order.
bool isOnSegment(const CPoint& p1, const CPoint& q, const CPoint& p2);
bool isNearSegment(const CPoint& q, const CPoint& p1, const CPoint& p2, int tolerance);
// Whether segment p1-p2 crosses the ray from q toward +y. The x range is
// half-open (q.x strictly between the ends or equal to p2.x); vertical
// segments never cross.
bool crossesUpwardRay(const CPoint& p1, const CPoint& p2, const CPoint& q);

// --- Distances to shapes ----------------------------------------------------

// Minimum over the open chain of segments (no closing segment); INT_MAX for
// fewer than 2 points.
int distanceToPolyline(const std::vector<CPoint>& points, const CPoint& q);
// 0 inside (odd count of crossesUpwardRay, the closing pair first);
// otherwise distanceToPolyline, which leaves out the closing edge.
int distanceToPolygon(const std::vector<CPoint>& points, const CPoint& q);
// Distance to the nearest of the four edges, also from inside the box.
int distanceToBoxBorder(const CBox& box, const CPoint& q);
// Distance to the ellipse inscribed in the box, measured along the ray from
// the centre toward q.
int distanceToEllipse(const CBox& box, const CPoint& q);
int distanceToBezier(const CBezierEnd& a, const CBezierEnd& b, const CPoint& q);
int distanceToArcBezier(const CPoint& p1, const CPoint& p2, int r, int ry, double k, const CPoint& q);
// Distance to the arc from p1 through pm to p2.
int distanceToArc(const CPoint& p1, const CPoint& pm, const CPoint& p2, double k, const CPoint& q);

// --- Points and angles ------------------------------------------------------

// Where the ray from c toward q meets the ellipse of semi-axes a (x) and
// b (y); c itself when a or b is 0.
CPoint ellipsePointToward(const CPoint& c, int a, int b, const CPoint& q);
// The angle from ray c-a to ray c-b in whole degrees, -360 ... 360.
int angleBetween(const CPoint& a, const CPoint& c, const CPoint& b);
// The point on the perpendicular bisector of p1-p2 at the given distance
// from the chord's middle; the point order selects the side.
CPoint pointOnBisector(const CPoint& p1, const CPoint& p2, int offset);
// The centre of the circle of radius r through both points; leaves the
// centre unchanged when the points are 2r or more apart. Always true.
bool arcCentre(CPoint& centre, const CPoint& p1, const CPoint& p2, int r);
// The middle of the arc of radius r between the points, opposite the
// centre's side. Always true.
bool arcMidpoint(CPoint& middle, const CPoint& p1, const CPoint& p2, int r);
// Exchanges a and c when m lies strictly left of the directed line a to c.
void orientArc(CPoint& a, const CPoint& m, CPoint& c);
// Whether the centre lies strictly on the arc point m's side of chord a-c.
bool isCentreBeyondChord(const CPoint& centre, const CPoint& a, const CPoint& m, const CPoint& c,
                         double slope);
// The point of the fitted ellipse on the far side of the centre from chord a-c.
CPoint farArcPoint(const CPoint& centre, const CPoint& a, const CPoint& c, double k, int ry);

// --- Fitted ellipse, boxes and Bezier geometry ------------------------------

// The ellipse of aspect k through three points: its centre and semi-axes r
// (x) and ry (y). Collinear points give centre p1 and both radii 0.
void ellipseThroughPoints(CPoint& centre, int& r, int& ry, const CPoint& p1, const CPoint& p2,
                          const CPoint& p3, double k);
// The box of the whole fitted ellipse; a zero box at p1 for collinear points.
CBox ellipseBoundingBox(const CPoint& p1, const CPoint& p2, const CPoint& p3, double k);
// The Bezier segment approximating the arc of radius r from p1 to p2, which
// bulges to the left of the direction from p2 to p1 (in the plane scaled by k
// along y). Both controls are p1 when r or ry is 0 or the points are equal.
void arcBezierEnds(CBezierEnd& a, CBezierEnd& b, const CPoint& p1, const CPoint& p2, int r, int ry,
                   double k);
// The box of P0, the 33 sample points and P3.
CBox bezierBoundingBox(const CBezierEnd& a, const CBezierEnd& b);
CBox arcBezierBoundingBox(const CPoint& p1, const CPoint& p2, int r, int ry, double k);
CBox arcBoundingBox(const CPoint& p1, const CPoint& pm, const CPoint& p2, double k);

// --- Polygon building (each appends) ----------------------------------------

// Appends P0, the 33 sample points (t = 0.03 ... 0.99), then P3.
void appendBezierPoints(CPolygon& polygon, const CBezierEnd& a, const CBezierEnd& b);
// Appends the segment of every pair of neighbouring nodes, so shared anchors
// appear twice; returns the number of nodes.
int appendBezierPath(const std::vector<CBezierNode>& nodes, CPolygon& polygon);
void appendArcBezier(CPolygon& polygon, const CPoint& p1, const CPoint& p2, int r, int ry, double k);
// Appends the arc from p1 through pm to p2 in one or two Bezier pieces;
// returns whether the fitted semi-axes differ.
bool appendArc(CPolygon& polygon, const CPoint& p1, const CPoint& pm, const CPoint& p2, double k);
// Appends the ellipse inscribed in the box as two arcs from (c.x, y1) to
// (c.x, y2), the left one first; returns the result of the second appendArc.
bool appendEllipse(CPolygon& polygon, const CBox& box);
// Drops each inner vertex that lies on the segment from the last kept vertex
// to its successor, or repeats the last kept vertex. The first and last
// vertices stay (a single vertex comes out twice).
void removeCollinearPoints(CPolygon& polygon);

}  // namespace cpp

#endif
