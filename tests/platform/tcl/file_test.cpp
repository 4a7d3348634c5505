#include <tcl/file.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/files.h"

namespace {

namespace fs = boost::filesystem;

class ListFileIo : public ::testing::Test {
protected:
    static std::string Contents(const fs::path& file) { return vektest::readBytes(file.string()); }
    std::size_t Entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    vektest::CTempDir tempDir;
    const fs::path dir = tempDir.root();
};

TEST_F(ListFileIo, WriteThenReadGivesTheSameText)
{
    const fs::path file = dir / "db.lay";
    tcl::CObject value;
    value.push_back(tcl::CList("NAME", "a b"));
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
    EXPECT_EQ(1u, Entries());
}

TEST_F(ListFileIo, NewFileHasUsualPermissions)
{
    const fs::path file = dir / "db.lay";
    const mode_t old = ::umask(022);
    tcl::WriteFile(file, tcl::CObject("x"));
    ::umask(old);
    struct stat info;
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 0777u);
}

// Writing through symbolic links replaces what the chain names and keeps every
// link. Columns: links to make (name, what it holds, relative to the
// directory unless absolute), the path written, the file that must get the text.
struct SLinkCase {
    std::vector<std::pair<std::string, std::string>> links;
    std::string written;
    std::string target;
};

TEST_F(ListFileIo, WriteThroughLinksKeepsThem)
{
    const std::vector<SLinkCase> cases = {
        {{{"link", "real.lay"}}, "link", "real.lay"},
        {{{"l1", "sub/real.lay"}, {"l2", "l1"}}, "l2", "sub/real.lay"},
        {{{"sub/up", "../real.lay"}}, "sub/up", "real.lay"},
        {{{"abs", "@/other/real.lay"}}, "abs", "other/real.lay"},
        {{{"dangling", "other/new.lay"}}, "dangling", "other/new.lay"},
    };
    for (const SLinkCase& c : cases) {
        vektest::CTempDir caseDir;
        const fs::path root = caseDir.root();
        fs::create_directories(root / "sub");
        fs::create_directories(root / "other");
        for (const char* existing : {"real.lay", "sub/real.lay", "other/real.lay"})
            vektest::writeBytes((root / existing).string(), "old");
        for (const auto& link : c.links) {
            const std::string to = link.second[0] == '@' ? root.string() + link.second.substr(1) : link.second;
            fs::create_symlink(to, root / link.first);
        }
        tcl::WriteFile(root / c.written, tcl::CObject("new"));
        EXPECT_EQ("new", Contents(root / c.target)) << c.written;
        for (const auto& link : c.links)
            EXPECT_TRUE(fs::is_symlink(root / link.first)) << link.first;
        for (const char* existing : {"real.lay", "sub/real.lay", "other/real.lay"}) {
            if (root / existing != root / c.target) {
                EXPECT_EQ("old", Contents(root / existing)) << c.written << " touched " << existing;
            }
        }
        std::size_t entries = 0;
        for (fs::recursive_directory_iterator it(root), end; it != end; ++it)
            ++entries;
        EXPECT_EQ(5 + c.links.size() + (c.target == "other/new.lay"), entries) << c.written << ": a temporary left";
    }
}

TEST_F(ListFileIo, LinkLoopRefusedByName)
{
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    try {
        tcl::WriteFile(dir / "a", tcl::CObject("x"));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ("Cannot write file " + (dir / "a").string() + ": " + std::strerror(ELOOP), e.what());
    }
    EXPECT_EQ(2u, Entries());
}

// A pipe takes the text itself; it is not replaced by a regular file.
TEST_F(ListFileIo, PipeWrittenInPlace)
{
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_LE(0, reader);
    tcl::WriteFile(fifo, tcl::CObject("{A b}"));
    char buffer[16] = {};
    EXPECT_EQ(5, ::read(reader, buffer, sizeof buffer));
    ::close(reader);
    EXPECT_EQ(std::string("{A b}"), buffer);
    struct stat info;
    ASSERT_EQ(0, ::lstat(fifo.c_str(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(1u, Entries());
}

TEST_F(ListFileIo, FullDeviceReported)
{
    try {
        tcl::WriteFile("/dev/full", tcl::CObject("x"));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string("Cannot write file /dev/full: ") + std::strerror(ENOSPC), e.what());
    }
    struct stat info;
    ASSERT_EQ(0, ::lstat("/dev/full", &info));
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
