#ifndef TCL_LIST_SYNTAX_H
#define TCL_LIST_SYNTAX_H

// Tcl list syntax, one level at a time: splitting a text into element spans,
// backslash substitution, and quoting an element the way Tcl writes lists.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// Why a text is not a list; kOk when it is one.
enum class ListError { kOk, kOpenBrace, kOpenQuote, kAfterBrace, kAfterQuote };

// Tcl's list white space.
inline bool IsListSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Appends the spans of the elements of text [p, p + n) to spans; on a syntax
// error returns the reason (spans then hold the elements before it).
ListError SplitList(const char* p, std::size_t n, std::vector<Span>& spans);

// The element at index of text [p, p + n), reading only that far: false when
// there is none or the text up to its end is not list syntax.
bool ElementAt(const char* p, std::size_t n, std::size_t index, Span& span);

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
