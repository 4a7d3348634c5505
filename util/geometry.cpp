/*
 * Keeps integer boxes with their corners in ascending order, lists of polygon vertices, and point
 * transforms that both are built on. Box constructors and Set sort the corners through Normalise,
 * and the containment, intersection and extension tests rely on that order. Polygon moves, turns
 * and mirrors replace the vertices one by one, while the inside test treats the list as a closed
 * ring whose last vertex joins the first. Distances and rotations are worked out in double and
 * brought back to int by roundToInt.
 */
#include <cpp/geometry.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace cpp {

using detail::mirrorCoord;
using detail::wrapAdd;
using detail::wrapSub;

// --- CBox -------------------------------------------------------------------

CBox::CBox(int x1, int y1, int x2, int y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2)
{
    Normalise();
}

CBox::CBox(const CPoint& a, const CPoint& b) : CBox(a.GetX(), a.GetY(), b.GetX(), b.GetY()) {}

void CBox::Set(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    Normalise();
}

void CBox::Set(const CPoint& a, const CPoint& b) { Set(a.GetX(), a.GetY(), b.GetX(), b.GetY()); }

// The new corner goes through Set, so it may not stay the first one: on a box 0,0 to 10,10,
// passing 20,5 leaves 10,5 to 20,10.
void CBox::SetFirstCorner(int x, int y) { Set(x, y, m_x2, m_y2); }

void CBox::SetSecondCorner(int x, int y) { Set(m_x1, m_y1, x, y); }

CPoint CBox::GetCenter() const
{
    return CPoint(detail::halfSum(m_x1, m_x2), detail::halfSum(m_y1, m_y2));
}

bool CBox::Contains(const CPoint& p) const
{
    // Both ends are inclusive, so a box of zero size still contains its own point.
    return m_x1 <= p.GetX() && p.GetX() <= m_x2 && m_y1 <= p.GetY() && p.GetY() <= m_y2;
}

bool CBox::Intersects(const CBox& b) const
{
    // Two boxes miss each other only if one lies wholly beside the other on some axis. The
    // comparisons are strict, so boxes spanning 0 to 10 and 10 to 20 in x meet at x = 10.
    return !(m_x1 > b.m_x2 || m_x2 < b.m_x1 || m_y1 > b.m_y2 || m_y2 < b.m_y1);
}

void CBox::Extend(const CPoint& p)
{
    // The else is enough because m_x1 <= m_x2: a coordinate below the low side cannot also be
    // above the high side.
    if (p.GetX() < m_x1)
        m_x1 = p.GetX();
    else if (p.GetX() > m_x2)
        m_x2 = p.GetX();
    if (p.GetY() < m_y1)
        m_y1 = p.GetY();
    else if (p.GetY() > m_y2)
        m_y2 = p.GetY();
}

void CBox::Extend(const CBox& b)
{
    Extend(b.GetFirstCorner());
    Extend(b.GetSecondCorner());
}

void CBox::Offset(int dx, int dy)
{
    m_x1 = wrapAdd(m_x1, dx);
    m_x2 = wrapAdd(m_x2, dx);
    m_y1 = wrapAdd(m_y1, dy);
    m_y2 = wrapAdd(m_y2, dy);
}

// The amounts apply to both sides, so the width grows by twice dx: 0 to 10 inflated by 2 becomes
// -2 to 12.
void CBox::Inflate(int dx, int dy) { Inflate(dx, dy, dx, dy); }

void CBox::Inflate(int left, int bottom, int right, int top)
{
    // Positive amounts move each side outwards and negative ones inwards. The corners are not
    // sorted again here, so a shrink has to stay within the size of the box.
    m_x1 = wrapSub(m_x1, left);
    m_y1 = wrapSub(m_y1, bottom);
    m_x2 = wrapAdd(m_x2, right);
    m_y2 = wrapAdd(m_y2, top);
}

bool CBox::operator!=(const CBox& b) const
{
    return m_x1 != b.m_x1 || m_y1 != b.m_y1 || m_x2 != b.m_x2 || m_y2 != b.m_y2;
}

void CBox::Normalise()
{
    // Each axis is sorted by itself, so corners 10,0 and 0,5 become 0,0 and 10,5.
    if (m_x1 > m_x2)
        std::swap(m_x1, m_x2);
    if (m_y1 > m_y2)
        std::swap(m_y1, m_y2);
}

CPoint boxCornerX2Y1(const CBox& box) { return CPoint(box.GetX2(), box.GetY1()); }

CPoint boxCornerX1Y2(const CBox& box) { return CPoint(box.GetX1(), box.GetY2()); }

// --- CPolygon ---------------------------------------------------------------

CPolygon::CPolygon(const CBox& b)
{
    reserve(4);
    // The corners follow the outline, since neighbours in the list form the edges; a diagonal
    // order would give a crossed shape.
    AddPoint(b.GetX1(), b.GetY1());
    AddPoint(b.GetX2(), b.GetY1());
    AddPoint(b.GetX2(), b.GetY2());
    AddPoint(b.GetX1(), b.GetY2());
}

void CPolygon::Offset(int dx, int dy)
{
    const CPoint d(dx, dy);
    for (CPoint& v : *this)
        v = v + d;
}

void CPolygon::Rotate(const CPoint& centre, int degrees)
{
    // Every vertex is rounded to whole units, so rounding errors add up over repeated small turns.
    for (CPoint& v : *this)
        v = rotatePoint(centre, v, degrees);
}

void CPolygon::Mirror(const CPoint& centre)
{
    for (CPoint& v : *this)
        v = mirrorAboutHorizontal(centre, v);
}

CBox CPolygon::GetBoundingBox() const
{
    if (empty())
        return CBox();
    if (size() == 1)
        return CBox(front(), front());
    // Starting from real vertices keeps the coordinates of a default box out of the result. The
    // loop reads the second vertex again, which changes nothing.
    CBox box((*this)[0], (*this)[1]);
    for (auto it = begin() + 1; it != end(); ++it)
        box.Extend(*it);
    return box;
}

// Counts the edges met by a horizontal line running from the point towards smaller x; an odd count
// means inside. With two vertices the same edge is counted twice, so the answer is false.
bool CPolygon::IsPointInside(const CPoint& p) const
{
    const size_t n = size();
    if (n < 2)
        return false;
    const double px = p.GetX();
    const double py = p.GetY();
    unsigned count = 0;
    for (size_t i = 0; i < n; ++i) {
        CPoint e1 = (*this)[i];
        CPoint e2 = (*this)[(i + 1) % n];
        // Ordering the ends by x leaves one set of comparisons for edges of either direction.
        if (e2.GetX() < e1.GetX())
            std::swap(e1, e2);
        const int x1 = e1.GetX(), y1 = e1.GetY(), x2 = e2.GetX(), y2 = e2.GetY();
        if (p.GetY() > std::max(y1, y2) || p.GetY() < std::min(y1, y2))
            continue;
        if (x1 == x2) {
            if (x1 < p.GetX())
                ++count;
            continue;
        }
        // The whole edge lies to the left and its y range covers the point, so the line must meet
        // it.
        if (x2 < p.GetX()) {
            ++count;
            continue;
        }
        if (x1 >= p.GetX())
            continue;
        // x1 < p.x <= x2: where the edge is at the point's x.
        const double m = (double(y2) - double(y1)) / (double(x2) - double(x1));
        const double yl = (y2 - x2 * m) + m * px;
        // A rising edge at or above the point here has its crossing at or left of the point. For
        // 0,0 to 10,10 and the point 6,4, yl is 6 and the crossing is at x = 4. A falling edge
        // needs the opposite comparison.
        if (y2 > y1 ? yl >= py : yl <= py)
            ++count;
    }
    return count % 2 == 1;
}

bool CPolygon::Overlaps(const CPolygon& other) const
{
    if (size() < 2 || other.size() < 2)
        return false;
    // Vertices are tested in both directions because a polygon lying wholly within the other has
    // no vertex of the other inside it.
    for (const CPoint& v : other)
        if (IsPointInside(v))
            return true;
    for (const CPoint& v : *this)
        if (other.IsPointInside(v))
            return true;
    return false;
}

bool CPolygon::operator!=(const CPolygon& other) const
{
    if (size() != other.size())
        return true;
    // Sorted copies make the comparison independent of the starting vertex and direction, and
    // leave both polygons as they were.
    std::vector<CPoint> a(begin(), end());
    std::vector<CPoint> b(other.begin(), other.end());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a != b;
}

// --- Free functions ---------------------------------------------------------

int roundToInt(double x)
{
    // The small deduction sends exact halves down: 2.5 gives 2 and -2.5 gives -3, while 2.6 gives
    // 3.
    const double r = std::floor(x + 0.5 - 0.000001);
    // NaN fails every comparison below and would reach the cast, which is undefined for it as for
    // values outside int.
    if (std::isnan(r))
        return 0;
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

int getDistance(const CPoint& a, const CPoint& b)
{
    // Converting before subtracting keeps coordinates far apart from overflowing int.
    const double dx = double(a.GetX()) - double(b.GetX());
    const double dy = double(a.GetY()) - double(b.GetY());
    return roundToInt(std::sqrt(dx * dx + dy * dy));
}

double square(int v) { return double(v) * double(v); }

CPoint rotatePoint(const CPoint& centre, const CPoint& p, int degrees)
{
    // With y pointing up, positive degrees turn counter-clockwise: at 90 an offset of 10,0 becomes
    // 0,10.
    const CPoint d = p - centre;
    const double a = degrees * 3.141592653589793 / 180.0;
    const double s = std::sin(a);
    const double co = std::cos(a);
    const double dx = d.GetX();
    const double dy = d.GetY();
    return CPoint(wrapAdd(centre.GetX(), roundToInt(dx * co - dy * s)),
                  wrapAdd(centre.GetY(), roundToInt(dy * co + dx * s)));
}

CBox rotateBox(const CPoint& centre, const CBox& b, int degrees)
{
    // Two opposite corners are turned and the constructor sorts them again, which matches the
    // turned box at multiples of 90 degrees.
    return CBox(rotatePoint(centre, b.GetFirstCorner(), degrees),
                rotatePoint(centre, b.GetSecondCorner(), degrees));
}

CPoint mirrorAboutHorizontal(const CPoint& centre, const CPoint& p)
{
    return CPoint(p.GetX(), mirrorCoord(centre.GetY(), p.GetY()));
}

CPoint mirrorAboutVertical(const CPoint& centre, const CPoint& p)
{
    return CPoint(mirrorCoord(centre.GetX(), p.GetX()), p.GetY());
}

CPoint mirrorAboutPoint(const CPoint& centre, const CPoint& p)
{
    return CPoint(mirrorCoord(centre.GetX(), p.GetX()), mirrorCoord(centre.GetY(), p.GetY()));
}

CBox mirrorBoxAboutVertical(const CPoint& centre, const CBox& b)
{
    // Mirroring reverses the order in x, so the old right side supplies the new left one.
    return CBox(mirrorCoord(centre.GetX(), b.GetX2()), b.GetY2(),
                mirrorCoord(centre.GetX(), b.GetX1()), b.GetY1());
}

}  // namespace cpp
