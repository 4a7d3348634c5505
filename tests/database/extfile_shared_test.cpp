// What external files and file net sets share, run for both kinds: stored
// paths relative to the database file, identifiers, notification order,
// lookups by path, and what stays after a failing read.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/path.h>

#include "extfile_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

// Fixture that each test below is built on, once per kind. A kind supplies the record and
// container types, the keywords and static helpers such as Find, Add and Remove, so a test body
// never names a concrete class. In the tests the fixture is a dependent base class, which is why
// its members are reached through this-> there, though not in here.
template <class Kind>
class FileRecordKindTest : public CFileRecordTest {
protected:
    using Record = typename Kind::Record;
    using Container = typename Kind::Container;
    using Id = CID<unsigned, Record>;

    // Without an identifier the ID pair is left out of the text, which makes the reader draw a new
    // one. The kind's own fields are included, so a failure provoked through the path isn't caused
    // by something else missing.
    std::string Text(std::optional<std::string> const& id, std::string const& path) const
    {
        return recordText(Kind::cKeyword, id, path, Kind::OwnFields());
    }
    tcl::CObject Section(std::vector<std::string> const& records) const { return sectionOf(Kind::cPlural, records); }
    // The container draws from this same generator, so GetNextID(false), which shows the next
    // identifier without drawing it, tells whether a call on the container used one up.
    CIDGenerator<Id>& Generator() { return ids.GetIdGenerator<Record>(); }
    // The FILE_PATH text of a record's list.
    static std::string WrittenPath(tcl::CObject const& list) { return tcl::ListFile::RequireString("FILE_PATH", list); }
    // Loads one record with the stored text against the reference file, as a
    // file carries it; the path read, and the text written back.
    std::pair<fs::path, std::string> Cycle(std::string const& stored, std::string const& reference)
    {
        // Turning the section into text and parsing that again puts backslashes and other special
        // characters through the list quoting. Load replaces what the container holds, so repeated
        // cycles can all use identifier 3.
        this->files.Load(tcl::CObject(this->Section({this->Text("3", stored)}).StringGet()), reference);
        auto const it = Kind::Find(this->files, Id(3u));
        // ASSERT_NE can't be used in a function that returns a value, so the check is an EXPECT
        // and the test below it keeps End from being dereferenced.
        EXPECT_NE(it, Kind::End(this->files));
        if (it == Kind::End(this->files))
            return {};
        // Writing against the reference the record was read with makes the returned text a valid
        // input for the next cycle.
        return {(*it)->GetFilePath(), this->WrittenPath((*it)->GetSaveRepresentation(reference))};
    }

    // Built from the base class's nm and ids, which exist before this member and are destroyed
    // after it.
    Container files{nm, ids};
};

using Kinds = ::testing::Types<SExternalFileKind, SFileNetSetKind>;
TYPED_TEST_SUITE(FileRecordKindTest, Kinds);

// The reference file lies in a/b below the temporary root. "..\c\f.def" therefore climbs to a,
// goes down to a/c/f.def and is written with forward slashes as "../c/f.def". "sub/f.def" gains a
// leading "./", and "./" is the directory itself, read as a/b without a trailing separator.
TYPED_TEST(FileRecordKindTest, StoredPathsAreRelativeToTheDatabaseFileAndAbsoluteWhenRead)
{
    struct Row {
        char const* stored;    // FILE_PATH as in the file
        char const* absolute;  // the path read, below the temporary root
        char const* written;   // FILE_PATH as written again
    };
    // stored text, path read, text written
    Row const rows[] = {
        {"./f.def", "a/b/f.def", "./f.def"},           {"./x/y/f.def", "a/b/x/y/f.def", "./x/y/f.def"},
        {"../c/f.def", "a/c/f.def", "../c/f.def"},     {"../../f.def", "f.def", "../../f.def"},
        {".\\x\\f.def", "a/b/x/f.def", "./x/f.def"},   {"..\\c\\f.def", "a/c/f.def", "../c/f.def"},
        {"sub/f.def", "a/b/sub/f.def", "./sub/f.def"}, {"./", "a/b", "./"},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.stored);
        // Each pass loads into the same container. The count of 1 checked next holds only because
        // Load drops the record of the row before, which had the same identifier 3.
        this->files.Load(this->Section({this->Text("3", r.stored)}), this->Reference());
        ASSERT_EQ(TypeParam::Count(this->files), 1u);
        auto const it = TypeParam::Find(this->files, CID<unsigned, typename TypeParam::Record>(3u));
        ASSERT_NE(it, TypeParam::End(this->files));
        EXPECT_EQ((*it)->GetFilePath(), this->At(r.absolute));
        EXPECT_EQ(this->WrittenPath((*it)->GetSaveRepresentation(this->Reference())), r.written);
    }
}

TYPED_TEST(FileRecordKindTest, SaveLoadSaveGivesTheSameText)
{
    // An absolute stored path. Its text changes with the first save, so record 4 is checked by the
    // path written and not against its input text as the other two are.
    std::string const outside = this->At("elsewhere/deep/f.def").string();
    this->files.Load(
        this->Section({this->Text("9", "./x/f.def"), this->Text("2", "../../top.def"), this->Text("4", outside)}),
        this->Reference());
    tcl::CObject const saved = this->files.GetSaveRepresentation(this->Reference());
    // The keyword and three records. They were loaded as 9, 2, 4 and come out as 2, 4, 9.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].StringGet(), TypeParam::cPlural);
    // Identifier order; a path outside the directory climbs with "..".
    EXPECT_EQ(saved[1].StringGet(), this->Text("2", "../../top.def"));
    EXPECT_EQ(this->WrittenPath(saved[2]), "../../elsewhere/deep/f.def");
    EXPECT_EQ(saved[3].StringGet(), this->Text("9", "./x/f.def"));

    // Through text, as the file carries it, into another database.
    CNotifyManager nm2;
    // A manager of its own starts without the marks the first database left, so equal text at the
    // end means that the identifiers came from the text.
    CIDManager ids2;
    typename TypeParam::Container again(nm2, ids2);
    tcl::CObject section;
    // What a save returns is the section itself, keyword first, while Load looks for the section
    // as an element of a list. Hence the wrapping in an outer list.
    section.push_back(tcl::CObject(saved.StringGet()));
    again.Load(section, this->Reference());
    EXPECT_EQ(again.GetSaveRepresentation(this->Reference()).StringGet(), saved.StringGet());
}

// From the first save on, a load and a save give back the text saved: what
// reading resolves ("." and "..", a reference directory that does not exist)
// is resolved before the path is made relative.
TYPED_TEST(FileRecordKindTest, FromTheFirstSaveOnLoadAndSaveKeepTheStoredText)
{
    // Nothing creates a/missing, so the directory of this reference can't be resolved through the
    // file system.
    std::string const missing = this->At("a/missing/db.lay").string();
    // Names the same directory as a/b, but by way of a/c and "..". Relative paths come out stable
    // only if both sides are resolved alike.
    std::string const dotted = this->At("a/c/../b/db.lay").string();
    // stored text, reference file
    std::pair<std::string, std::string> const rows[] = {
        {"./f.def", this->Reference()},
        {"../c/f.def", this->Reference()},
        {this->At("elsewhere/f.def").string(), this->Reference()},
        {"./x/../../c/f.def", this->Reference()},
        {this->At("a/./b/../c/f.def").string(), this->Reference()},
        {"/./up/g.def", this->Reference()},
        {"//", this->Reference()},
        {"./nets/top.def", missing},
        {"../nets/top.def", missing},
        {"nets/top.def", missing},
        {"./", missing},
        {"/./up/g.def", missing},
        {"./f.def", dotted},
        {"../c/f.def", dotted},
    };
    // The first cycle may change the text: "./x/../../c/f.def" read from a/b leads to a/c/f.def,
    // which has the shorter relative form "../c/f.def". The second and third cycles start from
    // written text and must no longer change anything.
    for (auto const& row : rows) {
        SCOPED_TRACE(row.first + " against " + row.second);
        auto const first = this->Cycle(row.first, row.second);
        auto const second = this->Cycle(first.second, row.second);
        auto const third = this->Cycle(second.second, row.second);
        // The first save names the file read, and is kept from then on.
        EXPECT_EQ(cpp::normalizePath(first.first), cpp::normalizePath(second.first));
        // From here the comparison is exact. Only the path of the first read was compared in
        // normalized form, since the stored text may spell the same file differently.
        EXPECT_EQ(second.second, first.second);
        EXPECT_EQ(third.first, second.first);
        EXPECT_EQ(third.second, first.second);
    }
}

TYPED_TEST(FileRecordKindTest, TwoSeparatorsAloneAreTheRootDirectory)
{
    // The second literal is two backslashes once the compiler has read it, so both kinds of
    // separator are covered. The second cycle feeds back the text just written, to show that the
    // root also survives a save.
    for (char const* stored : {"//", "\\\\"}) {
        SCOPED_TRACE(stored);
        auto const first = this->Cycle(stored, this->Reference());
        EXPECT_EQ(first.first, fs::path("/"));
        EXPECT_EQ(this->Cycle(first.second, this->Reference()).first, fs::path("/"));
    }
}

TYPED_TEST(FileRecordKindTest, PathsNotAbsoluteAreWrittenAsTheyStand)
{
    // Add takes the path as given and doesn't resolve it against a reference. The backslash stays
    // in the written text, unlike in a path read from a list, where it counts as a separator.
    auto const record = TypeParam::Add(this->files, fs::path("rel\\f.def"));
    ASSERT_TRUE(record);
    EXPECT_EQ(this->WrittenPath(record->GetSaveRepresentation(this->Reference())), "rel\\f.def");
    record->SetFilePath(fs::path("rel/f.def"));
    EXPECT_EQ(this->WrittenPath(record->GetSaveRepresentation(this->Reference())), "rel/f.def");
}

TYPED_TEST(FileRecordKindTest, RecordKeepsTheLastReferencePathItWasWrittenWith)
{
    // Added with an empty reference path: relative to the current directory.
    auto const record = TypeParam::Add(this->files, fs::current_path() / "here.def");
    ASSERT_TRUE(record);
    EXPECT_EQ(this->WrittenPath(record->GetSaveRepresentation()), "./here.def");

    // The record still remembers the empty reference here. The container's save in the next line
    // hands the a/b reference on to the record, so the call without an argument then writes
    // a/c/f.def as "../c/f.def".
    record->SetFilePath(this->At("a/c/f.def"));
    this->files.GetSaveRepresentation(this->Reference());
    EXPECT_EQ(this->WrittenPath(record->GetSaveRepresentation()), "../c/f.def");
    // A record's own writer replaces it too.
    record->GetSaveRepresentation(this->At("a/c/other.lay").string());
    EXPECT_EQ(this->WrittenPath(record->GetSaveRepresentation()), "./f.def");

    // The container's reference path is the last Load's, whatever was written since.
    this->files.Load(tcl::CObject(), this->At("a/c/db.lay").string());
    this->files.GetSaveRepresentation(this->Reference());
    auto const loaded = TypeParam::LoadOne(this->files, tcl::CObject(this->Text(std::nullopt, "./g.def")));
    EXPECT_EQ(loaded->GetFilePath(), this->At("a/c/g.def"));
}

TYPED_TEST(FileRecordKindTest, RecordLoadReplacesEverythingButTheReferencePath)
{
    typename TypeParam::Record record =
        TypeParam::Make(this->nm, this->ids, this->At("a/b/old.def"), this->Reference());
    // A copy is a second handle on the same data. The checks go through the copy, so they also
    // show that Load changes the shared state in place and doesn't give the one handle new data.
    typename TypeParam::Record const copy = record;
    record.Load(this->ids, tcl::CObject(this->Text("12", "../n.def")));
    EXPECT_EQ(copy.GetID(), 12u);
    EXPECT_EQ(copy.GetFilePath(), this->At("a/n.def"));
    // Written without an argument, a/n.def gives "../n.def" only if the a/b reference from
    // construction is still in force after the Load.
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), this->Text("12", "../n.def"));
}

TYPED_TEST(FileRecordKindTest, OwnListIsOptionalAndAlwaysWritten)
{
    for (SOwnRow const& row : TypeParam::OwnRows()) {
        SCOPED_TRACE(row.read);
        typename TypeParam::Record const record(
            this->nm, this->ids,
            tcl::CObject(recordText(TypeParam::cKeyword, "1", "./f", TypeParam::OwnPrefix() + row.read)),
            this->Reference());
        // The kind's list is looked up by its key in the saved record, so it has to be there also
        // for a row whose text left it out.
        EXPECT_EQ(tcl::ListFile::Require(TypeParam::cOwnKey, record.GetSaveRepresentation()).StringGet(), row.written);
    }
}

TYPED_TEST(FileRecordKindTest, IdentifierComesFromTheListOrIsNew)
{
    struct Row {
        char const* id;  // text of the ID pair; nullptr: no pair
        unsigned read;   // identifier read
        unsigned next;   // the generator's next identifier afterwards
    };
    // ID text, identifier, next identifier (the generator stands at 5)
    Row const rows[] = {{nullptr, 5u, 6u}, {"", 5u, 6u}, {"7", 7u, 8u}, {"3", 3u, 5u}, {"x", 0u, 5u}, {"9z", 9u, 10u}};
    for (Row const& r : rows) {
        for (bool const byLoad : {false, true}) {
            SCOPED_TRACE(std::string(r.id ? r.id : "(none)") + (byLoad ? " by Load" : " by constructor"));
            CIDManager ids(5u, 5u);
            std::string const text = this->Text(r.id ? std::optional<std::string>(r.id) : std::nullopt, "./f");
            // The record starts out as 100 from a different manager. A reader that failed to
            // replace the identifier would show 100, and only the text under test touches the
            // fresh manager whose mark is checked.
            typename TypeParam::Record record(this->nm, ids, tcl::CObject(this->Text("100", "./f")), this->Reference());
            CIDManager fresh(5u, 5u);
            if (byLoad)
                record.Load(fresh, tcl::CObject(text));
            else
                record = typename TypeParam::Record(this->nm, fresh, tcl::CObject(text), this->Reference());
            EXPECT_EQ(record.GetID(), r.read);
            EXPECT_EQ(fresh.GetIdGenerator<typename TypeParam::Record>().GetNextID(false), r.next);
        }
    }
}

TYPED_TEST(FileRecordKindTest, FilePathIsRequiredAndNotEmpty)
{
    std::string const kw = TypeParam::cKeyword;
    EXPECT_EQ(errorOf([&] {
                  typename TypeParam::Record(this->nm, this->ids, tcl::CObject(this->Text("1", "")), this->Reference());
              }),
              "Bad format: FILE_PATH not defined for " + kw);
    // A missing pair is a different failure from an empty one: the key lookup throws its own
    // exception type, while an empty value gives the message checked above.
    EXPECT_THROW(typename TypeParam::Record(this->nm, this->ids, tcl::CObject(kw + " {ID 1} " + TypeParam::OwnFields()),
                                            this->Reference()),
                 tcl::CMissingKeyError);
}

// No file name holds a NUL, and the texts of a path would end at it.
TYPED_TEST(FileRecordKindTest, FilePathHoldingANulIsRefused)
{
    std::string const kw = TypeParam::cKeyword;
    using namespace std::string_literals;
    // The s suffix keeps the characters from the NUL on, where a plain literal would be cut when
    // made a string. "./f.def\0" is a good path up to the NUL and must be refused all the same.
    for (std::string const& path : {"..\0"s, "a\0/b"s, "\0"s, "./f.def\0"s}) {
        SCOPED_TRACE(tcl::CList("FILE_PATH", path).StringGet());
        tcl::CObject const list(this->Text("1", path));
        // Makes sure the NUL came through the list text intact. Otherwise the refusals below could
        // pass or fail for a reason other than the path check.
        ASSERT_EQ(this->WrittenPath(list), path);
        EXPECT_EQ(errorOf([&] { typename TypeParam::Record(this->nm, this->ids, list, this->Reference()); }),
                  "Bad format: FILE_PATH isn't a path for " + kw);
        EXPECT_EQ(errorOf([&] { this->files.Load(this->Section({list.StringGet()}), this->Reference()); }),
                  "Bad format: FILE_PATH isn't a path for " + kw);
        EXPECT_EQ(TypeParam::Count(this->files), 0u);
    }
}

TYPED_TEST(FileRecordKindTest, FailingLoadKeepsTheRecordsBeforeAndTheGeneratorMarks)
{
    this->files.Load(this->Section({this->Text("8", "./old")}), this->Reference());
    CRecorder<typename TypeParam::Record> added(this->log, "add");
    TypeParam::RegisterAdd(this->files, &added);
    EXPECT_EQ(errorOf([&] {
                  // Load first drops record 8, then takes the records in one at a time. Record 4
                  // is in when 20 fails on its empty path, and 2 is never reached, so just 4
                  // remains and nothing is rolled back.
                  this->files.Load(
                      this->Section({this->Text("4", "./a"), this->Text("20", ""), this->Text("2", "./c")}),
                      this->Reference());
              }),
              std::string("Bad format: FILE_PATH not defined for ") + TypeParam::cKeyword);
    EXPECT_EQ(TypeParam::Ids(this->files), std::vector<unsigned>{4u});
    EXPECT_EQ(this->log, Log({"add:4:" + this->At("a/b/a").string()}));
    // The failing record's identifier was read before its path.
    EXPECT_EQ(this->Generator().GetNextID(false), 21u);

    // One record alone: the error passes out, nothing is taken in.
    EXPECT_THROW(TypeParam::LoadOne(this->files, tcl::CObject(this->Text("30", ""))), std::runtime_error);
    EXPECT_EQ(TypeParam::Ids(this->files), std::vector<unsigned>{4u});
}

TYPED_TEST(FileRecordKindTest, FailingRecordLoadKeepsWhatWasReadBefore)
{
    typename TypeParam::Record record = TypeParam::Make(this->nm, this->ids, this->At("a/b/x"), this->Reference());
    // The identifier is taken before the path is checked, and the empty path is stored before the
    // error is thrown. The record ends up as 6 with no path instead of returning to a/b/x.
    EXPECT_THROW(record.Load(this->ids, tcl::CObject(this->Text("6", ""))), std::runtime_error);
    EXPECT_EQ(record.GetID(), 6u);
    EXPECT_TRUE(record.GetFilePath().empty());
}

TYPED_TEST(FileRecordKindTest, SetterTellsBeforeChangeThenWritesThenTellsTheChange)
{
    auto const record = TypeParam::Add(this->files, this->At("a/b/old"));
    ASSERT_TRUE(record);
    CRecorder<typename TypeParam::Record> before(this->log, "before"), after(this->log, "after"),
        changed(this->log, "changed");
    CRecorder<int> coarse(this->log, "change");
    // Each observer notes the path it sees.
    auto const sees = [this](typename TypeParam::Record const& r) {
        this->log.push_back(" sees " + r.GetFilePath().string());
    };
    before.m_action = sees;
    after.m_action = sees;
    record->RegisterBeforeChange(&before);
    record->RegisterChange(&after);
    // The order of registration counts only within one event. This observer is registered ahead of
    // the coarse one, yet "change" is logged first, because the container's forwarder tells the
    // coarse event before the one that carries the record.
    TypeParam::RegisterChangeRecord(this->files, &changed);
    this->files.RegisterChange(&coarse);

    record->SetFilePath(this->At("new"));
    std::string const id = std::to_string(record->GetID()) + ":";
    std::string const old = this->At("a/b/old").string(), now = this->At("new").string();
    // The container's forwarder was registered on the record first.
    EXPECT_EQ(this->log, Log({"before:" + id + old, " sees " + old, "change:0", "changed:" + id + now,
                              "after:" + id + now, " sees " + now}));
}

TYPED_TEST(FileRecordKindTest, EverySetterTellsBothAlsoWhenNothingChanges)
{
    typename TypeParam::Record record = TypeParam::Make(this->nm, this->ids, this->At("f"), this->Reference());
    CRecorder<typename TypeParam::Record> before(this->log, "before"), after(this->log, "after");
    record.RegisterBeforeChange(&before);
    record.RegisterChange(&after);
    std::string const r = "1:" + this->At("f").string();
    for (auto const& setter : TypeParam::IdleSetters()) {
        SCOPED_TRACE(setter.name);
        // Brings the record to the state the setter will set again. This may notify too, so the
        // log is cleared and the reference text taken only afterwards.
        setter.prepare(record);
        this->log.clear();
        std::string const saved = record.GetSaveRepresentation().StringGet();
        setter.call(record);
        EXPECT_EQ(record.GetSaveRepresentation().StringGet(), saved);
        EXPECT_EQ(this->log, Log({"before:" + r, "after:" + r}));
    }
}

TYPED_TEST(FileRecordKindTest, ContainerAnnouncesInOrder)
{
    CRecorder<typename TypeParam::Record> added(this->log, "add"), deleted(this->log, "delete"),
        changed(this->log, "changed");
    // None of the expected logs below has a "removed" entry: neither a Load that replaces records
    // nor a Remove reaches this observer.
    CRecorder<CID<unsigned, typename TypeParam::Record>> removed(this->log, "removed");
    CRecorder<int> coarse(this->log, "change");
    TypeParam::RegisterAdd(this->files, &added);
    TypeParam::RegisterBeforeDelete(this->files, &deleted);
    TypeParam::RegisterChangeRecord(this->files, &changed);
    TypeParam::RegisterRemove(this->files, &removed);
    this->files.RegisterChange(&coarse);
    std::string const p = this->At("a/b/").string();

    this->files.Load(this->Section({this->Text("5", "./e"), this->Text("2", "./b")}), this->Reference());
    EXPECT_EQ(this->log, Log({"change:0", "add:5:" + p + "e", "change:0", "add:2:" + p + "b"}));

    this->log.clear();
    // The old records are told in identifier order, 2 before 5, although they were added as 5, 2.
    // All deletions come before the first addition, and only the addition brings a coarse change.
    this->files.Load(this->Section({this->Text("7", "./g")}), this->Reference());
    EXPECT_EQ(this->log, Log({"delete:2:" + p + "b", "delete:5:" + p + "e", "change:0", "add:7:" + p + "g"}));

    this->log.clear();
    TypeParam::LoadOne(this->files, tcl::CObject(this->Text(std::nullopt, "./h")));
    EXPECT_EQ(this->log, Log({"change:0", "add:8:" + p + "h"}));

    this->log.clear();
    // Neither call has an effect: the path is already held by record 8, and no record has the
    // identifier 99.
    TypeParam::Add(this->files, this->At("a/b/h"));
    TypeParam::Remove(this->files, 99u);
    EXPECT_TRUE(this->log.empty());

    // A removal is told before the erase only; it is no change.
    TypeParam::Remove(this->files, 7u);
    EXPECT_EQ(this->log, Log({"delete:7:" + p + "g"}));
    EXPECT_EQ(TypeParam::Ids(this->files), std::vector<unsigned>{8u});

    this->log.clear();
    // A list without this kind's section still empties the container, as an empty section would.
    this->files.Load(tcl::CObject("OTHER 1"), this->Reference());
    EXPECT_EQ(this->log, Log({"delete:8:" + p + "h"}));
    EXPECT_EQ(TypeParam::Count(this->files), 0u);
}

TYPED_TEST(FileRecordKindTest, RecordForwardsItsChangesBeforeItsAdditionIsAnnounced)
{
    CRecorder<typename TypeParam::Record> added(this->log, "add"), changed(this->log, "changed");
    // The add observer changes the record it is told of, once.
    added.m_action = [this](typename TypeParam::Record const& r) {
        // The observer is given a const record. A copy shares its data and can be changed, so the
        // setter acts on the record in the container.
        typename TypeParam::Record handle = r;
        if (handle.GetFilePath() != this->At("moved"))
            handle.SetFilePath(this->At("moved"));
    };
    CRecorder<int> coarse(this->log, "change");
    TypeParam::RegisterAdd(this->files, &added);
    TypeParam::RegisterChangeRecord(this->files, &changed);
    this->files.RegisterChange(&coarse);
    std::string const moved = this->At("moved").string();

    TypeParam::Add(this->files, this->At("f"));
    this->files.Load(this->Section({this->Text("4", "./g")}), this->Reference());
    // "changed:1" can follow "add:1" only if the container was listening to the record before
    // announcing it. Registered later, the change made inside the observer would be lost. Add and
    // Load must both keep this order.
    EXPECT_EQ(this->log, Log({"change:0", "add:1:" + this->At("f").string(), "change:0", "changed:1:" + moved,
                              "change:0", "add:4:" + this->At("a/b/g").string(), "change:0", "changed:4:" + moved}));
}

TYPED_TEST(FileRecordKindTest, AddRefusesAnEqualPathAndTakesOneDifferingInCase)
{
    CRecorder<typename TypeParam::Record> added(this->log, "add");
    CRecorder<int> coarse(this->log, "change");
    TypeParam::RegisterAdd(this->files, &added);
    this->files.RegisterChange(&coarse);

    auto const first = TypeParam::Add(this->files, this->At("a/F.def"));
    ASSERT_TRUE(first);
    // Equal element by element, though not as text; nothing drawn, nobody told.
    EXPECT_FALSE(TypeParam::Add(this->files, fs::path(this->At("a").string() + "//F.def")));
    // The refused call must not draw an identifier: the first record took 1, so 2 is still next
    // and goes to the record that differs in case.
    EXPECT_EQ(this->Generator().GetNextID(false), 2u);
    EXPECT_EQ(this->log, Log({"change:0", "add:1:" + this->At("a/F.def").string()}));

    auto const other = TypeParam::Add(this->files, this->At("a/f.def"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetID(), 2u);
    // The new record writes relative to its empty reference path until saved.
    EXPECT_EQ(other->GetSaveRepresentation(this->At("a/db.lay").string()).StringGet(),
              std::string(TypeParam::cKeyword) + " {ID 2} {FILE_PATH ./f.def} " + TypeParam::NewOwnFields());
}

TYPED_TEST(FileRecordKindTest, LookupByPathTakesTheFirstInIdentifierOrder)
{
    // Load takes in equal paths; a held identifier keeps its record.
    this->files.Load(this->Section({this->Text("5", "./same"), this->Text("2", "./same"), this->Text("5", "./other"),
                                    this->Text("3", "./third")}),
                     this->Reference());
    EXPECT_EQ(TypeParam::Ids(this->files), (std::vector<unsigned>{2u, 3u, 5u}));
    EXPECT_EQ(this->Generator().GetNextID(false), 6u);

    // The const reference selects the const forms of Find and End.
    auto const& held = this->files;
    auto const it = TypeParam::Find(held, this->At("a/b/same"));
    ASSERT_NE(it, TypeParam::End(held));
    EXPECT_EQ((*it)->GetID(), 2u);
    // Element by element: a doubled separator is no element, "." is one.
    EXPECT_NE(TypeParam::Find(this->files, fs::path(this->At("a/b").string() + "//third")),
              TypeParam::End(this->files));
    // The lookup compares paths as they stand and doesn't normalize them, so a caller has to pass
    // one without "." elements to find the record.
    EXPECT_EQ(TypeParam::Find(this->files, this->At("a/b") / "." / "third"), TypeParam::End(this->files));
    EXPECT_EQ(TypeParam::Find(this->files, this->At("a/b/Same")), TypeParam::End(this->files));
    EXPECT_EQ(TypeParam::Find(this->files, this->At("a/b/other")), TypeParam::End(this->files));
    EXPECT_EQ(TypeParam::Find(this->files, CID<unsigned, typename TypeParam::Record>(4u)), TypeParam::End(this->files));
}

TYPED_TEST(FileRecordKindTest, EmptyContainerWritesNothing)
{
    // With no records the result is an empty object, not a section holding only its keyword.
    EXPECT_TRUE(this->files.GetSaveRepresentation(this->Reference()).empty());
    this->files.Load(this->Section({}), this->Reference());
    EXPECT_EQ(TypeParam::Count(this->files), 0u);
    EXPECT_TRUE(this->files.GetSaveRepresentation(this->Reference()).empty());
}

TYPED_TEST(FileRecordKindTest, ContainerCopiesShareTheRecords)
{
    typename TypeParam::Container copy = this->files;
    TypeParam::Add(copy, this->At("x"));
    EXPECT_NE(TypeParam::Find(this->files, this->At("x")), TypeParam::End(this->files));
}

TYPED_TEST(FileRecordKindTest, RecordThatLeftKeepsForwardingUntilTheContainerIsGone)
{
    boost::shared_ptr<typename TypeParam::Record> record;
    CRecorder<typename TypeParam::Record> changed(this->log, "changed");
    CRecorder<int> coarse(this->log, "change");
    {
        // Hides the fixture's container of the same name. The observers are declared outside the
        // block and so outlive this container.
        typename TypeParam::Container files(this->nm, this->ids);
        TypeParam::RegisterChangeRecord(files, &changed);
        files.RegisterChange(&coarse);
        record = TypeParam::Add(files, this->At("f"));
        TypeParam::Remove(files, record->GetID());
        this->log.clear();
        record->SetFilePath(this->At("g"));
        EXPECT_EQ(this->log, Log({"change:0", "changed:1:" + this->At("g").string()}));
    }
    this->log.clear();
    // The forwarder died with the container; the record reaches nobody.
    record->SetFilePath(this->At("h"));
    EXPECT_TRUE(this->log.empty());
    EXPECT_EQ(record->GetFilePath(), this->At("h"));
}

TYPED_TEST(FileRecordKindTest, HoldModeDeliversOneChangeAtTheFlush)
{
    auto const record = TypeParam::Add(this->files, this->At("f"));
    CRecorder<int> coarse(this->log, "change");
    CRecorder<typename TypeParam::Record> changed(this->log, "changed");
    this->files.RegisterChange(&coarse);
    TypeParam::RegisterChangeRecord(this->files, &changed);
    // Observers are registered after the Add and before the hold, so the log can hold nothing but
    // the two renames.
    this->nm.SetWorkingMode(CNotifyManager::eHold);
    record->SetFilePath(this->At("g"));
    record->SetFilePath(this->At("h"));
    EXPECT_TRUE(this->log.empty());
    // Going back to immediate mode flushes what was held. The two changes have become one, and it
    // shows h because the path is read at delivery; the intermediate g is never seen.
    this->nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(this->log, Log({"change:0", "changed:1:" + this->At("h").string()}));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
