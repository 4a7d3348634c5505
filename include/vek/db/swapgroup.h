#ifndef VEK_DB_SWAPGROUP_H
#define VEK_DB_SWAPGROUP_H

// Swap groups: named groups of one component type that list pin-type groups,
// pin types, or both, by identifier, and the database's container of them.
// Nothing looks through a listed pin-type group to its pin types.

#include <set>
#include <string>
#include <utility>

#include <boost/shared_ptr.hpp>

#include <vek/db/group.h>

namespace vek {
namespace db {

class CSwapGroupContainer;
// Defined with the kind's source.
extern template class CLibraryGroup<CSwapGroup>;
extern template class CLibraryGroupContainer<CSwapGroup, CSwapGroupContainer>;

class CSwapGroup : public CLibraryGroup<CSwapGroup> {
public:
    // A new group of pin-type groups (no pin types) with the next swap-group
    // identifier; nobody is told.
    CSwapGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
               CID<unsigned, CCompType> const& compType, std::set<CID<unsigned, CPinTypeGroup>> const& pinTypeGroups);
    // A new group of pin types (no pin-type groups), likewise.
    CSwapGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
               CID<unsigned, CCompType> const& compType, std::set<CID<unsigned, CPinType>> const& pinTypes);
    // Reads {SWAP_GROUP {ID n} {NAME s} {PIN_TYPE_GROUPS id ...} {COMP_TYPE_ID n} {PIN_TYPES id ...}} in that
    // order, marking the identifier as used first; both member lists may be absent.
    CSwapGroup(CNotifyManager& notifyManager, CIDManager& idManager, tcl::CObject const& list)
        : CLibraryGroup(notifyManager, idManager, list)
    {
    }

    std::set<CID<unsigned, CPinTypeGroup>> const& GetPinTypeGroups() const;
    std::set<CID<unsigned, CPinType>> const& GetPinTypes() const;
    // Membership in the group's own sets only.
    bool HasPinTypeGroup(CID<unsigned, CPinTypeGroup> const& pinTypeGroup) const;
    bool HasPinType(CID<unsigned, CPinType> const& pinType) const;

private:
    friend struct detail::CRecordAccess;
    explicit CSwapGroup(boost::shared_ptr<SRecord> record) : CLibraryGroup(std::move(record)) {}
};

// Adds are announced after the insert, removals before the erase.
class CSwapGroupContainer : public CLibraryGroupContainer<CSwapGroup, CSwapGroupContainer> {
public:
    CSwapGroupContainer(CNotifyManager& notifyManager, CIDManager& idManager)
        : CLibraryGroupContainer(notifyManager, idManager)
    {
    }

    // Builds the group and takes it in, announced, unless its identifier is
    // held (then it is only returned); no test of component type and name.
    boost::shared_ptr<CSwapGroup> LoadSwapGroup(tcl::CObject const& list) { return LoadOne(list); }
    // Does nothing when the identifier, or the component type with the exact
    // name, is held.
    void AddSwapGroup(boost::shared_ptr<CSwapGroup> group) { Add(group); }
    // Both empty, and nothing created, when the component type with the exact name is held.
    boost::shared_ptr<CSwapGroup> AddSwapGroup(std::string const& name, CID<unsigned, CCompType> const& compType,
                                               std::set<CID<unsigned, CPinTypeGroup>> const& pinTypeGroups);
    boost::shared_ptr<CSwapGroup> AddSwapGroup(std::string const& name, CID<unsigned, CCompType> const& compType,
                                               std::set<CID<unsigned, CPinType>> const& pinTypes);
    // Announces the group to the before-delete observers, then erases it;
    // an identifier not held does nothing.
    void RemoveSwapGroup(CID<unsigned, CSwapGroup> const& id) { Remove(id); }

    // Every group, of any component type, whose own pin types hold the pin type.
    std::set<CID<unsigned, CSwapGroup>> GetSwapGroupsForPinType(CID<unsigned, CPinType> pinType) const;
    // Every group, of any component type, whose pin-type groups hold the group.
    std::set<CID<unsigned, CSwapGroup>> GetSwapGroupsForPinTypeGroup(CID<unsigned, CPinTypeGroup> pinTypeGroup) const;

    iterator SwapGroupBegin() { return Begin(); }
    iterator SwapGroupEnd() { return End(); }
    const_iterator SwapGroupBegin() const { return Begin(); }
    const_iterator SwapGroupEnd() const { return End(); }
    // The group, or SwapGroupEnd().
    iterator GetSwapGroup(CID<unsigned, CSwapGroup> const& id) { return Find(id); }
    const_iterator GetSwapGroup(CID<unsigned, CSwapGroup> const& id) const { return Find(id); }
    // The first in identifier order with the component type and exactly the
    // name, or SwapGroupEnd().
    iterator GetSwapGroup(CID<unsigned, CCompType> const& compType, std::string const& name)
    {
        return Find(compType, name);
    }
    const_iterator GetSwapGroup(CID<unsigned, CCompType> const& compType, std::string const& name) const
    {
        return Find(compType, name);
    }

    void RegisterAddSwapGroup(CObserver<CSwapGroup>* observer) { AddNotifier().Register(observer); }
    void UnRegisterAddSwapGroup(CObserver<CSwapGroup>* observer) { AddNotifier().UnRegister(observer); }
    void RegisterBeforeDeleteSwapGroup(CObserver<CSwapGroup>* observer) { BeforeDeleteNotifier().Register(observer); }
    void UnRegisterBeforeDeleteSwapGroup(CObserver<CSwapGroup>* observer)
    {
        BeforeDeleteNotifier().UnRegister(observer);
    }
};

}  // namespace db
}  // namespace vek

#endif
