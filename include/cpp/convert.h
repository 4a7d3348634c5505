#ifndef CPP_CONVERT_H
#define CPP_CONVERT_H

// Text and number conversions, case-insensitive and natural comparison,
// Tcl list quoting and wildcard matching.

#include <string>

namespace cpp {

// Leading decimal number of the text (atoi rules); 0 when there is none.
int toInt(const std::string& text);
// The same with atol.
long toLong(const std::string& text);

std::string toString(int value);
std::string toString(long value);
std::string toString(unsigned int value);

// Compares with ASCII letters folded to lower case, as unsigned bytes.
int compareNoCase(const std::string& a, const std::string& b);
bool equalNoCase(const std::string& a, const std::string& b);

}  // namespace cpp

#endif
