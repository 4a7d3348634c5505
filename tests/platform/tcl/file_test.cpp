/*
 * Exercises writing a Tcl value to a file and reading it back, on a real temporary directory.
 * Writing goes through a temporary file that is renamed over the target, so the tests count
 * directory entries to see that nothing is left behind, after success as well as failure. Errors
 * must name the path concerned.
 */
#include <tcl/file.h>

#include <string>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/files.h"

namespace {

namespace fs = boost::filesystem;

class ListFileIo : public ::testing::Test {
protected:
    static std::string Contents(const fs::path& file) { return vektest::readBytes(file.string()); }
    std::size_t Entries() const
    {
        // Counts the direct entries only, without going down into subdirectories.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    vektest::CTempDir tempDir;
    // Members are initialised in the order they are declared, so tempDir has to stand before dir,
    // which takes its path.
    const fs::path dir = tempDir.root();
};

TEST_F(ListFileIo, WriteThenReadGivesTheSameText)
{
    const fs::path file = dir / "db.lay";
    tcl::CObject value;
    value.push_back(tcl::CList("NAME", "a b"));
    // The length is passed because the text has a NUL in the middle; without it the string would
    // end after x.
    value.push_back(std::string("x\0y", 3));
    tcl::WriteFile(file, value);
    EXPECT_EQ(value.StringGet(), Contents(file));
    EXPECT_EQ(value.StringGet(), tcl::ReadFile(file).StringGet());
    EXPECT_EQ("a b", tcl::ReadFile(file)[0][1].StringGet());
    EXPECT_EQ(1u, Entries());

    tcl::WriteFile(file, tcl::CObject("replaced"));
    EXPECT_EQ("replaced", Contents(file));
    EXPECT_EQ(1u, Entries());
}

TEST_F(ListFileIo, UnreadableFileNamed)
{
    // The second path exists but is a directory, so failing to read is tested as well as failing
    // to find.
    for (const fs::path& file : {dir / "missing.lay", dir}) {
        try {
            tcl::ReadFile(file);
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(file.string())) << e.what();
        }
    }
}

TEST_F(ListFileIo, FailedWriteLeavesNoTrace)
{
    const fs::path missingDir = dir / "no" / "db.lay";
    try {
        tcl::WriteFile(missingDir, tcl::CObject("x"));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find(missingDir.string())) << e.what();
    }
    // A directory in the target's place: the rename fails, the temporary goes.
    const fs::path target = dir / "target";
    fs::create_directories(target / "inside");
    EXPECT_THROW(tcl::WriteFile(target, tcl::CObject("x")), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // Just target itself is counted, so a leftover temporary would make this 2.
    EXPECT_EQ(1u, Entries());
}

TEST_F(ListFileIo, NewFileHasUsualPermissions)
{
    const fs::path file = dir / "db.lay";
    // The mask is process-wide and is set here so that the result does not depend on the
    // environment: 0666 without 022 is 0644. A temporary file's private mode of 0600, if kept by
    // the rename, would fail the check.
    const mode_t old = ::umask(022);
    tcl::WriteFile(file, tcl::CObject("x"));
    ::umask(old);
    struct stat info;
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 0777u);
}

}  // namespace
