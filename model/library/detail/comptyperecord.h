#ifndef VEK_MODEL_LIBRARY_DETAIL_COMPTYPERECORD_H
#define VEK_MODEL_LIBRARY_DETAIL_COMPTYPERECORD_H

// The private record of a component type, shared by the sources that
// implement CCompType (fields, list, lookups, descriptors).

#include <map>
#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/convert.h>
#include <grp/groupscontainer.h>

#include <vek/db/comptype.h>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"

namespace vek {
namespace db {

// Turns every change of a pin type into a before-change of its component type.
using CBeforeChangePinType = detail::CBeforeChangeForwarder<CPinType, CCompType>;

struct CCompType::SRecord : detail::CEntityRecord<CCompType> {
    using pin_type_map = detail::CEntityContainer<CPinType>;
    using pin_number_index = std::map<std::string, CPinType::id_type>;
    // Pin numbers that compare equal without case share an entry.
    struct SNoCaseLess {
        bool operator()(std::string const& a, std::string const& b) const { return cpp::compareNoCase(a, b) < 0; }
    };
    using pin_number_no_case_index = std::map<std::string, std::set<CPinType::id_type>, SNoCaseLess>;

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
    // entry of the same text, and without case) and the forwarder registered on it.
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
    // Every pin type taken in, by its number without case (entries of pin
    // types gone since are skipped when looked up).
    pin_number_no_case_index m_pinNumbersNoCase;
    // What the mutable signal lookup hands out for an unknown name; reset at
    // each such call, so that a write through it reaches no later caller.
    SSignalInfo m_noSignal;
};

}  // namespace db
}  // namespace vek

#endif
