#ifndef TCL_LIST_SYNTAX_H
#define TCL_LIST_SYNTAX_H

// Tcl list syntax, one level at a time: splitting a text into element spans,
// backslash substitution, and quoting an element the way Tcl writes lists.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/tcl/pages.h"

namespace tcl {
namespace detail {

// One element of a text: its bytes are [begin, begin + size) of the text.
struct Span {
    enum : std::uint8_t {
        kLiteral = 1,  // the bytes are the element's value (no substitution)
        kWord = 2,     // a bare word: read as a list it is itself, alone
    };
    std::size_t begin;
    std::size_t size;
    std::uint8_t flags;
};

// For a whole buffer, where each brace that can open a braced element closes
// (if far away) and how much white space follows, so that reading one level
// of a nested text need not scan, or even touch, the levels inside. Only a
// brace a backslash escapes can not open an element, and a brace scan from an
// element's brace depends on nothing before it, so one pass serves every level.
class BraceIndex {
public:
    // Texts this short are scanned as they are read.
    static constexpr std::size_t kMinSize = 16 * 1024;

    static constexpr std::size_t kMaxSize = std::size_t(1) << 31;

    // For a buffer shorter than kMaxSize.
    BraceIndex(const char* p, std::size_t n);
    // A brace that closes far away, as the index holds it.
    struct Far {
        std::size_t close;  // the offset of the closing brace
        unsigned spaces;    // white-space bytes after it, kManySpaces meaning at least so many
    };
    static constexpr unsigned kManySpaces = 255;
    // True when the brace at offset open is held (it can open an element and
    // closes far away); false for other offsets and unmatched braces.
    bool Find(std::size_t open, Far& far) const;

private:
    PageVector<std::uint64_t> m_opens;  // a bit per byte: an open brace kept
    PageVector<std::uint32_t> m_rank;   // braces kept before each 64-byte block
    PageVector<std::uint32_t> m_close;  // per brace kept: distance to its close (0 if none)
    PageVector<std::uint8_t> m_spaces;  // per brace kept: Far::spaces
};

#if defined(__x86_64__) && !defined(__POPCNT__)
// Whether this processor counts bits in one instruction: the baseline x86-64
// the library is built for lacks it, nearly every processor has it.
inline const bool kHasPopcnt = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}();
#endif

// Bits set in x.
inline std::uint32_t Ones(std::uint64_t x)
{
#if defined(__x86_64__) && !defined(__POPCNT__)
    if (kHasPopcnt) {
        std::uint64_t count;
        asm("popcntq %1, %0" : "=r"(count) : "rm"(x) : "cc");
        return static_cast<std::uint32_t>(count);
    }
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<std::uint32_t>((x * 0x0101010101010101ull) >> 56);
#else
    return static_cast<std::uint32_t>(__builtin_popcountll(x));
#endif
}

inline bool BraceIndex::Find(std::size_t open, Far& far) const
{
    const std::size_t word = open / 64;
    if (word >= m_opens.size())
        return false;
    const std::uint64_t bit = std::uint64_t(1) << (open % 64);
    if (!(m_opens[word] & bit))
        return false;
    const std::size_t kept = m_rank[word] + Ones(m_opens[word] & (bit - 1));
    const std::uint32_t distance = m_close[kept];
    if (distance == 0)
        return false;
    far.close = open + distance;
    far.spaces = m_spaces[kept];
    return true;
}

// A text inside a buffer: the buffer's index (if it has one) and the text's
// offset in it. The bytes before the text, down to the buffer's start, may be
// read too.
struct Indexed {
    const BraceIndex* index = nullptr;
    std::size_t offset = 0;
};

// The spans of one level: the first few in place, the rest on the heap.
class SpanBuffer {
public:
    // A new last span, to be filled in place.
    Span& Grow()
    {
        if (m_size < kInline)
            return m_inline[m_size++];
        ++m_size;
        m_more.emplace_back();
        return m_more.back();
    }
    void DropLast()
    {
        if (--m_size >= kInline)
            m_more.pop_back();
    }
    std::size_t size() const { return m_size; }
    const Span& operator[](std::size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
    // Calls visit(i, span) for each of the first count spans, in order.
    template <class Visit>
    void ForEach(std::size_t count, Visit visit) const
    {
        const std::size_t here = count < kInline ? count : kInline;
        for (std::size_t i = 0; i < here; ++i)
            visit(i, m_inline[i]);
        for (std::size_t i = here; i < count; ++i)
            visit(i, m_more[i - kInline]);
    }

private:
    static constexpr std::size_t kInline = 32;
    Span m_inline[kInline];
    std::vector<Span> m_more;
    std::size_t m_size = 0;
};

// Why a text is not a list; kOk when it is one.
enum class ListError { kOk, kOpenBrace, kOpenQuote, kAfterBrace, kAfterQuote };

// Tcl's list white space.
constexpr bool IsListSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

#ifdef __SSE2__
// Bit i set when byte i of v is list white space.
inline unsigned SpaceMask(__m128i v)
{
    const __m128i controls = _mm_sub_epi8(v, _mm_set1_epi8('\t'));  // \t to \r become 0 to 4
    const __m128i isControl = _mm_cmpeq_epi8(_mm_min_epu8(controls, _mm_set1_epi8(4)), controls);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), isControl)));
}
#endif

// A short text of bare words only, the common list of a keyword and its
// values, read with bit masks: bit i of starts (lasts) is set when text[i]
// is the first (last) byte of a word. False when the text is not such a one,
// or the sixty-four bytes ending at its end may not be read (lowest is the
// first byte that may be).
inline bool FindWords(const char* text, std::size_t n, const char* lowest, std::uint64_t& starts, std::uint64_t& lasts)
{
#ifdef __SSE2__
    const char* end = text + n;
    // As few sixteen-byte loads as cover the text.
    const std::size_t chunks = (n + 15) / 16;
    if (n == 0 || n > 64 || std::size_t(end - lowest) < 16 * chunks)
        return false;
    const char* window = end - 16 * chunks;
    std::uint64_t space = 0;
    std::uint64_t special = 0;
    for (std::size_t k = 0; k < chunks; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16 * k));
        const __m128i quoting = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('{')), _mm_cmpeq_epi8(v, _mm_set1_epi8('}'))),
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
        space |= std::uint64_t(SpaceMask(v)) << (16 * k);
        special |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(quoting))) << (16 * k);
    }
    // Bit i now stands for text[i].
    space >>= 16 * chunks - n;
    special >>= 16 * chunks - n;
    if (special)
        return false;
    const std::uint64_t inText = n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
    const std::uint64_t word = ~space & inText;
    starts = word & ~(word << 1);
    lasts = word & ~(word >> 1);
    return true;
#else
    (void)text, (void)n, (void)lowest, (void)starts, (void)lasts;
    return false;
#endif
}

// Calls visit(span) for each word FindWords found, in order.
template <class Visit>
void ForEachWord(std::uint64_t starts, std::uint64_t lasts, Visit visit)
{
    while (starts) {
        const unsigned first = static_cast<unsigned>(__builtin_ctzll(starts));
        const unsigned last = static_cast<unsigned>(__builtin_ctzll(lasts));
        visit(Span{first, std::size_t(last - first + 1), Span::kLiteral | Span::kWord});
        starts &= starts - 1;
        lasts &= lasts - 1;
    }
}

// Byte classes for the loops that read bare words and white space: a bare
// word ends at white space and changes its value at a backslash.
enum : std::uint8_t { kSpaceClass = 1, kBackslashClass = 2 };
struct ByteClasses {
    std::uint8_t of[256] = {};
    constexpr ByteClasses()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = IsListSpace(static_cast<unsigned char>(c)) ? kSpaceClass : c == '\\' ? kBackslashClass : 0;
    }
};
inline constexpr ByteClasses kClasses;

inline std::uint8_t ClassOf(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }

// Appends the spans of the elements of text [p, p + n) to spans; on a syntax
// error returns the reason (spans then hold the elements before it).
ListError SplitList(const char* p, std::size_t n, SpanBuffer& spans, Indexed indexed = Indexed());

// Reads only the first count elements of text [p, p + n) into spans: how many
// there were before the end or a syntax error.
std::size_t ReadElements(const char* p, std::size_t n, Span* spans, std::size_t count, Indexed indexed = Indexed());

// Appends the value of an element that is not literal (backslash substitution).
void AppendCollapsed(std::string& out, const char* p, std::size_t n);

// Tcl's message for a list syntax error.
const char* ListErrorText(ListError error);

// How Tcl writes one element of a list; `first` says whether it opens the list
// (a leading # is quoted there only).
enum class Quoting : std::uint8_t { kNone, kBrace, kEscape, kEscapeNoBraces };
Quoting ScanElement(const char* p, std::size_t n, bool first);
// Appends element [p, p + n) written with the quoting ScanElement chose.
void AppendElement(std::string& out, const char* p, std::size_t n, bool first);
// Appends [p, p + n) with the given quoting (kNone copies).
void AppendQuoted(std::string& out, const char* p, std::size_t n, Quoting quoting, bool first);

}  // namespace detail
}  // namespace tcl

#endif
