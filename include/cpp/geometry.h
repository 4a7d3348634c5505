#ifndef CPP_GEOMETRY_H
#define CPP_GEOMETRY_H

// Integer plane geometry in board units (nanometres): points, axis-aligned
// boxes and implicitly closed polygons. Floating point is used only inside
// the operations; every result is rounded back with roundToInt.

#include <initializer_list>
#include <vector>

namespace cpp {

namespace detail {
// Coordinate sums and differences wrap around as 32-bit machine arithmetic
// does, instead of overflowing into undefined behaviour.
inline int wrapAdd(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
inline int wrapSub(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
// (a + b) / 2 truncated toward zero, without an overflowing sum.
inline int halfSum(int a, int b)
{
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}
// 2 * c - v, the mirror image of v about c.
inline int mirrorCoord(int c, int v) { return wrapSub(wrapAdd(c, c), v); }
}  // namespace detail

class CPoint {
public:
    CPoint() = default;
    CPoint(int x, int y) : m_x(x), m_y(y) {}

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetX(int x) { m_x = x; }
    void SetY(int y) { m_y = y; }
    void Set(int x, int y) { m_x = x; m_y = y; }

    bool operator==(const CPoint& o) const { return m_x == o.m_x && m_y == o.m_y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    // Component-wise sum and difference (this - o).
    CPoint operator+(const CPoint& o) const
    {
        return CPoint(detail::wrapAdd(m_x, o.m_x), detail::wrapAdd(m_y, o.m_y));
    }
    CPoint operator-(const CPoint& o) const
    {
        return CPoint(detail::wrapSub(m_x, o.m_x), detail::wrapSub(m_y, o.m_y));
    }

private:
    int m_x = 0;
    int m_y = 0;
};

// The key order of maps and sets of points: by x, then by y.
inline bool operator<(const CPoint& a, const CPoint& b)
{
    return a.GetX() < b.GetX() || (a.GetX() == b.GetX() && a.GetY() < b.GetY());
}

// Axis-aligned rectangle with inclusive bounds. Constructors and corner
// setters normalise so that x1 <= x2 and y1 <= y2; Inflate does not.
class CBox {
public:
    CBox() = default;
    CBox(int x1, int y1, int x2, int y2);
    CBox(const CPoint& a, const CPoint& b);

    void Set(int x1, int y1, int x2, int y2);
    void Set(const CPoint& a, const CPoint& b);
    // Replace (x1, y1), then normalise.
    void SetFirstCorner(int x, int y);
    void SetFirstCorner(const CPoint& p) { SetFirstCorner(p.GetX(), p.GetY()); }
    // Replace (x2, y2), then normalise.
    void SetSecondCorner(int x, int y);
    void SetSecondCorner(const CPoint& p) { SetSecondCorner(p.GetX(), p.GetY()); }

    int GetX1() const { return m_x1; }
    int GetY1() const { return m_y1; }
    int GetX2() const { return m_x2; }
    int GetY2() const { return m_y2; }
    CPoint GetFirstCorner() const { return CPoint(m_x1, m_y1); }
    CPoint GetSecondCorner() const { return CPoint(m_x2, m_y2); }
    int GetWidth() const { return detail::wrapSub(m_x2, m_x1); }
    int GetHeight() const { return detail::wrapSub(m_y2, m_y1); }
    // Midpoint with integer division truncating toward zero.
    CPoint GetCenter() const;

    // Edges included.
    bool Contains(const CPoint& p) const;
    // Boxes that only touch intersect.
    bool Intersects(const CBox& b) const;
    bool IsPoint() const { return m_x1 == m_x2 && m_y1 == m_y2; }
    bool IsValid() const { return m_x1 <= m_x2 && m_y1 <= m_y2; }

    // Moves x1 or x2 (and y1 or y2) out to p; the smallest box holding both
    // when this box is normalised.
    void Extend(const CPoint& p);
    void Extend(const CBox& b);
    void Offset(int dx, int dy);
    void Offset(const CPoint& d) { Offset(d.GetX(), d.GetY()); }
    // Grows by the margins without normalising: large negative margins
    // leave a box that is not valid.
    void Inflate(int dx, int dy);
    void Inflate(int left, int bottom, int right, int top);

    bool operator!=(const CBox& b) const;
    bool operator==(const CBox& b) const { return !(*this != b); }

private:
    void Normalise();

    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
};

// The corner (x2, y1).
CPoint boxCornerX2Y1(const CBox& box);
// The corner (x1, y2).
CPoint boxCornerX1Y2(const CBox& box);

// Ordered vertices of an implicitly closed polygon (the last vertex joins the
// first, which is not repeated). Vertices may repeat.
class CPolygon : public std::vector<CPoint> {
public:
    CPolygon() = default;
    CPolygon(std::initializer_list<CPoint> points) : std::vector<CPoint>(points) {}
    // The corners (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    explicit CPolygon(const CBox& b);

    void AddPoint(int x, int y) { emplace_back(x, y); }
    void AddPoint(const CPoint& p) { push_back(p); }
    void Offset(int dx, int dy);
    void Offset(const CPoint& d) { Offset(d.GetX(), d.GetY()); }
    // Every vertex through rotatePoint (counter-clockwise for y up).
    void Rotate(const CPoint& centre, int degrees);
    // Every vertex mirrored about the horizontal line through the centre.
    void Mirror(const CPoint& centre);

    // (0, 0, 0, 0) without vertices.
    CBox GetBoundingBox() const;
    // Even-odd test with a ray toward -x; a point on a left vertical edge is
    // outside, on a right vertical edge inside. False below 2 vertices.
    bool IsPointInside(const CPoint& p) const;
    // A vertex of one polygon inside the other; crossing edges alone do not
    // count. False when either has fewer than 2 vertices.
    bool Overlaps(const CPolygon& other) const;

    // Compares the vertex sets, ignoring their order.
    bool operator!=(const CPolygon& other) const;
    bool operator==(const CPolygon& other) const { return !(*this != other); }
};

// floor(x + 0.5 - 0.000001): halves go down (2.5 gives 2, -2.5 gives -3).
// Values beyond the int range saturate; NaN gives 0.
int roundToInt(double x);
// The rounded Euclidean distance.
int getDistance(const CPoint& a, const CPoint& b);
double square(int v);

// Rotates p about the centre by whole degrees, counter-clockwise for y up.
CPoint rotatePoint(const CPoint& centre, const CPoint& p, int degrees);
// The normalised box of the two rotated corners (x1, y1) and (x2, y2); not
// the bounding box of the rotated rectangle for odd angles.
CBox rotateBox(const CPoint& centre, const CBox& b, int degrees);
// (p.x, 2 * centre.y - p.y).
CPoint mirrorAboutHorizontal(const CPoint& centre, const CPoint& p);
// (2 * centre.x - p.x, p.y).
CPoint mirrorAboutVertical(const CPoint& centre, const CPoint& p);
CPoint mirrorAboutPoint(const CPoint& centre, const CPoint& p);
// The normalised box of (2 * centre.x - x2, y2) and (2 * centre.x - x1, y1).
CBox mirrorBoxAboutVertical(const CPoint& centre, const CBox& b);

}  // namespace cpp

#endif
