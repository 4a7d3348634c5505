/*
 * Writes points, boxes and polygons as coordinates in failure messages; GoogleTest finds these
 * functions by argument-dependent lookup, so they must stay in the namespace of the types.
 */
#ifndef TESTS_UTIL_GEOMETRY_PRINTERS_H
#define TESTS_UTIL_GEOMETRY_PRINTERS_H

// Readable GoogleTest output for the geometry value types.

#include <cpp/geometry.h>

#include <ostream>

namespace cpp {

inline void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "(" << p.GetX() << ", " << p.GetY() << ")";
}

inline void PrintTo(const CBox& b, std::ostream* os)
{
    *os << "(" << b.GetX1() << ", " << b.GetY1() << ", " << b.GetX2() << ", " << b.GetY2() << ")";
}

inline void PrintTo(const CPolygon& poly, std::ostream* os)
{
    *os << "{";
    // Keeps the stored vertex order.
    for (size_t i = 0; i < poly.size(); ++i) {
        *os << (i ? " " : "");
        PrintTo(poly[i], os);
    }
    *os << "}";
}

}  // namespace cpp

#endif
