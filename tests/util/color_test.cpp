/*
 * Checks the colour functions in both directions between names and components, then the measures
 * taken from the components. Tables of cases drive the tests, and failures print the colour
 * through PrintTo or colorToName. Writing accepts any integers, whereas reading accepts only 0 to
 * 255, so not every written text can be read back. Hue -1 marks a grey, and hueDistance depends on
 * that value.
 */
#include <cpp/color.h>

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace cpp {
// So that failures print the components.
void PrintTo(const CColor& c, std::ostream* os)
{
    *os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}
}  // namespace cpp

using cpp::CColor;

namespace {

TEST(ColorTest, NamesAndColoursOfTableRows)
{
    // name, colour: the first and last rows, the greys whose names are not their
    // values, names with blanks, the system-palette rows
    const std::vector<std::pair<std::string, CColor>> rows = {
        {"Black", {0, 0, 0}},
        {"Gray10", {20, 20, 20}},
        {"Gray50", {100, 100, 100}},
        {"Gray55", {120, 120, 120}},
        {"Gray90", {240, 240, 240}},
        {"White", {255, 255, 255}},
        {"Orange Red", {255, 69, 0}},
        {"Medium Violet Red", {199, 21, 133}},
        {"Medium Spring Green", {0, 250, 154}},
        {"Dark Slate Gray", {47, 79, 79}},
        {"Cornflower Blue", {100, 149, 237}},
        {"Blue Violet", {138, 43, 226}},
        {"Dark Red", {132, 0, 0}},
        {"Dark Cyan", {0, 130, 132}},
        {"Mid Brown", {132, 130, 0}},
        {"Light Grey", {198, 195, 198}},
        {"Dark Grey", {132, 130, 132}},
    };
    // Each row is checked both ways, so a name or colour that occurred twice in the table with
    // different partners would show up here.
    for (const auto& row : rows) {
        EXPECT_EQ(cpp::colorToName(row.second), row.first);
        CColor read;
        EXPECT_TRUE(cpp::nameToColor(read, row.first)) << row.first;
        EXPECT_EQ(read, row.second) << row.first;
    }
}

// Only an exact match gives a name: (100, 100, 101) is one step from Gray50 and is still written
// as numbers. Other components are written as they are, without clamping, down to INT_MIN.
TEST(ColorTest, ColorToNameWritesComponentsOutsideTheTable)
{
    // colour, text
    const std::vector<std::pair<CColor, std::string>> cases = {
        {{255, 0, 0}, "Red"},
        {{1, 2, 3}, "1, 2, 3"},
        {cpp::defaultColor, "default"},
        {{-2, 0, 0}, "-2, 0, 0"},
        {{256, 0, 0}, "256, 0, 0"},
        {{100, 100, 101}, "100, 100, 101"},
        {{INT_MIN, INT_MAX, -1}, "-2147483648, 2147483647, -1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::colorToName(c.first), c.second);
}

// Names are case-sensitive and may have blanks before them but not after. Numbers may have blanks
// on both sides, and there must be exactly three decimal integers from 0 to 255. 4294967296 is
// 2^32 and would wrap to 0 in 32 bits, so it has to be refused, not read as black.
TEST(ColorTest, NameToColor)
{
    // text, whether it reads, the colour read
    struct Case {
        std::string text;
        bool ok;
        CColor color;
    };
    // Rows that do not read expect this colour back, which proves that a failed call leaves its
    // output alone.
    const CColor untouched(7, 8, 9);
    const std::vector<Case> cases = {
        {"Red", true, {255, 0, 0}},
        {"  \tRed", true, {255, 0, 0}},
        {"Red ", false, untouched},
        {"red", false, untouched},
        {"RED", false, untouched},
        {"OrangeRed", false, untouched},
        {"Orange Red", true, {255, 69, 0}},
        {"default", true, cpp::defaultColor},
        {"Default", false, untouched},
        {"Gray50", true, {100, 100, 100}},
        {"Xyz", false, untouched},
        {"", false, untouched},
        {"   ", false, untouched},
        {"  12, 34 ,56", true, {12, 34, 56}},
        {"0,0,0", true, {0, 0, 0}},
        {" 255 , 255 , 255 ", true, {255, 255, 255}},
        {"+5,0,0", true, {5, 0, 0}},
        {"1,2", false, untouched},
        {"1,2,3,4", false, untouched},
        {"1,2,300", false, untouched},
        {"256,0,0", false, untouched},
        {"-1,0,0", false, untouched},
        {"1,,3", false, untouched},
        {"1,2,3,", false, untouched},
        {",1,2", false, untouched},
        {"1 2,3,4", false, untouched},
        {"1.5,0,0", false, untouched},
        {"0x10,0,0", false, untouched},
        {"12a,0,0", false, untouched},
        {"4294967296,0,0", false, untouched},
        {"99999999999999999999,0,0", false, untouched},
        {"#ff0000", false, untouched},
        {"1;2;3", false, untouched},
    };
    for (const auto& c : cases) {
        CColor out = untouched;
        EXPECT_EQ(cpp::nameToColor(out, c.text), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.color) << '"' << c.text << '"';
    }
}

// Hue is in degrees, saturation runs from 0 to 255, and value is the largest component. For (100,
// 50, 25) the spread is 75: hue is 60 * (50 - 25) / 75 = 20, saturation is 255 * 75 / 100 =
// 191.25, written 191, and value is 100. Results round to nearest, as 127.5 gives 128 for (200,
// 200, 100). A negative hue is moved up by 360, so (30, 10, 20) gives 330. Equal components have
// no hue and give -1.
TEST(ColorTest, RgbToHsv)
{
    // colour, hue, saturation, value
    struct Case {
        CColor color;
        int hue, saturation, value;
    };
    const std::vector<Case> cases = {
        {{255, 0, 0}, 0, 255, 255},     {{0, 255, 0}, 120, 255, 255},   {{0, 0, 255}, 240, 255, 255},
        {{128, 128, 128}, -1, 0, 128},  {{0, 0, 0}, -1, 0, 0},          {{255, 255, 0}, 60, 255, 255},
        {{0, 255, 255}, 180, 255, 255}, {{255, 0, 255}, 300, 255, 255}, {{255, 128, 0}, 30, 255, 255},
        {{100, 50, 25}, 20, 191, 100},
        // one row for each largest component and order of the other two
        {{20, 30, 10}, 90, 170, 30},    {{10, 30, 20}, 150, 170, 30},   {{10, 20, 30}, 210, 170, 30},
        {{20, 10, 30}, 270, 170, 30},   {{30, 10, 20}, 330, 170, 30},   {{30, 20, 10}, 30, 170, 30},
        // ties: r wins over an equal g, g over an equal b
        {{200, 200, 100}, 60, 128, 200}, {{100, 200, 200}, 180, 128, 200},
        {{1, 0, 0}, 0, 255, 1},          {{255, 254, 254}, 0, 1, 255},
    };
    for (const auto& c : cases) {
        // No row expects 99, so an output that the call leaves unwritten fails.
        int hue = 99, saturation = 99, value = 99;
        cpp::rgbToHsv(hue, saturation, value, c.color);
        EXPECT_EQ(hue, c.hue) << cpp::colorToName(c.color);
        EXPECT_EQ(saturation, c.saturation) << cpp::colorToName(c.color);
        EXPECT_EQ(value, c.value) << cpp::colorToName(c.color);
    }
}

TEST(ColorTest, MeasuresStayDefinedForAnyComponents)
{
    // Components far outside 0-255 must neither overflow nor divide by zero.
    const std::vector<CColor> colors = {
        cpp::defaultColor, {INT_MAX, INT_MIN, 0}, {INT_MIN, INT_MIN, INT_MAX}, {-5, -1, -3}, {1000, 999, 999},
    };
    for (const auto& c : colors) {
        int hue = 0, saturation = 0, value = 0;
        cpp::rgbToHsv(hue, saturation, value, c);
        EXPECT_GE(hue, -1) << cpp::colorToName(c);
        EXPECT_LE(hue, 360) << cpp::colorToName(c);
        // Every colour is paired with every other and with itself. INT_MAX minus INT_MIN does not
        // fit in an int, so the differences must be taken in a wider type or limited.
        for (const auto& other : colors)
            EXPECT_GE(cpp::hueDistance(c, other), 0);
    }
    int hue = 0, saturation = 0, value = 0;
    cpp::rgbToHsv(hue, saturation, value, cpp::defaultColor);
    // defaultColor has three equal components, so it measures as a grey whose value is the
    // component itself, -1.
    EXPECT_EQ(hue, -1);
    EXPECT_EQ(saturation, 0);
    EXPECT_EQ(value, -1);
}

// hueDistance is not symmetric. Two greys compare by value, 240 - 100 = 140. A grey b against a
// coloured a gives INT_MAX, but a grey a against a coloured b is compared through its hue of -1,
// so grey to red is |-1 - 0| = 1. Two colours give the plain hue difference. The last row's
// difference exceeds an int and stops at INT_MAX.
TEST(ColorTest, IsGreyAndHueDistance)
{
    EXPECT_TRUE(cpp::isGrey({7, 7, 7}));
    EXPECT_TRUE(cpp::isGrey(cpp::defaultColor));
    EXPECT_FALSE(cpp::isGrey({7, 7, 8}));
    EXPECT_FALSE(cpp::isGrey({8, 7, 7}));

    // a, b, distance
    struct Case {
        CColor a, b;
        int distance;
    };
    const std::vector<Case> cases = {
        {{100, 100, 100}, {240, 240, 240}, 140}, // both grey: the values
        {{0, 0, 0}, {255, 255, 255}, 255},
        {{255, 0, 0}, {240, 240, 240}, INT_MAX}, // grey b, coloured a
        {{255, 0, 0}, {0, 255, 0}, 120},
        {{0, 255, 0}, {255, 0, 0}, 120},
        {{255, 0, 0}, {255, 0, 255}, 300}, // no wrap-around at 360
        {{100, 100, 100}, {255, 0, 0}, 1}, // a grey a has hue -1
        {{INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX}, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::hueDistance(c.a, c.b), c.distance)
            << cpp::colorToName(c.a) << " / " << cpp::colorToName(c.b);
}

// The first component that differs decides: (1, 9, 9) comes before (2, 0, 0). Equal colours are
// not less than each other, as sorted containers require.
TEST(ColorTest, OrderIsLexicographic)
{
    EXPECT_LT(CColor(1, 9, 9), CColor(2, 0, 0));
    EXPECT_LT(CColor(1, 1, 9), CColor(1, 2, 0));
    EXPECT_LT(CColor(1, 1, 1), CColor(1, 1, 2));
    EXPECT_LT(cpp::defaultColor, CColor());
    EXPECT_FALSE(CColor(1, 1, 1) < CColor(1, 1, 1));
    EXPECT_NE(CColor(1, 1, 1), CColor(1, 1, 2));
}

}  // namespace
