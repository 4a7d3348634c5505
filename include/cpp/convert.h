#ifndef CPP_CONVERT_H
#define CPP_CONVERT_H

// Text and number conversions, case-insensitive and natural comparison,
// Tcl list quoting and wildcard matching.

#include <string>

namespace cpp {

// Leading decimal number of the text (atoi rules); 0 when there is none.
// Values beyond the range of int saturate at its limits.
int toInt(const std::string& text);
// The same with atol.
long toLong(const std::string& text);

std::string toString(int value);
std::string toString(long value);
std::string toString(unsigned int value);

// Compares with ASCII letters folded to lower case, as unsigned bytes.
// Negative, 0 or positive; a text that is a prefix of the other is the smaller.
int compareNoCase(const std::string& a, const std::string& b);
int compareNoCase(const char* a, const std::string& b);
int compareNoCase(const std::string& a, const char* b);
int compareNoCase(const char* a, const char* b);
int compareNoCase(const std::wstring& a, const std::wstring& b);
int compareNoCase(const wchar_t* a, const std::wstring& b);
int compareNoCase(const std::wstring& a, const wchar_t* b);
int compareNoCase(const wchar_t* a, const wchar_t* b);

// compareNoCase gives 0.
bool equalNoCase(const std::string& a, const std::string& b);
bool equalNoCase(const char* a, const std::string& b);
bool equalNoCase(const std::string& a, const char* b);
bool equalNoCase(const char* a, const char* b);
bool equalNoCase(const std::wstring& a, const std::wstring& b);
bool equalNoCase(const wchar_t* a, const std::wstring& b);
bool equalNoCase(const std::wstring& a, const wchar_t* b);
bool equalNoCase(const wchar_t* a, const wchar_t* b);

}  // namespace cpp

#endif
