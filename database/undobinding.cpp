/*
 * Works out which net pins an undo has to bind again, and binds them. While the containers are
 * restored, the watch collects pins, names and net identifiers per copy; Bind then turns them into
 * (net, pin) keys and binds just those, or walks every pin of a copy whose earlier bindings cannot
 * be relied on. CCopyRebuild resets the same record around a load or a copy. Both depend on the
 * count from bindingChanges(): if it has moved unexpectedly, the next undo takes the full walk.
 */
#include "database/undobinding.h"

#include <exception>

#include <vek/db/pin.h>

#include "model/board/detail/pinbinding.h"

namespace vek {
namespace db {
namespace detail {

namespace {

SPinKey keyOf(const CPin& pin)
{
    return SPinKey(static_cast<unsigned>(pin.GetParentNetID()), static_cast<unsigned>(pin.GetID()));
}

}  // namespace

CUndoBindingWatch::CUndoBindingWatch(CCompContainer& orgComps, CNetContainer& orgNets, CCompContainer& comps,
                                     CNetContainer& nets)
    : m_org(orgComps, orgNets), m_scenario(comps, nets)
{
}

std::string CUndoBindingWatch::refDesOf(const tcl::CObject& form) { return tcl::ListFile::OptionalString("REFDES", form); }

// Keys are kept instead of pointers, so a pin that the restore removes later simply fails its
// lookup in BindNoted.
void CUndoBindingWatch::SCopy::NotePins(const CComp& comp)
{
    for (auto it = comp.PinBegin(); it != comp.PinEnd(); ++it)
        pins.insert(keyOf(**it));
}

// Must run before the containers change, since it looks up who carries the name now. If a reload
// renames U1 to U2, the pins of the present U2 are noted as well. The component in known is
// skipped because NoteComp has already noted its pins.
void CUndoBindingWatch::SCopy::NoteName(const std::string& name, const CComp* known)
{
    if (!names.insert(name).second)
        return;
    const auto found = comps.GetComp(name);
    if (found != comps.CompEnd() && found->get() != known)
        NotePins(**found);
}

void CUndoBindingWatch::SCopy::NoteComp(const CComp& comp)
{
    NotePins(comp);
    NoteName(comp.GetRefDes(), &comp);
}

// Runs before the first type change and only once, or later calls would record types already
// replaced. The shared pointers keep the old types alive, so a new type cannot reuse an old
// address and pass for it.
void CUndoBindingWatch::NoteTypesBefore()
{
    if (m_typesNoted)
        return;
    m_typesNoted = true;
    for (SCopy* copy : {&m_org, &m_scenario})
        for (auto it = copy->comps.CompBegin(); it != copy->comps.CompEnd(); ++it)
            m_typesBefore.emplace(*it, (*it)->GetCompType());
}

// The pins of the components whose type was reloaded or is another object now.
void CUndoBindingWatch::NoteTypeChanges(SCopy& copy)
{
    if (!m_typesNoted)
        return;
    for (auto it = copy.comps.CompBegin(); it != copy.comps.CompEnd(); ++it) {
        const boost::shared_ptr<const CCompType> type = (*it)->GetCompType();
        const auto before = m_typesBefore.find(*it);
        // Two tests are needed: a reloaded type is still the same object, so comparing pointers
        // misses it, while a re-created type is a new object that was never reloaded.
        if (m_reloadedTypes.count(type.get()) || (before != m_typesBefore.end() && before->second != type)) {
            copy.NotePins(**it);
            copy.namesChange = true;
        }
    }
}

void CUndoBindingWatch::BindAll(SCopy& copy, SCopyBinding& state)
{
    state.unbound.clear();
    state.unboundKnown = true;
    for (auto net = copy.nets.NetBegin(); net != copy.nets.NetEnd(); ++net)
        for (auto pin = (*net)->PinBegin(); pin != (*net)->PinEnd(); ++pin)
            if (!bindNetPin(**net, *pin))
                state.unbound.insert(keyOf(**pin));
}

void CUndoBindingWatch::BindNoted(SCopy& copy, SCopyBinding& state)
{
    // A reload can give a component another type, so this is settled first; the steps below depend
    // on namesChange.
    for (const auto& reload : copy.reloadedComps)
        if (reload.first->GetCompType() != reload.second)
            copy.namesChange = true;
    if (copy.namesChange && !state.unboundKnown) {
        // Beside those noted, the pins that did not bind are those read or
        // copied without binding: they hold no pin type. The pins that the
        // restore bound are noted below anyway.
        for (auto net = copy.nets.NetBegin(); net != copy.nets.NetEnd(); ++net)
            for (auto pin = (*net)->PinBegin(); pin != (*net)->PinEnd(); ++pin)
                if (!(*pin)->IsBound())
                    state.unbound.insert(keyOf(**pin));
        state.unboundKnown = true;
    }
    // Nets met by the restore: whatever their old pins left is forgotten.
    for (const unsigned id : copy.netIds) {
        // Net 7 covers the keys from (7, 0) to (7, ~0u), so nets 6 and 8 keep theirs. This happens
        // even when the net is gone.
        state.unbound.erase(state.unbound.lower_bound(SPinKey(id, 0)), state.unbound.upper_bound(SPinKey(id, ~0u)));
        const auto net = copy.nets.GetNet(CID<unsigned, CNet>(id));
        if (net != copy.nets.NetEnd())
            for (auto pin = (*net)->PinBegin(); pin != (*net)->PinEnd(); ++pin)
                copy.pins.insert(keyOf(**pin));
    }
    // A pin that did not bind binds as before while names find the same
    // components of the same types.
    if (copy.namesChange)
        copy.pins.insert(state.unbound.begin(), state.unbound.end());
    // The walk is over copy.pins, so changing state.unbound inside it does not disturb the
    // iteration.
    for (const SPinKey& key : copy.pins) {
        const auto net = copy.nets.GetNet(CID<unsigned, CNet>(key.first));
        if (net != copy.nets.NetEnd()) {
            const auto pin = (*net)->GetPin(CID<unsigned, CPin>(key.second));
            if (pin != (*net)->PinEnd()) {
                if (bindNetPin(**net, *pin))
                    state.unbound.erase(key);
                else
                    state.unbound.insert(key);
                continue;
            }
        }
        // Reached only when the net or the pin no longer exists.
        state.unbound.erase(key);
    }
}

// Call it once all containers are restored, because NoteTypeChanges compares the final types with
// those noted before.
void CUndoBindingWatch::Bind(SUndoBinding& state, bool orgTargeted, bool scenarioTargeted)
{
    if (orgTargeted)
        NoteTypeChanges(m_org);
    if (scenarioTargeted)
        NoteTypeChanges(m_scenario);
    if (orgTargeted)
        BindNoted(m_org, state.org);
    else
        BindAll(m_org, state.org);
    if (scenarioTargeted)
        BindNoted(m_scenario, state.scenario);
    else
        BindAll(m_scenario, state.scenario);
}

bool SCopyBinding::SettledNow() const { return settled && at == bindingChanges(); }

CCopyRebuild::CCopyRebuild(SUndoBinding& binding, ECopy rebuilt)
    : m_binding(binding),
      m_rebuilt(rebuilt),
      m_start(bindingChanges()),
      m_otherWasSettled((rebuilt == ECopy::eOrg ? binding.scenario : binding.org).SettledNow()),
      m_exceptions(std::uncaught_exceptions())
{
    m_binding.org.settled = false;
    m_binding.scenario.settled = false;
}

CCopyRebuild::~CCopyRebuild()
{
    if (std::uncaught_exceptions() > m_exceptions)
        return;
    const unsigned long long now = bindingChanges();
    SCopyBinding& rebuilt = m_rebuilt == ECopy::eOrg ? m_binding.org : m_binding.scenario;
    SCopyBinding& other = m_rebuilt == ECopy::eOrg ? m_binding.scenario : m_binding.org;
    rebuilt.settled = now == m_start;
    rebuilt.unboundKnown = false;
    rebuilt.unbound.clear();
    rebuilt.at = now;
    other.settled = m_otherWasSettled && now == m_start;
    other.at = now;
}

}  // namespace detail
}  // namespace db
}  // namespace vek
