#ifndef VEK_DB_COMP_H
#define VEK_DB_COMP_H

// A placed component: one instance of a component type on the board, with its
// reference designator, position, angle, layer, flags, part number and an
// optional referenced die and pin. It also keeps the net pins bound to it,
// which are not saved with it: the nets bind them. A handle: copies name the
// same component. It is the engine client's component descriptor too.
//
// Saved as {COMPONENT {ID n} {COMPONENT_TYPE_ID n} {POSITION x y} {ANGLE n}
//   {LAYER s} {MIRROR 0|1} {FIXED 0|1} {HIDDEN 0|1} {PLACED 0|1} {REFDES s}
//   {PARTNUMBER s} {REFERENCED_DIE s}? {REFERENCED_PIN s}?}; the last two only
// when not empty.

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>
#include <unrvl2/descriptors.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CCompTypeContainer;

class CComp : public unrvl2::clientCommunication::IComponentDescriptor {
public:
    using id_type = CID<unsigned, CComp>;
    using pin_id_type = CID<unsigned, CPin>;
    using pin_map = CEntityMap<CPin>;
    using pin_iterator = CEntityIterator<CPin>;
    using pin_const_iterator = CEntityConstIterator<CPin>;

    // A new component with the next component identifier of the manager; its
    // layer number follows from the layer name; not hidden, no referenced die
    // or pin, no pins. Nobody is told.
    CComp(CNotifyManager& notifyManager, CIDManager& idManager, boost::shared_ptr<const CCompType> type,
          const cpp::CPoint& position, int angle, const std::string& layer, bool mirror, const std::string& refDes,
          const std::string& partNumber, bool placed, bool fixed);
    // Reads a "COMPONENT" list, resolving its component type in types (see Load).
    CComp(CNotifyManager& notifyManager, CIDManager& idManager, const CCompTypeContainer& types,
          const tcl::CObject& list);
    // A copy into another database's managers: same identifier (marked as used
    // there), the component type that types holds under the other's type
    // identifier, every field copied, no pins. Raises "Bad format: wrong
    // COMPONENT_TYPE_ID defined for COMPONENT" when types holds no such type.
    CComp(CNotifyManager& notifyManager, CIDManager& idManager, const CCompTypeContainer& types,
          const CComp& other);
    // Share the record.
    CComp(const CComp&) = default;
    CComp& operator=(const CComp&) = default;
    ~CComp() override;

    // Clears the component type, the position, the angle, the mirror flag, the
    // reference designator, part number, referenced die and pin, and drops the
    // pins (without unbinding them); then reads the list, marking the
    // identifier as used in idManager. Raises the list library's error without
    // "ID", "POSITION", "ANGLE" or "MIRROR", and the wrong-type and position
    // errors; the fields read before an error keep their new values. Tells nobody.
    void Load(CIDManager& idManager, const CCompTypeContainer& types, const tcl::CObject& list);
    tcl::CObject GetSaveRepresentation() const;

    const id_type& GetID() const;
    // A copy of the pointer; empty only when a caller gave an empty one.
    boost::shared_ptr<const CCompType> GetCompType() const;
    const cpp::CPoint& GetPosition() const;
    int GetAngle() const;
    const std::string& GetLayer() const;
    // The number after "LYR_" in the layer name, 1 without it.
    int GetLayerInt() const;
    bool GetMirror() const;
    bool IsPlaced() const;
    bool IsFixed() const;
    bool IsHidden() const;
    const std::string& GetRefDes() const;
    const std::string& GetPartNumber() const;
    const std::string& GetReferencedDieName() const;
    const std::string& GetReferencedPinNumber() const;

    // Each setter tells the before-change observers first, also when the value
    // does not change, then writes.
    // Replaces the type, then unbinds every pin held and empties the pin map.
    void SetCompType(boost::shared_ptr<const CCompType> type);
    void SetPosition(const cpp::CPoint& position);
    void SetAngle(int angle);
    // Replaces the layer name and its number.
    void SetLayer(const std::string& layer);
    void SetMirror(bool mirror);
    void SetPlaced(bool placed);
    void SetFixed(bool fixed);
    void SetHidden(bool hidden);
    void SetReferencedDieName(const std::string& dieName);
    void SetReferencedPinNumber(const std::string& pinNumber);

    // Files the pin under its identifier, replacing one held under it; an
    // empty pointer is ignored. Tells nobody.
    void AddPin(boost::shared_ptr<CPin> pin);
    // Erases the pin when held; tells nobody.
    void RemovePin(const pin_id_type& id);
    // Identifier order.
    pin_iterator PinBegin();
    pin_iterator PinEnd();
    pin_const_iterator PinBegin() const;
    pin_const_iterator PinEnd() const;
    // PinEnd() when not held.
    pin_iterator GetPin(const pin_id_type& id);
    pin_const_iterator GetPin(const pin_id_type& id) const;
    // The first pin in identifier order whose pin number equals the text
    // without case, or PinEnd().
    pin_iterator FindPinByNumber(const std::string& number);
    pin_const_iterator FindPinByNumber(const std::string& number) const;
    // The first pin in identifier order whose signal name equals the text
    // with case, or PinEnd().
    pin_iterator FindPinBySignal(const std::string& signal);
    pin_const_iterator FindPinBySignal(const std::string& signal) const;

    // Identifiers only.
    bool operator==(const CComp& other) const;

    void RegisterBeforeChange(CObserver<CComp>* observer) const;
    void UnRegisterBeforeChange(CObserver<CComp>* observer) const;

    // The engine's view: the name is the reference designator; the side
    // polygons are all empty.
    const std::string& getName() const override;
    cpp::CPolygon getWestDeviceSidePolygon() const override;
    cpp::CPolygon getNorthDeviceSidePolygon() const override;
    cpp::CPolygon getEastDeviceSidePolygon() const override;
    cpp::CPolygon getSouthDeviceSidePolygon() const override;
    cpp::CPolygon getWestBoardSidePolygon() const override;
    cpp::CPolygon getNorthBoardSidePolygon() const override;
    cpp::CPolygon getEastBoardSidePolygon() const override;
    cpp::CPolygon getSouthBoardSidePolygon() const override;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CComp(boost::shared_ptr<SRecord> record);
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
