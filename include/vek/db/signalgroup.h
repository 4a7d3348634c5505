#ifndef VEK_DB_SIGNALGROUP_H
#define VEK_DB_SIGNALGROUP_H

// Signal groups: named sets of signal names of one component type, and the
// database's container of them. Signal names compare byte by byte, so names
// that differ in letter case are different members.

#include <set>
#include <string>
#include <utility>

#include <boost/shared_ptr.hpp>

#include <vek/db/group.h>

namespace vek {
namespace db {

class CSignalGroupContainer;
// Defined with the kind's source.
extern template class CLibraryGroup<CSignalGroup>;
extern template class CLibraryGroupContainer<CSignalGroup, CSignalGroupContainer>;

class CSignalGroup : public CLibraryGroup<CSignalGroup> {
public:
    // A new group with the next signal-group identifier; nobody is told.
    CSignalGroup(CNotifyManager& notifyManager, CIDManager& idManager, std::string const& name,
                 CID<unsigned, CCompType> const& compType, std::set<std::string> const& signals);
    // Reads {SIGNAL_GROUP {ID n} {NAME s} {COMP_TYPE_ID n} {SIGNALS name ...}}, marking the identifier as
    // used before anything else is read; "SIGNALS" may be absent.
    CSignalGroup(CNotifyManager& notifyManager, CIDManager& idManager, tcl::CObject const& list)
        : CLibraryGroup(notifyManager, idManager, list)
    {
    }

    std::set<std::string> const& GetSignals() const;
    // Exact membership: letter case counts.
    bool HasSignal(std::string const& signal) const;

private:
    friend struct detail::CRecordAccess;
    explicit CSignalGroup(boost::shared_ptr<SRecord> record) : CLibraryGroup(std::move(record)) {}
};

// Adds are announced after the insert, removals before the erase.
class CSignalGroupContainer : public CLibraryGroupContainer<CSignalGroup, CSignalGroupContainer> {
public:
    CSignalGroupContainer(CNotifyManager& notifyManager, CIDManager& idManager)
        : CLibraryGroupContainer(notifyManager, idManager)
    {
    }

    // Builds the group and takes it in, announced, unless its identifier is
    // held (then it is only returned); no test of component type and name.
    boost::shared_ptr<CSignalGroup> LoadSignalGroup(tcl::CObject const& list) { return LoadOne(list); }
    // Does nothing when the identifier, or the component type with the exact
    // name, is held.
    void AddSignalGroup(boost::shared_ptr<CSignalGroup> group) { Add(group); }
    // Empty, and nothing created, when the component type with the exact name is held.
    boost::shared_ptr<CSignalGroup> AddSignalGroup(std::string const& name, CID<unsigned, CCompType> const& compType,
                                                   std::set<std::string> const& signals);
    // Announces the group to the before-delete observers, then erases it;
    // an identifier not held does nothing.
    void RemoveSignalGroup(CID<unsigned, CSignalGroup> const& id) { Remove(id); }

    // The groups of that component type only that hold exactly the signal.
    std::set<CID<unsigned, CSignalGroup>> GetSignalGroupsForSignal(CID<unsigned, CCompType> const& compType,
                                                                   std::string const& signal) const;

    iterator SignalGroupBegin() { return Begin(); }
    iterator SignalGroupEnd() { return End(); }
    const_iterator SignalGroupBegin() const { return Begin(); }
    const_iterator SignalGroupEnd() const { return End(); }
    // The group, or SignalGroupEnd().
    iterator GetSignalGroup(CID<unsigned, CSignalGroup> const& id) { return Find(id); }
    const_iterator GetSignalGroup(CID<unsigned, CSignalGroup> const& id) const { return Find(id); }
    // The first in identifier order with the component type and exactly the
    // name, or SignalGroupEnd().
    iterator GetSignalGroup(CID<unsigned, CCompType> const& compType, std::string const& name)
    {
        return Find(compType, name);
    }
    const_iterator GetSignalGroup(CID<unsigned, CCompType> const& compType, std::string const& name) const
    {
        return Find(compType, name);
    }

    void RegisterAddSignalGroup(CObserver<CSignalGroup>* observer) { AddNotifier().Register(observer); }
    void UnRegisterAddSignalGroup(CObserver<CSignalGroup>* observer) { AddNotifier().UnRegister(observer); }
    void RegisterBeforeDeleteSignalGroup(CObserver<CSignalGroup>* observer)
    {
        BeforeDeleteNotifier().Register(observer);
    }
    void UnRegisterBeforeDeleteSignalGroup(CObserver<CSignalGroup>* observer)
    {
        BeforeDeleteNotifier().UnRegister(observer);
    }
};

}  // namespace db
}  // namespace vek

#endif
