#include <cpp/convert.h>

#include "util/detail/chars.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <type_traits>
#include <vector>

namespace cpp {

namespace {

using detail::isAlpha;
using detail::isDigit;
using detail::isSpace;
using detail::textOf;

// Only the ASCII letters fold; every other character keeps its value.
template <class Ch>
long foldLower(Ch c)
{
    long v = static_cast<long>(static_cast<typename std::make_unsigned<Ch>::type>(c));
    return (v >= 'A' && v <= 'Z') ? v + ('a' - 'A') : v;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int clampToInt(long long v)
{
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

template <class Ch>
int compareFolded(const Ch* a, std::size_t na, const Ch* b, std::size_t nb)
{
    std::size_t n = na < nb ? na : nb;
    for (std::size_t i = 0; i < n; ++i) {
        long d = foldLower(a[i]) - foldLower(b[i]);
        if (d != 0)
            return clampToInt(d);
    }
    if (na == nb)
        return 0;
    return na < nb ? -1 : 1;
}

template <class Ch>
int compareFolded(const std::basic_string<Ch>& a, const std::basic_string<Ch>& b)
{
    return compareFolded(a.data(), a.size(), b.data(), b.size());
}

template <class T>
std::string printed(const char* format, T value)
{
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, format, value);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

template <class T>
std::string streamed(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The digit string, decimal position and sign that _fcvt reports: |value|
// rounded to `decimals` fraction digits, leading zeros dropped, so that the
// value is 0.digits * 10^point (0.05 with 3 decimals: "50", point -1).
std::string fcvtDigits(double value, int decimals, int& point, bool& negative)
{
    negative = std::signbit(value);
    int n = std::snprintf(nullptr, 0, "%.*f", decimals, std::fabs(value));
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), "%.*f", decimals, std::fabs(value));
    std::string text(buf.data(), static_cast<std::size_t>(n));
    std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string digits = whole + (dot == std::string::npos ? "" : text.substr(dot + 1));
    point = static_cast<int>(whole.size());
    std::size_t zeros = digits.find_first_not_of('0');
    if (zeros == std::string::npos)
        zeros = digits.size();
    point -= static_cast<int>(zeros);
    return digits.substr(zeros);
}

// Outcome of one class test in a wildcard pattern.
struct ClassResult {
    bool matched;
    std::size_t next;  // pattern position after the closing "]"
};

// Matching a pattern position against a text position only ever leads on to
// other pairs of positions, and the answer is whether one of them succeeds.
// So the pairs are walked column by column of the text, each pair once,
// instead of backtracking over every "*" (which takes time cubic in the
// pattern and text and stack as deep as the pattern has stars). An
// alternative restarts at the start of the text whatever led to it, so its
// answer is worked out once, the last alternative first.
class WildcardMatcher {
public:
    WildcardMatcher(const std::string& pattern, const std::string& text, bool caseSensitive)
        : m_p(pattern), m_t(text), m_case(caseSensitive), m_alternative(pattern.size(), false),
          m_nextComma(pattern.size() + 1, std::string::npos), m_queuedCurrent(pattern.size() + 1, 0),
          m_queuedNext(pattern.size() + 1, 0) {}

    bool matches()
    {
        for (std::size_t q = m_p.size(); q-- > 0;) {
            m_nextComma[q] = m_p[q] == ',' ? q : m_nextComma[q + 1];
            if (m_p[q] == ',')
                m_alternative[q] = matchFrom(q + 1);
        }
        return matchFrom(0);
    }

private:
    // Whether matching from pattern position `start` at the start of the text
    // succeeds; the alternatives after it are already answered.
    bool matchFrom(std::size_t start)
    {
        const std::size_t n = m_t.size();
        const std::size_t p = m_p.size();
        m_current.clear();
        m_next.clear();
        // Every column of every walk has its own number, so that the marks of
        // queued positions never need clearing.
        std::size_t column = ++m_lastColumn;
        queue(m_current, m_queuedCurrent, start, column);
        for (std::size_t tp = 0;; ++tp) {
            const bool textLeft = tp < n;
            const std::size_t nextColumn = ++m_lastColumn;
            // `m_current` grows while it is walked: "*" also goes on without
            // taking a character.
            for (std::size_t i = 0; i < m_current.size(); ++i) {
                const std::size_t pp = m_current[i];
                if (pp == p) {
                    if (!textLeft)
                        return true;
                    continue;
                }
                const char c = m_p[pp];
                if (c == ',') {
                    // The end of this alternative, or on to the next one.
                    if (!textLeft || m_alternative[pp])
                        return true;
                } else if (c == '*') {
                    queue(m_current, m_queuedCurrent, pp + 1, column);
                    if (textLeft)
                        queue(m_next, m_queuedNext, pp, nextColumn);
                    else if (nextAlternative(pp))
                        return true;
                } else if (!textLeft) {
                    if (nextAlternative(pp))
                        return true;
                } else if (c == '?') {
                    queue(m_next, m_queuedNext, pp + 1, nextColumn);
                } else if (c == '[') {
                    // A failed class goes on to the "," after its "[",
                    // also one inside the class or after an unclosed "[".
                    const ClassResult r = matchClass(pp + 1, m_t[tp]);
                    if (r.matched)
                        queue(m_next, m_queuedNext, r.next, nextColumn);
                    else if (nextAlternative(pp))
                        return true;
                } else if (charEqual(c, m_t[tp], m_case)) {
                    queue(m_next, m_queuedNext, pp + 1, nextColumn);
                } else if (nextAlternative(pp + 1)) {
                    return true;
                }
            }
            if (!textLeft || m_next.empty())
                return false;
            m_current.swap(m_next);
            m_next.clear();
            m_queuedCurrent.swap(m_queuedNext);
            column = nextColumn;
        }
    }

    static void queue(std::vector<std::size_t>& list, std::vector<std::size_t>& queued, std::size_t pp,
                      std::size_t column)
    {
        if (queued[pp] != column) {
            queued[pp] = column;
            list.push_back(pp);
        }
    }

    // The answer of the alternative after the next "," from pattern position q.
    bool nextAlternative(std::size_t q) const
    {
        const std::size_t c = m_nextComma[q];
        return c != std::string::npos && m_alternative[c];
    }

    bool inRange(char c, char lo, char hi) const
    {
        signed char s = static_cast<signed char>(c);
        signed char a = static_cast<signed char>(lo);
        signed char b = static_cast<signed char>(hi);
        if (a > b)
            std::swap(a, b);
        return a <= s && s <= b;
    }

    // The class whose items start at pp, tested against c.
    ClassResult matchClass(std::size_t pp, char c) const
    {
        const std::size_t n = m_p.size();
        bool matched = false;
        while (pp < n && m_p[pp] != ']' && !matched) {
            if (pp + 2 < n && m_p[pp + 1] == '-') {
                char lo = m_p[pp], hi = m_p[pp + 2];
                matched = inRange(c, lo, hi)
                    || (!m_case && isAlpha(c) && isAlpha(lo) && isAlpha(hi)
                        && inRange(upper(c), upper(lo), upper(hi)));
                pp += 3;
            } else {
                matched = charEqual(m_p[pp], c, m_case);
                ++pp;
            }
        }
        std::size_t close = m_p.find(']', pp);
        if (close == std::string::npos)
            return {false, n};
        return {matched, close + 1};
    }

    const std::string& m_p;
    const std::string& m_t;
    bool m_case;
    // Indexed by the position of a ",": whether the alternative after it matches.
    std::vector<bool> m_alternative;
    // For each pattern position, the position of the first "," at or after it.
    std::vector<std::size_t> m_nextComma;
    // The pattern positions reached at the current and the next text position,
    // and the column in which each position was last queued there.
    std::vector<std::size_t> m_current;
    std::vector<std::size_t> m_next;
    std::vector<std::size_t> m_queuedCurrent;
    std::vector<std::size_t> m_queuedNext;
    std::size_t m_lastColumn = 0;
};

}  // namespace

// ---- Numbers from text ----

// strtoll saturates on overflow, as the Windows atoi and atol do; glibc's
// atoi would wrap instead.
long long toLongLong(const std::string& text)
{
    // Saved files hold plain numbers: those are read here, everything else
    // (white space, overflow, trailing text) by strtoll.
    std::size_t const n = text.size();
    std::size_t i = (n > 0 && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (n == i || n - i > 18)
        return std::strtoll(text.c_str(), nullptr, 10);
    long long value = 0;
    for (std::size_t k = i; k < n; ++k) {
        if (!isDigit(text[k]))
            return std::strtoll(text.c_str(), nullptr, 10);
        value = value * 10 + (text[k] - '0');
    }
    return text[0] == '-' ? -value : value;
}

int toInt(const std::string& text) { return clampToInt(toLongLong(text)); }

long toLong(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

double toDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

double readDouble(const std::string& text)
{
    // Decimal forms only, as a stream extraction reads them: no hex, inf or nan.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isSpace(text[i]))
        ++i;
    const std::size_t begin = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < n && isDigit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == '.')
        for (++i; i < n && isDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return 0.0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    std::istringstream in(text.substr(begin, i - begin));
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    return value;
}

bool toBool(const std::string& text)
{
    if (equalNoCase(text, "true"))
        return true;
    if (equalNoCase(text, "false"))
        return false;
    return toInt(text) != 0;
}

// ---- Text from numbers ----

std::string toString(int value) { return printed("%d", value); }
std::string toString(long value) { return printed("%ld", value); }
std::string toString(unsigned int value) { return streamed(value); }
std::string toString(unsigned long value) { return streamed(value); }
std::string toString(long long value) { return streamed(value); }
std::string toString(unsigned long long value) { return streamed(value); }

std::wstring toWString(int value)
{
    std::wostringstream out;
    out << value;
    return out.str();
}

std::string toString(double value)
{
    std::ostringstream out;
    out << std::fixed << value;
    return out.str();
}

std::string toString(bool value) { return value ? "true" : "false"; }

std::string formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return printed("%f", value);
    // Negative counts would put the point past the digits; the digit buffer
    // of the runtime holds a few hundred digits.
    decimals = decimals < 0 ? 0 : decimals > 340 ? 340 : decimals;
    int point = 0;
    bool negative = false;
    std::string digits = fcvtDigits(value, decimals, point, negative);
    while (point < 0) {
        digits.insert(digits.begin(), '0');
        ++point;
    }
    if (point == 0) {
        digits.insert(digits.begin(), '0');
        point = 1;
    }
    digits.insert(static_cast<std::size_t>(point), 1, '.');
    return negative ? "-" + digits : digits;
}

std::string formatCompact(double value)
{
    std::string text = formatFixed(value, 10);
    if (text.find('.') == std::string::npos)
        return text;  // inf, nan
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// ---- Tests on text and characters ----

namespace {

bool allOf(const std::string& text, const char* extra)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!isDigit(c) && std::strchr(extra, c) == nullptr)
            return false;
    return true;
}

}  // namespace

bool isIntegerText(const std::string& text) { return allOf(text, "-"); }
bool isNumberText(const std::string& text) { return allOf(text, "-."); }

bool isBoolText(const std::string& text)
{
    return equalNoCase(text, "true") || equalNoCase(text, "false") || isIntegerText(text);
}

bool isIdentifierChar(int c)
{
    if (c < 0 || c > UCHAR_MAX)
        return false;
    return std::isalnum(c) != 0 || c == '_';
}

bool isAscii(unsigned value) { return value < 128; }

bool isBracketChar(char c) { return c != '\0' && std::strchr("()<>[]{}", c) != nullptr; }

// ---- Case-insensitive comparison ----

int compareNoCase(const std::string& a, const std::string& b) { return compareFolded(a, b); }
int compareNoCase(const char* a, const std::string& b) { return compareFolded(textOf(a), b); }
int compareNoCase(const std::string& a, const char* b) { return compareFolded(a, textOf(b)); }
int compareNoCase(const char* a, const char* b) { return compareFolded(textOf(a), textOf(b)); }
int compareNoCase(const std::wstring& a, const std::wstring& b) { return compareFolded(a, b); }
int compareNoCase(const wchar_t* a, const std::wstring& b) { return compareFolded(textOf(a), b); }
int compareNoCase(const std::wstring& a, const wchar_t* b) { return compareFolded(a, textOf(b)); }
int compareNoCase(const wchar_t* a, const wchar_t* b) { return compareFolded(textOf(a), textOf(b)); }

bool equalNoCase(const std::string& a, const std::string& b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const char* a, const std::string& b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const std::string& a, const char* b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const char* a, const char* b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const std::wstring& a, const std::wstring& b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const wchar_t* a, const std::wstring& b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const std::wstring& a, const wchar_t* b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const wchar_t* a, const wchar_t* b) { return compareNoCase(a, b) == 0; }

bool charEqualNoCase(char a, char b) { return lower(a) == lower(b); }

bool charEqual(char a, char b, bool caseSensitive)
{
    return caseSensitive ? a == b : upper(a) == upper(b);
}

bool pathCharEqualNoCase(char a, char b)
{
    auto isSep = [](char c) { return c == '/' || c == '\\'; };
    return charEqualNoCase(a, b) || (isSep(a) && isSep(b));
}

// ---- Natural order ----

void findTrailingNumber(const std::string& text, std::size_t& first, std::size_t& last)
{
    first = last = std::string::npos;
    if (text.empty() || (text.size() == 1 && !isDigit(text[0])))
        return;
    std::size_t end = text.size() - 1;
    if (isBracketChar(text[end]))
        --end;
    std::size_t i = end + 1;
    while (i > 0 && isDigit(text[i - 1]))
        --i;
    if (i == end + 1)
        return;
    first = i;
    last = end;
}

int comparePrefixNoCase(const std::string& a, std::size_t na, const std::string& b, std::size_t nb)
{
    std::size_t n = na < nb ? na : nb;
    int r = compareFolded(a.data(), n < a.size() ? n : a.size(), b.data(), n < b.size() ? n : b.size());
    if (r != 0 || na == nb)
        return r;
    return na > nb ? 1 : -1;
}

int compareNatural(const std::string& a, const std::string& b)
{
    const std::size_t npos = std::string::npos;
    std::size_t firstA, lastA, firstB, lastB;
    findTrailingNumber(a, firstA, lastA);
    findTrailingNumber(b, firstB, lastB);
    if (firstA == npos && firstB == npos)
        return compareNoCase(a, b);
    if (firstA != firstB) {
        // Without a number all but the last character count as the prefix.
        auto prefix = [](const std::string& s, std::size_t first) {
            return first != std::string::npos ? first : s.empty() ? 0 : s.size() - 1;
        };
        int r = comparePrefixNoCase(a, prefix(a, firstA), b, prefix(b, firstB));
        return r != 0 ? r : compareNoCase(a, b);
    }
    int r = comparePrefixNoCase(a, firstA, b, firstB);
    if (r != 0)
        return r;
    int numberA = toInt(a.substr(firstA, lastA - firstA + 1));
    int numberB = toInt(b.substr(firstB, lastB - firstB + 1));
    if (numberA != numberB)
        return numberA - numberB;  // both non-negative: no overflow
    return compareNoCase(a, b);
}

int compareAlphaNum(const std::string& a, const std::string& b, bool caseSensitive)
{
    const std::size_t la = a.size(), lb = b.size();
    std::size_t pa = 0, pb = 0;
    auto digitAt = [](const std::string& s, std::size_t p) { return p < s.size() && isDigit(s[p]); };
    for (;;) {
        while (!(digitAt(a, pa) && digitAt(b, pb))) {
            if (pa >= la || pb >= lb)
                return clampToInt(static_cast<long long>(la) - static_cast<long long>(lb));
            char ca = caseSensitive ? a[pa] : lower(a[pa]);
            char cb = caseSensitive ? b[pb] : lower(b[pb]);
            int d = static_cast<signed char>(ca) - static_cast<signed char>(cb);
            ++pa;
            ++pb;
            if (d != 0)
                return d;
        }
        // A number keeps at least its last digit.
        while (a[pa] == '0' && digitAt(a, pa + 1))
            ++pa;
        while (b[pb] == '0' && digitAt(b, pb + 1))
            ++pb;
        int r = 0;
        for (;;) {
            if (!digitAt(b, pb))
                break;
            if (!digitAt(a, pa))
                return -1;
            if (r == 0)
                r = a[pa] - b[pb];
            ++pa;
            ++pb;
        }
        if (digitAt(a, pa))
            return 1;
        if (r != 0)
            return r;
    }
}

// ---- Tcl list quoting ----

namespace {

// Characters a Tcl list parser takes as white space: TAB and space as the
// original set, and CR, VT and FF, which would otherwise split the element.
bool isListSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool hasAny(const std::string& text, const char* set)
{
    return text.find_first_of(set) != std::string::npos;
}

}  // namespace

std::string quoteListElement(const std::string& text)
{
    if (hasAny(text, "{}\\\n"))
        return escapeListElement(text);
    if (!text.empty() && (text[0] == '"' || text[0] == '#'))
        return escapeListElement(text);
    bool needsBraces = text.empty() || hasAny(text, "[$;");
    for (char c : text)
        needsBraces = needsBraces || isListSpace(c);
    return needsBraces ? "{" + text + "}" : text;
}

std::string escapeListElement(const std::string& text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        bool special = c != '\0' && (isListSpace(c) || std::strchr("$;[\\{}", c) != nullptr);
        bool leading = i == 0 && (c == '"' || c == '#');
        if (special || leading)
            out += '\\';
        out += c;
    }
    return out;
}

// ---- Wildcards ----

bool matchWildcard(const std::string& pattern, const std::string& text, bool caseSensitive)
{
    if (pattern == "[]" && text.empty())
        return true;
    return WildcardMatcher(pattern, text, caseSensitive).matches();
}

}  // namespace cpp
