/*
 * Implements a record that ties a set of nets to a file path, and the container that holds such
 * records. The record inherits id, path and observer handling from detail::CFileRecord and adds
 * one ordered set of net ids. Reading and writing share a format description, and edits go through
 * Change so that observers can follow them. The container hands its calls to a
 * CFileRecordContainer, whose forwarder passes a held set's change on to the container's
 * observers.
 */
#include <vek/db/filenetset.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "database/detail/filerecord.h"
#include "database/detail/filerecordcontainer.h"

namespace vek {
namespace db {

// ---- The record ---------------------------------------------------------------

struct CFileNetSet::SRecord : detail::CFileRecord<CFileNetSet, SRecord> {
    using CFileRecord::CFileRecord;

    // NETS may be absent from a list, so the nets have to be emptied apart from reading them;
    // otherwise a record loaded again could keep its former nets.
    void ResetOwnFields() { m_nets.clear(); }
    // {NETS id ...}: optional when read, always written, ascending.
    template <detail::EPathForm Form>
    static auto const& Format()
    {
        // The pointer to member lets one description serve both reading and writing. It is built
        // on first use, once for each path form, and then shared.
        static auto const f = detail::fileRecordFormat<CFileNetSet, Form>(
            "FILE_NET_SET", detail::idList("NETS", &SRecord::m_nets).Optional());
        return f;
    }

    // Holds ids, not nets, so a set does not keep a net alive. Adding 7, 3 and 7 again leaves 3
    // and 7, and they are saved in that order.
    std::set<CID<unsigned, CNet>> m_nets;
};

// Stands after SRecord because the body needs the complete type to reach the key watch.
template <>
detail::CKeyWatch& detail::SKeyWatchOf<CFileNetSet>::Get(CFileNetSet const& record)
{
    return CRecordAccess::Record(record).m_keyWatch;
}

// Takes over a record that exists already, where the two constructors below make their own.
CFileNetSet::CFileNetSet(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CFileNetSet::CFileNetSet(CNotifyManager& nm, CIDManager& ids, const boost::filesystem::path& filePath,
                         const std::string& referencePath)
    : m_record(boost::make_shared<SRecord>(nm, referencePath))
{
    // The net set is left empty here; nets are added afterwards with AddNet.
    m_record->InitNew(ids, filePath);
}

CFileNetSet::CFileNetSet(CNotifyManager& nm, CIDManager& ids, const tcl::CObject& list,
                         const std::string& referencePath)
    : m_record(boost::make_shared<SRecord>(nm, referencePath))
{
    m_record->Read(ids, list);
}

CFileNetSet::~CFileNetSet() = default;

// Equality means the same id. Sets that list the same nets for the same path still differ when
// their ids do.
bool CFileNetSet::operator==(const CFileNetSet& other) const { return GetID() == other.GetID(); }

// Reads into the existing object, so shared pointers held elsewhere go on referring to this set,
// which building a new one from the list would not give.
void CFileNetSet::Load(CIDManager& ids, const tcl::CObject& list) { m_record->Reload(ids, list); }

tcl::CObject CFileNetSet::GetSaveRepresentation(const std::string& referencePath) const
{
    return m_record->Write(referencePath);
}
tcl::CObject CFileNetSet::GetSaveRepresentation() const { return m_record->Write(); }

const CFileNetSet::id_type& CFileNetSet::GetID() const { return m_record->m_id; }
const boost::filesystem::path& CFileNetSet::GetFilePath() const { return m_record->m_filePath; }
// Refers to the live set, not a copy. Removing a net while looping over it invalidates the
// iterator to that net, so a loop that calls RemoveNet needs its own copy of the ids.
const std::set<CID<unsigned, CNet>>& CFileNetSet::GetNets() const { return m_record->m_nets; }

void CFileNetSet::SetFilePath(const boost::filesystem::path& filePath)
{
    m_record->Change(*this, [&] { m_record->m_filePath = filePath; });
}
void CFileNetSet::AddNet(CID<unsigned, CNet> net)
{
    // Inserting an id that is already there leaves the set as it was, yet the call still passes
    // through Change. The id is stored without looking up the net.
    m_record->Change(*this, [&] { m_record->m_nets.insert(net); });
}
void CFileNetSet::RemoveNet(CID<unsigned, CNet> net)
{
    // Captures the id by reference, which is sound because net is this method's own copy and not a
    // reference into the set being edited.
    m_record->Change(*this, [&] { m_record->m_nets.erase(net); });
}
void CFileNetSet::RemoveAllNets()
{
    m_record->Change(*this, [&] { m_record->m_nets.clear(); });
}

void CFileNetSet::RegisterBeforeChange(CObserver<CFileNetSet>* o) const { m_record->RegisterBeforeChange(o); }
void CFileNetSet::UnRegisterBeforeChange(CObserver<CFileNetSet>* o) const { m_record->UnRegisterBeforeChange(o); }
void CFileNetSet::RegisterChange(CObserver<CFileNetSet>* o) const { m_record->RegisterChange(o); }
void CFileNetSet::UnRegisterChange(CObserver<CFileNetSet>* o) const { m_record->UnRegisterChange(o); }

// The one instantiation behind the extern declaration in filerecordundo.h, placed where the record
// type is complete.
template struct detail::SFileRecordUndo<CFileNetSet>;

// ---- The container ------------------------------------------------------------

namespace {
// Passes a held record's change on to the container's change-file-net-set notifier.
using CChangeFileNetSet = detail::CChangeForwarder<CFileNetSet>;
}  // namespace

struct CFileNetSetContainer::SRecord : detail::CRecordBase<CFileNetSetContainer> {
    // FILE_NET_SET must stay the same as the keyword in the record's Format above, because the
    // container and the record handle the same text.
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_sets(nm, ids, "FILE_NET_SETS", "FILE_NET_SET") {}
    detail::CFileRecordContainer<CFileNetSet, CChangeFileNetSet> m_sets;
};

CFileNetSetContainer::CFileNetSetContainer(CNotifyManager& nm, CIDManager& ids)
    : m_record(boost::make_shared<SRecord>(nm, ids))
{
}
CFileNetSetContainer::~CFileNetSetContainer() = default;

void CFileNetSetContainer::Load(const tcl::CObject& list, const std::string& referencePath)
{
    m_record->m_sets.Load(list, referencePath);
}
boost::shared_ptr<CFileNetSet> CFileNetSetContainer::LoadFileNetSet(const tcl::CObject& list)
{
    return m_record->m_sets.LoadOne(list);
}
boost::shared_ptr<CFileNetSet> CFileNetSetContainer::AddFileNetSet(const boost::filesystem::path& filePath)
{
    // Passes a path alone, whereas external files add a type. The set is returned so that the
    // caller can fill it with nets at once.
    return m_record->m_sets.AddNew(filePath);
}
boost::shared_ptr<CFileNetSet> detail::loadUndoForm(CFileNetSetContainer& sets, tcl::CObject const& form)
{
    // Same route as for external files: undo's New replaces the normal reader, so a path that a
    // relative text could not give back survives the restore.
    return CRecordAccess::Record(sets).m_sets.LoadOneWith(form, &SFileRecordUndo<CFileNetSet>::New);
}
void CFileNetSetContainer::RemoveFileNetSet(const CID<unsigned, CFileNetSet>& id) { m_record->m_sets.Remove(id); }

tcl::CObject CFileNetSetContainer::GetSaveRepresentation(const std::string& referencePath) const
{
    return m_record->m_sets.GetSaveRepresentation(referencePath);
}

CFileNetSetContainer::iterator CFileNetSetContainer::FileNetSetBegin() { return m_record->m_sets.Begin(); }
CFileNetSetContainer::iterator CFileNetSetContainer::FileNetSetEnd() { return m_record->m_sets.End(); }
CFileNetSetContainer::const_iterator CFileNetSetContainer::FileNetSetBegin() const
{
    // Without as_const the non-const Begin would be chosen, since m_record points to a container
    // that is not const.
    return std::as_const(m_record->m_sets).Begin();
}
CFileNetSetContainer::const_iterator CFileNetSetContainer::FileNetSetEnd() const
{
    return std::as_const(m_record->m_sets).End();
}
CFileNetSetContainer::iterator CFileNetSetContainer::GetFileNetSet(const CID<unsigned, CFileNetSet>& id)
{
    return m_record->m_sets.Find(id);
}
CFileNetSetContainer::const_iterator CFileNetSetContainer::GetFileNetSet(const CID<unsigned, CFileNetSet>& id) const
{
    return std::as_const(m_record->m_sets).Find(id);
}
CFileNetSetContainer::iterator CFileNetSetContainer::GetFileNetSet(const boost::filesystem::path& filePath)
{
    return m_record->m_sets.Find(filePath);
}
CFileNetSetContainer::const_iterator CFileNetSetContainer::GetFileNetSet(const boost::filesystem::path& filePath) const
{
    return std::as_const(m_record->m_sets).Find(filePath);
}

void CFileNetSetContainer::RegisterChange(CObserver<int>* o) { m_record->m_sets.RegisterChange(o); }
void CFileNetSetContainer::UnRegisterChange(CObserver<int>* o) { m_record->m_sets.UnRegisterChange(o); }
void CFileNetSetContainer::RegisterAddFileNetSet(CObserver<CFileNetSet>* o) { m_record->m_sets.RegisterAdd(o); }
void CFileNetSetContainer::UnRegisterAddFileNetSet(CObserver<CFileNetSet>* o) { m_record->m_sets.UnRegisterAdd(o); }
void CFileNetSetContainer::RegisterChangeFileNetSet(CObserver<CFileNetSet>* o)
{
    // Observers registered here receive the set that changed, while those of RegisterChange get an
    // int and so cannot tell from it which set it was.
    m_record->m_sets.RegisterChangeRecord(o);
}
void CFileNetSetContainer::UnRegisterChangeFileNetSet(CObserver<CFileNetSet>* o)
{
    m_record->m_sets.UnRegisterChangeRecord(o);
}
void CFileNetSetContainer::RegisterBeforeDeleteFileNetSet(CObserver<CFileNetSet>* o)
{
    m_record->m_sets.RegisterBeforeDelete(o);
}
void CFileNetSetContainer::UnRegisterBeforeDeleteFileNetSet(CObserver<CFileNetSet>* o)
{
    m_record->m_sets.UnRegisterBeforeDelete(o);
}
void CFileNetSetContainer::RegisterRemoveFileNetSet(CObserver<CID<unsigned, CFileNetSet>>* o)
{
    // Passes the id of the set, as the record may no longer be at hand; before-delete observers
    // receive the set itself.
    m_record->m_sets.RegisterRemove(o);
}
void CFileNetSetContainer::UnRegisterRemoveFileNetSet(CObserver<CID<unsigned, CFileNetSet>>* o)
{
    m_record->m_sets.UnRegisterRemove(o);
}

}  // namespace db
}  // namespace vek
