#include <vek/db/compcontainer.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>

#include <vek/db/comptypecontainer.h>

#include "model/base/detail/bindingwatch.h"
#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/board/detail/comprefdes.h"

namespace vek {
namespace db {

namespace {

// Add after the insert; a pointer is refused for a held identifier here and
// for a held reference designator by the container itself, through its index.
using CCompCore = detail::CEntityContainer<CComp>;
using CCompId = CID<unsigned, CComp>;

// The lookups by reference designator. The index names, for each text, the
// component entered last under it. The holders list every component held
// under the reference designator it carries, so that a text that the index
// does not answer needs no walk; they are rebuilt from the components after a
// reload has given some component another reference designator.
class CRefDesIndex {
public:
    // Forgets every entry.
    void Clear()
    {
        m_index.clear();
        m_holders.clear();
        m_reloads = detail::refDesReloads();
    }
    // The component is in the map; its text now names it.
    void Enter(CCompCore const& comps, CComp const& comp)
    {
        Sync(comps);
        m_index[comp.GetRefDes()] = comp.GetID();
        m_holders.emplace(comp.GetRefDes(), comp.GetID());
    }
    // The component is still in the map and about to leave it: the entry under
    // its text goes, whichever component it names.
    void Erase(CCompCore const& comps, CComp const& comp)
    {
        Sync(comps);
        m_index.erase(comp.GetRefDes());
        m_holders.erase(SHolder(comp.GetRefDes(), comp.GetID()));
    }
    // The component named by the index, while it is held and still carries
    // the text; else the first in identifier order that carries it; else
    // comps.End().
    template <class Core>
    auto Find(Core& comps, std::string const& refDes) -> decltype(comps.End())
    {
        Sync(comps);
        auto const indexed = m_index.find(refDes);
        if (indexed != m_index.end()) {
            auto const held = comps.Find(indexed->second);
            if (held != comps.End() && (*held)->GetRefDes() == refDes)
                return held;
        }
        auto const first = m_holders.lower_bound(SHolder(refDes, 0u));
        if (first == m_holders.end() || first->first != refDes)
            return comps.End();
        return comps.Find(CCompId(first->second));
    }

private:
    using SHolder = std::pair<std::string, unsigned>;

    void Sync(CCompCore const& comps)
    {
        if (m_reloads == detail::refDesReloads())
            return;
        m_holders.clear();
        for (auto const& entry : comps.Map())
            m_holders.emplace(entry.second->GetRefDes(), entry.first);
        m_reloads = detail::refDesReloads();
    }

    std::map<std::string, CCompId> m_index;
    std::set<SHolder> m_holders;
    unsigned long long m_reloads = detail::refDesReloads();
};

}  // namespace

struct CCompContainer::SRecord : detail::CRecordBase<CCompContainer> {
    SRecord(CNotifyManager& notifyManager, CIDManager& idManager)
        : m_comps(notifyManager, idManager, "COMPONENTS", "COMPONENT")
    {
    }

    // Runs after each insert, before the add announcement.
    auto Indexer()
    {
        return [this](boost::shared_ptr<CComp> const& comp) { m_refDes.Enter(m_comps, *comp); };
    }
    auto Unindexer()
    {
        return [this](boost::shared_ptr<CComp> const& comp) { m_refDes.Erase(m_comps, *comp); };
    }
    auto Reader(CCompTypeContainer const& types)
    {
        return [this, &types](tcl::CObject const& element) {
            return boost::make_shared<CComp>(m_comps.NotifyManager(), m_comps.IdManager(), types, element);
        };
    }
    // Announces every deletion, then forgets components and index.
    void Clear()
    {
        m_comps.AnnounceAndClear();
        m_refDes.Clear();
    }
    bool HasRefDes(std::string const& refDes)
    {
        CCompCore const& comps = m_comps;
        return m_refDes.Find(comps, refDes) != comps.End();
    }

    CCompCore m_comps;
    CRefDesIndex m_refDes;
};

CCompContainer::CCompContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager))
{
}

CCompContainer::~CCompContainer() = default;

void CCompContainer::Load(const tcl::CObject& list, const CCompTypeContainer& types)
{
    // The components that names find change.
    detail::touchBindings();
    SRecord& r = *m_record;
    r.Clear();
    r.m_comps.Load(list, r.Reader(types), r.Indexer());
}

void CCompContainer::Load(const CCompContainer& other, const CCompTypeContainer& types)
{
    detail::touchBindings();
    SRecord& r = *m_record;
    // Held here, the sources outlive the clearing, also when other is this container.
    std::vector<boost::shared_ptr<CComp>> const sources(other.CompBegin(), other.CompEnd());
    r.Clear();
    for (auto const& source : sources)
        r.m_comps.TakeIn(boost::make_shared<CComp>(r.m_comps.NotifyManager(), r.m_comps.IdManager(), types, *source),
                         true, r.Indexer());
}

boost::shared_ptr<CComp> CCompContainer::LoadComp(const tcl::CObject& element, const CCompTypeContainer& types)
{
    detail::touchBindings();
    return m_record->m_comps.LoadOne(element, m_record->Reader(types), m_record->Indexer());
}

void CCompContainer::AddComp(boost::shared_ptr<CComp> comp)
{
    detail::touchBindings();
    SRecord& r = *m_record;
    // A held identifier is refused by the insert.
    if (!comp || r.HasRefDes(comp->GetRefDes()))
        return;
    r.m_comps.TakeIn(comp, true, r.Indexer());
}

boost::shared_ptr<CComp> CCompContainer::AddComp(boost::shared_ptr<const CCompType> type, const cpp::CPoint& position,
                                                 int angle, const std::string& layer, bool mirror,
                                                 const std::string& refDes, const std::string& partNumber,
                                                 bool placed, bool fixed)
{
    detail::touchBindings();
    SRecord& r = *m_record;
    if (r.HasRefDes(refDes))
        return boost::shared_ptr<CComp>();
    auto const comp = boost::make_shared<CComp>(r.m_comps.NotifyManager(), r.m_comps.IdManager(), std::move(type),
                                                position, angle, layer, mirror, refDes, partNumber, placed, fixed);
    return r.m_comps.Insert(comp, true, r.Indexer());
}

void CCompContainer::RemoveComp(const CID<unsigned, CComp>& id)
{
    detail::touchBindings();
    m_record->m_comps.Remove(id, m_record->Unindexer());
}

void CCompContainer::RemoveAllComps()
{
    detail::touchBindings();
    m_record->m_comps.RemoveAll(m_record->Unindexer());
    m_record->m_refDes.Clear();
}

tcl::CObject CCompContainer::GetSaveRepresentation() const { return m_record->m_comps.GetFlatSaveRepresentation(); }
unsigned int CCompContainer::Size() const { return static_cast<unsigned int>(m_record->m_comps.Size()); }

CCompContainer::iterator CCompContainer::CompBegin() { return m_record->m_comps.Begin(); }
CCompContainer::iterator CCompContainer::CompEnd() { return m_record->m_comps.End(); }
CCompContainer::const_iterator CCompContainer::CompBegin() const { return std::as_const(m_record->m_comps).Begin(); }
CCompContainer::const_iterator CCompContainer::CompEnd() const { return std::as_const(m_record->m_comps).End(); }
CCompContainer::iterator CCompContainer::GetComp(const CID<unsigned, CComp>& id) { return m_record->m_comps.Find(id); }
CCompContainer::const_iterator CCompContainer::GetComp(const CID<unsigned, CComp>& id) const
{
    return std::as_const(m_record->m_comps).Find(id);
}
CCompContainer::iterator CCompContainer::GetComp(const std::string& refDes)
{
    return m_record->m_refDes.Find(m_record->m_comps, refDes);
}
CCompContainer::const_iterator CCompContainer::GetComp(const std::string& refDes) const
{
    return m_record->m_refDes.Find(std::as_const(m_record->m_comps), refDes);
}

void CCompContainer::RegisterAddComp(CObserver<CComp>* o) { m_record->m_comps.RegisterAdd(o); }
void CCompContainer::UnRegisterAddComp(CObserver<CComp>* o) { m_record->m_comps.UnRegisterAdd(o); }
void CCompContainer::RegisterBeforeDeleteComp(CObserver<CComp>* o) { m_record->m_comps.RegisterBeforeDelete(o); }
void CCompContainer::UnRegisterBeforeDeleteComp(CObserver<CComp>* o) { m_record->m_comps.UnRegisterBeforeDelete(o); }

}  // namespace db
}  // namespace vek
