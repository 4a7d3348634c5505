/*
 * Holds the behaviour shared by the kinds of scenario command. A command is a handle on one shared
 * record with its ID, index, target and values. The record is filled either from arguments, with
 * fresh numbers drawn from the two generators, or from a saved list through the format of the
 * command's kind, which also writes it back. Load refills the same record in place, and the
 * getters read from it. The template members are defined here, so the explicit instantiations
 * further down must cover each kind that other code uses.
 */
#include <vek/db/scenariocmd.h>

#include <boost/make_shared.hpp>

#include "model/scenario/detail/cmdkind.h"

namespace vek {
namespace db {
namespace detail {

template <class Cmd, class TargetKind, class... Args>
CScenarioCmdBase<Cmd, TargetKind, Args...>::CScenarioCmdBase(CNotifyManager& nm, CIDManager& ids,
                                                         index_generator& index, target_type const& target,
                                                         Args... values)
    : m_record(boost::make_shared<SCmdRecord<Cmd>>(nm))
{
    // The ID comes from the generator for this kind, the index from the one the caller passes, so
    // commands of different kinds built with the same index generator share one numbering.
    m_record->m_id = ids.GetIdGenerator<Cmd>().GetNextID(true);
    m_record->m_index = index.GetNextID(true);
    m_record->m_target = target;
    // The cast narrows the record to its values part, so the assignment leaves the ID, index and
    // target set above alone.
    static_cast<SCmdValues<Cmd>&>(*m_record) = SCmdValues<Cmd>{values...};
}

template <class Cmd, class TargetKind, class... Args>
CScenarioCmdBase<Cmd, TargetKind, Args...>::CScenarioCmdBase(CNotifyManager& nm, CIDManager& ids,
                                                         index_generator& index, tcl::CObject const& list)
    : m_record(boost::make_shared<SCmdRecord<Cmd>>(nm))
{
    cmdFormatOf<Cmd>().Read(*m_record, list, SCmdMarks{{ids}, index});
}

template <class Cmd, class TargetKind, class... Args>
void CScenarioCmdBase<Cmd, TargetKind, Args...>::Load(CIDManager& ids, index_generator& index, tcl::CObject const& list)
{
    // The reset must come before the read, because this record already holds a command; the
    // loading constructor starts from a new record and needs none.
    resetForLoad(*m_record);
    cmdFormatOf<Cmd>().Read(*m_record, list, SCmdMarks{{ids}, index});
}

template <class Cmd, class TargetKind, class... Args>
tcl::CObject CScenarioCmdBase<Cmd, TargetKind, Args...>::GetSaveRepresentation() const
{
    return cmdFormatOf<Cmd>().Write(*m_record);
}

template <class Cmd, class TargetKind, class... Args>
auto CScenarioCmdBase<Cmd, TargetKind, Args...>::GetID() const -> id_type const&
{
    return m_record->m_id;
}

template <class Cmd, class TargetKind, class... Args>
auto CScenarioCmdBase<Cmd, TargetKind, Args...>::GetScenarioCmdIndex() const -> index_type const&
{
    return m_record->m_index;
}

template <class Cmd, class TargetKind, class... Args>
bool CScenarioCmdBase<Cmd, TargetKind, Args...>::operator==(Cmd const& other) const
{
    // Compares IDs alone: two handles with different values but the same ID are equal.
    return GetID() == other.GetID();
}

template <class Cmd, class TargetKind, class... Args>
auto CScenarioCmdBase<Cmd, TargetKind, Args...>::Target() const -> target_type const&
{
    return m_record->m_target;
}

template <class Cmd, class TargetKind, class... Args>
SCmdValues<Cmd> const& CScenarioCmdBase<Cmd, TargetKind, Args...>::Values() const
{
    return *m_record;
}

// Args is part of the base's type, so each list must match the command's declared base exactly:
// int and int const& would name two different classes, and the members of one would not serve the
// other.
template class CScenarioCmdBase<CMoveCmd, CComp, cpp::CPoint const&>;
template class CScenarioCmdBase<CPlaceCmd, CComp, bool const&>;
template class CScenarioCmdBase<CRotateCmd, CComp, int>;
template class CScenarioCmdBase<CMirrorCmd, CComp, bool>;
template class CScenarioCmdBase<CAssignCmd, CCompType, std::string const&, std::string const&>;
template class CScenarioCmdBase<CSwapAssignmentCmd, CCompType, std::string const&, std::string const&>;

}  // namespace detail

cpp::CPoint const& CMoveCmd::GetNewPosition() const { return Values().m_position; }
bool const& CPlaceCmd::IsPlace() const { return Values().m_place; }
int CRotateCmd::GetAngle() const { return Values().m_angle; }
bool CMirrorCmd::GetMirror() const { return Values().m_mirror; }
std::string const& CAssignCmd::GetPinNumber() const { return Values().m_pinNumber; }
std::string const& CAssignCmd::GetSignalName() const { return Values().m_signalName; }
std::string const& CSwapAssignmentCmd::GetPinNumber1() const { return Values().m_pinNumber1; }
std::string const& CSwapAssignmentCmd::GetPinNumber2() const { return Values().m_pinNumber2; }

}  // namespace db
}  // namespace vek
