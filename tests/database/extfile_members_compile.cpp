// Every member that external files, file net sets and their containers must
// offer, with its exact signature, and the two file-type constants.

#include <vek/db/externalfile.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>

#include <gtest/gtest.h>

#include "support/present.h"

namespace {

using namespace vek::db;
namespace fs = boost::filesystem;

using vektest::present;

// The members both record kinds share, with R the record and C its container.
template <class R>
void sharedRecordMembers()
{
    // Each static_cast picks one overload by its full type: parameters, return type and const. It
    // compiles only if R has or inherits a member of that type, so the two GetSaveRepresentation
    // lines demand two overloads; one with a default argument would not do. The observer members
    // must be const, so a const record can still be observed.
    present(static_cast<tcl::CObject (R::*)(const std::string&) const>(&R::GetSaveRepresentation),
            static_cast<tcl::CObject (R::*)() const>(&R::GetSaveRepresentation),
            static_cast<void (R::*)(CIDManager&, const tcl::CObject&)>(&R::Load),
            static_cast<const CID<unsigned, R>& (R::*)() const>(&R::GetID),
            static_cast<const fs::path& (R::*)() const>(&R::GetFilePath),
            static_cast<void (R::*)(const fs::path&)>(&R::SetFilePath),
            static_cast<bool (R::*)(const R&) const>(&R::operator==),
            static_cast<void (R::*)(CObserver<R>*) const>(&R::RegisterBeforeChange),
            static_cast<void (R::*)(CObserver<R>*) const>(&R::UnRegisterBeforeChange),
            static_cast<void (R::*)(CObserver<R>*) const>(&R::RegisterChange),
            static_cast<void (R::*)(CObserver<R>*) const>(&R::UnRegisterChange));
}
template <class C>
void sharedContainerMembers()
{
    // Default arguments are no part of a member's type, so the cast requires Load to have a second
    // parameter without telling whether callers may leave it out. Unlike the records' observer
    // members, these are non-const.
    present(static_cast<void (C::*)(const tcl::CObject&, const std::string&)>(&C::Load),
            static_cast<tcl::CObject (C::*)(const std::string&) const>(&C::GetSaveRepresentation),
            static_cast<void (C::*)(CObserver<int>*)>(&C::RegisterChange),
            static_cast<void (C::*)(CObserver<int>*)>(&C::UnRegisterChange));
}

// The compiler does the checking: a missing member or a changed return type, parameter or const
// stops the build. No record or container is constructed; only addresses of members are taken.
TEST(FileRecordMembers, AreDeclared)
{
    using F = CExternalFile;
    using FC = CExternalFileContainer;
    using S = CFileNetSet;
    using SC = CFileNetSetContainer;
    using FId = CID<unsigned, CExternalFile>;
    using SId = CID<unsigned, CFileNetSet>;

    // The casts in a template are checked against a real class only when it is instantiated, so
    // without these four calls the shared lists above would check nothing.
    sharedRecordMembers<F>();
    sharedRecordMembers<S>();
    sharedContainerMembers<FC>();
    sharedContainerMembers<SC>();
    // ClearAttributes goes in without a cast, which leaves its signature unchecked and works only
    // while the name is not overloaded. The same holds for Clear and RemoveAllNets below.
    present(static_cast<const std::string& (F::*)() const>(&F::GetFileType),
            static_cast<std::string (F::*)(const std::string&) const>(&F::GetAttribute),
            static_cast<void (F::*)(const std::string&)>(&F::SetFileType),
            static_cast<void (F::*)(const std::string&, const std::string&)>(&F::SetAttribute),
            static_cast<void (F::*)(const std::string&)>(&F::ResetAttribute), &F::ClearAttributes);
    // GetExternalFile needs four overloads: by identifier and by path, each for const and
    // non-const containers with the matching iterator. Observers of a removal receive the
    // identifier, while those of an addition, a change or a coming deletion receive the record.
    present(static_cast<boost::shared_ptr<F> (FC::*)(const tcl::CObject&)>(&FC::LoadExternalFile),
            static_cast<void (FC::*)(const fs::path&, const std::string&)>(&FC::AddExternalFile),
            static_cast<void (FC::*)(const FId&)>(&FC::RemoveExternalFile), &FC::Clear,
            static_cast<FC::iterator (FC::*)()>(&FC::ExternalFileBegin),
            static_cast<FC::const_iterator (FC::*)() const>(&FC::ExternalFileEnd),
            static_cast<FC::iterator (FC::*)(const FId&)>(&FC::GetExternalFile),
            static_cast<FC::const_iterator (FC::*)(const FId&) const>(&FC::GetExternalFile),
            static_cast<FC::iterator (FC::*)(const fs::path&)>(&FC::GetExternalFile),
            static_cast<FC::const_iterator (FC::*)(const fs::path&) const>(&FC::GetExternalFile),
            static_cast<FC::iterator (FC::*)(const std::string&)>(&FC::GetExternalFileFromType),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::RegisterAddExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::UnRegisterAddExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::RegisterChangeExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::UnRegisterChangeExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::RegisterBeforeDeleteExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::UnRegisterBeforeDeleteExternalFile),
            static_cast<void (FC::*)(CObserver<FId>*)>(&FC::RegisterRemoveExternalFile),
            static_cast<void (FC::*)(CObserver<FId>*)>(&FC::UnRegisterRemoveExternalFile));
    present(static_cast<const std::set<CID<unsigned, CNet>>& (S::*)() const>(&S::GetNets),
            static_cast<void (S::*)(CID<unsigned, CNet>)>(&S::AddNet),
            static_cast<void (S::*)(CID<unsigned, CNet>)>(&S::RemoveNet), &S::RemoveAllNets);
    // AddFileNetSet must return the record as a shared_ptr, whereas AddExternalFile above returns
    // void.
    present(static_cast<boost::shared_ptr<S> (SC::*)(const tcl::CObject&)>(&SC::LoadFileNetSet),
            static_cast<boost::shared_ptr<S> (SC::*)(const fs::path&)>(&SC::AddFileNetSet),
            static_cast<void (SC::*)(const SId&)>(&SC::RemoveFileNetSet),
            static_cast<SC::iterator (SC::*)()>(&SC::FileNetSetBegin),
            static_cast<SC::const_iterator (SC::*)() const>(&SC::FileNetSetEnd),
            static_cast<SC::iterator (SC::*)(const SId&)>(&SC::GetFileNetSet),
            static_cast<SC::const_iterator (SC::*)(const SId&) const>(&SC::GetFileNetSet),
            static_cast<SC::iterator (SC::*)(const fs::path&)>(&SC::GetFileNetSet),
            static_cast<SC::const_iterator (SC::*)(const fs::path&) const>(&SC::GetFileNetSet),
            static_cast<void (SC::*)(CObserver<S>*)>(&SC::RegisterAddFileNetSet),
            static_cast<void (SC::*)(CObserver<S>*)>(&SC::UnRegisterAddFileNetSet),
            static_cast<void (SC::*)(CObserver<S>*)>(&SC::RegisterChangeFileNetSet),
            static_cast<void (SC::*)(CObserver<S>*)>(&SC::UnRegisterChangeFileNetSet),
            static_cast<void (SC::*)(CObserver<S>*)>(&SC::RegisterBeforeDeleteFileNetSet),
            static_cast<void (SC::*)(CObserver<S>*)>(&SC::UnRegisterBeforeDeleteFileNetSet),
            static_cast<void (SC::*)(CObserver<SId>*)>(&SC::RegisterRemoveFileNetSet),
            static_cast<void (SC::*)(CObserver<SId>*)>(&SC::UnRegisterRemoveFileNetSet));
}

TEST(FileRecordMembers, FileTypeConstants)
{
    // Both texts appear in saved records and the lookup by type heeds case, so a new spelling
    // would no longer match files already written. cFileTimeStamp is used as an attribute name, as
    // in {TIMESTAMP 2024}, not as a FILE_TYPE value.
    EXPECT_EQ(CExternalFile::cDEFFileType, "DEF");
    EXPECT_EQ(CExternalFile::cFileTimeStamp, "TIMESTAMP");
}

}  // namespace
