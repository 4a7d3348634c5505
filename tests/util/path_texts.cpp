// Path texts: separators, extensions, components.

#include <gtest/gtest.h>

#include <cpp/path.h>

namespace {

// Conversion works character by character, so the doubled separator at the start of a share name
// stays doubled. appendSlash accepts either separator as an ending and adds "/" only when there is
// none; empty text therefore turns into the root "/".
TEST(PathTexts, SeparatorsAndSlash)
{
    EXPECT_EQ(cpp::toBackslashes("a/b\\c/"), "a\\b\\c\\");
    EXPECT_EQ(cpp::toSlashes("\\\\srv\\a/b"), "//srv/a/b");
    // text, appendSlash
    const std::pair<std::string, std::string> cases[] = {
        {"", "/"}, {"a\\", "a\\"}, {"a/", "a/"}, {"a", "a/"}, {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::appendSlash(c.first), c.second) << c.first;
    EXPECT_TRUE(cpp::isSeparator('/'));
    EXPECT_TRUE(cpp::isSeparator('\\'));
    EXPECT_FALSE(cpp::isSeparator(':'));
}

// removeExtension takes the dot away with the extension. Only getDottedExtension tells "x." from
// "abc": it gives "." for the first and nothing for the second, while getExtension is empty for
// both.
TEST(PathTexts, Extensions)
{
    struct Case {
        std::string text, removed, extension, dotted;
    };
    // text, removeExtension, getExtension, getDottedExtension: the last "." of the
    // whole text counts, directories included
    const Case cases[] = {
        {"a.b.c", "a.b", "c", ".c"},
        {"abc", "abc", "", ""},
        {"x.", "x", "", "."},
        {".hidden", "", "hidden", ".hidden"},
        {"dir.d/file", "dir", "d/file", ".d/file"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cpp::removeExtension(c.text), c.removed) << c.text;
        EXPECT_EQ(cpp::getExtension(c.text), c.extension) << c.text;
        EXPECT_EQ(cpp::getDottedExtension(c.text), c.dotted) << c.text;
    }
    // The new extension may come with or without its dot, and an empty one leaves no dot behind.
    // In "d.x/a" the last dot belongs to the directory, so everything after "d" is replaced.
    EXPECT_EQ(cpp::replaceExtension("a.txt", "def"), "a.def");
    EXPECT_EQ(cpp::replaceExtension("a.txt", ".def"), "a.def");
    EXPECT_EQ(cpp::replaceExtension("a.txt", ""), "a");
    EXPECT_EQ(cpp::replaceExtension("a", "x"), "a.x");
    EXPECT_EQ(cpp::replaceExtension("d.x/a", "y"), "d.y");
}

// A text is absolute with a leading "/", a leading double backslash, or a letter followed by a
// colon, so "c:x" counts while "1:" and a single leading backslash do not. startsWithDotDot looks
// at the first two characters only, which is why "..x" passes.
TEST(PathTexts, Classification)
{
    // text, isAbsolutePathText, startsWithDotDot
    const std::tuple<std::string, bool, bool> cases[] = {
        {"/a", true, false},        {"/", true, false},     {"\\\\srv\\x", true, false},
        {"C:", true, false},        {"c:x", true, false},   {"1:", false, false},
        {"C", false, false},        {"\\a", false, false},  {"a/b", false, false},
        {"", false, false},         {"..", false, true},    {"..x", false, true},
        {".", false, false},        {"./..", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cpp::isAbsolutePathText(std::get<0>(c)), std::get<1>(c)) << std::get<0>(c);
        EXPECT_EQ(cpp::startsWithDotDot(std::get<0>(c)), std::get<2>(c)) << std::get<0>(c);
    }
    EXPECT_EQ(cpp::shortPathName("/a/Long Name.text"), "/a/Long Name.text");
}

// The argument is cut in place, and the separator after the component goes to neither part. "/a"
// returns an empty component but leaves "a", so an empty result does not mean that the text is
// used up; a loop has to test the text that is left.
TEST(PathTexts, PopFirstComponent)
{
    // text, component returned, text left
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"a\\b/c", "a", "b/c"}, {"abc", "abc", ""}, {"/a", "", "a"}, {"", "", ""}, {"a/", "a", ""},
    };
    for (const auto& c : cases) {
        std::string text = std::get<0>(c);
        EXPECT_EQ(cpp::popFirstComponent(text), std::get<1>(c)) << std::get<0>(c);
        EXPECT_EQ(text, std::get<2>(c)) << std::get<0>(c);
    }
}

// The result has one "../" more than there are components: none gives one, "a\b" gives three. In
// "a//b" the count stops at the empty component after "a", which gives two.
TEST(PathTexts, UpLevelsCountsComponentsUpToTheFirstEmptyOne)
{
    // text, upLevels
    const std::pair<std::string, std::string> cases[] = {
        {"", "../"}, {"a", "../../"}, {"a\\b", "../../../"}, {"a/b/c", "../../../../"}, {"a//b", "../../"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::upLevels(c.first), c.second) << c.first;
}

TEST(PathTexts, NativeText)
{
    // The result matches what toPath does with the same texts: backslashes turn into slashes, and
    // one enclosing pair of quotes is dropped.
    EXPECT_EQ(cpp::nativeText("a\\b/c"), "a/b/c");
    EXPECT_EQ(cpp::nativeText("\"\\a\\b c\""), "/a/b c");
    EXPECT_EQ(cpp::nativeText(""), "");
}

}  // namespace
