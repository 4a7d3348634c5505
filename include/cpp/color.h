#ifndef CPP_COLOR_H
#define CPP_COLOR_H

// An RGB colour with a table of 80 named colours and the marker "default".

#include <string>

namespace cpp {

class CColor {
public:
    constexpr CColor() : r(0), g(0), b(0) {}
    constexpr CColor(int red, int green, int blue) : r(red), g(green), b(blue) {}

    bool operator==(const CColor& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const CColor& o) const { return !(*this == o); }
    // Lexicographic on (r, g, b).
    bool operator<(const CColor& o) const
    {
        return r < o.r || (r == o.r && (g < o.g || (g == o.g && b < o.b)));
    }

    // 0-255 for real colours.
    int r;
    int g;
    int b;
};

// Asks for the default colour; its text is "default". One constant per unit.
constexpr CColor defaultColor(-1, -1, -1);

// The table name of the colour, "default" for defaultColor, otherwise the
// components joined by ", " ("12, 34, 56").
std::string colorToName(const CColor& color);

// Reads a table name (with case, after leading white space) or three
// comma-separated integers 0-255. False when the text is neither; out is then untouched.
bool nameToColor(CColor& out, const std::string& text);

// value: the largest component; saturation 0-255, 0 for black; hue in degrees,
// -1 when the saturation is 0. All rounded half up.
void rgbToHsv(int& hue, int& saturation, int& value, const CColor& color);

// r == g == b.
bool isGrey(const CColor& color);

// For a grey b: the distance of the values when a is grey too, else the largest int.
// Otherwise the distance of the hues (no wrap-around at 360).
int hueDistance(const CColor& a, const CColor& b);

}  // namespace cpp

#endif
