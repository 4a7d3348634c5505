#ifndef VEK_DATABASE_DETAIL_FILERECORDCONTAINER_H
#define VEK_DATABASE_DETAIL_FILERECORDCONTAINER_H

// The container that the two file records (external files, file net sets)
// share, over the identifier-keyed entity container: records read against the
// reference path of the last load, additions refused for a path already held,
// a notifier that passes each held record's change on, and one coarse change
// notification that carries 0 whenever a record is added or a held one changes.

#include <string>
#include <utility>

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>

#include "model/base/detail/container.h"

namespace vek {
namespace db {
namespace detail {

// Announces 0 on a container's coarse change notifier, whatever it is told.
// O is the observer interface it implements.
template <class O>
class CChangeNotifingObserver;

template <class T>
class CChangeNotifingObserver<CObserver<T>> : public CObserver<T> {
public:
    explicit CChangeNotifingObserver(CNotifier<int>& change) : m_change(&change) {}
    void notify(T const&) override { m_change->Notify(0); }

private:
    CNotifier<int>* m_change;
};

// Registered on a record's change notifier: passes the record on to the
// container's notifier of changed records.
template <class X>
class CChangeForwarder : public CObserver<X> {
public:
    explicit CChangeForwarder(CNotifier<X>& target) : m_target(&target) {}
    void notify(X const& record) override { m_target->Notify(record); }

private:
    CNotifier<X>* m_target;
};

// The second key of a file record: its path, equal element by element with
// case (boost::filesystem::path equality), never as plain text; indexed in
// the order of path::compare, which that equality is.
template <class X>
struct SFilePathKey : SIndexedKey<SFilePathKey<X>, X> {
    using key_type = boost::filesystem::path;
    using stored_type = boost::filesystem::path;
    static boost::filesystem::path const& KeyOf(X const& x) { return x.GetFilePath(); }
    static bool Same(key_type const& a, key_type const& b) { return a == b; }
    static key_type const& Store(key_type const& key) { return key; }
    static bool Less(key_type const& a, key_type const& b) { return a.compare(b) < 0; }
};

// Defined with the records of the two kinds.
template <>
CKeyWatch& SKeyWatchOf<CExternalFile>::Get(CExternalFile const& record);
template <>
CKeyWatch& SKeyWatchOf<CFileNetSet>::Get(CFileNetSet const& record);

template <class X>
struct SFileRecordPolicy : SContainerPolicy {
    using key = SFilePathKey<X>;
};

// X is the record handle (constructors X(nm, ids, path, values..., reference
// path) and X(nm, ids, list, reference path)); Forwarder the observer class
// that passes a record's change on, a CChangeForwarder<X>.
template <class X, class Forwarder = CChangeForwarder<X>>
class CFileRecordContainer {
public:
    using id_type = CID<unsigned, X>;
    using pointer = boost::shared_ptr<X>;
    using iterator = CEntityIterator<X>;
    using const_iterator = CEntityConstIterator<X>;

    // The relays are registered first, so they run before any other observer.
    CFileRecordContainer(CNotifyManager& nm, CIDManager& ids, char const* plural, char const* singular)
        : m_records(nm, ids, plural, singular),
          m_change(nm),
          m_changeRecord(nm),
          m_remove(nm),
          m_addRelay(m_change),
          m_changeRelay(m_change),
          m_removeRelay(m_change),
          m_forwarder(m_changeRecord)
    {
        m_records.RegisterAdd(&m_addRelay);
        m_changeRecord.Register(&m_changeRelay);
        m_remove.Register(&m_removeRelay);
    }
    CFileRecordContainer(CFileRecordContainer const&) = delete;
    CFileRecordContainer& operator=(CFileRecordContainer const&) = delete;

    // Keeps the reference path, announces and drops every record held, then
    // takes in each record of the list read against that path.
    void Load(tcl::CObject const& list, std::string const& referencePath)
    {
        m_referencePath = referencePath;
        m_records.Load(list, ReadingWith(Builder()), Hook());
    }
    pointer LoadOne(tcl::CObject const& element) { return LoadOneWith(element, Builder()); }
    // One record built by make(notify manager, ID manager, element, reference
    // path of the last load), taken in and announced.
    template <class Make>
    pointer LoadOneWith(tcl::CObject const& element, Make&& make)
    {
        return m_records.LoadOne(element, ReadingWith(std::forward<Make>(make)), Hook());
    }

    // A new record X(nm, ids, path, values..., "") taken in and announced;
    // empty, and no identifier drawn, when a record with an equal path is held.
    template <class... Values>
    pointer AddNew(boost::filesystem::path const& path, Values&&... values)
    {
        if (m_records.FindByKey(path) != m_records.End())
            return pointer();
        pointer const record = boost::make_shared<X>(m_records.NotifyManager(), m_records.IdManager(), path,
                                                     std::forward<Values>(values)..., std::string());
        return m_records.Insert(record, true, Hook());
    }
    void Remove(id_type const& id) { m_records.Remove(id); }
    void ClearSilently() { m_records.ClearSilently(); }

    // Each record written, and left, against the given reference path.
    tcl::CObject GetSaveRepresentation(std::string const& referencePath) const
    {
        return m_records.GetSaveRepresentation(
            [&referencePath](X const& x) { return x.GetSaveRepresentation(referencePath); });
    }

    iterator Begin() { return m_records.Begin(); }
    iterator End() { return m_records.End(); }
    const_iterator Begin() const { return m_records.Begin(); }
    const_iterator End() const { return m_records.End(); }
    iterator Find(id_type const& id) { return m_records.Find(id); }
    const_iterator Find(id_type const& id) const { return m_records.Find(id); }
    iterator Find(boost::filesystem::path const& path) { return m_records.FindByKey(path); }
    const_iterator Find(boost::filesystem::path const& path) const { return m_records.FindByKey(path); }
    template <class Pred>
    iterator FindIf(Pred&& pred)
    {
        return m_records.FindIf(std::forward<Pred>(pred));
    }

    void RegisterChange(CObserver<int>* o) { m_change.Register(o); }
    void UnRegisterChange(CObserver<int>* o) { m_change.UnRegister(o); }
    void RegisterAdd(CObserver<X>* o) { m_records.RegisterAdd(o); }
    void UnRegisterAdd(CObserver<X>* o) { m_records.UnRegisterAdd(o); }
    void RegisterChangeRecord(CObserver<X>* o) { m_changeRecord.Register(o); }
    void UnRegisterChangeRecord(CObserver<X>* o) { m_changeRecord.UnRegister(o); }
    void RegisterBeforeDelete(CObserver<X>* o) { m_records.RegisterBeforeDelete(o); }
    void UnRegisterBeforeDelete(CObserver<X>* o) { m_records.UnRegisterBeforeDelete(o); }
    void RegisterRemove(CObserver<id_type>* o) { m_remove.Register(o); }
    void UnRegisterRemove(CObserver<id_type>* o) { m_remove.UnRegister(o); }

private:
    // The record of a list in the file.
    static auto Builder()
    {
        return [](CNotifyManager& nm, CIDManager& ids, tcl::CObject const& element, std::string const& reference) {
            return boost::make_shared<X>(nm, ids, element, reference);
        };
    }
    // What the entity container builds each record with: make, given the
    // managers and the reference path of the last load.
    template <class Make>
    auto ReadingWith(Make make)
    {
        return [this, make](tcl::CObject const& element) {
            return make(m_records.NotifyManager(), m_records.IdManager(), element, m_referencePath);
        };
    }
    // Run on each record taken in, before its add announcement. The forwarder
    // stays on a record that leaves; the notifier skips it once it is gone.
    auto Hook()
    {
        return [this](pointer const& record) { record->RegisterChange(&m_forwarder); };
    }

    CEntityContainer<X, SFileRecordPolicy<X>> m_records;
    std::string m_referencePath;
    CNotifier<int> m_change;
    CNotifier<X> m_changeRecord;
    // Nothing announces on it: removals are told before the erase only.
    CNotifier<id_type> m_remove;
    CChangeNotifingObserver<CObserver<X>> m_addRelay;
    CChangeNotifingObserver<CObserver<X>> m_changeRelay;
    CChangeNotifingObserver<CObserver<id_type>> m_removeRelay;
    Forwarder m_forwarder;
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
