#ifndef CPP_DEBUGSTREAM_H
#define CPP_DEBUGSTREAM_H

// Diagnostic output streams: text is collected into lines and every finished
// line goes to a pluggable sink.

#include <memory>
#include <ostream>
#include <string>

namespace cpp {

// Receives the finished lines of a debugstream.
class IDebugStream {
public:
    virtual ~IDebugStream() = default;
    // One line, its newline included.
    virtual void write(const std::string& line) = 0;
};

// The debugger console; on this system standard error.
struct SConsoleStream : IDebugStream {
    void write(const std::string& line) override;
};

// Appends each line to the file named by an environment variable, read again
// for every line; the file is open only while the line is written. A line is
// lost when the variable is unset or the file does not open.
struct SFileStream : IDebugStream {
    explicit SFileStream(const std::string& variable) : m_variable(variable) {}
    void write(const std::string& line) override;

private:
    std::string m_variable;
};

// Writes each line to a stream that it does not own (none when null).
struct SStdStream : IDebugStream {
    explicit SStdStream(std::ostream* stream) : m_stream(stream) {}
    void write(const std::string& line) override;

private:
    std::ostream* m_stream;
};

// An output stream that hands its text to the sink when a written chunk ends
// with a newline, on a flush, and at destruction. Disabled, it discards everything.
class debugstream : public std::ostream {
public:
    // No sink, disabled.
    debugstream();
    // Takes ownership of the sink (may be null).
    debugstream(IDebugStream* sink, bool enabled);
    // Hands over a partly collected line (when enabled) and deletes the sink.
    ~debugstream() override;
    debugstream(const debugstream&) = delete;
    debugstream& operator=(const debugstream&) = delete;

    // Deletes the old sink and takes ownership of the new one.
    void setSink(IDebugStream* sink, bool enabled);

private:
    std::unique_ptr<std::streambuf> m_buffer;
};

// The names of the environment variables that name the debug and log files.
extern const std::string debugFileVariable;
extern const std::string logFileVariable;

// The process-wide streams, created on first use: the debug and log files
// (enabled), standard output and the debugger console (both disabled).
debugstream& debugFileStream();
debugstream& logFileStream();
debugstream& stdOutStream();
debugstream& consoleStream();

// Name the debug or log file for the following lines; false when the
// environment cannot be changed.
bool setDebugFile(const std::string& fileName);
bool setLogFile(const std::string& fileName);
// Empty the named file (when the variable is set).
void clearDebugFile();
void clearLogFile();

// Writes "<expression><message> failed at  <file> line : <line>" and a newline
// to the debug file stream.
void assertionReport(const std::string& expression, const std::string& message, const std::string& file,
                     unsigned line);

}  // namespace cpp

#endif
