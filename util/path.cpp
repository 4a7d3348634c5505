#include <cpp/path.h>

#include <algorithm>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include <cpp/convert.h>
#include <cpp/textedit.h>

#include "util/detail/chars.h"

namespace fs = boost::filesystem;

namespace cpp {

namespace {

std::string replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Runs of separators read as one, so that 'a//b' walks like 'a/b'.
std::string singleSeparators(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // An empty component means the end of the text to walkRelative, so a doubled separator
        // left in place would stop the walk early.
        if (!(isSeparator(c) && !out.empty() && isSeparator(out.back())))
            out += c;
    }
    return out;
}

// The component that starts at pos, moving pos past it and the separator
// after it; the empty text once the text is used up.
std::string componentAt(const std::string& text, std::size_t& pos)
{
    std::size_t end = pos;
    while (end < text.size() && !isSeparator(text[end]))
        ++end;
    std::string component = text.substr(pos, end - pos);
    // pos stops at text.size() at most, so callers can still pass it to substr or erase.
    pos = end < text.size() ? end + 1 : end;
    return component;
}

// Writes to r the way from directory a to b. It fails if either path is not absolute or the root
// names differ, since no chain of ".." leads from one root to another.
bool walkRelative(const fs::path& a, const fs::path& b, bool insideOnly, fs::path& r)
{
    if (!a.is_absolute() || !b.is_absolute())
        return false;
    if (!equalNoCase(a.root_name().string(), b.root_name().string()))
        return false;
    const std::string restA = singleSeparators(toNativeString(a.relative_path()));
    const std::string restB = singleSeparators(toNativeString(b.relative_path()));
    // Positions instead of texts cut down from the front, which would make
    // the walk quadratic in the length of the paths.
    std::size_t posA = 0;
    std::size_t posB = 0;
    r.clear();
    for (;;) {
        const std::string ca = componentAt(restA, posA);
        const std::string cb = componentAt(restB, posB);
        // All of a has matched, so b is a itself or lies below it, and what remains of b is the
        // answer.
        if (ca.empty()) {
            r = fs::path(cb) / restB.substr(posB);
            break;
        }
        // b is a parent of a. The component just read from a needs one step up as well, which
        // upLevels includes: from /x/y/z to /x gives "../../".
        if (cb.empty()) {
            r = upLevels(restA.substr(posA));
            break;
        }
        // The paths part here: from /x/y to /x/z/f, the walk leaves y and enters z/f, giving
        // "../z/f".
        if (ca != cb) {
            r = fs::path(upLevels(restA.substr(posA))) / cb / restB.substr(posB);
            break;
        }
    }
    // r is already filled in when insideOnly turns the result down, so callers must go by the
    // return value.
    return !(insideOnly && startsWithDotDot(toNativeString(r)));
}

}  // namespace

std::string toBackslashes(const std::string& text)
{
    return replaced(text, '/', '\\');
}

std::string toSlashes(const std::string& text)
{
    return replaced(text, '\\', '/');
}

std::string appendSlash(const std::string& text)
{
    if (!text.empty() && isSeparator(text.back()))
        return text;
    return text + "/";
}

std::string removeExtension(const std::string& text)
{
    // The last dot decides: "a.tar.gz" gives "a.tar" and ".profile" gives empty text. The whole
    // text is searched, which is why stemOf passes just the file name.
    const std::string::size_type dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
}

std::string getExtension(const std::string& text)
{
    const std::string::size_type dot = text.rfind('.');
    return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

std::string getDottedExtension(const std::string& text)
{
    // The dot stays in the result, so "a." gives "." here but empty text from getExtension.
    const std::string::size_type dot = text.rfind('.');
    return dot == std::string::npos ? std::string() : text.substr(dot);
}

std::string replaceExtension(const std::string& text, const std::string& extension)
{
    std::string result = removeExtension(text);
    // The extension may come with or without its dot. An empty one just removes the old extension.
    if (!extension.empty() && extension[0] != '.')
        result += '.';
    return result + extension;
}

std::string shortPathName(const std::string& text)
{
    return text;
}

bool isAbsolutePathText(const std::string& text)
{
    if (!text.empty() && text[0] == '/')
        return true;
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\')
        return true;
    // A letter and a colon are enough; no separator has to follow.
    return text.size() >= 2 && detail::isAlpha(text[0]) && text[1] == ':';
}

bool startsWithDotDot(const std::string& text)
{
    return text.size() >= 2 && text[0] == '.' && text[1] == '.';
}

bool isSeparator(char c)
{
    return detail::isPathSeparator(c);
}

std::string popFirstComponent(std::string& text)
{
    // A leading separator counts as the end of an empty first component: "/a" returns empty text
    // and leaves "a".
    std::size_t pos = 0;
    std::string first = componentAt(text, pos);
    text.erase(0, pos);
    return first;
}

std::string upLevels(const std::string& text)
{
    // Starts with one step for the component the caller has already read, then adds one for each
    // left: empty text gives "../" and "y/z" gives "../../../".
    std::string result = "../";
    for (std::size_t pos = 0; !componentAt(text, pos).empty();)
        result += "../";
    return result;
}

std::string nativeText(const std::string& text)
{
    return toNativeString(toPath(toBackslashes(text)));
}

fs::path toPath(const std::string& text)
{
    const std::string slashed = toSlashes(stripQuotes(text));
    // Two separators alone name no network share (Boost.Filesystem would
    // read a root name without a name): they are the root directory.
    return fs::path(slashed == "//" ? std::string("/") : slashed);
}

fs::path toPath(const char* text)
{
    return text ? toPath(std::string(text)) : fs::path();
}

std::string toNativeString(const fs::path& path)
{
    // make_preferred changes the path it is called on, so it works on a copy.
    fs::path native = path;
    return native.make_preferred().string();
}

fs::path dirOf(const fs::path& path)
{
    fs::path parent = path.parent_path();
    // A parent of exactly "_" counts as no directory, so callers see an empty path for "_/a".
    return parent.string() == "_" ? fs::path() : parent;
}

fs::path combine(const fs::path& p, const fs::path& base)
{
    if (p.is_absolute())
        return p;
    // The error code keeps a base that cannot be examined from throwing. Anything but an existing
    // directory is taken for a file, and p is joined to the directory holding it.
    boost::system::error_code ec;
    const bool baseIsDir = fs::is_directory(fs::status(base, ec)) && !ec;
    return baseIsDir ? base / p : dirOf(base) / p;
}

std::string fileNameOf(const fs::path& path)
{
    return path.filename().string();
}

std::string extensionOf(const fs::path& path)
{
    return getExtension(fileNameOf(path));
}

std::string stemOf(const fs::path& path)
{
    return removeExtension(fileNameOf(path));
}

std::string fileNameText(const std::string& text)
{
    return fileNameOf(toPath(text));
}

std::string baseNameText(const std::string& text)
{
    return removeExtension(fileNameText(text));
}

std::string dirText(const std::string& text)
{
    return toNativeString(dirOf(toPath(text)));
}

fs::path addDefaultExtension(const fs::path& path, const std::string& extension)
{
    const std::string native = toNativeString(path);
    if (!getExtension(native).empty())
        return path;
    // Replacing rather than appending avoids a double dot: "report." with "txt" becomes
    // "report.txt".
    return toPath(replaceExtension(native, extension));
}

fs::path normalizePath(const fs::path& path)
{
    // The elements from the front, taken from the end below: the same walk as
    // taking file names and parents in turn, without copying what is left of
    // the path at every element.
    std::vector<fs::path> names(path.begin(), path.end());
    // The root name and root directory come first; a ".." cannot climb above them.
    const std::size_t roots = (path.has_root_name() ? 1 : 0) + (path.has_root_directory() ? 1 : 0);
    // dirOf ends the walk at a parent that is exactly "_".
    const std::size_t first = names.size() > 1 && names.front() == "_" ? 1 : 0;
    // These point into names, which must stay unchanged until the result is built.
    std::vector<const fs::path*> kept;
    std::size_t pending = 0;
    // Going backwards, each ".." is met before the name it cancels. In a/b/../c, c is kept, ".."
    // cancels b, and a is kept, giving a/c. Any ".." still pending at the front is dropped, so
    // makeAbsolutePath passes an absolute path.
    for (std::size_t i = names.size(); i-- > first;) {
        const fs::path& name = names[i];
        if (name == "..") {
            ++pending;
        } else if (name == ".") {
        } else if (pending > 0 && i >= roots) {
            --pending;
        } else {
            kept.push_back(&name);
        }
    }
    fs::path result;
    // The names were collected from the end, so they are joined in reverse.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        result /= **it;
    return result;
}

std::string makeAbsolutePath(const std::string& text, const std::string& referenceFile)
{
    fs::path dir = dirOf(toPath(referenceFile));
    if (dir.empty())
        dir = fs::current_path();
    // "./" and "../" texts lie under the reference directory also while it
    // does not exist (not under its parent, as combine would put them): the
    // text makeRelativePath walked from it then reads back as its path.
    const auto under = [&dir](const fs::path& p) { return p.is_absolute() ? p : dir / p; };
    if (text.size() >= 2 && text[0] == '.' && isSeparator(text[1]))
        return toNativeString(under(toPath(text.substr(2))));
    if (startsWithDotDot(text))
        return toNativeString(normalizePath(fs::absolute(under(toPath(text)))));
    const fs::path path = toPath(text);
    // A network name alone ("//srv") has a root of its own: not under dir.
    if (!path.has_root_directory() && !path.has_root_name())
        return toNativeString(fs::absolute(path, dir));
    return text;
}

std::string makeRelativePath(const std::string& text, const std::string& referenceFile, bool insideOnly)
{
    fs::path dir = dirOf(toPath(referenceFile));
    if (dir.empty()) {
        boost::system::error_code ec;
        dir = fs::current_path(ec);
        if (ec)
            return text;
    }
    if (text.empty())
        return text;
    // Both without "." and ".." elements: reading resolves them, and the walk
    // compares components by their text.
    fs::path r;
    if (!walkRelative(normalizePath(dir), normalizePath(toPath(text)), insideOnly, r))
        return text;
    const std::string s = toNativeString(r);
    return startsWithDotDot(s) ? s : "./" + s;
}

void appendSanitized(fs::path& path, const std::string& component)
{
    std::string clean = component;
    // Separators are among the characters replaced, so "a/b" is added as the single name "a_b".
    std::replace_if(clean.begin(), clean.end(), [](char c) { return !isValidFileNameChar(c); }, '_');
    if (!clean.empty())
        path /= clean;
}

}  // namespace cpp
