#ifndef VEK_FUZZ_CHECK_H
#define VEK_FUZZ_CHECK_H

// What every harness shares: a broken invariant prints what broke and aborts,
// so that libFuzzer keeps the input as a crash and the replay test fails.
// With VEKFUZZ_FINDINGS=DIR in the environment a broken invariant instead
// keeps the first inputs of its kind in DIR/<kind>/ and fuzzing goes on, so
// that long runs are not stopped again and again by faults already known.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vekfuzz {

// The harness: one input, checked; fail() on a broken invariant.
void fuzzOne(const std::uint8_t* data, std::size_t size);

// kind names the invariant (the same text for every input that breaks it the
// same way); detail shows the values.
[[noreturn]] void fail(const std::string& kind, const std::string& detail);

// Bytes outside printable ASCII as \xNN, so that a report shows every byte.
inline std::string shown(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && u != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += digits[u >> 4];
            out += digits[u & 15];
        }
    }
    return out;
}

inline std::string bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace vekfuzz

#endif
