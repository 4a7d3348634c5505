// Stored paths made relative to a reference file and absolute again.

#include <gtest/gtest.h>

#include <cpp/path.h>

#include "fixture.h"

namespace {

namespace fs = boost::filesystem;

// The walk starts in /a/b, the directory of the reference file; the name db.lay plays no part. For
// "/a/c/f.def" the shared part is /a, so one "../" leaves b and "c/f.def" follows. A target that
// is the reference directory itself or lies above it leaves only the climb, with its slash kept:
// "/a/b" gives "./" and "/a" gives "../".
TEST(PathRelative, WalkFromTheReferenceDirectory)
{
    const std::string ref = "/a/b/db.lay";
    // text, makeRelativePath(text, '/a/b/db.lay', insideOnly false)
    const std::pair<std::string, std::string> cases[] = {
        {"/a/b/x/f.def", "./x/f.def"},
        {"/a/b/f.def", "./f.def"},
        {"/a/c/f.def", "../c/f.def"},
        {"/a/f.def", "../f.def"},
        {"/f.def", "../../f.def"},
        {"/a/b", "./"},
        {"/a/b/", "./"},
        {"/a", "../"},
        {"\\a\\b\\x\\f.def", "./x/f.def"},
        {"\"/a/b/f.def\"", "./f.def"},
        // directory names compare with case
        {"/A/b/f", "../../A/b/f"},
        // doubled separators read as one
        {"/a//b/x", "./x"},
        // unchanged: empty, not absolute, another root name
        {"", ""},
        {"x/f.def", "x/f.def"},
        {"//srv/share/f", "//srv/share/f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::makeRelativePath(c.first, ref, false), c.second) << c.first;
}

// With insideOnly set, a result that would need "../" is given up and the text comes back as it
// was passed in. Targets in or below the reference directory are still shortened, the directory
// itself included.
TEST(PathRelative, InsideOnlyRefusesPathsThatClimb)
{
    EXPECT_EQ(cpp::makeRelativePath("/a/c/f.def", "/a/b/db.lay", true), "/a/c/f.def");
    EXPECT_EQ(cpp::makeRelativePath("/a/f.def", "/a/b/db.lay", true), "/a/f.def");
    EXPECT_EQ(cpp::makeRelativePath("/a/b/x/f.def", "/a/b/db.lay", true), "./x/f.def");
    EXPECT_EQ(cpp::makeRelativePath("/a/b", "/a/b/db.lay", true), "./");
}

TEST(PathRelative, RootNamesCompareWithoutCaseDirectoriesWithCase)
{
    // The root name folds case, so //srv and //SRV are one place and the walk goes on to "./f". In
    // the next check /work and /Work are two directories, so the result climbs out of Work first.
    EXPECT_EQ(cpp::makeRelativePath("//srv/x/f", "//SRV/x/db.lay", false), "./f");
    EXPECT_EQ(cpp::makeRelativePath("/work/f", "/Work/db.lay", false), "../work/f");
}

TEST(PathRelative, RelativeReferenceOrNoneUsesTheCurrentDirectory)
{
    const fs::path cwd = fs::current_path();
    // Neither "" nor "db.lay" has a directory part, and that is what selects the current
    // directory. "sub/db.lay" has one, and it is relative, so the text stays unchanged.
    EXPECT_EQ(cpp::makeRelativePath((cwd / "x" / "f").string(), "", false), "./x/f");
    EXPECT_EQ(cpp::makeRelativePath(cwd.string(), "db.lay", false), "./");
    // A relative reference directory is not absolute: nothing to walk from.
    EXPECT_EQ(cpp::makeRelativePath((cwd / "f").string(), "sub/db.lay", false), (cwd / "f").string());
}

class PathAbsolute : public vektest::TempDirTest {
protected:
    void SetUp() override
    {
        // mkdir works in the directory of the base fixture, so the base is set up first.
        vektest::TempDirTest::SetUp();
        mkdir("a/b");
    }
};

// The directories of both reference files, a and a/b, exist through SetUp, so dot forms resolve
// from them directly. "../x/./../f.def" from a/b goes up to a, enters x, skips ".", leaves x again
// and ends at a/f.def. "./" gives the directory without a trailing slash.
TEST_F(PathAbsolute, CompletesAgainstAnExistingReferenceDirectory)
{
    const std::string inA = at("a/db.lay");
    const std::string inB = at("a/b/db.lay");
    // text, reference file, expected (relative to the temporary root)
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"./f.def", inA, "a/f.def"},
        {".\\f.def", inA, "a/f.def"},
        {"./", inA, "a"},
        {"..\\f.def", inB, "a/f.def"},
        {"../../f.def", inB, "f.def"},
        {"../x/./../f.def", inB, "a/f.def"},
        {"..", inB, "a"},
        {"sub\\f.def", inA, "a/sub/f.def"},
        {"f.def", inB, "a/b/f.def"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::makeAbsolutePath(std::get<0>(c), std::get<1>(c)), at(std::get<2>(c))) << std::get<0>(c);
}

TEST_F(PathAbsolute, TextsWithARootComeBackUnchanged)
{
    EXPECT_EQ(cpp::makeAbsolutePath("/abs/f.def", at("a/db.lay")), "/abs/f.def");
    EXPECT_EQ(cpp::makeAbsolutePath("\\abs\\f.def", at("a/db.lay")), "\\abs\\f.def");
    EXPECT_EQ(cpp::makeAbsolutePath("//srv", at("a/db.lay")), "//srv");
    EXPECT_EQ(cpp::makeAbsolutePath("//srv/f.def", at("a/db.lay")), "//srv/f.def");
}

// As makeRelativePath walks from it: reading against its parent would move
// a stored path one level up at every load and save.
TEST_F(PathAbsolute, MissingReferenceDirectoryIsStillTheOneReadAgainst)
{
    const std::string ref = at("missing/db.lay");
    EXPECT_EQ(cpp::makeAbsolutePath("./f.def", ref), at("missing/f.def"));
    EXPECT_EQ(cpp::makeAbsolutePath("../f.def", ref), at("f.def"));
    EXPECT_EQ(cpp::makeAbsolutePath("f.def", ref), at("missing/f.def"));
}

TEST_F(PathAbsolute, NoReferenceDirectoryUsesTheCurrentDirectory)
{
    const fs::path cwd = fs::current_path();
    EXPECT_EQ(cpp::makeAbsolutePath("./f.def", ""), (cwd / "f.def").string());
    EXPECT_EQ(cpp::makeAbsolutePath("f.def", "db.lay"), (cwd / "f.def").string());
}

// A stored path reads back as the path, and making that relative again gives
// the same text, also where the reference directory does not exist or either
// path holds "." and ".." elements.
TEST_F(PathAbsolute, StoredTextsReadBackAndAreMadeAgainAlike)
{
    const std::string inB = at("a/b/db.lay");
    const std::string missing = at("missing/db.lay");
    const std::string dotted = at("a/b/../b/db.lay");
    // path, reference file, makeRelativePath (insideOnly false)
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {at("a/b/f.def"), inB, "./f.def"},
        {at("a/c/f.def"), inB, "../c/f.def"},
        {at("a/b"), inB, "./"},
        {at("a/b/./x/../f.def"), inB, "./f.def"},
        {at("a/b/x/.."), inB, "./"},
        {"/./up/g.def", inB, cpp::makeRelativePath("/up/g.def", inB, false)},
        {at("missing/x/f.def"), missing, "./x/f.def"},
        {at("f.def"), missing, "../f.def"},
        {at("a/c/f.def"), dotted, "../c/f.def"},
        {at("a/b/f.def"), dotted, "./f.def"},
    };
    for (const auto& c : cases) {
        const std::string& ref = std::get<1>(c);
        const std::string stored = cpp::makeRelativePath(std::get<0>(c), ref, false);
        EXPECT_EQ(stored, std::get<2>(c)) << std::get<0>(c);
        const std::string read = cpp::makeAbsolutePath(stored, ref);
        EXPECT_EQ(cpp::normalizePath(read), cpp::normalizePath(std::get<0>(c))) << stored;
        EXPECT_EQ(cpp::makeRelativePath(read, ref, false), stored) << stored;
    }
}

TEST_F(PathAbsolute, RelativeThenAbsoluteGivesThePathBack)
{
    const std::string ref = at("a/b/db.lay");
    // The files lie below, beside and above the reference directory, and the last one is that
    // directory itself, stored as "./". None of the files has to exist; what counts is that a/b
    // does, since a missing reference directory would shift the dot forms to its parent and the
    // round trip would fail.
    for (const std::string& file : {at("a/b/f.def"), at("a/b/x/y/f.def"), at("a/c/f.def"), at("f.def"), at("a/b")}) {
        const std::string stored = cpp::makeRelativePath(file, ref, false);
        EXPECT_EQ(cpp::makeAbsolutePath(stored, ref), file) << stored;
    }
}

}  // namespace
