#ifndef VEK_MODEL_BASE_DETAIL_ENTITY_H
#define VEK_MODEL_BASE_DETAIL_ENTITY_H

// The entity pattern: a public handle holding a boost::shared_ptr to its
// private record. A handle class H declares, privately,
//     friend struct detail::CRecordAccess;
//     struct SRecord;
//     explicit H(boost::shared_ptr<SRecord> record);
//     boost::shared_ptr<SRecord> m_record;
// and its source defines H::SRecord deriving from CEntityRecord<H> (or
// CRecordBase<H> for a container record). Copies of H share the record.

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {
namespace detail {

struct CRecordAccess {
    // The record of a handle.
    template <class H>
    static typename H::SRecord& Record(H const& h)
    {
        return *h.m_record;
    }
    template <class H>
    static boost::shared_ptr<typename H::SRecord> const& Pointer(H const& h)
    {
        return h.m_record;
    }
    // A new handle on an existing record.
    template <class H, class R>
    static H Make(boost::shared_ptr<R> const& record)
    {
        return H(boost::static_pointer_cast<typename H::SRecord>(record));
    }
};

// What every private record starts with: the way back to a handle. The record
// does not keep the creating handle's address, which dies with that handle
// while copies live on; Owner() makes a handle sharing the record instead.
template <class Handle>
class CRecordBase : public boost::enable_shared_from_this<CRecordBase<Handle>> {
public:
    CRecordBase() = default;
    // Forwarders inside a record point at it: records are never copied.
    CRecordBase(CRecordBase const&) = delete;
    CRecordBase& operator=(CRecordBase const&) = delete;

    // A handle on this record. Valid once a shared pointer owns the record,
    // i.e. not inside the record's own constructor.
    Handle Owner() const
    {
        auto* self = const_cast<CRecordBase*>(this);
        return CRecordAccess::Make<Handle>(self->shared_from_this());
    }

protected:
    ~CRecordBase() = default;
};

// The notification part of a record: a before-change notifier when the entity
// announces its changes, nothing otherwise.
template <class Handle, bool Announces>
struct CBeforeChangePart {
    explicit CBeforeChangePart(CNotifyManager*) {}
};
template <class Handle>
struct CBeforeChangePart<Handle, true> {
    explicit CBeforeChangePart(CNotifyManager* manager) : m_beforeChange(manager) {}
    // Mutable: observers register through const handles.
    mutable CNotifier<Handle> m_beforeChange;
};

// The start of an entity's record: owner, notify manager, before-change
// notifier (when the entity announces), identifier (0 until set).
template <class Handle, bool Announces = true>
struct CEntityRecord : CRecordBase<Handle>, CBeforeChangePart<Handle, Announces> {
    explicit CEntityRecord(CNotifyManager* manager)
        : CBeforeChangePart<Handle, Announces>(manager), m_notifyManager(manager)
    {
    }
    explicit CEntityRecord(CNotifyManager& manager) : CEntityRecord(&manager) {}

    CNotifyManager* m_notifyManager;
    CID<unsigned, Handle> m_id;
};

// Announces a change of a part as a change of its owner: registered on a
// notifier of a part (or of a container of parts), it notifies the owner's
// before-change notifier with a handle on the owner. It lives inside the
// owner's record, so both pointers stay valid as long as it does. Keeps the
// base answers for holding and skipping; unregisters nothing when destroyed
// (notifiers skip destroyed observers).
//
//     template <class Part>
//     using CBeforeChangeCmdSet = detail::CBeforeChangeForwarder<Part, detail::CEntityRecord<CUnravelCmdSet>>;
template <class Part, class OwnerRecord>
class CBeforeChangeForwarder : public CObserver<Part> {
public:
    explicit CBeforeChangeForwarder(OwnerRecord const& owner) : m_owner(&owner) {}
    void notify(Part const&) override { m_owner->m_beforeChange.Notify(m_owner->Owner()); }

private:
    OwnerRecord const* m_owner;
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
