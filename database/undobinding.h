#ifndef DATABASE_UNDOBINDING_H
#define DATABASE_UNDOBINDING_H

// Binding the net pins anew after an undo. Binding every pin of both copies
// anew is the rule; it changes nothing but the pins whose binding the restore
// may have changed, as long as nothing else changed a binding since pins were
// last bound anew (model/base/detail/bindingwatch.h). The watch notes, while
// the containers are restored, which pins those are: the pins that the
// components met by the restore or found by the names it touched hold, the
// pins of the components whose type it reloaded or replaced, the pins of the
// nets it reloaded or re-created, and every pin that did not bind last time.
// Binding only those, in identifier order, gives what binding every pin gives:
// a pin's binding reads its names, its net, the components its name finds and
// their types, none of which binding changes, and filing it touches only its
// own place in its component, unless another pin holds that place, which
// counts as a change and makes the next undo bind everything again.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>

#include "database/undokinds.h"
#include "model/base/detail/bindingwatch.h"

namespace vek {
namespace db {
namespace detail {

// (net, pin) identifiers, in the order in which binding every pin visits them.
using SPinKey = std::pair<unsigned, unsigned>;

// What is known of the pins of one copy: whether each held what binding it
// anew gives when the count of changes stood at `at`, and the pins whose last
// binding failed: those in `unbound` and, until that is known, also every pin
// that holds no pin type (a copy just read or copied knows only that its pins
// were bound as they were made).
struct SCopyBinding {
    bool settled = false;
    unsigned long long at = 0;
    bool unboundKnown = false;
    std::set<SPinKey> unbound;

    // Settled, and nothing has counted since.
    bool SettledNow() const;
};

struct SUndoBinding {
    SCopyBinding org;
    SCopyBinding scenario;
};

enum class ECopy { eOrg, eScenario };

// Kept while the database reads or copies the containers of one copy, which
// bind their pins as they are made: when nothing else counted meanwhile, that
// copy is settled afterwards, and the other stays as settled as it was. A
// failure leaves neither settled.
class CCopyRebuild {
public:
    CCopyRebuild(SUndoBinding& binding, ECopy rebuilt);
    ~CCopyRebuild();
    CCopyRebuild(CCopyRebuild const&) = delete;
    CCopyRebuild& operator=(CCopyRebuild const&) = delete;

private:
    SUndoBinding& m_binding;
    ECopy m_rebuilt;
    unsigned long long m_start;
    bool m_otherWasSettled;
    int m_exceptions;
    COwnBindingChanges m_own;
};

class CUndoBindingWatch {
public:
    CUndoBindingWatch(CCompContainer& orgComps, CNetContainer& orgNets, CCompContainer& comps, CNetContainer& nets);

    // Told by the restore of each container before it reloads and removes
    // (with what it will re-create still in the store), before each
    // re-creation, and after it.
    template <class Kind, class Reloads, class Removals, class Store>
    void Acting(const Kind&, const Reloads&, const Removals&, const Store&, unsigned)
    {
    }
    template <class Reloads, class Removals, class Store>
    void Acting(const SUndoKind<CCompTypeContainer>&, const Reloads& reloads, const Removals& removals, const Store&,
                unsigned)
    {
        if (!reloads.empty() || !removals.empty())
            NoteTypesBefore();
        for (const auto& reload : reloads)
            m_reloadedTypes.insert(reload.first.get());
    }
    template <class Reloads, class Removals, class Store>
    void Acting(const SUndoKind<CCompContainer>& kind, const Reloads& reloads, const Removals& removals,
                const Store& store, unsigned target)
    {
        SCopy& copy = Of(kind.c);
        for (const auto& reload : reloads) {
            copy.NoteComp(*reload.first);
            const std::string name = refDesOf(reload.second);
            if (name != reload.first->GetRefDes()) {
                copy.namesChange = true;
                copy.NoteName(name);
            }
            copy.reloadedComps.emplace_back(reload.first, reload.first->GetCompType());
        }
        for (const auto& id : removals) {
            const auto comp = kind.c.GetComp(id);
            if (comp != kind.c.CompEnd())
                copy.NoteComp(**comp);
            copy.namesChange = true;
        }
        for (const auto& entry : store.Collect(target))
            if (!kind.Holds(entry.id)) {
                copy.NoteName(refDesOf(entry.snapshot));
                copy.namesChange = true;
            }
    }
    template <class Reloads, class Removals, class Store>
    void Acting(const SUndoKind<CNetContainer>& kind, const Reloads& reloads, const Removals& removals, const Store&,
                unsigned)
    {
        SCopy& copy = Of(kind.c);
        for (const auto& reload : reloads)
            copy.netIds.insert(static_cast<unsigned>(reload.first->GetID()));
        for (const auto& id : removals)
            copy.netIds.insert(static_cast<unsigned>(id));
    }

    template <class Kind>
    void Creating(const Kind&)
    {
    }
    void Creating(const SUndoKind<CCompTypeContainer>&) { NoteTypesBefore(); }

    template <class Kind, class Entity>
    void Created(const Kind&, const Entity&)
    {
    }
    void Created(const SUndoKind<CNetContainer>& kind, const CNet& net)
    {
        Of(kind.c).netIds.insert(static_cast<unsigned>(net.GetID()));
    }

    // Binds the pins of the Org copy, then those of the scenario copy: every
    // pin, or, for a copy whose pins were settled, only those the restore may
    // have changed and those that did not bind last time.
    void Bind(SUndoBinding& state, bool orgTargeted, bool scenarioTargeted);

private:
    struct SCopy {
        SCopy(CCompContainer& c, CNetContainer& n) : comps(c), nets(n) {}

        // The pins the component holds, and those of the component that the
        // name it carries finds.
        void NoteComp(const CComp& comp);
        // The pins held by the component that the name finds now.
        void NoteName(const std::string& name, const CComp* known = nullptr);
        void NotePins(const CComp& comp);

        CCompContainer& comps;
        CNetContainer& nets;
        std::set<std::string> names;
        // Reloaded components with their types before.
        std::vector<std::pair<boost::shared_ptr<CComp>, boost::shared_ptr<const CCompType>>> reloadedComps;
        // Whether a name may find another component, or a component have
        // another type: then a pin that did not bind may bind now.
        bool namesChange = false;
        std::set<unsigned> netIds;
        std::set<SPinKey> pins;
    };

    static std::string refDesOf(const tcl::CObject& form);
    SCopy& Of(const CCompContainer& comps) { return &comps == &m_org.comps ? m_org : m_scenario; }
    SCopy& Of(const CNetContainer& nets) { return &nets == &m_org.nets ? m_org : m_scenario; }
    void NoteTypesBefore();
    void NoteTypeChanges(SCopy& copy);
    static void BindAll(SCopy& copy, SCopyBinding& state);
    static void BindNoted(SCopy& copy, SCopyBinding& state);

    SCopy m_org;
    SCopy m_scenario;
    // The type of every component of both copies before the first change of
    // a type, and the types reloaded.
    bool m_typesNoted = false;
    std::map<boost::shared_ptr<const CComp>, boost::shared_ptr<const CCompType>> m_typesBefore;
    std::set<const CCompType*> m_reloadedTypes;
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
