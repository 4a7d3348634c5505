/*
 * Exercises a stream that collects text and hands it to a sink, and the shared streams built on
 * it. The first tests attach a sink that stores each write as one vector entry, so the entries
 * show where one hand-over ends and the next begins. The stream owns its sink and deletes it,
 * while the vector belongs to the test and has to outlive the stream. The file tests write through
 * the shared debug and log streams, whose target is named by an environment variable, and read the
 * files back after each step.
 */
#include <cpp/debugstream.h>

#include "fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Records every line it receives, and whether it has been deleted.
struct SRecordingSink : cpp::IDebugStream {
    // Both arguments refer to variables of the test. They have to be declared before the stream,
    // because the sink is still written to and then deleted while the stream is being destroyed.
    SRecordingSink(std::vector<std::string>& lines, bool* deleted = nullptr) : m_lines(lines), m_deleted(deleted) {}
    ~SRecordingSink() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    void write(const std::string& line) override { m_lines.push_back(line); }

    std::vector<std::string>& m_lines;
    bool* m_deleted;
};

using Lines = std::vector<std::string>;
using vektest::readBytes;

TEST(DebugStreamTest, HandsOverAChunkThatEndsWithANewline)
{
    Lines lines;
    cpp::debugstream out(new SRecordingSink(lines), true);
    // Neither chunk ends with a newline, so the sink sees nothing until the next statement.
    out << "a" << "b";
    EXPECT_EQ(lines, Lines());
    out << "\n";
    EXPECT_EQ(lines, Lines({"ab\n"}));

    // A newline inside a chunk does not end the line.
    out << "x\ny";
    // Only the last character of a chunk is looked at. "x\ny" ends with "y" and is kept whole, and
    // "z\n" then completes one entry that holds two lines.
    out << "z\n";
    EXPECT_EQ(lines, Lines({"ab\n", "x\nyz\n"}));

    // The number and the newline arrive as separate chunks; a single newline character is enough
    // to hand over.
    out << 42 << '\n';
    EXPECT_EQ(lines.back(), "42\n");
}

TEST(DebugStreamTest, EndlAndFlushHandOverWhatIsCollected)
{
    Lines lines;
    cpp::debugstream out(new SRecordingSink(lines), true);
    out << "one" << std::endl << "two" << std::endl;
    EXPECT_EQ(lines, Lines({"one\n", "two\n"}));
    // A flush hands over text without a newline, so a sink cannot rely on getting whole lines.
    out << "part";
    out.flush();
    EXPECT_EQ(lines, Lines({"one\n", "two\n", "part"}));
    out.flush();  // nothing left to hand over
    EXPECT_EQ(lines.size(), 3u);
    // Unformatted output follows the same rule: the block ends with a newline and goes out at
    // once, while 's' waits for the '\n' put after it.
    out.write("put\n", 4);
    out.put('s');
    out.put('\n');
    EXPECT_EQ(lines, Lines({"one\n", "two\n", "part", "put\n", "s\n"}));
    EXPECT_TRUE(out.good());
}

TEST(DebugStreamTest, DestructionHandsOverThePartialLineAndDeletesTheSink)
{
    Lines lines;
    bool deleted = false;
    {
        // The inner block ends the life of the stream before the checks, since its destructor is
        // what delivers the text.
        cpp::debugstream out(new SRecordingSink(lines, &deleted), true);
        out << "unfinished";
    }
    EXPECT_EQ(lines, Lines({"unfinished"}));
    EXPECT_TRUE(deleted);
}

TEST(DebugStreamTest, DisabledStreamDiscardsEverything)
{
    Lines lines;
    bool deleted = false;
    {
        cpp::debugstream out(new SRecordingSink(lines, &deleted), false);
        out << "lost\n" << "also lost" << std::endl << "and this";
        EXPECT_TRUE(out.good());
        // Replacing the sink deletes the old one at once, not when the stream ends. "and this" was
        // discarded while the stream was off, otherwise it would show up in front of "kept".
        out.setSink(new SRecordingSink(lines), true);
        EXPECT_TRUE(deleted);
        out << "kept\n";
    }
    EXPECT_EQ(lines, Lines({"kept\n"}));
}

TEST(DebugStreamTest, WithoutSinkTheLineWaitsForOne)
{
    Lines lines;
    cpp::debugstream out;
    out << "dropped\n";
    // Switched on without a sink, the stream keeps its text, whereas the default state before this
    // call throws it away. Attaching a sink hands nothing over by itself: "early" goes out with
    // the next newline, in one entry with "late".
    out.setSink(nullptr, true);
    out << "early\n";
    out.setSink(new SRecordingSink(lines), true);
    out << "late\n";
    EXPECT_EQ(lines, Lines({"early\nlate\n"}));
}

TEST(DebugStreamTest, StandardStreamsStartSwitchedOff)
{
    std::ostringstream captured;
    // std::cout writes into a local buffer from here on. The old buffer has to be put back before
    // the function returns, or std::cout would be left with a pointer to a destroyed object.
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    cpp::stdOutStream() << "nothing" << std::endl;
    EXPECT_EQ(captured.str(), "");
    cpp::stdOutStream().setSink(new cpp::SStdStream(&std::cout), true);
    cpp::stdOutStream() << "shown" << std::endl;
    // The stream is shared by the whole program, so it is switched off again for the tests that
    // follow.
    cpp::stdOutStream().setSink(new cpp::SStdStream(&std::cout), false);
    std::cout.rdbuf(old);
    EXPECT_EQ(captured.str(), "shown\n");

    testing::internal::CaptureStderr();
    cpp::consoleStream() << "hidden" << std::endl;
    // Written to directly, the sink prints without regard to the switch of consoleStream, which is
    // still off.
    cpp::SConsoleStream().write("to the console\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to the console\n");
}

// Both file variables start unset and get their previous values back
// afterwards; the files go into a fresh directory.
class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_debugVariable.unset();
        m_logVariable.unset();
    }

    vektest::EnvGuard m_debugVariable{cpp::debugFileVariable};
    vektest::EnvGuard m_logVariable{cpp::logFileVariable};
    vektest::CTempDir m_dir;
};

TEST_F(FileStreamTest, LinesFollowTheVariableAtEveryLine)
{
    const std::string first = m_dir.file("first.log");
    const std::string second = m_dir.file("second.log");
    // This line is lost, not saved up: it does not appear in the first file once the variable is
    // set.
    cpp::debugFileStream() << "while unset" << std::endl;
    EXPECT_FALSE(boost::filesystem::exists(first));

    ASSERT_TRUE(cpp::setDebugFile(first));
    // Each call returns the same stream, so "ab" is still collected when the next statement sends
    // the newline.
    cpp::debugFileStream() << "a" << "b";
    EXPECT_EQ(readBytes(first), "");
    cpp::debugFileStream() << "\n";
    cpp::debugFileStream() << "c" << std::endl;
    EXPECT_EQ(readBytes(first), "ab\nc\n");

    ASSERT_TRUE(cpp::setDebugFile(second));
    cpp::debugFileStream() << "d" << std::endl;
    EXPECT_EQ(readBytes(first), "ab\nc\n");
    EXPECT_EQ(readBytes(second), "d\n");

    // No file is held open: a removed file is created again by the next line.
    boost::filesystem::remove(second);
    cpp::debugFileStream() << "e" << std::endl;
    EXPECT_EQ(readBytes(second), "e\n");
}

TEST_F(FileStreamTest, TheFileNameIsTrimmedAndAnUnopenableFileLosesTheLine)
{
    const std::string name = m_dir.file("trimmed.log");
    // The variable is set directly, with blanks in front and a blank and a tab behind, to show
    // that the name is trimmed when it is used.
    ASSERT_EQ(setenv(cpp::logFileVariable.c_str(), ("  " + name + " \t").c_str(), 1), 0);
    cpp::logFileStream() << "one" << std::endl;
    EXPECT_EQ(readBytes(name), "one\n");

    // The directory no/such does not exist, so the file cannot be opened. The failed line is not
    // tried again: after the name is restored only "two" is appended.
    ASSERT_TRUE(cpp::setLogFile(m_dir.file("no/such/dir.log")));
    cpp::logFileStream() << "lost" << std::endl;
    ASSERT_TRUE(cpp::setLogFile(name));
    cpp::logFileStream() << "two" << std::endl;
    EXPECT_EQ(readBytes(name), "one\ntwo\n");
}

TEST_F(FileStreamTest, ClearEmptiesTheNamedFile)
{
    const std::string debug = m_dir.file("debug.log");
    const std::string log = m_dir.file("log.log");
    cpp::clearDebugFile();  // unset: nothing to do
    ASSERT_TRUE(cpp::setDebugFile(debug));
    ASSERT_TRUE(cpp::setLogFile(log));
    // Nothing has been written to the log yet, so clearing also creates a file that is missing.
    cpp::clearLogFile();
    EXPECT_TRUE(boost::filesystem::exists(log));
    EXPECT_EQ(readBytes(log), "");
    cpp::debugFileStream() << "old" << std::endl;
    cpp::logFileStream() << "kept" << std::endl;
    // Only the file of the debug variable is emptied; the log keeps its line.
    cpp::clearDebugFile();
    EXPECT_EQ(readBytes(debug), "");
    EXPECT_EQ(readBytes(log), "kept\n");
    cpp::debugFileStream() << "new" << std::endl;
    EXPECT_EQ(readBytes(debug), "new\n");
}

TEST_F(FileStreamTest, AssertionReport)
{
    const std::string name = m_dir.file("assert.log");
    ASSERT_TRUE(cpp::setDebugFile(name));
    // Expression and message are joined without a separator, as "ab" shows. Each report is a line
    // of its own in the debug file.
    cpp::assertionReport("a", "b", "f", 7);
    cpp::assertionReport("x > 0", "bad size", "db.cpp", 42);
    EXPECT_EQ(readBytes(name), "ab failed at  f line : 7\nx > 0bad size failed at  db.cpp line : 42\n");
}

}  // namespace
