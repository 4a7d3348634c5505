#ifndef VEK_DB_NETLINECONTAINER_H
#define VEK_DB_NETLINECONTAINER_H

// The net lines of one net, by identifier, with the host's custom-order flag.
// Any change of one of its lines is announced as a before-change of the
// container (and, through the net's forwarder, of the net); adding, removing,
// clearing and loading lines announce nothing. A handle: copies share the
// container and compare equal when their parent nets' identifiers are equal.
//
// Saved as {NETLINES {CUSTOM 0|1} {NETLINE ..} ..} in identifier order; an
// empty container saves as an empty value, without its flag.

#include <cstddef>
#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/netline.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CNetLineContainer {
public:
    using iterator = CEntityIterator<CNetLine>;
    using const_iterator = CEntityConstIterator<CNetLine>;
    using parent_id_type = CID<unsigned, CNet>;

    // Empty, flag false. Keeps the address of parent, whose identifier it reads
    // whenever asked; parent must outlive the container. Defined with the net.
    CNetLineContainer(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager);
    // The same, then Load from the list.
    CNetLineContainer(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager,
                      const tcl::CObject& list);
    // Empty, flag false, for a parent known by the place where it keeps its
    // identifier (a net's own record, which builds its containers before any
    // handle on it exists); parentId must outlive the container.
    CNetLineContainer(const parent_id_type& parentId, CNotifyManager& notifyManager, CIDManager& idManager);
    // The same, then Load from the list.
    CNetLineContainer(const parent_id_type& parentId, CNotifyManager& notifyManager, CIDManager& idManager,
                      const tcl::CObject& list);
    // A temporary parent would leave the container pointing at nothing.
    CNetLineContainer(CNet&&, CNotifyManager&, CIDManager&) = delete;
    CNetLineContainer(CNet&&, CNotifyManager&, CIDManager&, const tcl::CObject&) = delete;
    CNetLineContainer(parent_id_type&&, CNotifyManager&, CIDManager&) = delete;
    CNetLineContainer(parent_id_type&&, CNotifyManager&, CIDManager&, const tcl::CObject&) = delete;
    // Share the record.
    CNetLineContainer(const CNetLineContainer&) = default;
    CNetLineContainer& operator=(const CNetLineContainer&) = default;
    ~CNetLineContainer();

    // Empties the container; nobody is told, and the lines dropped keep the
    // container's forwarder.
    void Clear();
    // Empties the container, then, when list holds "NETLINES", sets the flag
    // from its "CUSTOM" (true only for the number 1; false when absent) and
    // reads each "NETLINE" in list order with this container's own managers
    // (the argument is not used); an identifier already held keeps the first
    // line. Without "NETLINES" the flag stays. Nobody is told. An error leaves
    // the flag and the lines read before it.
    void Load(CIDManager& idManager, const tcl::CObject& list);
    // Empties the container, takes other's flag and a copy of each of its lines
    // (same identifiers) into this container's managers. Nobody is told.
    void Load(CIDManager& idManager, const CNetLineContainer& other);
    tcl::CObject GetSaveRepresentation() const;

    // A new line with the next net-line identifier, held and forwarded; nobody is told.
    boost::shared_ptr<CNetLine> AddNetLine(const std::string& firstComponentName, const std::string& firstPinNumber,
                                           const std::string& secondComponentName,
                                           const std::string& secondPinNumber);
    // When held: the forwarder leaves the line and the line leaves the
    // container; nobody is told. An identifier not held does nothing.
    void RemoveNetLine(const CID<unsigned, CNetLine>& id);

    iterator NetLineBegin();
    iterator NetLineEnd();
    const_iterator NetLineBegin() const;
    const_iterator NetLineEnd() const;
    // NetLineEnd() when not held.
    iterator GetNetLine(const CID<unsigned, CNetLine>& id);
    const_iterator GetNetLine(const CID<unsigned, CNetLine>& id) const;
    std::size_t GetNetLineCount() const;

    // The host's flag; nothing in the database acts on it.
    bool IsCustomOrder() const;
    // Tells the before-change observers first, also when the flag does not
    // change, then writes.
    void SetCustomOrder(bool customOrder);

    // The identifier of the net that owns the container, as it stands now.
    parent_id_type GetParentNetID() const;
    // Equal parent net identifiers.
    bool operator==(const CNetLineContainer& other) const;

    void RegisterBeforeChange(CObserver<CNetLineContainer>* observer) const;
    void UnRegisterBeforeChange(CObserver<CNetLineContainer>* observer) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    // What the container knows of its parent net.
    struct SParent {
        const CNet* net;
        parent_id_type (*idOf)(const CNet&);
        const parent_id_type* id;
    };
    CNetLineContainer(const SParent& parent, CNotifyManager& notifyManager, CIDManager& idManager);
    explicit CNetLineContainer(boost::shared_ptr<SRecord> record);
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
