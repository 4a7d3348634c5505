#ifndef VEK_DB_PIN_H
#define VEK_DB_PIN_H

// A net pin: one end of a net at a component, naming the component by its
// reference designator, the signal the net carries there, and the pin by
// number and name. Binding resolves the names into the placed component and
// the pin type of its component type. A handle: copies name the same pin.
//
// Saved inside its net as {PIN {ID n} {COMPONENT_NAME s} {SIGNAL_NAME s}?
//   {PIN_NUMBER s}? {PIN_NAME s}?}: the component name always, the other
// three only when not empty.

#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/recordptr.h>

namespace vek {
namespace db {

class CCompContainer;

class CPin {
public:
    using id_type = CID<unsigned, CPin>;

    // A new, unbound pin of parent with the next pin identifier; nobody is told.
    // The pin refers to its net without keeping it alive.
    CPin(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager, const std::string& componentName,
         const std::string& signalName, const std::string& pinNumber, const std::string& pinName);
    // Reads a "PIN" list, marking the identifier as used; unbound. Raises the
    // list library's error without "ID". The component container is not used.
    CPin(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps,
         const tcl::CObject& list);
    // A copy into another database's managers: same identifier (marked as
    // used there), the four texts, no binding and no observers.
    CPin(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps,
         const CPin& other);
    // Share the record.
    CPin(const CPin&) = default;
    CPin& operator=(const CPin&) = default;
    ~CPin();

    // Finds the component by reference designator (with case), records it,
    // then the pin type by signal (without case), falling back to the pin
    // number when the signal is ambiguous, the type is a library part, the net
    // is internal or its name holds "(Net0)". False, keeping the earlier pin
    // type, when no pin type is found; false, changing nothing, when no
    // component is. Files the pin nowhere and tells nobody.
    bool Bind(CCompContainer& comps);
    // Takes the pin off the component it is bound to and forgets component and
    // pin type; without a component, nothing.
    void Unbind();

    // Tell the before-change observers (and so the net), then write; the
    // binding stays as it is.
    void SetPinNumber(const std::string& pinNumber);
    void SetSignalName(const std::string& signalName);

    tcl::CObject GetSaveRepresentation() const;

    const id_type& GetID() const;
    // The parent net's name and identifier now; "" and 0 once the net is gone.
    std::string GetParentNetName() const;
    CID<unsigned, CNet> GetParentNetID() const;
    const std::string& GetComponentName() const;
    const std::string& GetPinNumber() const;
    const std::string& GetSignalName() const;
    const std::string& GetPinName() const;
    // A component and a pin type are held. The pin does not keep its
    // component alive: once the component is gone the pin is unbound.
    bool IsBound() const;
    // The component recorded by the last binding that found one, while it
    // exists; empty otherwise.
    boost::shared_ptr<const CComp> GetComp() const;
    // Empty when no pin type was ever found.
    boost::shared_ptr<const CPinType> GetPinType() const;

    // Identifiers only.
    bool operator==(const CPin& other) const;

    void RegisterBeforeChange(CObserver<CPin>* observer) const;
    void UnRegisterBeforeChange(CObserver<CPin>* observer) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CPin(boost::shared_ptr<SRecord> record);
    CRecordPtr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
