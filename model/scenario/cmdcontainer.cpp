/*
 * Holds the scenario commands of one kind behind a handle whose shared record contains an entity
 * container and a pointer to the set's index generator. Calls are forwarded to that container, and
 * loading builds each command through Builder(), which adds the managers and the index generator
 * to the list being read. Load, Insert and Remove first take their own share of the record,
 * because observers may run during them. The template is instantiated at the end for each command
 * kind.
 */
#include <vek/db/cmdcontainer.h>

#include <utility>

#include "model/base/detail/container.h"
#include "model/scenario/detail/cmdkind.h"

namespace vek {
namespace db {
namespace detail {

// Before-add ahead of the insert; the single-command load tells nobody.
struct SCmdContainerPolicy : SContainerPolicy {
    static constexpr EAddAnnouncement cAdd = EAddAnnouncement::eBeforeInsert;
    static constexpr bool cLoadOneAnnounces = false;
};

template <class Cmd>
struct SCmdContainerRecord : CRecordBase<CCmdContainerBase<Cmd>> {
    // The keywords come from the kind's row: for CMoveCmd the whole set is MOVE_COMMANDS and a
    // single entry MOVE_COMMAND.
    SCmdContainerRecord(CNotifyManager& nm, CIDManager& ids, typename Cmd::index_generator& index)
        : m_index(&index), m_commands(nm, ids, kindOf<Cmd>().plural, cmdFormatOf<Cmd>().Keyword().c_str())
    {
    }
    // A command read from its list with the set's index generator.
    auto Builder()
    {
        // Captures a bare this, so the record has to outlive the returned function; in Load the
        // local share sees to that.
        return [this](tcl::CObject const& list) {
            return boost::make_shared<Cmd>(m_commands.NotifyManager(), m_commands.IdManager(), *m_index, list);
        };
    }

    // Not owned: the generator must live at least as long as this record.
    typename Cmd::index_generator* m_index;
    CEntityContainer<Cmd, SCmdContainerPolicy> m_commands;
};

template <class Cmd>
CCmdContainerBase<Cmd>::CCmdContainerBase(CNotifyManager& nm, CIDManager& ids, index_generator& index)
    : m_record(boost::make_shared<SCmdContainerRecord<Cmd>>(nm, ids, index))
{
}

template <class Cmd>
void CCmdContainerBase<Cmd>::Load(tcl::CObject const& setList)
{
    // Our own share: an observer may drop the last handle meanwhile.
    auto const rec = m_record;
    rec->m_commands.Load(setList, rec->Builder());
}

template <class Cmd>
tcl::CObject CCmdContainerBase<Cmd>::GetSaveRepresentation() const
{
    return m_record->m_commands.GetSaveRepresentation();
}

template <class Cmd>
auto CCmdContainerBase<Cmd>::LoadOne(tcl::CObject const& list) -> pointer
{
    // Needs no share of its own, since the policy keeps a single load from announcing anything.
    return m_record->m_commands.LoadOne(list, m_record->Builder());
}

template <class Cmd>
auto CCmdContainerBase<Cmd>::Insert(pointer const& cmd) -> pointer
{
    // As in Load, a before-add observer may release the last handle, so the member isn't touched
    // after this line.
    auto const rec = m_record;
    rec->m_commands.TakeIn(cmd, true);
    return cmd;
}

template <class Cmd>
void CCmdContainerBase<Cmd>::Remove(typename Cmd::id_type const& id)
{
    // Guards against a before-delete observer that releases the handle.
    auto const rec = m_record;
    rec->m_commands.Remove(id);
}

template <class Cmd>
bool CCmdContainerBase<Cmd>::Empty() const
{
    return m_record->m_commands.Empty();
}

template <class Cmd>
auto CCmdContainerBase<Cmd>::Begin() -> iterator
{
    return m_record->m_commands.Begin();
}
template <class Cmd>
auto CCmdContainerBase<Cmd>::End() -> iterator
{
    return m_record->m_commands.End();
}
template <class Cmd>
auto CCmdContainerBase<Cmd>::Begin() const -> const_iterator
{
    // Constness doesn't pass through the shared pointer, so without as_const this would pick the
    // container's non-const Begin().
    return std::as_const(m_record->m_commands).Begin();
}
template <class Cmd>
auto CCmdContainerBase<Cmd>::End() const -> const_iterator
{
    return std::as_const(m_record->m_commands).End();
}
template <class Cmd>
auto CCmdContainerBase<Cmd>::Find(typename Cmd::id_type const& id) -> iterator
{
    return m_record->m_commands.Find(id);
}
template <class Cmd>
auto CCmdContainerBase<Cmd>::Find(typename Cmd::id_type const& id) const -> const_iterator
{
    return std::as_const(m_record->m_commands).Find(id);
}

template <class Cmd>
CNotifier<Cmd>& CCmdContainerBase<Cmd>::BeforeAdd() const
{
    // The policy announces ahead of the insert, which makes the container's add notifier the
    // before-add one.
    return m_record->m_commands.AddNotifier();
}
template <class Cmd>
CNotifier<Cmd>& CCmdContainerBase<Cmd>::BeforeDelete() const
{
    return m_record->m_commands.BeforeDeleteNotifier();
}

template <class Cmd>
CNotifyManager& CCmdContainerBase<Cmd>::NotifyManager() const
{
    return m_record->m_commands.NotifyManager();
}
template <class Cmd>
CIDManager& CCmdContainerBase<Cmd>::IdManager() const
{
    return m_record->m_commands.IdManager();
}
template <class Cmd>
auto CCmdContainerBase<Cmd>::IndexGenerator() const -> index_generator&
{
    return *m_record->m_index;
}

// The member definitions are in this source, so a new command kind needs a line here besides its
// values and row in cmdkind.h.
template class CCmdContainerBase<CMoveCmd>;
template class CCmdContainerBase<CPlaceCmd>;
template class CCmdContainerBase<CRotateCmd>;
template class CCmdContainerBase<CMirrorCmd>;
template class CCmdContainerBase<CAssignCmd>;
template class CCmdContainerBase<CSwapAssignmentCmd>;

}  // namespace detail
}  // namespace db
}  // namespace vek
