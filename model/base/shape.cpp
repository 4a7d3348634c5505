/*
 * Keeps a shape as a list of points plus a type tag and converts it from and to the list format.
 * Reading takes the sub-list under a key, sets the type, then appends its points one by one;
 * saving writes the same layout back. Box, offset and rotation work on the points alone, whatever
 * the type.
 */
#include <vek/db/shape.h>

#include <cpp/convert.h>

#include "model/base/detail/savelist.h"

namespace vek {
namespace db {

namespace {
char const* const cEntity = "SHAPE";
char const* const cPoint = "POINT";
}  // namespace

CShape::CShape() : m_type(POLYGON) {}

CShape::CShape(cpp::CBox const& box) : m_type(POLYGON), m_polygon(box) {}

CShape::CShape(cpp::CPolygon const& polygon) : m_type(POLYGON), m_polygon(polygon) {}

CShape::CShape(tcl::CObject const& list, std::string const& key) : m_type(POLYGON)
{
    tcl::CObject sub;
    if (!detail::optionalList(sub, list, key))
        return;
    std::string const type = tcl::ListFile::OptionalString("TYPE", sub);
    m_type = type.empty() ? POLYGON : GetTypeEnum(type);
    // Every element but the key and the type may be a point: one allocation.
    std::size_t const elements = sub.size();
    // Key, TYPE and four points make 6 elements, so 4 are reserved; without TYPE it is 5 - 1 = 4.
    m_polygon.reserve(elements > 2 ? elements - (type.empty() ? 1 : 2) : elements);
    for (tcl::ListFile::elements_iterator it(cPoint, sub), end; it != end; ++it)
        AddPoint(*it);
}

CShape::eShapeType CShape::GetType() const { return m_type; }

void CShape::SetType(eShapeType type) { m_type = type; }

cpp::CPolygon const CShape::GetAsPolygon() const { return m_polygon; }

cpp::CBox CShape::GetAsBox() const { return m_polygon.GetBoundingBox(); }

void CShape::Offset(cpp::CPoint const& delta) { m_polygon.Offset(delta); }

void CShape::Rotate(int angle)
{
    // Taken before the points move, since the bounding box follows them.
    cpp::CPoint const centre = m_polygon.GetBoundingBox().GetCenter();
    m_polygon.Rotate(centre, angle);
}

bool CShape::operator==(CShape const& other) const
{
    if (GetAsBox() != other.GetAsBox())
        return false;
    if (m_polygon != other.m_polygon)
        return false;
    // With equal points, RECT and POLYGON count as the same shape; ELLIPSE equals only ELLIPSE.
    return m_type == other.m_type || (m_type != ELLIPSE && other.m_type != ELLIPSE);
}

tcl::CObject CShape::GetSaveRepresentation(std::string const& key) const
{
    // Without points the type is not saved either: an empty ELLIPSE reads back as POLYGON.
    if (m_polygon.empty())
        return tcl::CObject();
    tcl::CObject out;
    tcl::detail::Node::Reserve(out, 2 + m_polygon.size());
    out.push_back(key);
    detail::SScalarField<detail::STextCodec>::Write(out, "TYPE", GetTypeStr(m_type));
    for (cpp::CPoint const& p : m_polygon)
        out.push_back(detail::pointList(cPoint, p));
    return out;
}

CShape::eShapeType CShape::GetTypeEnum(std::string const& text)
{
    if (cpp::compareNoCase(text, "RECT") == 0)
        return RECT;
    if (cpp::compareNoCase(text, "ELLIPSE") == 0)
        return ELLIPSE;
    // Unknown text is not an error; it falls back to POLYGON.
    return POLYGON;
}

std::string CShape::GetTypeStr(eShapeType type)
{
    switch (type) {
    case POLYGON: return "POLYGON";
    case RECT: return "RECT";
    case ELLIPSE: return "ELLIPSE";
    }
    // Reached only by a value outside the three enumerators.
    return std::string();
}

void CShape::AddPoint(tcl::CObject const& point)
{
    // The element as a whole is named in the first text, its two numbers in the second.
    static std::string const entry = std::string(cPoint) + " entry";
    detail::requireList(point, entry, cEntity);
    m_polygon.AddPoint(detail::readPoint(point, cPoint, cEntity));
}

}  // namespace db
}  // namespace vek
