/*
 * Holds the external files of a database and lets callers load, save, find and observe them. The
 * class is a thin front: its calls go to a CFileRecordContainer kept in SRecord, the same template
 * that serves the file net sets. A forwarder type given to that template carries a held file's own
 * change to the observers of the container. Undo comes in by a separate door, loadUndoForm, which
 * builds the file with undo's reader.
 */
#include <vek/db/externalfilecontainer.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "database/detail/filerecordcontainer.h"
#include "database/detail/filerecordundo.h"
#include "model/base/detail/entity.h"

namespace vek {
namespace db {

namespace {
// Passes a held record's change on to the container's change-external-file notifier.
using CChangeExternalFile = detail::CChangeForwarder<CExternalFile>;
}  // namespace

struct CExternalFileContainer::SRecord : detail::CRecordBase<CExternalFileContainer> {
    // The first keyword names the whole list, the second a single record. The second is also the
    // keyword in CExternalFile's own format, so the two must change together.
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_files(nm, ids, "EXTERNAL_FILES", "EXTERNAL_FILE") {}
    detail::CFileRecordContainer<CExternalFile, CChangeExternalFile> m_files;
};

CExternalFileContainer::CExternalFileContainer(CNotifyManager& nm, CIDManager& ids)
    : m_record(boost::make_shared<SRecord>(nm, ids))
{
}
CExternalFileContainer::~CExternalFileContainer() = default;

void CExternalFileContainer::Load(const tcl::CObject& list, const std::string& referencePath)
{
    m_record->m_files.Load(list, referencePath);
}
boost::shared_ptr<CExternalFile> CExternalFileContainer::LoadExternalFile(const tcl::CObject& list)
{
    return m_record->m_files.LoadOne(list);
}
void CExternalFileContainer::AddExternalFile(const boost::filesystem::path& filePath, const std::string& fileType)
{
    // Nothing is returned, so a caller that wants the new file looks it up afterwards, by path for
    // instance, or observes additions.
    m_record->m_files.AddNew(filePath, fileType);
}
boost::shared_ptr<CExternalFile> detail::loadUndoForm(CExternalFileContainer& files, tcl::CObject const& form)
{
    // LoadOneWith takes the function that builds the record. Passing undo's New makes the path be
    // read as the form holds it, where LoadOne would expect the saved form. CRecordAccess opens
    // the container's record to this free function.
    return CRecordAccess::Record(files).m_files.LoadOneWith(form, &SFileRecordUndo<CExternalFile>::New);
}
void CExternalFileContainer::RemoveExternalFile(const CID<unsigned, CExternalFile>& id)
{
    m_record->m_files.Remove(id);
}
void CExternalFileContainer::Clear() { m_record->m_files.ClearSilently(); }

tcl::CObject CExternalFileContainer::GetSaveRepresentation(const std::string& referencePath) const
{
    return m_record->m_files.GetSaveRepresentation(referencePath);
}

CExternalFileContainer::iterator CExternalFileContainer::ExternalFileBegin() { return m_record->m_files.Begin(); }
CExternalFileContainer::iterator CExternalFileContainer::ExternalFileEnd() { return m_record->m_files.End(); }
CExternalFileContainer::const_iterator CExternalFileContainer::ExternalFileBegin() const
{
    // The constness of this method does not pass through the m_record pointer, so as_const is
    // needed to select the const Begin and get a const iterator.
    return std::as_const(m_record->m_files).Begin();
}
CExternalFileContainer::const_iterator CExternalFileContainer::ExternalFileEnd() const
{
    return std::as_const(m_record->m_files).End();
}
CExternalFileContainer::iterator CExternalFileContainer::GetExternalFile(const CID<unsigned, CExternalFile>& id)
{
    return m_record->m_files.Find(id);
}
CExternalFileContainer::const_iterator CExternalFileContainer::GetExternalFile(
    const CID<unsigned, CExternalFile>& id) const
{
    return std::as_const(m_record->m_files).Find(id);
}
CExternalFileContainer::iterator CExternalFileContainer::GetExternalFile(const boost::filesystem::path& filePath)
{
    return m_record->m_files.Find(filePath);
}
CExternalFileContainer::const_iterator CExternalFileContainer::GetExternalFile(
    const boost::filesystem::path& filePath) const
{
    return std::as_const(m_record->m_files).Find(filePath);
}
CExternalFileContainer::iterator CExternalFileContainer::GetExternalFileFromType(const std::string& fileType)
{
    // The type must match exactly, case included. One iterator comes back even when several files
    // share the type.
    return m_record->m_files.FindIf([&fileType](CExternalFile const& f) { return f.GetFileType() == fileType; });
}

void CExternalFileContainer::RegisterChange(CObserver<int>* o) { m_record->m_files.RegisterChange(o); }
void CExternalFileContainer::UnRegisterChange(CObserver<int>* o) { m_record->m_files.UnRegisterChange(o); }
void CExternalFileContainer::RegisterAddExternalFile(CObserver<CExternalFile>* o) { m_record->m_files.RegisterAdd(o); }
void CExternalFileContainer::UnRegisterAddExternalFile(CObserver<CExternalFile>* o)
{
    m_record->m_files.UnRegisterAdd(o);
}
void CExternalFileContainer::RegisterChangeExternalFile(CObserver<CExternalFile>* o)
{
    // Concerns changes inside a held file, which arrive through the forwarder; RegisterChange
    // above is the separate notifier of the container itself.
    m_record->m_files.RegisterChangeRecord(o);
}
void CExternalFileContainer::UnRegisterChangeExternalFile(CObserver<CExternalFile>* o)
{
    m_record->m_files.UnRegisterChangeRecord(o);
}
void CExternalFileContainer::RegisterBeforeDeleteExternalFile(CObserver<CExternalFile>* o)
{
    m_record->m_files.RegisterBeforeDelete(o);
}
void CExternalFileContainer::UnRegisterBeforeDeleteExternalFile(CObserver<CExternalFile>* o)
{
    m_record->m_files.UnRegisterBeforeDelete(o);
}
void CExternalFileContainer::RegisterRemoveExternalFile(CObserver<CID<unsigned, CExternalFile>>* o)
{
    // Observers of a removal get just the id. Whatever they need from the file itself must be
    // taken earlier, in the before-delete notification, which still passes the file.
    m_record->m_files.RegisterRemove(o);
}
void CExternalFileContainer::UnRegisterRemoveExternalFile(CObserver<CID<unsigned, CExternalFile>>* o)
{
    m_record->m_files.UnRegisterRemove(o);
}

}  // namespace db
}  // namespace vek
