// The installation tree and the cached answers about the user. Each cached
// answer is asked for in a forked child, so that every test starts with empty
// caches whatever ran before it in this process.

#include <cstdlib>
#include <fstream>

#include <fcntl.h>

#include <gtest/gtest.h>

#include <cpp/files.h>
#include <cpp/path.h>

#include "fixture.h"

namespace {

namespace fs = boost::filesystem;
using vektest::EnvGuard;
using vektest::inChild;

// Links two tests: InstallRootClimbsAboveBinDirectories sets this variable for the copied program,
// and WriteReport there takes the report's path from it.
const char* const cReportVariable = "VEK_TEST_INSTALL_REPORT";

class FilesInstall : public vektest::TempDirTest {};

TEST_F(FilesInstall, HomeDirectoryIsCachedOnceNotEmpty)
{
    EnvGuard home("HOME");
    const std::string answers = inChild([&] {
        ::unsetenv("HOME");
        // The child can hand back only one text, so the answers are joined, and the brackets keep
        // an empty one visible.
        std::string out = "[" + cpp::homeDirectory() + "]";
        ::setenv("HOME", "  /h\\one  ", 1);
        out += "[" + cpp::homeDirectory() + "]";
        ::setenv("HOME", "/two", 1);
        return out + "[" + cpp::homeDirectory() + "]";
    });
    // Without HOME the answer is empty and is not kept, so the next call reads "  /h\\one  " and
    // gives it trimmed and with a forward slash. That answer is cached, and "/two" no longer has
    // an effect.
    EXPECT_EQ(answers, "[][/h/one][/h/one]");
}

TEST_F(FilesInstall, UserProfileDirectoryIsCreatedAndCached)
{
    EnvGuard profile("USERPROFILE");
    const std::string dir = at("profile");
    // Environment and caches of the child end with it, but the directory it creates stays on disk,
    // where the parent can check it.
    const std::string answers = inChild([&] {
        ::setenv("USERPROFILE", (" " + dir + " ").c_str(), 1);
        std::string out = cpp::userProfileDirectory();
        ::setenv("USERPROFILE", "/elsewhere", 1);
        return out + "|" + cpp::userProfileDirectory();
    });
    EXPECT_EQ(answers, dir + "|" + dir);
    EXPECT_TRUE(fs::is_directory(dir));

    // One level only: a missing parent is not created.
    const std::string deep = at("no/parent");
    // A second child starts with an empty cache again, since the parent itself has not asked. The
    // path is returned even though its directory could not be created.
    EXPECT_EQ(inChild([&] {
                  ::setenv("USERPROFILE", deep.c_str(), 1);
                  return cpp::userProfileDirectory();
              }),
              deep);
    EXPECT_FALSE(fs::exists(at("no")));
}

TEST_F(FilesInstall, UserNameIsKnownAndCached)
{
    EnvGuard user("USER");
    EnvGuard logname("LOGNAME");
    const std::string answers = inChild([] {
        // Without a password entry the name comes from USER.
        ::setenv("USER", "vek-first", 1);
        ::unsetenv("LOGNAME");
        const std::string first = cpp::getUserName();
        ::setenv("USER", "vek-second", 1);
        const std::string second = cpp::getUserName();
        // The name depends on the account that runs the tests, so the child reports only whether
        // it is non-empty and whether it stayed the same.
        return std::string(first.empty() ? "empty" : "named") + (first == second ? "|same" : "|changed");
    });
    EXPECT_EQ(answers, "named|same");
}

// Run inside the copied program below: writes what that program finds.
TEST(FilesInstallReport, WriteReport)
{
    const char* report = std::getenv(cReportVariable);
    // In an ordinary run the variable is not set and there is nothing to report.
    if (!report)
        GTEST_SKIP() << "helper of FilesInstall.InstallRootClimbsAboveBinDirectories";
    // Writes one answer per line, in the order of `expected` in
    // InstallRootClimbsAboveBinDirectories; both have to change together.
    std::ofstream out(report);
    out << cpp::installRoot() << '\n'
        << cpp::installRootPath().string() << '\n'
        << cpp::tclDirectory() << '\n'
        << cpp::docDirectory() << '\n'
        << cpp::executableName() << '\n'
        << cpp::executablePath().string() << '\n'
        << cpp::executableDirectory().string() << '\n';
}

// The newline after the last answer adds no empty entry. A file that cannot be opened gives an
// empty vector, so the comparison fails.
std::vector<std::string> lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST_F(FilesInstall, InstallRootClimbsAboveBinDirectories)
{
    // This test program, copied into <tree>/bin/bin/, reports on itself.
    const fs::path program = root() / "tree" / "bin" / "bin" / "host.run";
    fs::create_directories(program.parent_path());
    // A real copy is needed so that the running program's own path lies inside the tree.
    fs::copy_file(cpp::executablePath(), program);
    const std::string report = at("report");
    // A successful execv does not return, so nothing is written to the pipe and inChild gives ""
    // once the program ends with status 0. Text here means that the start or the run failed.
    const std::string status = inChild([&] {
        ::setenv(cReportVariable, report.c_str(), 1);
        // Keeps the test output of the copied program out of the output of this run.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        // Without the filter the copy would run this test as well and start further copies.
        const std::string filter = "--gtest_filter=FilesInstallReport.WriteReport";
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
        ::execv(program.c_str(), argv);
        return std::string("exec failed");
    });
    ASSERT_EQ(status, "");
    const std::string tree = at("tree") + "/";
    const std::vector<std::string> expected = {
        tree, tree, tree + "tcl/", tree + "doc/", "host", program.string(), program.parent_path().string(),
    };
    // From <tree>/bin/bin/host.run both "bin" levels are climbed, which leaves <tree>/, and the
    // program name loses its ".run".
    EXPECT_EQ(lines(report), expected);
}

}  // namespace
