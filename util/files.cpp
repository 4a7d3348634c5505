/*
 * Answers questions about files, directories, the environment and the current user through POSIX
 * calls and Boost.Filesystem, and as a rule reports failure through the return value (false, 0, or
 * an empty text or path). toPath and osName turn path texts into the names handed to the system.
 * Directory lookups build on each other: the executable's location gives the install root, while
 * environment variables and the password entry give the user's directories, and those answers are
 * kept after the first success.
 */
#include <cpp/files.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <boost/filesystem/operations.hpp>
#include <boost/regex.hpp>

#include <cpp/path.h>
#include <cpp/textedit.h>

extern char** environ;

namespace fs = boost::filesystem;

namespace cpp {

namespace {

// Directory lists in environment variables (PATH, WDIR) are ":" separated here.
const char cListSeparator = ':';

// char_separator drops empty pieces by default, so "a::b" yields a and b, and an empty PATH entry
// is passed over.
boost::char_separator<char> listPieces()
{
    return boost::char_separator<char>(std::string(1, cListSeparator).c_str());
}

// The name handed to the system for a path text.
std::string osName(const std::string& text)
{
    return toPath(text).string();
}

bool statOf(const std::string& text, struct stat& st)
{
    return ::stat(osName(text).c_str(), &st) == 0;
}

bool isExecutableFile(const fs::path& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool setOwnerWrite(const std::string& text, bool writable)
{
    struct stat st;
    if (!statOf(text, st))
        return false;
    // Only the owner's bit changes. Removing it turns 0100644 into 0100444, and the mask in the
    // chmod call drops the file type, leaving 0444.
    const mode_t mode = writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~static_cast<mode_t>(S_IWUSR));
    return ::chmod(osName(text).c_str(), mode & 07777) == 0;
}

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// Opens a file with fopen; directories, which POSIX lets fopen open, count as
// failing to open.
File openFile(const std::string& text, const char* mode)
{
    File file(std::fopen(osName(text).c_str(), mode), &std::fclose);
    struct stat st;
    if (file && (::fstat(fileno(file.get()), &st) != 0 || S_ISDIR(st.st_mode)))
        file.reset();
    return file;
}

// Digits in groups of three from the right, separated by a space.
std::string grouped(std::int64_t value)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64 value, whose positive
    // counterpart does not fit the signed type.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the number of digits left is a multiple of three: 1234567 gets one
        // at i = 1 and i = 4, giving 1 234 567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ' ';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string twoDecimals(double value)
{
    const bool negative = value < 0;
    double whole = std::floor(std::fabs(value));
    int cents = static_cast<int>(std::floor((std::fabs(value) - whole) * 100 + 0.5));
    // Rounding can reach a full unit: 1.999 gives whole 1 and cents 100, which becomes 2.00.
    if (cents >= 100) {
        whole += 1;
        cents -= 100;
    }
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, "%02d", cents);
    return (negative ? "-" : "") + grouped(static_cast<std::int64_t>(whole)) + "." + fraction;
}

// "%NAME%" somewhere in the text replaced by the trimmed value of NAME.
std::string expandVariable(const std::string& text)
{
    // The leading group is greedy, so with several pairs the last is taken: in %A%/%B% only %B% is
    // replaced.
    static const boost::regex pattern("^(?:.*)?(%(.*)%)(?:.*)?$", boost::regex::perl);
    boost::smatch match;
    if (!boost::regex_match(text, match, pattern))
        return text;
    std::string value;
    // An unset variable leaves value empty, so the marker simply disappears; tempDirectory relies
    // on this to skip such candidates.
    getEnvTrimmed(match[2].str(), value);
    return std::string(text.begin(), match[1].first) + value + std::string(match[1].second, text.end());
}

// The answer kept in `cache`; computed while it is empty.
template <typename Compute>
std::string cached(std::string& cache, Compute compute)
{
    // An empty answer is not remembered, so a failed lookup is tried again on the next call.
    if (cache.empty())
        cache = compute();
    return cache;
}

struct SUserEntry {
    std::string name;
    std::string home;
};

// The password entry of the effective user; empty fields when there is none.
SUserEntry userEntry()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    for (;;) {
        struct passwd entry;
        struct passwd* found = nullptr;
        const int rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the buffer was too small; it doubles until it holds at least 1 MiB, then
        // the lookup gives up.
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || !found)
            return SUserEntry();
        // The passwd fields point into buffer, so they are copied into strings before it goes out
        // of scope.
        return SUserEntry{found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : ""};
    }
}

}  // namespace

bool isDirectory(const fs::path& path)
{
    boost::system::error_code ec;
    return fs::is_directory(fs::status(path, ec));
}

bool isDirectory(const std::string& text)
{
    return isDirectory(toPath(text));
}

bool isFile(const fs::path& path)
{
    boost::system::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    return fs::exists(st) && !fs::is_directory(st);
}

bool isFile(const std::string& text)
{
    return isFile(toPath(text));
}

bool ensureDirectory(const fs::path& path)
{
    boost::system::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st))
        return fs::is_directory(st);
    fs::create_directories(path, ec);
    // The error code decides, because create_directories also returns false when nothing had to be
    // created.
    return !ec;
}

// Hands the path back even when creation failed, so the result does not prove that the directory
// exists.
fs::path ensureDirectoryPath(const fs::path& path)
{
    boost::system::error_code ec;
    if (!fs::exists(fs::status(path, ec)))
        fs::create_directories(path, ec);
    return path;
}

bool removeAll(const std::string& text)
{
    boost::system::error_code ec;
    const std::uintmax_t removed = fs::remove_all(toPath(text), ec);
    // Removing a path that does not exist is no error for remove_all but counts 0, and so gives
    // false.
    return !ec && removed > 0;
}

bool renameFile(const std::string& from, const std::string& to)
{
    boost::system::error_code ec;
    const fs::path source = toPath(from);
    const fs::path target = toPath(to);
    // A POSIX rename would silently replace an existing target file. symlink_status also sees a
    // link whose destination is missing, so that is kept too.
    if (!fs::exists(fs::status(source, ec)) || fs::exists(fs::symlink_status(target, ec)))
        return false;
    fs::rename(source, target, ec);
    return !ec;
}

bool isReadable(const std::string& text)
{
    return !text.empty() && openFile(text, "r");
}

bool isReadWrite(const std::string& text)
{
    // access grants the superuser write even without permission bits; the isReadOnly test still
    // refuses a file whose owner bit is clear.
    return ::access(osName(text).c_str(), R_OK | W_OK) == 0 && !isReadOnly(text);
}

bool isReadOnly(const std::string& text)
{
    struct stat st;
    return !statOf(text, st) || (st.st_mode & S_IWUSR) == 0;
}

bool setReadOnly(const std::string& text)
{
    return setOwnerWrite(text, false);
}

bool clearReadOnly(const std::string& text)
{
    return setOwnerWrite(text, true);
}

bool deleteFile(const std::string& text)
{
    return ::unlink(osName(text).c_str()) == 0;
}

bool makeDirectory(const std::string& text)
{
    return ::mkdir(osName(text).c_str(), 0777) == 0;
}

bool filesEqual(const std::string& a, const std::string& b)
{
    const File fa = openFile(a, "r");
    const File fb = openFile(b, "r");
    if (!fa || !fb)
        return false;
    char bufferA[8192];
    char bufferB[sizeof bufferA];
    for (;;) {
        const std::size_t na = std::fread(bufferA, 1, sizeof bufferA, fa.get());
        const std::size_t nb = std::fread(bufferB, 1, sizeof bufferB, fb.get());
        if (na != nb || std::char_traits<char>::compare(bufferA, bufferB, na) != 0)
            return false;
        // fread fills the buffer unless the input ends or fails, so a short block is the last. Two
        // equal files of 8192 bytes need a second round, in which both counts are 0.
        if (na < sizeof bufferA)
            return true;
    }
}

bool appendFile(const std::string& source, const std::string& target)
{
    // The source is opened first, so a missing one does not leave a newly created target behind.
    const File in = openFile(source, "r");
    if (!in)
        return false;
    const File out = openFile(target, "a");
    if (!out)
        return false;
    // Appending a file to itself copies what it held at the start; reading on
    // into the appended bytes would never reach the end.
    struct stat si, so;
    std::uint64_t limit = UINT64_MAX;
    if (::fstat(fileno(in.get()), &si) == 0 && ::fstat(fileno(out.get()), &so) == 0 && si.st_dev == so.st_dev &&
        si.st_ino == so.st_ino)
        limit = static_cast<std::uint64_t>(si.st_size);
    char buffer[8192];
    while (limit > 0) {
        // For a 10000-byte file appended to itself the reads are 8192 and then 1808 bytes; for
        // different files the limit stays out of reach and the loop ends at n == 0.
        const std::size_t want = limit < sizeof buffer ? static_cast<std::size_t>(limit) : sizeof buffer;
        const std::size_t n = std::fread(buffer, 1, want, in.get());
        if (n == 0 || std::fwrite(buffer, 1, n, out.get()) != n)
            break;
        limit -= n;
    }
    return true;
}

std::time_t fileTime(const fs::path& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

bool setFileTime(const fs::path& path, std::time_t time)
{
    struct utimbuf times;
    times.actime = time;
    times.modtime = time;
    return ::utime(path.c_str(), &times) == 0;
}

std::int64_t fileSize(const fs::path& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

std::string fileTimeText(const fs::path& path)
{
    const std::time_t time = fileTime(path);
    return time < 1 ? std::string() : formatRelativeTime(time);
}

std::string fileSizeText(const fs::path& path)
{
    const std::int64_t size = fileSize(path);
    // Size 0 stands for an empty file as well as a failed stat, and both give an empty text.
    return size == 0 ? std::string() : formatSize(size);
}

// 1023 bytes give "1 023 bytes" and 1536 give "1.50 KB". Megabytes are the largest unit and are
// computed from whole kilobytes: 5 GiB shows as "5 120.00 MB".
std::string formatSize(std::int64_t bytes)
{
    const std::int64_t kb = bytes / 1024;
    if (kb < 1)
        return grouped(bytes) + " bytes";
    if (kb / 1024 < 1)
        return twoDecimals(bytes / 1024.0) + " KB";
    return twoDecimals(kb / 1024.0) + " MB";
}

fs::path findFileIn(const std::string& dir1, const std::string& dir2, const std::string& dir3,
                    const std::string& name)
{
    for (const std::string* dir : {&dir1, &dir2}) {
        // Without the empty test, an empty directory would turn the lookup into /name at the root.
        if (!dir->empty() && isReadable(*dir + "/" + name))
            return toPath(*dir) / name;
    }
    // The last directory is the fallback and is not checked, so the returned file need not exist.
    return toPath(dir3) / name;
}

fs::path findInPath(const std::string& name)
{
    std::string value;
    if (!getEnvTrimmed("PATH", value))
        return fs::path();
    const CEnvList::Tokens entries(value, listPieces());
    for (const std::string& entry : entries) {
        const fs::path candidate = toPath(entry) / name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return fs::path();
}

std::string tempDirectory()
{
    for (const char* candidate : {"%TMPDIR%", "%TMP%", "%TEMP%", "/tmp", "/var/tmp", "%HOME%"}) {
        const std::string dir = expandVariable(candidate);
        if (!dir.empty() && isDirectory(dir) && isReadWrite(dir))
            return toSlashes(dir);
    }
    return std::string();
}

std::string tempFileName()
{
    const std::string dir = tempDirectory();
    if (dir.empty())
        return std::string();
    const std::string suffix = ".tmp";
    std::string name = appendSlash(dir) + "XXXXXX" + suffix;
    // mkstemps replaces the six X in place and creates the file, which reserves the name; the
    // suffix length tells it where they end. The caller gets an existing empty file to remove.
    const int fd = ::mkstemps(&name[0], static_cast<int>(suffix.size()));
    if (fd < 0)
        return std::string();
    ::close(fd);
    return toSlashes(name);
}

CTempFile::~CTempFile()
{
    if (!m_name.empty()) {
        clearReadOnly(m_name);
        deleteFile(m_name);
    }
}

std::string getEnv(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

// When the variable is unset, value keeps its former content, so callers that ignore the result
// start with an empty string.
bool getEnvTrimmed(const std::string& name, std::string& value)
{
    const char* raw = std::getenv(name.c_str());
    if (!raw)
        return false;
    value = trim(raw);
    return true;
}

bool setEnv(const std::string& name, const std::string& value)
{
    // As with "NAME=" handed to the runtime, an empty value removes the variable.
    if (value.empty())
        return ::unsetenv(name.c_str()) == 0;
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

bool readEnvironment(std::map<std::string, std::string>& environment)
{
    if (!environ)
        return false;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string::size_type eq = text.find('=');
        const std::string name = text.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : text.substr(eq + 1);
        // insert keeps the first value, so entries the caller already had, and earlier names that
        // differ only in case, are not overwritten.
        environment.insert(std::make_pair(toUpper(name), value));
    }
    return true;
}

// A null name gives an empty list. m_value has to be initialised before m_tokens, which is built
// from it.
CEnvList::CEnvList(const char* name)
    : m_value(name ? getEnv(name) : std::string()),
      m_tokens(m_value, listPieces())
{
}

std::vector<std::string> workingDirectories()
{
    std::vector<std::string> list;
    std::string value;
    if (getEnvTrimmed("WDIR", value))
        split(list, value, cListSeparator);
    return list;
}

fs::path executablePath()
{
    boost::system::error_code ec;
    const fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : path;
}

std::string executableName()
{
    return removeExtension(fileNameOf(executablePath()));
}

fs::path executableDirectory()
{
    return dirOf(executablePath());
}

std::string installRoot()
{
    static std::string cache;
    return cached(cache, [] {
        fs::path dir = dirOf(executablePath());
        // For /opt/app/bin/tool this climbs from /opt/app/bin to /opt/app and stops at the first
        // name that is neither.
        while (fileNameOf(dir) == "." || fileNameOf(dir) == "bin")
            dir = dirOf(dir);
        std::string text = toNativeString(dir);
        // A network prefix keeps its two leading backslashes.
        if (text.size() > 2)
            text = text.substr(0, 2) + toSlashes(text.substr(2));
        return appendSlash(text);
    });
}

fs::path installRootPath()
{
    return toPath(installRoot());
}

std::string tclDirectory()
{
    // Relies on the trailing slash that installRoot appends.
    return installRoot() + "tcl/";
}

std::string docDirectory()
{
    return installRoot() + "doc/";
}

bool isPlatformTree()
{
    const std::string extension = extensionOf(toPath(getEnv("KTR_HOME")));
    return extension == "ixz" || extension == "ixn";
}

std::string homeDirectory()
{
    static std::string cache;
    return cached(cache, [] {
        std::string home;
        getEnvTrimmed("HOME", home);
        return toNativeString(toPath(home));
    });
}

std::string userProfileDirectory()
{
    static std::string cache;
    return cached(cache, [] {
        std::string dir;
        // An unset and an empty variable both lead to the password entry, and then to /home plus
        // the user name.
        if (!getEnvTrimmed("USERPROFILE", dir) || dir.empty()) {
            dir = userEntry().home;
            if (dir.empty())
                dir = "/home/" + getUserName();
        }
        if (!isDirectory(dir))
            makeDirectory(dir);
        return toNativeString(toPath(dir));
    });
}

std::string getUserName()
{
    static std::string cache;
    return cached(cache, [] {
        // The password entry of the effective user wins over USER and LOGNAME, which serve only
        // when it has no name.
        std::string name = userEntry().name;
        if (name.empty())
            name = getEnv("USER");
        if (name.empty())
            name = getEnv("LOGNAME");
        return name;
    });
}

}  // namespace cpp
