#ifndef LIB_MANAGER_H
#define LIB_MANAGER_H

// The host's library manager: the component libraries open in the session.
// A database keeps a reference to it and nothing here reads it further.

#include <string>
#include <vector>

namespace lib {

class KManager {
public:
    KManager() = default;
    // Adds a library by name; the order of adding is kept.
    void LibraryAdd(const std::string& name) { m_libraries.push_back(name); }
    const std::vector<std::string>& LibrariesGet() const { return m_libraries; }

private:
    std::vector<std::string> m_libraries;
};

}  // namespace lib

#endif
