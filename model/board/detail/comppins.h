#ifndef VEK_MODEL_BOARD_DETAIL_COMPPINS_H
#define VEK_MODEL_BOARD_DETAIL_COMPPINS_H

// What a component does with the net pins bound to it, over any pin class
// with GetID(), GetPinNumber(), GetSignalName() and Unbind().

#include <iterator>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <cpp/convert.h>

#include <vek/db/mapvalueiterator.h>

#include "model/base/detail/container.h"

namespace vek {
namespace db {
namespace detail {

// Files the pin under its identifier, replacing one held there; an empty
// pointer is ignored. replacing() runs just before a different pin held
// under that identifier is replaced. Filing a pin again writes nothing.
// last is where the previous pin was filed, or pins.end(): the caller
// resets it to the end wherever a pin leaves the map.
template <class Pin, class Replacing = SNoHook>
void filePin(CEntityMap<Pin>& pins, typename CEntityMap<Pin>::iterator& last, boost::shared_ptr<Pin> const& pin,
             Replacing replacing = Replacing())
{
    if (!pin)
        return;
    auto const id = pin->GetID();
    // Nets bind their pins in identifier order, so a pin's place is most
    // often right after the last one filed: at the end on a first binding,
    // the next entry on binding again. Elsewhere, one search.
    auto at = last == pins.end() ? pins.begin() : std::next(last);
    bool const afterLast = last == pins.end() || last->first < id;
    if (!afterLast || (at != pins.end() && at->first < id))
        at = pins.lower_bound(id);
    if (at == pins.end() || id < at->first) {
        last = pins.emplace_hint(at, id, pin);
        return;
    }
    last = at;
    if (at->second == pin)
        return;
    replacing();
    at->second = pin;
}

// The first pin in identifier order for which pred holds, or the end.
template <class Map, class Pred>
auto findPin(Map& pins, Pred pred) -> CMapValueIterator<decltype(pins.begin())>
{
    auto it = pins.begin();
    while (it != pins.end() && !(it->second && pred(*it->second)))
        ++it;
    return CMapValueIterator<decltype(pins.begin())>(it);
}

// Pin numbers compare without case.
template <class Map>
auto findPinByNumber(Map& pins, std::string const& number)
{
    return findPin(pins, [&number](auto const& pin) { return cpp::equalNoCase(pin.GetPinNumber(), number); });
}

// Signal names compare with case.
template <class Map>
auto findPinBySignal(Map& pins, std::string const& signal)
{
    return findPin(pins, [&signal](auto const& pin) { return pin.GetSignalName() == signal; });
}

// Unbinds each pin held, in identifier order, from a snapshot: an unbinding
// takes the pin out of the map it came from. Then empties the map.
template <class Pin>
void unbindPins(CEntityMap<Pin>& pins)
{
    std::vector<boost::shared_ptr<Pin>> held;
    held.reserve(pins.size());
    for (auto const& entry : pins)
        held.push_back(entry.second);
    for (auto const& pin : held)
        if (pin)
            pin->Unbind();
    pins.clear();
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
