/*
 * Reads a whole file into an object and writes an object's text back by way of a temporary file.
 * Failed system calls that matter to the result end in one exception carrying the file name and
 * the system's error text. Writing collects its first error and goes on to the cleanup, so that
 * the temporary file is removed before the exception leaves.
 */
#include <tcl/file.h>

#include <cerrno>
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
    // Stays in force when the status file can't be opened or has no such line.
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

}  // namespace

CObject ReadFile(const boost::filesystem::path& file)
{
    Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        Fail("Cannot read file", file, errno);
    struct stat info;
    if (::fstat(in.fd, &info) != 0)
        Fail("Cannot read file", file, errno);
    // Opening a directory for reading succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode))
        Fail("Cannot read file", file, EISDIR);
    std::string text;
    // Only a hint that saves reallocations; the loop below reads until end of file, whatever size
    // was reported.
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
    const std::string text = value.StringGet();
    // Placed beside the target because rename works only within one file system. mkstemp replaces
    // the X's in this string, which then names the file for rename and unlink.
    std::string temp = file.string() + ".XXXXXX";
    Descriptor out{::mkstemp(&temp[0])};
    if (out.fd < 0)
        Fail("Cannot write file", file, errno);
    int error = 0;
    // Keep the target's permission bits when it exists, else the usual ones.
    struct stat info;
    if (::stat(file.c_str(), &info) == 0) {
        ::fchmod(out.fd, info.st_mode & 07777);
    } else {
        ::fchmod(out.fd, 0666 & ~ProcessUmask());
    }
    // A write may take only part of the text, so done moves on by what was accepted; an
    // interrupted call is simply repeated.
    for (std::size_t done = 0; done < text.size() && !error;) {
        const ssize_t put = ::write(out.fd, text.data() + done, text.size() - done);
        if (put < 0 && errno != EINTR)
            error = errno;
        else if (put > 0)
            done += static_cast<std::size_t>(put);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (!error && ::fsync(out.fd) != 0)
        error = errno;
    if (::close(out.fd) != 0 && !error)
        error = errno;
    // Keeps the destructor from closing the same number again, which another thread may have been
    // given meanwhile.
    out.fd = -1;
    if (!error && ::rename(temp.c_str(), file.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.c_str());
        Fail("Cannot write file", file, error);
    }
}

}  // namespace tcl
