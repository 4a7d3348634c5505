/*
 * Holds flags and texts by entry number within named sections; reading an unset one gives false,
 * an empty text or an empty section instead of an error.
 */
#include <res/profile.h>

namespace res {

bool CConfiguration::BoolGet(int entry) const
{
    std::map<int, bool>::const_iterator it = m_flags.find(entry);
    return it != m_flags.end() && it->second;
}

void CConfiguration::BoolSet(int entry, bool value) { m_flags[entry] = value; }

const std::string& CConfiguration::StringGet(int entry) const
{
    static const std::string none;
    std::map<int, std::string>::const_iterator it = m_texts.find(entry);
    return it == m_texts.end() ? none : it->second;
}

void CConfiguration::StringSet(int entry, const std::string& value) { m_texts[entry] = value; }

CConfiguration& CProfile::ConfigurationGet(const std::string& section) { return m_sections[section]; }

// The non-const overload adds a missing section to the profile; this one leaves the profile alone
// and refers to a shared empty configuration.
const CConfiguration& CProfile::ConfigurationGet(const std::string& section) const
{
    static const CConfiguration none;
    std::map<std::string, CConfiguration>::const_iterator it = m_sections.find(section);
    return it == m_sections.end() ? none : it->second;
}

}  // namespace res
