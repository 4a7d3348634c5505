#ifndef VEK_DB_EXTERNALFILE_H
#define VEK_DB_EXTERNALFILE_H

// A file that belongs to the design: its path, its file type and name/value
// attributes. The library never opens the file. Saved as
// {EXTERNAL_FILE {ID n} {FILE_PATH p} {FILE_TYPE t} {ATTRIBUTES {name value} ...}},
// the path relative to the directory of a reference file (the database file).

#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

// A handle: copies share one record, which lives as long as its last handle.
class CExternalFile {
public:
    using id_type = CID<unsigned, CExternalFile>;

    // "DEF", the file type of DEF files.
    static const std::string cDEFFileType;
    // "TIMESTAMP", an attribute name offered to callers.
    static const std::string cFileTimeStamp;

    // A new record with the next external-file identifier and no attributes;
    // nobody is told.
    CExternalFile(CNotifyManager& notifyManager, CIDManager& idManager, const boost::filesystem::path& filePath,
                  const std::string& fileType, const std::string& referencePath);
    // A record read from its list, the path made absolute against the
    // reference path; raises "Bad format: " errors. Nobody is told.
    CExternalFile(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list,
                  const std::string& referencePath);
    CExternalFile(const CExternalFile&) = default;
    CExternalFile& operator=(const CExternalFile&) = default;
    ~CExternalFile();

    // Equal identifiers.
    bool operator==(const CExternalFile& other) const;

    // Clears path, type and attributes, keeps the reference path and reads the
    // list: the identifier is the list's, or a new one when it brings none.
    // On an error what was read before stays. Nobody is told.
    void Load(CIDManager& idManager, const tcl::CObject& list);

    // The saved form relative to referencePath, which the record keeps for
    // later writes.
    tcl::CObject GetSaveRepresentation(const std::string& referencePath) const;
    // The saved form relative to the reference path kept.
    tcl::CObject GetSaveRepresentation() const;

    const id_type& GetID() const;
    const boost::filesystem::path& GetFilePath() const;
    const std::string& GetFileType() const;
    // The value stored under the name, "" when there is none.
    std::string GetAttribute(const std::string& name) const;

    // Each setter tells the before-change observers, writes, then tells the
    // change observers, also when nothing changes.
    void SetFilePath(const boost::filesystem::path& filePath);
    // An empty type is accepted.
    void SetFileType(const std::string& fileType);
    void SetAttribute(const std::string& name, const std::string& value);
    // An absent name removes nothing.
    void ResetAttribute(const std::string& name);
    void ClearAttributes();

    void RegisterBeforeChange(CObserver<CExternalFile>* observer) const;
    void UnRegisterBeforeChange(CObserver<CExternalFile>* observer) const;
    void RegisterChange(CObserver<CExternalFile>* observer) const;
    void UnRegisterChange(CObserver<CExternalFile>* observer) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CExternalFile(boost::shared_ptr<SRecord> record);
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
