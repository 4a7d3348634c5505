// Environment variables, the executable search path and temporary files.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cpp/files.h>

#include "fixture.h"

namespace {

namespace fs = boost::filesystem;
using vektest::EnvGuard;

// Copies the range into a vector so that one comparison covers the number, order and text of the
// pieces, and a mismatch prints them.
std::vector<std::string> tokensOf(const cpp::CEnvList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

TEST(FilesEnvironment, GetAndTrim)
{
    EnvGuard var("VEK_TEST_VAR", "  a b\t\n");
    // The one-argument guard only remembers the old value, so the explicit unset() is what makes
    // the variable absent when the caller's environment happens to define it.
    EnvGuard unset("VEK_TEST_UNSET");
    unset.unset();
    EXPECT_EQ(cpp::getEnv("VEK_TEST_VAR"), "  a b\t\n");
    EXPECT_EQ(cpp::getEnv("VEK_TEST_UNSET"), "");
    std::string out = "untouched";
    // For a missing variable the output argument stays as it was, which the preset text makes
    // visible.
    EXPECT_FALSE(cpp::getEnvTrimmed("VEK_TEST_UNSET", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(cpp::getEnvTrimmed("VEK_TEST_VAR", out));
    EXPECT_EQ(out, "a b");
    var.set("   ");
    // A variable that is set but blank counts as found: the result is true and the text is
    // replaced by an empty one, unlike the missing variable above.
    EXPECT_TRUE(cpp::getEnvTrimmed("VEK_TEST_VAR", out));
    EXPECT_EQ(out, "");
}

TEST(FilesEnvironment, SetEnv)
{
    // setEnv changes the real process environment, so the guard is created first to put the old
    // state back at the end.
    EnvGuard guard("VEK_TEST_SET");
    EXPECT_TRUE(cpp::setEnv("VEK_TEST_SET", "v=1"));
    EXPECT_EQ(cpp::getEnv("VEK_TEST_SET"), "v=1");
    // An empty value removes the variable.
    EXPECT_TRUE(cpp::setEnv("VEK_TEST_SET", ""));
    std::string out;
    // getEnv cannot prove the removal, since it gives an empty string for a missing variable as
    // well; the false result here can.
    EXPECT_FALSE(cpp::getEnvTrimmed("VEK_TEST_SET", out));
    // A name that is empty or holds '=' is refused, while '=' in the value is allowed, as "v=1"
    // above shows.
    EXPECT_FALSE(cpp::setEnv("", "x"));
    EXPECT_FALSE(cpp::setEnv("A=B", "x"));
}

TEST(FilesEnvironment, ReadEnvironmentUpperCasesNamesAndKeepsExistingKeys)
{
    // The value holds further '=' signs on purpose: only the first one in "Vek_Test_Mixed=a=b=c"
    // ends the name.
    EnvGuard mixed("Vek_Test_Mixed", "a=b=c");
    EnvGuard kept("VEK_TEST_KEPT", "from environment");
    std::map<std::string, std::string> env;
    // This entry is in the map before the call and must win over the value that the guard put into
    // the environment.
    env["VEK_TEST_KEPT"] = "already";
    ASSERT_TRUE(cpp::readEnvironment(env));
    EXPECT_EQ(env["VEK_TEST_MIXED"], "a=b=c");
    // The lookup above can insert only the upper-case key, so this count still tells whether the
    // original spelling was stored too.
    EXPECT_EQ(env.count("Vek_Test_Mixed"), 0u);
    EXPECT_EQ(env["VEK_TEST_KEPT"], "already");
}

TEST(FilesEnvironment, EnvListSkipsEmptyPieces)
{
    // The list splits at colons and not at blanks: "a::b c:" has the pieces "a", "", "b c" and "",
    // of which the empty ones are skipped. value() still returns the whole text.
    EnvGuard guard("VEK_TEST_LIST", "a::b c:");
    const cpp::CEnvList list("VEK_TEST_LIST");
    EXPECT_EQ(list.value(), "a::b c:");
    EXPECT_EQ(tokensOf(list), (std::vector<std::string>{"a", "b c"}));
    guard.unset();
    const cpp::CEnvList none("VEK_TEST_LIST");
    EXPECT_EQ(none.value(), "");
    EXPECT_TRUE(tokensOf(none).empty());
    // A null name is accepted and gives a list without pieces.
    EXPECT_TRUE(tokensOf(cpp::CEnvList(nullptr)).empty());
}

TEST(FilesEnvironment, WorkingDirectoriesKeepEmptyPieces)
{
    EnvGuard guard("WDIR");
    // WDIR value, workingDirectories
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {" a::b: ", {"a", "", "b", ""}},
        {"/x", {"/x"}},
        {"", {}},
        {"  ", {}},
        {":", {"", ""}},
    };
    for (const auto& c : cases) {
        // Blanks at the ends are dropped, but empty pieces stay: " a::b: " has three colons and so
        // gives four pieces, "a", "", "b" and "". A value that is blank altogether gives no
        // pieces, while a lone ":" gives two empty ones.
        guard.set(c.first);
        EXPECT_EQ(cpp::workingDirectories(), c.second) << c.first;
    }
    guard.unset();
    EXPECT_TRUE(cpp::workingDirectories().empty());
}

TEST(FilesEnvironment, PlatformTree)
{
    EnvGuard guard("KTR_HOME");
    // KTR_HOME value, isPlatformTree
    const std::pair<std::string, bool> cases[] = {
        {"/opt/tree.ixz", true}, {"/opt/tree.ixn", true}, {"c:\\tree.ixn", true}, {"/opt/tree.IXZ", false},
        {"/opt.ixz/tree", false}, {"/opt/tree", false},   {"", false},
    };
    for (const auto& c : cases) {
        // The ending of the whole value decides, and its case matters: ".IXZ" fails, and so does
        // ".ixz" inside a directory name, as in "/opt.ixz/tree".
        guard.set(c.first);
        EXPECT_EQ(cpp::isPlatformTree(), c.second) << c.first;
    }
    guard.unset();
    EXPECT_FALSE(cpp::isPlatformTree());
}

// Builds small executables in the temporary directory. The PATH guard is a member of the derived
// class, so it is destroyed, and PATH restored, before the directory object of the base class.
class FilesSearch : public vektest::TempDirTest {
protected:
    // The mode is set with chmod after writing, because chmod applies it exactly, without the
    // umask.
    std::string executable(const std::string& relative, mode_t mode = 0755)
    {
        const std::string path = write(relative, "#!/bin/sh\n");
        ::chmod(path.c_str(), mode);
        return path;
    }
    EnvGuard m_path{"PATH"};
};

TEST_F(FilesSearch, FindInPathTakesTheFirstExecutableRegularFile)
{
    executable("a/tool", 0644);    // not executable
    mkdir("b/tool");               // a directory
    const std::string found = executable("c/tool");
    executable("d/tool");
    // The search has to pass a missing directory, an empty piece, a file without execute
    // permission and a directory named like the tool before it reaches c. The match in d must lose
    // to the earlier one, and the outer blanks must not spoil the first or last piece.
    m_path.set(" " + at("none") + "::" + at("a") + ":" + at("b") + ":" + at("c") + ":" + at("d") + " ");
    EXPECT_EQ(cpp::findInPath("tool"), fs::path(found));
    // Windows extensions are not tried.
    executable("c/prog.exe");
    EXPECT_TRUE(cpp::findInPath("prog").empty());
    EXPECT_TRUE(cpp::findInPath("missing").empty());
    // A trailing backslash is taken as a separator, so the result is the same path as before.
    m_path.set(at("c") + "\\");
    EXPECT_EQ(cpp::findInPath("tool"), fs::path(found));
    m_path.unset();
    EXPECT_TRUE(cpp::findInPath("tool").empty());
}

// The guards only save the three variables here; a test sets those it depends on.
class FilesTemp : public vektest::TempDirTest {
protected:
    // Every candidate variable is under the test's control.
    EnvGuard m_tmpdir{"TMPDIR"}, m_tmp{"TMP"}, m_temp{"TEMP"};
};

TEST_F(FilesTemp, TempDirectoryTakesTheFirstWritableCandidate)
{
    const std::string one = mkdir("one");
    const std::string two = mkdir("two");
    const std::string locked = mkdir("locked");
    ::chmod(locked.c_str(), 0555);
    const std::string file = write("file", "");

    // The variables are filled from the weakest to the strongest: TMPDIR outranks TMP, and TMP
    // outranks TEMP. Earlier settings stay in place as fallbacks, so the order of these steps
    // matters.
    m_tmpdir.unset();
    m_tmp.unset();
    m_temp.set(one);
    EXPECT_EQ(cpp::tempDirectory(), one);
    // A directory that does not exist is passed over, and TEMP answers again.
    m_tmp.set(at("missing"));
    EXPECT_EQ(cpp::tempDirectory(), one);
    m_tmp.set("  " + two + "  ");
    EXPECT_EQ(cpp::tempDirectory(), two);
    m_tmpdir.set(locked);
    EXPECT_EQ(cpp::tempDirectory(), two);
    // A regular file does not qualify either, even though it can be written.
    m_tmpdir.set(file);
    EXPECT_EQ(cpp::tempDirectory(), two);
    m_tmpdir.set(root().string() + "\\one");
    EXPECT_EQ(cpp::tempDirectory(), one);
}

TEST_F(FilesTemp, TempFileNameCreatesANewEmptyFileThere)
{
    m_tmpdir.set(root().string() + "/");
    const std::string a = cpp::tempFileName();
    // The first file already exists at the second call, so a repeated name would hand out a file
    // that is in use.
    const std::string b = cpp::tempFileName();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).parent_path(), root());
    EXPECT_EQ(fs::path(a).extension(), ".tmp");
    EXPECT_TRUE(fs::is_regular_file(a));
    EXPECT_EQ(fs::file_size(a), 0u);
    EXPECT_TRUE(fs::is_regular_file(b));
}

TEST_F(FilesTemp, TempFileRemovesItsFileEvenWhenReadOnly)
{
    const std::string name = write("t.tmp", "x");
    // The file is made read-only first, to show that this does not keep the destructor from
    // removing it.
    cpp::setReadOnly(name);
    {
        // The inner block ends the object's life, so the removal can be checked right after it.
        const cpp::CTempFile temp(name);
        EXPECT_EQ(temp.name(), name);
    }
    EXPECT_FALSE(fs::exists(name));
    const cpp::CTempFile none;
    EXPECT_EQ(none.name(), "");
}

}  // namespace
