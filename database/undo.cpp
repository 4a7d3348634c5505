// Version-stamped undo of the layout database.

#include <vek/db/layoutdatabase.h>

#include <type_traits>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>

#include "database/layoutdatabasedata.h"
#include "database/undobinding.h"
#include "model/base/detail/bindingwatch.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {

namespace detail {

tcl::CObject namesSnapshot(const std::set<std::string>& names)
{
    tcl::CObject list;
    for (const std::string& name : names)
        list.push_back(name);
    return valueSnapshot(list);
}

}  // namespace detail

namespace {

// Puts one container back as its store records it for the target version:
// entities recorded there reload that form (identifier order) or, when it is
// empty, are removed (in the same order); entities recorded with a form but
// no longer held are re-created under their identifiers and get the
// container's before-change observer. The watch hears of each step first.
template <class Kind, class Slot>
void restore(const Kind& kind, Slot& slot, CIDManager& ids, unsigned target, detail::CUndoBindingWatch& watch)
{
    using entity_type = typename Kind::entity_type;
    using id_type = CID<unsigned, entity_type>;
    // Walked first and acted on afterwards: what observers do while told
    // cannot disturb the walk.
    std::vector<std::pair<boost::shared_ptr<entity_type>, tcl::CObject>> reloads;
    std::vector<id_type> removals;
    // The held entities with an entry covering the target, in identifier
    // order: found from the store, which holds only what changed.
    slot.store.ForEachCovering(target, [&kind, &reloads, &removals](const auto& entry) {
        const boost::shared_ptr<entity_type> entity = kind.Held(entry.id);
        if (!entity)
            return;
        if (entry.snapshot.empty())
            removals.push_back(entry.id);
        else
            reloads.emplace_back(entity, entry.snapshot);
    });
    watch.Acting(kind, reloads, removals, slot.store, target);
    for (const auto& reload : reloads)
        kind.Reload(*reload.first, ids, reload.second);
    for (const id_type& id : removals)
        kind.Remove(id);
    for (const auto& entry : slot.store.Collect(target))
        if (!kind.Holds(entry.id)) {
            watch.Creating(kind);
            if (const boost::shared_ptr<entity_type> created = kind.Create(entry.snapshot)) {
                watch.Created(kind, *created);
                created->RegisterBeforeChange(&slot.beforeChange);
            }
        }
}

// A component type re-created from its form is a new object, while the
// components that kept the removed one still hold that: each takes the type
// the container holds under its identifier. The net pins bind anew after.
void rejoinCompTypes(CCompContainer& comps, const CCompTypeContainer& types)
{
    std::vector<std::pair<boost::shared_ptr<CComp>, boost::shared_ptr<const CCompType>>> moves;
    for (auto it = comps.CompBegin(); it != comps.CompEnd(); ++it) {
        const boost::shared_ptr<const CCompType> type = (*it)->GetCompType();
        if (!type)
            continue;
        const auto held = types.GetCompType(type->GetID());
        if (held != types.CompTypeEnd() && *held != type)
            moves.emplace_back(*it, *held);
    }
    for (const auto& move : moves)
        move.first->SetCompType(move.second);
}

// The current command set and the set of ignore-length nets, when recorded
// for the target version.
void restoreValues(CLayoutDatabaseData& data, unsigned target)
{
    const tcl::CObject current = data.valuesUndo.Get(detail::eCurrentCmdSetKey, target);
    if (!current.empty())
        data.cmdSets.SetCurrentCmdSet(detail::readIdentifier(current[1].StringGet(), "VALUE", current));
    if (const auto* entry = data.valuesUndo.Find(detail::eIgnoreLengthNetsKey, target)) {
        const tcl::CObject names = entry->snapshot[1];
        data.ignoreLengthNets.clear();
        for (std::size_t i = 0; i < names.size(); ++i)
            data.ignoreLengthNets.insert(names[static_cast<unsigned>(i)].StringGet());
    }
}

}  // namespace

void CLayoutDatabase::NewVersion() { ++m_data->version; }

void CLayoutDatabase::Undo(unsigned int n)
{
    CLayoutDatabaseData& data = *m_data;
    // Version 1 is the floor: a larger n would reach version 0 or wrap around.
    const unsigned target = n < data.version ? data.version - n : 1;
    detail::SUndoBinding& binding = data.undoBinding;
    const unsigned long long start = detail::bindingChanges();
    const bool orgSettled = binding.org.SettledNow();
    const bool scenarioSettled = binding.scenario.SettledNow();
    binding.org.settled = false;
    binding.scenario.settled = false;
    detail::CUndoBindingWatch watch(data.compsOrg, data.netsOrg, data.comps, data.nets);
    {
        // What the restore changes, the watch notes; what observers change counts.
        const detail::COwnBindingChanges own;
        data.ForEachKind([&data, target, &watch](const auto& kind, auto& slot) {
            restore(kind, slot, data.idManager, target, watch);
            using kind_type = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same<kind_type, detail::SUndoKind<CCompContainer>>::value)
                rejoinCompTypes(kind.c, kind.types);
            if constexpr (std::is_same<kind_type, detail::SUndoKind<CUnravelCmdSetContainer>>::value)
                restoreValues(data, target);
        });
    }
    // Every net binds its pins anew from their names, the Org nets first;
    // when nothing else changed since the last time, only those pins whose
    // binding the restore may have changed.
    const unsigned long long before = detail::bindingChanges();
    watch.Bind(binding, orgSettled && before == start, scenarioSettled && before == start);
    for (detail::SCopyBinding* copy : {&binding.org, &binding.scenario}) {
        copy->settled = detail::bindingChanges() == before;
        copy->at = before;
    }
    data.version = target;
    data.ForEachKind([target](const auto&, auto& slot) { slot.store.Trim(target); });
    data.valuesUndo.Trim(target);
}

}  // namespace db
}  // namespace vek
