// The members of a component that reach into the net pins it holds.

#include <vek/db/comp.h>

#include <string>
#include <utility>

#include <vek/db/pin.h>

#include "model/base/detail/bindingwatch.h"
#include "model/board/detail/comppins.h"
#include "model/board/detail/comprecord.h"
#include "model/board/detail/pinbinding.h"

namespace vek {
namespace db {

void detail::unbindCompPins(CComp& comp)
{
    auto& record = CRecordAccess::Record(comp);
    detail::unbindPins(record.m_pins);
    record.m_lastFiled = record.m_pins.end();
}

void CComp::AddPin(boost::shared_ptr<CPin> pin)
{
    detail::filePinWithComp(*this, pin);
}

void detail::filePinWithComp(CComp& comp, boost::shared_ptr<CPin> const& pin)
{
    // Filing into a free place, or again, changes no other pin's filing.
    auto& record = CRecordAccess::Record(comp);
    detail::filePin(record.m_pins, record.m_lastFiled, pin, [] { detail::touchBindingsEvenOwn(); });
}

CComp::pin_iterator CComp::FindPinByNumber(const std::string& number)
{
    return detail::findPinByNumber(m_record->m_pins, number);
}
CComp::pin_const_iterator CComp::FindPinByNumber(const std::string& number) const
{
    // Without as_const the map would be passed as mutable, even from this const member.
    return detail::findPinByNumber(std::as_const(m_record->m_pins), number);
}
CComp::pin_iterator CComp::FindPinBySignal(const std::string& signal)
{
    return detail::findPinBySignal(m_record->m_pins, signal);
}
CComp::pin_const_iterator CComp::FindPinBySignal(const std::string& signal) const
{
    // Searches the same map as the lookup by number, again as const.
    return detail::findPinBySignal(std::as_const(m_record->m_pins), signal);
}

}  // namespace db
}  // namespace vek
