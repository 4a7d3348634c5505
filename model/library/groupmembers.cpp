/*
 * Keeps group membership recorded on both sides: the pin type or signal holds the group's ID, and
 * the group lists the member's key. Pin types are looked up by number and collect group IDs in a
 * container, whereas a signal has a single groupId. With noMemberUpdate set, adding writes the
 * member's side and leaves the group's list as it is.
 */
#include <vek/db/groupmembers.h>

#include <vek/db/comptype.h>

namespace vek {
namespace db {

CHcxPinGroupMembersManager::CHcxPinGroupMembersManager(CCompType* compType,
                                                       grp::CGroupsContainer<grp::CPinGroup>* pinPartitions,
                                                       bool noMemberUpdate)
    : CGroupMembersManagerBase(compType, pinPartitions, noMemberUpdate)
{
}

bool CHcxPinGroupMembersManager::memberExists(const std::string& key)
{
    return compType->FindPinTypeByNumber(key) != compType->PinTypeEnd();
}

void CHcxPinGroupMembersManager::addMember(const std::string& key, grp::CPinGroup& group)
{
    CCompType::pin_type_iterator const it = compType->FindPinTypeByNumber(key);
    // An unknown number ends the call before either side has changed.
    if (it == compType->PinTypeEnd())
        return;
    (*it)->getGroups().insert(group.getId());
    if (!noMemberUpdate)
        group.getMembers().add(key);
}

void CHcxPinGroupMembersManager::removeMember(const std::string& key, grp::CPinGroup& group)
{
    CCompType::pin_type_iterator const it = compType->FindPinTypeByNumber(key);
    if (it == compType->PinTypeEnd())
        return;
    (*it)->getGroups().erase(group.getId());
    group.getMembers().remove(key);
}

CHcxSigGroupMembersManager::CHcxSigGroupMembersManager(CCompType* compType,
                                                       grp::CGroupsContainer<grp::CSignalGroup>* sigGroups,
                                                       bool noMemberUpdate)
    : CGroupMembersManagerBase(compType, sigGroups, noMemberUpdate)
{
}

bool CHcxSigGroupMembersManager::memberExists(const std::string& key) { return compType->SignalExists(key); }

void CHcxSigGroupMembersManager::addMember(const std::string& key, grp::CSignalGroup& group)
{
    // A signal belongs to one group at a time: joining a second one overwrites the first ID.
    if (compType->SignalExists(key))
        compType->GetSignalInfo(key).groupId = group.getId();
    // Reached for an unknown signal name too, while the pin counterpart has already returned by
    // this point.
    if (!noMemberUpdate)
        group.getMembers().add(key);
}

void CHcxSigGroupMembersManager::removeMember(const std::string& key, grp::CSignalGroup& group)
{
    if (compType->SignalExists(key))
        compType->GetSignalInfo(key).groupId = grp::noGroup();
    group.getMembers().remove(key);
}

}  // namespace db
}  // namespace vek
