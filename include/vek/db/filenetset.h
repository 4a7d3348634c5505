#ifndef VEK_DB_FILENETSET_H
#define VEK_DB_FILENETSET_H

// A file, named by its path, and the identifiers of the nets that came from
// it, and the container of these records of one layout database. Saved as
// {FILE_NET_SET {ID n} {FILE_PATH p} {NETS id ...}}, the path relative to the
// directory of a reference file (the database file); the container as
// {FILE_NET_SETS r1 r2 ...} in identifier order (nothing when empty).

#include <set>
#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

// A handle: copies share one record. The net identifiers are never checked
// against the nets of the database.
class CFileNetSet {
public:
    using id_type = CID<unsigned, CFileNetSet>;

    // A new record with the next file-net-set identifier and no nets; nobody is told.
    CFileNetSet(CNotifyManager& notifyManager, CIDManager& idManager, const boost::filesystem::path& filePath,
                const std::string& referencePath);
    // A record read from its list, the path made absolute against the
    // reference path; raises "Bad format: " errors. Nobody is told.
    CFileNetSet(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list,
                const std::string& referencePath);
    CFileNetSet(const CFileNetSet&) = default;
    CFileNetSet& operator=(const CFileNetSet&) = default;
    ~CFileNetSet();

    // Equal identifiers.
    bool operator==(const CFileNetSet& other) const;

    // Clears path and nets, keeps the reference path and reads the list:
    // the identifier is the list's, or a new one when it brings none.
    // On an error what was read before stays. Nobody is told.
    void Load(CIDManager& idManager, const tcl::CObject& list);

    // The saved form relative to referencePath, which the record keeps.
    tcl::CObject GetSaveRepresentation(const std::string& referencePath) const;
    // The saved form relative to the reference path kept.
    tcl::CObject GetSaveRepresentation() const;

    const id_type& GetID() const;
    const boost::filesystem::path& GetFilePath() const;
    const std::set<CID<unsigned, CNet>>& GetNets() const;

    // Each setter tells the before-change observers, writes, then tells the
    // change observers, also when nothing changes.
    void SetFilePath(const boost::filesystem::path& filePath);
    void AddNet(CID<unsigned, CNet> net);
    void RemoveNet(CID<unsigned, CNet> net);
    void RemoveAllNets();

    void RegisterBeforeChange(CObserver<CFileNetSet>* observer) const;
    void UnRegisterBeforeChange(CObserver<CFileNetSet>* observer) const;
    void RegisterChange(CObserver<CFileNetSet>* observer) const;
    void UnRegisterChange(CObserver<CFileNetSet>* observer) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CFileNetSet(boost::shared_ptr<SRecord> record);
    boost::shared_ptr<SRecord> m_record;
};

// A handle: copies share the records. Notifications as for the external-file
// container: a coarse change notification carries 0 when a record is added
// and when a held record changes.
class CFileNetSetContainer {
public:
    using iterator = CEntityIterator<CFileNetSet>;
    using const_iterator = CEntityConstIterator<CFileNetSet>;

    // Empty, with an empty reference path.
    CFileNetSetContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    CFileNetSetContainer(const CFileNetSetContainer&) = default;
    CFileNetSetContainer& operator=(const CFileNetSetContainer&) = default;
    ~CFileNetSetContainer();

    // Keeps the reference path, tells the before-delete observers of every
    // record held and drops them, then takes in each FILE_NET_SET of the
    // "FILE_NET_SETS" sub-list, read against the reference path and announced
    // (equal paths are all kept; a held identifier keeps its record). A
    // "Bad format: " error passes out; the records taken in before it stay.
    void Load(const tcl::CObject& list, const std::string& referencePath);
    // One record read against the reference path of the last Load, taken in
    // and announced; returned also when its identifier was held (then it is
    // not in the container).
    boost::shared_ptr<CFileNetSet> LoadFileNetSet(const tcl::CObject& list);
    // A new record with an empty reference path, taken in and announced; an
    // empty pointer, and nothing else, when a record with an equal path is held.
    boost::shared_ptr<CFileNetSet> AddFileNetSet(const boost::filesystem::path& filePath);
    // Before-delete, then the erase; an identifier not held does nothing.
    void RemoveFileNetSet(const CID<unsigned, CFileNetSet>& id);

    // Nothing when empty; otherwise every record written, and left, against
    // the reference path.
    tcl::CObject GetSaveRepresentation(const std::string& referencePath) const;

    iterator FileNetSetBegin();
    iterator FileNetSetEnd();
    const_iterator FileNetSetBegin() const;
    const_iterator FileNetSetEnd() const;
    // The record with the identifier, or the end.
    iterator GetFileNetSet(const CID<unsigned, CFileNetSet>& id);
    const_iterator GetFileNetSet(const CID<unsigned, CFileNetSet>& id) const;
    // The first record in identifier order whose path is equal element by
    // element (with case), or the end.
    iterator GetFileNetSet(const boost::filesystem::path& filePath);
    const_iterator GetFileNetSet(const boost::filesystem::path& filePath) const;

    // The coarse change notification: always 0.
    void RegisterChange(CObserver<int>* observer);
    void UnRegisterChange(CObserver<int>* observer);
    // After a record is in the container.
    void RegisterAddFileNetSet(CObserver<CFileNetSet>* observer);
    void UnRegisterAddFileNetSet(CObserver<CFileNetSet>* observer);
    // After a change of a record taken in (also of one that has left since).
    void RegisterChangeFileNetSet(CObserver<CFileNetSet>* observer);
    void UnRegisterChangeFileNetSet(CObserver<CFileNetSet>* observer);
    void RegisterBeforeDeleteFileNetSet(CObserver<CFileNetSet>* observer);
    void UnRegisterBeforeDeleteFileNetSet(CObserver<CFileNetSet>* observer);
    // Nothing is announced here: removals are told on the before-delete notifier.
    void RegisterRemoveFileNetSet(CObserver<CID<unsigned, CFileNetSet>>* observer);
    void UnRegisterRemoveFileNetSet(CObserver<CID<unsigned, CFileNetSet>>* observer);

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
