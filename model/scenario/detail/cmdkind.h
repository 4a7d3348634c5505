#ifndef VEK_MODEL_SCENARIO_DETAIL_CMDKIND_H
#define VEK_MODEL_SCENARIO_DETAIL_CMDKIND_H

// The six command kinds as data: their values, their list formats and what
// Load resets. Everything else about a command is the same for every kind.

#include <string>
#include <utility>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/scenariocmd.h>

#include "model/base/detail/entity.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {
namespace detail {

// The values of each kind, in list order; what the list constructor starts from.
template <>
struct SCmdValues<CMoveCmd> { cpp::CPoint m_position; };
template <>
struct SCmdValues<CPlaceCmd> { bool m_place = false; };
template <>
struct SCmdValues<CRotateCmd> { int m_angle = 0; };
template <>
struct SCmdValues<CMirrorCmd> { bool m_mirror = false; };
template <>
struct SCmdValues<CAssignCmd> { std::string m_pinNumber, m_signalName; };
template <>
struct SCmdValues<CSwapAssignmentCmd> { std::string m_pinNumber1, m_pinNumber2; };

template <class Cmd>
using V = SCmdValues<Cmd>;

// A command's record: owner, notify manager and ID, then the index, the
// target and the values. Commands announce nothing.
template <class Cmd>
struct SCmdRecord : CEntityRecord<Cmd, false>, SCmdValues<Cmd> {
    using CEntityRecord<Cmd, false>::CEntityRecord;
    CID<unsigned, CDummyScenarioCmdIndex> m_index;
    typename Cmd::target_type m_target;
};

// The marks a command reader makes: its ID on its kind's generator in the
// database's manager, its index on the set's own generator.
struct SCmdMarks : CIdManagerMarks {
    CIDGenerator<CID<unsigned, CDummyScenarioCmdIndex>>& index;
    using CIdManagerMarks::MarkUsed;
    void MarkUsed(CID<unsigned, CDummyScenarioCmdIndex> const& id) const { index.MarkIDAsUsed(id); }
};

// The scenario index: read and marked when present, else drawn from the set.
struct SDrawnIndexField : SScalarField<SIdCodec<CDummyScenarioCmdIndex>> {
    static bool Read(CID<unsigned, CDummyScenarioCmdIndex>& value, tcl::CObject const& list, std::string const& key,
                     EPresence, std::string const& entity, SCmdMarks const& marks)
    {
        if (!SScalarField::Read(value, list, key, EPresence::eOptional, entity, marks)) {
            value = marks.index.GetNextID(true);
            return false;
        }
        marks.MarkUsed(value);
        return true;
    }
};

// A kind's container keyword and its list format: the fields every kind
// starts with, then the kind's value fields.
template <class Format>
struct SCmdKind {
    char const* plural;
    Format format;
};
template <class Cmd, class... Values>
auto cmdKind(char const* plural, char const* keyword, char const* entityName, char const* targetKey, Values... values)
{
    using R = SCmdRecord<Cmd>;
    auto format = listFormat(keyword, entityName, ownId("ID", &R::m_id),
                             CField<R, CID<unsigned, CDummyScenarioCmdIndex>, SDrawnIndexField>(
                                 "SCENARIO_CMD_INDEX", &R::m_index, EPresence::eOptional),
                             id(targetKey, &R::m_target), values...);
    return SCmdKind<decltype(format)>{plural, format};
}

// One row per kind: container keyword, list keyword, name in error texts,
// target keyword, value fields in list order.
inline auto kindRow(CMoveCmd*) { return cmdKind<CMoveCmd>("MOVE_COMMANDS", "MOVE_COMMAND", "MOVE_CMD", "COMPONENT_ID",
    point("NEW_POSITION", &V<CMoveCmd>::m_position)); }
inline auto kindRow(CPlaceCmd*) { return cmdKind<CPlaceCmd>("PLACE_COMMANDS", "PLACE_COMMAND", "PLACE_CMD", "COMPONENT_ID",
    flag("IS_PLACE", &V<CPlaceCmd>::m_place)); }
inline auto kindRow(CRotateCmd*) { return cmdKind<CRotateCmd>("ROTATE_COMMANDS", "ROTATE_COMMAND", "ROTATE_CMD", "COMPONENT_ID",
    integer("ANGLE", &V<CRotateCmd>::m_angle)); }
inline auto kindRow(CMirrorCmd*) { return cmdKind<CMirrorCmd>("MIRROR_COMMANDS", "MIRROR_COMMAND", "MIRROR_CMD", "COMPONENT_ID",
    flag("MIRROR", &V<CMirrorCmd>::m_mirror)); }
inline auto kindRow(CAssignCmd*) { return cmdKind<CAssignCmd>("ASSIGN_COMMANDS", "ASSIGN_COMMAND", "ASSIGN_CMD", "COMPONENT_TYPE_ID",
    text("PIN_NUMBER", &V<CAssignCmd>::m_pinNumber), text("SIGNAL_NAME", &V<CAssignCmd>::m_signalName)); }
inline auto kindRow(CSwapAssignmentCmd*) { return cmdKind<CSwapAssignmentCmd>("SWAP_ASSIGNMENT_COMMANDS", "SWAP_ASSIGNMENT_COMMAND",
    "SWAP_ASSIGNMENT_CMD", "COMPONENT_TYPE_ID",
    text("PIN_NUMBER1", &V<CSwapAssignmentCmd>::m_pinNumber1), text("PIN_NUMBER2", &V<CSwapAssignmentCmd>::m_pinNumber2)); }

// The row of a kind, built once.
template <class Cmd>
auto const& kindOf()
{
    static auto const row = kindRow(static_cast<Cmd*>(nullptr));
    return row;
}
template <class Cmd>
auto const& cmdFormatOf()
{
    return kindOf<Cmd>().format;
}

// The reset of Load: the target and the values start afresh, except the
// place flag, which keeps its value.
template <class Cmd>
void resetForLoad(SCmdRecord<Cmd>& rec)
{
    rec.m_target = 0;
    static_cast<SCmdValues<Cmd>&>(rec) = SCmdValues<Cmd>();
}
template <>
inline void resetForLoad(SCmdRecord<CPlaceCmd>& rec)
{
    rec.m_target = 0;
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
