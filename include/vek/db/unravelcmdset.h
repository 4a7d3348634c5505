#ifndef VEK_DB_UNRAVELCMDSET_H
#define VEK_DB_UNRAVELCMDSET_H

// A command set: one named scenario with one container per command kind. Any
// command added to or removed from its containers is announced as a
// before-change of the set. A handle; copies share the set.

#include <string>
#include <tuple>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/cmdcontainer.h>
#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CUnravelCmdSet {
public:
    using id_type = CID<unsigned, CUnravelCmdSet>;

    // A new set with the next command-set ID and this name, its containers
    // empty and its scenario index at 1. Nobody is told.
    CUnravelCmdSet(CNotifyManager& nm, CIDManager& ids, std::string const& name);
    // A set read from its list (see Load); a failure raises, and no set comes
    // into being.
    CUnravelCmdSet(CNotifyManager& nm, CIDManager& ids, tcl::CObject const& list);

    // Reads the ID (marked as used in ids), the name and the six containers in
    // the order move, place, rotate, mirror, assign, swap-assignment; each
    // container empties itself first. Nothing else is reset, the scenario
    // index included. A failure leaves what was read before it.
    void Load(CIDManager& ids, tcl::CObject const& list);
    // UNRAVEL_CMD_SET {ID n} {NAME s}, then the six containers' lists, an
    // empty element for each empty one.
    tcl::CObject GetSaveRepresentation() const;

    id_type const& GetID() const;
    std::string const& GetName() const;
    // Announces a before-change with this handle (also for an equal name), then writes.
    void SetName(std::string const& name);

    CMoveCmdContainer& GetMoveCmdContainer() { return std::get<CMoveCmdContainer>(Containers()); }
    CMoveCmdContainer const& GetMoveCmdContainer() const { return std::get<CMoveCmdContainer>(Containers()); }
    CPlaceCmdContainer& GetPlaceCmdContainer() { return std::get<CPlaceCmdContainer>(Containers()); }
    CPlaceCmdContainer const& GetPlaceCmdContainer() const { return std::get<CPlaceCmdContainer>(Containers()); }
    CRotateCmdContainer& GetRotateCmdContainer() { return std::get<CRotateCmdContainer>(Containers()); }
    CRotateCmdContainer const& GetRotateCmdContainer() const { return std::get<CRotateCmdContainer>(Containers()); }
    CMirrorCmdContainer& GetMirrorCmdContainer() { return std::get<CMirrorCmdContainer>(Containers()); }
    CMirrorCmdContainer const& GetMirrorCmdContainer() const { return std::get<CMirrorCmdContainer>(Containers()); }
    CAssignCmdContainer& GetAssignCmdContainer() { return std::get<CAssignCmdContainer>(Containers()); }
    CAssignCmdContainer const& GetAssignCmdContainer() const { return std::get<CAssignCmdContainer>(Containers()); }
    // The swap-assignment commands' container (the name carries no "Container").
    CSwapAssignmentCmdContainer& GetSwapAssignmentCmd() { return std::get<CSwapAssignmentCmdContainer>(Containers()); }
    CSwapAssignmentCmdContainer const& GetSwapAssignmentCmd() const
    {
        return std::get<CSwapAssignmentCmdContainer>(Containers());
    }

    // True when a container holds a command (tested move first, swap-assignment last).
    bool AnyCommandExists() const;

    // Registering twice has no effect.
    void RegisterBeforeChange(CObserver<CUnravelCmdSet>* observer) const;
    void UnRegisterBeforeChange(CObserver<CUnravelCmdSet>* observer) const;
    // True when the IDs are equal.
    bool operator==(CUnravelCmdSet const& other) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CUnravelCmdSet(boost::shared_ptr<SRecord> record);

    // In list order.
    using containers_type = std::tuple<CMoveCmdContainer, CPlaceCmdContainer, CRotateCmdContainer,
                                       CMirrorCmdContainer, CAssignCmdContainer, CSwapAssignmentCmdContainer>;
    containers_type& Containers() const;

    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
