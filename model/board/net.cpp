#include <vek/db/net.h>

#include <string>
#include <type_traits>
#include <utility>

#include <boost/make_shared.hpp>

#include <vek/db/compcontainer.h>

#include "model/base/detail/bindingwatch.h"
#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/recordblock.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/netrecord.h"
#include "model/board/detail/pinbinding.h"
#include "model/board/detail/routingwatch.h"

namespace vek {
namespace db {

// The pin's record is defined, and its block instantiated, in pin.cpp.
extern template struct detail::SRecordBlock<CPin::SRecord>;

namespace {

// Announces a change of a part of a net (a pin, the trace list, the net-line
// list) as a before-change of the net.
template <class Observer, class X>
class CBeforeChangeGenerator : public detail::CBeforeChangeForwarder<X, CNet> {
    static_assert(std::is_same<Observer, CObserver<X>>::value, "observes the part's own notifications");

public:
    using detail::CBeforeChangeForwarder<X, CNet>::CBeforeChangeForwarder;
};

using CPinForwarder = CBeforeChangeGenerator<CObserver<CPin>, CPin>;
using CTraceForwarder = CBeforeChangeGenerator<CObserver<CTrace>, CTrace>;
using CNetLineForwarder = CBeforeChangeGenerator<CObserver<CNetLineContainer>, CNetLineContainer>;

char const* const cKeyword = "NET";
char const* const cId = "ID";
char const* const cInternal = "INTERNAL";
char const* const cPins = "PINS";
char const* const cPin = "PIN";

// What the reader uses beyond the list: where the net's identifier is marked,
// the components the pins bind against, and the net the pins belong to.
struct SReadContext : detail::CIdManagerMarks {
    CCompContainer& comps;
    CNet const& net;
};

// The identifier that a net's net-line list reads as its parent's, kept in a
// block that every handle on that list shares with the list itself: a handle
// held past the net (by a held notification, or a caller) still reads the
// last identifier instead of a record that is gone.
struct SLineParent {
    CID<unsigned, CNet> id;
    boost::shared_ptr<detail::RecordOf<CNetLineContainer>> lines;
};

// A net-line list whose handles own the block that holds its parent identifier.
CNetLineContainer makeNetLines(boost::shared_ptr<SLineParent>& parent, CNotifyManager& nm, CIDManager& ids)
{
    parent = boost::make_shared<SLineParent>();
    CNetLineContainer const owner(parent->id, nm, ids);
    parent->lines = detail::CRecordAccess::Pointer(owner);
    return detail::CRecordAccess::Make<CNetLineContainer>(
        boost::shared_ptr<detail::RecordOf<CNetLineContainer>>(parent, parent->lines.get()));
}

// Appends a routing list unless its container wrote nothing.
void pushUnlessEmpty(tcl::CObject& out, tcl::CObject const& list)
{
    if (!list.empty())
        out.push_back(list);
}

}  // namespace

struct CNet::SRecord : detail::CEntityRecord<CNet> {
    SRecord(CNotifyManager& nm, CIDManager& ids, CCompContainer& comps)
        : CEntityRecord(nm),
          m_comps(comps),
          m_idManager(&ids),
          m_pinForwarder(*this),
          m_traceAddForwarder(*this),
          m_traceDeleteForwarder(*this),
          m_netLineForwarder(*this),
          m_pins(nm, ids, cPins, cPin),
          m_traces(nm, ids),
          m_vias(nm, ids),
          m_branches(nm, ids),
          m_netLines(makeNetLines(m_lineParent, nm, ids)),
          m_routeNetLines(nm, ids),
          m_routeTargets(nm, ids)
    {
    }

    // A record with its forwarders registered once it is owned, so that
    // they share its liveness.
    static boost::shared_ptr<SRecord> New(CNotifyManager& nm, CIDManager& ids, CCompContainer& comps)
    {
        auto record = detail::newRecord<SRecord>(ids, nm, ids, comps);
        record->m_traces.RegisterBeforeAddTrace(&record->m_traceAddForwarder);
        record->m_traces.RegisterBeforeDeleteTrace(&record->m_traceDeleteForwarder);
        record->m_netLines.RegisterBeforeChange(&record->m_netLineForwarder);
        return record;
    }

    static auto const& Format()
    {
        using namespace detail;
        // The net-line list reads the new identifier as soon as the net does.
        auto identifier = custom(
            [](SRecord& r, tcl::CObject const& list, std::string const& entity, SReadContext const& context) {
                SOwnIdField<CNet>::Read(r.m_id, list, cId, EPresence::eRequired, entity, context);
                r.m_lineParent->id = r.m_id;
            },
            [](SRecord const& r, tcl::CObject& out) { SScalarField<SIdCodec<CNet>>::Write(out, cId, r.m_id); });
        // Absent reads as the empty text, which is not 1: the flag is always rewritten.
        auto internal = custom(
            [](SRecord& r, tcl::CObject const& list, std::string const&, SReadContext const&) {
                r.m_internal = readFlag(tcl::ListFile::OptionalString(cInternal, list));
            },
            [](SRecord const& r, tcl::CObject& out) { SScalarField<SFlagCodec>::Write(out, cInternal, r.m_internal); });
        // Always written, the keyword alone without pins.
        auto pins = custom(
            [](SRecord& r, tcl::CObject const& list, std::string const&, SReadContext const& context) {
                tcl::CObject sub;
                if (!optionalList(sub, list, cPins))
                    return;
                forEachElement(sub, cPin, [&](tcl::CObject const& element) {
                    r.Adopt(detail::makeEntity<CPin>(context.net, *r.m_notifyManager, *r.m_idManager, context.comps,
                                                     element),
                            context.comps);
                });
            },
            [](SRecord const& r, tcl::CObject& out) {
                tcl::CObject sub;
                tcl::detail::Node::Reserve(sub, 1 + r.m_pins.Size());
                sub.push_back(cPins);
                for (auto const& entry : r.m_pins.Map())
                    sub.push_back(entry.second->GetSaveRepresentation());
                out.push_back(sub);
            });
        // Each container finds its own list in the net's; each replaces its content.
        auto routing = custom(
            [](SRecord& r, tcl::CObject const& list, std::string const&, SReadContext const&) {
                r.m_traces.Load(list);
                r.m_vias.Load(list);
                r.m_routeTargets.Load(list);
                r.m_netLines.Load(*r.m_idManager, list);
            },
            [](SRecord const& r, tcl::CObject& out) {
                pushUnlessEmpty(out, r.m_traces.GetSaveRepresentation());
                pushUnlessEmpty(out, r.m_vias.GetSaveRepresentation());
                pushUnlessEmpty(out, r.m_routeTargets.GetSaveRepresentation());
                pushUnlessEmpty(out, r.m_netLines.GetSaveRepresentation());
            });
        static auto const f = listFormat(cKeyword, cKeyword, identifier,
                                         text("NAME", &SRecord::m_name).Optional().WrittenUnlessEmpty(), internal,
                                         pins, routing);
        return f;
    }

    // Reads the list into this record, which a shared pointer owns: the trace
    // list may announce the net.
    void Read(CIDManager& ids, CCompContainer& comps, tcl::CObject const& list)
    {
        CNet const self = Owner();
        Format().Read(*this, list, SReadContext{{ids}, comps, self});
    }

    // Takes a pin in unless its identifier is held: bound against comps when
    // unbound, filed with its component when bound, and observed by the net.
    // Nobody is told.
    bool Adopt(boost::shared_ptr<CPin> const& pin, CCompContainer& comps)
    {
        return m_pins.TakeIn(pin, false, [this, &comps](boost::shared_ptr<CPin> const& p) {
            if (p->IsBound())
                detail::fileWithComp(p, comps);
            else
                detail::bindAndFile(p, comps);
            p->RegisterBeforeChange(&m_pinForwarder);
        });
    }

    void SetID(CID<unsigned, CNet> const& id)
    {
        m_id = id;
        m_lineParent->id = id;
    }

    // Forgets the pins; each leaves the component that holds it, so that no
    // component keeps a pin its net no longer has.
    void DropPins()
    {
        for (auto const& entry : m_pins.Map())
            detail::takeOffComp(entry.second);
        m_pins.ClearSilently();
    }

    CCompContainer m_comps;
    CIDManager* m_idManager;
    CPinForwarder m_pinForwarder;
    CTraceForwarder m_traceAddForwarder;
    CTraceForwarder m_traceDeleteForwarder;
    CNetLineForwarder m_netLineForwarder;
    std::string m_name;
    bool m_internal = false;
    detail::CEntityContainer<CPin> m_pins;
    CTraceContainer m_traces;
    CViaContainer m_vias;
    CBranchContainer m_branches;
    boost::shared_ptr<SLineParent> m_lineParent;
    CNetLineContainer m_netLines;
    CRouteNetLineContainer m_routeNetLines;
    CRouteTargetContainer m_routeTargets;
};

// How a handle kept in the record's block is made and copied.
template struct detail::SRecordBlock<CNet::SRecord>;

CNet::CNet(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CNet::CNet(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps, const std::string& name)
    : m_record(SRecord::New(notifyManager, idManager, comps))
{
    m_record->SetID(idManager.GetNetIdGenerator().GetNextID(true));
    m_record->m_name = name;
}

CNet::CNet(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps)
    : m_record(SRecord::New(notifyManager, idManager, comps))
{
    m_record->SetID(idManager.GetNetIdGenerator().GetNextID(true));
    m_record->m_internal = true;
}

CNet::CNet(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps, const tcl::CObject& list)
    : m_record(SRecord::New(notifyManager, idManager, comps))
{
    m_record->Read(idManager, comps, list);
}

CNet::CNet(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps, const CNet& other)
    : m_record(SRecord::New(notifyManager, idManager, comps))
{
    SRecord& r = *m_record;
    SRecord const& from = *other.m_record;
    r.SetID(from.m_id);
    idManager.GetNetIdGenerator().MarkIDAsUsed(from.m_id);
    r.m_name = from.m_name;
    r.m_internal = from.m_internal;
    for (auto const& entry : from.m_pins.Map())
        r.Adopt(detail::makeEntity<CPin>(*this, notifyManager, idManager, comps, *entry.second), comps);
    {
        // Nobody else reaches the new routing yet; its own observers are the
        // net's forwarders, which nobody observes yet.
        detail::CQuietRouting const quiet;
        detail::copyTracesIntoNew(r.m_traces, from.m_traces);
        detail::copyViasIntoNew(r.m_vias, from.m_vias);
        detail::noteRoutingCopied(r.m_branches, from.m_branches);
    }
    r.m_routeTargets.Load(from.m_routeTargets);
    r.m_netLines.Load(idManager, from.m_netLines);
}

CNet::~CNet() = default;

boost::shared_ptr<CPin> CNet::AddPin(const std::string& componentName, const std::string& signalName,
                                     const std::string& pinName, const std::string& pinNumber)
{
    // Our own share: an observer may drop the caller's handle.
    auto const rec = m_record;
    CNet const self(rec);
    detail::touchBindings();
    rec->m_beforeChange.Notify(self);
    auto const pin = detail::makeEntity<CPin>(self, *rec->m_notifyManager, *rec->m_idManager, componentName,
                                              signalName, pinNumber, pinName);
    bool const filed = rec->m_pins.TakeIn(
        pin, false, [&rec](boost::shared_ptr<CPin> const& p) { p->RegisterBeforeChange(&rec->m_pinForwarder); });
    return filed ? pin : boost::shared_ptr<CPin>();
}

void CNet::RemovePin(const pin_id_type& id)
{
    auto const rec = m_record;
    if (!rec->m_pins.Holds(id))
        return;
    rec->m_beforeChange.Notify(CNet(rec));
    rec->m_pins.Remove(id, [&rec](boost::shared_ptr<CPin> const& pin) {
        if (!pin->IsBound())
            return;
        auto const comp = rec->m_comps.GetComp(pin->GetComp()->GetID());
        if (comp != rec->m_comps.CompEnd())
            (*comp)->RemovePin(pin->GetID());
    });
}

void CNet::BindPins(bool onlyUnbound)
{
    SRecord& r = *m_record;
    for (auto const& entry : r.m_pins.Map()) {
        boost::shared_ptr<CPin> const& pin = entry.second;
        if (onlyUnbound && pin->IsBound())
            detail::fileWithComp(pin, r.m_comps);
        else
            detail::bindAndFile(pin, r.m_comps);
    }
}

bool detail::bindNetPin(CNet const& net, boost::shared_ptr<CPin> const& pin)
{
    return bindAndFile(pin, CRecordAccess::Record(net).m_comps);
}

void CNet::Load(CIDManager& idManager, CCompContainer& comps, const tcl::CObject& list)
{
    auto const rec = m_record;
    detail::touchBindings();
    rec->m_name.clear();
    rec->DropPins();
    rec->Read(idManager, comps, list);
}

tcl::CObject CNet::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

const CNet::id_type& CNet::GetID() const { return m_record->m_id; }
const std::string& CNet::GetName() const { return m_record->m_name; }
bool CNet::IsInternal() const { return m_record->m_internal; }
std::size_t CNet::GetPinsCount() const { return m_record->m_pins.Size(); }
CNet::pin_iterator CNet::PinBegin() { return m_record->m_pins.Begin(); }
CNet::pin_iterator CNet::PinEnd() { return m_record->m_pins.End(); }
CNet::pin_const_iterator CNet::PinBegin() const { return std::as_const(m_record->m_pins).Begin(); }
CNet::pin_const_iterator CNet::PinEnd() const { return std::as_const(m_record->m_pins).End(); }
CNet::pin_iterator CNet::GetPin(const pin_id_type& id) { return m_record->m_pins.Find(id); }
CNet::pin_const_iterator CNet::GetPin(const pin_id_type& id) const { return std::as_const(m_record->m_pins).Find(id); }

void CNet::UpdateBranches()
{
    SRecord& r = *m_record;
    detail::rebuildBranches(r.m_branches, r.m_traces, r.m_vias);
}

CTraceContainer& CNet::GetTraces() { return m_record->m_traces; }
const CTraceContainer& CNet::GetTraces() const { return m_record->m_traces; }
CViaContainer& CNet::GetVias() { return m_record->m_vias; }
const CViaContainer& CNet::GetVias() const { return m_record->m_vias; }
CBranchContainer& CNet::GetBranches() { return m_record->m_branches; }
const CBranchContainer& CNet::GetBranches() const { return m_record->m_branches; }
CNetLineContainer& CNet::GetNetLines() { return m_record->m_netLines; }
const CNetLineContainer& CNet::GetNetLines() const { return m_record->m_netLines; }
CRouteNetLineContainer& CNet::GetRouteNetLines() { return m_record->m_routeNetLines; }
const CRouteNetLineContainer& CNet::GetRouteNetLines() const { return m_record->m_routeNetLines; }
CRouteTargetContainer& CNet::GetRouteTargets() { return m_record->m_routeTargets; }
const CRouteTargetContainer& CNet::GetRouteTargets() const { return m_record->m_routeTargets; }

bool CNet::operator==(const CNet& other) const { return GetID() == other.GetID(); }

void CNet::RegisterBeforeChange(CObserver<CNet>* observer) const { m_record->m_beforeChange.Register(observer); }
void CNet::UnRegisterBeforeChange(CObserver<CNet>* observer) const { m_record->m_beforeChange.UnRegister(observer); }

}  // namespace db
}  // namespace vek
