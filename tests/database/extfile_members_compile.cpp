// Every member that external files, file net sets and their containers must
// offer, with its exact signature, and the two file-type constants.

#include <vek/db/externalfile.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>

#include <gtest/gtest.h>

namespace {

using namespace vek::db;
namespace fs = boost::filesystem;

template <class... M>
void present(M...)
{
}

TEST(FileRecordMembers, AreDeclared)
{
    using F = CExternalFile;
    using FC = CExternalFileContainer;
    using S = CFileNetSet;
    using SC = CFileNetSetContainer;
    using FId = CID<unsigned, CExternalFile>;
    using SId = CID<unsigned, CFileNetSet>;

    present(static_cast<tcl::CObject (F::*)(const std::string&) const>(&F::GetSaveRepresentation),
            static_cast<tcl::CObject (F::*)() const>(&F::GetSaveRepresentation),
            static_cast<void (F::*)(CIDManager&, const tcl::CObject&)>(&F::Load),
            static_cast<const FId& (F::*)() const>(&F::GetID),
            static_cast<const fs::path& (F::*)() const>(&F::GetFilePath),
            static_cast<const std::string& (F::*)() const>(&F::GetFileType),
            static_cast<std::string (F::*)(const std::string&) const>(&F::GetAttribute),
            static_cast<void (F::*)(const fs::path&)>(&F::SetFilePath),
            static_cast<void (F::*)(const std::string&)>(&F::SetFileType),
            static_cast<void (F::*)(const std::string&, const std::string&)>(&F::SetAttribute),
            static_cast<void (F::*)(const std::string&)>(&F::ResetAttribute), &F::ClearAttributes,
            static_cast<bool (F::*)(const F&) const>(&F::operator==),
            static_cast<void (F::*)(CObserver<F>*) const>(&F::RegisterBeforeChange),
            static_cast<void (F::*)(CObserver<F>*) const>(&F::UnRegisterBeforeChange),
            static_cast<void (F::*)(CObserver<F>*) const>(&F::RegisterChange),
            static_cast<void (F::*)(CObserver<F>*) const>(&F::UnRegisterChange));
    present(static_cast<void (FC::*)(const tcl::CObject&, const std::string&)>(&FC::Load),
            static_cast<boost::shared_ptr<F> (FC::*)(const tcl::CObject&)>(&FC::LoadExternalFile),
            static_cast<void (FC::*)(const fs::path&, const std::string&)>(&FC::AddExternalFile),
            static_cast<void (FC::*)(const FId&)>(&FC::RemoveExternalFile), &FC::Clear,
            static_cast<tcl::CObject (FC::*)(const std::string&) const>(&FC::GetSaveRepresentation),
            static_cast<FC::iterator (FC::*)()>(&FC::ExternalFileBegin),
            static_cast<FC::const_iterator (FC::*)() const>(&FC::ExternalFileEnd),
            static_cast<FC::iterator (FC::*)(const FId&)>(&FC::GetExternalFile),
            static_cast<FC::const_iterator (FC::*)(const FId&) const>(&FC::GetExternalFile),
            static_cast<FC::iterator (FC::*)(const fs::path&)>(&FC::GetExternalFile),
            static_cast<FC::const_iterator (FC::*)(const fs::path&) const>(&FC::GetExternalFile),
            static_cast<FC::iterator (FC::*)(const std::string&)>(&FC::GetExternalFileFromType),
            static_cast<void (FC::*)(CObserver<int>*)>(&FC::RegisterChange),
            static_cast<void (FC::*)(CObserver<int>*)>(&FC::UnRegisterChange),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::RegisterAddExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::UnRegisterAddExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::RegisterChangeExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::UnRegisterChangeExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::RegisterBeforeDeleteExternalFile),
            static_cast<void (FC::*)(CObserver<F>*)>(&FC::UnRegisterBeforeDeleteExternalFile),
            static_cast<void (FC::*)(CObserver<FId>*)>(&FC::RegisterRemoveExternalFile),
            static_cast<void (FC::*)(CObserver<FId>*)>(&FC::UnRegisterRemoveExternalFile));
    present(static_cast<tcl::CObject (S::*)(const std::string&) const>(&S::GetSaveRepresentation),
            static_cast<tcl::CObject (S::*)() const>(&S::GetSaveRepresentation),
            static_cast<void (S::*)(CIDManager&, const tcl::CObject&)>(&S::Load),
            static_cast<const SId& (S::*)() const>(&S::GetID),
            static_cast<const fs::path& (S::*)() const>(&S::GetFilePath),
            static_cast<const std::set<CID<unsigned, CNet>>& (S::*)() const>(&S::GetNets),
            static_cast<void (S::*)(const fs::path&)>(&S::SetFilePath),
            static_cast<void (S::*)(CID<unsigned, CNet>)>(&S::AddNet),
            static_cast<void (S::*)(CID<unsigned, CNet>)>(&S::RemoveNet), &S::RemoveAllNets,
            static_cast<bool (S::*)(const S&) const>(&S::operator==),
            static_cast<void (S::*)(CObserver<S>*) const>(&S::RegisterBeforeChange),
            static_cast<void (S::*)(CObserver<S>*) const>(&S::UnRegisterBeforeChange),
            static_cast<void (S::*)(CObserver<S>*) const>(&S::RegisterChange),
            static_cast<void (S::*)(CObserver<S>*) const>(&S::UnRegisterChange));
    present(static_cast<void (SC::*)(const tcl::CObject&, const std::string&)>(&SC::Load),
            static_cast<boost::shared_ptr<S> (SC::*)(const tcl::CObject&)>(&SC::LoadFileNetSet),
            static_cast<boost::shared_ptr<S> (SC::*)(const fs::path&)>(&SC::AddFileNetSet),
            static_cast<void (SC::*)(const SId&)>(&SC::RemoveFileNetSet),
            static_cast<tcl::CObject (SC::*)(const std::string&) const>(&SC::GetSaveRepresentation),
            static_cast<SC::iterator (SC::*)()>(&SC::FileNetSetBegin),
            static_cast<SC::const_iterator (SC::*)() const>(&SC::FileNetSetEnd),
            static_cast<SC::iterator (SC::*)(const SId&)>(&SC::GetFileNetSet),
            static_cast<SC::const_iterator (SC::*)(const SId&) const>(&SC::GetFileNetSet),
            static_cast<SC::iterator (SC::*)(const fs::path&)>(&SC::GetFileNetSet),
            static_cast<SC::const_iterator (SC::*)(const fs::path&) const>(&SC::GetFileNetSet),
            static_cast<void (SC::*)(CObserver<int>*)>(&SC::RegisterChange),
            static_cast<void (SC::*)(CObserver<int>*)>(&SC::UnRegisterChange),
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
    EXPECT_EQ(CExternalFile::cDEFFileType, "DEF");
    EXPECT_EQ(CExternalFile::cFileTimeStamp, "TIMESTAMP");
}

}  // namespace
