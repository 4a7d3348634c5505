#ifndef UNRVL2_DESCRIPTORS_H
#define UNRVL2_DESCRIPTORS_H

// What the unravel-engine client reads of a design: a component, the box
// around the pins of a component type, and where each pin lies on it.

#include <cstdint>
#include <string>

#include <cpp/geometry.h>

namespace unrvl2 {
namespace clientCommunication {

// The side of a component on which a pin lies.
enum EComponentSide { W_SIDE = 0, S_SIDE = 1, E_SIDE = 2, N_SIDE = 3, UNKNOWN_SIDE = 4 };

// The box around the pin centres of a component type; its owner writes the fields.
struct ComponentTypeDescriptor {
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
};

// Where a pin lies: its side, its distance from the centre across that side and
// its first pin partition (-1 for none). A value of three 32-bit words.
class ConPointDescriptor {
public:
    // UNKNOWN_SIDE, distance 0, no partition.
    ConPointDescriptor() = default;
    ConPointDescriptor(EComponentSide side, const int& distance, unsigned int group)
        : m_side(side), m_distance(distance), m_group(group)
    {
    }
    EComponentSide getSide() const { return static_cast<EComponentSide>(m_side); }
    int getDistance() const { return m_distance; }
    unsigned int getGroup() const { return m_group; }
    bool operator==(const ConPointDescriptor& o) const
    {
        return m_side == o.m_side && m_distance == o.m_distance && m_group == o.m_group;
    }
    bool operator!=(const ConPointDescriptor& o) const { return !(*this == o); }

private:
    std::int32_t m_side = UNKNOWN_SIDE;
    std::int32_t m_distance = 0;
    std::uint32_t m_group = ~0u;
};

// A placed component as the engine reads it: its name and the polygons of its
// four device sides and four board sides.
class IComponentDescriptor {
public:
    virtual const std::string& getName() const = 0;
    virtual ~IComponentDescriptor();
    virtual cpp::CPolygon getWestDeviceSidePolygon() const = 0;
    virtual cpp::CPolygon getNorthDeviceSidePolygon() const = 0;
    virtual cpp::CPolygon getEastDeviceSidePolygon() const = 0;
    virtual cpp::CPolygon getSouthDeviceSidePolygon() const = 0;
    virtual cpp::CPolygon getWestBoardSidePolygon() const = 0;
    virtual cpp::CPolygon getNorthBoardSidePolygon() const = 0;
    virtual cpp::CPolygon getEastBoardSidePolygon() const = 0;
    virtual cpp::CPolygon getSouthBoardSidePolygon() const = 0;

protected:
    IComponentDescriptor() = default;
    IComponentDescriptor(const IComponentDescriptor&) = default;
    IComponentDescriptor& operator=(const IComponentDescriptor&) = default;
};

}  // namespace clientCommunication
}  // namespace unrvl2

#endif
