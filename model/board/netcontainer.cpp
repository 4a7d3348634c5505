#include <vek/db/netcontainer.h>

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>

#include <vek/db/compcontainer.h>

#include "model/base/detail/bindingwatch.h"
#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/pinbinding.h"

namespace vek {
namespace db {

namespace {

using CNetCore = detail::CEntityContainer<CNet>;
using CNetId = CID<unsigned, CNet>;

// The named nets by name (byte-wise, with case). An entry stays while it names
// a held named net that carries the name; a new one replaces only a stale one.
class CNameIndex {
public:
    void Clear() { m_index.clear(); }
    // Internal nets are never entered.
    void Enter(CNetCore const& nets, CNet const& net)
    {
        if (net.IsInternal())
            return;
        auto const entered = m_index.emplace(net.GetName(), net.GetID());
        if (!entered.second && !Names(nets, entered.first->first, entered.first->second))
            entered.first->second = net.GetID();
    }
    // Erases the entry under the name, whichever net it names.
    void Erase(std::string const& name) { m_index.erase(name); }
    // Every held net in identifier order: for each name the lowest identifier.
    void Rebuild(CNetCore const& nets)
    {
        m_index.clear();
        for (auto const& entry : nets.Map())
            Enter(nets, *entry.second);
    }
    // The net the index names for the text while it still qualifies, or End().
    template <class Core>
    auto Find(Core& nets, std::string const& name) const -> decltype(nets.End())
    {
        auto const it = m_index.find(name);
        if (it == m_index.end())
            return nets.End();
        auto const held = nets.Find(it->second);
        return held != nets.End() && Carries(**held, name) ? held : nets.End();
    }

private:
    static bool Carries(CNet const& net, std::string const& name) { return !net.IsInternal() && net.GetName() == name; }
    static bool Names(CNetCore const& nets, std::string const& name, CNetId const& id)
    {
        auto const held = nets.Find(id);
        return held != nets.End() && Carries(**held, name);
    }

    std::map<std::string, CNetId> m_index;
};

}  // namespace

struct CNetContainer::SRecord : detail::CRecordBase<CNetContainer> {
    SRecord(CNotifyManager& nm, CIDManager& ids, CCompContainer& comps) : m_comps(comps), m_nets(nm, ids, "NETS", "NET")
    {
    }

    // Replaces the content: announces the deletion of every net, empties the
    // map and takes the old nets' pins off their components, so that no
    // component keeps a pin of a net that is gone; then runs fill (which takes
    // the new nets in, unindexed) and rebuilds the index, also when fill
    // raises. Until then the old index answers only for nets that still qualify.
    template <class Fill>
    void Replace(Fill&& fill)
    {
        {
            // A deque: freeing one large block after many small ones costs a
            // sweep of the allocator's free lists.
            std::deque<boost::shared_ptr<CNet>> const old(m_nets.Begin(), m_nets.End());
            m_nets.AnnounceAndClear();
            for (auto const& net : old)
                for (auto it = net->PinBegin(); it != net->PinEnd(); ++it)
                    detail::takeOffComp(*it);
        }
        try {
            fill();
        } catch (...) {
            m_names.Rebuild(m_nets);
            throw;
        }
        m_names.Rebuild(m_nets);
    }

    // Takes a net in (announced when asked) and, when asked, enters its name.
    bool TakeIn(boost::shared_ptr<CNet> const& net, bool announce, bool index = true)
    {
        return m_nets.TakeIn(net, announce, [this, index](boost::shared_ptr<CNet> const& n) {
            if (index)
                m_names.Enter(m_nets, *n);
        });
    }

    boost::shared_ptr<CNet> Read(tcl::CObject const& element)
    {
        return detail::makeEntity<CNet>(m_nets.NotifyManager(), m_nets.IdManager(), m_comps, element);
    }

    CCompContainer m_comps;
    CNetCore m_nets;
    CNameIndex m_names;
};

CNetContainer::CNetContainer(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager, comps))
{
}

CNetContainer::~CNetContainer() = default;

void CNetContainer::Load(const tcl::CObject& list)
{
    // New pins, bound or not.
    detail::touchBindings();
    // Our own share: an observer may drop the last handle meanwhile.
    auto const rec = m_record;
    rec->Replace([&rec, &list] {
        tcl::CObject nets;
        if (!detail::optionalList(nets, list, rec->m_nets.PluralKeyword()))
            return;
        detail::forEachElement(nets, rec->m_nets.SingularKeyword(),
                               [&rec](tcl::CObject const& element) { rec->TakeIn(rec->Read(element), true, false); });
    });
}

void CNetContainer::Load(const CNetContainer& other)
{
    detail::touchBindings();
    auto const rec = m_record;
    // Held here, the sources outlive the clearing, also when other is this container.
    std::vector<boost::shared_ptr<CNet>> const sources(other.NetBegin(), other.NetEnd());
    rec->Replace([&rec, &sources] {
        for (auto const& source : sources)
            rec->TakeIn(detail::makeEntity<CNet>(rec->m_nets.NotifyManager(), rec->m_nets.IdManager(), rec->m_comps,
                                                 *source),
                        true, false);
    });
}

boost::shared_ptr<CNet> CNetContainer::LoadNet(const tcl::CObject& element)
{
    detail::touchBindings();
    auto const net = m_record->Read(element);
    m_record->TakeIn(net, false);
    return net;
}

boost::shared_ptr<CNet> CNetContainer::AddNet(const std::string& name)
{
    auto const rec = m_record;
    if (GetNet(name) != NetEnd())
        return boost::shared_ptr<CNet>();
    auto const net = detail::makeEntity<CNet>(rec->m_nets.NotifyManager(), rec->m_nets.IdManager(), rec->m_comps, name);
    return rec->TakeIn(net, true) ? net : boost::shared_ptr<CNet>();
}

boost::shared_ptr<CNet> CNetContainer::AddInternalNet()
{
    auto const rec = m_record;
    auto const net = detail::makeEntity<CNet>(rec->m_nets.NotifyManager(), rec->m_nets.IdManager(), rec->m_comps);
    return rec->TakeIn(net, true) ? net : boost::shared_ptr<CNet>();
}

void CNetContainer::RemoveNet(const CID<unsigned, CNet>& id)
{
    auto const rec = m_record;
    rec->m_nets.Remove(id, [&rec](boost::shared_ptr<CNet> const& net) {
        while (net->GetPinsCount() != 0)
            net->RemovePin((*net->PinBegin())->GetID());
        rec->m_names.Erase(net->GetName());
    });
}

void CNetContainer::RemoveAllNets()
{
    auto const rec = m_record;
    for (auto const& net : std::vector<boost::shared_ptr<CNet>>(rec->m_nets.Begin(), rec->m_nets.End()))
        RemoveNet(net->GetID());
}

void CNetContainer::BindAllNetPins(bool onlyUnbound)
{
    for (auto const& entry : m_record->m_nets.Map())
        entry.second->BindPins(onlyUnbound);
}

void CNetContainer::UpdateBranches()
{
    for (auto const& entry : m_record->m_nets.Map())
        entry.second->UpdateBranches();
}

tcl::CObject CNetContainer::GetSaveRepresentation() const { return m_record->m_nets.GetFlatSaveRepresentation(); }

CNetContainer::iterator CNetContainer::NetBegin() { return m_record->m_nets.Begin(); }
CNetContainer::iterator CNetContainer::NetEnd() { return m_record->m_nets.End(); }
CNetContainer::const_iterator CNetContainer::NetBegin() const { return std::as_const(m_record->m_nets).Begin(); }
CNetContainer::const_iterator CNetContainer::NetEnd() const { return std::as_const(m_record->m_nets).End(); }
CNetContainer::iterator CNetContainer::GetNet(const CID<unsigned, CNet>& id) { return m_record->m_nets.Find(id); }
CNetContainer::const_iterator CNetContainer::GetNet(const CID<unsigned, CNet>& id) const
{
    return std::as_const(m_record->m_nets).Find(id);
}
CNetContainer::iterator CNetContainer::GetNet(const std::string& name)
{
    return m_record->m_names.Find(m_record->m_nets, name);
}
CNetContainer::const_iterator CNetContainer::GetNet(const std::string& name) const
{
    return m_record->m_names.Find(std::as_const(m_record->m_nets), name);
}

void CNetContainer::RegisterAddNet(CObserver<CNet>* o) { m_record->m_nets.RegisterAdd(o); }
void CNetContainer::UnRegisterAddNet(CObserver<CNet>* o) { m_record->m_nets.UnRegisterAdd(o); }
void CNetContainer::RegisterBeforeDeleteNet(CObserver<CNet>* o) { m_record->m_nets.RegisterBeforeDelete(o); }
void CNetContainer::UnRegisterBeforeDeleteNet(CObserver<CNet>* o) { m_record->m_nets.UnRegisterBeforeDelete(o); }

}  // namespace db
}  // namespace vek
