/*
 * Keeps a group's properties as numbered values read back as int or string, and turns failed reads
 * into exceptions that carry the number. Both typed getters share one template, which looks the
 * number up through find and then checks the type. Writes go through set, which tells an attached
 * callback the old and new text. A member group stores its name the same way while it is
 * constructed.
 */
#include <grp/groups.h>

#include <cpp/convert.h>

namespace grp {

invalid_group_identifier_exception::invalid_group_identifier_exception()
    : std::runtime_error("Bad argument: the group identifier -1 names no group")
{
}

non_existing_group_id_exception::non_existing_group_id_exception()
    : std::runtime_error("Bad argument: no group has this identifier")
{
}

props_exception::props_exception(int number, const std::string& message)
    : std::runtime_error(message), m_number(number)
{
}

ICacheCallback::~ICacheCallback() = default;

// Null when the number isn't set; otherwise the pointer leads into the map itself, not to a copy.
const CProperties::value_type* CProperties::find(int number) const
{
    map_type::const_iterator it = m_values.find(number);
    return it == m_values.end() ? nullptr : &it->second;
}

namespace {

template <class V>
const V& typedValue(const CProperties& properties, int number)
{
    const CProperties::value_type* value = properties.find(number);
    if (!value)
        throw props_exception(number, "value does not exists");
    // Given a pointer, boost::get answers a type mismatch with null instead of throwing boost's
    // own exception.
    const V* typed = boost::get<V>(value);
    if (!typed)
        throw props_exception(number, "unexpected type");
    return *typed;
}

}  // namespace

const std::string& CProperties::getString(int number) const { return typedValue<std::string>(*this, number); }

int CProperties::getInt(int number) const { return typedValue<int>(*this, number); }

void CProperties::set(int number, const value_type& value)
{
    const value_type* old = find(number);
    // Copied as text before the assignment, because old points at the very value that is about to
    // be overwritten.
    const std::string oldText = old ? toText(*old) : std::string();
    m_values[number] = value;
    if (m_callback)
        m_callback->propertyChanged(number, oldText, toText(value));
}

std::string CProperties::toText(const value_type& value)
{
    if (const int* number = boost::get<int>(&value))
        return cpp::toString(*number);
    return boost::get<std::string>(value);
}

CGroup::~CGroup() = default;

CMemberGroup::CMemberGroup(HGROUPtag* id, int nameProperty, const std::string& name) : CGroup(id)
{
    getProperties().set(nameProperty, name);
}

}  // namespace grp
