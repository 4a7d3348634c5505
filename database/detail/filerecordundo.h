#ifndef VEK_DATABASE_DETAIL_FILERECORDUNDO_H
#define VEK_DATABASE_DETAIL_FILERECORDUNDO_H

// Undo's own form of the two file records (external files, file net sets):
// their saved form with FILE_PATH as the record holds it, not relative to the
// reference path. That path may change between the snapshot and the restore
// (a save under another name; a record added has none until it is written,
// the container's is used when it is re-created), and a relative text does
// not give back every path there is (one not absolute, one with "." or "..").

#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/externalfile.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/idmanager.h>

namespace vek {
namespace db {
namespace detail {

// Undo's side of the file record X: defined with the records (filerecord.h),
// instantiated beside each.
template <class X>
struct SFileRecordUndo {
    // The saved form with the path as it is.
    static tcl::CObject Form(X const& record);
    // The record's Load, from that form.
    static void Reload(X& record, CIDManager& ids, tcl::CObject const& form);
    // A new record read from that form against the reference path.
    static boost::shared_ptr<X> New(CNotifyManager& nm, CIDManager& ids, tcl::CObject const& form,
                                    std::string const& referencePath);
};
extern template struct SFileRecordUndo<CExternalFile>;
extern template struct SFileRecordUndo<CFileNetSet>;

inline tcl::CObject undoForm(CExternalFile const& file) { return SFileRecordUndo<CExternalFile>::Form(file); }
inline tcl::CObject undoForm(CFileNetSet const& set) { return SFileRecordUndo<CFileNetSet>::Form(set); }

// The container's load-one operation, from undo's form: taken in and announced.
boost::shared_ptr<CExternalFile> loadUndoForm(CExternalFileContainer& files, tcl::CObject const& form);
boost::shared_ptr<CFileNetSet> loadUndoForm(CFileNetSetContainer& sets, tcl::CObject const& form);

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
