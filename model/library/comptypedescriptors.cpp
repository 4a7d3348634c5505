// The engine descriptors of a component type and their text dump.

#include <vek/db/comptype.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include <cpp/geometry.h>
#include <grp/groupid.h>

#include "model/library/detail/comptyperecord.h"

namespace vek {
namespace db {

namespace {

using unrvl2::clientCommunication::ConPointDescriptor;
using unrvl2::clientCommunication::EComponentSide;

// The middle of the shape's box stands for the whole pin, so the pin's extent plays no part in the
// box, side or distance worked out below.
cpp::CPoint centreOf(CPinType const& pinType) { return pinType.GetShape().GetAsBox().GetCenter(); }

// The first partition of the pin (the smallest identifier), all bits set for none.
unsigned int firstGroup(CPinType const& pinType)
{
    CPinType::groups_type const& groups = pinType.getGroups();
    return groups.empty() ? ~0u : static_cast<unsigned int>(grp::groupIdValue(*groups.begin()));
}

// A value outside the four sides yields a literal too, so the dump never streams a null pointer.
char const* sideName(EComponentSide side)
{
    switch (side) {
    case unrvl2::clientCommunication::W_SIDE: return "W_SIDE";
    case unrvl2::clientCommunication::S_SIDE: return "S_SIDE";
    case unrvl2::clientCommunication::E_SIDE: return "E_SIDE";
    case unrvl2::clientCommunication::N_SIDE: return "N_SIDE";
    default: return "UNKNOWN";
    }
}

}  // namespace

void CCompType::calculateCompAndPinDescriptors()
{
    SRecord& r = *m_record;
    if (r.m_pinTypes.Empty())
        return;

    descriptor_type& box = r.m_descriptor;
    cpp::CPoint const first = centreOf(**r.m_pinTypes.Begin());
    box.minX = box.maxX = first.GetX();
    box.minY = box.maxY = first.GetY();
    for (auto const& entry : r.m_pinTypes.Map()) {
        cpp::CPoint const c = centreOf(*entry.second);
        box.minX = std::min(box.minX, c.GetX());
        box.maxX = std::max(box.maxX, c.GetX());
        box.minY = std::min(box.minY, c.GetY());
        box.maxY = std::max(box.maxY, c.GetY());
    }
    // Widened so that no centre lies on the box, with the wrap of 32-bit words.
    box.minX = cpp::detail::wrapSub(box.minX, 1);
    box.minY = cpp::detail::wrapSub(box.minY, 1);
    box.maxX = cpp::detail::wrapAdd(box.maxX, 1);
    box.maxY = cpp::detail::wrapAdd(box.maxY, 1);

    cpp::CPoint const m = cpp::CBox(box.minX, box.minY, box.maxX, box.maxY).GetCenter();
    cpp::CPoint const sw(box.minX, box.minY), nw(box.minX, box.maxY), ne(box.maxX, box.maxY), se(box.maxX, box.minY);
    struct STriangle {
        cpp::CPolygon polygon;
        EComponentSide side;
        bool acrossX;  // the distance is taken along x (west and east)
    };
    STriangle const triangles[] = {
        {cpp::CPolygon{m, sw, nw}, unrvl2::clientCommunication::W_SIDE, true},
        {cpp::CPolygon{m, nw, ne}, unrvl2::clientCommunication::N_SIDE, false},
        {cpp::CPolygon{m, ne, se}, unrvl2::clientCommunication::E_SIDE, true},
        {cpp::CPolygon{m, se, sw}, unrvl2::clientCommunication::S_SIDE, false},
    };

    STriangle const& east = triangles[2];
    auto const holder = [&](cpp::CPoint const& c) -> STriangle const* {
        // The westward ray of the containment test from a centre due east of
        // M runs through M, a corner of the west triangle, and counts it
        // twice: such a pin lies inside the east triangle.
        if (c.GetY() == m.GetY() && c.GetX() > m.GetX())
            return &east;
        for (STriangle const& t : triangles)
            if (t.polygon.IsPointInside(c))
                return &t;
        return nullptr;
    };

    for (auto const& entry : r.m_pinTypes.Map()) {
        CPinType& pinType = *entry.second;
        cpp::CPoint const c = centreOf(pinType);
        STriangle const* t = holder(c);
        if (!t)
            continue;
        cpp::CPoint const across = t->acrossX ? cpp::CPoint(c.GetX(), m.GetY()) : cpp::CPoint(m.GetX(), c.GetY());
        int const distance = cpp::getDistance(m, across);
        pinType.setDescripter(ConPointDescriptor(t->side, distance, firstGroup(pinType)));
    }
}

// Appends, so repeated dumps pile up in the same file, and returns silently if it cannot be
// opened. It prints the descriptors as stored, so calculateCompAndPinDescriptors has to run first.
void CCompType::dump(const std::string& fileName)
{
    std::ofstream out(fileName, std::ios::out | std::ios::app);
    if (!out)
        return;
    SRecord const& r = *m_record;
    out << "####################### " << r.m_name << " Part: " << r.m_partNumber << "#######################\n";

    // Borrowed pointers are sorted because the map's own order cannot change; they stay valid as
    // nothing here alters the map.
    std::vector<CPinType const*> pins;
    pins.reserve(r.m_pinTypes.Size());
    for (auto const& entry : r.m_pinTypes.Map())
        pins.push_back(entry.second.get());
    // Identifier order stays among equal distances.
    std::stable_sort(pins.begin(), pins.end(), [](CPinType const* a, CPinType const* b) {
        // Comparing sides first makes the pins of one side a single run, which the heading logic
        // below relies on.
        ConPointDescriptor const& da = a->getDescripter();
        ConPointDescriptor const& db = b->getDescripter();
        if (da.getSide() != db.getSide())
            return da.getSide() < db.getSide();
        return da.getDistance() < db.getDistance();
    });

    // Needed because side starts as W_SIDE: without the flag, a list beginning with western pins
    // would get no heading.
    bool first = true;
    EComponentSide side = unrvl2::clientCommunication::W_SIDE;
    for (CPinType const* pin : pins) {
        ConPointDescriptor const& d = pin->getDescripter();
        if (first || d.getSide() != side) {
            side = d.getSide();
            first = false;
            out << sideName(side) << ":\n";
        }
        out << pin->GetPinNumber() << ": dst: " << d.getDistance() << "\n";
    }
}

}  // namespace db
}  // namespace vek
