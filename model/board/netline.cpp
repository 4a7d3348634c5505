/*
 * Keeps a connection between two component pins, each end held as a component name and a pin
 * number, and turns it to and from a saved list. The state sits in one SRecord behind a pointer,
 * and the constructors that take managers make a fresh record, so a copy made that way shares
 * nothing with its source. Setters meet in Set, which notifies before it stores, while the
 * constructors and the clearing in Load assign the fields directly. One format object serves
 * reading and writing, so the two cannot drift apart.
 */
#include <vek/db/netline.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/entity.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {

struct CNetLine::SRecord : detail::CEntityRecord<CNetLine> {
    explicit SRecord(CNotifyManager& nm) : CEntityRecord(nm) {}

    // Every pair is written, empty texts included: the reader requires all of
    // them, and a line saved without one would not read back.
    static auto const& Format()
    {
        using namespace detail;
        // Built on the first call and reused afterwards. The pin numbers are stored under keys
        // that end in PIN_NAME: m_firstPinNumber goes out as FIRST_PIN_NAME. Changing a key to
        // match its field would change the saved form.
        static auto const f = listFormat("NETLINE", "NETLINE", ownId("ID", &SRecord::m_id),
                                         text("FIRST_COMP_NAME", &SRecord::m_firstComponentName),
                                         text("FIRST_PIN_NAME", &SRecord::m_firstPinNumber),
                                         text("SECOND_COMP_NAME", &SRecord::m_secondComponentName),
                                         text("SECOND_PIN_NAME", &SRecord::m_secondPinNumber));
        return f;
    }

    std::string m_firstComponentName;
    std::string m_firstPinNumber;
    std::string m_secondComponentName;
    std::string m_secondPinNumber;
};

CNetLine::CNetLine(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CNetLine::CNetLine(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& firstComponentName,
                   const std::string& firstPinNumber, const std::string& secondComponentName,
                   const std::string& secondPinNumber)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    m_record->m_id = idManager.GetNetLineIdGenerator().GetNextID(true);
    m_record->m_firstComponentName = firstComponentName;
    m_record->m_firstPinNumber = firstPinNumber;
    m_record->m_secondComponentName = secondComponentName;
    m_record->m_secondPinNumber = secondPinNumber;
}

CNetLine::CNetLine(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    SRecord::Format().Read(*m_record, list, detail::CIdManagerMarks{idManager});
}

CNetLine::CNetLine(CNotifyManager& notifyManager, CIDManager& idManager, const CNetLine& other)
    : m_record(boost::make_shared<SRecord>(notifyManager))
{
    // The identifier and the four texts are carried over; observers registered on the source are
    // not.
    SRecord const& from = *other.m_record;
    m_record->m_id = from.m_id;
    // The copy keeps the source's identifier, so this manager has to learn that it is taken.
    // Otherwise its generator could give the same one to a new line, and operator== would take the
    // two for equal.
    idManager.GetNetLineIdGenerator().MarkIDAsUsed(from.m_id);
    m_record->m_firstComponentName = from.m_firstComponentName;
    m_record->m_firstPinNumber = from.m_firstPinNumber;
    m_record->m_secondComponentName = from.m_secondComponentName;
    m_record->m_secondPinNumber = from.m_secondPinNumber;
}

CNetLine::~CNetLine() = default;

void CNetLine::Load(CIDManager& idManager, const tcl::CObject& list)
{
    SRecord& r = *m_record;
    // Emptied before reading, so no old text outlives a failed read; nothing here puts the old
    // values back. The record stays the same object, so observers remain registered.
    r.m_firstComponentName.clear();
    r.m_firstPinNumber.clear();
    r.m_secondComponentName.clear();
    r.m_secondPinNumber.clear();
    SRecord::Format().Read(r, list, detail::CIdManagerMarks{idManager});
}

// The member pointer picks the text to change, which gives the four setters one path:
// SetFirstPinNumber("7") arrives as &SRecord::m_firstPinNumber and "7".
void CNetLine::Set(std::string SRecord::*field, const std::string& value)
{
    detail::notifyThenSet(*m_record, field, value);
}

void CNetLine::SetFirstComponentName(const std::string& name) { Set(&SRecord::m_firstComponentName, name); }
void CNetLine::SetFirstPinNumber(const std::string& pinNumber) { Set(&SRecord::m_firstPinNumber, pinNumber); }
void CNetLine::SetSecondComponentName(const std::string& name) { Set(&SRecord::m_secondComponentName, name); }
void CNetLine::SetSecondPinNumber(const std::string& pinNumber) { Set(&SRecord::m_secondPinNumber, pinNumber); }

const CNetLine::id_type& CNetLine::GetID() const { return m_record->m_id; }
const std::string& CNetLine::GetFirstComponentName() const { return m_record->m_firstComponentName; }
const std::string& CNetLine::GetFirstPinNumber() const { return m_record->m_firstPinNumber; }
const std::string& CNetLine::GetSecondComponentName() const { return m_record->m_secondComponentName; }
const std::string& CNetLine::GetSecondPinNumber() const { return m_record->m_secondPinNumber; }

tcl::CObject CNetLine::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

// A line and its copy stay equal even after a setter has changed a text in one of them.
bool CNetLine::operator==(const CNetLine& other) const { return GetID() == other.GetID(); }

void CNetLine::RegisterBeforeChange(CObserver<CNetLine>* observer) const { m_record->m_beforeChange.Register(observer); }

void CNetLine::UnRegisterBeforeChange(CObserver<CNetLine>* observer) const
{
    m_record->m_beforeChange.UnRegister(observer);
}

}  // namespace db
}  // namespace vek
