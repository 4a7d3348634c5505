#include <memory>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "recorder.h"
#include "widget.h"

namespace vek {
namespace db {
namespace test {

// An owner whose parts are widgets: additions, removals and changes of a part
// are announced as a change of the owner, the way command sets and nets do.
class CAssembly {
public:
    using id_type = CID<unsigned, CAssembly>;
    CAssembly(CNotifyManager& nm, CIDManager& ids, CWidget::generator_type& gen, unsigned id);

    boost::shared_ptr<CWidget> AddPart(std::string const& name);
    void RemovePart(CWidget::id_type const& id);
    id_type const& GetID() const;
    bool operator==(CAssembly const& o) const { return GetID() == o.GetID(); }
    void RegisterBeforeChange(CObserver<CAssembly>* o) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CAssembly(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}
    boost::shared_ptr<SRecord> m_record;
};

std::string describe(CAssembly const& a) { return "assembly " + std::to_string(a.GetID()); }

namespace {
struct SPartsPolicy : detail::SContainerPolicy {
    static constexpr auto cAdd = detail::EAddAnnouncement::eBeforeInsert;
};
}  // namespace

struct CAssembly::SRecord : detail::CEntityRecord<CAssembly> {
    using Forwarder = detail::CBeforeChangeForwarder<CWidget, CAssembly>;
    // Naming the owner by its record gives the same forwarder.
    using RecordNamedForwarder = detail::CBeforeChangeForwarder<CWidget, detail::CEntityRecord<CAssembly>>;

    SRecord(CNotifyManager& nm, CIDManager& ids, CWidget::generator_type& gen)
        : CEntityRecord(nm), m_generator(&gen), m_parts(nm, ids, "PARTS", "WIDGET"), m_onAdd(*this),
          m_onDelete(*this), m_onChange(*this)
    {
        m_parts.RegisterAdd(&m_onAdd);
        m_parts.RegisterBeforeDelete(&m_onDelete);
    }

    CWidget::generator_type* m_generator;
    detail::CEntityContainer<CWidget, SPartsPolicy> m_parts;
    Forwarder m_onAdd;
    Forwarder m_onDelete;
    RecordNamedForwarder m_onChange;
};

CAssembly::CAssembly(CNotifyManager& nm, CIDManager& ids, CWidget::generator_type& gen, unsigned id)
    : m_record(boost::make_shared<SRecord>(nm, ids, gen))
{
    m_record->m_id = id;
}

boost::shared_ptr<CWidget> CAssembly::AddPart(std::string const& name)
{
    auto part = m_record->m_parts.AddNew(*m_record->m_generator, name, cpp::CPoint(), false,
                                         std::vector<std::string>{});
    part->RegisterBeforeChange(&m_record->m_onChange);
    return part;
}
void CAssembly::RemovePart(CWidget::id_type const& id) { m_record->m_parts.Remove(id); }
CAssembly::id_type const& CAssembly::GetID() const { return m_record->m_id; }
void CAssembly::RegisterBeforeChange(CObserver<CAssembly>* o) const { m_record->m_beforeChange.Register(o); }

namespace {

using M = CNotifyManager;

class EntityTest : public ::testing::Test {
protected:
    WidgetPtr widget(std::string const& name) { return plainWidget(nm, ids, gen, name); }

    CNotifyManager nm;
    CIDManager ids;
    CWidget::generator_type gen;
    Log log;
};

TEST_F(EntityTest, CopiesOfAHandleShareTheRecord)
{
    CWidget a(nm, ids, gen, "a", cpp::CPoint(1, 1), false, {});
    CWidget b = a;
    CWidget c(nm, ids, gen, "c", cpp::CPoint(), false, {});
    CRecorder<CWidget> change(log, "change");
    b.RegisterBeforeChange(&change);
    a.SetPosition(cpp::CPoint(5, 6));
    EXPECT_EQ(b.GetPosition(), cpp::CPoint(5, 6));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    c = a;
    EXPECT_TRUE(c == a);
    c.Load(gen, tcl::CObject("WIDGET {ID 77} {NAME loaded} {POSITION 0 0} {FIXED 1}"));
    EXPECT_EQ(a.GetName(), "loaded");
    // The before-change observer saw the old position.
    EXPECT_EQ(log, (Log{"change:1/a"}));
}

// The handle a container keeps shares its record's block; every handle made
// from it, by copy, assignment or move, shares the ownership of the record,
// which outlives the container's entry and leaves the container's handle as it was.
TEST_F(EntityTest, HandlesFromAContainersHandleOwnTheRecord)
{
    CWidgetContainer widgets(nm, ids, gen);
    WidgetPtr kept = widgets.LoadWidget(tcl::CObject("WIDGET {ID 5} {NAME five} {POSITION 1 2} {FIXED 0}"));
    WidgetPtr added = widgets.AddWidget("six", cpp::CPoint(3, 4), false, {});
    ASSERT_TRUE(kept && added);
    CWidget copy = *kept;
    CWidget assigned = *added;
    assigned = *kept;
    CWidget moved = std::move(*added);
    EXPECT_EQ(added->GetName(), "six");
    widgets.RemoveWidget(kept->GetID());
    widgets.RemoveWidget(added->GetID());
    kept.reset();
    added.reset();
    CRecorder<CWidget> change(log, "change");
    assigned.RegisterBeforeChange(&change);
    copy.SetPosition(cpp::CPoint(7, 8));
    EXPECT_EQ(assigned.GetPosition(), cpp::CPoint(7, 8));
    EXPECT_EQ(moved.GetName(), "six");
    EXPECT_EQ(moved.GetPosition(), cpp::CPoint(3, 4));
    EXPECT_EQ(log, (Log{"change:5/five"}));
}

// The container's handle may be given other records and its own again, by
// copy or move, without owning its own block (which would never be freed:
// the leak check of the sanitizer build sees it).
TEST_F(EntityTest, ContainersHandleGivenItsOwnRecordAgainOwnsNothing)
{
    CWidgetContainer widgets(nm, ids, gen);
    WidgetPtr const kept = widgets.LoadWidget(tcl::CObject("WIDGET {ID 5} {NAME five} {POSITION 1 2} {FIXED 0}"));
    ASSERT_TRUE(kept);
    CWidget& inBlock = *kept;
    CWidget const own = inBlock;
    CWidget const other(nm, ids, gen, "other", cpp::CPoint(), false, {});
    inBlock = inBlock;
    inBlock = other;
    EXPECT_EQ(kept->GetName(), "other");
    inBlock = own;
    EXPECT_EQ(kept->GetName(), "five");
    inBlock = CWidget(own);
    EXPECT_EQ(kept->GetName(), "five");
}

TEST_F(EntityTest, ForwardersAnnounceTheOwner)
{
    auto assembly = std::make_unique<CAssembly>(nm, ids, gen, 40u);
    CRecorder<CAssembly> change(log, "change");
    assembly->RegisterBeforeChange(&change);
    CAssembly const copy = *assembly;
    WidgetPtr const part = assembly->AddPart("p");
    // Only a copy is left: the owner announced is a handle on the same record.
    assembly.reset();
    part->SetPosition(cpp::CPoint(1, 1));
    CAssembly(copy).RemovePart(part->GetID());
    EXPECT_EQ(log, (Log{"change:assembly 40", "change:assembly 40", "change:assembly 40"}));
    change.m_action = [&](CAssembly const& a) { EXPECT_TRUE(a == copy); };
    copy.RegisterBeforeChange(&change);
    CAssembly(copy).AddPart("q");
}

// An owner nobody watches is skipped when the part's announcement reaches
// the forwarder, not when it is held: one registered before the flush is told.
TEST_F(EntityTest, ForwarderAsksForTheOwnersObserversWhenItIsTold)
{
    CAssembly const assembly(nm, ids, gen, 42u);
    WidgetPtr const part = CAssembly(assembly).AddPart("p");
    part->SetPosition(cpp::CPoint(1, 1));
    nm.SetWorkingMode(M::eHold);
    part->SetPosition(cpp::CPoint(2, 2));
    CRecorder<CAssembly> change(log, "change");
    assembly.RegisterBeforeChange(&change);
    EXPECT_TRUE(log.empty());
    nm.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"change:assembly 42"}));
}

// A forwarder lives as long as its owner's record: once that is gone, a part
// that lives on tells nobody, and its notifier forgets the forwarder.
TEST_F(EntityTest, PartOutlivingItsOwnerTellsNobody)
{
    WidgetPtr part;
    CRecorder<CAssembly> change(log, "change");
    {
        CAssembly const assembly(nm, ids, gen, 41u);
        assembly.RegisterBeforeChange(&change);
        part = CAssembly(assembly).AddPart("p");
        part->SetPosition(cpp::CPoint(1, 1));
    }
    part->SetPosition(cpp::CPoint(2, 2));
    nm.SetWorkingMode(M::eHold);
    part->SetPosition(cpp::CPoint(3, 3));
    nm.SetWorkingMode(M::eImmediate);
    // The addition and the first move only.
    EXPECT_EQ(log, (Log{"change:assembly 41", "change:assembly 41"}));
}

// A reader inside an owner's constructor may change parts before any shared
// pointer holds the owner's record: there is no owner handle to announce yet.
TEST_F(EntityTest, ForwarderOfAnOwnerRecordNotYetSharedTellsNobody)
{
    detail::COwnerRecord<CAssembly> unshared(&nm);
    CRecorder<CAssembly> change(log, "change");
    unshared.m_beforeChange.Register(&change);
    detail::CBeforeChangeForwarder<CWidget, CAssembly> forwarder(unshared);
    WidgetPtr const part = widget("p");
    part->RegisterBeforeChange(&forwarder);
    EXPECT_NO_THROW(part->SetPosition(cpp::CPoint(1, 1)));
    EXPECT_TRUE(log.empty());
}

// Held entries outlive the entities' place in their containers and every
// handle but their own copy; an entry whose notifier is gone is dropped.
TEST_F(EntityTest, HeldEntriesOfRemovedAndDestroyedEntities)
{
    auto widgets = std::make_unique<CWidgetContainer>(nm, ids, gen);
    CRecorder<CWidget> onDelete(log, "delete"), onAdd(log, "add"), onChange(log, "change");
    widgets->RegisterBeforeDeleteWidget(&onDelete);
    widgets->AddWidget("kept", cpp::CPoint(), false, {});
    widgets->AddWidget("changed", cpp::CPoint(), false, {})->RegisterBeforeChange(&onChange);
    widgets->RegisterAddWidget(&onAdd);

    nm.SetWorkingMode(M::eHold);
    widgets->RemoveWidget(1u);
    {
        WidgetPtr const changed = *widgets->GetWidget(2u);
        changed->SetPosition(cpp::CPoint(3, 3));
        widgets->RemoveWidget(2u);  // the same entity: swallowed by the held change
    }
    // Nothing holds widgets 1 and 2 now but the held entries.
    nm.SetWorkingMode(M::eImmediate);
    EXPECT_EQ(log, (Log{"delete:1/kept", "change:2/changed"}));

    log.clear();
    nm.SetWorkingMode(M::eHold);
    widgets->AddWidget("added late", cpp::CPoint(), false, {});
    widgets.reset();  // with the notifier that raised the entry
    nm.SetWorkingMode(M::eImmediate);
    EXPECT_TRUE(log.empty());
}

TEST_F(EntityTest, HeldForwardedChangeOfADestroyedOwnerIsDropped)
{
    auto assembly = std::make_unique<CAssembly>(nm, ids, gen, 7u);
    CRecorder<CAssembly> change(log, "change");
    assembly->RegisterBeforeChange(&change);
    WidgetPtr const part = assembly->AddPart("p");
    log.clear();
    nm.SetWorkingMode(M::eHold);
    part->SetPosition(cpp::CPoint(2, 2));  // held on the part's own notifier
    assembly->AddPart("q");                // held on the destroyed parts container
    assembly.reset();
    nm.SetWorkingMode(M::eImmediate);
    // The part's notifier still has the forwarder, destroyed with the assembly.
    EXPECT_TRUE(log.empty());
    part->SetPosition(cpp::CPoint(3, 3));
    EXPECT_TRUE(log.empty());
}

TEST_F(EntityTest, ManagerGoneWithEntriesHeldReleasesThem)
{
    auto manager = std::make_unique<CNotifyManager>();
    {
        CWidgetContainer widgets(*manager, ids, gen);
        CRecorder<CWidget> onDelete(log, "delete");
        widgets.RegisterBeforeDeleteWidget(&onDelete);
        WidgetPtr const w = widgets.AddWidget("w", cpp::CPoint(), false, {});
        manager->SetWorkingMode(M::eHold);
        widgets.RemoveWidget(w->GetID());
    }
    // The held entry's copy is the widget's last share; the leak checker
    // of the sanitizer build sees it released with the manager.
    manager.reset();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
