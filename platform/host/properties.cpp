/*
 * Moves numbered text properties between a container and its list form. Loading and saving use the
 * same two keys, so a saved list can be found again by its head word. A separate migration step
 * fills properties from values that sit under other keys in a section.
 */
#include <db/properties.h>

#include "platform/host/detail/lists.h"

namespace db {

namespace {

const char* const cPropertiesKey = "DB_PROPERTIES";
const char* const cPropertyKey = "DB_PROPERTY";

}  // namespace

CPropertyContainer::~CPropertyContainer() = default;

const std::string& CPropertyContainer::PropertyGet(EDatabaseProperty property) const
{
    static const std::string none;
    std::map<int, std::string>::const_iterator it = m_properties.find(property);
    return it == m_properties.end() ? none : it->second;
}

// Without a properties list the container stays unchanged. Numbers set earlier are kept unless the
// list names them again.
void CPropertyContainer::LoadProperties(const std::string&, const tcl::CObject& object)
{
    tcl::CObject list;
    if (!tcl::ListFile::Optional(&list, cPropertiesKey, object))
        return;
    host::forEachPair(list, cPropertiesKey, cPropertyKey, "a number and a value",
                      [this](const std::string& key, const std::string& value) {
                          int number = 0;
                          if (!host::parseInt(key, &number))
                              throw host::badFormat(std::string(cPropertyKey) + " number isn't a number",
                                                    cPropertiesKey);
                          m_properties[number] = value;
                      });
}

void CPropertyContainer::SaveProperties(tcl::CObject* object, const std::string&) const
{
    tcl::CObject list = host::pairsList(cPropertiesKey, cPropertyKey, m_properties);
    if (!list.empty())
        object->push_back(list);
}

// Each scheme entry pairs a list key and a value key with a property. For the keys A and B, the
// section "{A {B 5}}" sets the property to "5". A key that isn't found leaves its property alone,
// but "{A B}" has the key without a value and sets it to an empty text.
void MigrateScheme(const tcl::CObject& section, const CMigrationScheme& scheme, CPropertyContainer* properties)
{
    if (!properties)
        return;
    for (const auto& entry : scheme) {
        tcl::CObject list;
        std::string value;
        if (tcl::ListFile::Optional(&list, entry.first.first, section) &&
            tcl::ListFile::OptionalString(&value, entry.first.second, list))
            properties->PropertySet(entry.second, value);
    }
}

}  // namespace db
