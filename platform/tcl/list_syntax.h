#ifndef TCL_LIST_SYNTAX_H
#define TCL_LIST_SYNTAX_H

// Tcl list syntax, one level at a time: splitting a text into element spans,
// backslash substitution, and quoting an element the way Tcl writes lists.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
// (if far away), so that reading one level of a nested text need not scan the
// levels inside. Only a brace a backslash escapes can not open an element, and
// a brace scan from an element's brace depends on nothing before it, so one
// pass serves every level.
class BraceIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Texts this short are scanned as they are read.
    static constexpr std::size_t kMinSize = 16 * 1024;

    static constexpr std::size_t kMaxSize = std::size_t(1) << 31;

    // For a buffer shorter than kMaxSize.
    BraceIndex(const char* p, std::size_t n);
    // The offset of the brace closing the one at offset open; kNone when it is
    // unmatched, closes near, or open holds no brace that can open an element.
    // spaced tells whether white space or the buffer's end follows the close.
    std::size_t Close(std::size_t open, bool& spaced) const;

private:
    PageVector<std::uint64_t> m_opens;  // a bit per byte: an open brace kept
    PageVector<std::uint32_t> m_rank;   // braces kept before each 64-byte block
    PageVector<std::uint32_t> m_close;  // per brace kept: distance to its close (0 if none) * 2 + spaced
};

// Bits set in x (x86-64 without POPCNT has no instruction for it).
inline std::uint32_t Ones(std::uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<std::uint32_t>((x * 0x0101010101010101ull) >> 56);
}

inline std::size_t BraceIndex::Close(std::size_t open, bool& spaced) const
{
    const std::size_t word = open / 64;
    if (word >= m_opens.size())
        return kNone;
    const std::uint64_t bit = std::uint64_t(1) << (open % 64);
    if (!(m_opens[word] & bit))
        return kNone;
    const std::uint32_t entry = m_close[m_rank[word] + Ones(m_opens[word] & (bit - 1))];
    spaced = entry & 1;
    return entry > 1 ? open + (entry >> 1) : kNone;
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

// A short text of bare words only, the common list of a keyword and its
// values, read with bit masks: bit i of starts (lasts) is set when text[i]
// is the first (last) byte of a word. False when the text is not such a one,
// or the sixty-four bytes ending at its end may not be read (lowest is the
// first byte that may be).
bool FindWords(const char* text, std::size_t n, const char* lowest, std::uint64_t& starts, std::uint64_t& lasts);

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
