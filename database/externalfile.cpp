/*
 * Implements one external file record: its data, its text form and its accessors. The data sits in
 * SRecord, which adds a file type and a name-to-value map to the id, path and observer handling
 * inherited from detail::CFileRecord. Reading and writing share one format description, for which
 * the two helpers at the top supply the FILE_TYPE and ATTRIBUTES parts. Setters pass their edit to
 * the record's Change as a callback, while getters read the record directly.
 */
#include <vek/db/externalfile.h>

#include <map>
#include <stdexcept>
#include <utility>

#include <boost/make_shared.hpp>

#include "database/detail/filerecord.h"
#include "database/detail/filerecordcontainer.h"

namespace vek {
namespace db {

const std::string CExternalFile::cDEFFileType = "DEF";
const std::string CExternalFile::cFileTimeStamp = "TIMESTAMP";

namespace {

// {FILE_TYPE t}: stored first, refused afterwards when empty, so that a failed
// read leaves the empty type.
auto fileTypeField()
{
    // The first lambda reads the field, the second writes it. Both take the record as auto because
    // SRecord is defined further down; its members are looked up when the format is instantiated.
    return detail::custom(
        [](auto& rec, tcl::CObject const& list, std::string const& entity, detail::CIdManagerMarks const&) {
            rec.m_fileType = tcl::ListFile::RequireString("FILE_TYPE", list);
            if (rec.m_fileType.empty())
                throw std::runtime_error(detail::notDefinedText("FILE_TYPE", entity));
        },
        [](auto const& rec, tcl::CObject& out) { out.push_back(tcl::CList("FILE_TYPE", rec.m_fileType)); });
}

// {ATTRIBUTES {name value} ...}: optional when read, always written; a later
// pair replaces an earlier one of the same name.
auto attributesField()
{
    // The reader adds to the map without clearing it, so it relies on ResetOwnFields to drop the
    // pairs of an earlier load.
    return detail::custom(
        [](auto& rec, tcl::CObject const& list, std::string const&, detail::CIdManagerMarks const&) {
            tcl::CObject sub;
            if (!tcl::ListFile::Optional(&sub, "ATTRIBUTES", list))
                return;
            if (!sub.IsList())
                throw std::runtime_error("Bad format: ATTRIBUTES isn't a list in EXTERNAL_FILE");
            std::size_t const n = sub.size();
            // Element 0 is the keyword, so pairs start at 1. {ATTRIBUTES {a 1} {b 2} {a 3}} has
            // size 4; i runs from 1 to 3 and leaves a=3, b=2.
            for (std::size_t i = 1; i < n; ++i) {
                tcl::CObject const pair = sub[static_cast<unsigned>(i)];
                if (!pair.IsList())
                    throw std::runtime_error("Bad format: Name to value pair isn't a list in ATTRIBUTES");
                if (pair.size() != 2)
                    throw std::runtime_error("Bad format: Name to value pair is not a pairin ATTRIBUTES");
                rec.m_attributes[pair[0].StringGet()] = pair[1].StringGet();
            }
        },
        [](auto const& rec, tcl::CObject& out) {
            tcl::CObject sub = tcl::CList("ATTRIBUTES");
            // Pairs come out in map order, so the text does not depend on the order in which the
            // attributes were set.
            for (auto const& attribute : rec.m_attributes) {
                tcl::CObject pair;
                pair.push_back(attribute.first);
                pair.push_back(attribute.second);
                sub.push_back(pair);
            }
            out.push_back(sub);
        });
}

}  // namespace

// Passes itself to its base as a template argument, which lets the base reach ResetOwnFields and
// Format without virtual calls.
struct CExternalFile::SRecord : detail::CFileRecord<CExternalFile, SRecord> {
    using CFileRecord::CFileRecord;

    void ResetOwnFields()
    {
        m_fileType.clear();
        m_attributes.clear();
    }
    template <detail::EPathForm Form>
    static auto const& Format()
    {
        // Built on first use, once for each path form, then shared by the records of this type.
        static auto const f =
            detail::fileRecordFormat<CExternalFile, Form>("EXTERNAL_FILE", fileTypeField(), attributesField());
        return f;
    }

    std::string m_fileType;
    // Ordered by byte value, with case.
    std::map<std::string, std::string> m_attributes;
};

// Has to follow SRecord, since reaching m_keyWatch needs the complete type.
template <>
detail::CKeyWatch& detail::SKeyWatchOf<CExternalFile>::Get(CExternalFile const& record)
{
    return CRecordAccess::Record(record).m_keyWatch;
}

CExternalFile::CExternalFile(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CExternalFile::CExternalFile(CNotifyManager& nm, CIDManager& ids, const boost::filesystem::path& filePath,
                             const std::string& fileType, const std::string& referencePath)
    : m_record(boost::make_shared<SRecord>(nm, referencePath))
{
    // The type is then stored directly, not through Change: the object is still being built, so
    // this is no edit to announce.
    m_record->InitNew(ids, filePath);
    m_record->m_fileType = fileType;
}

CExternalFile::CExternalFile(CNotifyManager& nm, CIDManager& ids, const tcl::CObject& list,
                             const std::string& referencePath)
    : m_record(boost::make_shared<SRecord>(nm, referencePath))
{
    // If Read throws, the constructor fails and the new record is released with it.
    m_record->Read(ids, list);
}

CExternalFile::~CExternalFile() = default;

// Compares ids alone: two objects with different paths or attributes are equal when their ids
// match.
bool CExternalFile::operator==(const CExternalFile& other) const { return GetID() == other.GetID(); }

void CExternalFile::Load(CIDManager& ids, const tcl::CObject& list) { m_record->Reload(ids, list); }

tcl::CObject CExternalFile::GetSaveRepresentation(const std::string& referencePath) const
{
    return m_record->Write(referencePath);
}
tcl::CObject CExternalFile::GetSaveRepresentation() const { return m_record->Write(); }

const CExternalFile::id_type& CExternalFile::GetID() const { return m_record->m_id; }
const boost::filesystem::path& CExternalFile::GetFilePath() const { return m_record->m_filePath; }
const std::string& CExternalFile::GetFileType() const { return m_record->m_fileType; }

std::string CExternalFile::GetAttribute(const std::string& name) const
{
    // Uses find because operator[] would insert the missing name. A missing attribute and one with
    // an empty value both give an empty string.
    auto const it = m_record->m_attributes.find(name);
    return it == m_record->m_attributes.end() ? std::string() : it->second;
}

void CExternalFile::SetFilePath(const boost::filesystem::path& filePath)
{
    // The edit goes in as a callback so that Change can act both before and after it, as the two
    // kinds of observer require.
    m_record->Change(*this, [&] { m_record->m_filePath = filePath; });
}
void CExternalFile::SetFileType(const std::string& fileType)
{
    m_record->Change(*this, [&] { m_record->m_fileType = fileType; });
}
void CExternalFile::SetAttribute(const std::string& name, const std::string& value)
{
    m_record->Change(*this, [&] { m_record->m_attributes[name] = value; });
}
void CExternalFile::ResetAttribute(const std::string& name)
{
    // Erasing a name that is not there alters nothing in the map, but the call still goes through
    // Change.
    m_record->Change(*this, [&] { m_record->m_attributes.erase(name); });
}
void CExternalFile::ClearAttributes()
{
    m_record->Change(*this, [&] { m_record->m_attributes.clear(); });
}

void CExternalFile::RegisterBeforeChange(CObserver<CExternalFile>* o) const { m_record->RegisterBeforeChange(o); }
void CExternalFile::UnRegisterBeforeChange(CObserver<CExternalFile>* o) const { m_record->UnRegisterBeforeChange(o); }
void CExternalFile::RegisterChange(CObserver<CExternalFile>* o) const { m_record->RegisterChange(o); }
void CExternalFile::UnRegisterChange(CObserver<CExternalFile>* o) const { m_record->UnRegisterChange(o); }

// Provides the instantiation that filerecordundo.h declares extern; without it, users of that
// header would not link. It stands here because SRecord is complete in this file.
template struct detail::SFileRecordUndo<CExternalFile>;

}  // namespace db
}  // namespace vek
