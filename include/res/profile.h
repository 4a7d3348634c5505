#ifndef RES_PROFILE_H
#define RES_PROFILE_H

// The host's settings: a profile of named configuration sections, each holding
// flags and texts by entry number. An entry never set reads false or "".

#include <map>
#include <string>

namespace res {

class CConfiguration {
public:
    // The flag of the entry; false when it was never set.
    bool BoolGet(int entry) const;
    void BoolSet(int entry, bool value);
    // The text of the entry; "" when it was never set.
    const std::string& StringGet(int entry) const;
    void StringSet(int entry, const std::string& value);

private:
    std::map<int, bool> m_flags;
    std::map<int, std::string> m_texts;
};

class CProfile {
public:
    CProfile() = default;
    // The section of that name, created empty on first use.
    CConfiguration& ConfigurationGet(const std::string& section);
    // The section of that name; one shared empty section when the profile has none.
    const CConfiguration& ConfigurationGet(const std::string& section) const;

private:
    std::map<std::string, CConfiguration> m_sections;
};

}  // namespace res

#endif
