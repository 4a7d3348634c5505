#ifndef VEK_MODEL_LIBRARY_GROUPKIND_H
#define VEK_MODEL_LIBRARY_GROUPKIND_H

// The one implementation of the pin-type, signal and swap groups. A kind is
// described by a table in its source: the fields it holds besides identifier,
// name and component type, and the specialization SGroupKind<H>:
//
//     struct SPinTypeGroupFields : SGroupFields {
//         std::set<CID<unsigned, CPinType>> m_pinTypes;
//     };
//     template <>
//     struct SGroupKind<CPinTypeGroup> {
//         static constexpr char const* cPlural = "PIN_TYPE_GROUPS";
//         using SFields = SPinTypeGroupFields;
//         // keyword, entity named in error texts, rows before and after COMP_TYPE_ID
//         static auto Format() { return groupFormat<CPinTypeGroup>("PIN_TYPE_GROUP", "PIN_TYPE_GROUP",
//             rows(), rows(idList("PIN_TYPES", &SFields::m_pinTypes).Optional())); }
//     };
//
// Everything else (record, reader, writer, container and its choices) is
// written once here; the kind's source instantiates CLibraryGroup<H> and
// CLibraryGroupContainer<H, C> after its own members.

#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/group.h>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/keyindex.h"
#include "model/base/detail/pool.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {
namespace detail {

// The table of group kind H; see above.
template <class H>
struct SGroupKind;

// The fields every group kind has besides its identifier.
struct SGroupFields {
    std::string m_name;
    CID<unsigned, CCompType> m_compType;
};

// Owner, notify manager, before-change notifier, identifier (0 until set),
// then the kind's fields at their initial values.
template <class H>
struct SGroupRecord : CEntityRecord<H>, SGroupKind<H>::SFields {
    using fields_type = typename SGroupKind<H>::SFields;

    explicit SGroupRecord(CNotifyManager& notifyManager) : CEntityRecord<H>(notifyManager) {}

    // Every field except the identifier back to its initial value.
    void Reset() { static_cast<fields_type&>(*this) = fields_type(); }

    // The containers that index this group; its Load changes its keys.
    CKeyWatch m_keyWatch;
};

// A group's record is complete wherever its kind is built.
template <class H>
struct SKeyWatchOf<H, std::enable_if_t<std::is_base_of<CLibraryGroup<H>, H>::value>> {
    static CKeyWatch& Get(H const& group) { return CRecordAccess::Record(group).m_keyWatch; }
};

// ---- The list format --------------------------------------------------------

// A row whose error texts name another entity than its format does.
template <class Field>
class CRenamedField {
public:
    CRenamedField(Field field, char const* entity) : m_field(std::move(field)), m_entity(entity) {}
    template <class Rec, class Marks>
    void Read(Rec& rec, tcl::CObject const& list, std::string const&, Marks const& marks) const
    {
        m_field.Read(rec, list, m_entity, marks);
    }
    template <class Rec>
    void Write(Rec const& rec, tcl::CObject& out) const
    {
        m_field.Write(rec, out);
    }

private:
    Field m_field;
    std::string m_entity;
};
template <class Field>
CRenamedField<Field> reportedAs(char const* entity, Field field)
{
    return CRenamedField<Field>(std::move(field), entity);
}

// The kind's own rows, read and written before or after "COMP_TYPE_ID".
template <class... Fields>
std::tuple<Fields...> rows(Fields... fields)
{
    return std::tuple<Fields...>(std::move(fields)...);
}

// {KEYWORD {ID n} {NAME s} before... {COMP_TYPE_ID n} after...}: identifier
// and component type as identifiers, the name as it stands; all three required.
template <class H, class... Before, class... After>
auto groupFormat(char const* keyword, char const* entity, std::tuple<Before...> before, std::tuple<After...> after)
{
    return std::apply(
        [&](Before&... b) {
            return std::apply(
                [&](After&... a) {
                    return listFormat(keyword, entity, ownId("ID", &CEntityRecord<H>::m_id),
                                      text("NAME", &SGroupFields::m_name), std::move(b)...,
                                      id("COMP_TYPE_ID", &SGroupFields::m_compType), std::move(a)...);
                },
                after);
        },
        before);
}

// ---- Reading and writing a group ---------------------------------------------

// The list format of the kind, built once.
template <class H>
auto const& groupFormatOf()
{
    static auto const format = SGroupKind<H>::Format();
    return format;
}

// Reads the kind's list into the record in table order, marking the
// identifier as used on the kind's generator.
template <class H>
void readGroup(SGroupRecord<H>& record, CIDManager& ids, tcl::CObject const& list)
{
    groupFormatOf<H>().Read(record, list, CIdManagerMarks{ids});
}

// ---- The container -----------------------------------------------------------

// The second key of every group container: component type and exact name.
struct SGroupKey {
    CID<unsigned, CCompType> const& compType;
    std::string const& name;
};
template <class X>
struct SCompTypeAndName : SIndexedKey<SCompTypeAndName<X>, X> {
    using key_type = SGroupKey;
    using stored_type = std::pair<unsigned, std::string>;
    static SGroupKey KeyOf(X const& x) { return SGroupKey{x.GetCompTypeID(), x.GetName()}; }
    static bool Same(SGroupKey const& a, SGroupKey const& b) { return a.compType == b.compType && a.name == b.name; }
    static stored_type Store(SGroupKey const& key)
    {
        return stored_type(static_cast<unsigned>(key.compType), key.name);
    }
    static bool Less(stored_type const& a, stored_type const& b) { return a < b; }
};

// The set type of a member pointer to a kind's field.
template <class M>
struct SMemberSet;
template <class Set, class Fields>
struct SMemberSet<Set Fields::*> {
    using type = Set;
};

// An index of the groups of kind X by the members of one of their sets
// (Member, a pointer to a field of the kind): each group under each member,
// together with its component type when ByCompType.
template <class X, auto Member, bool ByCompType = false>
struct SMemberIndex {
    using member_type = typename SMemberSet<decltype(Member)>::type::value_type;
    using stored_type = std::conditional_t<ByCompType, std::pair<unsigned, member_type>, member_type>;

    static stored_type Key(CID<unsigned, CCompType> const& compType, member_type const& member)
    {
        if constexpr (ByCompType)
            return stored_type(static_cast<unsigned>(compType), member);
        else
            return member;
    }
    template <class F>
    static void ForEachKey(X const& x, F&& f)
    {
        auto const& record = CRecordAccess::Record(x);
        for (member_type const& member : record.*Member)
            f(Key(record.m_compType, member));
    }
    static bool Less(stored_type const& a, stored_type const& b) { return a < b; }
};

// Add after the insert (also for single loads); both adds refuse a held
// component type with the exact name. The kind's lookups index its members.
template <class X>
struct SGroupPolicy : SContainerPolicy {
    static constexpr auto cDuplicates = EDuplicateTest::eIdOrKey;
    static constexpr bool cNewRefusesHeldKey = true;
    using key = SCompTypeAndName<X>;
    using lookups = typename SGroupKind<X>::lookups;
};

template <class X, class C>
struct SGroupContainerRecord : CRecordBase<C> {
    SGroupContainerRecord(CNotifyManager& notifyManager, CIDManager& ids)
        : m_groups(notifyManager, ids, SGroupKind<X>::cPlural, groupFormatOf<X>().Keyword().c_str())
    {
    }
    CEntityContainer<X, SGroupPolicy<X>> m_groups;
};

}  // namespace detail

// ---- CLibraryGroup -------------------------------------------------------------

template <class H>
template <class Field, class M>
CLibraryGroup<H>::CLibraryGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
                                CID<unsigned, CCompType> const& compType, Field field, M const& members)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager))
{
    m_record->m_id = idManager.GetIdGenerator<H>().GetNextID(true);
    m_record->m_name = name;
    m_record->m_compType = compType;
    (*m_record).*field = members;
}

template <class H>
CLibraryGroup<H>::CLibraryGroup(CNotifyManager& notifyManager, CIDManager& idManager, tcl::CObject const& list)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager))
{
    detail::readGroup(*m_record, idManager, list);
}

template <class H>
CLibraryGroup<H>::CLibraryGroup(boost::shared_ptr<SRecord> record) : m_record(std::move(record))
{
}

template <class H>
typename CLibraryGroup<H>::SRecord& CLibraryGroup<H>::Record() const
{
    return *m_record;
}

template <class H>
void CLibraryGroup<H>::Load(CIDManager& ids, tcl::CObject const& list)
{
    detail::CKeyChange const change(m_record->m_keyWatch);
    m_record->Reset();
    detail::readGroup(*m_record, ids, list);
}

template <class H>
tcl::CObject CLibraryGroup<H>::GetSaveRepresentation() const
{
    return detail::groupFormatOf<H>().Write(*m_record);
}

template <class H>
typename CLibraryGroup<H>::id_type const& CLibraryGroup<H>::GetID() const
{
    return m_record->m_id;
}

template <class H>
std::string const& CLibraryGroup<H>::GetName() const
{
    return m_record->m_name;
}

template <class H>
CID<unsigned, CCompType> const& CLibraryGroup<H>::GetCompTypeID() const
{
    return m_record->m_compType;
}

template <class H>
void CLibraryGroup<H>::RegisterBeforeChange(CObserver<H>* observer) const
{
    m_record->m_beforeChange.Register(observer);
}

template <class H>
void CLibraryGroup<H>::UnRegisterBeforeChange(CObserver<H>* observer) const
{
    m_record->m_beforeChange.UnRegister(observer);
}

// ---- CLibraryGroupContainer ----------------------------------------------------

template <class X, class C>
CLibraryGroupContainer<X, C>::CLibraryGroupContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager))
{
}

template <class X, class C>
void CLibraryGroupContainer<X, C>::Load(tcl::CObject const& list)
{
    m_record->m_groups.Load(list);
}

template <class X, class C>
tcl::CObject CLibraryGroupContainer<X, C>::GetSaveRepresentation() const
{
    return m_record->m_groups.GetSaveRepresentation();
}

template <class X, class C>
boost::shared_ptr<X> CLibraryGroupContainer<X, C>::LoadOne(tcl::CObject const& list)
{
    return m_record->m_groups.LoadOne(list);
}

template <class X, class C>
void CLibraryGroupContainer<X, C>::Add(boost::shared_ptr<X> const& group)
{
    m_record->m_groups.Add(group);
}

template <class X, class C>
template <class M>
boost::shared_ptr<X> CLibraryGroupContainer<X, C>::AddNew(std::string const& name,
                                                          CID<unsigned, CCompType> const& compType,
                                                          std::set<M> const& members)
{
    return m_record->m_groups.AddNewUnlessHeld(detail::SGroupKey{compType, name}, name, compType, members);
}

template <class X, class C>
void CLibraryGroupContainer<X, C>::Remove(id_type const& id)
{
    m_record->m_groups.Remove(id);
}

template <class X, class C>
typename CLibraryGroupContainer<X, C>::iterator CLibraryGroupContainer<X, C>::Begin()
{
    return m_record->m_groups.Begin();
}

template <class X, class C>
typename CLibraryGroupContainer<X, C>::iterator CLibraryGroupContainer<X, C>::End()
{
    return m_record->m_groups.End();
}

template <class X, class C>
typename CLibraryGroupContainer<X, C>::const_iterator CLibraryGroupContainer<X, C>::Begin() const
{
    return std::as_const(m_record->m_groups).Begin();
}

template <class X, class C>
typename CLibraryGroupContainer<X, C>::const_iterator CLibraryGroupContainer<X, C>::End() const
{
    return std::as_const(m_record->m_groups).End();
}

template <class X, class C>
typename CLibraryGroupContainer<X, C>::iterator CLibraryGroupContainer<X, C>::Find(id_type const& id)
{
    return m_record->m_groups.Find(id);
}

template <class X, class C>
typename CLibraryGroupContainer<X, C>::const_iterator CLibraryGroupContainer<X, C>::Find(id_type const& id) const
{
    return std::as_const(m_record->m_groups).Find(id);
}

template <class X, class C>
typename CLibraryGroupContainer<X, C>::iterator CLibraryGroupContainer<X, C>::Find(
    CID<unsigned, CCompType> const& compType, std::string const& name)
{
    return m_record->m_groups.FindByKey(detail::SGroupKey{compType, name});
}

template <class X, class C>
typename CLibraryGroupContainer<X, C>::const_iterator CLibraryGroupContainer<X, C>::Find(
    CID<unsigned, CCompType> const& compType, std::string const& name) const
{
    return std::as_const(m_record->m_groups).FindByKey(detail::SGroupKey{compType, name});
}

template <class X, class C>
template <class KP>
std::set<typename CLibraryGroupContainer<X, C>::id_type> CLibraryGroupContainer<X, C>::Indexed(
    typename KP::stored_type const& key) const
{
    std::set<id_type> out;
    std::as_const(m_record->m_groups).template ForEachIndexed<KP>(key, [&out](const_iterator it) {
        out.insert(out.end(), (*it)->GetID());
        return true;
    });
    return out;
}

template <class X, class C>
CNotifier<X>& CLibraryGroupContainer<X, C>::AddNotifier()
{
    return m_record->m_groups.AddNotifier();
}

template <class X, class C>
CNotifier<X>& CLibraryGroupContainer<X, C>::BeforeDeleteNotifier()
{
    return m_record->m_groups.BeforeDeleteNotifier();
}

}  // namespace db
}  // namespace vek

#endif
