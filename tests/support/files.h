#ifndef VEK_TESTS_SUPPORT_FILES_H
#define VEK_TESTS_SUPPORT_FILES_H

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <boost/filesystem.hpp>

namespace vektest {

// A new empty directory, removed with everything in it (read-only entries
// too) when the owner goes.
class CTempDir {
public:
    CTempDir()
    {
        namespace fs = boost::filesystem;
        std::string name = (fs::temp_directory_path() / "vek-test-XXXXXX").string();
        if (!::mkdtemp(&name[0]))
            throw std::runtime_error("cannot create a temporary directory");
        m_root = fs::canonical(name);
    }
    ~CTempDir()
    {
        namespace fs = boost::filesystem;
        boost::system::error_code ec;
        for (fs::recursive_directory_iterator it(m_root, ec), end; it != end; it.increment(ec))
            fs::permissions(it->path(), fs::add_perms | fs::owner_all, ec);
        fs::remove_all(m_root, ec);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const boost::filesystem::path& root() const { return m_root; }
    std::string file(const std::string& relative) const { return (m_root / relative).string(); }

private:
    boost::filesystem::path m_root;
};

// Writes the bytes as the whole content of the file.
inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The whole content of the file, "" when it cannot be read.
inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vektest

#endif
