#ifndef CPP_PATH_H
#define CPP_PATH_H

// Path texts and path objects: conversions, taking paths apart, and stored
// paths made relative to a reference file and absolute again.
// Both "/" and "\" separate the components of a path text; path objects and
// native texts use "/".

#include <string>

#include <boost/filesystem/path.hpp>

namespace cpp {

// Path texts; the file system is not asked.

// Every "/" replaced by "\".
std::string toBackslashes(const std::string& text);
// Every "\" replaced by "/".
std::string toSlashes(const std::string& text);
// "/" appended unless the text ends in a separator; the empty text gives "/".
std::string appendSlash(const std::string& text);
// The text before its last "." (searched over the whole text); the whole text
// when it has none.
std::string removeExtension(const std::string& text);
// The characters after the last "."; empty when there is none.
std::string getExtension(const std::string& text);
// From the last "." on, the dot included; empty when there is none.
std::string getDottedExtension(const std::string& text);
// removeExtension(text), then "." unless the extension is empty or starts with
// one, then the extension.
std::string replaceExtension(const std::string& text, const std::string& extension);
// The text itself: there are no short (8.3) names here.
std::string shortPathName(const std::string& text);
// True for a text starting with "/", with two backslashes, or with a drive
// letter and ":".
bool isAbsolutePathText(const std::string& text);
// True when the text starts with "..".
bool startsWithDotDot(const std::string& text);
// True for "/" and "\".
bool isSeparator(char c);
// Removes and returns the part before the first separator (the separator goes
// too); without one the whole text is returned and the text becomes empty.
std::string popFirstComponent(std::string& text);
// One "../" more than the text has components ('' gives '../').
std::string upLevels(const std::string& text);
// The text with native separators, through a path object.
std::string nativeText(const std::string& text);

// Path objects.

// A path from the text after one pair of enclosing double quotes is removed;
// "\" is read as a separator, and "//" alone is the root directory.
boost::filesystem::path toPath(const std::string& text);
// The same; a null pointer gives the empty path.
boost::filesystem::path toPath(const char* text);
// The path's text with native separators.
std::string toNativeString(const boost::filesystem::path& path);
// The parent path; a parent whose text is exactly "_" gives the empty path.
boost::filesystem::path dirOf(const boost::filesystem::path& path);
// p when it is absolute; else base / p when base is an existing directory,
// else dirOf(base) / p. Failing file-system queries count as "not a directory".
boost::filesystem::path combine(const boost::filesystem::path& p, const boost::filesystem::path& base);
// The text of the last element.
std::string fileNameOf(const boost::filesystem::path& path);
// The file name's characters after its last "."; empty when there is none.
std::string extensionOf(const boost::filesystem::path& path);
// The file name without its last "." and what follows.
std::string stemOf(const boost::filesystem::path& path);
// The file name of toPath(text).
std::string fileNameText(const std::string& text);
// The file name of toPath(text) without its extension.
std::string baseNameText(const std::string& text);
// The native text of dirOf(toPath(text)).
std::string dirText(const std::string& text);
// The path unchanged when its native text has an extension; otherwise with the
// extension added.
boost::filesystem::path addDefaultExtension(const boost::filesystem::path& path, const std::string& extension);
// The path without "." and ".." elements, each ".." taking away the element
// before it; root elements are never taken away.
boost::filesystem::path normalizePath(const boost::filesystem::path& path);

// A stored path made absolute against the directory of the reference file (the
// current directory when it has none), which need not exist: "./x" and "../x"
// are put under that directory ("../x" without "." and ".." elements), other
// relative texts are completed against it, and texts with a root directory
// come back unchanged. Errors of the current-directory query or of the
// completion pass to the caller.
std::string makeAbsolutePath(const std::string& text, const std::string& referenceFile);
// The path of the text relative to the directory of the reference file (the
// current directory when it has none), as "./..." or "../...", both taken
// without "." and ".." elements, so that makeAbsolutePath reads the result back
// as the path. The text comes back unchanged when it is empty, when either is
// not absolute, when their root names differ, or when insideOnly is set and
// the path lies outside.
std::string makeRelativePath(const std::string& text, const std::string& referenceFile, bool insideOnly);

// Appends the component as one more element, each character that a file name
// may not hold replaced by "_"; an empty component appends nothing.
void appendSanitized(boost::filesystem::path& path, const std::string& component);

}  // namespace cpp

#endif
