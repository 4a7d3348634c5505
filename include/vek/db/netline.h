#ifndef VEK_DB_NETLINE_H
#define VEK_DB_NETLINE_H

// One planned point-to-point connection of a net between two component pins,
// each named by reference designator and pin number. The host creates and
// reads net lines; the database stores, copies, saves and announces them.
// A handle: copies name the same line.
//
// Saved as {NETLINE {ID n} {FIRST_COMP_NAME s} {FIRST_PIN_NAME s}
//   {SECOND_COMP_NAME s} {SECOND_PIN_NAME s}}; every pair is required when read
// and written also when its text is empty, so that every line reads back.

#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CNetLine {
public:
    using id_type = CID<unsigned, CNetLine>;

    // A new line with the next net-line identifier of the manager; nobody is told.
    CNetLine(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& firstComponentName,
             const std::string& firstPinNumber, const std::string& secondComponentName,
             const std::string& secondPinNumber);
    // Reads a "NETLINE" list; the identifier is marked as used in the manager.
    // Raises the list library's error when one of the five pairs is missing.
    CNetLine(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list);
    // A copy into another database's managers: same identifier (marked as used
    // there) and texts, no observers.
    CNetLine(CNotifyManager& notifyManager, CIDManager& idManager, const CNetLine& other);
    // Share the record.
    CNetLine(const CNetLine&) = default;
    CNetLine& operator=(const CNetLine&) = default;
    ~CNetLine();

    // Empties the four texts and reads the list into this line (identifier
    // marked as used in idManager); nobody is told. A failure leaves the
    // fields read before it with their new values and the rest empty.
    void Load(CIDManager& idManager, const tcl::CObject& list);

    // Each setter tells the before-change observers first, also when the
    // value does not change, then writes.
    void SetFirstComponentName(const std::string& name);
    void SetFirstPinNumber(const std::string& pinNumber);
    void SetSecondComponentName(const std::string& name);
    void SetSecondPinNumber(const std::string& pinNumber);

    const id_type& GetID() const;
    const std::string& GetFirstComponentName() const;
    const std::string& GetFirstPinNumber() const;
    const std::string& GetSecondComponentName() const;
    const std::string& GetSecondPinNumber() const;

    tcl::CObject GetSaveRepresentation() const;

    // Identifiers only.
    bool operator==(const CNetLine& other) const;

    void RegisterBeforeChange(CObserver<CNetLine>* observer) const;
    void UnRegisterBeforeChange(CObserver<CNetLine>* observer) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CNetLine(boost::shared_ptr<SRecord> record);
    void Set(std::string SRecord::*field, const std::string& value);
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
