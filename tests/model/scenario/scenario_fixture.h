/*
 * Binds six command kinds, whose classes, members and keywords all have different names, to one
 * common set of names, so that a typed test is written once and compiled for each entry of
 * AllKinds. A test names Row::Add, Row::Get or Row::Values and the row supplies the real member.
 * addSample and makeSample unpack the row's Sample tuple into the container's add member or the
 * command's constructor, which lets kinds with one or two values share a call. expectModes runs
 * one change under several notification modes and compares the log that the test's observers write
 * to, once after the change and once after the return to immediate delivery.
 */
#ifndef VEK_TESTS_MODEL_SCENARIO_SCENARIO_FIXTURE_H
#define VEK_TESTS_MODEL_SCENARIO_SCENARIO_FIXTURE_H

// The six command kinds as one table of rows for typed tests, and observers
// that write what they are told into one shared log.

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <tcl/object.h>

#include <vek/db/cmdcontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/scenariocmd.h>
#include <vek/db/unravelcmdset.h>
#include <vek/db/unravelcmdsetcontainer.h>

namespace vek {
namespace db {
namespace test {

using IndexGenerator = CIDGenerator<CID<unsigned, CDummyScenarioCmdIndex>>;

// Both overloads are declared ahead of support/recorder.h so that code in that header can already
// find them by ordinary lookup. Moving the include above these lines would take that away. The
// bodies come after the include.
inline std::string describe(CUnravelCmdSet const& set);
template <class Cmd>
std::string describe(Cmd const& cmd);

}  // namespace test
}  // namespace db
}  // namespace vek

#include "support/recorder.h"

namespace vek {
namespace db {
namespace test {

// For a set, this overload wins over the template because a non-template is preferred when both
// match equally well. Without it a set would be logged by its identifier alone and lose its name.
// The inner call needs an overload for identifiers to be visible here.
inline std::string describe(CUnravelCmdSet const& set) { return describe(set.GetID()) + "/" + set.GetName(); }
// Accepts every type by constant reference and has a plain return type, so a type without GetID
// isn't skipped by overload resolution but stops the build inside the body.
template <class Cmd>
std::string describe(Cmd const& cmd)
{
    return describe(cmd.GetID());
}

inline tcl::CObject list(char const* text) { return tcl::CObject(text); }

// Mode, what the observers heard during a change, and what they heard after
// the return to immediate delivery.
struct SModeCase {
    // Takes effect after reset() has finished, so it governs change() and not the preparation.
    CNotifyManager::eWorkingMode mode;
    // Must equal the log at the moment change() returns; a mode that holds notifications back has
    // an empty log here.
    Log during;
    // Compared with a log that was cleared after the first check, so an entry from "during"
    // belongs here only if it is heard a second time.
    Log after;
};
// For each case: reset() brings the subject back to its start unheard, then
// change() runs in the case's mode and both logs are compared.
template <class Reset, class Change>
void expectModes(std::vector<SModeCase> const& cases, CNotifyManager& nm, Log& log, Reset reset, Change change)
{
    for (SModeCase const& c : cases) {
        // From the second case on this runs in immediate mode, because the round before ended with
        // it. The first case runs reset() in whatever mode the caller left.
        reset();
        // Drops what reset() made the observers write, which would otherwise be counted as part of
        // the change. The log is taken by reference and has to be the one the observers write to.
        log.clear();
        nm.SetWorkingMode(c.mode);
        change();
        // A non-fatal check, so that after a mismatch the mode still returns to immediate and the
        // remaining cases run. The mode is printed to tell which case failed.
        EXPECT_EQ(log, c.during) << c.mode;
        log.clear();
        // This switch is part of what is tested: anything held back has to reach the observers
        // before the call returns, since the log is compared right after it.
        nm.SetWorkingMode(CNotifyManager::eImmediate);
        EXPECT_EQ(log, c.after) << c.mode;
    }
}

// One row per kind. Columns: command and container classes; the container's
// named members; the set's accessor; a sample target and values for a new
// command, the values as written, and the values of a command read back.
struct SMoveRow {
    using Cmd = CMoveCmd;
    using Container = CMoveCmdContainer;
    // Deducing a pointer to member with auto works only while the name has a single overload in
    // the container. Get, Begin and End are therefore functions in which the constness of the
    // argument picks the overload.
    static constexpr auto Add = &Container::AddMoveCmd;
    static constexpr auto LoadOne = &Container::LoadMoveCmd;
    static constexpr auto Remove = &Container::RemoveMoveCmd;
    static constexpr auto OnAdd = &Container::RegisterBeforeAddMoveCmd;
    static constexpr auto OffAdd = &Container::UnRegisterBeforeAddMoveCmd;
    static constexpr auto OnDelete = &Container::RegisterBeforeDeleteMoveCmd;
    static constexpr auto OffDelete = &Container::UnRegisterBeforeDeleteMoveCmd;
    // Lets a typed test go from a set to this kind's container without knowing the accessor's
    // name.
    static Container& Of(CUnravelCmdSet& set) { return set.GetMoveCmdContainer(); }
    static Container::iterator Get(Container& c, CID<unsigned, Cmd> id) { return c.GetMoveCmd(id); }
    static Container::const_iterator Get(Container const& c, CID<unsigned, Cmd> id) { return c.GetMoveCmd(id); }
    static Container::iterator Begin(Container& c) { return c.MoveCmdBegin(); }
    // Takes a constant container and gives const_iterator, while Begin takes a mutable one and
    // gives iterator, so a loop that uses both compares the two iterator types.
    static Container::const_iterator End(Container const& c) { return c.MoveCmdEnd(); }
    // std::apply passes the elements by position, so their order must match the parameters of the
    // add member and also those that follow the managers and the index in the command's
    // constructor. The target comes first in every row.
    static auto Sample() { return std::make_tuple(CID<unsigned, CComp>(7), cpp::CPoint(100, -200)); }
    static constexpr char const* cKeyword = "MOVE_COMMAND";
    static constexpr char const* cPlural = "MOVE_COMMANDS";
    // The key of the target is kept apart from cSampleText, which holds the values only.
    static constexpr char const* cTarget = "COMPONENT_ID";
    // Has to change together with Sample(): it is the same 100 and -200 in Tcl list form.
    static constexpr char const* cSampleText = "{NEW_POSITION 100 -200}";
    static std::string Values(Cmd const& c) { return std::to_string(c.GetNewPosition().GetX()) + "," + std::to_string(c.GetNewPosition().GetY()); }
    // Relies on the identifier converting implicitly to unsigned; a sample command gives 7.
    static unsigned Target(Cmd const& c) { return c.GetCompID(); }
};

struct SPlaceRow {
    using Cmd = CPlaceCmd;
    using Container = CPlaceCmdContainer;
    static constexpr auto Add = &Container::AddPlaceCmd;
    static constexpr auto LoadOne = &Container::LoadPlaceCmd;
    static constexpr auto Remove = &Container::RemovePlaceCmd;
    static constexpr auto OnAdd = &Container::RegisterBeforeAddPlaceCmd;
    static constexpr auto OffAdd = &Container::UnRegisterBeforeAddPlaceCmd;
    static constexpr auto OnDelete = &Container::RegisterBeforeDeletePlaceCmd;
    static constexpr auto OffDelete = &Container::UnRegisterBeforeDeletePlaceCmd;
    static Container& Of(CUnravelCmdSet& set) { return set.GetPlaceCmdContainer(); }
    static Container::iterator Get(Container& c, CID<unsigned, Cmd> id) { return c.GetPlaceCmd(id); }
    static Container::const_iterator Get(Container const& c, CID<unsigned, Cmd> id) { return c.GetPlaceCmd(id); }
    static Container::iterator Begin(Container& c) { return c.PlaceCmdBegin(); }
    static Container::const_iterator End(Container const& c) { return c.PlaceCmdEnd(); }
    static auto Sample() { return std::make_tuple(CID<unsigned, CComp>(7), true); }
    static constexpr char const* cKeyword = "PLACE_COMMAND";
    static constexpr char const* cPlural = "PLACE_COMMANDS";
    static constexpr char const* cTarget = "COMPONENT_ID";
    static constexpr char const* cSampleText = "{IS_PLACE 1}";
    // std::to_string has no overload for bool, so the value is promoted to int and true becomes
    // "1", the same digit as in cSampleText.
    static std::string Values(Cmd const& c) { return std::to_string(c.IsPlace()); }
    static unsigned Target(Cmd const& c) { return c.GetCompID(); }
};

struct SRotateRow {
    using Cmd = CRotateCmd;
    using Container = CRotateCmdContainer;
    static constexpr auto Add = &Container::AddRotateCmd;
    static constexpr auto LoadOne = &Container::LoadRotateCmd;
    static constexpr auto Remove = &Container::RemoveRotateCmd;
    static constexpr auto OnAdd = &Container::RegisterBeforeAddRotateCmd;
    static constexpr auto OffAdd = &Container::UnRegisterBeforeAddRotateCmd;
    static constexpr auto OnDelete = &Container::RegisterBeforeDeleteRotateCmd;
    static constexpr auto OffDelete = &Container::UnRegisterBeforeDeleteRotateCmd;
    static Container& Of(CUnravelCmdSet& set) { return set.GetRotateCmdContainer(); }
    static Container::iterator Get(Container& c, CID<unsigned, Cmd> id) { return c.GetRotateCmd(id); }
    static Container::const_iterator Get(Container const& c, CID<unsigned, Cmd> id) { return c.GetRotateCmd(id); }
    static Container::iterator Begin(Container& c) { return c.RotateCmdBegin(); }
    static Container::const_iterator End(Container const& c) { return c.RotateCmdEnd(); }
    static auto Sample() { return std::make_tuple(CID<unsigned, CComp>(7), 450); }
    static constexpr char const* cKeyword = "ROTATE_COMMAND";
    static constexpr char const* cPlural = "ROTATE_COMMANDS";
    static constexpr char const* cTarget = "COMPONENT_ID";
    static constexpr char const* cSampleText = "{ANGLE 450}";
    // The number is passed through unscaled, so the sample gives "450".
    static std::string Values(Cmd const& c) { return std::to_string(c.GetAngle()); }
    static unsigned Target(Cmd const& c) { return c.GetCompID(); }
};

struct SMirrorRow {
    using Cmd = CMirrorCmd;
    using Container = CMirrorCmdContainer;
    static constexpr auto Add = &Container::AddMirrorCmd;
    static constexpr auto LoadOne = &Container::LoadMirrorCmd;
    static constexpr auto Remove = &Container::RemoveMirrorCmd;
    static constexpr auto OnAdd = &Container::RegisterBeforeAddMirrorCmd;
    static constexpr auto OffAdd = &Container::UnRegisterBeforeAddMirrorCmd;
    static constexpr auto OnDelete = &Container::RegisterBeforeDeleteMirrorCmd;
    static constexpr auto OffDelete = &Container::UnRegisterBeforeDeleteMirrorCmd;
    static Container& Of(CUnravelCmdSet& set) { return set.GetMirrorCmdContainer(); }
    static Container::iterator Get(Container& c, CID<unsigned, Cmd> id) { return c.GetMirrorCmd(id); }
    static Container::const_iterator Get(Container const& c, CID<unsigned, Cmd> id) { return c.GetMirrorCmd(id); }
    static Container::iterator Begin(Container& c) { return c.MirrorCmdBegin(); }
    static Container::const_iterator End(Container const& c) { return c.MirrorCmdEnd(); }
    static auto Sample() { return std::make_tuple(CID<unsigned, CComp>(7), true); }
    static constexpr char const* cKeyword = "MIRROR_COMMAND";
    static constexpr char const* cPlural = "MIRROR_COMMANDS";
    static constexpr char const* cTarget = "COMPONENT_ID";
    static constexpr char const* cSampleText = "{MIRROR 1}";
    static std::string Values(Cmd const& c) { return std::to_string(c.GetMirror()); }
    static unsigned Target(Cmd const& c) { return c.GetCompID(); }
};

// Differs from the four rows above in its target, which is a component type and not a component;
// Sample, cTarget and Target have to agree on that.
struct SAssignRow {
    using Cmd = CAssignCmd;
    using Container = CAssignCmdContainer;
    static constexpr auto Add = &Container::AddAssignCmd;
    static constexpr auto LoadOne = &Container::LoadAssignCmd;
    static constexpr auto Remove = &Container::RemoveAssignCmd;
    static constexpr auto OnAdd = &Container::RegisterBeforeAddAssignCmd;
    static constexpr auto OffAdd = &Container::UnRegisterBeforeAddAssignCmd;
    static constexpr auto OnDelete = &Container::RegisterBeforeDeleteAssignCmd;
    static constexpr auto OffDelete = &Container::UnRegisterBeforeDeleteAssignCmd;
    static Container& Of(CUnravelCmdSet& set) { return set.GetAssignCmdContainer(); }
    static Container::iterator Get(Container& c, CID<unsigned, Cmd> id) { return c.GetAssignCmd(id); }
    static Container::const_iterator Get(Container const& c, CID<unsigned, Cmd> id) { return c.GetAssignCmd(id); }
    static Container::iterator Begin(Container& c) { return c.AssignCmdBegin(); }
    static Container::const_iterator End(Container const& c) { return c.AssignCmdEnd(); }
    // Both strings need quoting in a Tcl list: "A 1" contains a space and "{D}" has braces of its
    // own, so a command that pasted them in unquoted would not read back the same.
    static auto Sample() { return std::make_tuple(CID<unsigned, CCompType>(7), std::string("A 1"), std::string("{D}")); }
    static constexpr char const* cKeyword = "ASSIGN_COMMAND";
    static constexpr char const* cPlural = "ASSIGN_COMMANDS";
    static constexpr char const* cTarget = "COMPONENT_TYPE_ID";
    // The space turns A 1 into {A 1}. The value {D} gets a second pair of braces, because reading
    // a list strips one pair and a single pair would come back as plain D.
    static constexpr char const* cSampleText = "{PIN_NUMBER {A 1}} {SIGNAL_NAME {{D}}}";
    // The bar keeps the two texts apart although the first contains a space: the sample gives "A
    // 1|{D}".
    static std::string Values(Cmd const& c) { return c.GetPinNumber() + "|" + c.GetSignalName(); }
    static unsigned Target(Cmd const& c) { return c.GetCompTypeID(); }
};

struct SSwapRow {
    using Cmd = CSwapAssignmentCmd;
    using Container = CSwapAssignmentCmdContainer;
    static constexpr auto Add = &Container::AddSwapAssignmentCmd;
    static constexpr auto LoadOne = &Container::LoadSwapAssignmentCmd;
    static constexpr auto Remove = &Container::RemoveSwapAssignmentCmd;
    static constexpr auto OnAdd = &Container::RegisterBeforeAddSwapAssignmentCmd;
    static constexpr auto OffAdd = &Container::UnRegisterBeforeAddSwapAssignmentCmd;
    static constexpr auto OnDelete = &Container::RegisterBeforeDeleteSwapAssignmentCmd;
    static constexpr auto OffDelete = &Container::UnRegisterBeforeDeleteSwapAssignmentCmd;
    // The accessor lacks the Container ending that the other five have, yet what it returns is the
    // container.
    static Container& Of(CUnravelCmdSet& set) { return set.GetSwapAssignmentCmd(); }
    static Container::iterator Get(Container& c, CID<unsigned, Cmd> id) { return c.GetSwapAssignmentCmd(id); }
    static Container::const_iterator Get(Container const& c, CID<unsigned, Cmd> id) { return c.GetSwapAssignmentCmd(id); }
    static Container::iterator Begin(Container& c) { return c.SwapAssignmentCmdBegin(); }
    static Container::const_iterator End(Container const& c) { return c.SwapAssignmentCmdEnd(); }
    static auto Sample() { return std::make_tuple(CID<unsigned, CCompType>(7), std::string(""), std::string("B2")); }
    static constexpr char const* cKeyword = "SWAP_ASSIGNMENT_COMMAND";
    static constexpr char const* cPlural = "SWAP_ASSIGNMENT_COMMANDS";
    static constexpr char const* cTarget = "COMPONENT_TYPE_ID";
    static constexpr char const* cSampleText = "{PIN_NUMBER1 {}} {PIN_NUMBER2 B2}";
    // Keeps the two pin numbers in their order. Both are strings, so exchanging them would still
    // compile and only this text would show it.
    static std::string Values(Cmd const& c) { return c.GetPinNumber1() + "|" + c.GetPinNumber2(); }
    static unsigned Target(Cmd const& c) { return c.GetCompTypeID(); }
};

using AllKinds = ::testing::Types<SMoveRow, SPlaceRow, SRotateRow, SMirrorRow, SAssignRow, SSwapRow>;

// Meant as the name generator of a typed suite: each instance is then listed by its keyword and
// not by its position in AllKinds.
struct SKindNames {
    // The int is the position in the type list; it can be ignored because the keywords of the rows
    // are all different.
    template <class Row>
    static std::string GetName(int) { return Row::cKeyword; }
};

// A database's two managers.
struct SManagers {
    // Both members are handed on by reference, so commands built from one SManagers share them.
    // Members are destroyed in reverse order, ids before nm.
    CNotifyManager nm;
    CIDManager ids;
};

// Calls the row's add operation with its sample values.
template <class Row>
boost::shared_ptr<typename Row::Cmd> addSample(typename Row::Container& c)
{
    // The parentheses around c.*Row::Add are required, since a call binds tighter than .* does.
    // The tuple from Sample() is a temporary that lives until the end of the full expression, so
    // the references in v stay valid during the call. For SMoveRow this amounts to c.AddMoveCmd(7,
    // CPoint(100, -200)) with 7 as a component identifier.
    return std::apply([&c](auto const&... v) { return (c.*Row::Add)(v...); }, Row::Sample());
}
// A command built directly with the sample values.
template <class Row>
typename Row::Cmd makeSample(SManagers& m, IndexGenerator& index)
{
    // Goes to the constructor directly, so no container takes part. The index generator comes from
    // the caller and not from SManagers, which lets several commands draw on the same one.
    return std::apply([&](auto const&... v) { return typename Row::Cmd(m.nm, m.ids, index, v...); }, Row::Sample());
}

}  // namespace test
}  // namespace db
}  // namespace vek

#endif
