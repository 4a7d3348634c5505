#ifndef DB_RULES_H
#define DB_RULES_H

// The design rules of a database: a text value per rule name.
//
// List form: {DB_RULES {DB_RULE name value} ...} in name order (byte-wise);
// the base database appends it when there is any rule. A repeated name in a
// list keeps its last value.

#include <cstddef>
#include <map>
#include <string>

#include <tcl/object.h>

namespace db {

class IRules {
public:
    virtual ~IRules();
    // Replaces every rule with the DB_RULE elements of the list; an empty list
    // resets the rules. Raises std::runtime_error "Bad format: ..." for a
    // malformed list, the rules read before it staying.
    virtual void Load(const tcl::CObject& list) = 0;
    // The "DB_RULES" list; the empty value when there is no rule.
    virtual tcl::CObject GetSaveRepresentation() const = 0;
    // The value of the rule; "" when there is none of that name.
    virtual const std::string& Get(const std::string& name) const = 0;
    virtual void Set(const std::string& name, const std::string& value) = 0;
    virtual std::size_t size() const = 0;
};

class CRules : public IRules {
public:
    void Load(const tcl::CObject& list) override;
    tcl::CObject GetSaveRepresentation() const override;
    const std::string& Get(const std::string& name) const override;
    void Set(const std::string& name, const std::string& value) override { m_rules[name] = value; }
    std::size_t size() const override { return m_rules.size(); }

private:
    std::map<std::string, std::string> m_rules;
};

}  // namespace db

#endif
