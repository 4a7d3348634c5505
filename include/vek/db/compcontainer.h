#ifndef VEK_DB_COMPCONTAINER_H
#define VEK_DB_COMPCONTAINER_H

// The placed components of one data set of the database, by identifier, with
// an index from reference designator (compared with case) to component.
// Saved as {COMPONENTS {COMPONENT ..} ..} in identifier order; an empty
// container saves as an empty value. Additions are announced after the insert,
// removals before the erase.

#include <string>

#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/comp.h>
#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CCompTypeContainer;

class CCompContainer {
public:
    using iterator = CEntityIterator<CComp>;
    using const_iterator = CEntityConstIterator<CComp>;

    // Empty; new components draw their identifiers from idManager.
    CCompContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    // Share the record.
    CCompContainer(const CCompContainer&) = default;
    CCompContainer& operator=(const CCompContainer&) = default;
    ~CCompContainer();

    // Announces the deletion of every component held (identifier order) and
    // empties the container; then reads each "COMPONENT" of the "COMPONENTS"
    // sub-list in list order, types resolved in types, each inserted, indexed
    // under its reference designator and announced. An identifier already held
    // keeps the first, the newcomer dropped unannounced. Reference designators
    // are not tested. An error leaves the components read before it.
    void Load(const tcl::CObject& list, const CCompTypeContainer& types);
    // The same clearing, then a copy of each component of other (identifier
    // order, types looked up again by identifier in types, no pins), each
    // inserted, indexed and announced.
    void Load(const CCompContainer& other, const CCompTypeContainer& types);
    // Reads one "COMPONENT" element, inserts, indexes and announces it (unless
    // its identifier is held) and returns it; nothing is cleared.
    boost::shared_ptr<CComp> LoadComp(const tcl::CObject& element, const CCompTypeContainer& types);
    // Inserted, indexed and announced unless empty, its identifier is held or
    // GetComp finds its reference designator; otherwise nobody is told.
    void AddComp(boost::shared_ptr<CComp> comp);
    // A new component with this container's managers, inserted, indexed and
    // announced; empty, with no identifier drawn, when GetComp(refDes) finds one.
    boost::shared_ptr<CComp> AddComp(boost::shared_ptr<const CCompType> type, const cpp::CPoint& position, int angle,
                                     const std::string& layer, bool mirror, const std::string& refDes,
                                     const std::string& partNumber, bool placed, bool fixed);
    // When held: announced to the before-delete observers, its index entry
    // erased, then erased itself. Its pins stay as they are.
    void RemoveComp(const CID<unsigned, CComp>& id);
    // RemoveComp for each identifier held, in identifier order; then the index is emptied.
    void RemoveAllComps();
    tcl::CObject GetSaveRepresentation() const;
    unsigned int Size() const;

    iterator CompBegin();
    iterator CompEnd();
    const_iterator CompBegin() const;
    const_iterator CompEnd() const;
    // CompEnd() when not held.
    iterator GetComp(const CID<unsigned, CComp>& id);
    const_iterator GetComp(const CID<unsigned, CComp>& id) const;
    // The component the index names for exactly this text, while it still
    // carries it; else the first in identifier order that carries it; else
    // CompEnd(). Logarithmic.
    iterator GetComp(const std::string& refDes);
    const_iterator GetComp(const std::string& refDes) const;

    void RegisterAddComp(CObserver<CComp>* observer);
    void UnRegisterAddComp(CObserver<CComp>* observer);
    void RegisterBeforeDeleteComp(CObserver<CComp>* observer);
    void UnRegisterBeforeDeleteComp(CObserver<CComp>* observer);

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
