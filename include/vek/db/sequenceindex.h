#ifndef VEK_DB_SEQUENCEINDEX_H
#define VEK_DB_SEQUENCEINDEX_H

#include <boost/operators.hpp>

namespace vek {
namespace db {

// A position in a sequence; s_nullIndex stands for none.
class CSequenceIndex
    : boost::totally_ordered<CSequenceIndex,
                             boost::unit_steppable<CSequenceIndex, boost::additive<CSequenceIndex, int>>> {
public:
    static constexpr int s_firstIndex = 0;
    static constexpr int s_nullIndex = -1;

    CSequenceIndex(int value = s_nullIndex) : m_value(value) {}

    int Val() const { return m_value; }

    // The steps wrap around at the ends of the int range instead of overflowing.
    CSequenceIndex& operator+=(int const& n)
    {
        m_value = static_cast<int>(static_cast<unsigned>(m_value) + static_cast<unsigned>(n));
        return *this;
    }
    CSequenceIndex& operator-=(int const& n)
    {
        m_value = static_cast<int>(static_cast<unsigned>(m_value) - static_cast<unsigned>(n));
        return *this;
    }
    CSequenceIndex& operator++() { return *this += 1; }
    CSequenceIndex& operator--() { return *this -= 1; }

    // Free functions, so that an int converts on either side.
    friend bool operator<(CSequenceIndex const& a, CSequenceIndex const& b) { return a.m_value < b.m_value; }
    friend bool operator==(CSequenceIndex const& a, CSequenceIndex const& b) { return a.m_value == b.m_value; }

private:
    int m_value;
};

}  // namespace db
}  // namespace vek

#endif
