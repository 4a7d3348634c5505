/*
 * Checks buffered file reading and writing by comparing real files in a temporary directory with
 * what the reader returns or the writer leaves behind. Reader tests create a file, open it, and
 * follow characters, position and line number through block changes, push-back and seeks. Writer
 * tests close the writer, or let it go out of scope, before reading the bytes back, because output
 * may still be buffered until then. Failures are compared as exact message texts, with system
 * errors taken from strerror.
 */
#include <cpp/filebuffer.h>

#include "fixture.h"
#include "support/errorof.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using cpp::CFileReader;
using cpp::CFileWriter;
using vektest::CTempDir;
using vektest::errorOf;
using vektest::readBytes;
using vektest::writeBytes;

namespace {

// The period 251 does not divide the block size 8192, so a repeated or skipped block shows up:
// offset 0 holds 0, while offset 8192 holds 8192 % 251 = 160.
std::string patterned(std::size_t size)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>(i % 251);
    return s;
}

class FileReaderTest : public ::testing::Test {
protected:
    std::string makeFile(const std::string& content)
    {
        // The counter gives each call its own name, in0, in1 and so on, so a test that loops over
        // several files does not overwrite an earlier one.
        const std::string name = m_dir.file("in" + std::to_string(m_count++));
        writeBytes(name, content);
        return name;
    }

    CTempDir m_dir;
    int m_count = 0;
};

TEST_F(FileReaderTest, ReturnsCharactersAndCountsLines)
{
    CFileReader reader(makeFile("a\nb"));
    EXPECT_EQ(reader.lineNumber(), 1);
    // Each pair is a character and the line number after reading it; the newline itself already
    // moves the count to 2.
    const std::vector<std::pair<int, int>> expected = {{'a', 1}, {'\n', 2}, {'b', 2}};
    for (const auto& e : expected) {
        EXPECT_EQ(reader.getChar(), e.first);
        EXPECT_EQ(reader.lineNumber(), e.second);
    }
    EXPECT_EQ(errorOf([&] { reader.getChar(); }), "Unexpected end of file");
}

// The text depends on where the data ends: a nonempty file that exactly fills its last 8192-byte
// block gives "End of file", while a partly filled block or an empty file gives the "Unexpected"
// form.
TEST_F(FileReaderTest, EveryByteOnceThenTheEndOfFileText)
{
    // size of the file, text of the request after the last character
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, "Unexpected end of file"},    {1, "Unexpected end of file"},
        {8191, "Unexpected end of file"}, {8192, "End of file"},
        {8193, "Unexpected end of file"}, {16384, "End of file"},
        {20000, "Unexpected end of file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const std::string content = patterned(c.first);
        CFileReader reader(makeFile(content));
        std::string got;
        for (std::size_t i = 0; i < c.first; ++i)
            got += static_cast<char>(reader.getChar());
        EXPECT_EQ(got, content);
        EXPECT_EQ(errorOf([&] { reader.getChar(); }), c.second);
        EXPECT_EQ(reader.tell(), static_cast<long>(c.first));
    }
}

TEST_F(FileReaderTest, LaterRequestsKeepFailingWithoutMovingPastTheEnd)
{
    // One size for each first message; from the second failing request on, both give the same
    // text.
    for (std::size_t size : {3u, 8192u}) {
        SCOPED_TRACE(size);
        CFileReader reader(makeFile(patterned(size)));
        for (std::size_t i = 0; i < size; ++i)
            reader.getChar();
        EXPECT_NE(errorOf([&] { reader.getChar(); }), "");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(errorOf([&] { reader.getChar(); }), "Unexpected end of file");
            EXPECT_EQ(reader.tell(), static_cast<long>(size));
        }
        // The reader stays usable.
        reader.seek(1);
        EXPECT_EQ(reader.getChar(), 1);
    }
}

TEST_F(FileReaderTest, BytesAbove127ComeBackNegative)
{
    // Characters come back as signed values, so byte 0xff reads as -1, the usual value of EOF. A
    // caller therefore cannot detect the end by comparing the result; the end is raised as an
    // exception.
    CFileReader reader(makeFile("\xff\x80\x7f"));
    EXPECT_EQ(reader.getChar(), -1);
    EXPECT_EQ(reader.getChar(), -128);
    EXPECT_EQ(reader.getChar(), 127);
    reader.putBack('\xfe');
    EXPECT_EQ(reader.getChar(), -2);
}

TEST_F(FileReaderTest, PushedBackCharactersComeFirstInReverseOrder)
{
    CFileReader reader(makeFile("abc\nd"));
    EXPECT_EQ(reader.getChar(), 'a');
    EXPECT_EQ(reader.getChar(), 'b');
    EXPECT_EQ(reader.tell(), 2);
    reader.putBack('x');
    reader.putBack('\n');
    // Every pushed-back character moves the position back by one, here 2 - 2 = 0, even though the
    // characters differ from those in the file.
    EXPECT_EQ(reader.tell(), 0);
    EXPECT_EQ(reader.getChar(), '\n');
    EXPECT_EQ(reader.lineNumber(), 1);  // a pushed-back newline is not counted again
    EXPECT_EQ(reader.getChar(), 'x');
    EXPECT_EQ(reader.tell(), 2);
    EXPECT_EQ(reader.getChar(), 'c');
    EXPECT_EQ(reader.getChar(), '\n');
    EXPECT_EQ(reader.lineNumber(), 2);
}

// The stack holds 1024 characters. A refused character must not disturb it: the last one accepted,
// 'a' + 1023 % 26 = 'j', is read first, and 'z' from the file follows only once the stack is
// empty.
TEST_F(FileReaderTest, PushBackBeyondTheStackRaisesAndKeepsTheStack)
{
    CFileReader reader(makeFile("z"));
    for (int i = 0; i < 1024; ++i)
        reader.putBack(static_cast<char>('a' + i % 26));
    EXPECT_EQ(errorOf([&] { reader.putBack('!'); }), "Too many characters put back");
    EXPECT_EQ(errorOf([&] { reader.putBack('!'); }), "Too many characters put back");
    for (int i = 1023; i >= 0; --i)
        ASSERT_EQ(reader.getChar(), 'a' + i % 26) << i;
    EXPECT_EQ(reader.getChar(), 'z');
}

TEST_F(FileReaderTest, SeekDropsPushBackAndReadsTheBlockThere)
{
    const std::string content = patterned(10000);
    CFileReader reader(makeFile(content));
    reader.putBack('q');
    // offsets to seek to, in and across blocks
    for (long offset : {9000L, 0L, 8192L, 9999L}) {
        SCOPED_TRACE(offset);
        reader.seek(offset);
        EXPECT_EQ(reader.tell(), offset);
        EXPECT_EQ(reader.getChar(), static_cast<signed char>(content[offset]));
        EXPECT_EQ(reader.tell(), offset + 1);
    }
    // Seeking to the end is allowed and only the next read fails, whereas a negative offset fails
    // in seek itself.
    reader.seek(10000);
    EXPECT_EQ(errorOf([&] { reader.getChar(); }), "Unexpected end of file");
    EXPECT_EQ(errorOf([&] { reader.seek(-1); }), std::strerror(EINVAL));
}

TEST_F(FileReaderTest, RefillReadsTheNextBlock)
{
    const std::string content = patterned(8192 + 100);
    CFileReader reader(makeFile(content));
    EXPECT_EQ(reader.getChar(), 0);
    // One character has been read, so refill discards the remaining 8191 of the first block and
    // returns the size of the next, 100.
    EXPECT_EQ(reader.refill(), 100);
    EXPECT_EQ(reader.getChar(), static_cast<signed char>(content[8192]));
    EXPECT_EQ(reader.refill(), 0);
}

TEST_F(FileReaderTest, MissingFileNamesTheFileAndTheSystemMessage)
{
    const std::string name = m_dir.file("missing.txt");
    EXPECT_EQ(errorOf([&] { CFileReader reader(name); }), name + ": " + std::strerror(ENOENT));
}

// On Linux a directory can be opened for reading and fails only when read, so the constructor has
// to detect this itself.
TEST_F(FileReaderTest, ADirectoryDoesNotOpen)
{
    const std::string name = m_dir.file("");
    EXPECT_EQ(errorOf([&] { CFileReader reader(name); }), name + ": " + std::strerror(EISDIR));
}

TEST(FileWriterTest, WritesCharactersBlocksAndTexts)
{
    CTempDir dir;
    const std::string name = dir.file("out.txt");
    CFileWriter writer(name);
    EXPECT_EQ(writer.putChar('a'), 'a');
    EXPECT_EQ(writer.write("bc\n", 3), 3u);
    // The explicit length keeps the zero byte, which would otherwise end the text after 'd'.
    EXPECT_EQ(writer.write(std::string("d\0e", 3)), 3);
    writer.close();
    // A repeated close must do nothing and raise nothing.
    writer.close();
    EXPECT_EQ(readBytes(name), std::string("abc\nd\0e", 7));
}

TEST(FileWriterTest, TruncatesAnExistingFile)
{
    CTempDir dir;
    const std::string name = dir.file("out.txt");
    writeBytes(name, "old content");
    {
        CFileWriter writer(name);
        writer.write(std::string("new"));
    }
    EXPECT_EQ(readBytes(name), "new");
}

TEST(FileWriterTest, FailuresRaiseTheSystemMessage)
{
    CTempDir dir;
    EXPECT_EQ(errorOf([&] { CFileWriter writer(dir.file("no/such/dir")); }), std::strerror(ENOENT));

    CFileWriter writer(dir.file("closed.txt"));
    writer.close();
    // Copied into a string because a later strerror call may overwrite its buffer.
    const std::string badFile = std::strerror(EBADF);
    EXPECT_EQ(errorOf([&] { writer.putChar('a'); }), badFile);
    EXPECT_EQ(errorOf([&] { writer.write("a", 1); }), badFile);
    EXPECT_EQ(errorOf([&] { writer.write(std::string("a")); }), badFile);
}

// /dev/full opens normally but refuses data with ENOSPC. The short text stays in the buffer, so
// write succeeds and the loss appears only at close, which raises it once.
TEST(FileWriterTest, CloseReportsALostWrite)
{
    if (!boost::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CFileWriter writer("/dev/full");
    writer.write(std::string("buffered until the close"));
    EXPECT_EQ(errorOf([&] { writer.close(); }), std::strerror(ENOSPC));
    EXPECT_NO_THROW(writer.close());
}

}  // namespace
