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
//         template <detail::EPathForm Form> // fileRecordFormat<CExternalFile, Form>(
//         static auto const& Format();      //     "EXTERNAL_FILE", ...own fields)
//         ...own fields
//     };
//
// Unlike other entities a file record keeps no notify manager of its own (its
// notifiers hold it), and its list may come without an identifier.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cpp/path.h>
#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

#include "database/detail/filerecordundo.h"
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

// How a list holds the file path: in the database file relative to the
// reference path; in undo's snapshots as the record holds it (see
// filerecordundo.h).
enum class EPathForm { eStored, eExact };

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
    template <EPathForm Form = EPathForm::eStored>
    void Read(CIDManager& ids, tcl::CObject const& list)
    {
        Derived::template Format<Form>().Read(Self(), list, CIdManagerMarks{ids});
    }
    // Clears everything but the identifier and the reference path, then reads.
    template <EPathForm Form = EPathForm::eStored>
    void Reload(CIDManager& ids, tcl::CObject const& list)
    {
        CKeyChange const change(m_keyWatch);
        m_filePath.clear();
        Self().ResetOwnFields();
        Read<Form>(ids, list);
    }
    // The saved form against the stored reference path.
    tcl::CObject Write() const { return Derived::template Format<EPathForm::eStored>().Write(Self()); }
    // The saved form with the path as it is, for undo.
    tcl::CObject WriteExact() const { return Derived::template Format<EPathForm::eExact>().Write(Self()); }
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

// {ID n}, optional: a text gives its identifier, marked as used; an absent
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
                rec.m_id = readIdentifier(text, "ID", list);
                marks.MarkUsed(rec.m_id);
            }
        },
        [](auto const& rec, tcl::CObject& out) { SScalarField<SIdCodec<H>>::Write(out, "ID", rec.m_id); });
}

// {FILE_PATH p}, required and not empty. Stored: read absolute against the
// reference path, written relative to its directory ("./" in front unless it
// climbs). Exact: the path's own text.
template <EPathForm Form>
auto fileRecordPath()
{
    return custom(
        [](auto& rec, tcl::CObject const& list, std::string const& entity, CIdManagerMarks const&) {
            std::string const text = tcl::ListFile::RequireString("FILE_PATH", list);
            if (text.empty())
                throw std::runtime_error(notDefinedText("FILE_PATH", entity));
            if constexpr (Form == EPathForm::eExact) {
                rec.m_filePath = text;
            } else {
                // No file name holds a NUL; the path texts would end at it.
                if (text.find('\0') != std::string::npos)
                    throw std::runtime_error("Bad format: FILE_PATH isn't a path for " + entity);
                rec.m_filePath = cpp::toPath(cpp::makeAbsolutePath(text, rec.m_referencePath));
            }
        },
        [](auto const& rec, tcl::CObject& out) {
            if constexpr (Form == EPathForm::eExact)
                out.push_back(tcl::CList("FILE_PATH", rec.m_filePath.string()));
            else
                out.push_back(tcl::CList("FILE_PATH", cpp::makeRelativePath(cpp::toNativeString(rec.m_filePath),
                                                                            rec.m_referencePath, false)));
        });
}

// The list of a file record of kind H: keyword (which its error texts also
// name), {ID n}, {FILE_PATH p} in the given form, then the record's own fields.
template <class H, EPathForm Form, class... Fields>
auto fileRecordFormat(char const* keyword, Fields... fields)
{
    return listFormat(keyword, keyword, fileRecordId<H>(), fileRecordPath<Form>(), std::move(fields)...);
}

template <class X>
tcl::CObject SFileRecordUndo<X>::Form(X const& record)
{
    return CRecordAccess::Record(record).WriteExact();
}
template <class X>
void SFileRecordUndo<X>::Reload(X& record, CIDManager& ids, tcl::CObject const& form)
{
    CRecordAccess::Record(record).template Reload<EPathForm::eExact>(ids, form);
}
template <class X>
boost::shared_ptr<X> SFileRecordUndo<X>::New(CNotifyManager& nm, CIDManager& ids, tcl::CObject const& form,
                                             std::string const& referencePath)
{
    // The record type through the access door: its name is private to X.
    using pointer = std::decay_t<decltype(CRecordAccess::Pointer(std::declval<X const&>()))>;
    auto const record = boost::make_shared<typename pointer::element_type>(nm, referencePath);
    record->template Read<EPathForm::eExact>(ids, form);
    return boost::make_shared<X>(CRecordAccess::Make<X>(record));
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
