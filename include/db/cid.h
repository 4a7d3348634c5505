#ifndef DB_CID_H
#define DB_CID_H

// The typed identifier of the component-database interfaces: one value tagged
// with the kind it names; 0 names nothing. Ordered by its value.

namespace cpp {

template <class V, class T>
class CID {
public:
    CID(V value = V()) : m_value(value) {}
    CID& operator=(V value) { m_value = value; return *this; }
    operator const V&() const { return m_value; }
    bool operator==(const CID& other) const { return m_value == other.m_value; }
    bool operator!=(const CID& other) const { return m_value != other.m_value; }

private:
    V m_value;
};

}  // namespace cpp

#endif
