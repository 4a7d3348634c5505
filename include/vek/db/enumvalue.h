#ifndef VEK_DB_ENUMVALUE_H
#define VEK_DB_ENUMVALUE_H

// The shared shape of the value types that stand for an enumeration: a value
// of the nested enumeration Values with a text per value, and steps through
// the values that wrap around.

#include <map>
#include <string>

namespace vek {
namespace db {

namespace detail {

// The texts of one enumeration, keyed by value; ordered, so the first and
// last entries are the smallest and largest values.
using EnumTextTable = std::map<int, std::string>;

std::string enumText(const EnumTextTable& table, int value);
// The value of the first entry, in value order, whose text equals the text
// without regard to case; fallback when none does.
int enumFromText(const EnumTextTable& table, const std::string& text, int fallback);
bool enumHasText(const EnumTextTable& table, const std::string& text);
int enumFirst(const EnumTextTable& table);
int enumLast(const EnumTextTable& table);
// The next larger (smaller) value of the table, wrapping from the largest to the
// smallest (the smallest to the largest); also defined for a value the table lacks.
int enumNext(const EnumTextTable& table, int value);
int enumPrevious(const EnumTextTable& table, int value);

}  // namespace detail

// Derived is the value class itself; Definition declares the enumeration Values and
// gives its default (cDefault) and its text table (textTable(), filled on first use).
// Values has the underlying type int, so that the unchecked constructor may hold any int.
template <class Derived, class Definition>
class CEnumValue : public Definition {
public:
    using Values = typename Definition::Values;

    CEnumValue() : m_value(Definition::cDefault) {}
    // Any value, unchecked.
    CEnumValue(Values const& value) : m_value(value) {}
    // The value whose text equals the text without regard to case; the default when none does.
    CEnumValue(std::string const& text)
        : m_value(static_cast<Values>(detail::enumFromText(Definition::textTable(), text, Definition::cDefault)))
    {
    }

    operator Values() const { return m_value; }

    // The text of the value; empty for a value outside the table.
    std::string GetAsText() const { return detail::enumText(Definition::textTable(), m_value); }
    // True when some text of the table equals the text without regard to case.
    static bool IsValueCorrect(std::string const& text) { return detail::enumHasText(Definition::textTable(), text); }
    static Values GetFirstValue() { return static_cast<Values>(detail::enumFirst(Definition::textTable())); }
    static Values GetLastValue() { return static_cast<Values>(detail::enumLast(Definition::textTable())); }

    // Steps to the next larger value, from the largest to the smallest.
    Derived const& operator++()
    {
        m_value = static_cast<Values>(detail::enumNext(Definition::textTable(), m_value));
        return static_cast<Derived const&>(*this);
    }
    // Steps to the next smaller value, from the smallest to the largest.
    Derived const& operator--()
    {
        m_value = static_cast<Values>(detail::enumPrevious(Definition::textTable(), m_value));
        return static_cast<Derived const&>(*this);
    }
    Derived const operator++(int)
    {
        const Derived old(static_cast<Derived const&>(*this));
        ++*this;
        return old;
    }
    Derived const operator--(int)
    {
        const Derived old(static_cast<Derived const&>(*this));
        --*this;
        return old;
    }

private:
    Values m_value;
};

}  // namespace db
}  // namespace vek

#endif
