/*
 * Pins down the text functions with tables of inputs and expected results, so that quoting,
 * trimming, splitting, searching and file name rules are fixed by example. Calls that edit in
 * place start from non-empty text or lists in several tests, which shows whether they append,
 * overwrite or leave alone. For replaceAll the tables are backed by a plain search-and-replace
 * loop run on random strings. The readLine tests take their input from a temporary file that a
 * fixture opens and closes around each test.
 */
#include <cpp/textedit.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A lone quote is both the first and the last character, so it goes and leaves nothing. Only one
// pair is taken off: two quotes at each end of x leave one at each end.
TEST(StripQuotes, OnlyWhenBothEndsAreQuotes)
{
    // text, result
    const std::pair<std::string, std::string> cases[] = {
        {"\"abc\"", "abc"}, {"\"", ""}, {"\"\"", ""}, {"", ""},
        {"\"abc", "\"abc"}, {"abc\"", "abc\""}, {"a\"b", "a\"b"},
        {"\"\"x\"\"", "\"x\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, cpp::stripQuotes(c.first)) << c.first;
}

TEST(FileNameChar, NineCharactersRefused)
{
    for (char c : std::string("\"*/:<>?\\|"))
        EXPECT_FALSE(cpp::isValidFileNameChar(c)) << c;
    // Tab and newline pass here although isValidFileName refuses them. The message prints the
    // character's number because some of these cannot be seen.
    for (char c : std::string("aZ09 ._-~\t\n#$%[]{}'"))
        EXPECT_TRUE(cpp::isValidFileNameChar(c)) << int(c);
    // NUL needs its own call: a std::string made from a literal stops at the first NUL, so the
    // loop above could not hold it.
    EXPECT_TRUE(cpp::isValidFileNameChar('\0'));
}

}  // namespace

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(TextEdit, CaseAndTrimming)
{
    EXPECT_EQ("abc_1", cpp::toLower("AbC_1"));
    EXPECT_EQ("ABC_1", cpp::toUpper("aBc_1"));
    // A byte outside ASCII comes back unchanged.
    EXPECT_EQ("\xe9", cpp::toUpper("\xe9"));
    // text, trimLeft, trimRight, trim
    struct Case { const char* text; const char* left; const char* right; const char* both; };
    const Case cases[] = {
        {"  a b \t\n", "a b \t\n", "  a b", "a b"}, {"", "", "", ""}, {" \t\r\n\v\f", "", "", ""},
        {"x", "x", "x", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left, cpp::trimLeft(c.text)) << c.text;
        EXPECT_EQ(c.right, cpp::trimRight(c.text)) << c.text;
        EXPECT_EQ(c.both, cpp::trim(c.text)) << c.text;
    }
}

// Unlike stripQuotes, a quote at one end goes without a partner at the other. Blanks are trimmed
// before the quotes go and not again after, so " x " keeps its inner blanks. At most one quote
// goes from each end: three in a row leave one.
TEST(TextEdit, TrimUnquote)
{
    // text, result
    const Pairs cases = {
        {"  \"x  ", "x"}, {"\"a b\"", "a b"}, {" x\" ", "x"}, {"\"", ""}, {"\"\"", ""},
        {"", ""}, {"   ", ""}, {"\" x \"", " x "}, {"\"\"\"", "\""},
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        cpp::trimUnquote(text);
        EXPECT_EQ(c.second, text) << c.first;
    }
}

TEST(TextEdit, SplitAndJoin)
{
    std::vector<std::string> list{"kept"};
    // Parts are appended, and the result is the size of the whole list, not the number of parts
    // added: "kept" and four parts make 5. Below, ";" adds two empty parts after "abc" and gives
    // 3, while an empty text adds none.
    EXPECT_EQ(5, cpp::split(list, "a;;b;", ';'));
    EXPECT_EQ((std::vector<std::string>{"kept", "a", "", "b", ""}), list);
    std::vector<std::string> none;
    EXPECT_EQ(0, cpp::split(none, "", ';'));
    EXPECT_EQ(1, cpp::split(none, "abc", ';'));
    EXPECT_EQ(3, cpp::split(none, ";", ';'));
    EXPECT_EQ((std::vector<std::string>{"abc", "", ""}), none);

    std::string out = "x=";
    // Joined text goes after what is already there, with no separator between "x=" and the first
    // item.
    cpp::join(&out, {"a", "", "b"}, ',');
    EXPECT_EQ("x=a,,b", out);
    cpp::join(&out, {}, ',');
    EXPECT_EQ("x=a,,b", out);
    cpp::join(nullptr, {"a"}, ',');

    std::vector<std::string> back;
    cpp::split(back, "p;q;;r", ';');
    std::string joined;
    cpp::join(&joined, back, ';');
    EXPECT_EQ("p;q;;r", joined);
}

TEST(TextEdit, SplitAt)
{
    // text, first, second, result
    struct Case { const char* text; const char* first; const char* second; int parts; };
    // The result counts the parts that are not empty, so "=value" gives 1 and "=" gives 0 although
    // both hold the separator. Only the first separator splits: "a=b=c" leaves "b=c" whole.
    const Case cases[] = {
        {"key=value", "key", "value", 2}, {"key", "key", "", 1}, {"=value", "", "value", 1},
        {"key=", "key", "", 1}, {"=", "", "", 0}, {"", "", "", 0}, {"a=b=c", "a", "b=c", 2},
    };
    for (const Case& c : cases) {
        // Both halves start filled to show that they are overwritten even when the result is 0.
        std::pair<std::string, std::string> out{"old", "old"};
        EXPECT_EQ(c.parts, cpp::splitAt(out, c.text, '=')) << c.text;
        EXPECT_EQ(c.first, out.first) << c.text;
        EXPECT_EQ(c.second, out.second) << c.text;
    }
}

TEST(TextEdit, FindNoCase)
{
    // haystack, needle, position
    struct Case { const char* haystack; const char* needle; int pos; };
    // "[" and "{" differ by the same bit as an upper and lower case letter, so folding case by
    // that bit alone would wrongly match them. In "aAb" the try at 0 fails on its second character
    // and the search must resume at 1.
    const Case cases[] = {
        {"Hello World", "WORLD", 6}, {"abc", "", 0}, {"", "", 0}, {"", "a", -1},
        {"abc", "abcd", -1}, {"aAb", "ab", 1}, {"x[y", "{", -1}, {"net0", "NET", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pos, cpp::findNoCase(std::string(c.haystack), std::string(c.needle))) << c.haystack;
        EXPECT_EQ(c.pos, cpp::findNoCase(c.haystack, std::string(c.needle)));
        EXPECT_EQ(c.pos, cpp::findNoCase(std::string(c.haystack), c.needle));
        EXPECT_EQ(c.pos, cpp::findNoCase(c.haystack, c.needle));
    }
    // A null pointer acts as an empty text on either side: nothing is found in it, and as a needle
    // it is found at 0.
    EXPECT_EQ(-1, cpp::findNoCase(static_cast<const char*>(nullptr), "a"));
    EXPECT_EQ(0, cpp::findNoCase("a", static_cast<const char*>(nullptr)));
}

TEST(TextEdit, RemovingCharacters)
{
    EXPECT_EQ("abc", cpp::withoutChar("a-b-c-", '-'));
    std::string text = "a-b--c";
    cpp::withoutChar(&text, '-');
    EXPECT_EQ("abc", text);
    cpp::withoutChar(nullptr, '-');

    text = "x.y.z";
    // removeChar edits in place and returns how many characters went.
    EXPECT_EQ(2, cpp::removeChar(text, '.'));
    EXPECT_EQ("xyz", text);
    EXPECT_EQ(0, cpp::removeChar(text, '.'));

    // Each "\r" and "\n" goes on its own, not just as a pair.
    EXPECT_EQ("abc", cpp::removeLineBreaks("a\r\nb\nc\r"));
    text = "\n1\r2\n";
    cpp::removeLineBreaks(&text);
    EXPECT_EQ("12", text);
    cpp::removeLineBreaks(nullptr);
}

TEST(TextEdit, SmallEdits)
{
    EXPECT_EQ("home", cpp::stripTilde("~home"));
    EXPECT_EQ("~home", cpp::stripTilde("~~home"));
    EXPECT_EQ("a~", cpp::stripTilde("a~"));
    EXPECT_EQ("", cpp::stripTilde(""));
    EXPECT_EQ("\"a b\"", cpp::addQuotes("a b"));
    // An empty text gets no quotes, and a quote inside the text is not escaped.
    EXPECT_EQ("", cpp::addQuotes(""));
    EXPECT_EQ("\"\"\"", cpp::addQuotes("\""));
    EXPECT_EQ("007", cpp::padLeft("7", 3, '0'));
    EXPECT_EQ("1234", cpp::padLeft("1234", 3, '0'));
    EXPECT_EQ("abc", cpp::padLeft("abc", 3, ' '));
    // A negative width must count as already reached; taken as an unsigned size it would be huge.
    EXPECT_EQ("x", cpp::padLeft("x", -5, ' '));
    EXPECT_EQ("  ", cpp::padLeft("", 2, ' '));
    // x, roundHalfUp(x)
    const std::pair<double, double> rounds[] = {{2.5, 3.0}, {-2.5, -2.0}, {2.4999, 2.0}, {-0.6, -1.0}, {0.0, 0.0}};
    // Halves go up, not away from zero: -2.5 gives -2, where std::round gives -3.
    for (const auto& r : rounds)
        EXPECT_DOUBLE_EQ(r.second, cpp::roundHalfUp(r.first)) << r.first;
}

TEST(ReplaceAll, RepeatsFromTheStart)
{
    // text, pattern, replacement, result
    struct Case { std::string text, pattern, replacement, result; };
    // Each round replaces the leftmost occurrence, then searches the whole text again. "aaa" with
    // "aa" to "a" becomes "aa", then "a"; a single pass would stop at "aa". "bbaa" goes through
    // "baba", "abba" and "abab" to "aabb". An empty pattern changes nothing.
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"}, {"a-b-c", "", "+", "a-b-c"}, {"", "a", "b", ""},
        {"abc", "abc", "x", "x"}, {"abc", "x", "y", "abc"}, {"aaaa", "aa", "b", "bb"},
        {"aabb", "ab", "", ""},     // a removal joins a new occurrence, which goes too
        {"xaab", "ab", "b", "xb"},  // so does one made across the start of a replacement
        {"aaa", "aa", "a", "a"}, {"a--b", "--", "-", "a-b"}, {"ab", "b", "", "a"},
        // many rounds of occurrences re-created with the neighbours
        {"bbaa", "ba", "ab", "aabb"},            // sorts, one swap at a time
        {"aaab", "ab", "bba", "bbbbbbbbaaa"},    // doubles the b's for every a
        {std::string(300, 'b') + std::string(300, 'a'), "ba", "ab",
         std::string(300, 'a') + std::string(300, 'b')},
        // millions of rounds: 1500 squared swaps, 2^14 b's
        {std::string(1500, 'b') + std::string(1500, 'a'), "ba", "ab",
         std::string(1500, 'a') + std::string(1500, 'b')},
        {std::string(14, 'a') + "b", "ab", "bba", std::string(1 << 14, 'b') + std::string(14, 'a')},
        {"bba", "ba", "aab", "aaaabb"}, {"aabb", "abb", "bbaab", "bbaabaab"},
        {"xbbbbbyaaaay", "ya", "ay", "xbbbbbaaaayy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, cpp::replaceAll(c.text, c.pattern, c.replacement))
            << c.text << " / " << c.pattern << " / " << c.replacement;
}

TEST(ReplaceAll, ReplacementHoldingThePatternEnds)
{
    // Searching again from the start would find the inserted pattern forever.
    // text, pattern, replacement, result
    struct Case { std::string text, pattern, replacement, result; };
    // Occurrences in the original text are replaced once each: "abb" becomes "aabb" and stops,
    // although "ab" is in it again.
    const Case cases[] = {
        {"a-b", "-", "--", "a--b"}, {"aaa", "a", "aa", "aaaaaa"}, {"xax", "a", "[a]", "x[a]x"},
        {"ab", "ab", "ab", "ab"}, {"abb", "ab", "aab", "aabb"}, {"abab", "ab", "abab", "abababab"},
        {"a-", "-", "x-", "ax-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, cpp::replaceAll(c.text, c.pattern, c.replacement))
            << c.text << " / " << c.pattern << " / " << c.replacement;
}

TEST(ReplaceAll, RewritingThatComesBackToAnEarlierStateIsReplacedOnce)
{
    // "aab": "abbaa", "bbaabaa", "bbabbaaaa", "bbbbaabaaaa": "aab" comes back
    // between ever more b's and a's, for ever. Such texts get each occurrence
    // replaced once, left to right, as a replacement holding the pattern does.
    // text, pattern, replacement, result
    struct Case { std::string text, pattern, replacement, result; };
    // Whether the rewriting ends depends on the text too: with the first pair, "ab" alone becomes
    // "bbaa" and is finished, while "aab" never is.
    const Case cases[] = {
        {"aab", "ab", "bbaa", "abbaa"}, {"xaabab", "ab", "bbaa", "xabbaabbaa"},
        {"abaa", "aba", "aabab", "aababa"},
        {std::string(5000, 'a') + "b", "ab", "bbaa", std::string(4999, 'a') + "bbaa"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, cpp::replaceAll(c.text, c.pattern, c.replacement))
            << c.text.substr(0, 20) << " / " << c.pattern << " / " << c.replacement;
}

TEST(ReplaceAll, AgreesWithTheStepsOnRandomCases)
{
    // Every rewriting of these that ends within the bound must end alike.
    std::mt19937 random(20270101);
    // Two letters only, so that overlapping and re-created occurrences are frequent.
    auto pick = [&](std::size_t minLength, std::size_t maxLength) {
        std::string s(minLength + random() % (maxLength - minLength + 1), ' ');
        for (char& c : s)
            c = "ab"[random() % 2];
        return s;
    };
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        // The pattern has at least one character: find would report an empty one at 0 in every
        // round.
        const std::string pattern = pick(1, 3), replacement = pick(0, 4), text = pick(0, 9);
        std::string steps = text;
        bool ended = false;
        for (int round = 0; round < 400 && steps.size() < 400 && !ended; ++round) {
            const std::size_t at = steps.find(pattern);
            ended = at == std::string::npos;
            if (!ended)
                steps.replace(at, pattern.size(), replacement);
        }
        // Stopping at either bound does not tell an endless rewriting from a long one, so such
        // cases are left out.
        if (!ended)
            continue;
        ++compared;
        ASSERT_EQ(steps, cpp::replaceAll(text, pattern, replacement))
            << text << " / " << pattern << " / " << replacement;
    }
    // Keeps the test from passing with hardly anything compared, should the lengths or bounds
    // change.
    EXPECT_GT(compared, 10000);
}

// No time is checked; a quadratic method shows only as a slow run. The last case has a replacement
// that holds the pattern.
TEST(ReplaceAll, LongTextsStayLinear)
{
    EXPECT_EQ("", cpp::replaceAll(std::string(200000, 'a'), "a", ""));
    EXPECT_EQ(std::string(100000, 'b'), cpp::replaceAll(std::string(200000, 'a'), "aa", "b"));
    EXPECT_EQ(std::string(400000, 'a'), cpp::replaceAll(std::string(200000, 'a'), "a", "aa"));
}

class ReadLineTest : public ::testing::Test {
protected:
    // If no file can be made, the test body is skipped but TearDown still runs, hence its null
    // check.
    void SetUp() override { m_file = std::tmpfile(); ASSERT_NE(nullptr, m_file); }
    void TearDown() override { if (m_file) std::fclose(m_file); }
    void write(const std::string& text)
    {
        std::fwrite(text.data(), 1, text.size(), m_file);
        // The rewind is needed between writing and reading on one stream, and puts the reading at
        // the start.
        std::rewind(m_file);
    }
    std::FILE* m_file = nullptr;
};

TEST_F(ReadLineTest, LinesWithoutTheirBreaks)
{
    write("one\r\n\ntwo\n\r\nlast");
    std::string line = "old";
    std::vector<std::string> lines;
    // An empty line also returns true, so only the result tells the end. The last line counts
    // without a break.
    while (cpp::readLine(line, m_file))
        lines.push_back(line);
    EXPECT_EQ((std::vector<std::string>{"one", "", "two", "", "last"}), lines);
    EXPECT_EQ("last", line);  // untouched at the end
}

TEST_F(ReadLineTest, LongLineComesInPieces)
{
    write(std::string(5000, 'x') + "\nend\n");
    std::string line;
    ASSERT_TRUE(cpp::readLine(line, m_file));
    // The 5000 characters come as 4095 and 905, both with true, so a caller cannot tell a piece
    // from a whole line.
    EXPECT_EQ(4095u, line.size());
    ASSERT_TRUE(cpp::readLine(line, m_file));
    EXPECT_EQ(std::string(905, 'x'), line);
    ASSERT_TRUE(cpp::readLine(line, m_file));
    EXPECT_EQ("end", line);
    EXPECT_FALSE(cpp::readLine(line, m_file));
}

TEST(ReadLine, NullFile)
{
    std::string line = "old";
    EXPECT_FALSE(cpp::readLine(line, nullptr));
    EXPECT_EQ("old", line);
}

TEST(FileNames, ElevenCharactersRefused)
{
    for (char c : std::string("\\/<>:\"|?*\t\n")) {
        EXPECT_FALSE(cpp::isValidFileName(std::string("a") + c + "b")) << int(c);
        EXPECT_FALSE(cpp::isValidFileName(std::string(1, c))) << int(c);
    }
    // Only the characters are judged: an empty name and ".." pass.
    for (const char* name : {"file.txt", "a b", "", "#1~[x]{y}", "\r", "..", "x;y"})
        EXPECT_TRUE(cpp::isValidFileName(name)) << name;
}

// A colon passes only after a single letter at the start: "C:" and "C:foo" do, "1:", "ab:" and
// "C::" do not. "1" fails where "1/" passes, and an empty text is refused here although
// isValidFileName takes it.
TEST(FileNames, PathTexts)
{
    // text, isValidPath
    const std::pair<const char*, bool> cases[] = {
        {"C:\\dir\\file.txt", true}, {"dir/", true}, {"a|b", false}, {"1", false}, {"", false},
        {"a", true}, {"/", true}, {"\\", true}, {":", false}, {"/usr/lib/libx.so", true},
        {"\\\\server\\share\\f", true}, {"C:", true}, {"C:foo", true}, {"C::", false},
        {"ab:", false}, {"a\tb", false}, {"dir//x", true}, {"C:\\a*b", false}, {"1/", true},
        {"//", true}, {"\\\\", true}, {"./a/../b", true}, {"dir/a?", false}, {"d/\"x\"", false},
        {"1:", false}, {"a\nb/", false}, {"x/y<z/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, cpp::isValidPath(c.first)) << c.first;
}

}  // namespace
