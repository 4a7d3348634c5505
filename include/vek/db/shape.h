#ifndef VEK_DB_SHAPE_H
#define VEK_DB_SHAPE_H

// An outline value: a shape kind and a polygon of integer points in
// nanometres. The kind is a label only; every kind is carried by the vertices.

#include <string>

#include <cpp/geometry.h>
#include <tcl/object.h>

namespace vek {
namespace db {

class CShape {
public:
    enum eShapeType { POLYGON = 0, RECT = 1, ELLIPSE = 2 };

    // A POLYGON without vertices.
    CShape();
    // A POLYGON (not a RECT) with the four corners of the box, in the order of
    // the polygon built from a box.
    explicit CShape(cpp::CBox const& box);
    // A POLYGON with a copy of the vertices.
    explicit CShape(cpp::CPolygon const& polygon);
    // Reads the sub-list of list headed by key; an absent key gives an empty
    // POLYGON. Raises std::runtime_error "Bad format: POINT entry isn't a list
    // for SHAPE" or "Bad format: POINT doesn't have two elements for SHAPE".
    CShape(tcl::CObject const& list, std::string const& key);
    CShape(CShape const&) = default;
    CShape& operator=(CShape const&) = default;

    eShapeType GetType() const;
    // Changes the kind only.
    void SetType(eShapeType type);
    cpp::CPolygon const GetAsPolygon() const;
    // The bounding box of the vertices; (0, 0, 0, 0) without vertices.
    cpp::CBox GetAsBox() const;
    // Moves every vertex by the point.
    void Offset(cpp::CPoint const& delta);
    // Rotates the vertices counter-clockwise by whole degrees about the centre
    // of their bounding box; the kind stays.
    void Rotate(int angle);

    // Same bounding box and vertex set (in any order), and the same kind
    // unless neither is an ELLIPSE: a RECT equals a POLYGON with its vertices.
    bool operator==(CShape const& other) const;
    bool operator!=(CShape const& other) const { return !(*this == other); }

    // {key {TYPE kind} {POINT x y} ...}; an empty value when there are no vertices.
    tcl::CObject GetSaveRepresentation(std::string const& key) const;

private:
    static eShapeType GetTypeEnum(std::string const& text);
    static std::string GetTypeStr(eShapeType type);
    void AddPoint(tcl::CObject const& point);

    eShapeType m_type;
    cpp::CPolygon m_polygon;
};

}  // namespace db
}  // namespace vek

#endif
