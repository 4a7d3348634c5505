#include <vek/db/unravelcmdsetcontainer.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/savelist.h"
#include "model/scenario/detail/fieldnotifier.h"

namespace vek {
namespace db {

const std::string CUnravelCmdSetContainer::cEmptyCmdSetName = "Initial Scenario";

namespace {

// Add after the insert; the single-set load tells nobody.
struct SCmdSetPolicy : detail::SContainerPolicy {
    static constexpr bool cLoadOneAnnounces = false;
};

char const* const cPlural = "UNRAVEL_CMD_SETS";
char const* const cCurrentKey = "CURRENT_CMD_SET_ID";

// Goes by the name, not the ID; saving and clearing both use this test to tell the initial set
// from the rest.
bool isInitialName(CUnravelCmdSet const& set) { return set.GetName() == CUnravelCmdSetContainer::cEmptyCmdSetName; }

}  // namespace

struct CUnravelCmdSetContainer::SRecord : detail::CRecordBase<CUnravelCmdSetContainer> {
    SRecord(CNotifyManager& nm, CIDManager& ids)
        : m_notifyManager(&nm), m_ids(&ids), m_setCurrent(nm), m_sets(nm, ids, cPlural, "UNRAVEL_CMD_SET")
    {
    }

    boost::shared_ptr<CUnravelCmdSet> Read(tcl::CObject const& list) const
    {
        return boost::make_shared<CUnravelCmdSet>(*m_notifyManager, *m_ids, list);
    }
    CID<unsigned, CUnravelCmdSet> const& InitialID() const { return m_initial->GetID(); }
    // Whether a set read fills the initial set, put back by the load: it has
    // its ID while the initial set still has its built-in name. Under that
    // name the initial set is never saved, so the set read is the renamed
    // initial set of the database that saved it; dropping it, as any other
    // set with a held ID is dropped, would lose it.
    bool FillsInitial(CUnravelCmdSet const& read) const
    {
        return read.GetID() == InitialID() && isInitialName(*m_initial);
    }

    // The stored current ID, sharing the record, for the set-current notifier.
    static boost::shared_ptr<CID<unsigned, CUnravelCmdSet> const> CurrentField(boost::shared_ptr<SRecord> const& rec)
    {
        // The aliasing constructor copies nothing: the pointer refers to m_current but shares
        // ownership of the whole record, which also holds the notifier. That is what
        // CFieldNotifier::Notify needs to keep itself alive while it runs.
        return boost::shared_ptr<CID<unsigned, CUnravelCmdSet> const>(rec, &rec->m_current);
    }

    // A plain pointer: the notify manager must outlive the record, as CFieldNotifier also demands.
    CNotifyManager* m_notifyManager;
    CIDManager* m_ids;
    detail::CFieldNotifier<CID<unsigned, CUnravelCmdSet>> m_setCurrent;
    detail::CEntityContainer<CUnravelCmdSet, SCmdSetPolicy> m_sets;
    // Kept for the container's whole life, also while not in the map.
    boost::shared_ptr<CUnravelCmdSet> m_initial;
    CID<unsigned, CUnravelCmdSet> m_current;
};

CUnravelCmdSetContainer::CUnravelCmdSetContainer(CNotifyManager& nm, CIDManager& ids)
    : m_record(boost::make_shared<SRecord>(nm, ids))
{
    // The initial set must be stored before the next line, since InitialID reads through
    // m_initial. No observer can be registered yet, so nobody hears of this addition.
    m_record->m_initial = AddCmdSet(cEmptyCmdSetName);
    m_record->m_current = m_record->InitialID();
}

boost::shared_ptr<CUnravelCmdSet> CUnravelCmdSetContainer::AddCmdSet(std::string name)
{
    // Our own share: an observer may drop the last handle meanwhile.
    auto const rec = m_record;
    // The name is not compared with those of the existing sets; each new set is told apart by its
    // own ID.
    auto set = boost::make_shared<CUnravelCmdSet>(*rec->m_notifyManager, *rec->m_ids, name);
    rec->m_sets.TakeIn(set, true);
    return set;
}

boost::shared_ptr<CUnravelCmdSet> CUnravelCmdSetContainer::LoadCmdSet(tcl::CObject const& list)
{
    return m_record->m_sets.LoadOne(list, [this](tcl::CObject const& l) { return m_record->Read(l); });
}

void CUnravelCmdSetContainer::RemoveCmdSet(CID<unsigned, CUnravelCmdSet> const& id)
{
    // Holds the record while observers run, for the same reason as in AddCmdSet.
    auto const rec = m_record;
    rec->m_sets.Remove(id);
}

void CUnravelCmdSetContainer::SetCurrentCmdSet(CID<unsigned, CUnravelCmdSet> const& id)
{
    // A copy: id may be the stored field itself, which an observer may change.
    CID<unsigned, CUnravelCmdSet> const next = id;
    auto const rec = m_record;
    // Announced before the store: if the current ID is 1 and next is 3, an observer told at once
    // receives 1, while a held announcement fired after the store reads 3. Setting the ID that is
    // already current is announced too.
    rec->m_setCurrent.Notify(SRecord::CurrentField(rec));
    rec->m_current = next;
}

// The result refers to the stored field, so it shows later changes; a caller who needs the ID as
// it is now must copy it.
CID<unsigned, CUnravelCmdSet> const& CUnravelCmdSetContainer::GetCurrentCmdSet() const { return m_record->m_current; }

CUnravelCmdSetContainer::iterator CUnravelCmdSetContainer::CmdSetBegin() { return m_record->m_sets.Begin(); }
CUnravelCmdSetContainer::iterator CUnravelCmdSetContainer::CmdSetEnd() { return m_record->m_sets.End(); }
CUnravelCmdSetContainer::const_iterator CUnravelCmdSetContainer::CmdSetBegin() const
{
    // A const method does not make the record behind the shared pointer const, so as_const is
    // needed to pick the const overload and its const_iterator.
    return std::as_const(m_record->m_sets).Begin();
}
CUnravelCmdSetContainer::const_iterator CUnravelCmdSetContainer::CmdSetEnd() const
{
    return std::as_const(m_record->m_sets).End();
}
CUnravelCmdSetContainer::iterator CUnravelCmdSetContainer::GetCmdSet(CID<unsigned, CUnravelCmdSet> const& id)
{
    return m_record->m_sets.Find(id);
}
CUnravelCmdSetContainer::const_iterator CUnravelCmdSetContainer::GetCmdSet(
    CID<unsigned, CUnravelCmdSet> const& id) const
{
    return std::as_const(m_record->m_sets).Find(id);
}
CUnravelCmdSetContainer::iterator CUnravelCmdSetContainer::GetCmdSet(std::string const& name)
{
    return m_record->m_sets.FindIf([&name](CUnravelCmdSet const& set) { return set.GetName() == name; });
}
CUnravelCmdSetContainer::const_iterator CUnravelCmdSetContainer::GetCmdSet(std::string const& name) const
{
    return std::as_const(m_record->m_sets).FindIf([&name](CUnravelCmdSet const& set) { return set.GetName() == name; });
}

tcl::CObject CUnravelCmdSetContainer::GetSaveRepresentation() const
{
    SRecord const& rec = *m_record;
    // Without sets the result is an empty object. With the initial set alone it is still a list,
    // holding just the keyword.
    if (rec.m_sets.Empty())
        return tcl::CObject();
    tcl::CObject out = tcl::CList(cPlural);
    for (auto const& entry : rec.m_sets.Map())
        if (!isInitialName(*entry.second))
            out.push_back(entry.second->GetSaveRepresentation());
    // The initial set is not saved, so its ID is not written either, and Load takes a missing key
    // to mean the initial set. With initial set 1 and another set 2, the key is written when 2 is
    // current and left out when 1 is.
    if (rec.m_current != rec.InitialID())
        out.push_back(tcl::CList(cCurrentKey, static_cast<unsigned>(rec.m_current)));
    return out;
}

void CUnravelCmdSetContainer::Load(tcl::CObject const& section)
{
    auto const share = m_record;
    SRecord& rec = *share;
    // The initial set leaves unannounced.
    rec.m_sets.AnnounceAndClear([](CUnravelCmdSet const& set) { return !isInitialName(set); });
    rec.m_sets.TakeIn(rec.m_initial, false);

    tcl::CObject sets;
    if (!detail::optionalList(sets, section, cPlural))
        return;
    detail::forEachElement(sets, rec.m_sets.SingularKeyword(), [&rec](tcl::CObject const& element) {
        auto const set = rec.Read(element);
        if (!rec.FillsInitial(*set))
            rec.m_sets.TakeIn(set, true);
        else
            rec.m_initial->Load(*rec.m_ids, element);
    });

    // Read first: a bad one leaves the current set as it was, unannounced.
    std::string const text = tcl::ListFile::OptionalString(cCurrentKey, sets);
    CID<unsigned, CUnravelCmdSet> const read = detail::readIdentifier(text, cCurrentKey, sets);
    rec.m_setCurrent.Notify(SRecord::CurrentField(share));
    rec.m_current = !text.empty() && rec.m_sets.Holds(read) ? read : rec.InitialID();
}

void CUnravelCmdSetContainer::RegisterSetCurrentCmdSet(CObserver<CID<unsigned, CUnravelCmdSet>>* observer)
{
    m_record->m_setCurrent.Register(observer);
}
void CUnravelCmdSetContainer::UnRegisterSetCurrentCmdSet(CObserver<CID<unsigned, CUnravelCmdSet>>* observer)
{
    m_record->m_setCurrent.UnRegister(observer);
}
void CUnravelCmdSetContainer::RegisterAddCmdSet(CObserver<CUnravelCmdSet>* observer)
{
    m_record->m_sets.RegisterAdd(observer);
}
void CUnravelCmdSetContainer::UnRegisterAddCmdSet(CObserver<CUnravelCmdSet>* observer)
{
    m_record->m_sets.UnRegisterAdd(observer);
}
void CUnravelCmdSetContainer::RegisterBeforeDeleteCmdSet(CObserver<CUnravelCmdSet>* observer)
{
    m_record->m_sets.RegisterBeforeDelete(observer);
}
void CUnravelCmdSetContainer::UnRegisterBeforeDeleteCmdSet(CObserver<CUnravelCmdSet>* observer)
{
    m_record->m_sets.UnRegisterBeforeDelete(observer);
}

}  // namespace db
}  // namespace vek
