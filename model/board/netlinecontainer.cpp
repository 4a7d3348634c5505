/*
 * Holds the net lines of one parent net in a record that handles reach through a shared pointer.
 * Loading from a list, loading from another container and AddNetLine all build new lines and file
 * them under their identifiers, with the record's forwarder registered on each accepted line. From
 * then on a change of a line reaches the container's own before-change observers through that
 * forwarder, while adding or loading lines announces nothing. The parent is referred to rather
 * than copied, so its identifier is looked up on each call.
 */
#include <vek/db/netlinecontainer.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/pool.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {

namespace {

// Announces a change of a line as a before-change of the container holding it.
class CBeforeChangeNetLine : public detail::CBeforeChangeForwarder<CNetLine, CNetLineContainer> {
public:
    using CBeforeChangeForwarder::CBeforeChangeForwarder;
};

char const* const cCustomKey = "CUSTOM";

}  // namespace

// The forwarder is declared before the lines, so on destruction the line map goes first and the
// forwarder is still there while it does.
struct CNetLineContainer::SRecord : detail::COwnerRecord<CNetLineContainer> {
    SRecord(SParent const& parent, CNotifyManager& notifyManager, CIDManager& idManager)
        : COwnerRecord(&notifyManager),
          m_parent(parent),
          m_forwarder(*this),
          m_lines(notifyManager, idManager, "NETLINES", "NETLINE")
    {
    }

    // Takes a line in unless its identifier is held, with the forwarder on it;
    // nobody is told. False when refused.
    bool TakeIn(boost::shared_ptr<CNetLine> const& line)
    {
        return m_lines.TakeIn(line, false,
                              [this](boost::shared_ptr<CNetLine> const& l) { l->RegisterBeforeChange(&m_forwarder); });
    }

    SParent m_parent;
    CBeforeChangeNetLine m_forwarder;
    detail::CEntityContainer<CNetLine> m_lines;
    bool m_customOrder = false;
};

// Wraps an existing record instead of making one, so this handle works on the same lines, flag and
// observers. The pointer may own a larger block, as with the net's list, whose handles keep the
// parent identifier alive.
CNetLineContainer::CNetLineContainer(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CNetLineContainer::CNetLineContainer(const SParent& parent, CNotifyManager& notifyManager, CIDManager& idManager)
    : m_record(detail::makePooled<SRecord>(idManager, parent, notifyManager, idManager))
{
}

// Only the address of parentId is kept: it must outlive the record, and a later change of it shows
// up in GetParentNetID and operator==.
CNetLineContainer::CNetLineContainer(const parent_id_type& parentId, CNotifyManager& notifyManager,
                                     CIDManager& idManager)
    : CNetLineContainer(SParent{nullptr, nullptr, &parentId}, notifyManager, idManager)
{
}

CNetLineContainer::CNetLineContainer(const parent_id_type& parentId, CNotifyManager& notifyManager,
                                     CIDManager& idManager, const tcl::CObject& list)
    : CNetLineContainer(parentId, notifyManager, idManager)
{
    Load(idManager, list);
}

CNetLineContainer::~CNetLineContainer() = default;

// Touches the lines only; the custom-order flag and the registered observers stay.
void CNetLineContainer::Clear() { m_record->m_lines.ClearSilently(); }

// The manager passed in is not used: lines are made with the one given at construction. If the
// list has no net-line sublist, the container ends up empty and the flag keeps its value.
void CNetLineContainer::Load(CIDManager&, const tcl::CObject& list)
{
    SRecord& r = *m_record;
    r.m_lines.ClearSilently();
    tcl::CObject sub;
    if (!detail::optionalList(sub, list, r.m_lines.PluralKeyword()))
        return;
    r.m_customOrder = detail::readFlag(tcl::ListFile::OptionalString(cCustomKey, sub));
    detail::forEachElement(sub, r.m_lines.SingularKeyword(), [&r](tcl::CObject const& element) {
        // The result is ignored, so for two elements with identifier 5 the first is kept and the
        // second dropped.
        r.TakeIn(boost::make_shared<CNetLine>(r.m_lines.NotifyManager(), r.m_lines.IdManager(), element));
    });
}

void CNetLineContainer::Load(CIDManager&, const CNetLineContainer& other)
{
    SRecord& r = *m_record;
    bool const customOrder = other.m_record->m_customOrder;
    // Before-delete observers of the lines cannot be registered: nothing is announced.
    r.m_lines.LoadCopies(
        other.m_record->m_lines,
        [&r](CNetLine const& line) {
            return boost::make_shared<CNetLine>(r.m_lines.NotifyManager(), r.m_lines.IdManager(), line);
        },
        false, [&r](boost::shared_ptr<CNetLine> const& line) { line->RegisterBeforeChange(&r.m_forwarder); });
    // Set last, so if copying a line raises, the previous flag remains.
    r.m_customOrder = customOrder;
}

tcl::CObject CNetLineContainer::GetSaveRepresentation() const
{
    SRecord const& r = *m_record;
    // Without lines nothing is written, not even a set flag; the net then leaves the list out.
    if (r.m_lines.Empty())
        return tcl::CObject();
    tcl::CObject out = tcl::CList(r.m_lines.PluralKeyword());
    detail::SScalarField<detail::SFlagCodec>::Write(out, cCustomKey, r.m_customOrder);
    for (auto const& entry : r.m_lines.Map())
        out.push_back(entry.second->GetSaveRepresentation());
    return out;
}

boost::shared_ptr<CNetLine> CNetLineContainer::AddNetLine(const std::string& firstComponentName,
                                                          const std::string& firstPinNumber,
                                                          const std::string& secondComponentName,
                                                          const std::string& secondPinNumber)
{
    SRecord& r = *m_record;
    auto line = boost::make_shared<CNetLine>(r.m_lines.NotifyManager(), r.m_lines.IdManager(), firstComponentName,
                                             firstPinNumber, secondComponentName, secondPinNumber);
    // Null tells the caller that the identifier was already held and the line was not filed.
    return r.TakeIn(line) ? line : boost::shared_ptr<CNetLine>();
}

void CNetLineContainer::RemoveNetLine(const CID<unsigned, CNetLine>& id)
{
    SRecord& r = *m_record;
    // A caller may still hold the removed line; left registered, its later changes would be
    // announced as changes of this list.
    r.m_lines.Remove(id, [&r](boost::shared_ptr<CNetLine> const& line) { line->UnRegisterBeforeChange(&r.m_forwarder); });
}

CNetLineContainer::iterator CNetLineContainer::NetLineBegin() { return m_record->m_lines.Begin(); }
CNetLineContainer::iterator CNetLineContainer::NetLineEnd() { return m_record->m_lines.End(); }
CNetLineContainer::const_iterator CNetLineContainer::NetLineBegin() const { return m_record->m_lines.Begin(); }
CNetLineContainer::const_iterator CNetLineContainer::NetLineEnd() const { return m_record->m_lines.End(); }
CNetLineContainer::iterator CNetLineContainer::GetNetLine(const CID<unsigned, CNetLine>& id)
{
    return m_record->m_lines.Find(id);
}
CNetLineContainer::const_iterator CNetLineContainer::GetNetLine(const CID<unsigned, CNetLine>& id) const
{
    return m_record->m_lines.Find(id);
}
std::size_t CNetLineContainer::GetNetLineCount() const { return m_record->m_lines.Size(); }

bool CNetLineContainer::IsCustomOrder() const { return m_record->m_customOrder; }

void CNetLineContainer::SetCustomOrder(bool customOrder)
{
    // Goes through the record's before-change notification, whereas both Load overloads assign the
    // flag directly.
    detail::notifyThenSet(*m_record, &SRecord::m_customOrder, customOrder);
}

CNetLineContainer::parent_id_type CNetLineContainer::GetParentNetID() const
{
    SParent const& parent = m_record->m_parent;
    // The identifier pointer wins when set; otherwise the net must be, since idOf is called on it.
    return parent.id ? *parent.id : parent.idOf(*parent.net);
}

bool CNetLineContainer::operator==(const CNetLineContainer& other) const
{
    // Compares parents, not content: two lists under net 7 are equal even if their lines differ.
    return GetParentNetID() == other.GetParentNetID();
}

void CNetLineContainer::RegisterBeforeChange(CObserver<CNetLineContainer>* observer) const
{
    m_record->m_beforeChange.Register(observer);
}

void CNetLineContainer::UnRegisterBeforeChange(CObserver<CNetLineContainer>* observer) const
{
    m_record->m_beforeChange.UnRegister(observer);
}

}  // namespace db
}  // namespace vek
