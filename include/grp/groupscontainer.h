#ifndef GRP_GROUPSCONTAINER_H
#define GRP_GROUPSCONTAINER_H

// The owning container of one kind of group of the group library
// (T = CPinGroup or CSignalGroup): groups by identifier, and a cache of the
// groups by name in which names compare without case. Each group's properties
// point back to the container so that a rename keeps the cache right.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <cpp/convert.h>
#include <grp/groups.h>

namespace grp {

struct CNoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return cpp::compareNoCase(a, b) < 0; }
};

template <class T>
class CGroupsContainer : public ICacheCallback, private boost::noncopyable {
public:
    typedef std::map<HGROUPtag*, std::unique_ptr<T>> map_type;
    // Walks the groups in identifier order; it->second owns the group.
    typedef typename map_type::const_iterator const_iterator;

    CGroupsContainer() = default;
    // Empties the name cache, then deletes the groups.
    ~CGroupsContainer() override;

    // A new container with a clone of every group, the same counter and its own
    // name cache. Raises props_exception when a group has no text name.
    boost::shared_ptr<CGroupsContainer> clone() const;
    // Deletes every group.
    void clear();

    // The group; raises invalid_group_identifier_exception for -1 and
    // non_existing_group_id_exception for an identifier not held.
    T& getGroup(HGROUPtag* id);
    const T& getGroup(HGROUPtag* id) const;
    bool hasGroup(HGROUPtag* id) const { return m_groups.count(id) != 0; }
    // The group cached under the name (compared without case), or null.
    T* findGroupByName(const std::string& name) const;

    // Takes the group and caches its name; a later name equal without case
    // replaces an earlier one in the cache. Refused (false, the group deleted)
    // for no group, the identifier -1 or one already held. Raises
    // props_exception, the container unchanged, when the group has no text name.
    bool insert(std::unique_ptr<T> group);

    const_iterator begin() const { return m_groups.begin(); }
    const_iterator end() const { return m_groups.end(); }
    std::size_t size() const { return m_groups.size(); }
    bool empty() const { return m_groups.empty(); }

    // The group library's counter: the number of the next group identifier it issues; 1 in a new container.
    int getCounter() const { return m_counter; }
    void setCounter(int counter) { m_counter = counter; }

    // A rename moves the cache entry of the group renamed; other properties change nothing.
    void propertyChanged(int number, const std::string& oldValue, const std::string& newValue) override;

private:
    void cache(T& group, const std::string& name);

    map_type m_groups;
    std::map<std::string, T*, CNoCaseLess> m_names;
    int m_counter = 1;
};

template <class T>
CGroupsContainer<T>::~CGroupsContainer()
{
    m_names.clear();
    m_groups.clear();
}

template <class T>
boost::shared_ptr<CGroupsContainer<T>> CGroupsContainer<T>::clone() const
{
    boost::shared_ptr<CGroupsContainer> copy(new CGroupsContainer);
    for (const auto& entry : m_groups) {
        std::unique_ptr<T> group(entry.second->clone());
        HGROUPtag* id = group->getId();
        copy->m_groups.emplace(id, std::move(group));
    }
    copy->m_counter = m_counter;
    for (auto& entry : copy->m_groups) {
        T& group = *entry.second;
        group.getProperties().setCacheCallback(copy.get());
        copy->cache(group, group.getProperties().getString(T::NAME_PROPERTY));
    }
    return copy;
}

template <class T>
void CGroupsContainer<T>::clear()
{
    m_names.clear();
    m_groups.clear();
}

template <class T>
T& CGroupsContainer<T>::getGroup(HGROUPtag* id)
{
    return const_cast<T&>(static_cast<const CGroupsContainer&>(*this).getGroup(id));
}

template <class T>
const T& CGroupsContainer<T>::getGroup(HGROUPtag* id) const
{
    if (id == noGroup())
        throw invalid_group_identifier_exception();
    typename map_type::const_iterator it = m_groups.find(id);
    if (it == m_groups.end())
        throw non_existing_group_id_exception();
    return *it->second;
}

template <class T>
T* CGroupsContainer<T>::findGroupByName(const std::string& name) const
{
    typename std::map<std::string, T*, CNoCaseLess>::const_iterator it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

template <class T>
bool CGroupsContainer<T>::insert(std::unique_ptr<T> group)
{
    if (!group || group->getId() == noGroup() || hasGroup(group->getId()))
        return false;
    const std::string name = group->getProperties().getString(T::NAME_PROPERTY);
    T& held = *group;
    m_groups.emplace(held.getId(), std::move(group));
    held.getProperties().setCacheCallback(this);
    cache(held, name);
    return true;
}

template <class T>
void CGroupsContainer<T>::propertyChanged(int number, const std::string& oldValue, const std::string& newValue)
{
    if (number != T::NAME_PROPERTY)
        return;
    typename std::map<std::string, T*, CNoCaseLess>::iterator it = m_names.find(oldValue);
    if (it == m_names.end())
        return;
    T* group = it->second;
    // The old name may be cached for another group whose name equals it without
    // case; that entry is still right and the renamed group is not cached.
    const CProperties::value_type* current = group->getProperties().find(T::NAME_PROPERTY);
    if (!current || CProperties::toText(*current) != newValue)
        return;
    m_names.erase(it);
    if (!newValue.empty())
        cache(*group, newValue);
}

template <class T>
void CGroupsContainer<T>::cache(T& group, const std::string& name)
{
    m_names.erase(name);
    m_names.emplace(name, &group);
}

extern template class CGroupsContainer<CPinGroup>;
extern template class CGroupsContainer<CSignalGroup>;

}  // namespace grp

#endif
