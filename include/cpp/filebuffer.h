#ifndef CPP_FILEBUFFER_H
#define CPP_FILEBUFFER_H

// Character-level reading and writing over the runtime's FILE streams. Every
// failure is a std::runtime_error, so a parser need not check each call.

#include <cstddef>
#include <memory>
#include <string>

namespace cpp {

// Reads a file (binary mode) block by block, counts lines and takes characters
// back from the caller.
class CFileReader {
public:
    // Opens the file for reading; raises "<name>: <system message>" when it does not open
    // (a directory does not).
    explicit CFileReader(const std::string& fileName);
    ~CFileReader();
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    // The next character, as a signed byte widened to int; pushed-back characters come first.
    // Raises "End of file" or "Unexpected end of file" when the data is exhausted.
    int getChar();
    // Hands c back; the next getChar returns it. At most 1024 characters may be
    // waiting: one more raises std::runtime_error and leaves the stack as it was.
    void putBack(char c);
    // 1 after opening, one more for every newline taken from the file.
    int lineNumber() const;
    std::string fileName() const;
    // Reads the next block from the file's position and returns its size in bytes.
    int refill();
    // Positions at the offset from the start of the file and drops pushed-back characters.
    // Raises the system message when the file cannot be positioned there.
    void seek(long offset);
    // The file offset of the next character that getChar takes from the file.
    long tell() const;

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};

// Writes characters, blocks and texts to a file (text mode, created or truncated).
class CFileWriter {
public:
    // Raises the system message when the file does not open.
    explicit CFileWriter(const std::string& fileName);
    // Closes the file if still open; an error is not reported.
    ~CFileWriter();
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;

    // Each writer raises the system message on failure (also once the file is closed);
    // write of a text returns its length.
    int putChar(int c);
    std::size_t write(const void* data, std::size_t n);
    int write(const std::string& text);
    // Closes the file; raises the system message when closing fails. A second close does nothing.
    void close();

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};

}  // namespace cpp

#endif
