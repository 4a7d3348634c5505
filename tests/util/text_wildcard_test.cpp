#include <cpp/convert.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Wildcard, Table)
{
    // pattern, text, caseSensitive, matches
    struct Case { const char* pattern; const char* text; bool cs; bool match; };
    const Case cases[] = {
        {"*", "", true, true}, {"[]", "", true, true}, {"[]", "a", true, false},
        {"a,b", "b", true, true}, {"a,b", "a", true, true}, {"a,b", "c", true, false},
        {"A*", "abc", true, false}, {"A*", "abc", false, true},
        {"*.cpp,*.h", "a.h", true, true}, {"*.cpp,*.h", "a.cpp", true, true},
        {"*.cpp,*.h", "a.hpp", true, false}, {"PIN?", "pin1", false, true},
        {"PIN?", "pin1", true, false}, {"PIN?", "PIN", true, false}, {"PIN?", "PIN12", true, false},
        {"[a-c]x", "Bx", false, true}, {"[a-c]x", "Bx", true, false}, {"[c-a]x", "bx", true, true},
        {"[abc]", "b", true, true}, {"[abc]", "d", true, false}, {"[aB]", "b", false, true},
        {"[a-c", "a", true, false}, {"x[", "x", true, false}, {"[", "", true, false},
        {"[a-]", "a", true, false},   // "a-]" is a range: the class never closes
        {"[-a]", "-", true, true},    // no "-" second: two single characters
        {"", "", true, true}, {"", "a", true, false}, {"a", "", true, false},
        {"ab", "abc", true, false}, {"ab,abc", "abc", true, true}, {"abc,ab", "ab", true, true},
        {"a*,x", "abc", true, true}, {"a*b*c", "axxbyyc", true, true}, {"a*b*c", "axxbyy", true, false},
        {"*a", "bbba", true, true}, {"?*?", "a", true, false}, {"?*?", "ab", true, true},
        {",", "", true, true}, {",", "a", true, false}, {"x,", "", true, true},
        {"a,", "a", true, true}, {"*,b", "", true, true}, {"[A-Z]*", "net", false, true},
        {"[^a]", "^", true, true},    // no negation
        {"\\*", "\\x", true, true},   // no escapes
        {"[0-9][0-9]", "42", true, true}, {"[a-z]", "_", false, false},
        {"[\x80-\xff]", "\x90", true, true},  // signed order: -128..-1
        {"[\x01-\x80]", "\x90", true, true},  // 1 down to -128
        {"[\x01-\x80]", "a", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, cpp::matchWildcard(c.pattern, c.text, c.cs))
            << c.pattern << " / " << c.text << " / " << c.cs;
}

TEST(Wildcard, ManyStarsStayFast)
{
    // Plain backtracking over every star is exponential here.
    std::string pattern;
    for (int i = 0; i < 40; ++i)
        pattern += "*a";
    pattern += "*b";
    std::string text(200, 'a');
    EXPECT_FALSE(cpp::matchWildcard(pattern, text, true));
    EXPECT_TRUE(cpp::matchWildcard(pattern, text + "b", true));
    EXPECT_TRUE(cpp::matchWildcard(pattern + ",*", text, true));
}

}  // namespace

namespace {

TEST(Wildcard, LongPatternsAndTextsStayLinear)
{
    // A star per pattern position against a text of the same length: trying
    // every star again for every text position takes cubic time.
    std::string pattern;
    for (int i = 0; i < 1000; ++i)
        pattern += "*a";
    const std::string text(1000, 'a');
    EXPECT_FALSE(cpp::matchWildcard(pattern, text + "b", true));
    EXPECT_TRUE(cpp::matchWildcard(pattern, text, true));
    EXPECT_TRUE(cpp::matchWildcard(pattern + "*b", text + "b", true));

    // Recursing once per star would run out of stack here.
    const std::string stars(300000, '*');
    EXPECT_TRUE(cpp::matchWildcard(stars + "b", "ab", true));
    EXPECT_FALSE(cpp::matchWildcard(stars + "b", "aa", true));
    EXPECT_TRUE(cpp::matchWildcard(stars + "c," + stars + "a", "aa", true));

    // Many alternatives, each tried from the start of the text.
    std::string alternatives;
    for (int i = 0; i < 5000; ++i)
        alternatives += "*x" + std::to_string(i) + ",";
    EXPECT_TRUE(cpp::matchWildcard(alternatives + "*y", "aaay", true));
    EXPECT_TRUE(cpp::matchWildcard(alternatives, "ax4999", true));
    EXPECT_FALSE(cpp::matchWildcard(alternatives + "z", "ax5000", true));
}

}  // namespace
