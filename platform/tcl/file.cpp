#include <tcl/file.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/tcl/node.h"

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

// Writes all of the bytes; 0 or the error number.
int WriteAll(int fd, const char* bytes, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put < 0 && errno != EINTR)
            return errno;
        if (put == 0)
            return EIO;  // a write that takes nothing would never end
        if (put > 0)
            done += static_cast<std::size_t>(put);
    }
    return 0;
}

// Where a file's bytes go: straight to its descriptor, or, for a large text
// going to a regular file of its own, through a block past the page cache. A
// text written once would otherwise fill as many fresh cache pages, each of
// them cleared before it is filled.
class Out {
public:
    Out(int fd, bool direct) : m_fd(fd)
    {
        if (!direct)
            return;
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1)
            return;
        m_block = static_cast<char*>(detail::TakeStoredBlock());
        // Not every file system takes such writes: those write as usual.
        m_direct = ::fcntl(fd, F_SETFL, flags | O_DIRECT) == 0;
    }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    ~Out()
    {
        if (m_block)
            detail::GiveStoredBlock(m_block);
    }

    void Put(const char* bytes, std::size_t size)
    {
        while (size != 0 && !m_error) {
            if (!m_direct) {
                m_error = WriteAll(m_fd, bytes, size);
                return;
            }
            const std::size_t take = std::min(size, detail::kStoredBlock - m_used);
            std::memcpy(m_block + m_used, bytes, take);
            m_used += take;
            bytes += take;
            size -= take;
            if (m_used == detail::kStoredBlock)
                m_error = WriteBlock(m_used);
        }
    }

    // Writes what is left; 0 or the first error number.
    int Finish()
    {
        if (!m_error && m_direct && m_used) {
            // Direct writes take whole sectors: the last bytes go as usual.
            const std::size_t whole = m_used & ~(kSector - 1);
            const std::size_t rest = m_used - whole;
            m_error = WriteBlock(whole);
            if (!m_error && rest) {
                Buffered();
                m_error = WriteAll(m_fd, m_block + whole, rest);
            }
        }
        return m_error;
    }

private:
    // Direct writes keep to this alignment of memory, offset and size.
    static constexpr std::size_t kSector = 4096;

    // Writes the block's first size bytes (whole sectors); 0 or the error number.
    int WriteBlock(std::size_t size)
    {
        const char* at = m_block;
        m_used = 0;
        while (size != 0) {
            const ssize_t put = ::write(m_fd, at, size);
            if (put < 0 && errno == EINTR)
                continue;
            // Refused by the file system, or a short write that leaves the
            // sectors: the rest goes as usual.
            if ((put < 0 && errno == EINVAL) || (put > 0 && static_cast<std::size_t>(put) % kSector != 0)) {
                if (put > 0) {
                    at += put;
                    size -= static_cast<std::size_t>(put);
                }
                Buffered();
                return WriteAll(m_fd, at, size);
            }
            if (put < 0)
                return errno;
            if (put == 0)
                return EIO;
            at += put;
            size -= static_cast<std::size_t>(put);
        }
        return 0;
    }

    void Buffered()
    {
        m_direct = false;
        const int flags = ::fcntl(m_fd, F_GETFL);
        if (flags != -1)
            ::fcntl(m_fd, F_SETFL, flags & ~O_DIRECT);
    }

    int m_fd;
    char* m_block = nullptr;
    std::size_t m_used = 0;
    bool m_direct = false;
    int m_error = 0;
};

// The text of a file to be written: a text made already, or a value whose
// text is made in pieces as they go out.
class Body : private detail::TextSink {
public:
    explicit Body(const std::string& text) : m_text(&text) {}
    explicit Body(const CObject& value) : m_value(&value) {}

    // Writes all of it, past the page cache when direct and large; 0 or the
    // first error number.
    int WriteTo(int fd, bool direct)
    {
        const detail::Node* node = m_value ? detail::Node::Of(*m_value) : nullptr;
        const std::size_t bound = m_text ? m_text->size() : node ? node->size : 0;
        Out out(fd, direct && bound >= detail::kStoredBlock);
        m_out = &out;
        if (m_text)
            out.Put(m_text->data(), m_text->size());
        else
            detail::Node::WriteTo(*m_value, *this, kChunk);
        m_out = nullptr;
        return out.Finish();
    }

private:
    // Small enough to stay in the caches, large enough for few calls.
    static constexpr std::size_t kChunk = std::size_t(1) << 20;

    void Put(const char* bytes, std::size_t size) override { m_out->Put(bytes, size); }

    const std::string* m_text = nullptr;
    const CObject* m_value = nullptr;
    Out* m_out = nullptr;
};

// Reads until room bytes came or the file ended; the bytes read.
std::size_t ReadInto(int fd, char* into, std::size_t room, const boost::filesystem::path& file)
{
    std::size_t got = 0;
    while (got < room) {
        const ssize_t n = ::read(fd, into + got, room - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read file", file, errno);
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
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
int WriteAndClose(Descriptor& out, Body& body, bool direct)
{
    int error = body.WriteTo(out.fd, direct);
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
void WriteInPlace(const boost::filesystem::path& file, Body& body)
{
    Descriptor out{::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)};
    if (out.fd < 0)
        Fail("Cannot write file", file, errno);
    if (const int error = WriteAndClose(out, body, false))
        Fail("Cannot write file", file, error);
}

// Writes the body to the file as WriteFile says.
void Replace(const boost::filesystem::path& file, Body& body)
{
    struct stat info;
    const bool exists = ::stat(file.c_str(), &info) == 0;
    if (!exists && errno == ELOOP)
        Fail("Cannot write file", file, ELOOP);
    // A device, pipe or socket cannot be replaced by a renamed file: it takes the text itself.
    if (exists && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        WriteInPlace(file, body);
        return;
    }
    const boost::filesystem::path target = LinkTarget(file);
    std::string temp = target.string() + ".XXXXXX";
    Descriptor out{::mkstemp(&temp[0])};
    if (out.fd < 0)
        Fail("Cannot write file", file, errno);
    // Keep the target's permission bits when it exists, else the usual ones.
    ::fchmod(out.fd, exists ? info.st_mode & 07777 : 0666 & ~ProcessUmask());
    int error = 0;
    try {
        error = WriteAndClose(out, body, true);
    } catch (...) {
        // The text could not be made (no memory): the temporary goes.
        ::unlink(temp.c_str());
        throw;
    }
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
    // A regular file is read straight into its text at the size it has (a
    // large one into pages of its own); one that grows meanwhile, and any
    // other file, in pieces.
    const std::size_t expected = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    std::string text;
    char probe[1 << 12];
    if (expected >= detail::kStoredBlock) {
        detail::TextPages pages(expected);
        const std::size_t got = ReadInto(in.fd, pages.data(), expected, file);
        const std::size_t more = got < expected ? 0 : ReadInto(in.fd, probe, sizeof probe, file);
        if (more == 0)
            return detail::Node::Text(std::move(pages), got);
        text.assign(pages.data(), got);
        text.append(probe, more);
    } else if (expected > 0) {
        text.resize(expected);
        text.resize(ReadInto(in.fd, &text[0], expected, file));
        const std::size_t more = text.size() < expected ? 0 : ReadInto(in.fd, probe, sizeof probe, file);
        if (more == 0)
            return CObject(std::move(text));
        text.append(probe, more);
    }
    for (;;) {
        const std::size_t had = text.size();
        // Room for more at once: the string's growth keeps it linear.
        text.resize(std::max(text.capacity(), had + sizeof probe));
        const std::size_t room = text.size() - had;
        const std::size_t got = ReadInto(in.fd, &text[had], room, file);
        text.resize(had + got);
        if (got < room)
            break;
    }
    return CObject(std::move(text));
}

void WriteFile(const boost::filesystem::path& file, const CObject& value)
{
    Body body(value);
    Replace(file, body);
}

void WriteFile(const boost::filesystem::path& file, const std::string& text)
{
    Body body(text);
    Replace(file, body);
}

int WriteDescriptor(int fd, const CObject& value)
{
    Body body(value);
    return body.WriteTo(fd, false);
}

}  // namespace tcl
