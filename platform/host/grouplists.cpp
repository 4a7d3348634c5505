// The list form of the group library: one reader and one writer for both kinds.

#include <grp/groups.h>

#include <memory>

#include <cpp/convert.h>
#include <grp/groupscontainer.h>

#include "platform/host/detail/lists.h"

namespace grp {

namespace {

const char* const cGroup = "GRP_GROUP";
const char* const cProperty = "GRP_PROPERTY";
const char* const cMembers = "GRP_MEMBERS";
const char* const cText = "TEXT";
const char* const cInt = "INT";

// Declared without a body, so using the list code with a group type that has no keyword below
// fails to compile.
template <class T> struct SKind;
template <> struct SKind<CPinGroup> { static const char* keyword() { return "GRP_PIN_PARTITIONS"; } };
template <> struct SKind<CSignalGroup> { static const char* keyword() { return "GRP_SIGNAL_GROUPS"; } };

// A format error of the group lists alone, which the loaders turn into
// their error text.
struct SBadFormat {
    std::string text;
};

// Returns the error instead of throwing it, so callers write "throw badFormat(...)". It hides
// host::badFormat, whose std::runtime_error the loaders here would not catch.
SBadFormat badFormat(const std::string& what, const std::string& where)
{
    return SBadFormat{host::badFormatText(what, where)};
}

void readProperties(const tcl::CObject& group, CProperties& properties)
{
    for (tcl::ListFile::elements_iterator it(cProperty, group), end; it != end; ++it) {
        const tcl::CObject& property = *it;
        if (!property.IsList())
            throw badFormat(std::string(cProperty) + " isn't a list", cGroup);
        // Four elements, counting the keyword: {GRP_PROPERTY 3 INT 12} stores the number 12 under
        // property 3.
        if (property.size() != 4)
            throw badFormat(std::string(cProperty) + " doesn't have a number, a type and a value", cGroup);
        int number = 0;
        if (!host::parseInt(property[1].StringGet(), &number))
            throw badFormat(std::string(cProperty) + " number isn't a number", cGroup);
        const std::string type = property[2].StringGet();
        const std::string text = property[3].StringGet();
        if (type == cText) {
            properties.set(number, text);
        } else if (type == cInt) {
            int value = 0;
            if (!host::parseInt(text, &value))
                throw badFormat(std::string(cProperty) + " value isn't a number", cGroup);
            properties.set(number, value);
        } else {
            throw badFormat(std::string(cProperty) + " type isn't " + cText + " or " + cInt, cGroup);
        }
    }
}

// The next identifier of the container's counter that no group holds.
template <class T>
HGROUPtag* takeId(CGroupsContainer<T>& groups)
{
    // With the counter at 5 and groups 5 and 6 present, this returns 7 and leaves the counter at
    // 8. The counter moves past taken numbers too, so the next call does not try them again.
    HGROUPtag* id = nullptr;
    do {
        // The counter wraps like the unsigned number it issues.
        const unsigned number = static_cast<unsigned>(groups.getCounter());
        id = toGroupId(number);
        groups.setCounter(static_cast<int>(number + 1u));
    } while (groups.hasGroup(id));
    return id;
}

// Reads one group in two stages. The properties, the name and the form of the member list are
// checked first, and only then is an ID taken and the group inserted, so a malformed element uses
// up no ID and leaves no half-built group.
template <class T>
void readGroup(const tcl::CObject& element, CGroupsContainer<T>& groups, CIGroupMembersManager<T>& members,
               std::string* warnings)
{
    const std::string where = SKind<T>::keyword();
    if (!element.IsList())
        throw badFormat(std::string(cGroup) + " isn't a list", where);
    CProperties read;
    readProperties(element, read);
    const CProperties::value_type* name = read.find(T::NAME_PROPERTY);
    // The pointer form of boost::get gives null when the variant holds an int, so a name stored
    // with type INT is refused like a missing one.
    if (!name || !boost::get<std::string>(name))
        throw badFormat(std::string(cGroup) + " has no name", where);
    const std::string groupName = boost::get<std::string>(*name);
    tcl::CObject keys;
    // A group without a member list is accepted; only one that is present but not a list is an
    // error.
    if (tcl::ListFile::Optional(&keys, cMembers, element) && !keys.IsList())
        throw badFormat(std::string(cMembers) + " isn't a list", cGroup);
    std::unique_ptr<T> group(new T(takeId(groups), groupName));
    for (const auto& property : read.values())
        group->getProperties().set(property.first, property.second);
    // Taken before the move, which empties the pointer. The group itself stays at the same
    // address, now owned by the container, so the reference can still be used to add members.
    T& held = *group;
    groups.insert(std::move(group));
    // Starts at 1 because element 0 is the GRP_MEMBERS keyword.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const std::string key = keys[static_cast<unsigned>(i)].StringGet();
        // An unknown member only causes a warning and is still added below. Without a warnings
        // string the lookup is skipped.
        if (warnings && !members.memberExists(key))
            *warnings += "group " + groupName + ": unknown member " + key + "\n";
        members.addMember(key, held);
    }
}

template <class T>
bool loadGroups(const tcl::CObject& list, CGroupsContainer<T>& groups, CIGroupMembersManager<T>& members,
                std::string* warnings, std::string* errorText)
{
    const std::string keyword = SKind<T>::keyword();
    tcl::CObject section;
    // A missing section means that there are no groups, which counts as success.
    if (!tcl::ListFile::Optional(&section, keyword, list))
        return true;
    try {
        if (!section.IsList())
            throw SBadFormat{"Bad format: " + keyword + " isn't a list"};
        // Groups go into the container one by one, so those read before a malformed element remain
        // there when the result is false.
        for (tcl::ListFile::elements_iterator it(cGroup, section), end; it != end; ++it)
            readGroup(*it, groups, members, warnings);
    } catch (const SBadFormat& error) {
        // The caller may pass null when it needs only the result.
        if (errorText)
            *errorText = error.text;
        return false;
    }
    return true;
}

template <class T>
void saveGroups(tcl::CObject* list, const CGroupsContainer<T>& groups)
{
    // Writes no section for an empty container; loadGroups reads its absence as no groups.
    if (groups.empty())
        return;
    tcl::CList section(SKind<T>::keyword());
    for (const auto& entry : groups) {
        const T& group = *entry.second;
        tcl::CList element(cGroup);
        // Neither the name nor the ID gets an element of its own: readGroup finds the name among
        // these properties and takes a new ID from the counter.
        for (const auto& property : group.getProperties().values()) {
            tcl::CList pair(cProperty);
            pair.push_back(property.first);
            // The pointer form of boost::get tests which type the variant holds, and the type word
            // written here tells readProperties how to parse the value.
            pair.push_back(boost::get<int>(&property.second) ? cInt : cText);
            pair.push_back(CProperties::toText(property.second));
            element.push_back(pair);
        }
        // Written even for a group without members, as a list with just the keyword.
        tcl::CList keys(cMembers);
        for (const std::string& key : group.getMembers().members())
            keys.push_back(key);
        element.push_back(keys);
        section.push_back(element);
    }
    list->push_back(section);
}

}  // namespace

bool loadPartitions(const tcl::CObject& list, CGroupsContainer<CPinGroup>& groups, CIPinGroupMembersManager& members,
                    std::string* warnings, std::string* errorText)
{
    // The group type is deduced from the arguments, which also selects the section keyword through
    // SKind.
    return loadGroups(list, groups, members, warnings, errorText);
}

bool loadSignalGroups(const tcl::CObject& list, CGroupsContainer<CSignalGroup>& groups,
                      CISignalGroupMembersManager& members, std::string* warnings, std::string* errorText)
{
    return loadGroups(list, groups, members, warnings, errorText);
}

void savePartitions(tcl::CObject* list, const CGroupsContainer<CPinGroup>& groups) { saveGroups(list, groups); }

void saveSignalGroups(tcl::CObject* list, const CGroupsContainer<CSignalGroup>& groups) { saveGroups(list, groups); }

}  // namespace grp
