#ifndef DB_PROPERTIES_H
#define DB_PROPERTIES_H

// The properties of a database: a text per property number.
//
// List form, appended by SaveProperties when there is any property:
//   {DB_PROPERTIES {DB_PROPERTY number text} ...}   (number order)
// LoadProperties sets every property that the list names and keeps the others.
// The default properties (see CComponentDatabase::LoadDefaultProperties) are
// eLayoutViewRotation = "0".

#include <map>
#include <string>
#include <utility>

#include <tcl/object.h>

namespace db {

// Property numbers; a file may hold any int.
enum EDatabaseProperty : int { eLayoutViewRotation = 115 };

class CPropertyContainer {
public:
    virtual ~CPropertyContainer();

    bool PropertyExists(EDatabaseProperty property) const { return m_properties.count(property) != 0; }
    // The text of the property; "" when it is not set.
    const std::string& PropertyGet(EDatabaseProperty property) const;
    void PropertySet(EDatabaseProperty property, const std::string& value) { m_properties[property] = value; }
    const std::map<int, std::string>& PropertiesGet() const { return m_properties; }
    // Removes every property.
    void clearData() { m_properties.clear(); }

    // Reads the "DB_PROPERTIES" list of the object, when there is one. The file
    // name is not used: no property holds a path. Raises std::runtime_error
    // "Bad format: ..." for a malformed list; the properties read before stay.
    void LoadProperties(const std::string& fileName, const tcl::CObject& object);
    // Appends the "DB_PROPERTIES" list, nothing when there is no property.
    void SaveProperties(tcl::CObject* object, const std::string& fileName) const;

private:
    std::map<int, std::string> m_properties;
};

// Old values that move into properties: (list keyword, key) to property.
typedef std::map<std::pair<std::string, std::string>, EDatabaseProperty> CMigrationScheme;

// For each entry: when the section holds a list headed by the entry's list
// keyword holding the pair {key value}, the property becomes value.
// Nothing happens for a null container.
void MigrateScheme(const tcl::CObject& section, const CMigrationScheme& scheme, CPropertyContainer* properties);

}  // namespace db

#endif
