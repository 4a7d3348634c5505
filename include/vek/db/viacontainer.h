#ifndef VEK_DB_VIACONTAINER_H
#define VEK_DB_VIACONTAINER_H

// The vias of one net, by identifier. Additions are announced on the
// before-add notifier before the insert, removals on the before-delete
// notifier before the erase. Saved as {VIAS {VIA ..} ..} in identifier
// order; an empty container saves as an empty value.

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/via.h>

namespace vek {
namespace db {

class CViaContainer {
public:
    using iterator = CEntityIterator<CVia>;
    using const_iterator = CEntityConstIterator<CVia>;

    // Empty; keeps pointers to both managers, which outlive it.
    CViaContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    // Share the record.
    CViaContainer(const CViaContainer&) = default;
    // Shares the record; nets copied after it build their branches anew.
    CViaContainer& operator=(const CViaContainer&);
    ~CViaContainer();

    // Announces every via held to the before-delete observers (identifier
    // order) and empties the container; then reads each "VIA" of the "VIAS"
    // sub-list of the net's list, in list order, announcing each to the
    // before-add observers before filing it. A via whose identifier is held
    // is dropped unannounced. A failure keeps the vias filed before it.
    void Load(const tcl::CObject& netList);
    // The same emptying, then a copy of each via of other (identifier order,
    // identifiers kept), filed without a before-add announcement.
    void Load(const CViaContainer& other);
    tcl::CObject GetSaveRepresentation() const;

    // A new via, announced to the before-add observers, then filed.
    boost::shared_ptr<CVia> AddVia(const cpp::CPoint& position, const std::string& beginLayer,
                                   const std::string& endLayer);
    // When held: announced to the before-delete observers, then dropped;
    // otherwise nothing. A caller's pointer keeps the via alive.
    void RemoveVia(const CID<unsigned, CVia>& id);

    iterator ViaBegin();
    iterator ViaEnd();
    const_iterator ViaBegin() const;
    const_iterator ViaEnd() const;
    // ViaEnd() when not held.
    iterator GetVia(const CID<unsigned, CVia>& id);
    const_iterator GetVia(const CID<unsigned, CVia>& id) const;
    unsigned GetCount() const;

    // Registering twice has no effect.
    void RegisterBeforeAddVia(CObserver<CVia>* observer);
    void UnRegisterBeforeAddVia(CObserver<CVia>* observer);
    void RegisterBeforeDeleteVia(CObserver<CVia>* observer);
    void UnRegisterBeforeDeleteVia(CObserver<CVia>* observer);

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
