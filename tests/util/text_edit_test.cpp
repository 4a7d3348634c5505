#include <cpp/textedit.h>

#include <gtest/gtest.h>

#include <string>

namespace {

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
    for (char c : std::string("aZ09 ._-~\t\n#$%[]{}'"))
        EXPECT_TRUE(cpp::isValidFileNameChar(c)) << int(c);
    EXPECT_TRUE(cpp::isValidFileNameChar('\0'));
}

}  // namespace
