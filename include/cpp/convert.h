#ifndef CPP_CONVERT_H
#define CPP_CONVERT_H

// Text and number conversions, case-insensitive and natural comparison,
// Tcl list quoting and wildcard matching.

#include <cstddef>
#include <string>

namespace cpp {

// ---- Numbers from text (never fail: no number gives 0) ----

// Leading decimal number of the text (atoi rules); 0 when there is none.
// Values beyond the range of int saturate at its limits.
int toInt(const std::string& text);
// The same with atol.
long toLong(const std::string& text);
// The same unsaturated, as strtoll reads it.
long long toLongLong(const std::string& text);
// Leading floating-point number (atof rules); 0.0 when there is none.
double toDouble(const std::string& text);
// The longest decimal number (sign, digits, fraction, exponent) after leading
// white space; 0.0 when the text does not begin with one.
double readDouble(const std::string& text);
// "true"/"false" in any case; any other text is toInt(text) != 0.
bool toBool(const std::string& text);

// ---- Text from numbers ----

std::string toString(int value);
std::string toString(long value);
std::string toString(unsigned int value);
std::string toString(unsigned long value);
std::string toString(long long value);
std::string toString(unsigned long long value);
std::wstring toWString(int value);
// Fixed notation with six decimals: 2.5 gives "2.500000".
std::string toString(double value);
// "true" or "false".
std::string toString(bool value);
// Fixed notation with exactly `decimals` decimals and at least one digit
// before the point; 0 decimals leaves a trailing "." ("13.").
std::string formatFixed(double value, int decimals);
// formatFixed with 10 decimals, trailing zeros and then a trailing "." removed.
std::string formatCompact(double value);

// ---- Tests on text and characters ----

// Not empty, only digits and "-" (anywhere, any number).
bool isIntegerText(const std::string& text);
// Not empty, only digits, "-" and ".".
bool isNumberText(const std::string& text);
// "true" or "false" in any case, or isIntegerText.
bool isBoolText(const std::string& text);
// A letter, a digit or "_"; false for values outside the byte range.
bool isIdentifierChar(int c);
bool isAscii(unsigned value);
// One of ( ) < > [ ] { }.
bool isBracketChar(char c);

// ---- Case-insensitive comparison ----

// Compares with ASCII letters folded to lower case, as unsigned bytes.
// Negative, 0 or positive; a text that is a prefix of the other is the smaller.
// A null pointer counts as the empty text.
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

// Equal after lower-case folding of ASCII letters.
bool charEqualNoCase(char a, char b);
// Exact when caseSensitive, else equal after upper-case folding.
bool charEqual(char a, char b, bool caseSensitive);
// As charEqualNoCase, and "/" equals "\".
bool pathCharEqualNoCase(char a, char b);

// ---- Natural order ----

// Orders names by their trailing number: "PIN2" before "PIN10", "N(9)"
// before "N(10)"; otherwise as compareNoCase.
int compareNatural(const std::string& a, const std::string& b);
// Positions of the digits that end the text (one closing bracket may follow);
// both npos when there are none.
void findTrailingNumber(const std::string& text, std::size_t& first, std::size_t& last);
// Case-insensitive comparison of the first na characters of a with the first
// nb of b; with equal common characters the longer prefix is the greater.
int comparePrefixNoCase(const std::string& a, std::size_t na, const std::string& b, std::size_t nb);
// Orders texts with numbers anywhere by value: "file2.9" before "file2.10".
int compareAlphaNum(const std::string& a, const std::string& b, bool caseSensitive);

// ---- Tcl list quoting ----

// The text written so that a Tcl list parser reads it as exactly one element:
// unchanged, in braces, or in backslash form.
std::string quoteListElement(const std::string& text);
// The backslash form of a list element.
std::string escapeListElement(const std::string& text);

// ---- Wildcards ----

// True when the text matches one of the comma-separated alternatives of the
// pattern ("*", "?", "[a-z]" classes; no negation, no escapes).
bool matchWildcard(const std::string& pattern, const std::string& text, bool caseSensitive);

}  // namespace cpp

#endif
