// The tool run as a user runs it: options, exit statuses, error lines, and
// where the saved text goes.

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/files.h"

namespace {

namespace fs = boost::filesystem;

const std::string cSample = VEK_SOURCE_DIR "/examples/sample.lay";

struct SRun {
    int status;
    std::string out;
    std::string err;
};

class LayoutdbTool : public ::testing::Test {
protected:
    // Runs a shell command line in which $TOOL, $SAMPLE and $DIR stand for the
    // tool, the sample design and the test's directory; redirections in the
    // line apply to the tool, the rest of its output is caught.
    SRun Run(const std::string& line) const
    {
        ::setenv("TOOL", VEK_LAYOUTDB, 1);
        ::setenv("SAMPLE", cSample.c_str(), 1);
        ::setenv("DIR", dir.string().c_str(), 1);
        const std::string out = (dir / "run.out").string(), err = (dir / "run.err").string();
        const int status = std::system(("{ " + line + "; } >'" + out + "' 2>'" + err + "'").c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return {code, vektest::readBytes(out), vektest::readBytes(err)};
    }
    std::string Expand(std::string text) const
    {
        for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;)
            text.replace(at, 5, dir.string());
        return text;
    }

    vektest::CTempDir tempDir;
    const fs::path dir = tempDir.root();
};

// The first line of the text that begins "layoutdb: " (the summary may stand
// before it on standard error), "" when none does.
std::string ErrorLine(const std::string& text)
{
    const std::size_t at = text.compare(0, 10, "layoutdb: ") == 0 ? 0 : text.find("\nlayoutdb: ");
    if (at == std::string::npos)
        return std::string();
    const std::size_t begin = at == 0 ? 0 : at + 1;
    return text.substr(begin, text.find('\n', begin) - begin);
}

// Columns: command line, exit status, how the error line on standard error
// begins, whether the usage text follows on standard error.
struct SCase {
    const char* line;
    int status;
    const char* error;
    bool usage;
};

const std::vector<SCase> cFailures = {
    {"\"$TOOL\" --bogus", 2, "layoutdb: unknown option --bogus", true},
    {"\"$TOOL\" -x \"$SAMPLE\"", 2, "layoutdb: unknown option -x", true},
    {"\"$TOOL\" \"$SAMPLE\" -o", 2, "layoutdb: -o needs an OUTPUT file name", true},
    {"\"$TOOL\" -o '' \"$SAMPLE\"", 2, "layoutdb: -o: the OUTPUT file name is empty", true},
    {"\"$TOOL\" -o \"$DIR/a\" -o \"$DIR/b\" \"$SAMPLE\"", 2, "layoutdb: -o given twice", true},
    {"\"$TOOL\" \"$SAMPLE\" \"$SAMPLE\"", 2, "layoutdb: more than one DATABASE: ", true},
    {"\"$TOOL\" ''", 2, "layoutdb: the DATABASE file name is empty", true},
    // Standard output that fails: the saved text, the summary, the usage.
    {"\"$TOOL\" -o - \"$SAMPLE\" >/dev/full", 1, "layoutdb: Cannot write standard output: No space left on device", false},
    {"\"$TOOL\" -o - \"$SAMPLE\" >&-", 1, "layoutdb: Cannot write standard output: Bad file descriptor", false},
    {"\"$TOOL\" --check -o - \"$SAMPLE\" >&-", 1, "layoutdb: Cannot write standard output: Bad file descriptor", false},
    {"\"$TOOL\" \"$SAMPLE\" >/dev/full", 1, "layoutdb: Cannot write standard output: No space left on device", false},
    {"\"$TOOL\" \"$SAMPLE\" >&-", 1, "layoutdb: Cannot write standard output: Bad file descriptor", false},
    {"\"$TOOL\" --help >/dev/full", 1, "layoutdb: Cannot write standard output: No space left on device", false},
    // Files that cannot be read, loaded or written: each error names its file.
    {"\"$TOOL\" \"$DIR/missing.lay\"", 1, "layoutdb: Cannot read file @DIR@/missing.lay: No such file or directory", false},
    {"\"$TOOL\" \"$DIR\"", 1, "layoutdb: Cannot read file @DIR@: Is a directory", false},
    {"echo '{LAYOUT {' >\"$DIR/bad.lay\"; \"$TOOL\" \"$DIR/bad.lay\" >/dev/null", 1, "layoutdb: @DIR@/bad.lay: Bad format: ", false},
    {"\"$TOOL\" -o \"$DIR/no/out.lay\" \"$SAMPLE\" >/dev/null", 1,
     "layoutdb: Cannot write file @DIR@/no/out.lay: No such file or directory", false},
    {"\"$TOOL\" -o /dev/full \"$SAMPLE\" >/dev/null", 1, "layoutdb: Cannot write file /dev/full: No space left on device", false},
};

TEST_F(LayoutdbTool, FailuresGiveTheirStatusAndNameTheirFile)
{
    for (const SCase& c : cFailures) {
        const SRun run = Run(c.line);
        EXPECT_EQ(c.status, run.status) << c.line << "\n" << run.err;
        EXPECT_THAT(ErrorLine(run.err), ::testing::StartsWith(Expand(c.error))) << c.line;
        EXPECT_EQ(c.usage, run.err.find("\nusage: layoutdb ") != std::string::npos) << c.line << "\n" << run.err;
        if (c.status == 2) {
            EXPECT_EQ("", run.out) << c.line;
        }
    }
}

// The address sanitizer's allocator neither fits under an address-space limit
// nor raises std::bad_alloc when memory runs out: it stops the process.
#if defined(__SANITIZE_ADDRESS__)
#define VEK_ALLOCATOR_RAISES 0
#else
#define VEK_ALLOCATOR_RAISES 1
#endif

TEST_F(LayoutdbTool, EndlessInputRunsOutOfMemoryByName)
{
    if (!VEK_ALLOCATOR_RAISES)
        GTEST_SKIP() << "sanitizer build: its allocator stops the process instead of raising std::bad_alloc";
    // The limit keeps the test from taking the machine's memory.
    const SRun run = Run("ulimit -v 1000000; \"$TOOL\" /dev/zero");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("layoutdb: /dev/zero: out of memory\n", run.err);
}

TEST_F(LayoutdbTool, HelpAndVersionOnStandardOutput)
{
    const SRun help = Run("\"$TOOL\" --help");
    EXPECT_EQ(0, help.status);
    EXPECT_EQ("", help.err);
    EXPECT_THAT(help.out, ::testing::StartsWith("usage: layoutdb [--check] [-o OUTPUT] [DATABASE]\n"));
    EXPECT_THAT(help.out, ::testing::HasSubstr("exit status: 0 done; 1 "));
    EXPECT_EQ(help.out, Run("\"$TOOL\" -h").out);

    const SRun version = Run("\"$TOOL\" --version");
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("", version.err);
    EXPECT_EQ("layoutdb " VEK_VERSION ", database version 1.0\n", version.out);
}

// On standard output the saved text is the file's text, and the summary moves
// to standard error.
TEST_F(LayoutdbTool, SavedTextOnStandardOutputIsTheFilesText)
{
    ASSERT_EQ(0, Run("\"$TOOL\" -o \"$DIR/saved.lay\" \"$SAMPLE\"").status);
    const SRun run = Run("\"$TOOL\" --check -o - \"$SAMPLE\"");
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(vektest::readBytes((dir / "saved.lay").string()) + "\n", run.out);
    EXPECT_THAT(run.err, ::testing::StartsWith("database:        " + cSample + "\n"));
    EXPECT_THAT(run.err, ::testing::HasSubstr("\nround trip:      identical\n"));
}

// A symbolic link stays a link; the file it names gets the text.
TEST_F(LayoutdbTool, OutputThroughALink)
{
    fs::create_directories(dir / "designs");
    vektest::writeBytes((dir / "designs" / "board.lay").string(), "old");
    fs::create_symlink("designs/board.lay", dir / "current.lay");
    const SRun run = Run("\"$TOOL\" -o \"$DIR/current.lay\" \"$SAMPLE\"");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir / "current.lay"));
    EXPECT_THAT(vektest::readBytes((dir / "designs" / "board.lay").string()),
                ::testing::StartsWith("{DATABASE_TYPE LAYOUT}"));
    EXPECT_EQ(0, Run("\"$TOOL\" --check \"$DIR/current.lay\"").status);
}

// The saved file's directory entry reaches the disk: the tool syncs the
// directory after the rename. Seen through strace, where it can trace.
TEST_F(LayoutdbTool, DirectorySyncedAfterTheRename)
{
    if (Run("command -v strace").status != 0)
        GTEST_SKIP() << "strace is not installed";
    // The leak checker cannot run under a tracer.
    const SRun run = Run("ASAN_OPTIONS=detect_leaks=0 strace -f -o \"$DIR/trace\" -e trace=openat,fsync,rename "
                         "\"$TOOL\" -o \"$DIR/out.lay\" \"$SAMPLE\" >/dev/null");
    const std::string trace = vektest::readBytes((dir / "trace").string());
    if (run.status != 0 && trace.find("rename(") == std::string::npos)
        GTEST_SKIP() << "strace cannot trace here: " << run.err;
    ASSERT_EQ(0, run.status) << run.err;
    // After the rename into place: the directory opened, then that descriptor synced.
    const std::string out = (dir / "out.lay").string();
    const std::regex renamed(".* rename\\(\"" + out + "\\.[^\"]+\", \"" + out + "\"\\) += 0");
    const std::regex opened(".* openat\\(AT_FDCWD, \"" + dir.string() + "\", [^)]*O_DIRECTORY[^)]*\\) += ([0-9]+)");
    const std::regex fsynced(".* fsync\\(([0-9]+)\\) += 0");
    std::istringstream lines(trace);
    std::string line, fd;
    int step = 0;
    for (std::smatch m; step < 3 && std::getline(lines, line);) {
        if (step == 0 && std::regex_match(line, renamed))
            step = 1;
        else if (step == 1 && std::regex_match(line, m, opened))
            fd = m[1], step = 2;
        else if (step == 2 && std::regex_match(line, m, fsynced) && m[1] == fd)
            step = 3;
    }
    EXPECT_EQ(3, step) << trace;
}

// A summary that cannot be printed fails the run, but the save asked for is done.
TEST_F(LayoutdbTool, SavedDespiteAClosedStandardOutput)
{
    const SRun run = Run("\"$TOOL\" --check -o \"$DIR/saved.lay\" \"$SAMPLE\" >&-");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("layoutdb: Cannot write standard output: Bad file descriptor\n", run.err);
    EXPECT_EQ(0, Run("\"$TOOL\" --check \"$DIR/saved.lay\"").status);
}

}  // namespace
