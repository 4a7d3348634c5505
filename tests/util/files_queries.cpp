// File queries and changes on real files in a fresh temporary directory.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cpp/files.h>
#include <cpp/textedit.h>

#include "fixture.h"

namespace {

namespace fs = boost::filesystem;
using vektest::readBytes;

class FilesQueries : public vektest::TempDirTest {
protected:
    // The mask keeps the permission bits and drops the file type. EXPECT is used because the
    // ASSERT macros need a function that returns void.
    mode_t modeOf(const std::string& path) const
    {
        struct stat st;
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
};

TEST_F(FilesQueries, DirectoryAndFileTests)
{
    const std::string dir = mkdir("d");
    const std::string file = write("d/f.txt", "x");
    const std::string missing = at("none");
    // path text, isDirectory, isFile
    const std::tuple<std::string, bool, bool> cases[] = {
        {dir, true, false},
        {file, false, true},
        {missing, false, false},
        {"\"" + file + "\"", false, true},
        {root().string() + "\\d\\f.txt", false, true},
        {file + "/below", false, false},
        {"", false, false},
    };
    // The path text may be wrapped in double quotes or use backslashes and still finds the file. A
    // path that leads through a regular file, or an empty one, is answered with false.
    for (const auto& c : cases) {
        EXPECT_EQ(cpp::isDirectory(std::get<0>(c)), std::get<1>(c)) << std::get<0>(c);
        EXPECT_EQ(cpp::isFile(std::get<0>(c)), std::get<2>(c)) << std::get<0>(c);
    }
    EXPECT_TRUE(cpp::isDirectory(root() / "d"));
    EXPECT_TRUE(cpp::isFile(root() / "d" / "f.txt"));
    EXPECT_FALSE(cpp::isFile(root() / "d"));
    EXPECT_TRUE(cpp::isDirectory(dir.c_str()));
    // The cast selects the C string overload, for which null is simply not a file.
    EXPECT_FALSE(cpp::isFile(static_cast<const char*>(nullptr)));
}

TEST_F(FilesQueries, EnsureDirectory)
{
    // All missing levels are created in one call, and a directory that exists already counts as
    // success. A regular file at the path or on the way to it is a failure and keeps its content.
    EXPECT_TRUE(cpp::ensureDirectory(root() / "x" / "y" / "z"));
    EXPECT_TRUE(fs::is_directory(root() / "x" / "y" / "z"));
    EXPECT_TRUE(cpp::ensureDirectory(root() / "x"));
    write("f", "data");
    EXPECT_FALSE(cpp::ensureDirectory(root() / "f"));
    EXPECT_FALSE(cpp::ensureDirectory(root() / "f" / "sub"));
    EXPECT_EQ(readBytes(at("f")), "data");

    // Returns the path it was given whether or not the directory exists afterwards, so a caller
    // cannot tell a failure from the result.
    EXPECT_EQ(cpp::ensureDirectoryPath(root() / "p" / "q"), root() / "p" / "q");
    EXPECT_TRUE(fs::is_directory(root() / "p" / "q"));
    // Failing to create is not raised.
    EXPECT_EQ(cpp::ensureDirectoryPath(root() / "f" / "sub"), root() / "f" / "sub");
    EXPECT_EQ(cpp::ensureDirectoryPath(root() / "f"), root() / "f");
    EXPECT_TRUE(fs::is_regular_file(root() / "f"));
}

TEST_F(FilesQueries, RemoveRenameDeleteMakeDirectory)
{
    write("t/a/b/f", "1");
    EXPECT_TRUE(cpp::removeAll(at("t")));
    EXPECT_FALSE(fs::exists(at("t")));
    // With nothing left to remove the result is false, so a repeated call is told apart from the
    // first.
    EXPECT_FALSE(cpp::removeAll(at("t")));

    const std::string from = write("from", "F");
    const std::string taken = write("taken", "T");
    // An existing target is not replaced, unlike with the plain POSIX rename, so both files must
    // survive the call.
    EXPECT_FALSE(cpp::renameFile(from, taken));
    EXPECT_EQ(readBytes(taken), "T");
    EXPECT_FALSE(cpp::renameFile(at("none"), at("to")));
    // The target's directory is not created on demand.
    EXPECT_FALSE(cpp::renameFile(from, at("nodir/to")));
    EXPECT_TRUE(cpp::renameFile(from, at("to")));
    EXPECT_EQ(readBytes(at("to")), "F");
    EXPECT_FALSE(fs::exists(from));

    EXPECT_TRUE(cpp::deleteFile(at("to")));
    EXPECT_FALSE(cpp::deleteFile(at("to")));
    mkdir("dir");
    // Directories are refused, even an empty one like this.
    EXPECT_FALSE(cpp::deleteFile(at("dir")));
    EXPECT_TRUE(fs::is_directory(at("dir")));

    EXPECT_TRUE(cpp::makeDirectory(at("one")));
    // Unlike ensureDirectory, this call fails when the directory exists already or when its parent
    // is missing.
    EXPECT_FALSE(cpp::makeDirectory(at("one")));
    EXPECT_FALSE(cpp::makeDirectory(at("two/three")));
    EXPECT_TRUE(fs::is_directory(at("one")));
}

TEST_F(FilesQueries, ReadableAndReadWrite)
{
    const std::string file = write("f", "x");
    mkdir("d");
    EXPECT_TRUE(cpp::isReadable(file));
    EXPECT_FALSE(cpp::isReadable(""));
    EXPECT_FALSE(cpp::isReadable(at("none")));
    // A directory does not count as readable; FindFileIn below shows the same rule.
    EXPECT_FALSE(cpp::isReadable(at("d")));
    EXPECT_TRUE(cpp::isReadWrite(file));
    EXPECT_FALSE(cpp::isReadWrite(at("none")));
    // ASSERT stops here on failure, because the next two checks mean nothing unless the file is
    // read-only.
    ASSERT_TRUE(cpp::setReadOnly(file));
    EXPECT_FALSE(cpp::isReadWrite(file));
    EXPECT_TRUE(cpp::isReadable(file));
}

TEST_F(FilesQueries, ReadOnlyIsTheOwnersWritePermission)
{
    // The mode starts with write permission for owner and group, so that the test sees which bit
    // changes: 0664 without the owner's 0200 is 0464, and the group keeps its permission. Clearing
    // adds 0200 again and gives 0664.
    const std::string file = write("f", "x");
    ::chmod(file.c_str(), 0664);
    EXPECT_FALSE(cpp::isReadOnly(file));
    EXPECT_TRUE(cpp::setReadOnly(file));
    EXPECT_TRUE(cpp::isReadOnly(file));
    EXPECT_EQ(modeOf(file), 0464u);
    EXPECT_TRUE(cpp::setReadOnly(file));
    EXPECT_EQ(modeOf(file), 0464u);
    EXPECT_TRUE(cpp::clearReadOnly(file));
    EXPECT_FALSE(cpp::isReadOnly(file));
    EXPECT_EQ(modeOf(file), 0664u);

    // A missing file counts as read-only, yet neither call that changes the state succeeds on it.
    EXPECT_TRUE(cpp::isReadOnly(at("none")));
    EXPECT_FALSE(cpp::setReadOnly(at("none")));
    EXPECT_FALSE(cpp::clearReadOnly(at("none")));
}

TEST_F(FilesQueries, FilesEqual)
{
    // Long enough that in the pair ending in "x" and "y" the only difference comes after 20000
    // equal bytes.
    const std::string big(20000, 'b');
    // content a, content b, filesEqual
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"abcd", "abc", false},
        {"", "", true},
        {"", "x", false},
        {big, big, true},
        {big, big + "x", false},
        {big + "x", big + "y", false},
        {std::string("a\0b", 3), std::string("a\0c", 3), false},
    };
    for (const auto& c : cases) {
        const std::string a = write("a", std::get<0>(c));
        const std::string b = write("b", std::get<1>(c));
        // The sizes are printed instead of the contents, which may be 20001 bytes long or hold a
        // zero byte.
        EXPECT_EQ(cpp::filesEqual(a, b), std::get<2>(c)) << std::get<0>(c).size() << " " << std::get<1>(c).size();
    }
    mkdir("d1");
    mkdir("d2");
    // Whatever cannot be read as a file is not equal to anything, not even a missing file to
    // itself.
    EXPECT_FALSE(cpp::filesEqual(at("d1"), at("d2")));
    EXPECT_FALSE(cpp::filesEqual(at("a"), at("none")));
    EXPECT_FALSE(cpp::filesEqual(at("none"), at("none")));
}

TEST_F(FilesQueries, AppendFile)
{
    const std::string source = write("s", "line\n");
    // The target is created when it is missing; its directory is not, as the "nodir" case below
    // shows.
    EXPECT_TRUE(cpp::appendFile(source, at("t")));
    EXPECT_EQ(readBytes(at("t")), "line\n");
    EXPECT_TRUE(cpp::appendFile(source, at("t")));
    EXPECT_EQ(readBytes(at("t")), "line\nline\n");
    EXPECT_FALSE(cpp::appendFile(at("none"), at("t")));
    EXPECT_FALSE(cpp::appendFile(source, at("nodir/t")));
    mkdir("d");
    EXPECT_FALSE(cpp::appendFile(source, at("d")));
    EXPECT_FALSE(cpp::appendFile(at("d"), at("t")));
    // The failed calls above must not have added anything to the target or cut it short.
    EXPECT_EQ(readBytes(at("t")), "line\nline\n");
}

TEST_F(FilesQueries, AppendingAFileToItselfDoublesIt)
{
    // Source and target are the same file, which grows while it is read. A loop that copies until
    // the end of the file could keep finding its own output, so the result must be exactly twice
    // 50000 bytes.
    const std::string content(50000, 'z');
    const std::string file = write("self", content);
    EXPECT_TRUE(cpp::appendFile(file, file));
    EXPECT_EQ(readBytes(file), content + content);
}

TEST_F(FilesQueries, TimesAndSizes)
{
    const std::string file = write("f", std::string(1500, 'x'));
    EXPECT_TRUE(cpp::setFileTime(file, 1234567890));
    EXPECT_EQ(cpp::fileTime(file), 1234567890);
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The access time is set along with the modification time.
    EXPECT_EQ(st.st_atime, 1234567890);
    EXPECT_EQ(cpp::fileSize(file), 1500);
    // 1500 / 1024 is 1.4648, which rounds to 1.46.
    EXPECT_EQ(cpp::fileSizeText(file), "1.46 KB");

    // Missing files raise nothing: time and size are 0 and the text is empty. An empty file gets
    // an empty text too, although formatSize(0) is "0 bytes".
    EXPECT_EQ(cpp::fileTime(at("none")), 0);
    EXPECT_EQ(cpp::fileSize(at("none")), 0);
    EXPECT_EQ(cpp::fileSizeText(at("none")), "");
    EXPECT_EQ(cpp::fileSizeText(write("empty", "")), "");
    EXPECT_FALSE(cpp::setFileTime(at("none"), 1));
}

TEST_F(FilesQueries, FileTimeTextIsEmptyForTimesBelowOne)
{
    const std::string file = write("f", "x");
    ASSERT_TRUE(cpp::setFileTime(file, 1234567890));
    EXPECT_EQ(cpp::fileTimeText(file), cpp::formatRelativeTime(1234567890));
    // 2009-02-13 23:31 UTC: an old time is written as a full date in any time zone.
    EXPECT_EQ(cpp::fileTimeText(file).substr(0, 9), "2009-02-1");
    // fileTime gives 0 for a missing file, so 0 cannot be shown as a date; -5 is a real time just
    // before the epoch and is treated alike.
    for (std::time_t t : {0, -5}) {
        ASSERT_TRUE(cpp::setFileTime(file, t));
        EXPECT_EQ(cpp::fileTimeText(file), "") << t;
    }
    EXPECT_EQ(cpp::fileTimeText(at("none")), "");
}

TEST(FilesFormatSize, GroupsDigitsAndRoundsHalfUp)
{
    // bytes, formatSize
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0 bytes"},
        {999, "999 bytes"},
        {1023, "1 023 bytes"},
        {1024, "1.00 KB"},
        {1152, "1.13 KB"},            // 1.125 rounds up
        {1536, "1.50 KB"},
        {1000000, "976.56 KB"},
        {1048575, "1 024.00 KB"},     // 1023.999 carries into the integer part
        {1048576, "1.00 MB"},
        {1054719, "1.00 MB"},         // from the truncated kilobytes (1029 KB), not the bytes
        {5368709120LL, "5 120.00 MB"},
        {-5, "-5 bytes"},
        {-123456, "-123 456 bytes"},
    };
    // Below 1024 the bytes are shown, from there KB, and from 1048576 MB, which is the largest
    // unit here. The MB value comes from whole kilobytes: 1054719 bytes are 1029 KB, and 1029 /
    // 1024 is 1.0049, so 1.00, where the bytes would give 1.01. Negative sizes stay in bytes
    // however large they are.
    for (const auto& c : cases)
        EXPECT_EQ(cpp::formatSize(c.first), c.second) << c.first;
}

TEST_F(FilesQueries, FindFileIn)
{
    const std::string d1 = mkdir("d1");
    const std::string d2 = mkdir("d2");
    // at() only builds the path, so this directory does not exist.
    const std::string d3 = at("d3");
    write("d2/f", "2");
    mkdir("d1/g");
    write("d2/g", "2");
    EXPECT_EQ(cpp::findFileIn(d1, d2, d3, "f"), root() / "d2" / "f");
    write("d1/f", "1");
    EXPECT_EQ(cpp::findFileIn(d1, d2, d3, "f"), root() / "d1" / "f");
    // An empty first directory does not stop the search.
    EXPECT_EQ(cpp::findFileIn("", d2, d3, "f"), root() / "d2" / "f");
    // A directory of that name is not a readable file.
    EXPECT_EQ(cpp::findFileIn(d1, d2, d3, "g"), root() / "d2" / "g");
    // When nothing is found, the result is the name in the last directory, without a check that it
    // exists. A caller has to test the file itself.
    EXPECT_EQ(cpp::findFileIn(d1, d2, d3, "none"), root() / "d3" / "none");
}

}  // namespace
