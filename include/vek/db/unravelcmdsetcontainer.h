#ifndef VEK_DB_UNRAVELCMDSETCONTAINER_H
#define VEK_DB_UNRAVELCMDSETCONTAINER_H

// All command sets of a database and which of them is current. The built-in
// set "Initial Scenario" is created with the container, is saved only under
// another name, and is put back by every load. A handle; copies share it.

#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/unravelcmdset.h>

namespace vek {
namespace db {

class CUnravelCmdSetContainer {
public:
    using iterator = CEntityIterator<CUnravelCmdSet>;
    using const_iterator = CEntityConstIterator<CUnravelCmdSet>;

    // "Initial Scenario": the name of the built-in set.
    static const std::string cEmptyCmdSetName;

    // Holds the built-in set (with the next command-set ID), which is current.
    CUnravelCmdSetContainer(CNotifyManager& nm, CIDManager& ids);

    // A new set with the next ID and this name, announced to the add
    // observers after its insert. Any name is accepted, repeats included.
    boost::shared_ptr<CUnravelCmdSet> AddCmdSet(std::string name);
    // Reads a set and inserts it, telling nobody; returns it, also when its
    // ID was held already (then the set held stays, and this one is not in).
    boost::shared_ptr<CUnravelCmdSet> LoadCmdSet(tcl::CObject const& list);
    // When held: announces the set to the before-delete observers, then
    // erases it (the built-in set too, until the next Load). The current set
    // ID is not touched. Otherwise nothing.
    void RemoveCmdSet(CID<unsigned, CUnravelCmdSet> const& id);

    // Announces the stored current ID (still the old one), then stores id,
    // which need not name a held set.
    void SetCurrentCmdSet(CID<unsigned, CUnravelCmdSet> const& id);
    CID<unsigned, CUnravelCmdSet> const& GetCurrentCmdSet() const;

    // The sets in ID order.
    iterator CmdSetBegin();
    iterator CmdSetEnd();
    const_iterator CmdSetBegin() const;
    const_iterator CmdSetEnd() const;
    // The set with this ID, or CmdSetEnd().
    iterator GetCmdSet(CID<unsigned, CUnravelCmdSet> const& id);
    const_iterator GetCmdSet(CID<unsigned, CUnravelCmdSet> const& id) const;
    // The first set in ID order with exactly this name (with case), or CmdSetEnd().
    iterator GetCmdSet(std::string const& name);
    const_iterator GetCmdSet(std::string const& name) const;

    // The empty value when no set is held; else UNRAVEL_CMD_SETS, every set
    // not named "Initial Scenario" in ID order, then {CURRENT_CMD_SET_ID n}
    // when the current set is not the built-in one.
    tcl::CObject GetSaveRepresentation() const;
    // Reads from the database's "LAYOUT" section: announces the deletion of
    // each set not named "Initial Scenario", empties the container and puts
    // the built-in set back unannounced; then, when the section holds
    // UNRAVEL_CMD_SETS, reads each set (announced after its insert; one whose
    // ID is held is dropped unannounced), announces set-current with the old
    // ID and makes CURRENT_CMD_SET_ID current, or the built-in set when that
    // is absent, empty or names no held set. A failing set leaves the sets
    // read before it and the current ID unchanged, with no set-current.
    void Load(tcl::CObject const& section);

    // The set-current observers receive the stored current ID itself: told at
    // once they see the old value; held, they see the value stored when the
    // notification fires.
    void RegisterSetCurrentCmdSet(CObserver<CID<unsigned, CUnravelCmdSet>>* observer);
    void UnRegisterSetCurrentCmdSet(CObserver<CID<unsigned, CUnravelCmdSet>>* observer);
    void RegisterAddCmdSet(CObserver<CUnravelCmdSet>* observer);
    void UnRegisterAddCmdSet(CObserver<CUnravelCmdSet>* observer);
    void RegisterBeforeDeleteCmdSet(CObserver<CUnravelCmdSet>* observer);
    void UnRegisterBeforeDeleteCmdSet(CObserver<CUnravelCmdSet>* observer);

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
