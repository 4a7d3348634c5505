#ifndef VEK_DB_EXTERNALFILECONTAINER_H
#define VEK_DB_EXTERNALFILECONTAINER_H

// The external files of one layout database, keyed by identifier, saved as
// {EXTERNAL_FILES r1 r2 ...} in identifier order (nothing when empty).

#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/externalfile.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

// A handle: copies share the records. Besides the add, before-delete and
// changed-record notifications, a coarse change notification carries 0 when
// a record is added (after its add observers' first, the relay) and when a
// held record changes.
class CExternalFileContainer {
public:
    using iterator = CEntityIterator<CExternalFile>;
    using const_iterator = CEntityConstIterator<CExternalFile>;

    // Empty, with an empty reference path.
    CExternalFileContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    CExternalFileContainer(const CExternalFileContainer&) = default;
    CExternalFileContainer& operator=(const CExternalFileContainer&) = default;
    ~CExternalFileContainer();

    // Keeps the reference path, tells the before-delete observers of every
    // record held and drops them, then takes in each EXTERNAL_FILE of the
    // "EXTERNAL_FILES" sub-list, read against the reference path and announced.
    // A record whose identifier is held is not kept. A "Bad format: " error
    // passes out; the records taken in before it stay.
    void Load(const tcl::CObject& list, const std::string& referencePath);
    // One record read against the reference path of the last Load, taken in
    // and announced; returned also when its identifier was held (then it is
    // not in the container).
    boost::shared_ptr<CExternalFile> LoadExternalFile(const tcl::CObject& list);
    // A new record with an empty reference path, taken in and announced;
    // nothing happens when a record with an equal path is held.
    void AddExternalFile(const boost::filesystem::path& filePath, const std::string& fileType);
    // Before-delete, then the erase; an identifier not held does nothing.
    void RemoveExternalFile(const CID<unsigned, CExternalFile>& id);
    // Drops every record; nobody is told.
    void Clear();

    // Nothing when empty; otherwise every record written, and left, against
    // the reference path.
    tcl::CObject GetSaveRepresentation(const std::string& referencePath) const;

    iterator ExternalFileBegin();
    iterator ExternalFileEnd();
    const_iterator ExternalFileBegin() const;
    const_iterator ExternalFileEnd() const;
    // The record with the identifier, or the end.
    iterator GetExternalFile(const CID<unsigned, CExternalFile>& id);
    const_iterator GetExternalFile(const CID<unsigned, CExternalFile>& id) const;
    // The first record in identifier order whose path is equal element by
    // element (with case), or the end.
    iterator GetExternalFile(const boost::filesystem::path& filePath);
    const_iterator GetExternalFile(const boost::filesystem::path& filePath) const;
    // The first record in identifier order of exactly that type, or the end.
    iterator GetExternalFileFromType(const std::string& fileType);

    // The coarse change notification: always 0.
    void RegisterChange(CObserver<int>* observer);
    void UnRegisterChange(CObserver<int>* observer);
    // After a record is in the container.
    void RegisterAddExternalFile(CObserver<CExternalFile>* observer);
    void UnRegisterAddExternalFile(CObserver<CExternalFile>* observer);
    // After a change of a record taken in (also of one that has left since).
    void RegisterChangeExternalFile(CObserver<CExternalFile>* observer);
    void UnRegisterChangeExternalFile(CObserver<CExternalFile>* observer);
    void RegisterBeforeDeleteExternalFile(CObserver<CExternalFile>* observer);
    void UnRegisterBeforeDeleteExternalFile(CObserver<CExternalFile>* observer);
    // Nothing is announced here: removals are told on the before-delete notifier.
    void RegisterRemoveExternalFile(CObserver<CID<unsigned, CExternalFile>>* observer);
    void UnRegisterRemoveExternalFile(CObserver<CID<unsigned, CExternalFile>>* observer);

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
