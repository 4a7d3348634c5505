#ifndef CPP_TEXTEDIT_H
#define CPP_TEXTEDIT_H

// Text edits, reading lines, short date texts and file-name checks.

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace cpp {

// ---- Text edits ----

// Every character through the runtime's tolower / toupper.
std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);
// Without leading, trailing or both kinds of white space.
std::string trimLeft(const std::string& text);
std::string trimRight(const std::string& text);
std::string trim(const std::string& text);
// Trims in place, then drops a leading and then a trailing double quote,
// each on its own.
void trimUnquote(std::string& text);

// Appends the pieces between the separators, empty ones included; nothing for
// an empty text. Returns the size of the list afterwards.
int split(std::vector<std::string>& out, const std::string& text, char sep);
// Appends the elements to *out with sep between them; nothing when out is null.
void join(std::string* out, const std::vector<std::string>& list, char sep);

// Position of the first case-insensitive occurrence of needle, or -1; an empty
// needle is found at 0. A null pointer counts as the empty text.
int findNoCase(const std::string& haystack, const std::string& needle);
int findNoCase(const char* haystack, const std::string& needle);
int findNoCase(const std::string& haystack, const char* needle);
int findNoCase(const char* haystack, const char* needle);

// A copy without any occurrence of c.
std::string withoutChar(const std::string& text, char c);
// Removes every occurrence of c from *text (nothing when null).
void withoutChar(std::string* text, char c);
// Removes every occurrence of c; returns how many went.
int removeChar(std::string& text, char c);

// Sets out to the parts before and after the first sep (the whole text goes to
// first without one). Returns the number of non-empty parts.
int splitAt(std::pair<std::string, std::string>& out, const std::string& text, char sep);

// Replaces the first occurrence of pattern, searching from the start, again
// and again until none is left; an empty pattern changes nothing. Two kinds of
// rewriting never end, and for them each occurrence in the text is instead
// replaced once, left to right, the search going on after the inserted text: a
// replacement that holds the pattern (when the text holds it), and a rewriting
// that comes round to where it was, with what is still to search and the
// matches under way at the point of search as before and only more text
// around them ("aab" with "ab" by "bbaa" comes back as "bb" "aab" "aa").
// A replacement costs its own length, not a search of the whole text. A
// rewriting that grows for ever without coming round cannot be told from a
// long one that ends: it stops when memory runs out (std::bad_alloc).
std::string replaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement);

// Without newline and carriage-return characters.
std::string removeLineBreaks(const std::string& text);
// The same on *text in place (nothing when null).
void removeLineBreaks(std::string* text);

// Without a leading "~".
std::string stripTilde(const std::string& text);
// The characters between a leading and a trailing double quote; unchanged
// unless the text both starts and ends with one ('"' alone gives '').
std::string stripQuotes(const std::string& text);
// Enclosed in double quotes; the empty text stays empty.
std::string addQuotes(const std::string& text);
// Fill characters in front up to width; unchanged when already that long.
std::string padLeft(const std::string& text, int width, char fill);

// Reads one line of at most 4095 characters (a longer line comes in pieces)
// without its trailing newlines and carriage returns. False at the end of the
// file, on a read error or for a null file; out is then untouched.
bool readLine(std::string& out, std::FILE* file);

// floor(x + 0.5).
double roundHalfUp(double x);

// ---- Times and dates (seconds of time_t, local time) ----

std::time_t secondsBetween(std::time_t from, std::time_t to);
// Whole minutes, truncated toward zero.
std::time_t minutesBetween(std::time_t from, std::time_t to);
// Midnights between the two local times, from whole minutes corrected by the
// local hours; -1 when from is later than to.
int daysBetween(std::time_t from, std::time_t to);
// "Today HH:MM", "Yesterday HH:MM" or "YYYY-mm-dd HH:MM", relative to now.
std::string formatRelativeTime(std::time_t time);
// The same relative to the given current time.
std::string formatRelativeTime(std::time_t time, std::time_t now);
// The current local date as "Mar 05 2009".
std::string currentDateText();
// Suspends the calling thread.
void sleep(unsigned milliseconds);

// ---- File-name and path-text checks (text only) ----

// None of \ / < > : " | ? * TAB newline.
bool isValidFileName(const std::string& text);
// False for the nine characters " * / : < > ? \ | (TAB and newline pass).
bool isValidFileNameChar(char c);
// A drive ("C:") or network ("\\") start, then segments separated by "/" or
// "\" that are valid file names; a final separator is allowed.
bool isValidPath(const std::string& text);

}  // namespace cpp

#endif
