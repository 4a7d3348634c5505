/*
 * Trims, splits, searches, quotes and checks texts, reads lines from a C file, and turns times
 * into local text. The functions keep no state of their own: an edit either returns a new text or
 * changes the one the caller hands in by reference or pointer. Relative times pass through a chain
 * in which a saturating difference in seconds becomes minutes, then a day count corrected by the
 * local hours, and that count picks the wording. The path check cuts its text at separators and
 * puts each segment through the file-name check.
 */
#include <cpp/textedit.h>

#include <cpp/convert.h>

#include "util/detail/chars.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace cpp {

namespace {

using detail::isAlpha;
using detail::isSpace;
using detail::textOf;

template <class Fold>
std::string mapped(const std::string& text, Fold fold)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// ---- Text edits ----

std::string toLower(const std::string& text) { return mapped(text, [](int c) { return std::tolower(c); }); }
std::string toUpper(const std::string& text) { return mapped(text, [](int c) { return std::toupper(c); }); }

std::string trimLeft(const std::string& text)
{
    auto it = std::find_if_not(text.begin(), text.end(), isSpace);
    return std::string(it, text.end());
}

std::string trimRight(const std::string& text)
{
    auto it = std::find_if_not(text.rbegin(), text.rend(), isSpace);
    // base() points just past the last character that is not a space. For a text of spaces alone
    // it is begin(), which gives the empty text.
    return std::string(text.begin(), it.base());
}

std::string trim(const std::string& text) { return trimLeft(trimRight(text)); }

// Each end loses at most one quote, whether or not the other end has one: '"abc' becomes 'abc'.
// Spaces inside the quotes stay, as trimming comes first.
void trimUnquote(std::string& text)
{
    text = trim(text);
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    // Tested for emptiness again, because a lone quote was already taken off the front.
    if (!text.empty() && text.back() == '"')
        text.pop_back();
}

// Appends to out without clearing it, and the result counts what was there before too. Empty
// segments are kept: "a,,b" adds "a", "" and "b", and "a," adds "a" and "". An empty text adds
// nothing.
int split(std::vector<std::string>& out, const std::string& text, char sep)
{
    if (!text.empty()) {
        std::size_t begin = 0;
        for (;;) {
            std::size_t end = text.find(sep, begin);
            if (end == std::string::npos) {
                out.push_back(text.substr(begin));
                break;
            }
            out.push_back(text.substr(begin, end - begin));
            begin = end + 1;
        }
    }
    return static_cast<int>(out.size());
}

// Appends after whatever *out already holds, with no separator in front of the first element.
void join(std::string* out, const std::vector<std::string>& list, char sep)
{
    if (!out)
        return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            *out += sep;
        *out += list[i];
    }
}

int findNoCase(const std::string& haystack, const std::string& needle)
{
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), charEqualNoCase);
    // An empty needle is found at 0. In an empty haystack that position is also end(), hence the
    // second test.
    if (it == haystack.end() && !needle.empty())
        return -1;
    return static_cast<int>(it - haystack.begin());
}

int findNoCase(const char* haystack, const std::string& needle) { return findNoCase(textOf(haystack), needle); }
int findNoCase(const std::string& haystack, const char* needle) { return findNoCase(haystack, textOf(needle)); }
int findNoCase(const char* haystack, const char* needle) { return findNoCase(textOf(haystack), textOf(needle)); }

std::string withoutChar(const std::string& text, char c)
{
    std::string out(text);
    removeChar(out, c);
    return out;
}

void withoutChar(std::string* text, char c)
{
    if (text)
        removeChar(*text, c);
}

int removeChar(std::string& text, char c)
{
    std::size_t before = text.size();
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
    return static_cast<int>(before - text.size());
}

// Cuts at the first separator only: "a=b=c" gives "a" and "b=c". The result counts the halves that
// are not empty, so "=b" gives 1 with the text in second. As out is cleared before text is read,
// text must not be one of its halves.
int splitAt(std::pair<std::string, std::string>& out, const std::string& text, char sep)
{
    out.first.clear();
    out.second.clear();
    if (text.empty())
        return 0;
    std::size_t pos = text.find(sep);
    if (pos == std::string::npos) {
        out.first = text;
    } else {
        out.first = text.substr(0, pos);
        out.second = text.substr(pos + 1);
    }
    return int(!out.first.empty()) + int(!out.second.empty());
}

std::string removeLineBreaks(const std::string& text)
{
    std::string out(text);
    removeLineBreaks(&out);
    return out;
}

void removeLineBreaks(std::string* text)
{
    if (text)
        text->erase(std::remove_if(text->begin(), text->end(), [](char c) { return c == '\n' || c == '\r'; }),
                    text->end());
}

std::string stripTilde(const std::string& text)
{
    return !text.empty() && text[0] == '~' ? text.substr(1) : text;
}

// Takes off one pair, and only when both ends are quotes, unlike trimUnquote. A lone quote is both
// front and back and gives the empty text.
std::string stripQuotes(const std::string& text)
{
    if (!text.empty() && text.front() == '"' && text.back() == '"')
        return text.size() == 1 ? std::string() : text.substr(1, text.size() - 2);
    return text;
}

std::string addQuotes(const std::string& text) { return text.empty() ? text : '"' + text + '"'; }

std::string padLeft(const std::string& text, int width, char fill)
{
    // The sign is tested before the cast, which would turn a negative width into a huge one.
    // Longer texts are never cut.
    if (width <= 0 || text.size() >= static_cast<std::size_t>(width))
        return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), fill) + text;
}

// A line longer than the buffer arrives in pieces of up to 4095 characters over several calls. A
// blank line gives true with an empty out; on false, out keeps its old value.
bool readLine(std::string& out, std::FILE* file)
{
    char buf[4096];
    if (!file || !std::fgets(buf, sizeof buf, file))
        return false;
    std::size_t n = std::strlen(buf);
    while (n > 0 && (buf[n - 1] == '\n' || buf[n - 1] == '\r'))
        --n;
    out.assign(buf, n);
    return true;
}

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double x) { return std::floor(x + 0.5); }

// ---- Times and dates ----

namespace {

// The local time through strftime with a buffer of `size`; empty when the time
// has no local form or the text does not fit.
std::string formatLocal(std::time_t time, const char* format, std::size_t size)
{
    std::tm local{};
    if (!localtime_r(&time, &local))
        return std::string();
    std::vector<char> buf(size);
    std::size_t n = std::strftime(buf.data(), buf.size(), format, &local);
    return std::string(buf.data(), n);
}

int localHour(std::time_t time)
{
    std::tm local{};
    return localtime_r(&time, &local) ? local.tm_hour : 0;
}

}  // namespace

std::time_t secondsBetween(std::time_t from, std::time_t to)
{
    std::time_t d;
    // The builtin returns true on overflow; the result then saturates on the side given by the
    // order of the two times.
    if (__builtin_sub_overflow(to, from, &d))
        return to > from ? std::numeric_limits<std::time_t>::max() : std::numeric_limits<std::time_t>::min();
    return d;
}

std::time_t minutesBetween(std::time_t from, std::time_t to) { return secondsBetween(from, to) / 60; }

// Estimates the calendar days crossed, not full 24-hour spans; -1 means that from lies after to.
int daysBetween(std::time_t from, std::time_t to)
{
    if (from > to)
        return -1;
    const std::time_t minutes = minutesBetween(from, to);
    const std::time_t d = minutes / 1440;
    const int hourFrom = localHour(from), hourTo = localHour(to);
    std::time_t days = d;
    // An earlier hour at the end means one more midnight was passed: 23:00 to 01:00 is 120
    // minutes, so d is 0 and the result 1. Within the same hour the minutes decide: 10:50 to 10:10
    // the next day is 1400 minutes, and (1400 + 60) / 1440 is 1, so that also counts as a day.
    if (hourFrom > hourTo)
        days = d + 1;
    else if (hourFrom == hourTo && (minutes + 60) / 1440 == d + 1)
        days = d + 1;
    return days > INT_MAX ? INT_MAX : static_cast<int>(days);
}

std::string formatRelativeTime(std::time_t time) { return formatRelativeTime(time, std::time(nullptr)); }

std::string formatRelativeTime(std::time_t time, std::time_t now)
{
    switch (daysBetween(time, now)) {
    case 0:
        return "Today " + formatLocal(time, "%H:%M", 128);
    case 1:
        return "Yesterday " + formatLocal(time, "%H:%M", 128);
    // Also takes times in the future, for which the day count is -1.
    default:
        return formatLocal(time, "%Y-%m-%d %H:%M", 128);
    }
}

std::string currentDateText() { return formatLocal(std::time(nullptr), "%b %d %Y", 1024); }

void sleep(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// ---- File-name and path-text checks ----

bool isValidFileName(const std::string& text)
{
    return text.find_first_of("\\/<>:\"|?*\t\n") == std::string::npos;
}

// strchr also finds the terminating zero, so '\0' is accepted before the search. Tab and newline
// pass here, though isValidFileName refuses them.
bool isValidFileNameChar(char c) { return c == '\0' || std::strchr("\"*/:<>?\\|", c) == nullptr; }

bool isValidPath(const std::string& text)
{
    if (text.empty())
        return false;
    if (text.size() == 1)
        return isAlpha(text[0]) || detail::isPathSeparator(text[0]);
    std::size_t pos = 0;
    // At least two characters are left here, so text[1] exists. The colon of a drive is skipped
    // because the segment check below would refuse it.
    if (text[0] == '\\' && text[1] == '\\')
        pos = 2;  // network path
    else if (isAlpha(text[0]) && text[1] == ':')
        pos = 2;  // drive
    if (pos < text.size() && detail::isPathSeparator(text[pos]))
        ++pos;
    // Empty segments pass, so a path may end in a separator.
    for (;;) {
        std::size_t end = text.find_first_of("/\\", pos);
        if (!isValidFileName(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos)))
            return false;
        if (end == std::string::npos)
            return true;
        // At most text.size(), where substr still gives an empty segment instead of throwing.
        pos = end + 1;
    }
}

}  // namespace cpp
