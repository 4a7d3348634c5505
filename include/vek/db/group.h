#ifndef VEK_DB_GROUP_H
#define VEK_DB_GROUP_H

// What the pin-type groups, signal groups and swap groups of a component
// library have in common: a named group of one component type, saved as a
// list and changed only by Load, held by identifier in a container that also
// finds it by component type and name. The kinds' own headers add their
// members and the kind-named container operations, each a call into this.

#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

namespace detail {
template <class H>
struct SGroupRecord;
template <class X, class C>
struct SGroupContainerRecord;
}  // namespace detail

// The handle part of group kind H. Copies share the group's record.
template <class H>
class CLibraryGroup {
public:
    using id_type = CID<unsigned, H>;

    // Resets name, component type and members (the identifier stays), then
    // reads list, marking its identifier as used; nobody is told. A failure
    // leaves what was reset and read before it.
    void Load(CIDManager& ids, tcl::CObject const& list);
    // The group's list, its member lists written even when empty.
    tcl::CObject GetSaveRepresentation() const;

    id_type const& GetID() const;
    std::string const& GetName() const;
    CID<unsigned, CCompType> const& GetCompTypeID() const;

    // True when the identifiers are equal.
    bool operator==(H const& other) const { return GetID() == other.GetID(); }
    // The before-change notifier; the library never announces on it, since a
    // group changes only by Load.
    void RegisterBeforeChange(CObserver<H>* observer) const;
    void UnRegisterBeforeChange(CObserver<H>* observer) const;

protected:
    using SRecord = detail::SGroupRecord<H>;
    // A new group with the next identifier of the kind, holding members in
    // the record's field (the kind's other member sets stay empty).
    template <class Field, class M>
    CLibraryGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
                  CID<unsigned, CCompType> const& compType, Field field, M const& members);
    // Reads the kind's list into a new record.
    CLibraryGroup(CNotifyManager& notifyManager, CIDManager& idManager, tcl::CObject const& list);
    explicit CLibraryGroup(boost::shared_ptr<SRecord> record);
    CLibraryGroup(CLibraryGroup const&) = default;
    CLibraryGroup& operator=(CLibraryGroup const&) = default;
    ~CLibraryGroup() = default;
    SRecord& Record() const;

private:
    friend struct detail::CRecordAccess;
    boost::shared_ptr<SRecord> m_record;
};

// The container part of group kind X, whose container handle is C. Holds the
// groups by identifier; adds are announced after the insert, removals before
// the erase. Copies share the container's record.
template <class X, class C>
class CLibraryGroupContainer {
public:
    using id_type = CID<unsigned, X>;
    using iterator = CEntityIterator<X>;
    using const_iterator = CEntityConstIterator<X>;

    // Announces the deletion of every group held (identifier order) and
    // empties the container; then builds each group of the plural sub-list of
    // list, in list order, and announces it once it is held. A failure keeps
    // the groups taken in before it; a repeated identifier keeps the first
    // group and announces nothing for the second.
    void Load(tcl::CObject const& list);
    // Nothing when empty; otherwise the plural keyword and each group's list
    // in identifier order.
    tcl::CObject GetSaveRepresentation() const;

protected:
    CLibraryGroupContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    CLibraryGroupContainer(CLibraryGroupContainer const&) = default;
    CLibraryGroupContainer& operator=(CLibraryGroupContainer const&) = default;
    ~CLibraryGroupContainer() = default;

    // Builds one group from its list, takes it in and announces it unless its
    // identifier is held; returns it either way.
    boost::shared_ptr<X> LoadOne(tcl::CObject const& list);
    // Takes the group in and announces it unless its identifier, or its
    // component type together with its exact name, is held (or it is null).
    void Add(boost::shared_ptr<X> const& group);
    // A new group with the next identifier, taken in and announced; empty,
    // and no identifier drawn, when the component type and exact name are held.
    template <class M>
    boost::shared_ptr<X> AddNew(std::string const& name, CID<unsigned, CCompType> const& compType,
                                std::set<M> const& members);
    // When held: announces the group as about to be deleted, then erases it.
    void Remove(id_type const& id);

    iterator Begin();
    iterator End();
    const_iterator Begin() const;
    const_iterator End() const;
    // The group with this identifier, or End().
    iterator Find(id_type const& id);
    const_iterator Find(id_type const& id) const;
    // The first group in identifier order of this component type with exactly
    // this name (letter case counts), or End().
    iterator Find(CID<unsigned, CCompType> const& compType, std::string const& name);
    const_iterator Find(CID<unsigned, CCompType> const& compType, std::string const& name) const;

    // The identifiers, ascending, of the groups that the kind's index KP
    // holds under the key; logarithmic.
    template <class KP>
    std::set<id_type> Indexed(typename KP::stored_type const& key) const;

    // Told after a group is taken in, and before one is erased.
    CNotifier<X>& AddNotifier();
    CNotifier<X>& BeforeDeleteNotifier();

private:
    friend struct detail::CRecordAccess;
    using SRecord = detail::SGroupContainerRecord<X, C>;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
