#ifndef DB_VERSION_H
#define DB_VERSION_H

// Database versions. A version text is decimal numbers joined by dots
// ("2", "2.1", "10.0.3"); numbers compare one by one and a missing number
// counts as 0, so "2" equals "2.0". The empty text is no version. A file holds
// its version in the pair {DB_VERSION text}, which the build information
// writes (see CComponentDatabase::SaveVfrBuildInfo).

#include <string>
#include <vector>

#include <tcl/object.h>

namespace db {

class CDatabaseVersion {
public:
    // No version.
    CDatabaseVersion() = default;
    // Any text; IsValid tells whether it reads as a version.
    explicit CDatabaseVersion(const std::string& text);
    // The version "major.minor".
    CDatabaseVersion(int major, int minor);

    const std::string& GetText() const { return m_text; }
    bool IsEmpty() const { return m_text.empty(); }
    // True for no version and for a text of dot-joined decimal numbers.
    bool IsValid() const { return m_valid; }
    // Negative, 0 or positive as this version is older than, equal to or newer
    // than the other; both must be valid.
    int Compare(const CDatabaseVersion& other) const;

private:
    std::string m_text;
    bool m_valid = true;
    // Each number as its digits without leading zeros, trailing zeros dropped.
    std::vector<std::string> m_numbers;
};

// The key of the version pair.
extern const char* const cVersionKey;  // "DB_VERSION"

// The version text of a database-file object; "" when it has none.
std::string load_version(const tcl::CObject& object);

}  // namespace db

#endif
