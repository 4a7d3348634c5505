#ifndef DATABASE_UNDOOBSERVERS_H
#define DATABASE_UNDOOBSERVERS_H

// The observers that fill the undo stores. An entity's saved form is kept
// for the versions since its previous entry up to the one before the current
// version, once per entity and version: the first change, deletion or
// creation within a version records, later ones in it do not. Nothing is
// recorded at version 1.
//
// The observers refuse holding: a held notification would record the entity
// as it is at the flush, after the change, and the notify manager drops a
// held notification of an entity already held for another observer.

#include <set>
#include <string>

#include <boost/noncopyable.hpp>

#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/notify.h>
#include <vek/db/undocontainer.h>

#include "database/detail/filerecordundo.h"

namespace vek {
namespace db {
namespace detail {

// The keys of the store of single values.
enum EUndoValueKey : unsigned { eCurrentCmdSetKey = 1, eIgnoreLengthNetsKey = 2 };

// The recording rule: stores snapshot() under key for the versions from the
// key's next free version to version - 1, unless the version is 1 or an
// entry of key already covers version - 1. The form is made only when stored.
template <class Store, class Key, class Snapshot>
void recordUndo(Store& store, unsigned version, const Key& key, Snapshot&& snapshot)
{
    if (version <= 1)
        return;
    const unsigned last = version - 1;
    if (!store.Has(key, last))
        store.Store(key, store.NextFreeVersion(key), last, snapshot());
}

// {VALUE value}
template <class V>
tcl::CObject valueSnapshot(const V& value)
{
    return tcl::CList("VALUE", value);
}
// {VALUE {name ...}}, the names in set order.
tcl::CObject namesSnapshot(const std::set<std::string>& names);

template <class Base>
struct SObserved;
template <class T>
struct SObserved<CObserver<T>> {
    using type = T;
};

// What every undo observer holds: its store and the database's version.
template <class Base, class Store>
class CUndoObserverBase : public Base, private boost::noncopyable {
public:
    using observed_type = typename SObserved<Base>::type;

    CUndoObserverBase(Store* store, const unsigned* version) : m_store(store), m_version(version) {}
    bool mayBeHeld() override { return false; }

protected:
    Store& store() const { return *m_store; }
    unsigned version() const { return *m_version; }

private:
    Store* m_store;
    const unsigned* m_version;
};

// The form undo keeps of an entity: its saved form. The file records have
// a form of their own, declared in filerecordundo.h.
template <class X>
tcl::CObject undoForm(const X& entity)
{
    return entity.GetSaveRepresentation();
}

// Records the entity's saved form before its first change or deletion in a version.
template <class Base, class Store>
class CSnapshotObserver : public CUndoObserverBase<Base, Store> {
public:
    using CUndoObserverBase<Base, Store>::CUndoObserverBase;
    using typename CUndoObserverBase<Base, Store>::observed_type;

    void notify(const observed_type& entity) override
    {
        recordUndo(this->store(), this->version(), entity.GetID(), [&entity] { return undoForm(entity); });
    }
};

// Registered on each entity's before-change notifier.
template <class Base, class Store>
class CBeforeChangeObserver : public CSnapshotObserver<Base, Store> {
public:
    using CSnapshotObserver<Base, Store>::CSnapshotObserver;
};

// Registered on the container's before-delete notifier.
template <class Base, class Store>
class CBeforeDeleteObserver : public CSnapshotObserver<Base, Store> {
public:
    using CSnapshotObserver<Base, Store>::CSnapshotObserver;
};

// Registered on the container's add notifier: above version 1 it records
// that the entity did not exist before the current version and puts the
// before-change observer on it; at version 1 it does nothing at all.
template <class Base, class Store, class BeforeChange>
class CAddObserver : public CUndoObserverBase<Base, Store> {
public:
    using typename CUndoObserverBase<Base, Store>::observed_type;

    CAddObserver(Store* store, const unsigned* version, BeforeChange* beforeChange)
        : CUndoObserverBase<Base, Store>(store, version), m_beforeChange(beforeChange)
    {
    }

    void notify(const observed_type& entity) override
    {
        if (this->version() <= 1)
            return;
        // The general rule: an identifier that comes back after its removal
        // gets its own "did not exist" span instead of losing it.
        recordUndo(this->store(), this->version(), entity.GetID(), [] { return tcl::CObject(); });
        entity.RegisterBeforeChange(m_beforeChange);
    }

private:
    BeforeChange* m_beforeChange;
};

// Registered on a value's change notifier, which announces the value before
// it changes; records {VALUE value} under Key.
template <class Base, class Store, unsigned Key>
class CChangeValueObserver : public CUndoObserverBase<Base, Store> {
public:
    using CUndoObserverBase<Base, Store>::CUndoObserverBase;
    using typename CUndoObserverBase<Base, Store>::observed_type;

    void notify(const observed_type& value) override
    {
        recordUndo(this->store(), this->version(), Key, [&value] { return valueSnapshot(value); });
    }
};

// The undo store of one entity container with its three observers.
template <class X>
struct SUndoSlot : private boost::noncopyable {
    using store_type = CUndoContainer<CID<unsigned, X>>;
    using before_change_type = CBeforeChangeObserver<CObserver<X>, store_type>;
    using before_delete_type = CBeforeDeleteObserver<CObserver<X>, store_type>;
    using add_type = CAddObserver<CObserver<X>, store_type, before_change_type>;

    explicit SUndoSlot(const unsigned& version)
        : beforeChange(&store, &version), beforeDelete(&store, &version), add(&store, &version, &beforeChange)
    {
    }

    store_type store;
    before_change_type beforeChange;
    before_delete_type beforeDelete;
    add_type add;
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
