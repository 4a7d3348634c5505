#ifndef VEK_DB_GROUPMEMBERS_H
#define VEK_DB_GROUPMEMBERS_H

// The membership managers that the group library's loaders report members
// to, keeping the pin types of a component type in step with its pin
// partitions and its signals with its signal groups. Each is made for one
// load or one rebuild and owns nothing.

#include <string>

#include <grp/groupid.h>
#include <grp/groups.h>
#include <grp/groupscontainer.h>

namespace vek {
namespace db {

class CCompType;

namespace detail {

// What both managers share: the component type, the container, and the
// lookups by identifier, which raise the container's group-lookup exceptions.
template <class T>
class CGroupMembersManagerBase : public grp::CIGroupMembersManager<T> {
public:
    void addMemberById(const std::string& key, grp::HGROUPtag* id) override
    {
        this->addMember(key, container->getGroup(id));
    }
    void removeMemberById(const std::string& key, grp::HGROUPtag* id) override
    {
        this->removeMember(key, container->getGroup(id));
    }

protected:
    CGroupMembersManagerBase(CCompType* compType, grp::CGroupsContainer<T>* container, bool noMemberUpdate)
        : compType(compType), container(container), noMemberUpdate(noMemberUpdate)
    {
    }

    CCompType* compType;
    grp::CGroupsContainer<T>* container;
    // True while the member lists are being walked: addMember leaves them alone.
    bool noMemberUpdate;
};

}  // namespace detail

// Pins by pin number (FindPinTypeByNumber: exact, then without case).
class CHcxPinGroupMembersManager : public detail::CGroupMembersManagerBase<grp::CPinGroup> {
public:
    CHcxPinGroupMembersManager(CCompType* compType, grp::CGroupsContainer<grp::CPinGroup>* pinPartitions,
                               bool noMemberUpdate);
    bool memberExists(const std::string& key) override;
    // The pin type found gets the group in its set, and unless noMemberUpdate
    // the key joins the group's members; an unknown key changes nothing.
    void addMember(const std::string& key, grp::CPinGroup& group) override;
    // The pin type found leaves the group and the key leaves the members; an
    // unknown key changes nothing.
    void removeMember(const std::string& key, grp::CPinGroup& group) override;
};

// Signals by name, exactly.
class CHcxSigGroupMembersManager : public detail::CGroupMembersManagerBase<grp::CSignalGroup> {
public:
    CHcxSigGroupMembersManager(CCompType* compType, grp::CGroupsContainer<grp::CSignalGroup>* sigGroups,
                               bool noMemberUpdate);
    bool memberExists(const std::string& key) override;
    // A held signal gets the group; unless noMemberUpdate the key joins the
    // group's members, also when no signal has that name.
    void addMember(const std::string& key, grp::CSignalGroup& group) override;
    // A held signal gets no group; the key leaves the members in every case.
    void removeMember(const std::string& key, grp::CSignalGroup& group) override;
};

}  // namespace db
}  // namespace vek

#endif
