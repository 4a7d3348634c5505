/*
 * Holds vias in a shared record and tells observers when one is added or removed. Vias read from a
 * list or added singly are built with the container's own identifier manager and then inserted,
 * whereas copies from another container go in unannounced. Load, AddVia and RemoveVia keep a share
 * of the record for as long as they run. Assignment shares the other container's record, while
 * Load from a container duplicates its vias.
 */
#include <vek/db/viacontainer.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/pool.h"
#include "model/board/detail/routingwatch.h"

namespace vek {
namespace db {

namespace {
// Before-add ahead of the insert; copies are filed unannounced.
struct SViaPolicy : detail::SContainerPolicy {
    // An observer called at this point cannot count on finding the new via in the container yet.
    static constexpr auto cAdd = detail::EAddAnnouncement::eBeforeInsert;
};
using CViaCore = detail::CEntityContainer<CVia, SViaPolicy>;

// Makes copies of vias for vias; copies are not announced.
auto copier(CViaCore& vias)
{
    // The lambda holds a reference to the core, so it must not outlive the record that owns it.
    // Copies get the identifier manager of the target, not of the source.
    return [&vias](CVia const& via) { return detail::makeEntity<CVia>(vias.IdManager(), via); };
}
bool const cAnnounceCopies = false;
}  // namespace

struct CViaContainer::SRecord : detail::CRecordBase<CViaContainer> {
    SRecord(CNotifyManager& nm, CIDManager& ids) : m_vias(nm, ids, "VIAS", "VIA") {}
    CViaCore m_vias;
};

CViaContainer::CViaContainer(CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(detail::makePooled<SRecord>(idManager, notifyManager, idManager))
{
}

CViaContainer::~CViaContainer() = default;

CViaContainer& CViaContainer::operator=(const CViaContainer& other)
{
    detail::touchRouting();
    m_record = other.m_record;
    return *this;
}

void CViaContainer::Load(const tcl::CObject& netList)
{
    detail::touchRouting();
    // Our own share: an observer may drop the last handle meanwhile.
    auto const rec = m_record;
    CViaCore& vias = rec->m_vias;
    vias.Load(netList, [&vias](tcl::CObject const& element) {
        return detail::makeEntity<CVia>(vias.IdManager(), element);
    });
}

void CViaContainer::Load(const CViaContainer& other)
{
    detail::touchRouting();
    auto const rec = m_record;
    rec->m_vias.LoadCopies(other.m_record->m_vias, copier(rec->m_vias), cAnnounceCopies);
}

// Meant for a target that holds no vias yet. No extra share of the record is taken, because
// unannounced copies give no add observer a chance to drop the handle.
void detail::copyViasIntoNew(CViaContainer& into, CViaContainer const& from)
{
    touchRouting();
    CViaCore& vias = CRecordAccess::Record(into).m_vias;
    vias.CopyIntoEmpty(CRecordAccess::Record(from).m_vias, copier(vias), cAnnounceCopies);
}

tcl::CObject CViaContainer::GetSaveRepresentation() const { return m_record->m_vias.GetSaveRepresentation(); }

boost::shared_ptr<CVia> CViaContainer::AddVia(const cpp::CPoint& position, const std::string& beginLayer,
                                              const std::string& endLayer)
{
    detail::touchRouting();
    // From here on the method uses rec and not m_record, which an observer could have released by
    // the time Insert returns.
    auto const rec = m_record;
    // The via has its identifier, position and layers before Insert announces it, so observers see
    // a finished object.
    auto const via = detail::makeEntity<CVia>(rec->m_vias.IdManager(), position, beginLayer, endLayer);
    return rec->m_vias.Insert(via);
}

void CViaContainer::RemoveVia(const CID<unsigned, CVia>& id)
{
    detail::touchRouting();
    auto const rec = m_record;
    rec->m_vias.Remove(id);
}

CViaContainer::iterator CViaContainer::ViaBegin() { return m_record->m_vias.Begin(); }
CViaContainer::iterator CViaContainer::ViaEnd() { return m_record->m_vias.End(); }
CViaContainer::const_iterator CViaContainer::ViaBegin() const { return std::as_const(m_record->m_vias).Begin(); }
CViaContainer::const_iterator CViaContainer::ViaEnd() const { return std::as_const(m_record->m_vias).End(); }
CViaContainer::iterator CViaContainer::GetVia(const CID<unsigned, CVia>& id) { return m_record->m_vias.Find(id); }
CViaContainer::const_iterator CViaContainer::GetVia(const CID<unsigned, CVia>& id) const
{
    return std::as_const(m_record->m_vias).Find(id);
}
unsigned CViaContainer::GetCount() const { return static_cast<unsigned>(m_record->m_vias.Size()); }

// Observers are registered with the record, not with the handle. After an assignment, this
// container announces to the observers of the record it took over.
void CViaContainer::RegisterBeforeAddVia(CObserver<CVia>* o) { m_record->m_vias.RegisterAdd(o); }
void CViaContainer::UnRegisterBeforeAddVia(CObserver<CVia>* o) { m_record->m_vias.UnRegisterAdd(o); }
void CViaContainer::RegisterBeforeDeleteVia(CObserver<CVia>* o) { m_record->m_vias.RegisterBeforeDelete(o); }
void CViaContainer::UnRegisterBeforeDeleteVia(CObserver<CVia>* o) { m_record->m_vias.UnRegisterBeforeDelete(o); }

}  // namespace db
}  // namespace vek
