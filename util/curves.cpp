/*
 * Computes plane geometry on whole coordinates for lines, boxes, ellipses, arcs and cubic Bezier
 * curves: distances from a point, bounding boxes and polygon outlines. An arc given by three
 * points is fitted with an axis-parallel ellipse, put into a fixed orientation, split when it is
 * more than half the ellipse, and each piece is replaced by one Bezier curve. One sampling routine
 * serves a curve's distance, box and outline, so the three agree with one another. The factor k is
 * the ratio of the horizontal semi-axis r to the vertical one, ry.
 */
#include <cpp/curves.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace cpp {

using detail::halfSum;
using detail::wrapAdd;
using detail::wrapSub;

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

double X(const CPoint& p) { return p.GetX(); }
double Y(const CPoint& p) { return p.GetY(); }

// The foot of q on the line p1-p2 and whether it lies within the segment,
// with the distances from both ends that decide which end replaces it.
struct SegmentFoot {
    CPoint foot;
    bool within;
    int d1;
    int d2;
};

SegmentFoot footOnSegment(const CPoint& p1, const CPoint& p2, const CPoint& q)
{
    // For p1 = (0, 0), p2 = (10, 0) and q = (13, 4) the foot is (13, 0), so d1 = 13 and d2 = 3
    // against a length of 10: within is false and p2 is the nearer end.
    SegmentFoot f{};
    if (p1.GetX() == p2.GetX()) {
        f.foot = p1 == p2 ? p1 : CPoint(p1.GetX(), q.GetY());
    } else {
        CLine line;
        lineThrough(line, p1, p2);
        // The perpendicular of a level line is vertical and has no slope, so the foot is taken
        // directly.
        if (line.slope == 0.0) {
            f.foot = CPoint(q.GetX(), p1.GetY());
        } else {
            CLine perpendicular;
            perpendicularThrough(perpendicular, line.slope, q);
            // Cannot fail: the two slopes have opposite signs and so differ.
            intersectLines(line, perpendicular, f.foot);
        }
    }
    const int d12 = getDistance(p1, p2);
    f.d1 = getDistance(p1, f.foot);
    f.d2 = getDistance(p2, f.foot);
    // A foot past one end is farther from the other end than the two ends are from each other.
    f.within = f.d1 <= d12 && f.d2 <= d12;
    return f;
}

// Visits P0, the 33 samples at t = 0.03, 0.06, ... (accumulated in double
// while t <= 1.0, so the last is 0.99), then P3.
template <class Visit>
void forEachBezierPoint(const CBezierEnd& a, const CBezierEnd& b, Visit visit)
{
    const CPoint& p0 = a.point;
    const CPoint& p1 = a.control;
    const CPoint& p2 = b.control;
    const CPoint& p3 = b.point;
    visit(p0);
    for (double t = 0.03; t <= 1.0; t += 0.03) {
        const double u = 1.0 - t;
        const double w0 = u * u * u;
        const double w1 = 3.0 * u * u * t;
        const double w2 = 3.0 * u * t * t;
        const double w3 = t * t * t;
        visit(CPoint(roundToInt(w0 * X(p0) + w1 * X(p1) + w2 * X(p2) + w3 * X(p3)),
                     roundToInt(w0 * Y(p0) + w1 * Y(p1) + w2 * Y(p2) + w3 * Y(p3))));
    }
    visit(p3);
}

// Splits the arc from p1 through pm to p2 into one or two pieces that
// arcBezierEnds can approximate and hands each (from, to, r, ry) to the
// callback, first piece first. Returns whether the fitted semi-axes differ.
template <class Piece>
bool forEachArcPiece(const CPoint& p1, const CPoint& pm, const CPoint& p2, double k, Piece piece)
{
    CPoint centre;
    int r = 0;
    int ry = 0;
    // Collinear points leave r and ry at 0; the arc then goes out as one piece, which
    // arcBezierEnds makes straight.
    ellipseThroughPoints(centre, r, ry, p1, pm, p2, k);
    CPoint a = p1;
    CPoint c = p2;
    // From here a and c may be p2 and p1, so the pieces, and the polygon points built from them,
    // can run backwards from p2 to p1.
    orientArc(a, pm, c);
    // The 1.0 is a filler: isCentreBeyondChord handles a vertical chord before it uses the slope.
    const double slope =
        p1.GetX() == p2.GetX() ? 1.0 : (Y(p1) - Y(p2)) / (X(p1) - X(p2));
    if (!isCentreBeyondChord(centre, a, pm, c, slope)) {
        piece(a, c, r, ry);
    } else {
        // More than half the ellipse: split where it is farthest from the chord.
        const CPoint far = farArcPoint(centre, a, c, k, ry);
        piece(a, far, r, ry);
        piece(far, c, r, ry);
    }
    return r != ry;
}

}  // namespace

// --- Lines and segments -----------------------------------------------------

bool lineThrough(CLine& line, const CPoint& p1, const CPoint& p2)
{
    // True means vertical, not success, and line is then left unchanged. perpendicularThrough
    // follows the same convention.
    if (p1.GetX() == p2.GetX())
        return true;
    line.slope = (Y(p2) - Y(p1)) / (X(p2) - X(p1));
    line.intercept = Y(p1) - X(p1) * line.slope;
    return false;
}

bool perpendicularThrough(CLine& line, double slope, const CPoint& p)
{
    if (slope == 0.0)
        return true;
    line.slope = -1.0 / slope;
    line.intercept = Y(p) - X(p) * line.slope;
    return false;
}

bool intersectLines(const CLine& a, const CLine& b, CPoint& crossing)
{
    // Here true means success, the reverse of the two functions above. Parallel and identical
    // lines leave crossing unchanged.
    if (a.slope == b.slope)
        return false;
    const double x = (b.intercept - a.intercept) / (a.slope - b.slope);
    const double y = a.slope * x + a.intercept;
    crossing = CPoint(roundToInt(x), roundToInt(y));
    return true;
}

// Tests the endless line through p1 and p2, not just the part between them.
bool lineMeetsBox(const CBox& box, const CPoint& p1, const CPoint& p2)
{
    CLine line;
    if (lineThrough(line, p1, p2))
        return box.Contains(CPoint(p1.GetX(), box.GetY1())) ||
               box.Contains(CPoint(p1.GetX(), box.GetY2()));
    // The line is cut with both vertical sides, then with both level ones. For a box from 0 to 10
    // each way and y = 2x - 4, the vertical sides give (0, -4) and (10, 16), but the level y = 0
    // gives (2, 0).
    for (int x : {box.GetX1(), box.GetX2()})
        if (box.Contains(CPoint(x, roundToInt(line.slope * x + line.intercept))))
            return true;
    for (int y : {box.GetY1(), box.GetY2()}) {
        CPoint crossing;
        if (intersectLines(line, CLine{0.0, double(y)}, crossing) && box.Contains(crossing))
            return true;
    }
    return false;
}

CPoint nearestPointOnSegment(const CPoint& p1, const CPoint& p2, const CPoint& q)
{
    const SegmentFoot f = footOnSegment(p1, p2, q);
    if (f.within)
        return f.foot;
    // Equal distances choose p1 here but p2 in distanceToSegment.
    return f.d2 >= f.d1 ? p1 : p2;
}

int distanceToSegment(const CPoint& p1, const CPoint& p2, const CPoint& q)
{
    const SegmentFoot f = footOnSegment(p1, p2, q);
    if (f.within)
        return getDistance(q, f.foot);
    return getDistance(q, f.d2 <= f.d1 ? p2 : p1);
}

// Mind the argument order: q stands between the ends here, first in isNearSegment and last in
// distanceToSegment. Because the foot is rounded, a point slightly off the line can count as on
// it.
bool isOnSegment(const CPoint& p1, const CPoint& q, const CPoint& p2)
{
    return distanceToSegment(p1, p2, q) == 0;
}

bool isNearSegment(const CPoint& q, const CPoint& p1, const CPoint& p2, int tolerance)
{
    return distanceToSegment(p1, p2, q) <= tolerance;
}

bool crossesUpwardRay(const CPoint& p1, const CPoint& p2, const CPoint& q)
{
    // Vertical edges never count, which also keeps the division below away from zero.
    if (p1.GetX() == p2.GetX())
        return false;
    // A negative product puts q strictly between the ends in x; a q exactly at an end's x counts
    // at p2 alone. For the edge (0, 0)-(10, 10) and q = (4, 1) the product is -24 and yl is 4, so
    // the result is true.
    const bool between = (X(p1) - X(q)) * (X(p2) - X(q)) < 0.0;
    if (!between && q.GetX() != p2.GetX())
        return false;
    const double yl = (Y(p1) - Y(p2)) / (X(p1) - X(p2)) * (X(q) - X(p1)) + Y(p1);
    return Y(q) < yl;
}

// --- Distances to shapes ----------------------------------------------------

int distanceToPolyline(const std::vector<CPoint>& points, const CPoint& q)
{
    // Stays INT_MAX when there are fewer than two points.
    int best = INT_MAX;
    for (size_t i = 1; i < points.size(); ++i)
        best = std::min(best, distanceToSegment(points[i - 1], points[i], q));
    return best;
}

int distanceToPolygon(const std::vector<CPoint>& points, const CPoint& q)
{
    const size_t n = points.size();
    unsigned crossings = 0;
    if (n > 0) {
        crossings += crossesUpwardRay(points[0], points[n - 1], q);
        for (size_t i = 0; i + 1 < n; ++i)
            crossings += crossesUpwardRay(points[i], points[i + 1], q);
    }
    // An odd count means that q is inside. The edge joining the last point to the first is counted
    // too; if the two coincide it is vertical and adds nothing.
    if (crossings % 2 == 1)
        return 0;
    return distanceToPolyline(points, q);
}

int distanceToBoxBorder(const CBox& box, const CPoint& q)
{
    // The corners go round the box, so neighbours share a side. A point inside gets its distance
    // to the border, unlike in distanceToPolygon, which gives 0.
    const CPoint c1 = box.GetFirstCorner();
    const CPoint c2 = boxCornerX2Y1(box);
    const CPoint c3 = box.GetSecondCorner();
    const CPoint c4 = boxCornerX1Y2(box);
    return std::min({distanceToSegment(c1, c2, q), distanceToSegment(c2, c3, q),
                     distanceToSegment(c3, c4, q), distanceToSegment(c4, c1, q)});
}

int distanceToEllipse(const CBox& box, const CPoint& q)
{
    const CPoint c = box.GetCenter();
    // Measured to the border point in the direction of q as seen from the centre, which off the
    // axes need not be the nearest one.
    return getDistance(q, ellipsePointToward(c, box.GetWidth() / 2, box.GetHeight() / 2, q));
}

int distanceToBezier(const CBezierEnd& a, const CBezierEnd& b, const CPoint& q)
{
    int best = std::min(getDistance(q, a.point), getDistance(q, b.point));
    bool first = true;
    CPoint previous;
    forEachBezierPoint(a, b, [&](const CPoint& p) {
        // The first visit has no predecessor; each later one closes a chord of the sampled curve.
        if (!first)
            best = std::min(best, distanceToSegment(previous, p, q));
        previous = p;
        first = false;
    });
    return best;
}

int distanceToArcBezier(const CPoint& p1, const CPoint& p2, int r, int ry, double k, const CPoint& q)
{
    CBezierEnd a;
    CBezierEnd b;
    arcBezierEnds(a, b, p1, p2, r, ry, k);
    return distanceToBezier(a, b, q);
}

int distanceToArc(const CPoint& p1, const CPoint& pm, const CPoint& p2, double k, const CPoint& q)
{
    int best = INT_MAX;
    forEachArcPiece(p1, pm, p2, k, [&](const CPoint& from, const CPoint& to, int r, int ry) {
        best = std::min(best, distanceToArcBezier(from, to, r, ry, k, q));
    });
    return best;
}

// --- Points and angles ------------------------------------------------------

CPoint ellipsePointToward(const CPoint& c, int a, int b, const CPoint& q)
{
    if (a == 0 || b == 0)
        return c;
    // The slope below would divide by zero here. A q on the centre itself takes the side of larger
    // y.
    if (q.GetX() == c.GetX())
        return CPoint(c.GetX(), q.GetY() >= c.GetY() ? wrapAdd(c.GetY(), b) : wrapSub(c.GetY(), b));
    const double m = (Y(q) - Y(c)) / (X(q) - X(c));
    const double da = a;
    const double db = b;
    // Solves x^2 / a^2 + (m x)^2 / b^2 = 1 for x. With c = (0, 0), a = 10, b = 5 and q = (8, 8),
    // 50 / sqrt(125) = 4.47, so the point is (4, 4).
    int dx = roundToInt(da * db / std::sqrt(db * db + da * da * m * m));
    if (q.GetX() < c.GetX())
        dx = wrapSub(0, dx);
    const int dy = roundToInt(dx * m);
    return CPoint(wrapAdd(c.GetX(), dx), wrapAdd(c.GetY(), dy));
}

// The signed turn at c from a to b in degrees. Each direction is brought into one full turn, but
// the difference is not: from 350 to 10 degrees gives -340.
int angleBetween(const CPoint& a, const CPoint& c, const CPoint& b)
{
    double ta = std::atan2(Y(a) - Y(c), X(a) - X(c));
    double tb = std::atan2(Y(b) - Y(c), X(b) - X(c));
    if (ta < 0.0)
        ta += kTwoPi;
    if (tb < 0.0)
        tb += kTwoPi;
    return roundToInt((tb - ta) * 180.0 / kPi);
}

// Swapping p1 and p2 moves the result to the other side of the chord; arcMidpoint relies on this.
CPoint pointOnBisector(const CPoint& p1, const CPoint& p2, int offset)
{
    if (p1.GetX() == p2.GetX()) {
        const int my = halfSum(p1.GetY(), p2.GetY());
        return CPoint(p1.GetY() >= p2.GetY() ? wrapAdd(p1.GetX(), offset) : wrapSub(p1.GetX(), offset),
                      my);
    }
    if (p1.GetY() == p2.GetY()) {
        const int mx = halfSum(p1.GetX(), p2.GetX());
        return CPoint(mx,
                      p1.GetX() >= p2.GetX() ? wrapSub(p1.GetY(), offset) : wrapAdd(p1.GetY(), offset));
    }
    const double x1 = X(p1), y1 = Y(p1), x2 = X(p2), y2 = Y(p2);
    // The bisector y = m x + c, cut by the circle of radius offset about the
    // (integer) middle of the chord.
    const double m = (x2 - x1) / (y1 - y2);
    const double c = (x1 * x1 + y1 * y1 - x2 * x2 - y2 * y2) / (2.0 * (y1 - y2));
    const double midX = halfSum(p1.GetX(), p2.GetX());
    const double midY = halfSum(p1.GetY(), p2.GetY());
    const double A = 1.0 + m * m;
    const double B = 2.0 * (m * (c - midY) - midX);
    const double C = midX * midX + (c - midY) * (c - midY) - double(offset) * offset;
    // The rounded middle can lie just off the bisector; a circle that then
    // misses it touches at the foot point.
    const double D = std::max(0.0, B * B - 4.0 * A * C);
    // The two roots lie on either side of the chord, and sigma picks one. For (0, 0), (6, 8) and
    // offset 5, D is 156.25 and x = (-12.5 + 9.375) / 3.125 = -1, which gives (-1, 7), 5 away from
    // the middle (3, 4).
    const double sigma = p1.GetY() < p2.GetY() ? -1.0 : 1.0;
    const double x = (sigma * std::sqrt(D) - B) / (2.0 * A);
    const double y = m * x + c;
    return CPoint(roundToInt(x), roundToInt(y));
}

namespace {
// r^2 - d^2 / 4 for the chord p1-p2: the squared distance of the centre of
// a circle of radius r through both points from the chord.
double centreOffsetSquared(const CPoint& p1, const CPoint& p2, int r)
{
    const double dx = X(p1) - X(p2);
    const double dy = Y(p1) - Y(p2);
    return double(r) * r - (dx * dx + dy * dy) / 4.0;
}
}  // namespace

bool arcCentre(CPoint& centre, const CPoint& p1, const CPoint& p2, int r)
{
    const double v = centreOffsetSquared(p1, p2, r);
    // When the chord is at least as long as the diameter, centre keeps the caller's value; the
    // function returns true either way.
    if (v > 0.0)
        centre = pointOnBisector(p1, p2, roundToInt(std::sqrt(v)));
    return true;
}

bool arcMidpoint(CPoint& middle, const CPoint& p1, const CPoint& p2, int r)
{
    const double v = centreOffsetSquared(p1, p2, r);
    const int offset = v > 0.0 ? wrapSub(r, roundToInt(std::sqrt(v))) : r;
    // The swapped ends put the point on the side away from the centre that arcCentre finds. With r
    // = 5 and a chord of 6 the centre is 4 from the chord, so the offset is 1.
    middle = pointOnBisector(p2, p1, offset);
    return true;
}

void orientArc(CPoint& a, const CPoint& m, CPoint& c)
{
    // The sign is that of the cross product of c - a and m - a. Swapping on a positive sign puts m
    // on the side to which arcBezierEnds bulges: a = (0, 0), m = (5, 3), c = (10, 0) gives 30 and
    // a swap.
    double cross;
    if (a.GetX() != c.GetX()) {
        const double slope = (Y(c) - Y(a)) / (X(c) - X(a));
        const double above = Y(m) - (slope * (X(m) - X(a)) + Y(a));
        cross = (X(c) - X(a)) * above;
    } else {
        cross = -(Y(c) - Y(a)) * (X(m) - X(a));
    }
    if (cross > 0.0)
        std::swap(a, c);
}

// True when the centre and m lie on the same side of the chord, that is, when the arc is more than
// half the ellipse. The slope must be that of the chord a-c.
bool isCentreBeyondChord(const CPoint& centre, const CPoint& a, const CPoint& m, const CPoint& c,
                         double slope)
{
    if (a.GetX() == c.GetX())
        return (X(a) - X(centre)) * (X(a) - X(m)) > 0.0;
    const double sideOfArc = slope * (X(m) - X(a)) + Y(a) - Y(m);
    const double sideOfCentre = slope * (X(centre) - X(a)) + Y(a) - Y(centre);
    return sideOfArc * sideOfCentre > 0.0;
}

CPoint farArcPoint(const CPoint& centre, const CPoint& a, const CPoint& c, double k, int ry)
{
    // The point lies as far past the centre in x as the chord's middle lies before it, and y
    // follows from the ellipse. For the chord (-3, -4)-(3, -4), centre (0, 0), k = 1 and ry = 5
    // this gives (0, 5).
    const int dx = roundToInt(X(centre) - (X(a) + X(c)) * 0.5);
    const int x = wrapAdd(centre.GetX(), dx);
    // Rounded radii can put dx a little beyond the ellipse; the point is then
    // taken at the centre's height.
    const double root = std::sqrt(std::max(0.0, double(ry) * ry - double(dx) * dx / (k * k)));
    const bool chordBelow = (Y(a) + Y(c)) * 0.5 <= Y(centre);
    return CPoint(x, wrapAdd(centre.GetY(), roundToInt(chordBelow ? root : -root)));
}

// --- Fitted ellipse, boxes and Bezier geometry ------------------------------

void ellipseThroughPoints(CPoint& centre, int& r, int& ry, const CPoint& p1, const CPoint& p2,
                          const CPoint& p3, double k)
{
    const double x1 = X(p1), y1 = Y(p1), x2 = X(p2), y2 = Y(p2), x3 = X(p3), y3 = Y(p3);
    const double k2 = k * k;
    // Subtracting the ellipse equation for pairs of points leaves two linear equations for the
    // centre, solved by Cramer's rule; collinear or coinciding points make det 0. For (-10, 0),
    // (0, 5), (10, 0) and k = 2, det is -1600 and the result is centre (0, 0), r = 10, ry = 5.
    const double det = 4.0 * k2 * ((y3 - y1) * (x2 - x1) - (y2 - y1) * (x3 - x1));
    // A non-finite determinant (a degenerate aspect factor) fits no ellipse either.
    if (det == 0.0 || !std::isfinite(det)) {
        centre = p1;
        r = 0;
        ry = 0;
        return;
    }
    const double s2 = k2 * (y2 * y2 - y1 * y1) + (x2 * x2 - x1 * x1);
    const double s3 = (x3 * x3 - x1 * x1) + k2 * (y3 * y3 - y1 * y1);
    const double cx = (2.0 * k2 * s2 * (y3 - y1) - 2.0 * k2 * s3 * (y2 - y1)) / det;
    const double cy = (2.0 * s3 * (x2 - x1) - 2.0 * s2 * (x3 - x1)) / det;
    centre = CPoint(roundToInt(cx), roundToInt(cy));
    // Taken from the unrounded centre, so that its rounding does not add to that of the radii.
    const double radius = std::sqrt(k2 * (y1 - cy) * (y1 - cy) + (x1 - cx) * (x1 - cx));
    r = roundToInt(radius);
    ry = roundToInt(radius / k);
}

// The box of the whole fitted ellipse; arcBoundingBox bounds just the arc. Collinear points shrink
// it to p1.
CBox ellipseBoundingBox(const CPoint& p1, const CPoint& p2, const CPoint& p3, double k)
{
    CPoint c;
    int r = 0;
    int ry = 0;
    ellipseThroughPoints(c, r, ry, p1, p2, p3, k);
    return CBox(wrapSub(c.GetX(), r), wrapSub(c.GetY(), ry), wrapAdd(c.GetX(), r),
                wrapAdd(c.GetY(), ry));
}

void arcBezierEnds(CBezierEnd& a, CBezierEnd& b, const CPoint& p1, const CPoint& p2, int r, int ry,
                   double k)
{
    // Work in the plane scaled by k along y, where the ellipse is a circle.
    const double y1 = Y(p1) * k;
    const double y2 = Y(p2) * k;
    const double dx = X(p1) - X(p2);
    const double dy = y1 - y2;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Points that coincide in the scaled plane have no chord to bulge from.
    if (r == 0 || ry == 0 || p1 == p2 || len == 0.0) {
        // With both control points on p1 the curve runs straight from p1 to p2.
        a = CBezierEnd(p1, p1);
        b = CBezierEnd(p2, p1);
        return;
    }
    const double radius = r;
    const double h = -0.5 * len;
    // The distance of the centre from the chord. It is never negative, so the curve covers at most
    // half the ellipse; longer arcs must be split beforehand.
    const double s = -h < radius ? std::sqrt(radius * radius - h * h) : 0.0;
    // The height t makes the curve's middle touch the circle, and u puts the control points on the
    // end tangents. For p1 = (10, 0), p2 = (0, 0), r = ry = 5 and k = 1: s = 0, t = 6.67, u = -5,
    // and the control points are (10, 7) and (0, 7).
    const double t = (4.0 * radius - s) / 3.0;
    const double u = s != t ? h - (t - s) * (s / h) : 0.0;
    const double ux = dx / len;
    const double uy = dy / len;
    const double mx = (X(p1) + X(p2)) * 0.5;
    const double my = (y1 + y2) * 0.5;
    const double c1x = mx - ux * u - uy * (t - s);
    const double c1y = my - uy * u + ux * (t - s);
    const double c2x = c1x + 2.0 * ux * u;
    const double c2y = c1y + 2.0 * uy * u;
    a = CBezierEnd(p1, CPoint(roundToInt(c1x), roundToInt(c1y / k)));
    b = CBezierEnd(p2, CPoint(roundToInt(c2x), roundToInt(c2y / k)));
}

CBox bezierBoundingBox(const CBezierEnd& a, const CBezierEnd& b)
{
    // Bounds the sampled points; the control points are left out because they can lie well outside
    // the curve.
    CBox box(a.point, a.point);
    forEachBezierPoint(a, b, [&](const CPoint& p) { box.Extend(p); });
    return box;
}

CBox arcBezierBoundingBox(const CPoint& p1, const CPoint& p2, int r, int ry, double k)
{
    CBezierEnd a;
    CBezierEnd b;
    arcBezierEnds(a, b, p1, p2, r, ry, k);
    return bezierBoundingBox(a, b);
}

CBox arcBoundingBox(const CPoint& p1, const CPoint& pm, const CPoint& p2, double k)
{
    CBox box;
    bool first = true;
    forEachArcPiece(p1, pm, p2, k, [&](const CPoint& from, const CPoint& to, int r, int ry) {
        const CBox piece = arcBezierBoundingBox(from, to, r, ry, k);
        // The first piece replaces the default box, which would otherwise be joined into the
        // result.
        if (first)
            box = piece;
        else
            box.Extend(piece);
        first = false;
    });
    return box;
}

// --- Polygon building -------------------------------------------------------

void appendBezierPoints(CPolygon& polygon, const CBezierEnd& a, const CBezierEnd& b)
{
    forEachBezierPoint(a, b, [&](const CPoint& p) { polygon.push_back(p); });
}

int appendBezierPath(const std::vector<CBezierNode>& nodes, CPolygon& polygon)
{
    // An anchor shared by two curves is appended twice, once by each. Fewer than two nodes append
    // nothing, and the return value counts nodes, not points.
    for (size_t i = 0; i + 1 < nodes.size(); ++i)
        appendBezierPoints(polygon, CBezierEnd(nodes[i].anchor, nodes[i].out),
                           CBezierEnd(nodes[i + 1].anchor, nodes[i + 1].in));
    return static_cast<int>(nodes.size());
}

void appendArcBezier(CPolygon& polygon, const CPoint& p1, const CPoint& p2, int r, int ry, double k)
{
    CBezierEnd a;
    CBezierEnd b;
    arcBezierEnds(a, b, p1, p2, r, ry, k);
    appendBezierPoints(polygon, a, b);
}

bool appendArc(CPolygon& polygon, const CPoint& p1, const CPoint& pm, const CPoint& p2, double k)
{
    return forEachArcPiece(p1, pm, p2, k, [&](const CPoint& from, const CPoint& to, int r, int ry) {
        appendArcBezier(polygon, from, to, r, ry, k);
    });
}

bool appendEllipse(CPolygon& polygon, const CBox& box)
{
    const CPoint c = box.GetCenter();
    // A height of 0 makes k infinite or NaN; ellipseThroughPoints then reports zero radii and both
    // halves become straight.
    const double k = double(box.GetWidth()) / double(box.GetHeight());
    const CPoint low(c.GetX(), box.GetY1());
    const CPoint high(c.GetX(), box.GetY2());
    // The halves pass through opposite sides of the box. In a box with some extent orientArc
    // reverses one of them, so the second starts where the first ends and the outline closes.
    appendArc(polygon, low, CPoint(box.GetX1(), c.GetY()), high, k);
    return appendArc(polygon, low, CPoint(box.GetX2(), c.GetY()), high, k);
}

void removeCollinearPoints(CPolygon& polygon)
{
    if (polygon.empty())
        return;
    std::vector<CPoint> kept;
    // A single point is both front and back and comes out twice, hence the extra place.
    kept.reserve(polygon.size() + 1);
    kept.push_back(polygon.front());
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        const CPoint& v = polygon[i];
        // Each point is tested between the last kept point and its original successor. In (0, 0),
        // (5, 0), (10, 0), (10, 10) the second lies on the segment (0, 0)-(10, 0) and is dropped,
        // while the third is off (0, 0)-(10, 10) and stays.
        if (distanceToSegment(kept.back(), polygon[i + 1], v) != 0 && v != kept.back())
            kept.push_back(v);
    }
    kept.push_back(polygon.back());
    polygon.assign(kept.begin(), kept.end());
}

}  // namespace cpp
