/*
 * Checks the layout database mostly through text: a test loads a database text or calls setters,
 * saves into a Tcl object and compares elements of that list. The fixture gives each test a fresh
 * database, and tests that compare two databases build the second from the same manager, profile
 * and interpreter. The cases fix the order of the saved elements, what a load keeps, replaces or
 * adds to, and how far a failed load gets before it returns false with its error text.
 */
#include <vek/db/layoutdatabase.h>

#include <memory>

#include <boost/filesystem/operations.hpp>

#include <gtest/gtest.h>

#include <grp/groupscontainer.h>

namespace {

using vek::db::CLayoutDatabase;

// A database with stand-in manager, profile and interpreter.
struct Database : ::testing::Test {
    // The object that Save appends to an empty object, without build information.
    static tcl::CObject saved(const CLayoutDatabase& database)
    {
        // The object starts empty, so the indices that tests use count the database's own elements
        // from 0.
        tcl::CObject object;
        // EXPECT is needed here because the ASSERT macros return without a value, which doesn't
        // compile in a function that returns an object.
        EXPECT_TRUE(database.Save("/designs/board.lay", object, nullptr, true, 0, 0, ""));
        return object;
    }
    tcl::CObject saved() const { return saved(db); }

    // Loads the object's text as the host does, with version 1.0.
    bool load(CLayoutDatabase& database, const std::string& text, std::string* error = nullptr,
              const db::CDatabaseVersion& version = db::CDatabaseVersion("1.0"))
    {
        // Load takes a reference that isn't const, so it gets a local object and the caller's text
        // stays usable for a second load.
        tcl::CObject object(text);
        return database.Load("/designs/board.lay", object, version, partIds, error);
    }
    bool load(const std::string& text, std::string* error = nullptr) { return load(db, text, error); }

    // The element of the saved object headed by key, as text; "" when absent.
    std::string element(const char* key) const
    {
        // A key that is present always gives text that starts with the key, so an empty result
        // can't be mistaken for an element that was found.
        tcl::CObject found;
        return tcl::ListFile::Optional(&found, key, saved()) ? found.StringGet() : "";
    }

    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    db::CPartIdProvider partIds;
    // Declared last because members are built in the order of declaration: the three objects
    // passed here must exist before the database and outlive it.
    CLayoutDatabase db{manager, profile, interpreter};
};

// The last element of a list given as text.
std::string lastOf(const std::string& text)
{
    const tcl::CObject list(text);
    // The list must hold at least one element; for an empty one the index would wrap to the
    // largest unsigned value.
    return list[static_cast<unsigned>(list.size() - 1)].StringGet();
}

// A square with sides of 50800000, given by its four corners; the first corner isn't repeated at
// the end.
const char* const cDefaultOutline =
    "BOARD_OUTLINE {TYPE POLYGON} {POINT 0 0} {POINT 50800000 0} {POINT 50800000 50800000} {POINT 0 50800000}";

// Pins both the content and the order of a save without any load before it. The empty unit is
// written as {} so that the pair keeps its second element, and property 115 is written as 0
// although nothing set it.
TEST_F(Database, NewDatabaseSavesItsDefaults)
{
    const tcl::CObject object = saved();
    ASSERT_EQ(7u, object.size());
    EXPECT_EQ("DATABASE_TYPE LAYOUT", object[0].StringGet());
    EXPECT_EQ("CROSSCOUNT 0", object[1].StringGet());
    EXPECT_EQ("LAYOUT", object[2][0].StringGet());
    // The ignore-length nets close the section even when there are none; other tests rely on this
    // place to find them with lastOf.
    EXPECT_EQ("IGNORE_LENGTH_NETS", object[2][static_cast<unsigned>(object[2].size() - 1)].StringGet());
    EXPECT_EQ("PCBUNIT {}", object[3].StringGet());
    EXPECT_EQ("NUMBER_OF_LAYERS 1", object[4].StringGet());
    EXPECT_EQ(cDefaultOutline, object[5].StringGet());
    EXPECT_EQ("DB_PROPERTIES {DB_PROPERTY 115 0}", object[6].StringGet());
    EXPECT_EQ(1, db.GetNumberOfLayers());
    EXPECT_EQ("", db.GetPcbUnit());
    EXPECT_EQ(4u, db.GetBoardOutline().size());
}

// The fourth argument of Save is false here, which adds the version and build elements after the
// database type. With true, as in the fixture, the cross count follows the type directly.
TEST_F(Database, BuildInformationStandsBeforeTheCrossCountAndSaveAppends)
{
    // An element put in beforehand shows that Save appends and leaves the caller's content at the
    // front.
    tcl::CObject object(tcl::CList("HOST_HEADER"));
    db.SetCrossCount(5);
    ASSERT_TRUE(db.Save("/designs/board.lay", object, nullptr, false, 2, 5, "nightly 7"));
    EXPECT_EQ("HOST_HEADER", object[0].StringGet());
    EXPECT_EQ("DATABASE_TYPE LAYOUT", object[1].StringGet());
    // The two numbers are joined with a dot: 2 and 5 give 2.5.
    EXPECT_EQ("DB_VERSION 2.5", object[2].StringGet());
    // The build text contains a blank, so it is braced to stay one element.
    EXPECT_EQ("DB_BUILD {nightly 7}", object[3].StringGet());
    EXPECT_EQ("CROSSCOUNT 5", object[4].StringGet());
    tcl::CObject refused;
    // A negative version number makes Save throw, whereas Load reports its errors through its
    // result and the error text.
    EXPECT_THROW(db.Save("", refused, nullptr, false, -1, 0, ""), std::runtime_error);
}

// The count of 5 is in the text that the second database loads, yet that database saves 0: Load
// ignores the element.
TEST_F(Database, CrossCountIsOnlySaved)
{
    db.SetCrossCount(5);
    CLayoutDatabase other(manager, profile, interpreter);
    tcl::CObject object = saved();
    ASSERT_TRUE(other.Load("/designs/board.lay", object, db::CDatabaseVersion(), partIds, nullptr));
    EXPECT_EQ("CROSSCOUNT 0", saved(other)[1].StringGet());
}

// Absent pairs act differently: without PCBUNIT the unit becomes empty, while the layer count
// stays at 6. A count is read from its leading digits, so 3x gives 3 and abc gives 0, but an empty
// value keeps 6. An outline replaces the old one just when its type is exactly POLYGON, even if it
// has no points. In a point, absent or unreadable coordinates become 0 and a third one is dropped,
// so {POINT 5} gives 5 0 and {POINT 7 8 9} gives 7 8.
TEST_F(Database, BoardValuesComeFromTheirPairs)
{
    // object text; layers, unit and outline afterwards on a database holding 6, MM and the default outline
    const struct { const char* object; int layers; const char* unit; const char* outline; } cases[] = {
        {"{LAYOUT}", 6, "", cDefaultOutline},
        {"{PCBUNIT UM} {NUMBER_OF_LAYERS 12}", 12, "UM", cDefaultOutline},
        {"{NUMBER_OF_LAYERS abc}", 0, "", cDefaultOutline},
        {"{NUMBER_OF_LAYERS 3x}", 3, "", cDefaultOutline},
        {"{NUMBER_OF_LAYERS {}}", 6, "", cDefaultOutline},
        {"{NUMBER_OF_LAYERS}", 6, "", cDefaultOutline},
        {"{BOARD_OUTLINE {TYPE polygon} {POINT 1 2}}", 6, "", cDefaultOutline},
        {"{BOARD_OUTLINE {POINT 1 2}}", 6, "", cDefaultOutline},
        {"{BOARD_OUTLINE {TYPE POLYGON}}", 6, "", "BOARD_OUTLINE {TYPE POLYGON}"},
        {"{BOARD_OUTLINE {TYPE POLYGON} {POINT -1 2} {X 3 4} {POINT 5} {POINT a b} {POINT 7 8 9}}", 6, "",
         "BOARD_OUTLINE {TYPE POLYGON} {POINT -1 2} {POINT 5 0} {POINT 0 0} {POINT 7 8}"},
    };
    for (const auto& c : cases) {
        // A new database for each case keeps one case's values from leaking into the next.
        CLayoutDatabase database(manager, profile, interpreter);
        // Neither value is a default (those are 1 and an empty unit), so a value that was kept can
        // be told from one that was reset.
        database.SetNumberOfLayers(6);
        database.SetPcbUnit("MM");
        ASSERT_TRUE(load(database, c.object)) << c.object;
        EXPECT_EQ(c.layers, database.GetNumberOfLayers()) << c.object;
        EXPECT_EQ(c.unit, database.GetPcbUnit()) << c.object;
        tcl::CObject outline;
        ASSERT_TRUE(tcl::ListFile::Optional(&outline, "BOARD_OUTLINE", saved(database)));
        EXPECT_EQ(c.outline, outline.StringGet()) << c.object;
    }
}

// Compares two saves as text, so a value that the second database lost or wrote differently would
// show. Names and values with blanks, such as N 1 and a b, also check that quoting survives the
// trip.
TEST_F(Database, SaveLoadSaveGivesTheSameList)
{
    ASSERT_TRUE(load("{LAYOUT {IGNORE_LENGTH_NETS {N 1} CLK}}"));
    db.SetPcbUnit("MM");
    db.SetNumberOfLayers(8);
    db.SetBoardOutline(cpp::CPolygon{{0, 0}, {100, 0}, {50, -70}});
    db.PropertySet(db::eLayoutViewRotation, "90");
    db.PropertySet(static_cast<db::EDatabaseProperty>(3), "a b");
    db.rules().Set("clearance", "0.2");

    tcl::CObject first;
    // Writes version 1.0, which the load below accepts because it isn't newer than the version
    // passed there.
    db.Save("/designs/board.lay", first, nullptr, false, 1, 0, "build 1");
    CLayoutDatabase other(manager, profile, interpreter);
    // Building a new object from the text makes the load parse what a file would hold instead of
    // reusing the saved object.
    tcl::CObject copy(first.StringGet());
    std::string error;
    ASSERT_TRUE(other.Load("/designs/board.lay", copy, db::CDatabaseVersion("1.0"), partIds, &error)) << error;
    tcl::CObject second;
    other.Save("/designs/board.lay", second, nullptr, false, 1, 0, "build 1");
    EXPECT_EQ(first.StringGet(), second.StringGet());
    EXPECT_EQ("1.0", other.GetVersion().GetText());
    // Equal texts alone could hide a value that both saves left out, so some values are asked for
    // directly.
    EXPECT_TRUE(other.IsIgnoreLengthNet("N 1"));
    EXPECT_EQ("0.2", other.rules().Get("clearance"));
}

// Loading a text with pin partitions neither fills an empty database nor clears or doubles the
// group already held: the second load below leaves exactly one.
TEST_F(Database, PinPartitionsAreSavedLastAndNeverRead)
{
    // The container takes ownership of the group through the unique_ptr.
    db.pinGroups().insert(std::unique_ptr<grp::CPinGroup>(new grp::CPinGroup(grp::toGroupId(1), "Bank")));
    const tcl::CObject object = saved();
    const std::string last = object[static_cast<unsigned>(object.size() - 1)].StringGet();
    EXPECT_EQ("GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT Bank} GRP_MEMBERS}", last);
    CLayoutDatabase other(manager, profile, interpreter);
    ASSERT_TRUE(load(other, object.StringGet()));
    EXPECT_TRUE(other.pinGroups().empty());
    ASSERT_TRUE(load(object.StringGet()));
    EXPECT_EQ(1u, db.pinGroups().size());
}

// Relative names are resolved against the working directory, backslashes become slashes and
// enclosing quotes are removed before the name is recorded.
TEST_F(Database, LoadMakesTheNameAbsolute)
{
    const std::string here = boost::filesystem::current_path().string();
    // name given, base file name afterwards
    const struct { std::string given, recorded; } cases[] = {
        {"board.lay", here + "/board.lay"},
        {"sub/board.lay", here + "/sub/board.lay"},
        {"sub\\board.lay", here + "/sub/board.lay"},
        {"\"/abs/q r.lay\"", "/abs/q r.lay"},
        {"/abs/board.lay", "/abs/board.lay"},
    };
    for (const auto& c : cases) {
        // An empty object is a valid empty list, so the load succeeds and just the name matters.
        tcl::CObject object;
        ASSERT_TRUE(db.Load(c.given, object, db::CDatabaseVersion(), partIds, nullptr)) << c.given;
        EXPECT_EQ(c.recorded, db.FileNameGet()) << c.given;
        tcl::CObject ignored;
        // Saving under another name must not change the recorded one.
        db.Save("other.lay", ignored, nullptr, true, 0, 0, "");
        EXPECT_EQ(c.recorded, db.FileNameGet()) << c.given;
    }
}

// Versions are compared part by part as numbers: 10 is newer than 9.99, although it sorts before
// it as text, and 0.9.9 is older than 1. A file without a version is accepted. An empty caller's
// version accepts 7.3 but still refuses 1.x, because the form is checked before the comparison.
TEST_F(Database, VersionsNewerThanTheCallersAreRefused)
{
    // file's version pair, caller's version, result, error text
    const struct { const char* object; const char* version; bool loads; const char* error; } cases[] = {
        {"{PCBUNIT MM}", "1.0", true, ""},
        {"{DB_VERSION 1.0}", "1.0", true, ""},
        {"{DB_VERSION 0.9.9}", "1", true, ""},
        {"{DB_VERSION 7.3}", "", true, ""},
        {"{DB_VERSION 1.1}", "1.0", false,
         "The database version 1.1 is newer than 1.0, the newest version that this program reads"},
        {"{DB_VERSION 10}", "9.99", false,
         "The database version 10 is newer than 9.99, the newest version that this program reads"},
        {"{DB_VERSION 1.x}", "1.0", false, "Bad format: DB_VERSION 1.x isn't a version"},
        {"{DB_VERSION 1.x}", "", false, "Bad format: DB_VERSION 1.x isn't a version"},
        {"{DB_VERSION 1.0}", "one", false, "Bad argument: one isn't a version"},
    };
    for (const auto& c : cases) {
        CLayoutDatabase database(manager, profile, interpreter);
        // IN appears in none of the texts, so finding it later proves that the unit wasn't
        // touched.
        database.SetPcbUnit("IN");
        std::string error;
        EXPECT_EQ(c.loads, load(database, c.object, &error, db::CDatabaseVersion(c.version))) << c.object;
        EXPECT_EQ(c.error, error) << c.object;
        // Repeats the load with a null error pointer: the result must be the same when the caller
        // doesn't want the text.
        EXPECT_EQ(c.loads, load(database, c.object, nullptr, db::CDatabaseVersion(c.version))) << c.object;
        // A refused version stops the load before the name, unit and properties are read.
        if (!c.loads) {
            EXPECT_EQ("", database.FileNameGet());
            EXPECT_EQ("IN", database.GetPcbUnit());
            EXPECT_FALSE(database.PropertyExists(db::eLayoutViewRotation));
            // The file's version is recorded despite the refusal, so a caller can still ask which
            // version the file has.
            EXPECT_EQ(db::load_version(tcl::CObject(c.object)), database.GetVersion().GetText());
        }
    }
}

TEST_F(Database, MalformedFilesGiveFalseAndTheirText)
{
    // object text, error text
    const struct { const char* object; const char* error; } cases[] = {
        {"{LAYOUT IGNORE_LENGTH_NETS\\ \\{x}", "Bad format: IGNORE_LENGTH_NETS isn't a list for LAYOUT"},
        {"LAYOUT\\ \\{x", "Bad format: LAYOUT isn't a list for DATABASE"},
        {"{LAYOUT} {DB_RULES {DB_RULE a}}", "Bad format: DB_RULE doesn't have a name and a value for DB_RULES"},
        {"{LAYOUT} DB_RULES\\ \\{x", "Bad format: DB_RULES isn't a list for DATABASE"},
        {"{DB_PROPERTIES {DB_PROPERTY x 1}}", "Bad format: DB_PROPERTY number isn't a number for DB_PROPERTIES"},
        {"{DB_PROPERTIES {DB_PROPERTY 1}}",
         "Bad format: DB_PROPERTY doesn't have a number and a value for DB_PROPERTIES"},
        {"{DB_VERSION 1} {}x", "Bad format: the database isn't a list"},
        {"{LAYOUT", "Bad format: the database isn't a list"},
        {"\"unterminated", "Bad format: the database isn't a list"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(load(c.object, &error)) << c.object;
        EXPECT_EQ(c.error, error) << c.object;
        // The same failure without a place for the text must also give just false.
        EXPECT_FALSE(load(c.object)) << c.object;
    }
}

// The whole text is checked for being a list before anything is reset, so the previous name, unit
// and properties all survive. Errors found deeper in the text don't have this guarantee.
TEST_F(Database, AFileThatIsNoListChangesNothing)
{
    ASSERT_TRUE(load("{PCBUNIT MM} {DB_PROPERTIES {DB_PROPERTY 4 x}}"));
    const std::string name = db.FileNameGet();
    tcl::CObject object("{PCBUNIT UM");
    EXPECT_FALSE(db.Load("/elsewhere/b.lay", object, db::CDatabaseVersion(), partIds, nullptr));
    EXPECT_EQ(name, db.FileNameGet());
    EXPECT_EQ("MM", db.GetPcbUnit());
    EXPECT_EQ("x", db.PropertyGet(static_cast<db::EDatabaseProperty>(4)));
}

// A load isn't undone when it fails: the version, section, unit and first property stay because
// they were read before the bad property. Callers must not take false to mean that the database is
// unchanged.
TEST_F(Database, WhatWasReadBeforeAnErrorStays)
{
    std::string error;
    EXPECT_FALSE(load("{DB_VERSION 0.5} {LAYOUT {IGNORE_LENGTH_NETS N1}} {PCBUNIT MM} "
                      "{DB_PROPERTIES {DB_PROPERTY 2 two} {DB_PROPERTY x 1}}",
                      &error));
    EXPECT_EQ("Bad format: DB_PROPERTY number isn't a number for DB_PROPERTIES", error);
    EXPECT_EQ("0.5", db.GetVersion().GetText());
    EXPECT_TRUE(db.IsIgnoreLengthNet("N1"));
    EXPECT_EQ("MM", db.GetPcbUnit());
    EXPECT_EQ("two", db.PropertyGet(static_cast<db::EDatabaseProperty>(2)));
    // The default rotation is filled in after the properties are read, so the error comes too
    // early for it.
    EXPECT_FALSE(db.PropertyExists(db::eLayoutViewRotation));
    // The name isn't recorded by a load that fails here, although much of the data was taken over.
    EXPECT_EQ("", db.FileNameGet());
}

// Rules are read just when the text has a LAYOUT element. The second load drops rule a without
// reading b, which leaves no rules, while the ignored net Z stays.
TEST_F(Database, WithoutLayoutTheRulesAreNotRead)
{
    ASSERT_TRUE(load("{LAYOUT {IGNORE_LENGTH_NETS Z}} {DB_RULES {DB_RULE a 1}}"));
    EXPECT_EQ("1", db.rules().Get("a"));
    ASSERT_TRUE(load("{DB_RULES {DB_RULE b 2}}"));
    EXPECT_EQ(0u, db.rules().size());
    EXPECT_TRUE(db.IsIgnoreLengthNet("Z"));
    EXPECT_EQ("/designs/board.lay", db.FileNameGet());
}

// Loads build a union: Z and then A B give A B Z, written in sorted order. An empty list or an
// absent one removes nothing, so a database that is loaded again keeps the nets of earlier files.
TEST_F(Database, IgnoreLengthNetsAddToThoseHeld)
{
    ASSERT_TRUE(load("{LAYOUT {IGNORE_LENGTH_NETS Z}}"));
    ASSERT_TRUE(load("{LAYOUT {IGNORE_LENGTH_NETS A B}}"));
    EXPECT_EQ("IGNORE_LENGTH_NETS A B Z", lastOf(element("LAYOUT")));
    ASSERT_TRUE(load("{LAYOUT {IGNORE_LENGTH_NETS}}"));
    ASSERT_TRUE(load("{LAYOUT}"));
    EXPECT_EQ("IGNORE_LENGTH_NETS A B Z", lastOf(element("LAYOUT")));
    EXPECT_TRUE(db.IsIgnoreLengthNet("A"));
    // Net names are matched with regard to case.
    EXPECT_FALSE(db.IsIgnoreLengthNet("a"));
}

// After clear the name, properties and rules are gone, but the unit, layers, cross count and
// ignored nets remain. Code that reuses a database can't rely on clear to get the state of a new
// one.
TEST_F(Database, ClearResetsOnlyTheBasesData)
{
    ASSERT_TRUE(load("{LAYOUT {IGNORE_LENGTH_NETS N}} {PCBUNIT MM} {NUMBER_OF_LAYERS 4} {DB_RULES {DB_RULE a 1}}"));
    db.SetCrossCount(2);
    db.clear();
    EXPECT_EQ("", db.FileNameGet());
    EXPECT_TRUE(db.PropertiesGet().empty());
    EXPECT_EQ(0u, db.rules().size());
    EXPECT_EQ("MM", db.GetPcbUnit());
    EXPECT_EQ(4, db.GetNumberOfLayers());
    EXPECT_TRUE(db.IsIgnoreLengthNet("N"));
    EXPECT_EQ("CROSSCOUNT 2", element("CROSSCOUNT"));
}

// A rotation inside LAYOUT is taken over as property 115, so it is saved in the new place. If the
// text also has that property, the property wins: 180 replaces 90.
TEST_F(Database, OldViewRotationMovesIntoTheProperties)
{
    ASSERT_TRUE(load("{LAYOUT {LayoutView {Rotation 90}}}"));
    EXPECT_EQ("90", db.PropertyGet(db::eLayoutViewRotation));
    EXPECT_EQ("DB_PROPERTIES {DB_PROPERTY 115 90}", element("DB_PROPERTIES"));
    ASSERT_TRUE(load("{LAYOUT {LayoutView {Rotation 90}}} {DB_PROPERTIES {DB_PROPERTY 115 180}}"));
    EXPECT_EQ("180", db.PropertyGet(db::eLayoutViewRotation));
    // Outside LAYOUT the old element is ignored. The result is the default 0 and not the 180 of
    // the load before, so properties don't carry over between loads.
    ASSERT_TRUE(load("{LayoutView {Rotation 90}}"));
    EXPECT_EQ("0", db.PropertyGet(db::eLayoutViewRotation));
}

// Many of these answers are fixed: pin queries give empty or null results, and names are accepted
// without a pin or net behind them.
TEST_F(Database, InterfaceAnswersOfALayoutDatabase)
{
    CLayoutDatabase other(manager, profile, interpreter);
    // Both databases return the same list object, so its address is shared and not tied to one
    // database.
    EXPECT_EQ(&db.IoStandardListGet(), &other.IoStandardListGet());
    EXPECT_TRUE(db.IoStandardListGet().empty());
    EXPECT_EQ("", db.IoStandardPropertyDefValue("LVDS", "DRIVE", "A1"));
    EXPECT_TRUE(db.isNative());
    // Being converted ends being native, but it doesn't imply being imported; that flag is set
    // separately.
    db.setConverted();
    EXPECT_TRUE(db.isConverted());
    EXPECT_FALSE(db.isNative());
    EXPECT_FALSE(db.isImported());
    db.setImported();
    EXPECT_TRUE(db.isImported());
    EXPECT_EQ(db::eLayoutDatabase, db.TypeGet());
    EXPECT_EQ("", db.getPinName("A1"));
    EXPECT_EQ("", db.getPinTypeString("A1"));
    EXPECT_EQ("D[3]", db.getBusPinFullName("D", 3));
    EXPECT_FALSE(db.portAccess("A1"));
    EXPECT_EQ(nullptr, db.PinGet("A1"));
    EXPECT_TRUE(db.getPins("INPUT").empty());
    EXPECT_TRUE(db.IoStandardPropertyValues("LVDS", "DRIVE").empty());
    EXPECT_TRUE(db.isValidName("x"));
    EXPECT_TRUE(db.isAssignable("x"));
    EXPECT_FALSE(db.isSwapAllowed("a", "b", "c"));
    EXPECT_EQ(0, db.getBankNumber("x"));
    EXPECT_TRUE(db.GetPinSigTypes().IsPinType("INPUT"));
    EXPECT_EQ("_P", db.GetSignals().DiffPairSuffixesGet().first);
    // The const and the other overload must lead to one container, or callers would see different
    // pins depending on constness.
    EXPECT_EQ(&db.GetPinContainer(), &static_cast<const CLayoutDatabase&>(db).GetPinContainer());
}

}  // namespace

#include <tcl/file.h>

namespace {

// This shows that a save can be read back without change. Data lost in the first load would be
// absent from both texts and so wouldn't show here.
TEST_F(Database, SampleDesignLoadsAndSavesStably)
{
    // The path is joined by literal concatenation, so the macro must expand to a string literal.
    tcl::CObject sample = tcl::ReadFile(VEK_SOURCE_DIR "/examples/sample.lay");
    std::string error;
    ASSERT_TRUE(db.Load(VEK_SOURCE_DIR "/examples/sample.lay", sample, db::CDatabaseVersion("1.0"), partIds, &error))
        << error;
    tcl::CObject first;
    // Both saves use the same name, version and build text, so a difference can come just from the
    // data.
    db.Save("/designs/board.lay", first, nullptr, false, 1, 0, "");
    CLayoutDatabase other(manager, profile, interpreter);
    tcl::CObject copy(first.StringGet());
    ASSERT_TRUE(other.Load("/designs/board.lay", copy, db::CDatabaseVersion("1.0"), partIds, &error)) << error;
    tcl::CObject second;
    other.Save("/designs/board.lay", second, nullptr, false, 1, 0, "");
    EXPECT_EQ(first.StringGet(), second.StringGet());
}

}  // namespace

namespace {

// A database whose reading fails with what the test throws.
template <class E>
struct Failing : CLayoutDatabase {
    // In the initializer the outer name is the member and the inner one the parameter, which is
    // copied so that each load can throw it again.
    Failing(const lib::KManager& m, const res::CProfile& p, tcl::IInterpreter& i, E error)
        : CLayoutDatabase(m, p, i), error(error)
    {
    }
    // Load calls this virtual method while reading, which puts the throw inside the code whose
    // exceptions must be caught.
    void LoadDefaultProperties() override { throw error; }
    E error;
};

// A standard exception passes its own text on. For a thrown int there is no text to ask for, so
// the message is built from the file name. Both give false.
TEST_F(Database, NoExceptionLeavesLoad)
{
    tcl::CObject object("{PCBUNIT MM}");
    std::string error;
    Failing<std::logic_error> logic(manager, profile, interpreter, std::logic_error("broken invariant"));
    EXPECT_FALSE(logic.Load("/x/a.lay", object, db::CDatabaseVersion(), partIds, &error));
    EXPECT_EQ("broken invariant", error);
    Failing<int> other(manager, profile, interpreter, 42);
    EXPECT_FALSE(other.Load("/x/a.lay", object, db::CDatabaseVersion(), partIds, &error));
    EXPECT_EQ("Unknown error while loading /x/a.lay", error);
    // The handler must also cope with a null error pointer.
    EXPECT_FALSE(other.Load("/x/a.lay", object, db::CDatabaseVersion(), partIds, nullptr));
}

}  // namespace
