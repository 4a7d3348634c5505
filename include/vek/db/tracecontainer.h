#ifndef VEK_DB_TRACECONTAINER_H
#define VEK_DB_TRACECONTAINER_H

// The traces of one net, by identifier. Additions are announced on the
// before-add notifier before the insert, removals on the before-delete
// notifier before the erase; the net turns both into a change of itself.
// Saved as {TRACES {TRACE ..} ..} in identifier order; an empty container
// saves as an empty value.

#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/trace.h>

namespace vek {
namespace db {

class CTraceContainer {
public:
    using iterator = CEntityIterator<CTrace>;
    using const_iterator = CEntityConstIterator<CTrace>;

    // Empty; keeps pointers to both managers, which outlive it.
    CTraceContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    // Share the record.
    CTraceContainer(const CTraceContainer&) = default;
    // Shares the record; nets copied after it build their branches anew.
    CTraceContainer& operator=(const CTraceContainer&);
    ~CTraceContainer();

    // Announces every trace held to the before-delete observers (identifier
    // order) and empties the container; then reads each "TRACE" of the
    // "TRACES" sub-list of the net's list, in list order, announcing each to
    // the before-add observers before filing it. A trace whose identifier is
    // held is dropped unannounced. A failure keeps the traces filed before it.
    void Load(const tcl::CObject& netList);
    // The same emptying, then a copy of each trace of other (identifier
    // order, identifiers kept), each announced before-add and filed.
    void Load(const CTraceContainer& other);
    tcl::CObject GetSaveRepresentation() const;

    // A new trace built from the shape's vertices, announced to the
    // before-add observers, then filed.
    boost::shared_ptr<CTrace> AddTrace(const CShape& shape, const std::string& layer, int width);
    // When held: announced to the before-delete observers, then dropped;
    // otherwise nothing. A caller's pointer keeps the trace alive.
    void RemoveTrace(const CID<unsigned, CTrace>& id);

    iterator TraceBegin();
    iterator TraceEnd();
    const_iterator TraceBegin() const;
    const_iterator TraceEnd() const;
    // TraceEnd() when not held.
    iterator GetTrace(const CID<unsigned, CTrace>& id);
    const_iterator GetTrace(const CID<unsigned, CTrace>& id) const;
    unsigned GetCount() const;

    // Registering twice has no effect.
    void RegisterBeforeAddTrace(CObserver<CTrace>* observer);
    void UnRegisterBeforeAddTrace(CObserver<CTrace>* observer);
    void RegisterBeforeDeleteTrace(CObserver<CTrace>* observer);
    void UnRegisterBeforeDeleteTrace(CObserver<CTrace>* observer);

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
