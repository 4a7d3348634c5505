#ifndef CPP_FILES_H
#define CPP_FILES_H

// Files, environment variables, the installation tree of the host program and
// temporary files. Failures are reported by the result; nothing raises.
// Path texts may use "/" or "\" as separators and may be enclosed in one pair
// of double quotes (they are read with cpp::toPath).

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/noncopyable.hpp>
#include <boost/tokenizer.hpp>

namespace cpp {

// Files. "Exists" means that the status query finds the path.

// True when the path exists and is a directory.
bool isDirectory(const boost::filesystem::path& path);
bool isDirectory(const std::string& text);
inline bool isDirectory(const char* text) { return isDirectory(std::string(text ? text : "")); }
// True when the path exists and is not a directory.
bool isFile(const boost::filesystem::path& path);
bool isFile(const std::string& text);
inline bool isFile(const char* text) { return isFile(std::string(text ? text : "")); }
// Creates every missing directory of the path; false when the path exists and
// is not a directory, or when creating fails.
bool ensureDirectory(const boost::filesystem::path& path);
// Creates every missing directory when the path does not exist; returns the path.
boost::filesystem::path ensureDirectoryPath(const boost::filesystem::path& path);
// Removes the file or the directory tree; true when anything was removed.
bool removeAll(const std::string& text);
// Renames when `from` exists and `to` does not; true when renamed.
bool renameFile(const std::string& from, const std::string& to);
// True when the file (not a directory) opens for reading; false for the empty text.
bool isReadable(const std::string& text);
// True when the file exists with read and write permission and is not read-only.
bool isReadWrite(const std::string& text);
// The read-only attribute: the owner's write permission is missing. A path that
// does not exist reports true.
bool isReadOnly(const std::string& text);
// Clear or set the owner's write permission, keeping the other permissions;
// true on success.
bool setReadOnly(const std::string& text);
bool clearReadOnly(const std::string& text);
// Removes one file (not a directory); true on success.
bool deleteFile(const std::string& text);
// Creates one directory level; true on success.
bool makeDirectory(const std::string& text);
// True when both files open and hold the same bytes to the end.
bool filesEqual(const std::string& a, const std::string& b);
// Appends the source's bytes to the target (created when missing); false when
// either does not open. A file appended to itself is doubled.
bool appendFile(const std::string& source, const std::string& target);
// The modification time in seconds; 0 when the file cannot be queried.
std::time_t fileTime(const boost::filesystem::path& path);
// Sets the access and the modification time; true on success.
bool setFileTime(const boost::filesystem::path& path, std::time_t time);
// The size in bytes; 0 when the file cannot be queried.
std::int64_t fileSize(const boost::filesystem::path& path);
// The modification time as a short text relative to now ("Today 10:15");
// empty when it is below 1.
std::string fileTimeText(const boost::filesystem::path& path);
// formatSize of the file's size; empty when the size is 0.
std::string fileSizeText(const boost::filesystem::path& path);
// '1 023 bytes', '1.00 KB', '1.50 MB': digits grouped by three with a space,
// two decimals rounded half up.
std::string formatSize(std::int64_t bytes);
// dir1 / name when dir1 is not empty and that file is readable, else the same
// for dir2, else dir3 / name whether or not it exists.
boost::filesystem::path findFileIn(const std::string& dir1, const std::string& dir2, const std::string& dir3,
                                   const std::string& name);
// The first executable regular file of that name in the directories of PATH
// (":" separated, empty entries skipped); the empty path when there is none.
boost::filesystem::path findInPath(const std::string& name);

// Temporary files.

// The first of $TMPDIR, $TMP, $TEMP, /tmp, /var/tmp and $HOME that is a
// directory with read and write permission, with "/" separators; empty when
// none qualifies.
std::string tempDirectory();
// Creates a new empty file of a unique name in tempDirectory() and returns its
// name with "/" separators; empty when no file could be created.
std::string tempFileName();

// Owns one file name; the file is made writable and removed when the owner goes.
class CTempFile : private boost::noncopyable {
public:
    CTempFile() = default;
    explicit CTempFile(const std::string& name) : m_name(name) {}
    ~CTempFile();

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

// Environment.

// The variable's value; empty when it is not set.
std::string getEnv(const std::string& name);
// False when the variable is not set (value untouched); otherwise stores the
// value without white space at either end.
bool getEnvTrimmed(const std::string& name, std::string& value);
// Sets the variable; an empty value removes it. True on success.
bool setEnv(const std::string& name, const std::string& value);
// Inserts every variable of the process with its name in upper case; keys
// already in the map keep their value. False when there is no environment.
bool readEnvironment(std::map<std::string, std::string>& environment);

// The value of one environment variable (empty when unset) and the pieces
// between its ":" separators, empty pieces skipped.
class CEnvList : private boost::noncopyable {
public:
    using Tokens = boost::tokenizer<boost::char_separator<char>>;
    using const_iterator = Tokens::iterator;

    explicit CEnvList(const char* name);

    const std::string& value() const { return m_value; }
    const_iterator begin() const { return m_tokens.begin(); }
    const_iterator end() const { return m_tokens.end(); }

private:
    std::string m_value;
    Tokens m_tokens;  // iterates over m_value
};

// The trimmed value of WDIR split at every ":" (empty pieces kept); empty when
// WDIR is not set or empty.
std::vector<std::string> workingDirectories();
// The file of the running program; the empty path when it cannot be had.
boost::filesystem::path executablePath();
// The running program's file name without its extension.
std::string executableName();
// The directory of the running program; the empty path when it cannot be had.
boost::filesystem::path executableDirectory();
// The program's directory above any "bin" levels, with "/" separators and a
// final "/"; computed once.
std::string installRoot();
boost::filesystem::path installRootPath();
// installRoot() + "tcl/" and + "doc/".
std::string tclDirectory();
std::string docDirectory();
// True when the file extension of $KTR_HOME is "ixz" or "ixn".
bool isPlatformTree();
// The trimmed $HOME as native text; computed again while it is empty.
std::string homeDirectory();
// The trimmed $USERPROFILE when set and not empty, else the home directory of
// the user's password entry (/home/<user> without one); created (one level)
// when missing; computed again while it is empty.
std::string userProfileDirectory();
// The name of the effective user from the password database, else $USER or
// $LOGNAME; empty when none is known; computed again while it is empty.
std::string getUserName();

}  // namespace cpp

#endif
