/*
 * Gives layout pins fixed, empty answers to the pin interface and lets callers walk and look up
 * the pins of a container. The container keeps one map from identifier to pin and one from name to
 * identifier. Every begin, end and lookup method goes through a few templates in SData, which wrap
 * a map position in an iterator of the requested type. The Pin and LayoutPin methods therefore
 * visit the same pins in the same identifier order and differ just in the iterator type they
 * return.
 */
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

// The identifier is 0 for every pin, so it can't tell two pins apart; the key in the container's
// map does that.
const PinId& CLayoutPin::GetID() const
{
    static const PinId none(0);
    return none;
}

// This and the getters below return references, so the empty values are statics that outlive the
// call.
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

    // Two positions are equal when they have the same iterator class, map and map position. The
    // order of the tests matters: the cast is valid only after the typeid check, and comparing
    // positions of different maps would be undefined.
    bool equal(const I& other) const override
    {
        if (typeid(other) != typeid(*this))
            return false;
        const CPinMapIterator& same = static_cast<const CPinMapIterator&>(other);
        return m_map == same.m_map && m_position == same.m_position;
    }
    void increment() override { ++m_position; }
    void decrement() override { --m_position; }
    // Must not be called at the end position, which has no element.
    typename I::reference dereference() const override { return m_position->second; }
    // The copy points at the same map and position and moves independently; the caller takes
    // ownership of it.
    I* clone() const override { return new CPinMapIterator(*this); }

private:
    const PinMap* m_map;
    It m_position;
};

// The iterator type Result over the map position.
template <class Result, class It>
Result at(const PinMap& map, It position)
{
    // The interface class follows from the value type of Result, the position type from the map's
    // constness. The iterator keeps the map's address, so the map must outlive it.
    typedef typename Result::value_type V;
    return Result(new CPinMapIterator<cpp::bidirectional_iterator_impl<V, V>, It>(&map, position));
}

}  // namespace

// The walks and lookups of both pin classes, over the const or the non-const map.
struct CLayoutPinContainer::SData {
    explicit SData(CLayoutPinContainer* owner) : owner(owner) {}

    template <class Result, class Map>
    static Result first(Map& pins)
    {
        return at<Result>(pins, pins.begin());
    }

    template <class Result, class Map>
    static Result last(Map& pins)
    {
        return at<Result>(pins, pins.end());
    }

    template <class Result, class Map>
    static Result find(Map& pins, const PinId& id)
    {
        return at<Result>(pins, pins.find(id));
    }

    // The name map's identifier, looked up in the identifier map; the end when either lacks it.
    template <class Result, class Map>
    Result findByName(Map& pins, const std::string& name) const
    {
        // Two steps: a name mapped to 7 gives the pin stored under 7, and if the pin map has no 7,
        // its find already returns the end.
        std::map<std::string, PinId>::const_iterator it = names.find(name);
        return at<Result>(pins, it == names.end() ? pins.end() : pins.find(it->second));
    }

    // Lets the const methods pass a const map, so that the templates deduce const_iterator
    // positions.
    const PinMap& constPins() const { return pins; }

    CLayoutPinContainer* owner;
    PinMap pins;
    std::map<std::string, PinId> names;
};

// The database argument is ignored. The layout database passes itself here while still under
// construction, so it must not be used at this point.
CLayoutPinContainer::CLayoutPinContainer(const res::CProfile& profile, const ::db::IDatabaseAccess&)
    : ::db::CPinContainer(::db::GetConfig(profile).BoolGet(::db::eCaseSensitiveNames)), m_data(new SData(this))
{
}

CLayoutPinContainer::~CLayoutPinContainer() = default;

typedef CLayoutPinContainer C;

C::const_iterator C::PinBegin() const { return SData::first<const_iterator>(m_data->constPins()); }
C::iterator C::PinBegin() { return SData::first<iterator>(m_data->pins); }
C::const_iterator C::PinEnd() const { return SData::last<const_iterator>(m_data->constPins()); }
C::iterator C::PinEnd() { return SData::last<iterator>(m_data->pins); }
// A miss gives the end position. Compare it with the PinEnd of the same constness, since iterators
// of different classes are never equal.
C::const_iterator C::GetPin(const std::string& name) const
{
    return m_data->findByName<const_iterator>(m_data->constPins(), name);
}
C::iterator C::GetPin(const std::string& name) { return m_data->findByName<iterator>(m_data->pins, name); }
C::const_iterator C::GetPin(const PinId& id) const { return SData::find<const_iterator>(m_data->constPins(), id); }
C::iterator C::GetPin(const PinId& id) { return SData::find<iterator>(m_data->pins, id); }

// From here on the same walks and lookups, returning the layout iterator types.
C::const_layout_iterator C::LayoutPinBegin() const
{
    return SData::first<const_layout_iterator>(m_data->constPins());
}
C::layout_iterator C::LayoutPinBegin() { return SData::first<layout_iterator>(m_data->pins); }
C::const_layout_iterator C::LayoutPinEnd() const { return SData::last<const_layout_iterator>(m_data->constPins()); }
C::layout_iterator C::LayoutPinEnd() { return SData::last<layout_iterator>(m_data->pins); }
C::const_layout_iterator C::GetLayoutPin(const std::string& name) const
{
    return m_data->findByName<const_layout_iterator>(m_data->constPins(), name);
}
C::layout_iterator C::GetLayoutPin(const std::string& name)
{
    return m_data->findByName<layout_iterator>(m_data->pins, name);
}
C::const_layout_iterator C::GetLayoutPin(const PinId& id) const
{
    return SData::find<const_layout_iterator>(m_data->constPins(), id);
}
C::layout_iterator C::GetLayoutPin(const PinId& id) { return SData::find<layout_iterator>(m_data->pins, id); }

}  // namespace db
}  // namespace vek
