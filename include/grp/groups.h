#ifndef GRP_GROUPS_H
#define GRP_GROUPS_H

// The host's group library: pin partitions and signal groups, their
// properties and member lists, the membership-manager interfaces through
// which the loaders report members, and the loaders and savers.
//
// List form appended by the savers (nothing when the container is empty):
//   {GRP_PIN_PARTITIONS | GRP_SIGNAL_GROUPS
//       {GRP_GROUP {GRP_PROPERTY number TEXT|INT value} ... {GRP_MEMBERS key ...}} ...}
// properties in number order, members in their set order. Group identifiers
// are not written: a loader gives each group it reads the next free number of
// its container's counter. Every group must have its kind's NAME_PROPERTY as a
// text. Keywords begin with "GRP_" so that they never meet a keyword of the
// lists they are appended to.

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include <boost/variant.hpp>

#include <grp/groupid.h>
#include <tcl/object.h>

namespace grp {

// A group lookup with the identifier -1.
class invalid_group_identifier_exception : public std::runtime_error {
public:
    invalid_group_identifier_exception();
};

// A group lookup with an identifier that the container does not hold.
class non_existing_group_id_exception : public std::runtime_error {
public:
    non_existing_group_id_exception();
};

// A typed read of a group property that is absent or of another type.
class props_exception : public std::runtime_error {
public:
    props_exception(int number, const std::string& message);
    int number() const { return m_number; }
    std::string message() const { return what(); }

private:
    int m_number;
};

// Told of every change of a property of the groups whose properties point to it.
class ICacheCallback {
public:
    // After the write: the property number and the old and new values as texts
    // ("" for a value that did not exist).
    virtual void propertyChanged(int number, const std::string& oldValue, const std::string& newValue) = 0;
    virtual ~ICacheCallback();
};

// The properties of one group: a number or a text per property number.
class CProperties {
public:
    typedef boost::variant<int, std::string> value_type;
    typedef std::map<int, value_type> map_type;

    CProperties() = default;
    // A copy holds the same values and no callback.
    CProperties(const CProperties& other) : m_values(other.m_values) {}
    CProperties& operator=(const CProperties&) = delete;

    // The value of the property, or null.
    const value_type* find(int number) const;
    // The text of the property; raises props_exception with "value does not
    // exists" when it is absent and "unexpected type" when it holds a number.
    const std::string& getString(int number) const;
    // The number of the property; the same errors, "unexpected type" for a text.
    int getInt(int number) const;
    // Stores the value, then tells the callback, when there is one.
    void set(int number, const value_type& value);
    const map_type& values() const { return m_values; }

    void setCacheCallback(ICacheCallback* callback) { m_callback = callback; }
    ICacheCallback* getCacheCallback() const { return m_callback; }

    // A text as it is, a number in decimal.
    static std::string toText(const value_type& value);

private:
    map_type m_values;
    ICacheCallback* m_callback = nullptr;
};

// The member keys of a group (pin numbers or signal names), compared with case.
class CMembersContainer {
public:
    const std::set<std::string>& members() const { return m_members; }
    // False when the key was already a member.
    bool add(const std::string& key) { return m_members.insert(key).second; }
    // False when the key was no member.
    bool remove(const std::string& key) { return m_members.erase(key) != 0; }

private:
    std::set<std::string> m_members;
};

// A group: its identifier and its properties.
class CGroup {
public:
    explicit CGroup(HGROUPtag* id) : m_id(id) {}
    virtual ~CGroup();
    HGROUPtag* getId() const { return m_id; }
    virtual CProperties& getProperties() { return m_properties; }
    virtual const CProperties& getProperties() const { return m_properties; }
    // A new group with the same identifier, properties and members, without callback.
    virtual CGroup* clone() const = 0;

protected:
    CGroup(const CGroup&) = default;
    CGroup& operator=(const CGroup&) = delete;

private:
    HGROUPtag* m_id;
    CProperties m_properties;
};

// A group with a member list.
class CMemberGroup : public CGroup {
public:
    CMembersContainer& getMembers() { return m_members; }
    const CMembersContainer& getMembers() const { return m_members; }

protected:
    CMemberGroup(HGROUPtag* id, int nameProperty, const std::string& name);
    CMemberGroup(const CMemberGroup&) = default;

private:
    CMembersContainer m_members;
};

// A pin partition: pins by pin number.
class CPinGroup : public CMemberGroup {
public:
    static constexpr int NAME_PROPERTY = 1;
    CPinGroup(HGROUPtag* id, const std::string& name) : CMemberGroup(id, NAME_PROPERTY, name) {}
    CPinGroup* clone() const override { return new CPinGroup(*this); }
};

// A signal group: signals by name.
class CSignalGroup : public CMemberGroup {
public:
    static constexpr int NAME_PROPERTY = 2;
    CSignalGroup(HGROUPtag* id, const std::string& name) : CMemberGroup(id, NAME_PROPERTY, name) {}
    CSignalGroup* clone() const override { return new CSignalGroup(*this); }
};

// What the owner of a group container does when the library reads or edits members.
template <class T>
class CIGroupMembersManager {
public:
    virtual ~CIGroupMembersManager() = default;
    virtual bool memberExists(const std::string& key) = 0;
    virtual void addMember(const std::string& key, T& group) = 0;
    virtual void addMemberById(const std::string& key, HGROUPtag* id) = 0;
    virtual void removeMember(const std::string& key, T& group) = 0;
    virtual void removeMemberById(const std::string& key, HGROUPtag* id) = 0;
};

typedef CIGroupMembersManager<CPinGroup> CIPinGroupMembersManager;
typedef CIGroupMembersManager<CSignalGroup> CISignalGroupMembersManager;

template <class T> class CGroupsContainer;

// Read the groups of the list (see the form above) into the container, behind
// those it holds, reporting every member to the manager's addMember. True on
// success (also when the list has none); false with the error text in
// *errorText for a malformed list, the groups read before it staying. Members
// that the manager does not know are named, one line each, in *warnings.
// Either text pointer may be null.
bool loadPartitions(const tcl::CObject& list, CGroupsContainer<CPinGroup>& groups,
                    CIPinGroupMembersManager& members, std::string* warnings, std::string* errorText);
bool loadSignalGroups(const tcl::CObject& list, CGroupsContainer<CSignalGroup>& groups,
                      CISignalGroupMembersManager& members, std::string* warnings, std::string* errorText);

// Append the groups to the list; nothing when the container is empty.
void savePartitions(tcl::CObject* list, const CGroupsContainer<CPinGroup>& groups);
void saveSignalGroups(tcl::CObject* list, const CGroupsContainer<CSignalGroup>& groups);

}  // namespace grp

#endif
