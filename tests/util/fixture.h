#ifndef TESTS_UTIL_FIXTURE_H
#define TESTS_UTIL_FIXTURE_H

// Helpers of the utility tests: a test with its own temporary directory, environment
// variables restored after the test, and a forked child for answers that the
// process caches.

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include "support/files.h"

namespace vektest {

namespace fs = boost::filesystem;

// A test with its own temporary directory.
class TempDirTest : public ::testing::Test {
protected:
    const fs::path& root() const { return m_dir.root(); }
    std::string at(const std::string& relative) const { return m_dir.file(relative); }

    // Writes the file (and its missing directories) with the given bytes.
    std::string write(const std::string& relative, const std::string& bytes) const
    {
        const fs::path path = root() / relative;
        fs::create_directories(path.parent_path());
        writeBytes(path.string(), bytes);
        return path.string();
    }
    std::string mkdir(const std::string& relative) const
    {
        fs::create_directories(root() / relative);
        return at(relative);
    }

private:
    CTempDir m_dir;
};

// Sets or removes one environment variable for the life of the guard and then
// restores what was there before.
class EnvGuard {
public:
    explicit EnvGuard(const std::string& name) : m_name(name)
    {
        const char* old = std::getenv(name.c_str());
        m_wasSet = old != nullptr;
        if (old)
            m_old = old;
    }
    EnvGuard(const std::string& name, const std::string& value) : EnvGuard(name) { set(value); }
    ~EnvGuard()
    {
        if (m_wasSet)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    void set(const std::string& value) { ::setenv(m_name.c_str(), value.c_str(), 1); }
    void unset() { ::unsetenv(m_name.c_str()); }

private:
    std::string m_name;
    std::string m_old;
    bool m_wasSet = false;
};

// Runs `body` in a forked child, so that process-wide caches start empty, and
// returns the text it produced. A child that dies gives "<child failed>".
inline std::string inChild(const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "<child failed>";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string out = body();
        const bool written = ::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child failed>";
    return out;
}

}  // namespace vektest

#endif
