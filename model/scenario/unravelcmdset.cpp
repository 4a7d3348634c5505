#include <vek/db/unravelcmdset.h>

#include <type_traits>
#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/entity.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {

namespace {

// Announces a command added to or removed from a container as a
// before-change of the set that owns the container.
template <class Cmd>
using CBeforeChangeCmdSet = detail::CBeforeChangeForwarder<Cmd, CUnravelCmdSet>;

// The before-add and before-delete forwarders of one kind.
template <class Cmd>
struct SForwarders {
    explicit SForwarders(detail::CEntityRecord<CUnravelCmdSet> const& set) : beforeAdd(set), beforeDelete(set) {}
    CBeforeChangeCmdSet<Cmd> beforeAdd;
    CBeforeChangeCmdSet<Cmd> beforeDelete;
};

// Each element of Tuple built from the same arguments.
template <class Tuple, std::size_t... I, class... Args>
Tuple buildEach(std::index_sequence<I...>, Args&... args)
{
    return Tuple(std::tuple_element_t<I, Tuple>(args...)...);
}

// The position in Tuple of the container of kind Cmd.
template <class Cmd, class Tuple, std::size_t I = 0>
constexpr std::size_t kindIndex()
{
    if constexpr (std::is_same<typename std::tuple_element_t<I, Tuple>::command_type, Cmd>::value)
        return I;
    else
        return kindIndex<Cmd, Tuple, I + 1>();
}

}  // namespace

struct CUnravelCmdSet::SRecord : detail::CEntityRecord<CUnravelCmdSet> {
    SRecord(CNotifyManager& nm, CIDManager& ids)
        : CEntityRecord(nm),
          m_ids(&ids),
          m_forwarders(*this, *this, *this, *this, *this, *this),
          m_containers(buildEach<containers_type>(std::make_index_sequence<std::tuple_size<containers_type>::value>(),
                                                  nm, ids, m_index))
    {
        std::apply([this](auto&... f) { (RegisterOnItsContainer(f), ...); }, m_forwarders);
    }

    template <class Cmd>
    void RegisterOnItsContainer(SForwarders<Cmd>& forwarders)
    {
        auto& container = std::get<kindIndex<Cmd, containers_type>()>(m_containers);
        container.BeforeAdd().Register(&forwarders.beforeAdd);
        container.BeforeDelete().Register(&forwarders.beforeDelete);
    }

    // ID, name, then the six containers, each reading its own list from the set's.
    static auto const& Format()
    {
        static auto const format = detail::listFormat(
            "UNRAVEL_CMD_SET", "UNRAVEL_CMD_SET", detail::ownId("ID", &SRecord::m_id),
            detail::text("NAME", &SRecord::m_name),
            detail::custom(
                [](SRecord& rec, tcl::CObject const& list, std::string const&, detail::CIdManagerMarks const&) {
                    std::apply([&list](auto&... c) { (c.Load(list), ...); }, rec.m_containers);
                },
                [](SRecord const& rec, tcl::CObject& out) {
                    std::apply([&out](auto const&... c) { (out.push_back(c.GetSaveRepresentation()), ...); },
                               rec.m_containers);
                }));
        return format;
    }

    CIDManager* m_ids;
    CIDGenerator<CID<unsigned, CDummyScenarioCmdIndex>> m_index{cFirstID<CDummyScenarioCmdIndex>};
    // Assign first, then move, place, rotate, mirror and swap-assignment.
    std::tuple<SForwarders<CAssignCmd>, SForwarders<CMoveCmd>, SForwarders<CPlaceCmd>, SForwarders<CRotateCmd>,
               SForwarders<CMirrorCmd>, SForwarders<CSwapAssignmentCmd>>
        m_forwarders;
    std::string m_name;
    containers_type m_containers;
};

CUnravelCmdSet::CUnravelCmdSet(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CUnravelCmdSet::CUnravelCmdSet(CNotifyManager& nm, CIDManager& ids, std::string const& name)
    : m_record(boost::make_shared<SRecord>(nm, ids))
{
    m_record->m_id = ids.GetUnravelCmdSetIdGenerator().GetNextID(true);
    m_record->m_name = name;
}

CUnravelCmdSet::CUnravelCmdSet(CNotifyManager& nm, CIDManager& ids, tcl::CObject const& list)
    : m_record(boost::make_shared<SRecord>(nm, ids))
{
    SRecord::Format().Read(*m_record, list, detail::CIdManagerMarks{ids});
}

void CUnravelCmdSet::Load(CIDManager& ids, tcl::CObject const& list)
{
    // Our own share: an observer may drop the last handle meanwhile.
    auto const rec = m_record;
    SRecord::Format().Read(*rec, list, detail::CIdManagerMarks{ids});
}

tcl::CObject CUnravelCmdSet::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

CUnravelCmdSet::id_type const& CUnravelCmdSet::GetID() const { return m_record->m_id; }
std::string const& CUnravelCmdSet::GetName() const { return m_record->m_name; }

void CUnravelCmdSet::SetName(std::string const& name)
{
    // A handle of our own: an observer may destroy this one meanwhile.
    CUnravelCmdSet const self(m_record);
    std::string const next = name;
    self.m_record->m_beforeChange.Notify(self);
    self.m_record->m_name = next;
}

bool CUnravelCmdSet::AnyCommandExists() const
{
    return std::apply([](auto const&... c) { return (!c.Empty() || ...); }, m_record->m_containers);
}

void CUnravelCmdSet::RegisterBeforeChange(CObserver<CUnravelCmdSet>* observer) const
{
    m_record->m_beforeChange.Register(observer);
}
void CUnravelCmdSet::UnRegisterBeforeChange(CObserver<CUnravelCmdSet>* observer) const
{
    m_record->m_beforeChange.UnRegister(observer);
}

bool CUnravelCmdSet::operator==(CUnravelCmdSet const& other) const { return GetID() == other.GetID(); }

CUnravelCmdSet::containers_type& CUnravelCmdSet::Containers() const { return m_record->m_containers; }

}  // namespace db
}  // namespace vek
