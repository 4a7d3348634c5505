/*
 * Pins down how the cpp conversion helpers turn text into numbers, numbers into text, and order or
 * classify texts. The tests share no state and can run in any order. The larger ones walk a table
 * of inputs with expected results and stream the input into the assertion, so a failure names the
 * row that caused it. Comparison tables store only the direction of the result and pass the actual
 * value through sign(). Separate assertions after a table fix exact return values or limits that
 * the rows do not show.
 */
#include <cpp/convert.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

// Leading white space is skipped, but a sign must touch its digits, so "- 3" gives 0. Reading is
// in base ten and stops at the first other character: "0x1F" yields the 0 before the x, "007" is
// not octal, and "1e3" yields 1 because integers know no exponent.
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
    // The limits themselves must come through as ordinary values, so that clamping starts only one
    // step beyond them.
    EXPECT_EQ(INT_MAX, cpp::toInt(std::to_string(INT_MAX)));
    EXPECT_EQ(INT_MIN, cpp::toInt(std::to_string(INT_MIN)));
}

// The expected value comes from strtoll itself, so a new text needs no hand-written result.
// "999999999999999999" has 18 digits and "1000000000000000000" has 19. 4294967296 is 2 to the
// power 32 and -2147483649 lies one below INT_MIN, so a detour through a 32-bit type would show
// up.
TEST(TextToNumber, LongLongReadsAsStrtoll)
{
    // Plain numbers at the edges of the short path, and the texts it leaves to strtoll.
    const char* const texts[] = {
        "0", "-0", "+0", "7", "-7", "999999999999999999", "-999999999999999999", "1000000000000000000",
        "9223372036854775807", "9223372036854775808", "-9223372036854775809", "-", "+", "", " 12", "12 ",
        "1-2", "--1", "+-1", "0012", "4294967296", "-2147483649",
    };
    for (const char* t : texts)
        EXPECT_EQ(std::strtoll(t, nullptr, 10), cpp::toLongLong(t)) << t;
}

TEST(NumberToText, PlainDecimal)
{
    EXPECT_EQ("-5", cpp::toString(-5));
    EXPECT_EQ("0", cpp::toString(0));
    EXPECT_EQ("-2147483648", cpp::toString(INT_MIN));
    // This text is right only where long has 64 bits.
    EXPECT_EQ("-9223372036854775807", cpp::toString(-LONG_MAX));
    // A conversion by way of int would print -1 here.
    EXPECT_EQ("4294967295", cpp::toString(UINT_MAX));
}

// Reduces a comparison result to -1, 0 or 1, since the tables promise a direction and not a
// magnitude. The natural order tests further down use it too.
int sign(int v) { return (v > 0) - (v < 0); }

// The direction of folding decides how letters sort against the characters between 'Z' and 'a'.
// '_' is 95, so "A_" comes before "AA" when 'A' folds to 97, but would come after it if letters
// folded to 65.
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
        // Swapping the arguments must flip the sign, which sorting relies on.
        EXPECT_EQ(-c.sign, sign(cpp::compareNoCase(c.b, c.a))) << c.b << " / " << c.a;
        EXPECT_EQ(c.sign == 0, cpp::equalNoCase(c.a, c.b));
    }
    // The result is the difference of the first folded characters that differ, here -1.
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
    // A null pointer compares as the empty text, here and in the narrow comparison with "a" below.
    EXPECT_TRUE(cpp::equalNoCase(static_cast<const char*>(nullptr), ""));
    EXPECT_LT(cpp::compareNoCase(std::wstring(), static_cast<const wchar_t*>(L"a")), 0);
    EXPECT_GT(cpp::compareNoCase("a", static_cast<const char*>(nullptr)), 0);
    EXPECT_LT(cpp::compareNoCase("ab", "ABC"), 0);
    EXPECT_FALSE(cpp::equalNoCase(std::wstring(L"\u00c9"), std::wstring(L"\u00e9")));
}

}  // namespace

namespace {

TEST(TextToNumber, FloatingPoint)
{
    // text, toDouble, readDouble
    struct Case { const char* text; double atof; double read; };
    const Case cases[] = {
        {"2.5", 2.5, 2.5}, {"  -1.25e2x", -125.0, -125.0}, {"", 0.0, 0.0}, {"abc", 0.0, 0.0},
        {".5", 0.5, 0.5}, {"5.", 5.0, 5.0}, {"1e", 1.0, 1.0}, {"1e+", 1.0, 1.0}, {"-.e1", 0.0, 0.0},
        {"0x10", 16.0, 0.0}, {"3,5", 3.0, 3.0}, {"+4.0E-1", 0.4, 0.4}, {"\n7", 7.0, 7.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.atof, cpp::toDouble(c.text)) << c.text;
        EXPECT_DOUBLE_EQ(c.read, cpp::readDouble(c.text)) << c.text;
    }
}

// The value and the check are separate answers. "12abc" is true because its leading number is not
// zero, yet it is no bool text; "1-2" passes the check because it holds only digits and minus
// signs. The words must match as a whole, so "truex" is neither.
TEST(TextToNumber, Bool)
{
    // text, toBool, isBoolText
    struct Case { const char* text; bool value; bool isBool; };
    const Case cases[] = {
        {"true", true, true}, {"TRUE", true, true}, {"False", false, true}, {"1", true, true},
        {"0", false, true}, {"-3", true, true}, {"", false, false}, {"yes", false, false},
        {"12abc", true, false}, {" 1", true, false}, {"1-2", true, true}, {"truex", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, cpp::toBool(c.text)) << c.text;
        EXPECT_EQ(c.isBool, cpp::isBoolText(c.text)) << c.text;
    }
    EXPECT_EQ("true", cpp::toString(true));
    EXPECT_EQ("false", cpp::toString(false));
}

TEST(NumberToText, WideAndLargeIntegers)
{
    // LLONG_MIN has no positive counterpart in its type, so its digits cannot be had by simply
    // negating it first.
    EXPECT_EQ("-9223372036854775808", cpp::toString(LLONG_MIN));
    EXPECT_EQ("18446744073709551615", cpp::toString(ULLONG_MAX));
    EXPECT_EQ("7", cpp::toString(std::size_t(7)));
    EXPECT_EQ(L"-12", cpp::toWString(-12));
    EXPECT_EQ(L"0", cpp::toWString(0));
}

TEST(NumberToText, DoubleHasSixDecimals)
{
    EXPECT_EQ("2.500000", cpp::toString(2.5));
    EXPECT_EQ("-0.000001", cpp::toString(-0.000001));
    EXPECT_EQ("0.000000", cpp::toString(0.0000001));
    EXPECT_EQ("100000000000000000000.000000", cpp::toString(1e20));
}

// The point stays even with no decimals, as in "123456.", and a negative value that rounds to zero
// keeps its sign, as in "-0.00". Rounding may carry into a new digit: 9.96 with one decimal
// becomes "10.0".
TEST(NumberToText, FormatFixed)
{
    // value, decimals, text
    struct Case { double value; int decimals; const char* text; };
    const Case cases[] = {
        {-0.5, 1, "-0.5"}, {0.05, 3, "0.050"}, {12.5, 2, "12.50"}, {0.0, 2, "0.00"},
        {0.001, 2, "0.00"}, {-0.001, 2, "-0.00"}, {0.999, 2, "1.00"}, {-12.345, 1, "-12.3"},
        {9.96, 1, "10.0"}, {123456.0, 0, "123456."}, {0.4, 0, "0."}, {0.6, 0, "1."},
        {1e20, 2, "100000000000000000000.00"}, {0.0000001, 10, "0.0000001000"},
        {5.0, -3, "5."},  // a negative count is taken as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, cpp::formatFixed(c.value, c.decimals)) << c.value << " " << c.decimals;
    // The number of decimals is capped at 340, so a huge count cannot ask for a huge text.
    EXPECT_EQ(std::string("0.") + std::string(340, '0'), cpp::formatFixed(0.0, 100000));
    EXPECT_EQ("inf", cpp::formatFixed(HUGE_VAL, 2));
    EXPECT_EQ("-inf", cpp::formatFixed(-HUGE_VAL, 2));
}

// The results read as ten decimals with the trailing zeros, and then a bare point, cut off. 1e-10
// is thus the last power of ten that shows, 0.00000000004 becomes "0", and -1e-12 keeps its sign
// as "-0". Zeros before the point stay, so 100.0 is "100".
TEST(NumberToText, FormatCompact)
{
    // value, text
    const std::pair<double, const char*> cases[] = {
        {2.5, "2.5"}, {3.0, "3"}, {100.0, "100"}, {0.0, "0"}, {-0.25, "-0.25"},
        {1.0 / 3.0, "0.3333333333"}, {0.00000000004, "0"}, {1e-10, "0.0000000001"},
        {10.10, "10.1"}, {-1e-12, "-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, cpp::formatCompact(c.first)) << c.first;
}

// These checks look at the characters used, not at the form of the number: "--" counts as an
// integer text and "." as a number text. A true answer therefore does not mean that the whole text
// converts.
TEST(CharacterTests, Classes)
{
    // text, isIntegerText, isNumberText
    struct Case { const char* text; bool integer; bool number; };
    const Case cases[] = {
        {"123", true, true}, {"-12", true, true}, {"1-2", true, true}, {"--", true, true},
        {"", false, false}, {"1.5", false, true}, {"1e5", false, false}, {" 1", false, false},
        {"+1", false, false}, {".", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.integer, cpp::isIntegerText(c.text)) << c.text;
        EXPECT_EQ(c.number, cpp::isNumberText(c.text)) << c.text;
    }
    for (char c : std::string("aZ09_"))
        EXPECT_TRUE(cpp::isIdentifierChar(c)) << c;
    // Values outside a byte must be refused and not cut down to one: the low byte of -200 is 56,
    // which is the digit '8'.
    for (int c : {int('-'), int(' '), int('.'), 0, -1, 0xe9, 256, -200, INT_MAX})
        EXPECT_FALSE(cpp::isIdentifierChar(c)) << c;
    EXPECT_TRUE(cpp::isAscii(127));
    EXPECT_FALSE(cpp::isAscii(128));
    for (char c : std::string("()<>[]{}"))
        EXPECT_TRUE(cpp::isBracketChar(c)) << c;
    // NUL is listed because a strchr search in a string of brackets would find the terminator and
    // report a match.
    for (char c : {'a', '/', '\0', '"', '|'})
        EXPECT_FALSE(cpp::isBracketChar(c)) << int(c);
}

TEST(CharacterTests, Equality)
{
    EXPECT_TRUE(cpp::charEqualNoCase('a', 'A'));
    EXPECT_FALSE(cpp::charEqualNoCase('[', '{'));  // 0x5B and 0x7B differ by the case bit
    EXPECT_TRUE(cpp::charEqual('a', 'A', false));
    EXPECT_FALSE(cpp::charEqual('a', 'A', true));
    // '@' (0x40) and '`' (0x60) also differ only by the case bit, just below the letters.
    EXPECT_FALSE(cpp::charEqual('@', '`', false));
    EXPECT_TRUE(cpp::pathCharEqualNoCase('/', '\\'));
    EXPECT_TRUE(cpp::pathCharEqualNoCase('\\', '/'));
    EXPECT_TRUE(cpp::pathCharEqualNoCase('D', 'd'));
    EXPECT_FALSE(cpp::pathCharEqualNoCase('/', ':'));
}

const std::size_t npos = std::string::npos;

// Both positions are inclusive, so "PIN12" gives 3 and 4. One closing bracket after the digits is
// skipped, with or without an opening one: "1)" has a number, "N10))" has none.
TEST(NaturalOrder, TrailingNumber)
{
    // text, first, last
    struct Case { const char* text; std::size_t first; std::size_t last; };
    const Case cases[] = {
        {"PIN12", 3, 4}, {"A[3]", 2, 2}, {"ABC", npos, npos}, {"", npos, npos}, {"x", npos, npos},
        {"7", 0, 0}, {"42", 0, 1}, {"N(10)", 2, 3}, {"N10))", npos, npos}, {"(", npos, npos},
        {"1)", 0, 0}, {"A1B", npos, npos}, {"A[]", npos, npos},
    };
    for (const Case& c : cases) {
        // Starting from 0 proves that the call itself writes npos to both when there is no number.
        std::size_t first = 0, last = 0;
        cpp::findTrailingNumber(c.text, first, last);
        EXPECT_EQ(c.first, first) << c.text;
        EXPECT_EQ(c.last, last) << c.text;
    }
}

TEST(NaturalOrder, PrefixComparison)
{
    EXPECT_EQ(0, cpp::comparePrefixNoCase("PIN1", 3, "pin22", 3));
    EXPECT_LT(cpp::comparePrefixNoCase("A", 1, "AB", 2), 0);
    EXPECT_GT(cpp::comparePrefixNoCase("AB", 2, "A", 1), 0);
    EXPECT_LT(cpp::comparePrefixNoCase("AB", 2, "AC", 2), 0);
    EXPECT_LT(cpp::comparePrefixNoCase("", 5, "A", 1), 0);  // counts past the end stop at it
}

// A text without a trailing number sorts before one that has it, whatever the letters, so "AC"
// comes before "AB1". If both have one, the prefixes decide first and then the numbers by value.
TEST(NaturalOrder, CompareNatural)
{
    // a, b, sign of compareNatural(a, b)
    struct Case { const char* a; const char* b; int sign; };
    const Case cases[] = {
        {"N9", "N10", -1}, {"N(9)", "N(10)", -1}, {"abc", "ABC", 0}, {"PIN2", "PIN10", -1},
        {"pin10", "PIN10", 0}, {"AC", "AB1", -1}, {"A2", "B1", -1}, {"B1", "A2", 1},
        {"A02", "A2", -1},     // same number: compareNoCase decides ('0' < '2')
        {"AB10", "A010", 1},   // the runs start at different places: prefixes decide
        {"A10", "AA1", -1},    // prefix 'A' against 'AA'
        {"", "A1", -1}, {"", "1", -1}, {"1", "", 1}, {"", "", 0}, {"A", "A1", -1},
        {"X99999999999", "X1", 1},  // numbers beyond int saturate instead of wrapping
        {"bus[7]", "bus[12]", -1}, {"n_2", "N_10", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sign, sign(cpp::compareNatural(c.a, c.b))) << c.a << " / " << c.b;
    // With equal prefixes the result is the difference of the numbers, 2 - 10.
    EXPECT_EQ(-8, cpp::compareNatural("N2", "N10"));
}

// Digit runs count as numbers anywhere in the text, not just at the end, so "x13a" follows "x12b"
// before the last letters matter. For equal values the longer run comes last: "a010" follows
// "a10", whereas compareNatural puts "A02" before "A2".
TEST(NaturalOrder, CompareAlphaNum)
{
    // a, b, caseSensitive, sign of compareAlphaNum(a, b)
    struct Case { const char* a; const char* b; bool cs; int sign; };
    const Case cases[] = {
        {"a9", "a10", true, -1}, {"a10", "a9", true, 1}, {"file2.9", "file2.10", true, -1},
        {"A1", "a1", false, 0}, {"A1", "a1", true, -1}, {"a010", "a10", true, 1},
        {"a10", "a010", true, -1}, {"a0", "a00", true, -1}, {"x12y", "x13y", true, -1},
        {"x13a", "x12b", true, 1}, {"abc", "abd", false, -1}, {"", "", true, 0}, {"", "a", true, -1},
        {"a", "", true, 1}, {"1", "a", true, -1}, {"a1b2", "a1b10", false, -1},
        {"99999999999999999999", "99999999999999999998", true, 1},  // digit by digit, any length
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sign, sign(cpp::compareAlphaNum(c.a, c.b, c.cs))) << c.a << " / " << c.b;
    EXPECT_EQ(1, cpp::compareAlphaNum("a010", "a10", true));  // the length difference
    // When one text is the start of the other, the result is the difference in length, 2 - 5.
    EXPECT_EQ(-3, cpp::compareAlphaNum("ab", "abcde", true));
}

}  // namespace
