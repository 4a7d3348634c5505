// cpp::replaceAll against the plain rewrite: the first occurrence, searched
// from the start, replaced again and again. Whenever the plain rewrite ends
// within its bounds, both give the same text; a rewrite that runs past them
// is only run for its cost.
//
// Input: a byte for the pattern length (0 to 8), one for the replacement
// length (0 to 16), a byte whose bit 0 says that the text is run-length coded
// (pairs of a count less one and a byte), then pattern, replacement and text.

#include <algorithm>
#include <cstdint>
#include <string>

#include <cpp/textedit.h>

#include "fuzz/check.h"

namespace {

using vekfuzz::shown;

// Long enough for rewrites that move every character past every other one
// of a few thousand.
const std::size_t cMaxText = 4096;
const std::size_t cMaxSteps = 5000000;
const std::size_t cMaxRewritten = 1 << 14;

// The plain rewrite, or false when it runs past the bounds. A new first
// occurrence cannot start before the last one less the pattern length: the
// text before it held none and is unchanged.
bool plainRewrite(std::string text, const std::string& pattern, const std::string& replacement, std::string& out)
{
    if (pattern.empty()) {
        out = text;
        return true;
    }
    std::size_t from = 0;
    for (std::size_t steps = 0; steps < cMaxSteps && text.size() <= cMaxRewritten; ++steps) {
        const std::size_t at = text.find(pattern, from);
        if (at == std::string::npos) {
            out = text;
            return true;
        }
        text.replace(at, pattern.size(), replacement);
        from = at >= pattern.size() ? at - pattern.size() : 0;
    }
    return false;
}

std::string decodeRuns(const std::string& runs)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < runs.size() && text.size() < cMaxText; i += 2)
        text.append(static_cast<unsigned char>(runs[i]) + 1u, runs[i + 1]);
    return text.substr(0, cMaxText);
}

}  // namespace

void vekfuzz::fuzzOne(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return;
    const std::string rest = vekfuzz::bytes(data + 3, size - 3);
    const std::size_t patternLength = std::min<std::size_t>(data[0] % 9, rest.size());
    const std::size_t replacementLength = std::min<std::size_t>(data[1] % 17, rest.size() - patternLength);
    const std::string pattern = rest.substr(0, patternLength);
    const std::string replacement = rest.substr(patternLength, replacementLength);
    const std::string coded = rest.substr(patternLength + replacementLength);
    const std::string text = data[2] & 1 ? decodeRuns(coded) : coded.substr(0, cMaxText);

    const std::string result = cpp::replaceAll(text, pattern, replacement);
    std::string expected;
    if (plainRewrite(text, pattern, replacement, expected) && result != expected) {
        const std::size_t at =
            std::mismatch(result.begin(), result.end(), expected.begin(), expected.end()).first - result.begin();
        vekfuzz::fail("replaceAll differs from the plain rewrite",
                      shown(text.substr(0, 200)) + (text.size() > 200 ? "..." : "") + ", " + shown(pattern) + ", " +
                          shown(replacement) + " at " + std::to_string(at));
    }
}
