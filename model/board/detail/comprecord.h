#ifndef VEK_MODEL_BOARD_DETAIL_COMPRECORD_H
#define VEK_MODEL_BOARD_DETAIL_COMPRECORD_H

// The private record of a placed component, shared by the sources that
// implement CComp (fields and list; the pins it holds).

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/comp.h>
#include <vek/db/comptypecontainer.h>

#include "model/base/detail/entity.h"
#include "model/board/detail/tracelayer.h"

namespace vek {
namespace db {

struct CComp::SRecord : detail::CEntityRecord<CComp> {
    explicit SRecord(CNotifyManager& notifyManager) : CEntityRecord(notifyManager) {}

    // What Load clears before it reads: the type, position, angle, mirror
    // flag, the four texts other than the layer, and the pins (not unbound).
    void Reset();
    // The list reader; identifiers read are marked as used in ids, the
    // component type is resolved in types.
    void Read(CIDManager& ids, const CCompTypeContainer& types, const tcl::CObject& list);
    tcl::CObject Write() const;

    boost::shared_ptr<const CCompType> m_compType;
    cpp::CPoint m_position;
    int m_angle = 0;
    detail::SNamedLayer m_layer;
    bool m_mirror = false;
    bool m_placed = false;
    bool m_fixed = false;
    bool m_hidden = false;
    std::string m_referencedDieName;
    std::string m_referencedPinNumber;
    std::string m_refDes;
    std::string m_partNumber;
    pin_map m_pins;
    // Where the last pin was filed (detail::filePin); back at the end
    // wherever a pin leaves m_pins.
    pin_map::iterator m_lastFiled = m_pins.end();
};

namespace detail {

// Unbinds every pin that the component holds (each unbinding may take the pin
// out of the map), then empties the map.
void unbindCompPins(CComp& comp);

}  // namespace detail

}  // namespace db
}  // namespace vek

#endif
