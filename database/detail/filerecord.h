#ifndef VEK_DATABASE_DETAIL_FILERECORD_H
#define VEK_DATABASE_DETAIL_FILERECORD_H

// What the two file records (external files, file net sets) share: a record
// that names a file by its path, stores that path relative to a reference
// file (the database file) and announces every change twice, before the write
// on its before-change notifier and after it on its change notifier.
//
//     struct CExternalFile::SRecord : detail::CFileRecord<CExternalFile, SRecord> {
//         using CFileRecord::CFileRecord;
//         void ResetOwnFields();            // what Load clears besides the path
//         static auto const& Format();      // fileRecordFormat("EXTERNAL_FILE", ...own fields)
//         ...own fields
//     };
//
// Unlike other entities a file record keeps no notify manager of its own (its
// notifiers hold it), and its list may come without an identifier.

#include <stdexcept>
#include <string>
#include <utility>

#include <boost/filesystem/path.hpp>

#include <cpp/path.h>
#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

#include "model/base/detail/entity.h"
#include "model/base/detail/keyindex.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {
namespace detail {

// "Bad format: KEY not defined for ENTITY"
inline std::string notDefinedText(std::string const& key, std::string const& entity)
{
    return "Bad format: " + key + " not defined for " + entity;
}

// The record of a file record handle H; Derived is the handle's own record.
template <class H, class Derived>
struct CFileRecord : COwnerRecord<H> {
    CFileRecord(CNotifyManager& manager, std::string referencePath)
        : COwnerRecord<H>(&manager), m_referencePath(std::move(referencePath)), m_change(manager)
    {
    }

    // A new record: the next identifier of H's generator, the path, nothing else.
    void InitNew(CIDManager& ids, boost::filesystem::path const& path)
    {
        m_id = ids.GetIdGenerator<H>().GetNextID(true);
        m_filePath = path;
    }
    // The reader; stops at the first error, keeping what it stored before.
    void Read(CIDManager& ids, tcl::CObject const& list) { Derived::Format().Read(Self(), list, CIdManagerMarks{ids}); }
    // Clears everything but the identifier and the reference path, then reads.
    void Reload(CIDManager& ids, tcl::CObject const& list)
    {
        CKeyChange const change(m_keyWatch);
        m_filePath.clear();
        Self().ResetOwnFields();
        Read(ids, list);
    }
    // The saved form against the stored reference path.
    tcl::CObject Write() const { return Derived::Format().Write(Self()); }
    // The same after the reference path became the given one (it stays).
    tcl::CObject Write(std::string const& referencePath)
    {
        m_referencePath = referencePath;
        return Write();
    }

    // Every setter: before-change with the handle, the write, change with it;
    // also when the write changes nothing.
    template <class Write>
    void Change(H const& handle, Write&& write)
    {
        this->m_beforeChange.Notify(handle);
        {
            CKeyChange const change(m_keyWatch);
            write();
        }
        m_change.Notify(handle);
    }
    void RegisterBeforeChange(CObserver<H>* o) const { this->m_beforeChange.Register(o); }
    void UnRegisterBeforeChange(CObserver<H>* o) const { this->m_beforeChange.UnRegister(o); }
    void RegisterChange(CObserver<H>* o) const { m_change.Register(o); }
    void UnRegisterChange(CObserver<H>* o) const { m_change.UnRegister(o); }

    std::string m_referencePath;
    CID<unsigned, H> m_id;
    boost::filesystem::path m_filePath;
    // Mutable: observers register through const handles.
    mutable CNotifier<H> m_change;
    // The containers that index this record by its path.
    CKeyWatch m_keyWatch;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    Derived const& Self() const { return static_cast<Derived const&>(*this); }
};

// {ID n}, optional: a text gives cpp::toInt of it, marked as used; an absent
// or empty one gives the next identifier of the kind.
template <class H>
auto fileRecordId()
{
    return custom(
        [](auto& rec, tcl::CObject const& list, std::string const&, CIdManagerMarks const& marks) {
            std::string const text = tcl::ListFile::OptionalString("ID", list);
            if (text.empty()) {
                rec.m_id = marks.ids.GetIdGenerator<H>().GetNextID(true);
            } else {
                rec.m_id = readUnsigned(text);
                marks.MarkUsed(rec.m_id);
            }
        },
        [](auto const& rec, tcl::CObject& out) { SScalarField<SIdCodec<H>>::Write(out, "ID", rec.m_id); });
}

// {FILE_PATH p}, required and not empty: read absolute against the reference
// path, written relative to its directory ("./" in front unless it climbs).
inline auto fileRecordPath()
{
    return custom(
        [](auto& rec, tcl::CObject const& list, std::string const& entity, CIdManagerMarks const&) {
            std::string const text = tcl::ListFile::RequireString("FILE_PATH", list);
            if (text.empty())
                throw std::runtime_error(notDefinedText("FILE_PATH", entity));
            rec.m_filePath = cpp::toPath(cpp::makeAbsolutePath(text, rec.m_referencePath));
        },
        [](auto const& rec, tcl::CObject& out) {
            out.push_back(tcl::CList(
                "FILE_PATH", cpp::makeRelativePath(cpp::toNativeString(rec.m_filePath), rec.m_referencePath, false)));
        });
}

// The list of a file record of kind H: keyword (which its error texts also
// name), {ID n}, {FILE_PATH p}, then the record's own fields.
template <class H, class... Fields>
auto fileRecordFormat(char const* keyword, Fields... fields)
{
    return listFormat(keyword, keyword, fileRecordId<H>(), fileRecordPath(), std::move(fields)...);
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
