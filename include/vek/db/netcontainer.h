#ifndef VEK_DB_NETCONTAINER_H
#define VEK_DB_NETCONTAINER_H

// The nets of one data set of the database, by identifier, every one bound to
// the component container given at construction, with an index from the name
// of a named net (compared with case) to its identifier; internal nets are not
// indexed. Additions are announced after the insert, removals before anything
// is removed. Saved as {NETS {NET ..} ..} in identifier order; an empty
// container saves as an empty value.

#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/net.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CCompContainer;

class CNetContainer {
public:
    using iterator = CEntityIterator<CNet>;
    using const_iterator = CEntityConstIterator<CNet>;

    // Empty; the nets' pins bind against comps, whose record it shares.
    CNetContainer(CNotifyManager& notifyManager, CIDManager& idManager, CCompContainer& comps);
    // Share the record.
    CNetContainer(const CNetContainer&) = default;
    CNetContainer& operator=(const CNetContainer&) = default;
    ~CNetContainer();

    // Announces the deletion of every net held (identifier order) and empties
    // the container, taking the old pins off their components; then reads each
    // "NET" of the "NETS" sub-list in list order (pins bound against this
    // container's components), each inserted and announced; an identifier
    // already held keeps the first net, the newcomer dropped unannounced.
    // Last the name index is rebuilt: for each name the named net with the
    // lowest identifier. An error leaves the nets read before it, indexed.
    void Load(const tcl::CObject& list);
    // The same clearing, then a copy of each net of other (identifier order,
    // same identifiers, pins bound against this container's components), each
    // inserted and announced; then the index is rebuilt. Branches stay empty
    // until UpdateBranches.
    void Load(const CNetContainer& other);
    // Reads one "NET" element, inserts and indexes it (an entry under its name
    // stays) without telling anyone, and returns it; nothing is cleared.
    boost::shared_ptr<CNet> LoadNet(const tcl::CObject& element);
    // A new named net, inserted, indexed and announced; empty, with no
    // identifier drawn and nobody told, when GetNet(name) finds a net.
    boost::shared_ptr<CNet> AddNet(const std::string& name);
    // A new internal net, inserted (not indexed) and announced.
    boost::shared_ptr<CNet> AddInternalNet();
    // When held: announced to the before-delete observers, its pins removed
    // one by one, lowest identifier first (each a before-change of the net and
    // off its component), the index entry under its name erased (whichever
    // net it names), then the net erased. Otherwise nothing.
    void RemoveNet(const CID<unsigned, CNet>& id);
    // RemoveNet of every net held, in identifier order.
    void RemoveAllNets();
    // CNet::BindPins(onlyUnbound) on every net, in identifier order; tells nobody.
    void BindAllNetPins(bool onlyUnbound);
    // CNet::UpdateBranches on every net, in identifier order; tells nobody.
    void UpdateBranches();
    tcl::CObject GetSaveRepresentation() const;

    iterator NetBegin();
    iterator NetEnd();
    const_iterator NetBegin() const;
    const_iterator NetEnd() const;
    // NetEnd() when not held.
    iterator GetNet(const CID<unsigned, CNet>& id);
    const_iterator GetNet(const CID<unsigned, CNet>& id) const;
    // The named net that the index names for exactly this text, while it is
    // held and still carries it; NetEnd() otherwise. Logarithmic.
    iterator GetNet(const std::string& name);
    const_iterator GetNet(const std::string& name) const;

    void RegisterAddNet(CObserver<CNet>* observer);
    void UnRegisterAddNet(CObserver<CNet>* observer);
    void RegisterBeforeDeleteNet(CObserver<CNet>* observer);
    void UnRegisterBeforeDeleteNet(CObserver<CNet>* observer);

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
