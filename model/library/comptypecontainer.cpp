#include <vek/db/comptypecontainer.h>

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/library/detail/comptyperecord.h"

namespace vek {
namespace db {

namespace {
// Add after the insert; a pointer is refused for a held identifier or exact
// name, a new type from fields never.
struct SCompTypePolicy : detail::SContainerPolicy {
    static constexpr auto cDuplicates = detail::EDuplicateTest::eIdOrKey;
    using key = detail::SNameKey<CCompType>;
};
using CCompTypeCore = detail::CEntityContainer<CCompType, SCompTypePolicy>;
}  // namespace

struct CCompTypeContainer::SRecord : detail::CRecordBase<CCompTypeContainer> {
    SRecord(CNotifyManager& notifyManager, CIDManager& idManager, const std::string& fileName)
        : m_fileName(&fileName), m_compTypes(notifyManager, idManager, "COMPONENT_TYPES", "COMPONENT_TYPE")
    {
    }
    // The returned callable keeps the bare address of this record and reads the file name only
    // when it runs. It may be used during a load call but must not be stored beyond the record's
    // life.
    auto Builder()
    {
        return [this](tcl::CObject const& element) {
            return boost::make_shared<CCompType>(m_compTypes.NotifyManager(), m_compTypes.IdManager(), *m_fileName,
                                                 element);
        };
    }

    // Points at the caller's string instead of copying it, so the string given to the constructor
    // must outlive this record; a temporary would leave the pointer dangling.
    const std::string* m_fileName;
    CCompTypeCore m_compTypes;
};

CCompTypeContainer::CCompTypeContainer(CNotifyManager& notifyManager, CIDManager& idManager,
                                       const std::string& fileName)
    : m_record(boost::make_shared<SRecord>(notifyManager, idManager, fileName))
{
}

CCompTypeContainer::~CCompTypeContainer() = default;

void CCompTypeContainer::Load(const tcl::CObject& list) { m_record->m_compTypes.Load(list, m_record->Builder()); }

void CCompTypeContainer::Load(const CCompTypeContainer& other)
{
    // Each copy is built with this container's managers and file name, not those of the source
    // container, so the new types belong to the library they are loaded into.
    SRecord& r = *m_record;
    r.m_compTypes.LoadCopies(other.m_record->m_compTypes, [&r](CCompType const& compType) {
        return boost::make_shared<CCompType>(r.m_compTypes.NotifyManager(), r.m_compTypes.IdManager(), *r.m_fileName,
                                             compType);
    });
}

boost::shared_ptr<CCompType> CCompTypeContainer::LoadCompType(const tcl::CObject& element)
{
    return m_record->m_compTypes.LoadOne(element, m_record->Builder());
}

// Nothing is returned, so a caller that must know whether its pointer was taken has to look the
// type up afterwards and compare the pointers.
void CCompTypeContainer::AddCompType(boost::shared_ptr<CCompType> compType) { m_record->m_compTypes.Add(compType); }

boost::shared_ptr<CCompType> CCompTypeContainer::AddCompType(const bool& isFpga, const std::string& name,
                                                             const std::string& partNumber, const CShape& outline,
                                                             bool fixed)
{
    // The null pointers carry their exact types, so the arguments passed on are not plain
    // nullptr_t. The argument order also differs from this method's own: the file name comes
    // first, and name stands before isFpga.
    CCompType::pin_partitions_type const* const noPartitions = nullptr;
    CCompType::sig_groups_type const* const noSigGroups = nullptr;
    return m_record->m_compTypes.AddNew(*m_record->m_fileName, name, isFpga, partNumber, outline, fixed,
                                        std::string(), noPartitions, noSigGroups);
}

void CCompTypeContainer::RemoveCompType(const CID<unsigned, CCompType>& id) { m_record->m_compTypes.Remove(id); }
void CCompTypeContainer::RemoveAllCompTypes() { m_record->m_compTypes.RemoveAll(); }
tcl::CObject CCompTypeContainer::GetSaveRepresentation() const { return m_record->m_compTypes.GetFlatSaveRepresentation(); }

CCompTypeContainer::iterator CCompTypeContainer::CompTypeBegin() { return m_record->m_compTypes.Begin(); }
CCompTypeContainer::iterator CCompTypeContainer::CompTypeEnd() { return m_record->m_compTypes.End(); }
CCompTypeContainer::const_iterator CCompTypeContainer::CompTypeBegin() const
{
    // The constness of this method stops at the shared pointer and does not reach the record.
    // Without as_const the mutable overload would be chosen; the other const lookups do the same.
    return std::as_const(m_record->m_compTypes).Begin();
}
CCompTypeContainer::const_iterator CCompTypeContainer::CompTypeEnd() const
{
    return std::as_const(m_record->m_compTypes).End();
}
CCompTypeContainer::iterator CCompTypeContainer::GetCompType(const CID<unsigned, CCompType>& id)
{
    return m_record->m_compTypes.Find(id);
}
CCompTypeContainer::const_iterator CCompTypeContainer::GetCompType(const CID<unsigned, CCompType>& id) const
{
    return std::as_const(m_record->m_compTypes).Find(id);
}
CCompTypeContainer::iterator CCompTypeContainer::GetCompType(const std::string& name)
{
    return m_record->m_compTypes.FindByKey(name);
}
CCompTypeContainer::const_iterator CCompTypeContainer::GetCompType(const std::string& name) const
{
    return std::as_const(m_record->m_compTypes).FindByKey(name);
}

// The add is announced after the insert, so an observer can already find the new type in this
// container.
void CCompTypeContainer::RegisterAddCompType(CObserver<CCompType>* o) { m_record->m_compTypes.RegisterAdd(o); }
void CCompTypeContainer::UnRegisterAddCompType(CObserver<CCompType>* o) { m_record->m_compTypes.UnRegisterAdd(o); }
void CCompTypeContainer::RegisterBeforeDeleteCompType(CObserver<CCompType>* o)
{
    m_record->m_compTypes.RegisterBeforeDelete(o);
}
void CCompTypeContainer::UnRegisterBeforeDeleteCompType(CObserver<CCompType>* o)
{
    m_record->m_compTypes.UnRegisterBeforeDelete(o);
}

}  // namespace db
}  // namespace vek
