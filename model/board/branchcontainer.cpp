/*
 * Derives branches from traces and vias and keeps them in an entity container, where they are
 * found by identifier. Init() hands the work to a CLayoutAreas grid, which fills this container at
 * the end. Branches enter and leave without announcements, since AddBranch() and Clear() both use
 * the silent way.
 */
#include <vek/db/branchcontainer.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/board/detail/layoutarea.h"

namespace vek {
namespace db {

struct CBranchContainer::SRecord : detail::CRecordBase<CBranchContainer> {
    // Branches have no list form: the keywords are never written.
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_branches(nm, ids, "", "") {}
    detail::CEntityContainer<CBranch> m_branches;
};

CBranchContainer::CBranchContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager))
{
}

CBranchContainer::~CBranchContainer() = default;

// The grid needs this order: Add() supplies the traces and vias, Build() works on them, and Fill()
// delivers the result.
void CBranchContainer::Init(const CTraceContainer& traces, const CViaContainer& vias)
{
    // This second owner keeps the record alive until the grid is done.
    auto const rec = m_record;
    CLayoutAreas grid(rec->m_branches.NotifyManager(), rec->m_branches.IdManager());
    grid.Add(traces, vias);
    grid.Build();
    grid.Fill(*this);
}

void CBranchContainer::AddBranch(boost::shared_ptr<CBranch>& branch)
{
    bool const announce = false;
    m_record->m_branches.TakeIn(branch, announce);
}

void CBranchContainer::Clear() { m_record->m_branches.ClearSilently(); }

CBranchContainer::iterator CBranchContainer::BranchBegin() { return m_record->m_branches.Begin(); }
CBranchContainer::iterator CBranchContainer::BranchEnd() { return m_record->m_branches.End(); }
CBranchContainer::const_iterator CBranchContainer::BranchBegin() const
{
    // Constness does not pass through the record pointer, so as_const is needed to pick the const
    // Begin().
    return std::as_const(m_record->m_branches).Begin();
}
CBranchContainer::const_iterator CBranchContainer::BranchEnd() const
{
    return std::as_const(m_record->m_branches).End();
}
CBranchContainer::iterator CBranchContainer::GetBranch(const CID<unsigned, CBranch>& id)
{
    // An identifier that is not held gives BranchEnd().
    return m_record->m_branches.Find(id);
}
CBranchContainer::const_iterator CBranchContainer::GetBranch(const CID<unsigned, CBranch>& id) const
{
    return std::as_const(m_record->m_branches).Find(id);
}

}  // namespace db
}  // namespace vek
