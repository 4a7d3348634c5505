#ifndef VEK_DB_VIA_H
#define VEK_DB_VIA_H

// A via of a net: a plated hole at one position joining every layer from its
// begin layer to its end layer, both included, in either order. A via has no
// notifier of its own; its container announces additions and removals.
//
// Saved as {VIA {ID n} {POSITION x y} {BEGIN_LAYER_NAME s} {END_LAYER_NAME s}};
// both layer names are always written, an empty one as an empty element, so
// that every via written reads back.

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/recordptr.h>

namespace vek {
namespace db {

// A handle: copies name the same via. There are no setters.
class CVia {
public:
    using id_type = CID<unsigned, CVia>;

    // A new via with the next via identifier.
    CVia(CIDManager& idManager, const cpp::CPoint& position, const std::string& beginLayer,
         const std::string& endLayer);
    // Reads a "VIA" list (see Load).
    CVia(CIDManager& idManager, const tcl::CObject& list);
    // A copy into another manager: same identifier (marked as used there),
    // same position and layers.
    CVia(CIDManager& idManager, const CVia& other);
    // Share the record.
    CVia(const CVia&) = default;
    // Shares the record; nets copied after it build their branches anew.
    CVia& operator=(const CVia&);
    ~CVia();

    // Reads "ID" (marked as used), "POSITION", "BEGIN_LAYER_NAME" and
    // "END_LAYER_NAME", all required, in that order. Raises the list
    // library's error for a missing key, "Bad format: POSITION isn't a list
    // for VIA" and "Bad format: POSITION doesn't have two elements for VIA";
    // what was read before a failure keeps its new value.
    void Load(CIDManager& idManager, const tcl::CObject& list);
    tcl::CObject GetSaveRepresentation() const;

    // Identifiers only.
    bool operator==(const CVia& other) const;

    const id_type& GetID() const;
    const cpp::CPoint& GetPosition() const;
    const std::string& GetBeginLayer() const;
    const std::string& GetEndLayer() const;
    // The numbers of the layer names.
    int GetBeginLayerInt() const;
    int GetEndLayerInt() const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CVia(boost::shared_ptr<SRecord> record);
    CRecordPtr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
