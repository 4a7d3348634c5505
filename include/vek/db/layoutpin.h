#ifndef VEK_DB_LAYOUTPIN_H
#define VEK_DB_LAYOUTPIN_H

// The pin container that the component-database library asks of every
// database. A layout database keeps its pins on its nets, so this container is
// always empty: every begin equals its end and every lookup gives the end.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <db/componentdatabase.h>
#include <db/pin.h>
#include <res/profile.h>

namespace vek {
namespace db {

// The pin class of the container: it answers every query with an empty value,
// and none is ever made (its constructor is private and it leaves four
// operations of the pin interface open).
class CLayoutPin : public ::db::IPin {
public:
    ~CLayoutPin() override;
    // Identifier 0.
    const cpp::CID<unsigned, ::db::IPin>& GetID() const override;
    const std::string& NumberGet() const override;
    const std::string& NameGet() const override;
    const std::vector<std::string>& TypesGet() const override;
    const std::string& TypeGet() const override;
    void TypeSet(const std::string&) override {}
    bool IsHidden() const override { return false; }
    void SetHidden(bool) override {}
    std::set<grp::HGROUPtag*>& getGroups() override;
    const std::set<grp::HGROUPtag*>& getGroups() const override;

private:
    CLayoutPin();
    struct SData;
    std::unique_ptr<SData> m_data;
};

class CLayoutPinContainer : public ::db::CPinContainer {
public:
    typedef boost::shared_ptr<CLayoutPin> layout_value_type;
    typedef boost::shared_ptr<const CLayoutPin> const_layout_value_type;
    typedef cpp::bidirectional_iterator<layout_value_type,
                                        cpp::bidirectional_iterator_impl<layout_value_type, layout_value_type>>
        layout_iterator;
    typedef cpp::bidirectional_iterator<
        const_layout_value_type, cpp::bidirectional_iterator_impl<const_layout_value_type, const_layout_value_type>>
        const_layout_iterator;

    // The name comparison flag is entry 4 of the profile's component-database
    // configuration; the database access is not used.
    CLayoutPinContainer(const res::CProfile& profile, const ::db::IDatabaseAccess& access);
    ~CLayoutPinContainer() override;

    const_iterator PinBegin() const override;
    iterator PinBegin() override;
    const_iterator PinEnd() const override;
    iterator PinEnd() override;
    const_iterator GetPin(const std::string& name) const override;
    iterator GetPin(const std::string& name) override;
    const_iterator GetPin(const cpp::CID<unsigned, ::db::IPin>& id) const override;
    iterator GetPin(const cpp::CID<unsigned, ::db::IPin>& id) override;

    // The same walks and lookups, yielding the container's own pin class.
    const_layout_iterator LayoutPinBegin() const;
    layout_iterator LayoutPinBegin();
    const_layout_iterator LayoutPinEnd() const;
    layout_iterator LayoutPinEnd();
    const_layout_iterator GetLayoutPin(const std::string& name) const;
    layout_iterator GetLayoutPin(const std::string& name);
    const_layout_iterator GetLayoutPin(const cpp::CID<unsigned, ::db::IPin>& id) const;
    layout_iterator GetLayoutPin(const cpp::CID<unsigned, ::db::IPin>& id);

private:
    struct SData;
    std::unique_ptr<SData> m_data;
};

}  // namespace db
}  // namespace vek

#endif
