/*
 * Gathers diagnostic text through std::ostream objects and passes finished lines to an
 * exchangeable sink: a file, stderr or another ostream. Characters inserted into a debugstream
 * reach its messagebuf, which owns the sink and calls its write function when a line is ready. The
 * file sinks look their file name up in an environment variable at every write, so setting or
 * clearing the name needs no contact with the stream.
 */
#include <cpp/debugstream.h>

#include <cpp/files.h>

#include <cstdio>
#include <iostream>

namespace cpp {

const std::string debugFileVariable = "_KTR_DBG_FILE";
const std::string logFileVariable = "_KTR_LOG_FILE";

namespace {

// Collects text into a line; a line goes to the sink when a written chunk
// ends with a newline or on sync. No put area, so every character comes
// through xsputn or overflow.
class messagebuf : public std::streambuf {
public:
    ~messagebuf() override
    {
        handOver();
        delete m_sink;
    }

    // Takes ownership of the sink. Passing the current sink again changes only the flag, and the
    // pointer test keeps it from being deleted while in use.
    void setSink(IDebugStream* sink, bool enabled)
    {
        if (sink != m_sink)
            delete m_sink;
        m_sink = sink;
        m_enabled = enabled;
    }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        // Claiming all n characters as written keeps the ostream from setting badbit while output
        // is off.
        if (!m_enabled)
            return n;
        m_line.append(s, static_cast<std::string::size_type>(n));
        if (n > 0 && s[n - 1] == '\n')
            handOver();
        return n;
    }

    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        const char ch = traits_type::to_char_type(c);
        // std::endl arrives here as a single newline, which hands the line over; the flush that
        // follows finds m_line empty and writes nothing more.
        xsputn(&ch, 1);
        return c;
    }

    int sync() override
    {
        handOver();
        return 0;
    }

    std::streambuf* setbuf(char*, std::streamsize n) override
    {
        if (n > 0)
            m_line.reserve(static_cast<std::string::size_type>(n));
        return this;
    }

private:
    void handOver()
    {
        if (m_enabled && !m_line.empty() && m_sink) {
            m_sink->write(m_line);
            m_line.clear();
        }
    }

    std::string m_line;
    IDebugStream* m_sink = nullptr;
    bool m_enabled = false;
};

void truncateNamedFile(const std::string& variable)
{
    std::string fileName;
    if (!getEnvTrimmed(variable, fileName))
        return;
    if (std::FILE* file = std::fopen(fileName.c_str(), "w"))
        std::fclose(file);
}

}  // namespace

void SConsoleStream::write(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void SFileStream::write(const std::string& line)
{
    std::string fileName;
    if (!getEnvTrimmed(m_variable, fileName))
        return;
    // Append mode with a close after each line lets clearDebugFile or clearLogFile truncate the
    // file between two writes.
    std::FILE* file = std::fopen(fileName.c_str(), "a");
    if (!file)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void SStdStream::write(const std::string& line)
{
    if (m_stream)
        *m_stream << line;
}

// The base is built before m_buffer exists, so it starts with a null buffer and badbit set; the
// rdbuf call installs the buffer and clears that state.
debugstream::debugstream() : std::ostream(nullptr), m_buffer(new messagebuf)
{
    rdbuf(m_buffer.get());
}

debugstream::debugstream(IDebugStream* sink, bool enabled) : debugstream()
{
    setSink(sink, enabled);
}

debugstream::~debugstream() = default;

void debugstream::setSink(IDebugStream* sink, bool enabled)
{
    static_cast<messagebuf*>(m_buffer.get())->setSink(sink, enabled);
}

debugstream& debugFileStream()
{
    static debugstream stream(new SFileStream(debugFileVariable), true);
    return stream;
}

debugstream& logFileStream()
{
    static debugstream stream(new SFileStream(logFileVariable), true);
    return stream;
}

debugstream& stdOutStream()
{
    static debugstream stream(new SStdStream(&std::cout), false);
    return stream;
}

debugstream& consoleStream()
{
    static debugstream stream(new SConsoleStream, false);
    return stream;
}

// An empty name unsets the variable through setEnv, after which lines for this stream are
// discarded.
bool setDebugFile(const std::string& fileName)
{
    return setEnv(debugFileVariable, fileName);
}

bool setLogFile(const std::string& fileName)
{
    return setEnv(logFileVariable, fileName);
}

void clearDebugFile()
{
    truncateNamedFile(debugFileVariable);
}

void clearLogFile()
{
    truncateNamedFile(logFileVariable);
}

void assertionReport(const std::string& expression, const std::string& message, const std::string& file,
                     unsigned line)
{
    debugFileStream() << expression << message << " failed at  " << file << " line : " << line << std::endl;
}

}  // namespace cpp
