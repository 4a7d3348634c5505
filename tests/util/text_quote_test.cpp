/*
 * Checks how text is quoted as a Tcl list element, both against exact forms and by reading the
 * result back with Tcl's own parser. The table of forms does both for each row, and the last test
 * sweeps ASCII characters and awkward combinations through the parser alone.
 */
#include <cpp/convert.h>

#include <gtest/gtest.h>
#include <tcl.h>

#include <string>
#include <vector>

namespace {

// The elements Tcl's own list parser reads from the text; empty on a parse error.
std::vector<std::string> tclSplit(const std::string& list)
{
    int argc = 0;
    const char** argv = nullptr;
    std::vector<std::string> out;
    // The marker makes a failed parse visible in the comparison's message.
    if (Tcl_SplitList(nullptr, list.c_str(), &argc, &argv) != TCL_OK)
        return {"<parse error>"};
    // The strings live in the same block as argv, so they are copied before the single free.
    out.assign(argv, argv + argc);
    Tcl_Free(reinterpret_cast<char*>(argv));
    return out;
}

// Quoted as a first and as a later element, the text reads back as itself.
void expectReadsBack(const std::string& text)
{
    std::string quoted = cpp::quoteListElement(text);
    EXPECT_EQ(std::vector<std::string>{text}, tclSplit(quoted)) << "quoted: " << quoted;
    // An unprotected space would give extra elements here, and an empty form would vanish.
    EXPECT_EQ((std::vector<std::string>{"x", text}), tclSplit("x " + quoted)) << "quoted: " << quoted;
}

// Text stays bare if it can, takes braces for spaces, $, [ or ;, and takes backslashes once it
// holds a brace, backslash or newline, or starts with # or a quote.
TEST(ListQuoting, Forms)
{
    // text, quoted form
    const std::pair<std::string, std::string> cases[] = {
        {"", "{}"}, {"a b", "{a b}"}, {"a{b", "a\\{b"}, {"#x y", "\\#x\\ y"}, {"a]", "a]"},
        {"x\"y", "x\"y"}, {"\"x", "\\\"x"}, {"plain", "plain"}, {"a\tb", "{a\tb}"},
        {"[cmd]", "{[cmd]}"}, {"$v", "{$v}"}, {"a;b", "{a;b}"}, {"x#", "x#"},
        {"a\nb", "a\\nb"}, {"a\\b", "a\\\\b"}, {"{a} b", "\\{a\\}\\ b"},
        {"a}$;[\t\"#", "a\\}\\$\\;\\[\\\t\"#"}, {"a\rb", "{a\rb}"}, {"a\vb\f", "{a\vb\f}"},
        {"a\r{", "a\\\r\\{"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, cpp::quoteListElement(c.first)) << c.first;
        expectReadsBack(c.first);
    }
}

// Empty text stays empty here; only quoteListElement turns it into {}. A newline becomes \n, since
// Tcl reads a backslash before a real newline as a space.
TEST(ListQuoting, EscapeForm)
{
    // text, backslash form
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"#a#", "\\#a#"}, {"\"a\"", "\\\"a\""}, {"a b", "a\\ b"}, {"]", "]"},
        {"\n\n", "\\n\\n"}, {"{}", "\\{\\}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, cpp::escapeListElement(c.first)) << c.first;
}

TEST(ListQuoting, EveryCharacterAndPairReadsBack)
{
    std::string chars;
    // Zero is left out because it would end the C string given to Tcl.
    for (int c = 1; c < 128; ++c)
        chars += static_cast<char>(c);
    for (char a : chars) {
        expectReadsBack(std::string(1, a));
        // The filter keeps 1,123 of the 16,129 pairs, those with a special character at an end.
        for (char b : chars)
            if (a == ' ' || a == '{' || a == '"' || a == '\\' || b == ' ' || b == '}' || b == '\\'
                || a == '\n' || b == '\r')
                expectReadsBack(std::string{a, 'x', b});
    }
    // Adds special characters side by side, which the x in the pairs above keeps apart.
    for (const char* text : {"\\", "\\\\", "{", "}", "}{", "\\\n", "a\\", "\"", "\"\"", "#", "\\n",
                             "{a b", "a b}", " ", "  lead", "trail ", "[", "]", "\\{a\\}"})
        expectReadsBack(text);
}

}  // namespace
