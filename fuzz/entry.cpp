// The entry that libFuzzer and the replay main call: the harness, and what
// a broken invariant does (see check.h).

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <boost/filesystem.hpp>

#include "fuzz/check.h"

namespace {

// Thrown past the harness when broken invariants are collected.
struct SBroken {};

const std::string* g_input = nullptr;

// The first few inputs of a kind are kept, named by their hash.
void keep(const char* findings, const std::string& kind, const std::string& detail)
{
    std::string name;
    for (const char c : kind)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const boost::filesystem::path dir = boost::filesystem::path(findings) / name.substr(0, 120);
    boost::system::error_code ec;
    boost::filesystem::create_directories(dir, ec);
    std::size_t held = 0;
    for (boost::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        ++held;
    if (held >= 6)
        return;
    const std::string file = (dir / std::to_string(std::hash<std::string>()(*g_input))).string();
    std::ofstream(file, std::ios::binary) << *g_input;
    std::ofstream(file + ".txt") << kind << ": " << detail.substr(0, 4000) << '\n';
}

}  // namespace

namespace vekfuzz {

void fail(const std::string& kind, const std::string& detail)
{
    const char* findings = std::getenv("VEKFUZZ_FINDINGS");
    if (findings && *findings && g_input) {
        keep(findings, kind, detail);
        throw SBroken();
    }
    std::fprintf(stderr, "invariant broken: %s: %s\n", kind.c_str(), detail.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace vekfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = vekfuzz::bytes(data, size);
    g_input = &input;
    try {
        vekfuzz::fuzzOne(data, size);
    } catch (const SBroken&) {
    }
    g_input = nullptr;
    return 0;
}
