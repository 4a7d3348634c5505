#include <vek/db/layoutpin.h>

#include <map>
#include <typeinfo>

#include <db/config.h>

namespace vek {
namespace db {

typedef cpp::CID<unsigned, ::db::IPin> PinId;

struct CLayoutPin::SData {};

CLayoutPin::CLayoutPin() : m_data(new SData) {}

CLayoutPin::~CLayoutPin() = default;

const PinId& CLayoutPin::GetID() const
{
    static const PinId none(0);
    return none;
}

const std::string& CLayoutPin::NumberGet() const
{
    static const std::string none;
    return none;
}

const std::string& CLayoutPin::NameGet() const
{
    static const std::string none;
    return none;
}

const std::vector<std::string>& CLayoutPin::TypesGet() const
{
    static const std::vector<std::string> none;
    return none;
}

const std::string& CLayoutPin::TypeGet() const
{
    static const std::string none;
    return none;
}

std::set<grp::HGROUPtag*>& CLayoutPin::getGroups()
{
    static std::set<grp::HGROUPtag*> none;
    return none;
}

const std::set<grp::HGROUPtag*>& CLayoutPin::getGroups() const
{
    static const std::set<grp::HGROUPtag*> none;
    return none;
}

namespace {

typedef std::map<PinId, boost::shared_ptr<CLayoutPin>> PinMap;

// One position in the identifier map of one container.
template <class I, class It>
class CPinMapIterator : public I {
public:
    CPinMapIterator(const PinMap* map, It position) : m_map(map), m_position(position) {}

    bool equal(const I& other) const override
    {
        if (typeid(other) != typeid(*this))
            return false;
        const CPinMapIterator& same = static_cast<const CPinMapIterator&>(other);
        return m_map == same.m_map && m_position == same.m_position;
    }
    void increment() override { ++m_position; }
    void decrement() override { --m_position; }
    typename I::reference dereference() const override { return m_position->second; }
    I* clone() const override { return new CPinMapIterator(*this); }

private:
    const PinMap* m_map;
    It m_position;
};

// The iterator type Result over the map position.
template <class Result, class It>
Result at(const PinMap& map, It position)
{
    typedef typename Result::value_type V;
    return Result(new CPinMapIterator<cpp::bidirectional_iterator_impl<V, V>, It>(&map, position));
}

}  // namespace

struct CLayoutPinContainer::SData {
    explicit SData(CLayoutPinContainer* owner) : owner(owner) {}

    template <class Result, class Map>
    static Result find(Map& pins, const PinId& id)
    {
        return at<Result>(pins, pins.find(id));
    }

    template <class Result, class Map>
    Result findByName(Map& pins, const std::string& name) const
    {
        std::map<std::string, PinId>::const_iterator it = names.find(name);
        return at<Result>(pins, it == names.end() ? pins.end() : pins.find(it->second));
    }

    CLayoutPinContainer* owner;
    PinMap pins;
    std::map<std::string, PinId> names;
};

CLayoutPinContainer::CLayoutPinContainer(const res::CProfile& profile, const ::db::IDatabaseAccess&)
    : ::db::CPinContainer(::db::GetConfig(profile).BoolGet(::db::eCaseSensitiveNames)), m_data(new SData(this))
{
}

CLayoutPinContainer::~CLayoutPinContainer() = default;

CLayoutPinContainer::const_iterator CLayoutPinContainer::PinBegin() const
{
    const PinMap& pins = m_data->pins;
    return at<const_iterator>(pins, pins.begin());
}

CLayoutPinContainer::iterator CLayoutPinContainer::PinBegin() { return at<iterator>(m_data->pins, m_data->pins.begin()); }

CLayoutPinContainer::const_iterator CLayoutPinContainer::PinEnd() const
{
    const PinMap& pins = m_data->pins;
    return at<const_iterator>(pins, pins.end());
}

CLayoutPinContainer::iterator CLayoutPinContainer::PinEnd() { return at<iterator>(m_data->pins, m_data->pins.end()); }

CLayoutPinContainer::const_iterator CLayoutPinContainer::GetPin(const std::string& name) const
{
    const PinMap& pins = m_data->pins;
    return m_data->findByName<const_iterator>(pins, name);
}

CLayoutPinContainer::iterator CLayoutPinContainer::GetPin(const std::string& name)
{
    return m_data->findByName<iterator>(m_data->pins, name);
}

CLayoutPinContainer::const_iterator CLayoutPinContainer::GetPin(const PinId& id) const
{
    const PinMap& pins = m_data->pins;
    return SData::find<const_iterator>(pins, id);
}

CLayoutPinContainer::iterator CLayoutPinContainer::GetPin(const PinId& id)
{
    return SData::find<iterator>(m_data->pins, id);
}

CLayoutPinContainer::const_layout_iterator CLayoutPinContainer::LayoutPinBegin() const
{
    const PinMap& pins = m_data->pins;
    return at<const_layout_iterator>(pins, pins.begin());
}

CLayoutPinContainer::layout_iterator CLayoutPinContainer::LayoutPinBegin()
{
    return at<layout_iterator>(m_data->pins, m_data->pins.begin());
}

CLayoutPinContainer::const_layout_iterator CLayoutPinContainer::LayoutPinEnd() const
{
    const PinMap& pins = m_data->pins;
    return at<const_layout_iterator>(pins, pins.end());
}

CLayoutPinContainer::layout_iterator CLayoutPinContainer::LayoutPinEnd()
{
    return at<layout_iterator>(m_data->pins, m_data->pins.end());
}

CLayoutPinContainer::const_layout_iterator CLayoutPinContainer::GetLayoutPin(const std::string& name) const
{
    const PinMap& pins = m_data->pins;
    return m_data->findByName<const_layout_iterator>(pins, name);
}

CLayoutPinContainer::layout_iterator CLayoutPinContainer::GetLayoutPin(const std::string& name)
{
    return m_data->findByName<layout_iterator>(m_data->pins, name);
}

CLayoutPinContainer::const_layout_iterator CLayoutPinContainer::GetLayoutPin(const PinId& id) const
{
    const PinMap& pins = m_data->pins;
    return SData::find<const_layout_iterator>(pins, id);
}

CLayoutPinContainer::layout_iterator CLayoutPinContainer::GetLayoutPin(const PinId& id)
{
    return SData::find<layout_iterator>(m_data->pins, id);
}

}  // namespace db
}  // namespace vek
