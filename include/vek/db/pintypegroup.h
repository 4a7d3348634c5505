#ifndef VEK_DB_PINTYPEGROUP_H
#define VEK_DB_PINTYPEGROUP_H

// Pin-type groups: named sets of pin types of one component type, and the
// database's container of them. Pin types and the component type are named
// by identifier only; nothing checks that they exist or belong together.

#include <set>
#include <string>
#include <utility>

#include <boost/shared_ptr.hpp>

#include <vek/db/group.h>

namespace vek {
namespace db {

class CPinTypeGroupContainer;
// Defined with the kind's source.
extern template class CLibraryGroup<CPinTypeGroup>;
extern template class CLibraryGroupContainer<CPinTypeGroup, CPinTypeGroupContainer>;

class CPinTypeGroup : public CLibraryGroup<CPinTypeGroup> {
public:
    // A new group with the next pin-type-group identifier; nobody is told.
    CPinTypeGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
                  CID<unsigned, CCompType> const& compType, std::set<CID<unsigned, CPinType>> const& pinTypes);
    // Reads {PIN_TYPE_GROUP {ID n} {NAME s} {COMP_TYPE_ID n} {PIN_TYPES id ...}}, marking the identifier as
    // used before anything else is read; "PIN_TYPES" may be absent.
    CPinTypeGroup(CNotifyManager& notifyManager, CIDManager& idManager, tcl::CObject const& list)
        : CLibraryGroup(notifyManager, idManager, list)
    {
    }

    std::set<CID<unsigned, CPinType>> const& GetPinTypes() const;
    bool HasPinType(CID<unsigned, CPinType> const& pinType) const;

private:
    friend struct detail::CRecordAccess;
    explicit CPinTypeGroup(boost::shared_ptr<SRecord> record) : CLibraryGroup(std::move(record)) {}
};

// Adds are announced after the insert, removals before the erase.
class CPinTypeGroupContainer : public CLibraryGroupContainer<CPinTypeGroup, CPinTypeGroupContainer> {
public:
    CPinTypeGroupContainer(CNotifyManager& notifyManager, CIDManager& idManager)
        : CLibraryGroupContainer(notifyManager, idManager)
    {
    }

    // Builds the group and takes it in, announced, unless its identifier is
    // held (then it is only returned); no test of component type and name.
    boost::shared_ptr<CPinTypeGroup> LoadPinTypeGroup(tcl::CObject const& list) { return LoadOne(list); }
    // Does nothing when the identifier, or the component type with the exact
    // name, is held.
    void AddPinTypeGroup(boost::shared_ptr<CPinTypeGroup> group) { Add(group); }
    // Empty, and nothing created, when the component type with the exact name is held.
    boost::shared_ptr<CPinTypeGroup> AddPinTypeGroup(std::string const& name, CID<unsigned, CCompType> const& compType,
                                                     std::set<CID<unsigned, CPinType>> const& pinTypes);
    // Announces the group to the before-delete observers, then erases it;
    // an identifier not held does nothing.
    void RemovePinTypeGroup(CID<unsigned, CPinTypeGroup> const& id) { Remove(id); }

    // Every group, of any component type, that holds the pin type.
    std::set<CID<unsigned, CPinTypeGroup>> GetPinTypeGroupsForPinType(CID<unsigned, CPinType> pinType) const;

    iterator PinTypeGroupBegin() { return Begin(); }
    iterator PinTypeGroupEnd() { return End(); }
    const_iterator PinTypeGroupBegin() const { return Begin(); }
    const_iterator PinTypeGroupEnd() const { return End(); }
    // The group, or PinTypeGroupEnd().
    iterator GetPinTypeGroup(CID<unsigned, CPinTypeGroup> const& id) { return Find(id); }
    const_iterator GetPinTypeGroup(CID<unsigned, CPinTypeGroup> const& id) const { return Find(id); }
    // The first in identifier order with the component type and exactly the
    // name, or PinTypeGroupEnd().
    iterator GetPinTypeGroup(CID<unsigned, CCompType> const& compType, std::string const& name)
    {
        return Find(compType, name);
    }
    const_iterator GetPinTypeGroup(CID<unsigned, CCompType> const& compType, std::string const& name) const
    {
        return Find(compType, name);
    }

    void RegisterAddPinTypeGroup(CObserver<CPinTypeGroup>* observer) { AddNotifier().Register(observer); }
    void UnRegisterAddPinTypeGroup(CObserver<CPinTypeGroup>* observer) { AddNotifier().UnRegister(observer); }
    void RegisterBeforeDeletePinTypeGroup(CObserver<CPinTypeGroup>* observer)
    {
        BeforeDeleteNotifier().Register(observer);
    }
    void UnRegisterBeforeDeletePinTypeGroup(CObserver<CPinTypeGroup>* observer)
    {
        BeforeDeleteNotifier().UnRegister(observer);
    }
};

}  // namespace db
}  // namespace vek

#endif
