#ifndef VEK_DB_SCENARIOCMD_H
#define VEK_DB_SCENARIOCMD_H

// Scenario commands: what-if changes of the layout that the host records in
// command sets and replays. The library stores them, loads and saves them,
// and never applies them. A command is a handle; copies share the command,
// which changes only through Load.

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CUnravelCmdSet;

namespace detail {

template <class Cmd>
struct SCmdRecord;
template <class Cmd>
struct SCmdValues;

// What every command kind has, written once. Cmd is the command class,
// TargetKind the class that its target identifier names (a placed component
// or a component type; never looked up), Args the value parameters of a new
// command.
template <class Cmd, class TargetKind, class... Args>
class CScenarioCmdBase {
public:
    using id_type = CID<unsigned, Cmd>;
    using target_type = CID<unsigned, TargetKind>;
    using index_type = CID<unsigned, CDummyScenarioCmdIndex>;
    using index_generator = CIDGenerator<index_type>;

    // A new command: the next ID of its kind from ids, then the next index
    // from the set's generator. Nobody is told.
    CScenarioCmdBase(CNotifyManager& nm, CIDManager& ids, index_generator& index, target_type const& target,
                     Args... values);
    // A command read from its list (see Load). A failure raises, and no
    // command comes into being; the marks and a drawn index stay.
    CScenarioCmdBase(CNotifyManager& nm, CIDManager& ids, index_generator& index, tcl::CObject const& list);

    // Resets the target and the values (a place command keeps its flag), then
    // reads the list: the ID, marked as used in ids; the index, marked in the
    // set's generator, or drawn from it when the list has none. A failure
    // leaves the fields read before it with their new values.
    void Load(CIDManager& ids, index_generator& index, tcl::CObject const& list);
    // KEYWORD {ID n} {SCENARIO_CMD_INDEX n} {target n} {value ...}: every field.
    tcl::CObject GetSaveRepresentation() const;

    id_type const& GetID() const;
    index_type const& GetScenarioCmdIndex() const;
    // True when the IDs are equal.
    bool operator==(Cmd const& other) const;

protected:
    target_type const& Target() const;
    SCmdValues<Cmd> const& Values() const;

private:
    boost::shared_ptr<SCmdRecord<Cmd>> m_record;
};

}  // namespace detail

// Moves a placed component to a new position.
class CMoveCmd : public detail::CScenarioCmdBase<CMoveCmd, CComp, cpp::CPoint const&> {
public:
    using CScenarioCmdBase::CScenarioCmdBase;
    CID<unsigned, CComp> const& GetCompID() const { return Target(); }
    // Board coordinates in nanometres.
    cpp::CPoint const& GetNewPosition() const;
};

// Places (true) or unplaces a placed component.
class CPlaceCmd : public detail::CScenarioCmdBase<CPlaceCmd, CComp, bool const&> {
public:
    using CScenarioCmdBase::CScenarioCmdBase;
    CID<unsigned, CComp> const& GetCompID() const { return Target(); }
    bool const& IsPlace() const;
};

// Rotates a placed component; the angle has no unit, range or normalisation here.
class CRotateCmd : public detail::CScenarioCmdBase<CRotateCmd, CComp, int> {
public:
    using CScenarioCmdBase::CScenarioCmdBase;
    CID<unsigned, CComp> const& GetCompID() const { return Target(); }
    int GetAngle() const;
};

// Mirrors a placed component (true) or not.
class CMirrorCmd : public detail::CScenarioCmdBase<CMirrorCmd, CComp, bool> {
public:
    using CScenarioCmdBase::CScenarioCmdBase;
    CID<unsigned, CComp> const& GetCompID() const { return Target(); }
    bool GetMirror() const;
};

// Assigns a signal to a pin number of a component type; the new-command
// values are the pin number, then the signal name.
class CAssignCmd : public detail::CScenarioCmdBase<CAssignCmd, CCompType, std::string const&, std::string const&> {
public:
    using CScenarioCmdBase::CScenarioCmdBase;
    CID<unsigned, CCompType> const& GetCompTypeID() const { return Target(); }
    // Both texts as given or read, untrimmed; possibly empty.
    std::string const& GetPinNumber() const;
    std::string const& GetSignalName() const;
};

// Swaps the assignments of two pin numbers of a component type; the
// new-command values are the first pin number, then the second.
class CSwapAssignmentCmd
    : public detail::CScenarioCmdBase<CSwapAssignmentCmd, CCompType, std::string const&, std::string const&> {
public:
    using CScenarioCmdBase::CScenarioCmdBase;
    CID<unsigned, CCompType> const& GetCompTypeID() const { return Target(); }
    // Both texts as given or read, untrimmed; possibly empty.
    std::string const& GetPinNumber1() const;
    std::string const& GetPinNumber2() const;
};

}  // namespace db
}  // namespace vek

#endif
