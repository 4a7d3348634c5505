// The path functions on outside text. normalizePath leaves no "." or ".."
// element and changes nothing the second time (but for a leading "_"). A plain absolute path made
// relative to a database file in an existing directory, and absolute again,
// is the same path; a plain relative form that climbs the shortest way to a
// place comes back the same. Any text and reference are taken without a crash (the errors
// that makeAbsolutePath lets pass are Boost.Filesystem's).
//
// Input: one byte choosing the reference file, then the text; the reference
// file may also come from the input, after the first NUL byte.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include <cpp/path.h>

#include "fuzz/check.h"
#include "fuzz/host.h"

namespace {

namespace fs = boost::filesystem;
using vekfuzz::fail;
using vekfuzz::shown;

void checkNormalized(const std::string& text)
{
    const fs::path once = cpp::normalizePath(cpp::toPath(text));
    for (const fs::path& name : once)
        if (name == "." || name == "..")
            fail("normalizePath leaves a . or ..", shown(text) + " is " + shown(once.string()));
    // A walk ends at a parent that is exactly "_", so a result that begins
    // with "_" loses it the second time.
    const fs::path twice = cpp::normalizePath(once);
    if (twice != once && *once.begin() != "_")
        fail("normalizePath changes its result",
             shown(text) + " is " + shown(once.string()) + ", then " + shown(twice.string()));
}

// The names of text that make a plain path: no empty, "." or ".." names and
// no NUL bytes, backslashes or quotes (separators and quoting of other hosts).
std::vector<std::string> plainNames(const std::string& text)
{
    std::vector<std::string> names;
    std::string name;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '/') {
            if (!name.empty() && name != "." && name != "..")
                names.push_back(name);
            name.clear();
        } else if (text[i] != '\0' && text[i] != '\\' && text[i] != '"') {
            name += text[i];
        }
    }
    return names;
}

void checkRoundTrips(const std::string& text, const std::string& reference)
{
    const std::vector<std::string> names = plainNames(text);
    if (names.empty())
        return;
    std::string absolute;
    for (const std::string& name : names)
        absolute += "/" + name;
    // The directory itself and those above it are written with a trailing separator.
    const fs::path dir = fs::path(reference).parent_path();
    if ((dir.string() + "/").compare(0, absolute.size() + 1, absolute + "/") == 0)
        return;
    const std::string relative = cpp::makeRelativePath(absolute, reference, false);
    // A name that begins with ".." is written without "./" in front.
    if (relative.compare(0, 2, "./") != 0 && relative.compare(0, 2, "..") != 0)
        fail("a relative form without ./ or ..",
             shown(absolute) + " relative to " + reference + " is " + shown(relative));
    const std::string back = cpp::makeAbsolutePath(relative, reference);
    if (back != absolute)
        fail("an absolute path made relative and absolute changes",
             shown(absolute) + " relative to " + reference + " is " + shown(relative) + ", absolute again " +
                 shown(back));
    const std::string inside = cpp::makeRelativePath(absolute, reference, true);
    if (inside != (relative[1] == '.' ? absolute : relative))
        fail("the inside-only relative form differs",
             shown(absolute) + " inside " + reference + " is " + shown(inside) + ", else " + shown(relative));

    // The same names as the shortest relative form that climbs: up to the
    // root at most, then down another way than the one it came.
    const std::vector<fs::path> above(++dir.begin(), dir.end());
    const std::size_t ups = 1 + static_cast<unsigned char>(names[0][0]) % above.size();
    if (names.size() < 2 || names[1] == above[above.size() - ups].string())
        return;
    std::string stored = "..";
    for (std::size_t i = 1; i < ups; ++i)
        stored += "/..";
    for (std::size_t i = 1; i < names.size(); ++i)
        stored += "/" + names[i];
    const std::string read = cpp::makeAbsolutePath(stored, reference);
    const std::string written = cpp::makeRelativePath(read, reference, false);
    if (written != stored)
        fail("a relative form made absolute and relative changes",
             shown(stored) + " against " + reference + " reads as " + shown(read) + ", writes as " + shown(written));
}

}  // namespace

void vekfuzz::fuzzOne(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    std::string text = vekfuzz::bytes(data + 1, size - 1);
    std::string reference;
    switch (data[0] % 4) {
    case 0: reference = vekfuzz::designFile(); break;
    case 1: reference = vekfuzz::missingDirFile(); break;
    case 2: break;  // the current directory
    default: {
        const std::size_t nul = text.find('\0');
        if (nul != std::string::npos) {
            reference = text.substr(nul + 1);
            text.resize(nul);
        }
    }
    }
    checkNormalized(text);
    try {
        cpp::makeRelativePath(text, reference, false);
        cpp::makeRelativePath(text, reference, true);
        cpp::makeAbsolutePath(text, reference);
    } catch (const fs::filesystem_error&) {
    }
    if (data[0] % 4 == 0)
        checkRoundTrips(text, reference);
}
