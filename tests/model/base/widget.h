#ifndef VEK_TESTS_MODEL_BASE_WIDGET_H
#define VEK_TESTS_MODEL_BASE_WIDGET_H

// A small entity and its container, built on the entity pattern exactly as the
// system's entities are, to exercise the pattern itself.

#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/recordptr.h>

namespace vek {
namespace db {
namespace test {

class CWidget {
public:
    using id_type = CID<unsigned, CWidget>;
    using generator_type = CIDGenerator<id_type>;

    // A new widget with the generator's next identifier; nobody is told.
    CWidget(CNotifyManager& nm, CIDManager& ids, generator_type& gen, std::string const& name,
            cpp::CPoint const& position, bool fixed, std::vector<std::string> const& tags);
    // The reader: {WIDGET {ID n} {NAME s} {POSITION x y} {FIXED b} {TAGS t ...}?}.
    CWidget(CNotifyManager& nm, CIDManager& ids, generator_type& gen, tcl::CObject const& list);
    // Resets name, position, flag and tags, then the reader; nobody is told.
    void Load(generator_type& gen, tcl::CObject const& list);
    tcl::CObject GetSaveRepresentation() const;

    id_type const& GetID() const;
    std::string const& GetName() const;
    cpp::CPoint const& GetPosition() const;
    bool const& IsFixed() const;
    std::vector<std::string> const& GetTags() const;
    // Announces a before-change with this widget, then writes.
    void SetPosition(cpp::CPoint const& position);

    bool operator==(CWidget const& other) const;
    void RegisterBeforeChange(CObserver<CWidget>* observer) const;
    void UnRegisterBeforeChange(CObserver<CWidget>* observer) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CWidget(boost::shared_ptr<SRecord> record);
    // The container's handle sits in the record's block.
    CRecordPtr<SRecord> m_record;
};

using WidgetPtr = boost::shared_ptr<CWidget>;

// A new widget of that name at the origin, not fixed, without tags.
inline WidgetPtr plainWidget(CNotifyManager& nm, CIDManager& ids, CWidget::generator_type& gen, std::string const& name)
{
    return boost::make_shared<CWidget>(nm, ids, gen, name, cpp::CPoint(), false, std::vector<std::string>{});
}

// "id/name", for logs of announcements.
inline std::string describe(CWidget const& w) { return std::to_string(w.GetID()) + "/" + w.GetName(); }

// Add after insert, announcing single loads, refusing a held identifier or
// name (exact) on both adds, lookup by name.
class CWidgetContainer {
public:
    using iterator = CEntityIterator<CWidget>;
    using const_iterator = CEntityConstIterator<CWidget>;

    CWidgetContainer(CNotifyManager& nm, CIDManager& ids, CWidget::generator_type& gen);

    void Load(tcl::CObject const& list);
    boost::shared_ptr<CWidget> LoadWidget(tcl::CObject const& element);
    // Inserted and announced unless its identifier or its name is held.
    void AddWidget(boost::shared_ptr<CWidget> widget);
    // Empty, and nothing drawn, when the name is held.
    boost::shared_ptr<CWidget> AddWidget(std::string const& name, cpp::CPoint const& position, bool fixed,
                                         std::vector<std::string> const& tags);
    void RemoveWidget(CWidget::id_type const& id);
    tcl::CObject GetSaveRepresentation() const;

    iterator WidgetBegin();
    iterator WidgetEnd();
    const_iterator WidgetBegin() const;
    const_iterator WidgetEnd() const;
    iterator GetWidget(CWidget::id_type const& id);
    const_iterator GetWidget(CWidget::id_type const& id) const;
    iterator GetWidget(std::string const& name);

    void RegisterAddWidget(CObserver<CWidget>* o);
    void UnRegisterAddWidget(CObserver<CWidget>* o);
    void RegisterBeforeDeleteWidget(CObserver<CWidget>* o);
    void UnRegisterBeforeDeleteWidget(CObserver<CWidget>* o);

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace test

namespace detail {
template <class X, class>
struct SKeyWatchOf;
class CKeyWatch;
// Defined with the widget's record: a widget's name changes by Load.
template <>
struct SKeyWatchOf<test::CWidget, void> {
    static CKeyWatch& Get(test::CWidget const& widget);
};
}  // namespace detail

}  // namespace db
}  // namespace vek

#endif
