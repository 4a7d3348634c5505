/*
 * Converts colours to and from text and measures how far apart two colours are by hue. Both text
 * directions share one pair of maps, filled from the table on first use and constant afterwards.
 * Text starting with a letter is looked up as a name; other text must hold three components, the
 * form colorToName writes for a colour without a name. The distance rests on an integer conversion
 * to hue, saturation and value, with greys handled apart because they have no hue.
 */
#include <cpp/color.h>

#include <cpp/convert.h>
#include <cpp/textedit.h>

#include "util/detail/chars.h"

#include <boost/lexical_cast.hpp>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace cpp {

namespace {

struct SNamedColor {
    const char* name;
    int r, g, b;
};

// The grey names do not follow their values (Gray50 is 100); the last eight
// rows are the darker system-palette colours.
const SNamedColor cColorTable[] = {
    {"Black", 0, 0, 0},
    {"Gray10", 20, 20, 20},
    {"Gray20", 40, 40, 40},
    {"Gray30", 60, 60, 60},
    {"Gray40", 80, 80, 80},
    {"Gray50", 100, 100, 100},
    {"Gray55", 120, 120, 120},
    {"Gray60", 140, 140, 140},
    {"Gray65", 160, 160, 160},
    {"Gray70", 180, 180, 180},
    {"Gray75", 200, 200, 200},
    {"Gray80", 220, 220, 220},
    {"Gray90", 240, 240, 240},
    {"White", 255, 255, 255},
    {"Yellow", 255, 255, 0},
    {"Gold", 255, 215, 0},
    {"Khaki", 240, 230, 140},
    {"Wheat", 245, 222, 179},
    {"Tan", 210, 180, 140},
    {"Goldenrod", 218, 165, 32},
    {"Orange", 255, 165, 0},
    {"Coral", 255, 127, 80},
    {"Salmon", 250, 128, 114},
    {"Orange Red", 255, 69, 0},
    {"Red", 255, 0, 0},
    {"Indian Red", 205, 92, 92},
    {"Firebrick", 178, 34, 34},
    {"Brown", 165, 42, 42},
    {"Sienna", 160, 82, 45},
    {"Maroon", 176, 48, 96},
    {"Medium Violet Red", 199, 21, 133},
    {"Violet Red", 208, 32, 144},
    {"Pink", 255, 192, 203},
    {"Green", 0, 255, 0},
    {"Spring Green", 0, 255, 127},
    {"Medium Spring Green", 0, 250, 154},
    {"Green Yellow", 173, 255, 47},
    {"Pale Green", 152, 251, 152},
    {"Yellow Green", 154, 205, 50},
    {"Lime Green", 50, 205, 50},
    {"Medium Sea Green", 60, 179, 113},
    {"Sea Green", 46, 139, 87},
    {"Forest Green", 34, 139, 34},
    {"Olive Drab", 107, 142, 35},
    {"Dark Olive Green", 85, 107, 47},
    {"Dark Green", 0, 100, 0},
    {"Dark Slate Gray", 47, 79, 79},
    {"Cadet Blue", 95, 158, 160},
    {"Medium Aquamarine", 102, 205, 170},
    {"Aquamarine", 127, 255, 212},
    {"Turquoise", 64, 224, 208},
    {"Cyan", 0, 255, 255},
    {"Blue", 0, 0, 255},
    {"Medium Blue", 0, 0, 205},
    {"Medium Slate Blue", 123, 104, 238},
    {"Cornflower Blue", 100, 149, 237},
    {"Sky Blue", 135, 206, 235},
    {"Light Blue", 173, 216, 230},
    {"Light Steel Blue", 176, 196, 222},
    {"Steel Blue", 70, 130, 180},
    {"Dark Slate Blue", 72, 61, 139},
    {"Navy", 0, 0, 128},
    {"Midnight Blue", 25, 25, 112},
    {"Dark Orchid", 153, 50, 204},
    {"Medium Orchid", 186, 85, 211},
    {"Orchid", 218, 112, 214},
    {"Magenta", 255, 0, 255},
    {"Violet", 238, 130, 238},
    {"Plum", 221, 160, 221},
    {"Thistle", 216, 191, 216},
    {"Blue Violet", 138, 43, 226},
    {"Slate Blue", 106, 90, 205},
    {"Dark Red", 132, 0, 0},
    {"Dark Cyan", 0, 130, 132},
    {"Dark Magenta", 132, 0, 132},
    {"Dark Blue", 0, 0, 132},
    {"Mid Green", 0, 130, 0},
    {"Mid Brown", 132, 130, 0},
    {"Light Grey", 198, 195, 198},
    {"Dark Grey", 132, 130, 132},
};

struct SColorMaps {
    std::map<CColor, std::string> names;
    std::map<std::string, CColor> colors;
};

const SColorMaps& colorMaps()
{
    // Built on the first call; C++ runs this initialisation once even when several threads arrive
    // together.
    static const SColorMaps maps = [] {
        SColorMaps m;
        for (const SNamedColor& row : cColorTable) {
            const CColor color(row.r, row.g, row.b);
            m.names[color] = row.name;
            m.colors[row.name] = color;
        }
        // Entered after the table, so "default" would replace the name of a row with the same
        // components.
        m.names[defaultColor] = "default";
        m.colors["default"] = defaultColor;
        return m;
    }();
    return maps;
}

// A whole decimal integer 0-255 (after trimming); false for anything else.
bool readComponent(int& out, const std::string& piece)
{
    int value = 0;
    // Fails on empty text, trailing characters and numbers too large for int, so "12x" is rejected
    // rather than read as 12.
    if (!boost::conversion::try_lexical_convert(trim(piece), value))
        return false;
    // The cast turns a negative number into a very large one, so one comparison checks both ends:
    // -1 becomes UINT_MAX and fails.
    if (static_cast<unsigned>(value) > 255u)
        return false;
    out = value;
    return true;
}

// 60 * x / delta, rounded half up.
std::int64_t sixtieths(std::int64_t x, std::int64_t delta)
{
    // Adding delta, half the divisor, does the rounding: x = 40 and delta = 70 give 4870 / 140 =
    // 34. Division truncates towards zero, so x must not be negative; rgbToHsv passes 0 to delta
    // and gets 0 to 60.
    return (delta + 120 * x) / (2 * delta);
}

// Wider than int so that no component, however far outside 0-255, overflows.
std::int64_t valueOf(const CColor& color)
{
    int hue = 0, saturation = 0, value = 0;
    rgbToHsv(hue, saturation, value, color);
    return value;
}

int clampedDistance(std::int64_t a, std::int64_t b)
{
    // Done in 64 bits, since the gap between two int values can exceed INT_MAX.
    const std::int64_t d = a > b ? a - b : b - a;
    return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

}  // namespace

std::string colorToName(const CColor& color)
{
    const auto& names = colorMaps().names;
    const auto it = names.find(color);
    if (it != names.end())
        return it->second;
    return toString(color.r) + ", " + toString(color.g) + ", " + toString(color.b);
}

// Returns false and leaves out untouched when the text cannot be read. Names match by exact case:
// "red" does not find "Red".
bool nameToColor(CColor& out, const std::string& text)
{
    const std::string t = trimLeft(text);
    if (!t.empty() && detail::isAlpha(t[0])) {
        const auto& colors = colorMaps().colors;
        const auto it = colors.find(t);
        if (it == colors.end())
            return false;
        out = it->second;
        return true;
    }
    std::vector<std::string> pieces;
    CColor color;
    // The count is tested first, so the indexing below is reached with three pieces. Filling a
    // local colour keeps out whole when a later component fails.
    if (split(pieces, t, ',') != 3 || !readComponent(color.r, pieces[0]) || !readComponent(color.g, pieces[1]) ||
        !readComponent(color.b, pieces[2]))
        return false;
    out = color;
    return true;
}

void rgbToHsv(int& hue, int& saturation, int& value, const CColor& color)
{
    // For components in 0-255, saturation is 255 * delta / maximum rounded half up, and hue runs
    // from 0 to 360 degrees, or is -1 for a grey. Tan (210, 180, 140) has delta 70 and gives value
    // 210, saturation 85, hue 34.
    const std::int64_t r = color.r, g = color.g, b = color.b;
    char largest = 'r';
    std::int64_t maximum = r;
    if (g > maximum) {
        largest = 'g';
        maximum = g;
    }
    if (b > maximum) {
        largest = 'b';
        maximum = b;
    }
    std::int64_t minimum = r < g ? r : g;
    if (b < minimum)
        minimum = b;
    const std::int64_t delta = maximum - minimum;

    value = static_cast<int>(maximum);
    saturation = maximum == 0 ? 0 : static_cast<int>((510 * delta + maximum) / (2 * maximum));
    // delta is 0 only when the saturation is; the test guards the division all the same.
    if (saturation == 0 || delta == 0) {
        hue = -1;
        return;
    }
    std::int64_t h = 0;
    // Each largest component owns two 60-degree sectors, chosen by the order of the other two.
    // Where the hue falls as the difference grows, delta minus the difference keeps the argument
    // non-negative: (255, 0, 255) gives 300 + 0.
    switch (largest) {
    case 'r':
        h = g >= b ? sixtieths(g - b, delta) : 300 + sixtieths(delta - (b - g), delta);
        break;
    case 'g':
        h = b <= r ? 60 + sixtieths(delta - (r - b), delta) : 120 + sixtieths(b - r, delta);
        break;
    default:
        h = r <= g ? 180 + sixtieths(delta - (g - r), delta) : 240 + sixtieths(r - g, delta);
        break;
    }
    hue = static_cast<int>(h);
}

bool isGrey(const CColor& color)
{
    return color.r == color.g && color.g == color.b;
}

// The argument order matters. A grey b is compared with a grey a by value and gives INT_MAX for a
// coloured a; with a coloured b, a grey a takes part with its hue of -1.
int hueDistance(const CColor& a, const CColor& b)
{
    if (isGrey(b))
        return isGrey(a) ? clampedDistance(valueOf(a), valueOf(b)) : INT_MAX;
    int hueA = 0, hueB = 0, saturation = 0, value = 0;
    rgbToHsv(hueA, saturation, value, a);
    rgbToHsv(hueB, saturation, value, b);
    return clampedDistance(hueA, hueB);
}

}  // namespace cpp
