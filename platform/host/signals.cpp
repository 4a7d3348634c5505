/*
 * Records signals with their types and derives the name of a differential partner. Type names are
 * checked against lists supplied through an interface, so the container itself knows no fixed set.
 * The signals sit in a map whose comparison is chosen at construction, which makes lookups and
 * duplicate checks agree on letter case.
 */
#include <db/signals.h>

#include <algorithm>
#include <stdexcept>

#include <cpp/convert.h>

namespace db {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The text must be longer than the suffix, so a name made of the suffix alone doesn't match, and
// an empty suffix matches nothing.
bool endsWith(const std::string& text, const std::string& suffix)
{
    return !suffix.empty() && text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

IPinSigTypes::~IPinSigTypes() = default;

bool IPinSigTypes::IsPinType(const std::string& type) const { return contains(PinTypesGet(), type); }

bool IPinSigTypes::IsSignalType(const std::string& type) const { return contains(SignalTypesGet(), type); }

const std::vector<std::string>& CLayoutPinSigTypes::PinTypesGet() const
{
    static const std::vector<std::string> types = {"INPUT", "OUTPUT", "BIDIR", "POWER", "GROUND"};
    return types;
}

const std::vector<std::string>& CLayoutPinSigTypes::SignalTypesGet() const
{
    static const std::vector<std::string> types = {"SIGNAL", "DIFF", "POWER", "GROUND"};
    return types;
}

ISignalContainer::~ISignalContainer() = default;

CSignalContainer::CSignalContainer(const std::pair<std::string, std::string>& suffixes, bool caseSensitive,
                                   const IPinSigTypes& types)
    : m_suffixes(suffixes), m_caseSensitive(caseSensitive), m_types(types), m_signals(CNameLess{caseSensitive})
{
}

// Two names that differ only in case are equivalent here when caseSensitive is false, so the map
// holds one entry for both.
bool CSignalContainer::CNameLess::operator()(const std::string& a, const std::string& b) const
{
    return caseSensitive ? a < b : cpp::compareNoCase(a, b) < 0;
}

// The type is checked first, so a bad one throws even for a known name. A name already present
// gives false and keeps its first type.
bool CSignalContainer::SignalAdd(const std::string& name, const std::string& type)
{
    if (!m_types.IsSignalType(type))
        throw std::runtime_error("Bad argument: " + type + " isn't a signal type");
    return m_signals.emplace(name, type).second;
}

bool CSignalContainer::SignalExists(const std::string& name) const { return m_signals.count(name) != 0; }

const std::string& CSignalContainer::SignalTypeGet(const std::string& name) const
{
    static const std::string none;
    auto it = m_signals.find(name);
    return it == m_signals.end() ? none : it->second;
}

// Works on the text alone and doesn't look the partner up among the signals. With the suffixes
// "_P" and "_N", "CLK_P" gives "CLK_N" and the reverse; a name with neither gives an empty text.
std::string CSignalContainer::DiffPairPartnerGet(const std::string& name) const
{
    const std::string& positive = m_suffixes.first;
    const std::string& negative = m_suffixes.second;
    if (endsWith(name, positive))
        return name.substr(0, name.size() - positive.size()) + negative;
    if (endsWith(name, negative))
        return name.substr(0, name.size() - negative.size()) + positive;
    return std::string();
}

}  // namespace db
