#ifndef VEK_MODEL_BASE_DETAIL_ENTITY_H
#define VEK_MODEL_BASE_DETAIL_ENTITY_H

// The entity pattern: a public handle holding a boost::shared_ptr to its
// private record. A handle class H declares, privately,
//     friend struct detail::CRecordAccess;
//     struct SRecord;
//     explicit H(boost::shared_ptr<SRecord> record);
//     boost::shared_ptr<SRecord> m_record;   // or CRecordPtr<SRecord> (recordblock.h)
// and its source defines H::SRecord deriving from CEntityRecord<H> (with
// false as second argument for an entity without before-change notifier),
// COwnerRecord<H> for a container that announces its own changes, or
// CRecordBase<H>. Copies of H share the record. Readers that may announce
// (through forwarders) run after the record is owned by its shared pointer.

#include <new>
#include <type_traits>
#include <utility>

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/notify.h>
#include <vek/db/recordptr.h>

#include "model/base/detail/keyindex.h"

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
    // A shared pointer owning the record of a handle.
    template <class H>
    static boost::shared_ptr<typename H::SRecord> Pointer(H const& h)
    {
        return Share(h.m_record);
    }
    // A new handle on an existing record.
    template <class H, class R>
    static H Make(boost::shared_ptr<R> const& record)
    {
        return H(boost::static_pointer_cast<typename H::SRecord>(record));
    }

    // Whether the handle holds its record through a CRecordPtr.
    template <class H>
    static constexpr bool InBlock()
    {
        return !std::is_same<std::decay_t<decltype(std::declval<H const&>().m_record)>,
                             boost::shared_ptr<typename H::SRecord>>::value;
    }
    // A shared pointer to the handle kept in the block of made's record.
    template <class H>
    static boost::shared_ptr<H> InBlockEntity(H const& made)
    {
        auto const record = Pointer(made);
        return boost::shared_ptr<H>(record, static_cast<H*>(SRecordBlock<typename H::SRecord>::Handle(record.get())));
    }
    // Where a handle keeps its pointer to its record.
    template <class H>
    static void const* RecordField(H const& h)
    {
        return &h.m_record;
    }
    // A handle on record made at the given place.
    template <class H, class R>
    static H* MakeAt(void* at, boost::shared_ptr<R> const& record)
    {
        return new (at) H(boost::static_pointer_cast<typename H::SRecord>(record));
    }

private:
    template <class R>
    static boost::shared_ptr<R> const& Share(boost::shared_ptr<R> const& p)
    {
        return p;
    }
    template <class R>
    static boost::shared_ptr<R> Share(CRecordPtr<R> const& p)
    {
        return p.Share();
    }
};

// What every private record starts with: the way back to a handle. The record
// does not keep the creating handle's address, which dies with that handle
// while copies live on; Owner() makes a handle sharing the record instead.
template <class Handle>
class CRecordBase : public boost::enable_shared_from_this<CRecordBase<Handle>> {
public:
    using handle_type = Handle;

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

// A new entity X(args...) for a container: for a kind whose records come
// with newRecord, the container's handle in the record's block; otherwise a
// block of its own, as make_shared gives.
template <class X, class... Args>
boost::shared_ptr<X> makeEntity(Args&&... args)
{
    if constexpr (CRecordAccess::InBlock<X>())
        return CRecordAccess::InBlockEntity(X(std::forward<Args>(args)...));
    else
        return boost::make_shared<X>(std::forward<Args>(args)...);
}

// A record whose handle announces its own changes: what a before-change
// forwarder needs of its owner (an entity, or a container such as the net
// lines of a net).
template <class Handle>
struct COwnerRecord : CRecordBase<Handle> {
    explicit COwnerRecord(CNotifyManager* manager) : m_beforeChange(manager) {}
    // Mutable: observers register through const handles.
    mutable CNotifier<Handle> m_beforeChange;
};

// A field change announced first: the before-change observers are told with
// a handle of the record's own (an observer may drop the caller's), then the
// value, taken before they are told (one may rewrite the caller's source),
// is written.
template <class R, class M, class V>
void notifyThenSet(R& record, M R::*field, V&& value)
{
    M next(std::forward<V>(value));
    auto const self = record.Owner();
    record.m_beforeChange.Notify(self);
    record.*field = std::move(next);
}

// notifyThenSet of a field that an index keys on: the write is bracketed by
// the record's key watch (keyindex.h), after the observers were told.
template <class R, class M, class V>
void notifyThenSetKey(R& record, M R::*field, V&& value)
{
    M next(std::forward<V>(value));
    auto const self = record.Owner();
    record.m_beforeChange.Notify(self);
    CKeyChange const change(record.m_keyWatch);
    record.*field = std::move(next);
}

// The start of an entity's record: owner, notify manager, before-change
// notifier (when the entity announces its changes), identifier (0 until set).
template <class Handle, bool Announces = true>
struct CEntityRecord;

template <class Handle>
struct CEntityRecord<Handle, true> : COwnerRecord<Handle> {
    explicit CEntityRecord(CNotifyManager* manager) : COwnerRecord<Handle>(manager), m_notifyManager(manager) {}
    explicit CEntityRecord(CNotifyManager& manager) : CEntityRecord(&manager) {}

    CNotifyManager* m_notifyManager;
    CID<unsigned, Handle> m_id;
};

// An entity that announces nothing itself (commands, vias): no notifier.
template <class Handle>
struct CEntityRecord<Handle, false> : CRecordBase<Handle> {
    explicit CEntityRecord(CNotifyManager* manager) : m_notifyManager(manager) {}
    explicit CEntityRecord(CNotifyManager& manager) : CEntityRecord(&manager) {}

    CNotifyManager* m_notifyManager;
    CID<unsigned, Handle> m_id;
};

// Announces a change of a part as a change of its owner: registered on a
// notifier of a part (or of a container of parts), it notifies the owner's
// before-change notifier with a handle on the owner. It lives inside the
// owner's record, so the pointer stays valid as long as it does. Keeps the
// base answers for holding and skipping; unregisters nothing when destroyed
// (notifiers skip destroyed observers).
//
//     template <class Part>
//     using CBeforeChangeCmdSet = detail::CBeforeChangeForwarder<Part, CUnravelCmdSet>;
//
// Owner is the owner's handle class; its record class CEntityRecord<Owner>
// or COwnerRecord<Owner> names the same owner.
template <class Owner>
struct SOwnerOf {
    using type = Owner;
};
template <class Handle>
struct SOwnerOf<CEntityRecord<Handle, true>> {
    using type = Handle;
};
template <class Handle>
struct SOwnerOf<COwnerRecord<Handle>> {
    using type = Handle;
};

template <class Part, class Owner>
class CBeforeChangeForwarder : public CObserver<Part> {
    using owner_record = COwnerRecord<typename SOwnerOf<Owner>::type>;

public:
    explicit CBeforeChangeForwarder(owner_record const& owner) : m_owner(&owner) {}
    // An owner record that no shared pointer holds (still in its constructor,
    // or already in its destructor) has no handle to announce: nothing is told.
    void notify(Part const&) override
    {
        // Most parts change with nobody watching the owner (a load, a copy):
        // then no handle is made for nobody.
        if (SNotifierAccess::Empty(m_owner->m_beforeChange) || m_owner->weak_from_this().expired())
            return;
        m_owner->m_beforeChange.Notify(m_owner->Owner());
    }

private:
    // The owner's own liveness, which saves a token per forwarder: the
    // forwarder lives exactly as long as the owner record it sits in.
    boost::weak_ptr<void const> Liveness() override
    {
        if (!this->HasOwnLiveness()) {
            boost::weak_ptr<void const> owner = m_owner->weak_from_this();
            if (!owner.expired())
                return owner;
        }
        return CObserver<Part>::Liveness();
    }

    owner_record const* m_owner;
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
