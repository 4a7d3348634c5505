#ifndef TESTS_UTIL_STREAM_TEMPDIR_H
#define TESTS_UTIL_STREAM_TEMPDIR_H

// A fresh directory for the files of one test, removed with everything in it.

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <string>

class CTempDir {
public:
    CTempDir()
    {
        std::string pattern = (boost::filesystem::temp_directory_path() / "vektest-XXXXXX").string();
        if (!mkdtemp(&pattern[0]))
            throw std::runtime_error("cannot create a temporary directory");
        m_path = pattern;
    }
    ~CTempDir()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(m_path, ignored);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    boost::filesystem::path m_path;
};

inline void writeFile(const std::string& name, const std::string& content)
{
    std::ofstream out(name, std::ios::binary);
    out << content;
}

inline std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#endif
