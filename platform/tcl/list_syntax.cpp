#include "platform/tcl/list_syntax.h"

#include <cstring>

namespace tcl {
namespace detail {

namespace {

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads up to max hex digits; Tcl stops early once another digit would pass U+10FFFF.
std::size_t ParseHex(const char* p, std::size_t max, int& value)
{
    value = 0;
    std::size_t i = 0;
    for (; i < max; ++i) {
        int d = HexValue(static_cast<unsigned char>(p[i]));
        if (d < 0 || value > 0x10FFF)
            break;
        value = (value << 4) | d;
    }
    return i;
}

// Tcl's internal UTF-8 (16-bit characters): U+0000 is written as C0 80 so
// texts hold no NUL, and characters past U+FFFF become U+FFFD.
void AppendUtf8(std::string& out, int ch)
{
    if (ch > 0 && ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch >= 0 && ch <= 0x7FF) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        if (ch < 0 || ch > 0xFFFF)
            ch = 0xFFFD;
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

bool IsTrail(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one character as Tcl does: a byte that does not start a complete,
// shortest sequence stands for itself; a four-byte sequence is one character
// past U+FFFF, but with its last byte missing it reads as a high surrogate
// that takes up only the lead byte.
std::size_t DecodeUtf8(const unsigned char* p, std::size_t n, int& ch)
{
    const unsigned char b = p[0];
    if (b >= 0xC0 && b < 0xE0 && n >= 2 && IsTrail(p[1])) {
        const int c = ((b & 0x1F) << 6) | (p[1] & 0x3F);
        if (c == 0 || c >= 0x80) {
            ch = c;
            return 2;
        }
    } else if (b >= 0xE0 && b < 0xF0 && n >= 3 && IsTrail(p[1]) && IsTrail(p[2])) {
        const int c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        if (c > 0x7FF) {
            ch = c;
            return 3;
        }
    } else if (b >= 0xF0 && b < 0xF8 && n >= 3 && IsTrail(p[1]) && IsTrail(p[2])) {
        const int high = (((b & 0x07) << 8) | ((p[1] & 0x3F) << 2) | ((p[2] & 0x3F) >> 4)) - 0x40;
        if (high >= 0 && high < 0x400) {
            if (n >= 4 && IsTrail(p[3])) {
                ch = 0x10000;
                return 4;
            }
            ch = 0xD800 + high;
            return 1;
        }
    }
    ch = b;
    return 1;
}

// The backslash sequence at p[0] == '\\' with n bytes left: its length, and
// its value appended to out when out is given.
std::size_t Backslash(const char* p, std::size_t n, std::string* out)
{
    if (n == 1) {
        if (out)
            *out += '\\';
        return 1;
    }
    int ch = 0;
    std::size_t count = 2;
    const unsigned char c = static_cast<unsigned char>(p[1]);
    switch (c) {
    case 'a': ch = 0x7; break;
    case 'b': ch = 0x8; break;
    case 'f': ch = 0xC; break;
    case 'n': ch = 0xA; break;
    case 'r': ch = 0xD; break;
    case 't': ch = 0x9; break;
    case 'v': ch = 0xB; break;
    case 'x':
    case 'u':
    case 'U': {
        const std::size_t max = c == 'x' ? 2 : c == 'u' ? 4 : 8;
        const std::size_t digits = ParseHex(p + 2, n - 2 < max ? n - 2 : max, ch);
        if (digits == 0)
            ch = c;
        else if (c == 'x')
            ch &= 0xFF;
        count += digits;
        break;
    }
    case '\n':
        count = 2;
        while (count < n && (p[count] == ' ' || p[count] == '\t'))
            ++count;
        ch = ' ';
        break;
    case '\0':
        ch = '\\';
        count = 1;
        break;
    default:
        if (c >= '0' && c <= '7') {
            ch = c - '0';
            if (n > 2 && p[2] >= '0' && p[2] <= '7') {
                ch = (ch << 3) + (p[2] - '0');
                count = 3;
                // A third digit only while the value stays below \400.
                if (n > 3 && p[3] >= '0' && p[3] <= '7' && ch < 0x20) {
                    ch = (ch << 3) + (p[3] - '0');
                    count = 4;
                }
            }
            break;
        }
        count = 1 + DecodeUtf8(reinterpret_cast<const unsigned char*>(p + 1), n - 1, ch);
        break;
    }
    if (out)
        AppendUtf8(*out, ch);
    return count;
}

}  // namespace

const char* ListErrorText(ListError error)
{
    switch (error) {
    case ListError::kOk: return "";
    case ListError::kOpenBrace: return "unmatched open brace in list";
    case ListError::kOpenQuote: return "unmatched open quote in list";
    case ListError::kAfterBrace: return "list element in braces followed by other text instead of space";
    case ListError::kAfterQuote: return "list element in quotes followed by other text instead of space";
    }
    return "";
}

namespace {

// Reads the element that starts at p (not white space) and sets next past it
// and the white space that follows.
ListError ReadElement(const char* text, const char*& p, const char* end, Span& span)
{
    if (*p == '{') {
        const char* begin = ++p;
        int depth = 1;
        for (;; ++p) {
            if (p == end)
                return ListError::kOpenBrace;
            const char c = *p;
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth == 0)
                    break;
            } else if (c == '\\') {
                p += Backslash(p, end - p, nullptr) - 1;
            }
        }
        span = {std::size_t(begin - text), std::size_t(p - begin), Span::kLiteral};
        ++p;
        if (p != end && !IsListSpace(*p))
            return ListError::kAfterBrace;
    } else if (*p == '"') {
        const char* begin = ++p;
        std::uint8_t flags = Span::kLiteral;
        for (;; ++p) {
            if (p == end)
                return ListError::kOpenQuote;
            const char c = *p;
            if (c == '"')
                break;
            if (c == '\\') {
                flags = 0;
                p += Backslash(p, end - p, nullptr) - 1;
            }
        }
        span = {std::size_t(begin - text), std::size_t(p - begin), flags};
        ++p;
        if (p != end && !IsListSpace(*p))
            return ListError::kAfterQuote;
    } else {
        const char* begin = p;
        std::uint8_t flags = Span::kLiteral | Span::kWord;
        for (; p != end && !IsListSpace(*p); ++p) {
            if (*p == '\\') {
                flags = 0;
                p += Backslash(p, end - p, nullptr) - 1;
            }
        }
        span = {std::size_t(begin - text), std::size_t(p - begin), flags};
    }
    while (p != end && IsListSpace(*p))
        ++p;
    return ListError::kOk;
}

}  // namespace

ListError SplitList(const char* text, std::size_t n, std::vector<Span>& spans)
{
    const char* p = text;
    const char* end = text + n;
    while (p != end && IsListSpace(*p))
        ++p;
    while (p != end) {
        Span span;
        ListError error = ReadElement(text, p, end, span);
        if (error != ListError::kOk)
            return error;
        spans.push_back(span);
    }
    return ListError::kOk;
}

bool ElementAt(const char* text, std::size_t n, std::size_t index, Span& span)
{
    const char* p = text;
    const char* end = text + n;
    while (p != end && IsListSpace(*p))
        ++p;
    for (std::size_t i = 0; p != end; ++i) {
        if (ReadElement(text, p, end, span) != ListError::kOk)
            return false;
        if (i == index)
            return true;
    }
    return false;
}

void AppendCollapsed(std::string& out, const char* p, std::size_t n)
{
    const char* end = p + n;
    while (p != end) {
        const char* q = static_cast<const char*>(std::memchr(p, '\\', end - p));
        if (!q) {
            out.append(p, end);
            return;
        }
        out.append(p, q);
        p = q + Backslash(q, end - q, &out);
    }
}

Quoting ScanElement(const char* p, std::size_t n, bool first)
{
    if (n == 0)
        return Quoting::kBrace;
    bool forbidNone = false, preferBrace = false, preferEscape = false, requireEscape = false;
    if (*p == '{' || *p == '"')
        forbidNone = preferBrace = true;
    long nesting = 0;
    for (std::size_t i = 0; i < n; ++i) {
        switch (p[i]) {
        case '{':
            ++nesting;
            break;
        case '}':
            if (--nesting < 0)
                requireEscape = true;
            break;
        case ']':
        case '"':
            forbidNone = preferEscape = true;
            break;
        case '[':
        case '$':
        case ';':
        case ' ':
        case '\f':
        case '\n':
        case '\r':
        case '\t':
        case '\v':
            forbidNone = preferBrace = true;
            break;
        case '\\':
            if (i + 1 == n) {
                requireEscape = true;
                break;
            }
            if (p[i + 1] == '\n') {
                requireEscape = true;
                ++i;
                break;
            }
            if (p[i + 1] == '{' || p[i + 1] == '}' || p[i + 1] == '\\')
                ++i;
            forbidNone = preferBrace = true;
            break;
        default:
            break;
        }
    }
    if (nesting != 0)
        requireEscape = true;
    Quoting quoting = Quoting::kBrace;
    if (requireEscape)
        quoting = Quoting::kEscape;
    else if (!forbidNone)
        quoting = Quoting::kNone;
    else if (preferEscape && !preferBrace)
        quoting = Quoting::kEscapeNoBraces;
    if (first && *p == '#' && quoting != Quoting::kEscape)
        quoting = Quoting::kBrace;
    return quoting;
}

void AppendQuoted(std::string& out, const char* p, std::size_t n, Quoting quoting, bool first)
{
    switch (quoting) {
    case Quoting::kNone:
        out.append(p, n);
        return;
    case Quoting::kBrace:
        out += '{';
        out.append(p, n);
        out += '}';
        return;
    case Quoting::kEscape:
    case Quoting::kEscapeNoBraces:
        break;
    }
    std::size_t i = 0;
    if (first && n > 0 && *p == '#') {
        out += "\\#";
        i = 1;
    }
    for (; i < n; ++i) {
        const char c = p[i];
        switch (c) {
        case ']':
        case '[':
        case '$':
        case ';':
        case ' ':
        case '\\':
        case '"':
            out += '\\';
            break;
        case '{':
        case '}':
            if (quoting == Quoting::kEscape)
                out += '\\';
            break;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\v': out += "\\v"; continue;
        default:
            break;
        }
        out += c;
    }
}

void AppendElement(std::string& out, const char* p, std::size_t n, bool first)
{
    AppendQuoted(out, p, n, ScanElement(p, n, first), first);
}

}  // namespace detail
}  // namespace tcl
