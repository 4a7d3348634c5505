#include "platform/tcl/list_syntax.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The brace closing the one before begin, found by scanning; null when unmatched.
const char* ScanBraces(const char* p, const char* end)
{
    int depth = 1;
#ifdef __SSE2__
    // Sixteen bytes at a time, looking only at braces and backslashes.
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('{')), _mm_cmpeq_epi8(v, _mm_set1_epi8('}'))),
            _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')))));
        if (!mask) {
            p += 16;
            continue;
        }
        const char* at = p + __builtin_ctz(mask);
        if (*at == '{') {
            ++depth;
        } else if (*at == '}') {
            if (--depth == 0)
                return at;
        } else {
            at += Backslash(at, end - at, nullptr) - 1;
        }
        p = at + 1;
    }
#endif
    for (; p != end; ++p) {
        const char c = *p;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return p;
        } else if (c == '\\') {
            p += Backslash(p, end - p, nullptr) - 1;
        }
    }
    return nullptr;
}

// The first byte at or after p that is not white space, or end. Bytes from
// lowest on may be read.
inline const char* SkipSpace(const char* p, const char* end, const char* lowest)
{
    // Most elements are parted by one space.
    if (p == end || ClassOf(*p) != kSpaceClass)
        return p;
    if (++p == end || ClassOf(*p) != kSpaceClass)
        return p;
#ifdef __SSE2__
    {
        while (end - p >= 16) {
            const unsigned other = ~SpaceMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) & 0xFFFF;
            if (other)
                return p + __builtin_ctz(other);
            p += 16;
        }
        // The last bytes: the sixteen ending at end, those before p left out.
        if (p != end && end - lowest >= 16) {
            const unsigned other = (~SpaceMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16))) & 0xFFFF) >>
                                   (16 - (end - p));
            return other ? p + __builtin_ctz(other) : end;
        }
    }
#endif
    while (p != end && ClassOf(*p) == kSpaceClass)
        ++p;
    return p;
}

// The first white space or backslash at or after p, or end.
inline const char* SkipWord(const char* p, const char* end, const char* lowest)
{
#ifdef __SSE2__
    auto stops = [](const char* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return SpaceMask(v) | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
    };
    // Sixteen bytes at a time while they lie inside the text.
    while (end - p >= 16) {
        if (const unsigned mask = stops(p))
            return p + __builtin_ctz(mask);
        p += 16;
    }
    // The last bytes: the sixteen ending at end, those before p left out.
    if (p != end && end - lowest >= 16) {
        const unsigned mask = stops(end - 16) >> (16 - (end - p));
        return mask ? p + __builtin_ctz(mask) : end;
    }
#endif
    while (p != end && ClassOf(*p) == 0)
        ++p;
    return p;
}

// Reads the element that starts at `at` (not white space) and moves `at` past
// it and the white space that follows.
inline __attribute__((always_inline)) ListError ReadElement(const char* text, const char*& at, const char* end, Span& span, Indexed indexed)
{
    const char* p = at;
    const char* lowest = text - indexed.offset;
    BraceIndex::Far far;
    // A brace the index holds is read from the index alone: the bytes of a
    // long element and those after it are left for when a reader gets there,
    // so that the text is read in order.
    if (indexed.index && indexed.index->Find(indexed.offset + std::size_t(p - text), far) &&
        far.close - indexed.offset < std::size_t(end - text)) {
        const char* close = text + (far.close - indexed.offset);
        span = {std::size_t(p + 1 - text), std::size_t(close - p - 1), Span::kLiteral};
        p = close + 1;
        if (p == end) {
            at = end;
            return ListError::kOk;
        }
        // Inside the buffer, so not at its end: white space must follow.
        if (far.spaces == 0)
            return ListError::kAfterBrace;
        if (far.spaces == BraceIndex::kManySpaces)
            at = SkipSpace(p, end, lowest);
        else
            at = std::size_t(end - p) <= far.spaces ? end : p + far.spaces;
        return ListError::kOk;
    }
    if (*p == '{') {
        // Not in the index, or closing past this text's end: the scan decides.
        const char* begin = p + 1;
        const char* close = ScanBraces(begin, end);
        if (!close)
            return ListError::kOpenBrace;
        span = {std::size_t(begin - text), std::size_t(close - begin), Span::kLiteral};
        p = close + 1;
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
        for (;;) {
            p = SkipWord(p, end, lowest);
            if (p == end || ClassOf(*p) == kSpaceClass)
                break;
            flags = 0;
            p += Backslash(p, end - p, nullptr);
        }
        span = {std::size_t(begin - text), std::size_t(p - begin), flags};
    }
    at = SkipSpace(p, end, lowest);
    return ListError::kOk;
}

}  // namespace

ListError SplitList(const char* text, std::size_t n, SpanBuffer& spans, Indexed indexed)
{
    const char* end = text + n;
    const char* p = SkipSpace(text, end, text - indexed.offset);
    while (p != end) {
        const ListError error = ReadElement(text, p, end, spans.Grow(), indexed);
        if (error != ListError::kOk) {
            spans.DropLast();
            return error;
        }
    }
    return ListError::kOk;
}

std::size_t ReadElements(const char* text, std::size_t n, Span* spans, std::size_t count, Indexed indexed)
{
    const char* end = text + n;
    const char* p = SkipSpace(text, end, text - indexed.offset);
    std::size_t i = 0;
    for (; i < count && p != end; ++i) {
        if (ReadElement(text, p, end, spans[i], indexed) != ListError::kOk)
            break;
    }
    return i;
}

namespace {

// Records the braces into the index, in text order. Only braces that close
// far away are kept; the short rest are scanned when read, which costs less
// than remembering them. A kept brace's place among the kept ones is known
// when it closes: every kept brace that opened before it either closed before
// it opened or is still open around it, and those around it close further
// away, so they are kept too (or never close, and are kept as unmatched).
struct BraceMatcher {
    static constexpr std::uint32_t kFar = 64;

    PageVector<std::uint64_t>& opens;
    PageVector<std::uint32_t>& close;
    PageVector<std::uint8_t>& spaces;
    const char* p;
    std::size_t n;
    struct Pending {
        std::uint32_t at;      // its offset
        std::uint32_t before;  // kept braces closed before it opened
    };
    std::vector<Pending> open;
    std::uint32_t closedKept = 0;

    void Keep(std::size_t ordinal, std::uint32_t at, std::uint32_t distance, std::uint8_t after)
    {
        if (ordinal >= close.size()) {
            close.resize(std::max(ordinal + 1, 2 * close.size()));
            spaces.resize(close.size());
        }
        close[ordinal] = distance;
        spaces[ordinal] = after;
        opens[at / 64] |= std::uint64_t(1) << (at % 64);
    }

    void Open(std::size_t i) { open.push_back({static_cast<std::uint32_t>(i), closedKept}); }

    void Close(std::size_t i)
    {
        if (open.empty())
            return;
        const Pending brace = open.back();
        open.pop_back();
        const std::uint32_t distance = static_cast<std::uint32_t>(i) - brace.at;
        if (distance < kFar)
            return;
        std::size_t after = 0;
        while (after < BraceIndex::kManySpaces && i + 1 + after < n &&
               IsListSpace(static_cast<unsigned char>(p[i + 1 + after])))
            ++after;
        Keep(brace.before + open.size(), brace.at, distance, static_cast<std::uint8_t>(after));
        ++closedKept;
    }

    void Finish()
    {
        for (std::size_t depth = 0; depth < open.size(); ++depth)
            Keep(open[depth].before + depth, open[depth].at, 0, 0);
    }
};

}  // namespace

BraceIndex::BraceIndex(const char* p, std::size_t n) : m_opens(n / 64 + 1), m_rank(n / 64 + 1)
{
    BraceMatcher matcher{m_opens, m_close, m_spaces, p, n, {}};
    matcher.open.reserve(256);
    std::size_t i = 0;
    bool escaped = false;  // a backslash escapes the next byte
#ifdef __SSE2__
    // Sixty-four bytes at a time: masks of the braces and backslashes in them.
    for (; i + 64 <= n; i += 64) {
        std::uint64_t opens = 0, closes = 0, backslashes = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * k));
            auto mask = [&](char c) {
                return std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)))))
                       << (16 * k);
            };
            opens |= mask('{');
            closes |= mask('}');
            backslashes |= mask('\\');
        }
        std::uint64_t braces = opens | closes;
        if (escaped) {
            braces &= ~std::uint64_t(1);
            backslashes &= ~std::uint64_t(1);
            escaped = false;
        }
        if (backslashes) {
            // Rare: take the escapes in order, each hiding the byte after it.
            std::uint64_t hidden = 0;
            for (std::uint64_t rest = backslashes; rest;) {
                const unsigned k = static_cast<unsigned>(__builtin_ctzll(rest));
                if (k == 63) {
                    escaped = true;
                    break;
                }
                const std::uint64_t next = std::uint64_t(1) << (k + 1);
                hidden |= next;
                rest &= ~(next | (next >> 1));
            }
            braces &= ~hidden;
        }
        while (braces) {
            const unsigned k = static_cast<unsigned>(__builtin_ctzll(braces));
            braces &= braces - 1;
            if ((opens >> k) & 1)
                matcher.Open(i + k);
            else
                matcher.Close(i + k);
        }
    }
#endif
    for (; i < n; ++i) {
        if (escaped)
            escaped = false;
        else if (p[i] == '\\')
            escaped = true;
        else if (p[i] == '{')
            matcher.Open(i);
        else if (p[i] == '}')
            matcher.Close(i);
    }
    matcher.Finish();
    std::uint32_t count = 0;
    for (std::size_t w = 0; w < m_opens.size(); ++w) {
        m_rank[w] = count;
        count += Ones(m_opens[w]);
    }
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

namespace {

// The bytes that matter to how an element is quoted.
struct QuotingBytes {
    bool special[256] = {};
    constexpr QuotingBytes()
    {
        for (unsigned char c : "{}[]$;\" \f\n\r\t\v\\")
            special[c] = true;
        special[0] = false;
    }
};
constexpr QuotingBytes kQuotingBytes;

}  // namespace

Quoting ScanElement(const char* p, std::size_t n, bool first)
{
    if (n == 0)
        return Quoting::kBrace;
    // Most elements are plain words.
    std::size_t plain = 0;
    while (plain < n && !kQuotingBytes.special[static_cast<unsigned char>(p[plain])])
        ++plain;
    if (plain == n)
        return first && *p == '#' ? Quoting::kBrace : Quoting::kNone;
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
