// What only external files have: the file type, the attributes, the lookup
// by type and the silent Clear; and the two containers' coarse notifications
// side by side.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extfile_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

class ExternalFileTest : public CFileRecordTest {
protected:
    // {EXTERNAL_FILE {ID 1} {FILE_PATH ./f} {FILE_TYPE DEF} <rest>}
    static tcl::CObject List(std::string const& rest)
    {
        // The rest is appended as raw text, so tests can pass in broken lists. FILE_TYPE is
        // present each time, which leaves the attributes as the cause of an error.
        return tcl::CObject(recordText("EXTERNAL_FILE", "1", "./f", "{FILE_TYPE DEF} " + rest));
    }
    CExternalFile Read(std::string const& rest) { return CExternalFile(nm, ids, List(rest), Reference()); }
    std::string ErrorOf(std::string const& rest)
    {
        return errorOf([&] { Read(rest); });
    }
    static std::string Attributes(CExternalFile const& f)
    {
        // Require returns the whole sublist including its key, so expected texts begin with
        // ATTRIBUTES.
        return tcl::ListFile::Require("ATTRIBUTES", f.GetSaveRepresentation()).StringGet();
    }

    CExternalFileContainer files{nm, ids};
};

// Names are case-sensitive, and an absent name gives an empty string, so the result alone does not
// tell an absent attribute from an empty one.
TEST_F(ExternalFileTest, AttributesAreCopiedOut)
{
    CExternalFile const f = Read("{ATTRIBUTES {a {two words}}}");
    EXPECT_EQ(f.GetAttribute("a"), "two words");
    // Asking for an absent name adds nothing.
    EXPECT_EQ(f.GetAttribute("A"), "");
    EXPECT_EQ(Attributes(f), "ATTRIBUTES {a {two words}}");
}

// Errors are told apart by level: ATTRIBUTES itself is no list, one of its entries is no list, or
// an entry is a list without exactly two elements, here one, three or none. Nested listText calls
// keep the outer list readable while an inner entry has an unbalanced brace.
TEST_F(ExternalFileTest, MalformedListsGiveTheirTexts)
{
    struct Row {
        std::string rest;  // what follows FILE_TYPE DEF
        char const* text;  // the error text
    };
    // The rows keep pointers into this string, so it has to outlive them.
    std::string const notPair = "Bad format: Name to value pair is not a pairin ATTRIBUTES";
    // rest of the list, error text
    Row const rows[] = {
        {"{ATTRIBUTES {a}}", notPair.c_str()},
        {"{ATTRIBUTES {a 1 2}}", notPair.c_str()},
        {"{ATTRIBUTES {}}", notPair.c_str()},
        {listText({listText({"ATTRIBUTES", "a 1", "{b 1"})}),
         "Bad format: Name to value pair isn't a list in ATTRIBUTES"},
        {listText({listText({"ATTRIBUTES", "a 1", "b {"})}),
         "Bad format: Name to value pair isn't a list in ATTRIBUTES"},
        {listText({"ATTRIBUTES {a"}), "Bad format: ATTRIBUTES isn't a list in EXTERNAL_FILE"},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.rest);
        EXPECT_EQ(ErrorOf(r.rest), r.text);
    }
    // These are built without List, which would supply a FILE_TYPE. An empty type gives a message,
    // a missing one CMissingKeyError, as with FILE_PATH.
    EXPECT_EQ(errorOf([&] {
                  CExternalFile(nm, ids, tcl::CObject(recordText("EXTERNAL_FILE", "1", "./f", "{FILE_TYPE {}}")),
                                Reference());
              }),
              "Bad format: FILE_TYPE not defined for EXTERNAL_FILE");
    EXPECT_THROW(CExternalFile(nm, ids, tcl::CObject(recordText("EXTERNAL_FILE", "1", "./f", "")), Reference()),
                 tcl::CMissingKeyError);
}

// Reading goes identifier, path, type, attributes. The first Load stops at the type, with
// identifier and path already new and the old attributes gone. The second stops at {c}, which has
// no value, and keeps a and b.
TEST_F(ExternalFileTest, FailingLoadKeepsPathAndEmptyTypeOrTheAttributesBefore)
{
    CExternalFile f(nm, ids, At("old"), "DEF", Reference());
    f.SetAttribute("kept", "no");
    EXPECT_THROW(f.Load(ids, tcl::CObject(recordText("EXTERNAL_FILE", "4", "./p", "{FILE_TYPE {}}"))),
                 std::runtime_error);
    EXPECT_EQ(f.GetID(), 4u);
    EXPECT_EQ(f.GetFilePath(), At("a/b/p"));
    EXPECT_EQ(f.GetFileType(), "");
    EXPECT_EQ(f.GetAttribute("kept"), "");

    EXPECT_THROW(f.Load(ids, List("{ATTRIBUTES {a 1} {b 2} {c}}")), std::runtime_error);
    EXPECT_EQ(f.GetFileType(), "DEF");
    EXPECT_EQ(Attributes(f), "ATTRIBUTES {a 1} {b 2}");
}

// Setting z twice overwrites it, and the reset removes the entry, so only TIMESTAMP is written.
// The setter accepts an empty type and writes it as {}, a text the reader refuses.
TEST_F(ExternalFileTest, SettersWriteTypeAndAttributes)
{
    CExternalFile f(nm, ids, At("a/b/x.def"), CExternalFile::cDEFFileType, Reference());
    f.SetAttribute(CExternalFile::cFileTimeStamp, "2024");
    f.SetAttribute("z", "1");
    f.SetAttribute("z", "2");
    f.ResetAttribute("z");
    f.SetFileType("");
    EXPECT_EQ(f.GetSaveRepresentation().StringGet(),
              "EXTERNAL_FILE {ID 1} {FILE_PATH ./x.def} {FILE_TYPE {}} {ATTRIBUTES {TIMESTAMP 2024}}");
    f.ClearAttributes();
    EXPECT_EQ(Attributes(f), "ATTRIBUTES");
}

// DEF matches records 6 and 4 and returns 4; "def" matches only 3, and the prefix "De" matches
// nothing.
TEST_F(ExternalFileTest, LookupByTypeIsExactAndFirstInIdentifierOrder)
{
    files.Load(sectionOf("EXTERNAL_FILES", {recordText("EXTERNAL_FILE", "6", "./a", "{FILE_TYPE DEF}"),
                                            recordText("EXTERNAL_FILE", "3", "./b", "{FILE_TYPE def}"),
                                            recordText("EXTERNAL_FILE", "4", "./c", "{FILE_TYPE DEF}")}),
               Reference());
    auto it = files.GetExternalFileFromType(CExternalFile::cDEFFileType);
    ASSERT_NE(it, files.ExternalFileEnd());
    EXPECT_EQ((*it)->GetID(), 4u);
    EXPECT_EQ((*files.GetExternalFileFromType("def"))->GetID(), 3u);
    EXPECT_EQ(files.GetExternalFileFromType("De"), files.ExternalFileEnd());
}

// Clear skips the delete announcement that Load and RemoveExternalFile make, so an observer that
// tracks records is not told they are gone. The file is added before registration to keep the log
// empty up to the call.
TEST_F(ExternalFileTest, ClearDropsEveryRecordSilently)
{
    CRecorder<CExternalFile> deleted(log, "delete");
    CRecorder<int> coarse(log, "change");
    files.AddExternalFile(At("f"), "DEF");
    files.RegisterBeforeDeleteExternalFile(&deleted);
    files.RegisterChange(&coarse);
    files.Clear();
    EXPECT_EQ(files.ExternalFileBegin(), files.ExternalFileEnd());
    EXPECT_TRUE(log.empty());
}

// Both containers share one notifier, yet each coarse observer hears only its own container.
TEST_F(ExternalFileTest, EachContainerHearsOfItsOwnChangesInEveryMode)
{
    CFileNetSetContainer sets(nm, ids);
    CRecorder<int> filesChanged(log, "files"), setsChanged(log, "sets");
    files.RegisterChange(&filesChanged);
    sets.RegisterChange(&setsChanged);
    files.AddExternalFile(At("f"), "DEF");
    auto const set = sets.AddFileNetSet(At("s"));
    auto const file = *files.ExternalFileBegin();
    EXPECT_EQ(log, Log({"files:0", "sets:0"}));

    // Held: what waits is each record's announcement, so both containers'
    // zeros arrive after the flush, once per record.
    log.clear();
    nm.SetWorkingMode(CNotifyManager::eHold);
    file->SetFileType("LEF");
    set->AddNet(3u);
    file->SetAttribute("a", "1");
    sets.AddFileNetSet(At("t"));
    EXPECT_TRUE(log.empty());
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    // Two changes to the file give one entry. The changed set and the newly added one are separate
    // records, so sets is told twice.
    EXPECT_EQ(log, Log({"files:0", "sets:0", "sets:0"}));

    log.clear();
    // In skip mode the change is made but its announcement is dropped, and returning to eImmediate
    // does not bring it back.
    nm.SetWorkingMode(CNotifyManager::eSkip);
    file->SetFileType("DEF");
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
