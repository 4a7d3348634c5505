#include <tcl/file.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tcl {

namespace {

[[noreturn]] void Fail(const char* what, const boost::filesystem::path& file, int error)
{
    throw std::runtime_error(std::string(what) + " " + file.string() + ": " + std::strerror(error));
}

// Closes the descriptor when the scope ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The file-creation mask, read without changing it (umask() would, for a moment,
// for every thread).
mode_t ProcessUmask()
{
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned value = 0;
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

// Writes the whole text; 0 or the error number.
int WriteAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno != EINTR)
            return errno;
        if (put == 0)
            return EIO;  // a write that takes nothing would never end
        if (put > 0)
            done += static_cast<std::size_t>(put);
    }
    return 0;
}

// Syncs a descriptor where the file system can; 0 or the error number.
int SyncWhereSupported(int fd)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP)
        return 0;
    return errno;
}

// Writes the whole text, syncs and closes the descriptor; 0 or the first
// error number.
int WriteAndClose(Descriptor& out, const std::string& text)
{
    int error = WriteAll(out.fd, text);
    if (!error)
        error = SyncWhereSupported(out.fd);
    if (::close(out.fd) != 0 && !error)
        error = errno;
    out.fd = -1;
    return error;
}

int SyncDirectory(const boost::filesystem::path& dir)
{
    const Descriptor in{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (in.fd < 0)
        return errno;
    return SyncWhereSupported(in.fd);
}

// The file a chain of symbolic links from file ends in (file itself when it is
// no link), so that a write replaces what the links name and keeps the links.
boost::filesystem::path LinkTarget(const boost::filesystem::path& file)
{
    boost::filesystem::path target = file;
    for (int hops = 0;; ++hops) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        if (hops == 40)
            Fail("Cannot write file", file, ELOOP);
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (length < 0)
            Fail("Cannot write file", file, errno);
        if (static_cast<std::size_t>(length) == sizeof buffer)
            Fail("Cannot write file", file, ENAMETOOLONG);
        const boost::filesystem::path next(std::string(buffer, static_cast<std::size_t>(length)));
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// Writes straight into a file that is no regular file (a device or a pipe).
void WriteInPlace(const boost::filesystem::path& file, const std::string& text)
{
    Descriptor out{::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)};
    if (out.fd < 0)
        Fail("Cannot write file", file, errno);
    if (const int error = WriteAndClose(out, text))
        Fail("Cannot write file", file, error);
}

}  // namespace

CObject ReadFile(const boost::filesystem::path& file)
{
    Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        Fail("Cannot read file", file, errno);
    struct stat info;
    if (::fstat(in.fd, &info) != 0)
        Fail("Cannot read file", file, errno);
    if (S_ISDIR(info.st_mode))
        Fail("Cannot read file", file, EISDIR);
    std::string text;
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read file", file, errno);
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return CObject(std::move(text));
}

void WriteFile(const boost::filesystem::path& file, const CObject& value)
{
    WriteFile(file, value.StringGet());
}

void WriteFile(const boost::filesystem::path& file, const std::string& text)
{
    struct stat info;
    const bool exists = ::stat(file.c_str(), &info) == 0;
    if (!exists && errno == ELOOP)
        Fail("Cannot write file", file, ELOOP);
    // A device, pipe or socket cannot be replaced by a renamed file: it takes the text itself.
    if (exists && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        WriteInPlace(file, text);
        return;
    }
    const boost::filesystem::path target = LinkTarget(file);
    std::string temp = target.string() + ".XXXXXX";
    Descriptor out{::mkstemp(&temp[0])};
    if (out.fd < 0)
        Fail("Cannot write file", file, errno);
    // Keep the target's permission bits when it exists, else the usual ones.
    ::fchmod(out.fd, exists ? info.st_mode & 07777 : 0666 & ~ProcessUmask());
    int error = WriteAndClose(out, text);
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.c_str());
        Fail("Cannot write file", file, error);
    }
    // The rename is only durable once the directory entry is on disk.
    if (const int synced = SyncDirectory(target.parent_path()))
        Fail("Cannot write file", file, synced);
}

}  // namespace tcl
