#ifndef VEK_MODEL_LIBRARY_DETAIL_COMPTYPERECORD_H
#define VEK_MODEL_LIBRARY_DETAIL_COMPTYPERECORD_H

// The private record of a component type, shared by the sources that
// implement CCompType (fields, list, lookups, descriptors).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include <boost/shared_ptr.hpp>

#include <cpp/convert.h>
#include <grp/groupscontainer.h>

#include <vek/db/comptype.h>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/keyindex.h"

namespace vek {
namespace db {

// Turns every change of a pin type into a before-change of its component type.
using CBeforeChangePinType = detail::CBeforeChangeForwarder<CPinType, CCompType>;

// Defined with the records of pin types and component types.
template <>
detail::CKeyWatch& detail::SKeyWatchOf<CPinType>::Get(CPinType const& pinType);
template <>
detail::CKeyWatch& detail::SKeyWatchOf<CCompType>::Get(CCompType const& compType);

// Texts equal without case (as cpp::equalNoCase: ASCII letters folded), and
// a hash that agrees with it. Both run once per pin bound: inline, eight
// characters at a time.
namespace detail {

// Eight characters from text + at (fewer at the end, the rest zero), with
// the ASCII capitals made small: a byte gets 0x20 when it lies in 'A'..'Z'.
inline std::uint64_t foldedWord(std::string const& text, std::size_t at)
{
    // Whole loads only, each byte in a lane of its own: a copy of a few
    // bytes into a word in memory would stall the load of that word.
    char const* p = text.data() + at;
    std::size_t const left = text.size() - at;
    std::uint64_t w = 0;
    if (left >= 8) {
        std::memcpy(&w, p, 8);
    } else {
        int shift = 0;
        if (left & 4) {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            w = v;
            p += 4;
            shift = 32;
        }
        if (left & 2) {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            w |= static_cast<std::uint64_t>(v) << shift;
            p += 2;
            shift += 16;
        }
        if (left & 1)
            w |= static_cast<std::uint64_t>(static_cast<unsigned char>(*p)) << shift;
    }
    std::uint64_t const low7 = w & 0x7F7F7F7F7F7F7F7Full;
    std::uint64_t const fromA = low7 + 0x3F3F3F3F3F3F3F3Full;  // high bit: >= 'A'
    std::uint64_t const pastZ = low7 + 0x2525252525252525ull;  // high bit: > 'Z'
    std::uint64_t const capital = fromA & ~pastZ & ~w & 0x8080808080808080ull;
    return w | (capital >> 2);
}

}  // namespace detail

struct SNoCaseHash {
    std::size_t operator()(std::string const& text) const
    {
        std::uint64_t h = 14695981039346656037ull ^ text.size();
        for (std::size_t at = 0; at < text.size(); at += 8)
            h = (h ^ detail::foldedWord(text, at)) * 1099511628211ull;
        // Every character reaches the low bits too.
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};
struct SNoCaseEqual {
    bool operator()(std::string const& a, std::string const& b) const
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t at = 0; at < a.size(); at += 8)
            if (detail::foldedWord(a, at) != detail::foldedWord(b, at))
                return false;
        return true;
    }
};

// Pin types indexed by a text of theirs compared without case.
template <std::string const& (CPinType::*Text)() const>
struct SPinTypeTextNoCase {
    using stored_type = std::string;
    using hash = SNoCaseHash;
    using equal = SNoCaseEqual;
    template <class F>
    static void ForEachKey(CPinType const& pinType, F&& f)
    {
        f((pinType.*Text)());
    }
};
using SPinTypesByNumber = SPinTypeTextNoCase<&CPinType::GetPinNumber>;
using SPinTypesBySignal = SPinTypeTextNoCase<&CPinType::GetSignalName>;

struct SPinTypePolicy : detail::SContainerPolicy {
    using lookups = std::tuple<SPinTypesByNumber, SPinTypesBySignal>;
};

struct CCompType::SRecord : detail::CEntityRecord<CCompType> {
    using pin_type_map = detail::CEntityContainer<CPinType, SPinTypePolicy>;
    // Looked up per pin bound, never walked: hashed.
    using pin_number_index = std::unordered_map<std::string, CPinType::id_type>;

    SRecord(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName);

    // Empties what a reader fills; keeps the identifier, the time stamps, the
    // groups and the observers.
    void Reset();
    // The list reader; self is the handle on this record.
    void Read(CCompType& self, CIDManager& marks, const tcl::CObject& list);
    // Takes in a pin type unless its identifier is held: indexes its pin
    // number and registers the forwarder on it. False when refused.
    bool TakeInPinType(const boost::shared_ptr<CPinType>& pinType);
    // What every pin type taken in gets: its pin number indexed (replacing an
    // entry of the same text) and the forwarder registered on it.
    void Adopt(const boost::shared_ptr<CPinType>& pinType);

    CIDManager* m_idManager;
    const std::string* m_fileName;
    CBeforeChangePinType m_pinTypeForwarder;
    std::string m_name;
    bool m_isFpga = false;
    std::string m_packageGroup;
    CShape m_outline;
    bool m_fixed = false;
    std::string m_rulesString;
    std::string m_partNumber;
    pin_type_map m_pinTypes;
    signal_map m_signals;
    long m_timeStamp = 0;
    long m_lastCheckedTimeStamp = 0;
    int m_permanentRotation = 0;
    boost::shared_ptr<pin_partitions_type> m_pinPartitions;
    boost::shared_ptr<sig_groups_type> m_sigGroups;
    descriptor_type m_descriptor;
    pin_number_index m_pinNumbers;
    // What the mutable signal lookup hands out for an unknown name; reset at
    // each such call, so that a write through it reaches no later caller.
    SSignalInfo m_noSignal;
    // The containers that index this component type by name.
    detail::CKeyWatch m_keyWatch;
};

}  // namespace db
}  // namespace vek

#endif
