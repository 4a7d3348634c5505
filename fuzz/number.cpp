// cpp::formatFixed and cpp::formatCompact on any double and decimal count:
// the digits, point and sign of the runtime's fixed notation ("%.*f", with
// the count taken into 0 to 340), a point always present; the compact form
// is that text with trailing zeros and then a trailing point removed.
//
// Input: eight bytes of a double, four of the decimal count.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <cpp/convert.h>

#include "fuzz/check.h"

namespace {

std::string fixed(double value, int decimals)
{
    // At most a sign, 309 digits, a point and 340 decimals.
    char buf[700];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

}  // namespace

void vekfuzz::fuzzOne(const std::uint8_t* data, std::size_t size)
{
    double value = 0;
    std::int32_t decimals = 0;
    if (size < sizeof value + sizeof decimals)
        return;
    std::memcpy(&value, data, sizeof value);
    std::memcpy(&decimals, data + sizeof value, sizeof decimals);

    const std::string text = cpp::formatFixed(value, decimals);
    if (std::isfinite(value)) {
        const int count = decimals < 0 ? 0 : decimals > 340 ? 340 : decimals;
        const std::string expected = fixed(value, count) + (count == 0 ? "." : "");
        if (text != expected)
            vekfuzz::fail("formatFixed differs from the runtime's fixed notation",
                          fixed(value, 20) + ", " + std::to_string(decimals) + " is " + text + ", not " + expected);
    }
    std::string compact = cpp::formatFixed(value, 10);
    if (compact.find('.') != std::string::npos) {
        compact.erase(compact.find_last_not_of('0') + 1);
        if (compact.back() == '.')
            compact.pop_back();
    }
    if (cpp::formatCompact(value) != compact)
        vekfuzz::fail("formatCompact differs from formatFixed trimmed",
                      fixed(value, 20) + " is " + cpp::formatCompact(value) + ", not " + compact);
}
