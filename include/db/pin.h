#ifndef DB_PIN_H
#define DB_PIN_H

// The pins of a host database and the container that every database offers.

#include <set>
#include <string>
#include <vector>

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <db/cid.h>
#include <db/iterator.h>
#include <grp/groupid.h>

namespace db {

class IPin : private boost::noncopyable {
public:
    virtual ~IPin();
    virtual const cpp::CID<unsigned, IPin>& GetID() const = 0;
    virtual const std::string& NumberGet() const = 0;
    virtual const std::string& NameGet() const = 0;
    // Every type the pin can take, and the one it has.
    virtual const std::vector<std::string>& TypesGet() const = 0;
    virtual const std::string& TypeGet() const = 0;
    virtual void TypeSet(const std::string& type) = 0;
    virtual bool IsHidden() const = 0;
    virtual void SetHidden(bool hidden) = 0;
    // The I/O bank of the pin.
    virtual const std::string& BankGet() const = 0;
    virtual void BankSet(const std::string& bank) = 0;
    // The number of the other pin of its differential pair, "" for none.
    virtual const std::string& DiffPartnerGet() const = 0;
    virtual void DiffPartnerSet(const std::string& number) = 0;
    // The pin partitions that list the pin.
    virtual std::set<grp::HGROUPtag*>& getGroups() = 0;
    virtual const std::set<grp::HGROUPtag*>& getGroups() const = 0;

protected:
    IPin() = default;
};

class CPinContainer : private boost::noncopyable {
public:
    typedef boost::shared_ptr<IPin> value_type;
    typedef boost::shared_ptr<const IPin> const_value_type;
    typedef cpp::bidirectional_iterator<value_type, cpp::bidirectional_iterator_impl<value_type, value_type>> iterator;
    typedef cpp::bidirectional_iterator<const_value_type,
                                        cpp::bidirectional_iterator_impl<const_value_type, const_value_type>>
        const_iterator;

    // caseSensitive: whether the container's owner compares pin names with case.
    explicit CPinContainer(bool caseSensitive) : m_caseSensitive(caseSensitive) {}
    virtual ~CPinContainer();

    virtual const_iterator PinBegin() const = 0;
    virtual iterator PinBegin() = 0;
    virtual const_iterator PinEnd() const = 0;
    virtual iterator PinEnd() = 0;
    // The pin filed under the name; the end when there is none.
    virtual const_iterator GetPin(const std::string& name) const = 0;
    virtual iterator GetPin(const std::string& name) = 0;
    // The pin of the identifier; the end when there is none.
    virtual const_iterator GetPin(const cpp::CID<unsigned, IPin>& id) const = 0;
    virtual iterator GetPin(const cpp::CID<unsigned, IPin>& id) = 0;

    bool IsCaseSensitive() const { return m_caseSensitive; }

private:
    bool m_caseSensitive;
};

}  // namespace db

#endif
