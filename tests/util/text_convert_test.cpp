#include <cpp/convert.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(TextToNumber, LeadingDecimalNumberOrZero)
{
    // text, toInt, toLong
    struct Case { const char* text; int asInt; long asLong; };
    const Case cases[] = {
        {"  -42xyz", -42, -42}, {"", 0, 0}, {"x1", 0, 0}, {"+7", 7, 7},
        {"12abc", 12, 12}, {"abc", 0, 0}, {"\t\n 5", 5, 5}, {"0x1F", 0, 0},
        {"- 3", 0, 0}, {"007", 7, 7}, {"3.9", 3, 3}, {"1e3", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.asInt, cpp::toInt(c.text)) << c.text;
        EXPECT_EQ(c.asLong, cpp::toLong(c.text)) << c.text;
    }
}

TEST(TextToNumber, OutOfRangeSaturates)
{
    EXPECT_EQ(INT_MAX, cpp::toInt("99999999999999999999"));
    EXPECT_EQ(INT_MIN, cpp::toInt("-99999999999999999999"));
    EXPECT_EQ(LONG_MAX, cpp::toLong("99999999999999999999999"));
    EXPECT_EQ(INT_MAX, cpp::toInt(std::to_string(INT_MAX)));
    EXPECT_EQ(INT_MIN, cpp::toInt(std::to_string(INT_MIN)));
}

TEST(NumberToText, PlainDecimal)
{
    EXPECT_EQ("-5", cpp::toString(-5));
    EXPECT_EQ("0", cpp::toString(0));
    EXPECT_EQ("-2147483648", cpp::toString(INT_MIN));
    EXPECT_EQ("-9223372036854775807", cpp::toString(-LONG_MAX));
    EXPECT_EQ("4294967295", cpp::toString(UINT_MAX));
}

int sign(int v) { return (v > 0) - (v < 0); }

TEST(CompareNoCase, FoldsAsciiLettersToLower)
{
    // a, b, sign of compareNoCase(a, b)
    struct Case { std::string a; std::string b; int sign; };
    const Case cases[] = {
        {"abc", "ABD", -1}, {"A_", "AA", -1}, {"Net", "NET", 0}, {"", "", 0},
        {"ab", "abc", -1}, {"abc", "AB", 1}, {"", "a", -1}, {"Z", "a", 1},
        {"\xe9", "e", 1},                       // bytes compare unsigned
        {"\xc9", "\xe9", -1},                   // only ASCII letters fold
        {std::string("a\0", 2), "a", 1},        // embedded NUL is a character
        {"[", "a", -1}, {"[", "A", -1},         // '[' (91) before 'a' (97)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sign, sign(cpp::compareNoCase(c.a, c.b))) << c.a << " / " << c.b;
        EXPECT_EQ(-c.sign, sign(cpp::compareNoCase(c.b, c.a))) << c.b << " / " << c.a;
        EXPECT_EQ(c.sign == 0, cpp::equalNoCase(c.a, c.b));
    }
    EXPECT_EQ('c' - 'd', cpp::compareNoCase("abc", "ABD"));
}

TEST(CompareNoCase, OverloadsAgree)
{
    EXPECT_TRUE(cpp::equalNoCase("Net", std::string("NET")));
    EXPECT_TRUE(cpp::equalNoCase(std::string("Net"), "nEt"));
    EXPECT_TRUE(cpp::equalNoCase("Net", "net"));
    EXPECT_FALSE(cpp::equalNoCase("Net", "Nets"));
    EXPECT_LT(cpp::compareNoCase("A_", std::string("AA")), 0);
    EXPECT_GT(cpp::compareNoCase(std::string("b"), "A"), 0);
    EXPECT_TRUE(cpp::equalNoCase(std::wstring(L"Net"), std::wstring(L"NET")));
    EXPECT_TRUE(cpp::equalNoCase(L"Net", std::wstring(L"nET")));
    EXPECT_TRUE(cpp::equalNoCase(std::wstring(L"Net"), L"NEt"));
    EXPECT_LT(cpp::compareNoCase(L"A_", std::wstring(L"aa")), 0);
    EXPECT_GT(cpp::compareNoCase(std::wstring(L"abd"), L"ABC"), 0);
    EXPECT_TRUE(cpp::equalNoCase(L"ab", L"AB"));
    EXPECT_LT(cpp::compareNoCase("ab", "ABC"), 0);
    EXPECT_FALSE(cpp::equalNoCase(std::wstring(L"\u00c9"), std::wstring(L"\u00e9")));
}

}  // namespace
