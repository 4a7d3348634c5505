#ifndef CPP_TEXTEDIT_H
#define CPP_TEXTEDIT_H

// Text edits, reading lines, short date texts and file-name checks.

#include <string>

namespace cpp {

// The characters between a leading and a trailing double quote; unchanged
// unless the text both starts and ends with one ('"' alone gives '').
std::string stripQuotes(const std::string& text);

// False for the nine characters " * / : < > ? \ | (TAB and newline pass).
bool isValidFileNameChar(char c);

}  // namespace cpp

#endif
