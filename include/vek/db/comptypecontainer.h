#ifndef VEK_DB_COMPTYPECONTAINER_H
#define VEK_DB_COMPTYPECONTAINER_H

// The component types of one data set of the database, by identifier.
// Saved as {COMPONENT_TYPES {COMPONENT_TYPE ..} ..} in identifier order; an
// empty container saves as an empty value. Additions are announced after the
// insert, removals before the erase.

#include <string>

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/comptype.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>

namespace vek {
namespace db {

class CCompTypeContainer {
public:
    using iterator = CEntityIterator<CCompType>;
    using const_iterator = CEntityConstIterator<CCompType>;

    // Empty. Keeps the address of fileName, which must outlive the container
    // and the component types it creates.
    CCompTypeContainer(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName);
    // Share the record.
    CCompTypeContainer(const CCompTypeContainer&) = default;
    CCompTypeContainer& operator=(const CCompTypeContainer&) = default;
    ~CCompTypeContainer();

    // Announces the deletion of every component type held and empties the
    // container, then reads each "COMPONENT_TYPE" of the "COMPONENT_TYPES"
    // sub-list, announcing each added. An identifier already held keeps the
    // first one, unannounced newcomer dropped. An error leaves the types read before it.
    void Load(const tcl::CObject& list);
    // The same clearing, then a copy of each component type of other into
    // this container's managers, each announced.
    void Load(const CCompTypeContainer& other);
    // Reads one "COMPONENT_TYPE" element, inserts and announces it (unless its
    // identifier is held) and returns it; nothing is cleared.
    boost::shared_ptr<CCompType> LoadCompType(const tcl::CObject& element);
    // Inserted and announced unless its identifier or its exact name is held.
    void AddCompType(boost::shared_ptr<CCompType> compType);
    // A new component type with an empty rules string and empty groups,
    // inserted and announced; a name already held is no obstacle.
    boost::shared_ptr<CCompType> AddCompType(const bool& isFpga, const std::string& name,
                                             const std::string& partNumber, const CShape& outline, bool fixed);
    // When held: announced to the before-delete observers, then erased.
    void RemoveCompType(const CID<unsigned, CCompType>& id);
    // RemoveCompType for each identifier held, in identifier order.
    void RemoveAllCompTypes();
    tcl::CObject GetSaveRepresentation() const;

    iterator CompTypeBegin();
    iterator CompTypeEnd();
    const_iterator CompTypeBegin() const;
    const_iterator CompTypeEnd() const;
    // CompTypeEnd() when not held.
    iterator GetCompType(const CID<unsigned, CCompType>& id);
    const_iterator GetCompType(const CID<unsigned, CCompType>& id) const;
    // The first in identifier order whose name equals the text with case, or CompTypeEnd().
    iterator GetCompType(const std::string& name);
    const_iterator GetCompType(const std::string& name) const;

    void RegisterAddCompType(CObserver<CCompType>* observer);
    void UnRegisterAddCompType(CObserver<CCompType>* observer);
    void RegisterBeforeDeleteCompType(CObserver<CCompType>* observer);
    void UnRegisterBeforeDeleteCompType(CObserver<CCompType>* observer);

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
