#ifndef CPP_GEOMETRY_H
#define CPP_GEOMETRY_H

// Integer plane geometry in board units (nanometres).

namespace cpp {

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
    CPoint operator+(const CPoint& o) const { return CPoint(m_x + o.m_x, m_y + o.m_y); }
    CPoint operator-(const CPoint& o) const { return CPoint(m_x - o.m_x, m_y - o.m_y); }

private:
    int m_x = 0;
    int m_y = 0;
};

// The key order of maps and sets of points: by x, then by y.
inline bool operator<(const CPoint& a, const CPoint& b)
{
    return a.GetX() < b.GetX() || (a.GetX() == b.GetX() && a.GetY() < b.GetY());
}

}  // namespace cpp

#endif
