/*
 * Writes list values to files, links, pipes, devices and open descriptors, and compares the bytes
 * found there with the value's own text. Most tests work in a temporary directory of their own and
 * count its entries afterwards, since a temporary file left by the writer would show up as one too
 * many. Failures are checked by the path and system error in the exception, or by the error number
 * when a descriptor is written. Values() supplies the small and large values that the later tests
 * share.
 */
#include <tcl/file.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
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
    // Reads the raw bytes without the list reader, so a mistake in the writer cannot be hidden by
    // a matching one in the reader.
    static std::string Contents(const fs::path& file) { return vektest::readBytes(file.string()); }
    std::size_t Entries() const
    {
        // Counts the directory's direct entries: a link or a subdirectory counts as one, and what
        // lies inside a subdirectory is not counted.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    // Must stay before dir, which is initialised from it.
    vektest::CTempDir tempDir;
    const fs::path dir = tempDir.root();
};

TEST_F(ListFileIo, WriteThenReadGivesTheSameText)
{
    const fs::path file = dir / "db.lay";
    tcl::CObject value;
    value.push_back(tcl::CList("NAME", "a b"));
    // The length is given, so the NUL byte is part of the string and has to survive writing and
    // reading.
    value.push_back(std::string("x\0y", 3));
    tcl::WriteFile(file, value);
    EXPECT_EQ(value.StringGet(), Contents(file));
    EXPECT_EQ(value.StringGet(), tcl::ReadFile(file).StringGet());
    EXPECT_EQ("a b", tcl::ReadFile(file)[0][1].StringGet());
    EXPECT_EQ(1u, Entries());

    tcl::WriteFile(file, tcl::CObject("replaced"));
    EXPECT_EQ("replaced", Contents(file));
    // Still one entry: the second write took the place of the first file and left nothing beside
    // it.
    EXPECT_EQ(1u, Entries());
}

TEST_F(ListFileIo, UnreadableFileNamed)
{
    // One path does not exist, the other is a directory. For both the message has to contain the
    // path.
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
    // The subdirectory shows that the directory in the way was left as it was, contents included.
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(1u, Entries());
}

TEST_F(ListFileIo, NewFileHasUsualPermissions)
{
    const fs::path file = dir / "db.lay";
    // A usual new file gets 0666 without the umask bits, here 0666 & ~022 = 0644. The umask
    // belongs to the whole process, so it is set for the test and put back right after the write.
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
    // A relative link is resolved from the directory that holds it: "sub/up" holds "../real.lay"
    // and so names real.lay at the top. The last link names a file that does not exist yet, which
    // the write must create.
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
        // Files of the same name in three places, all holding "old", show a write that resolved a
        // link from the wrong directory.
        for (const char* existing : {"real.lay", "sub/real.lay", "other/real.lay"})
            vektest::writeBytes((root / existing).string(), "old");
        for (const auto& link : c.links) {
            // A leading '@' stands for the case's own directory, whose path is not known until the
            // test runs, and makes the link absolute.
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
        // Two directories and three files make 5. The links are added, and one more file where the
        // target is new: the chain of two links gives 7, the dangling link 5 + 1 + 1 = 7.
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
        // The message names the path the caller gave, not the link at which the loop was noticed.
        EXPECT_EQ("Cannot write file " + (dir / "a").string() + ": " + std::strerror(ELOOP), e.what());
    }
    EXPECT_EQ(2u, Entries());
}

// A pipe takes the text itself; it is not replaced by a regular file.
TEST_F(ListFileIo, PipeWrittenInPlace)
{
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // A reader has to be there first, or opening the pipe for writing would block. O_NONBLOCK lets
    // this open return without waiting for a writer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_LE(0, reader);
    tcl::WriteFile(fifo, tcl::CObject("{A b}"));
    // Zero-filled, so the five bytes read are followed by a NUL and compare as a string.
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
    // The device must still be a character device: a writer that renamed a temporary file over it
    // would leave a regular file here.
    ASSERT_EQ(0, ::lstat("/dev/full", &info));
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Values of every kind and size the writer treats apart: texts and lists,
// small ones and ones past the size written around the page cache, lists
// with elements to quote and lists of one element, whose text is rewritten
// as it closes.
std::vector<std::pair<std::string, tcl::CObject>> Values()
{
    tcl::CObject large;
    for (int i = 0; i < 400000; ++i) {
        // Every fifth element has an unmatched brace, which braces alone cannot quote, so the
        // writer has to escape it.
        large.push_back(tcl::CList("NAME", i % 5 ? "a b" : "{x"));
        tcl::CObject single;
        single.push_back(tcl::CList("ID", i));
        large.push_back(single);
    }
    tcl::CObject small;
    small.push_back(tcl::CList("NAME", "a b"));
    small.push_back(std::string("x\0y", 3));
    // The large text is 17 * 1048576 bytes of x and a short tail. The large list stays last,
    // because DescriptorErrorsGiven takes it with back().
    return {{"empty", tcl::CObject()},
            {"small text", tcl::CObject("{A b} c")},
            {"small list", small},
            {"large text", tcl::CObject(std::string(17 << 20, 'x') + " {y}")},
            {"large list", large}};
}

TEST_F(ListFileIo, EveryValueWrittenAsItsText)
{
    for (const auto& value : Values()) {
        const std::string text = value.second.StringGet();
        const fs::path file = dir / "db.lay";
        tcl::WriteFile(file, value.second);
        // Compared inside EXPECT_TRUE so that a failure prints the value's name and not megabytes
        // of text.
        EXPECT_TRUE(Contents(file) == text) << value.first;
        EXPECT_TRUE(tcl::ReadFile(file).StringGet() == text) << value.first;
        // Through a link, into what it names.
        fs::create_symlink("real.lay", dir / "link");
        // real.lay does not exist at this point in any round, so the write goes through a dangling
        // link and creates the file.
        tcl::WriteFile(dir / "link", value.second);
        EXPECT_TRUE(fs::is_symlink(dir / "link")) << value.first;
        EXPECT_TRUE(Contents(dir / "real.lay") == text) << value.first;
        // The three are db.lay, the link and real.lay. The removals below bring the next round
        // back to db.lay alone, which is then overwritten.
        EXPECT_EQ(3u, Entries()) << value.first << ": a temporary left";
        fs::remove(dir / "link");
        fs::remove(dir / "real.lay");
        // To an open descriptor.
        const fs::path other = dir / "fd.lay";
        const int fd = ::open(other.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_LE(0, fd);
        // Gives 0 on success and an errno value on failure, where WriteFile throws.
        EXPECT_EQ(0, tcl::WriteDescriptor(fd, value.second)) << value.first;
        ::close(fd);
        EXPECT_TRUE(Contents(other) == text) << value.first;
        fs::remove(other);
    }
}

// Failures name the file and the reason and leave no temporary behind, for
// texts made at once and ones made while they are written.
TEST_F(ListFileIo, EveryValueFailsByName)
{
    // A regular file used as a parent directory, which gives ENOTDIR where the missing directory
    // gives ENOENT.
    vektest::writeBytes((dir / "plain").string(), "old");
    const std::vector<std::pair<fs::path, int>> targets = {
        {dir / "no" / "db.lay", ENOENT}, {dir / "plain" / "db.lay", ENOTDIR}, {"/dev/full", ENOSPC}};
    for (const auto& value : Values()) {
        if (value.second.StringGet().empty())
            continue;  // an empty text fills no device
        for (const auto& target : targets) {
            try {
                tcl::WriteFile(target.first, value.second);
                // Unlike FAIL, this lets the remaining targets and values run.
                ADD_FAILURE() << value.first << " " << target.first << ": no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ("Cannot write file " + target.first.string() + ": " + std::strerror(target.second), e.what())
                    << value.first;
            }
        }
        EXPECT_EQ(1u, Entries()) << value.first;
        EXPECT_EQ("old", Contents(dir / "plain"));
    }
}

TEST_F(ListFileIo, DescriptorErrorsGiven)
{
    const tcl::CObject value = Values().back().second;
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_LE(0, full);
    EXPECT_EQ(ENOSPC, tcl::WriteDescriptor(full, value));
    ::close(full);
    // Opened for reading, so a write is refused with EBADF although the descriptor itself is open.
    const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_LE(0, readOnly);
    EXPECT_EQ(EBADF, tcl::WriteDescriptor(readOnly, value));
    ::close(readOnly);
    // With a text to write, the invalid descriptor is noticed; with an empty value no write is
    // needed and the result is 0.
    EXPECT_EQ(EBADF, tcl::WriteDescriptor(-1, tcl::CObject("x")));
    EXPECT_EQ(0, tcl::WriteDescriptor(-1, tcl::CObject()));  // nothing to write
}

// A file whose size says nothing (as the system's own files) and a pipe
// are read to their end.
TEST_F(ListFileIo, FilesOfNoKnownSizeReadWhole)
{
    // Files under /proc report a size of 0, so a reader that trusted the size would return
    // nothing.
    const std::string status = tcl::ReadFile("/proc/self/status").StringGet();
    EXPECT_NE(std::string::npos, status.find("Umask:"));
    EXPECT_EQ('\n', status.back());

    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // More than a Linux pipe holds by default (64 KiB), so the text arrives over several reads
    // while the writer is still writing.
    const std::string text = std::string(300000, 'z') + " {end}";
    // A thread of its own is needed because opening a pipe for writing waits until the reader
    // opens the other end.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        // A write may take fewer bytes than offered, so the loop goes on from where the last one
        // stopped. Closing the descriptor afterwards is what gives the reader its end of file.
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
            if (put <= 0)
                break;
            done += static_cast<std::size_t>(put);
        }
        ::close(fd);
    });
    const tcl::CObject read = tcl::ReadFile(fifo);
    writer.join();
    EXPECT_TRUE(read.StringGet() == text);
    EXPECT_EQ("end", read[1].StringGet());
}

}  // namespace
