/*
 * Reads files byte by byte through an 8192-byte block with a push-back stack, and writes files
 * through stdio, turning failures into std::runtime_error. The reader loads its first block on
 * construction; getChar serves put-back characters first, then the block, and calls refill once a
 * full block is used up. tell works out the logical position from the stdio position and the same
 * counters, so these must change together.
 */
#include <cpp/filebuffer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <sys/stat.h>

namespace cpp {

namespace {

const int cBlockSize = 8192;
const int cPushBackSize = 1024;

[[noreturn]] void raiseSystemError(int error)
{
    throw std::runtime_error(std::strerror(error));
}

}  // namespace

struct CFileReader::SState {
    std::string fileName;
    std::FILE* file = nullptr;
    char buffer[cBlockSize];
    int readPosition = 0;
    int byteCount = 0;
    int lineNumber = 1;
    char pushBack[cPushBackSize];
    int pushBackCount = 0;
};

CFileReader::CFileReader(const std::string& fileName) : m_state(new SState)
{
    m_state->fileName = fileName;
    m_state->file = std::fopen(fileName.c_str(), "rb");
    // Saved at once, because the fstat and fclose calls below may overwrite errno.
    int error = errno;
    // POSIX lets a directory open for reading; it then has no bytes to give.
    struct stat st;
    if (m_state->file && ::fstat(fileno(m_state->file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(m_state->file);
        m_state->file = nullptr;
        error = EISDIR;
    }
    if (!m_state->file)
        throw std::runtime_error(fileName + ": " + std::strerror(error));
    refill();
}

CFileReader::~CFileReader()
{
    if (m_state->file)
        std::fclose(m_state->file);
}

int CFileReader::getChar()
{
    SState& s = *m_state;
    // Last in, first out. These characters skip the line count, since a newline that was read
    // before being put back has already been counted.
    if (s.pushBackCount > 0)
        return static_cast<signed char>(s.pushBack[--s.pushBackCount]);
    // Only a full block can be followed by another. After a short last block, say 100 bytes,
    // readPosition stops at 100 and the check below throws; a file of exactly 8192 bytes gets here
    // with refill returning 0.
    if (s.readPosition == cBlockSize && refill() == 0)
        throw std::runtime_error("End of file");
    // Checked before taking, so that a failed request does not move tell() past the end.
    if (s.readPosition >= s.byteCount)
        throw std::runtime_error("Unexpected end of file");
    const char c = s.buffer[s.readPosition++];
    if (c == '\n')
        ++s.lineNumber;
    // Bytes above 127 come back negative, 0xE9 as -23, so a byte 0xFF gives -1; the end of the
    // file is reported by exception, not by value.
    return static_cast<signed char>(c);
}

void CFileReader::putBack(char c)
{
    SState& s = *m_state;
    if (s.pushBackCount == cPushBackSize)
        throw std::runtime_error("Too many characters put back");
    s.pushBack[s.pushBackCount++] = c;
}

int CFileReader::lineNumber() const
{
    return m_state->lineNumber;
}

std::string CFileReader::fileName() const
{
    return m_state->fileName;
}

int CFileReader::refill()
{
    SState& s = *m_state;
    s.readPosition = 0;
    s.byteCount = static_cast<int>(std::fread(s.buffer, 1, cBlockSize, s.file));
    return s.byteCount;
}

void CFileReader::seek(long offset)
{
    SState& s = *m_state;
    if (std::fseek(s.file, offset, SEEK_SET) != 0)
        raiseSystemError(errno);
    s.pushBackCount = 0;
    refill();
}

long CFileReader::tell() const
{
    const SState& s = *m_state;
    // With 8192 bytes loaded, 10 taken and 1 put back this is 8192 - 8192 + 10 - 1 = 9.
    return std::ftell(s.file) - s.byteCount + s.readPosition - s.pushBackCount;
}

struct CFileWriter::SState {
    std::FILE* file = nullptr;
};

CFileWriter::CFileWriter(const std::string& fileName) : m_state(new SState)
{
    m_state->file = std::fopen(fileName.c_str(), "w");
    if (!m_state->file)
        raiseSystemError(errno);
}

CFileWriter::~CFileWriter()
{
    if (m_state->file)
        std::fclose(m_state->file);
}

int CFileWriter::putChar(int c)
{
    if (!m_state->file)
        raiseSystemError(EBADF);
    const int result = std::fputc(c, m_state->file);
    if (result == EOF)
        raiseSystemError(errno);
    return result;
}

std::size_t CFileWriter::write(const void* data, std::size_t n)
{
    if (!m_state->file)
        raiseSystemError(EBADF);
    const std::size_t written = std::fwrite(data, 1, n, m_state->file);
    if (written < n)
        raiseSystemError(errno);
    return written;
}

int CFileWriter::write(const std::string& text)
{
    if (!m_state->file)
        raiseSystemError(EBADF);
    // fwrite rather than fputs: an embedded NUL must not cut the text short.
    if (std::fwrite(text.data(), 1, text.size(), m_state->file) < text.size())
        raiseSystemError(errno);
    return static_cast<int>(text.size());
}

void CFileWriter::close()
{
    std::FILE* file = m_state->file;
    if (!file)
        return;
    // Cleared before fclose, so that neither a second close nor the destructor closes it again,
    // even when the error below throws. Later writes fail with EBADF.
    m_state->file = nullptr;
    if (std::fclose(file) != 0)
        raiseSystemError(errno);
}

}  // namespace cpp
