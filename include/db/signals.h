#ifndef DB_SIGNALS_H
#define DB_SIGNALS_H

// The pin and signal types that a database knows, and its signals.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/noncopyable.hpp>

namespace db {

class IPinSigTypes {
public:
    virtual ~IPinSigTypes();
    // The known pin types and signal types, in a fixed order.
    virtual const std::vector<std::string>& PinTypesGet() const = 0;
    virtual const std::vector<std::string>& SignalTypesGet() const = 0;
    // Whether the text names a known type; compared with case.
    bool IsPinType(const std::string& type) const;
    bool IsSignalType(const std::string& type) const;
};

// The types of a layout database: pin types INPUT, OUTPUT, BIDIR, POWER,
// GROUND; signal types SIGNAL, DIFF, POWER, GROUND.
class CLayoutPinSigTypes : public IPinSigTypes {
public:
    const std::vector<std::string>& PinTypesGet() const override;
    const std::vector<std::string>& SignalTypesGet() const override;
};

class ISignalContainer {
public:
    virtual ~ISignalContainer();
    // The suffixes of the positive and the negative signal of a differential pair.
    virtual const std::pair<std::string, std::string>& DiffPairSuffixesGet() const = 0;
    // Whether signal names compare with case.
    virtual bool IsCaseSensitive() const = 0;
    // Adds the signal; false, nothing changed, when the name is held. Raises
    // std::runtime_error "Bad argument: ..." for a type that is not a signal type.
    virtual bool SignalAdd(const std::string& name, const std::string& type) = 0;
    virtual bool SignalExists(const std::string& name) const = 0;
    // The type of the signal; "" for a name not held.
    virtual const std::string& SignalTypeGet(const std::string& name) const = 0;
    // The name with the positive suffix swapped for the negative one or back;
    // "" when the name ends in neither.
    virtual std::string DiffPairPartnerGet(const std::string& name) const = 0;
    virtual std::size_t SignalCount() const = 0;
};

class CSignalContainer : public ISignalContainer, private boost::noncopyable {
public:
    // Keeps a reference to the types, which must outlive the container.
    CSignalContainer(const std::pair<std::string, std::string>& suffixes, bool caseSensitive,
                     const IPinSigTypes& types);
    const std::pair<std::string, std::string>& DiffPairSuffixesGet() const override { return m_suffixes; }
    bool IsCaseSensitive() const override { return m_caseSensitive; }
    bool SignalAdd(const std::string& name, const std::string& type) override;
    bool SignalExists(const std::string& name) const override;
    const std::string& SignalTypeGet(const std::string& name) const override;
    std::string DiffPairPartnerGet(const std::string& name) const override;
    std::size_t SignalCount() const override { return m_signals.size(); }

private:
    // Names in byte order, or without case.
    struct CNameLess {
        bool caseSensitive;
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::pair<std::string, std::string> m_suffixes;
    bool m_caseSensitive;
    const IPinSigTypes& m_types;
    std::map<std::string, std::string, CNameLess> m_signals;
};

}  // namespace db

#endif
