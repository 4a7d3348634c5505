/*
 * Implements a small named entity and its container on top of the shared entity, container and
 * save list templates. A CWidget keeps its state in a record, and one format table both reads and
 * writes that record. The container's record holds a pointer to the identifier generator and a
 * core that does the storing, searching and notifying; the public methods mostly forward to it.
 * Widgets made from values take the next identifier, while those read from a list bring their own
 * and mark it in the same generator.
 */
#include "widget.h"

#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/recordblock.h"
#include "model/base/detail/savelist.h"

namespace vek {
namespace db {

namespace test {

// The identifier and the list of before-change observers come from the base; the members here are
// the widget's own data.
struct CWidget::SRecord : detail::CEntityRecord<CWidget> {
    explicit SRecord(CNotifyManager& nm) : CEntityRecord(nm) {}

    // Run before a reload so that an optional field missing from the new list, such as TAGS,
    // doesn't keep its old value. The identifier is left alone and stays until a new one has been
    // read.
    void Reset()
    {
        m_name.clear();
        m_position = cpp::CPoint();
        m_fixed = false;
        m_tags.clear();
    }

    // The error texts name the entity WIDGET_ENTRY, not by its keyword.
    static auto const& Format()
    {
        // Made once and used for all widgets. Fields are read in this order, so a failure at FIXED
        // leaves the identifier, name and position already stored.
        static auto const f = detail::listFormat("WIDGET", "WIDGET_ENTRY",
                                                 detail::ownId("ID", &SRecord::m_id),
                                                 detail::text("NAME", &SRecord::m_name),
                                                 detail::point("POSITION", &SRecord::m_position),
                                                 detail::flag("FIXED", &SRecord::m_fixed),
                                                 detail::textList("TAGS", &SRecord::m_tags).Optional().WrittenUnlessEmpty());
        return f;
    }

    std::string m_name;
    cpp::CPoint m_position;
    bool m_fixed = false;
    detail::CKeyWatch m_keyWatch;
    std::vector<std::string> m_tags;
};

}  // namespace test

// Defined outside namespace test because a member's definition must stand in a namespace that
// encloses its class, and after SRecord because it needs the complete type.
detail::CKeyWatch& detail::SKeyWatchOf<test::CWidget, void>::Get(test::CWidget const& widget)
{
    return CRecordAccess::Record(widget).m_keyWatch;
}

namespace test {

CWidget::CWidget(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CWidget::CWidget(CNotifyManager& nm, CIDManager& ids, generator_type& gen, std::string const& name,
                 cpp::CPoint const& position, bool fixed, std::vector<std::string> const& tags)
    : m_record(detail::newRecord<SRecord>(ids, nm))
{
    // Passing true takes the identifier, so the next widget gets a higher one.
    m_record->m_id = gen.GetNextID(true);
    m_record->m_name = name;
    m_record->m_position = position;
    m_record->m_fixed = fixed;
    m_record->m_tags = tags;
}

CWidget::CWidget(CNotifyManager& nm, CIDManager& ids, generator_type& gen, tcl::CObject const& list)
    : m_record(detail::newRecord<SRecord>(ids, nm))
{
    // If the read throws, no widget comes into being, but an identifier already marked in the
    // generator stays marked.
    SRecord::Format().Read(*m_record, list, detail::CGeneratorMarks<CWidget>{gen});
}

void CWidget::Load(generator_type& gen, tcl::CObject const& list)
{
    // Must be made before Reset clears the name, which is the key in the container. As a local
    // object it lasts until the reload ends, even when Read throws.
    detail::CKeyChange const change(m_record->m_keyWatch);
    m_record->Reset();
    SRecord::Format().Read(*m_record, list, detail::CGeneratorMarks<CWidget>{gen});
}

tcl::CObject CWidget::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

// The getters return references into the record. They show later changes, for instance by Load,
// and must not be used once the record is gone.
CWidget::id_type const& CWidget::GetID() const { return m_record->m_id; }
std::string const& CWidget::GetName() const { return m_record->m_name; }
cpp::CPoint const& CWidget::GetPosition() const { return m_record->m_position; }
bool const& CWidget::IsFixed() const { return m_record->m_fixed; }
std::vector<std::string> const& CWidget::GetTags() const { return m_record->m_tags; }

void CWidget::SetPosition(cpp::CPoint const& position)
{
    // Notified before the assignment, so observers still find the old position in the widget.
    // There is no comparison, so setting an equal position notifies too.
    m_record->m_beforeChange.Notify(*this);
    m_record->m_position = position;
}

// Compares identifiers only: two widgets with different names and the same identifier are equal.
bool CWidget::operator==(CWidget const& other) const { return GetID() == other.GetID(); }
void CWidget::RegisterBeforeChange(CObserver<CWidget>* o) const { m_record->m_beforeChange.Register(o); }
void CWidget::UnRegisterBeforeChange(CObserver<CWidget>* o) const { m_record->m_beforeChange.UnRegister(o); }

namespace {
// Makes the name the key, which is what GetWidget searches by when it is given a text.
struct SWidgetPolicy : detail::SContainerPolicy {
    static constexpr auto cDuplicates = detail::EDuplicateTest::eIdOrKey;
    static constexpr bool cNewRefusesHeldKey = true;
    using key = detail::SNameKey<CWidget>;
};
using CWidgetCore = detail::CEntityContainer<CWidget, SWidgetPolicy>;
}  // namespace

struct CWidgetContainer::SRecord : detail::CRecordBase<CWidgetContainer> {
    SRecord(CNotifyManager& nm, CIDManager& ids, CWidget::generator_type& gen)
        : m_generator(&gen), m_widgets(nm, ids, "WIDGETS", "WIDGET")
    {
    }
    // Loaded widgets get the same managers and generator as those made by AddWidget, so
    // identifiers read from a list and identifiers issued later come from one sequence.
    boost::shared_ptr<CWidget> Build(tcl::CObject const& element) const
    {
        return detail::makeEntity<CWidget>(m_widgets.NotifyManager(), m_widgets.IdManager(), *m_generator, element);
    }
    auto Builder()
    {
        // Captures this, so the function may be used only while the record lives. Load and
        // LoadWidget pass it directly to the core.
        return [this](tcl::CObject const& element) { return Build(element); };
    }

    // Not owned: the generator must outlive each use of the container that makes or loads a
    // widget.
    CWidget::generator_type* m_generator;
    CWidgetCore m_widgets;
};

CWidgetContainer::CWidgetContainer(CNotifyManager& nm, CIDManager& ids, CWidget::generator_type& gen)
    : m_record(boost::make_shared<SRecord>(nm, ids, gen))
{
}

void CWidgetContainer::Load(tcl::CObject const& list) { m_record->m_widgets.Load(list, m_record->Builder()); }
boost::shared_ptr<CWidget> CWidgetContainer::LoadWidget(tcl::CObject const& element)
{
    return m_record->m_widgets.LoadOne(element, m_record->Builder());
}
// Takes a finished widget with the identifier it already has; the generator isn't used.
void CWidgetContainer::AddWidget(boost::shared_ptr<CWidget> widget) { m_record->m_widgets.Add(widget); }
boost::shared_ptr<CWidget> CWidgetContainer::AddWidget(std::string const& name, cpp::CPoint const& position,
                                                       bool fixed, std::vector<std::string> const& tags)
{
    // The name is passed twice: first as the key to look for, then as the first of the values for
    // the new widget, behind the generator.
    return m_record->m_widgets.AddNewUnlessHeld(name, *m_record->m_generator, name, position, fixed, tags);
}
void CWidgetContainer::RemoveWidget(CWidget::id_type const& id) { m_record->m_widgets.Remove(id); }
tcl::CObject CWidgetContainer::GetSaveRepresentation() const { return m_record->m_widgets.GetSaveRepresentation(); }

CWidgetContainer::iterator CWidgetContainer::WidgetBegin() { return m_record->m_widgets.Begin(); }
CWidgetContainer::iterator CWidgetContainer::WidgetEnd() { return m_record->m_widgets.End(); }
CWidgetContainer::const_iterator CWidgetContainer::WidgetBegin() const
{
    // A const method doesn't make the record behind the pointer const, so without as_const the
    // call would pick the changing overload. The other const lookups do the same.
    return std::as_const(m_record->m_widgets).Begin();
}
CWidgetContainer::const_iterator CWidgetContainer::WidgetEnd() const
{
    return std::as_const(m_record->m_widgets).End();
}
CWidgetContainer::iterator CWidgetContainer::GetWidget(CWidget::id_type const& id)
{
    return m_record->m_widgets.Find(id);
}
CWidgetContainer::const_iterator CWidgetContainer::GetWidget(CWidget::id_type const& id) const
{
    return std::as_const(m_record->m_widgets).Find(id);
}
CWidgetContainer::iterator CWidgetContainer::GetWidget(std::string const& name)
{
    return m_record->m_widgets.FindByKey(name);
}

// These observers belong to the container and concern widgets coming and going; changes to a
// single widget are observed through CWidget::RegisterBeforeChange.
void CWidgetContainer::RegisterAddWidget(CObserver<CWidget>* o) { m_record->m_widgets.RegisterAdd(o); }
void CWidgetContainer::UnRegisterAddWidget(CObserver<CWidget>* o) { m_record->m_widgets.UnRegisterAdd(o); }
void CWidgetContainer::RegisterBeforeDeleteWidget(CObserver<CWidget>* o) { m_record->m_widgets.RegisterBeforeDelete(o); }
void CWidgetContainer::UnRegisterBeforeDeleteWidget(CObserver<CWidget>* o)
{
    m_record->m_widgets.UnRegisterBeforeDelete(o);
}

}  // namespace test

// The widget's record keeps its container's handle.
template struct detail::SRecordBlock<test::CWidget::SRecord>;

}  // namespace db
}  // namespace vek
