#ifndef UTIL_DETAIL_CHARS_H
#define UTIL_DETAIL_CHARS_H

// Character classes and small text helpers shared by the text, path and
// colour sources.

#include <cctype>
#include <string>

namespace cpp {
namespace detail {

// The runtime's classes in the default locale; bytes above 127 are passed as
// unsigned values, which the classifiers require.
inline bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
inline bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
inline bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// "/" and "\" both separate the components of a path text.
inline bool isPathSeparator(char c) { return c == '/' || c == '\\'; }

// A missing C text counts as the empty text.
template <class Ch>
std::basic_string<Ch> textOf(const Ch* s)
{
    return s ? std::basic_string<Ch>(s) : std::basic_string<Ch>();
}

}  // namespace detail
}  // namespace cpp

#endif
