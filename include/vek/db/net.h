#ifndef VEK_DB_NET_H
#define VEK_DB_NET_H

// One electrical connection of the board: the net pins it joins, bound to the
// components of one component container, and what is routed or planned for it
// (traces, vias, route targets, net lines), with the derived branches and
// route net lines. A net is named, or internal (made for otherwise unused
// component pins). It is the unit of change announcement for what hangs on
// it: a pin's change, a trace added or removed and a change of the net-line
// list are each a before-change of the net. A handle: copies name the same net.
//
// Saved as {NET {ID n} {NAME s}? {INTERNAL 0|1} {PINS {PIN ..} ..} {TRACES ..}?
//   {VIAS ..}? {ROUTE_TARGETS ..}? {NETLINES ..}?}: the name only when not
// empty, the pin list always (the keyword alone without pins), the four
// routing lists only when not empty. Branches and route net lines are never saved.

#include <cstddef>
#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/netlinecontainer.h>
#include <vek/db/notify.h>
#include <vek/db/pin.h>
#include <vek/db/recordptr.h>
#include <vek/db/routenetline.h>
#include <vek/db/routetargetcontainer.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/viacontainer.h>

namespace vek {
namespace db {

class CCompContainer;

class CNet {
public:
    using id_type = CID<unsigned, CNet>;
    using pin_id_type = CID<unsigned, CPin>;
    using pin_iterator = CEntityIterator<CPin>;
    using pin_const_iterator = CEntityConstIterator<CPin>;

    // A named net with the next net identifier; its pins bind against comps,
    // whose record the net shares. Nobody is told.
    CNet(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps, const std::string& name);
    // An internal net: next net identifier, no name.
    CNet(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps);
    // Reads a "NET" list (see Load) with idManager and comps.
    CNet(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps, const tcl::CObject& list);
    // A copy into another database's managers: same identifier (marked as used
    // there), name, flag, pins (same identifiers, bound anew against comps and
    // filed with their components), traces, vias, route targets and net lines;
    // no branches, no route net lines, no observers.
    CNet(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps, const CNet& other);
    // Share the record.
    CNet(const CNet&) = default;
    CNet& operator=(const CNet&) = default;
    ~CNet();

    // Tells the before-change observers, then adds a new, unbound pin (the
    // next pin identifier) that no component holds; BindPins binds it. Note
    // the order: pin name before pin number.
    boost::shared_ptr<CPin> AddPin(const std::string& componentName, const std::string& signalName,
                                   const std::string& pinName, const std::string& pinNumber);
    // When held: before-change, the pin off its component (when bound and the
    // container holds that component), then out of the net; its binding stays.
    // Otherwise nothing, and nobody is told.
    void RemovePin(const pin_id_type& id);
    // For every pin in identifier order: with onlyUnbound true a bound pin is
    // filed with its component again; any other pin is bound anew from its
    // names and, when that succeeds, filed with its component. Tells nobody.
    void BindPins(bool onlyUnbound);

    // Drops the name and the pins (each taken off the component that holds
    // it), then reads the list: "ID" (required, marked as used in idManager),
    // "NAME", "INTERNAL" (1 is internal; anything else or absent is not), the
    // pins (each bound against comps and filed with its component), then the
    // traces, vias, route targets and net lines, each replacing what was held.
    // Branches and route net lines stay. The net tells nobody; the trace list
    // announces each trace dropped and read. Raises the readers' errors; what
    // was read before one stays.
    void Load(CIDManager& idManager, CCompContainer& comps, const tcl::CObject& list);
    tcl::CObject GetSaveRepresentation() const;

    const id_type& GetID() const;
    const std::string& GetName() const;
    bool IsInternal() const;
    std::size_t GetPinsCount() const;
    // Identifier order.
    pin_iterator PinBegin();
    pin_iterator PinEnd();
    pin_const_iterator PinBegin() const;
    pin_const_iterator PinEnd() const;
    // PinEnd() when not held.
    pin_iterator GetPin(const pin_id_type& id);
    pin_const_iterator GetPin(const pin_id_type& id) const;

    // Empties the branches and builds them again from the traces and vias,
    // with new branch identifiers. Tells nobody.
    void UpdateBranches();
    CTraceContainer& GetTraces();
    const CTraceContainer& GetTraces() const;
    CViaContainer& GetVias();
    const CViaContainer& GetVias() const;
    // Derived: filled by UpdateBranches only.
    CBranchContainer& GetBranches();
    const CBranchContainer& GetBranches() const;
    CNetLineContainer& GetNetLines();
    const CNetLineContainer& GetNetLines() const;
    // The host's; never saved, loaded or copied.
    CRouteNetLineContainer& GetRouteNetLines();
    const CRouteNetLineContainer& GetRouteNetLines() const;
    CRouteTargetContainer& GetRouteTargets();
    const CRouteTargetContainer& GetRouteTargets() const;

    // Identifiers only.
    bool operator==(const CNet& other) const;

    // Told before every change of the net and of its pins, before a trace is
    // added or removed and before a change of the net-line list.
    void RegisterBeforeChange(CObserver<CNet>* observer) const;
    void UnRegisterBeforeChange(CObserver<CNet>* observer) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CNet(boost::shared_ptr<SRecord> record);
    CRecordPtr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
