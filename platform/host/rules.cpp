/*
 * Keeps named rules as text, loads them from a list, writes them back under the same keys, and
 * answers an unknown name with an empty text.
 */
#include <db/rules.h>

#include "platform/host/detail/lists.h"

namespace db {

IRules::~IRules() = default;

void CRules::Load(const tcl::CObject& list)
{
    // Loading replaces the old rules, so an empty list leaves none.
    m_rules.clear();
    if (list.empty())
        return;
    host::forEachPair(list, "DB_RULES", "DB_RULE", "a name and a value",
                      [this](const std::string& name, const std::string& value) { m_rules[name] = value; });
}

tcl::CObject CRules::GetSaveRepresentation() const { return host::pairsList("DB_RULES", "DB_RULE", m_rules); }

const std::string& CRules::Get(const std::string& name) const
{
    static const std::string none;
    std::map<std::string, std::string>::const_iterator it = m_rules.find(name);
    return it == m_rules.end() ? none : it->second;
}

}  // namespace db
