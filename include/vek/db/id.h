#ifndef VEK_DB_ID_H
#define VEK_DB_ID_H

// Typed identifiers: one unsigned value tagged with the entity class it names,
// so that an identifier of one kind cannot be passed where another is expected.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace vek {
namespace db {

template <class V, class T>
class CID {
    static_assert(std::is_unsigned<V>::value, "identifiers hold an unsigned value");

public:
    using value_type = V;
    using tag_type = T;

    // 0 names nothing; no generator issues it.
    constexpr CID(V value = 0) : m_value(value) {}
    CID& operator=(V value) { m_value = value; return *this; }

    // Ordering and writing go through the number.
    constexpr operator V const&() const { return m_value; }

    friend constexpr bool operator==(CID const& a, CID const& b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(CID const& a, CID const& b) { return a.m_value != b.m_value; }
    // Comparisons with a plain number compare the unsigned values.
    template <class N, class = std::enable_if_t<std::is_integral<N>::value>>
    friend constexpr bool operator==(CID const& a, N n) { return a.m_value == static_cast<V>(n); }
    template <class N, class = std::enable_if_t<std::is_integral<N>::value>>
    friend constexpr bool operator==(N n, CID const& a) { return a.m_value == static_cast<V>(n); }
    template <class N, class = std::enable_if_t<std::is_integral<N>::value>>
    friend constexpr bool operator!=(CID const& a, N n) { return !(a == n); }
    template <class N, class = std::enable_if_t<std::is_integral<N>::value>>
    friend constexpr bool operator!=(N n, CID const& a) { return !(a == n); }

private:
    V m_value;
};

// Identifiers of two different kinds never compare.
template <class V, class T, class U, class = std::enable_if_t<!std::is_same<T, U>::value>>
bool operator==(CID<V, T> const&, CID<V, U> const&) = delete;
template <class V, class T, class U, class = std::enable_if_t<!std::is_same<T, U>::value>>
bool operator!=(CID<V, T> const&, CID<V, U> const&) = delete;

// The tag of the scenario command index, numbered per command set across its
// six command lists.
class CDummyScenarioCmdIndex {};

// The first identifier of every kind.
template <class T>
inline constexpr CID<unsigned, T> cFirstID{1u};

template <class ID>
class CIDGenerator;

// The next free identifier of one kind. Only moves upward.
template <class V, class T>
class CIDGenerator<CID<V, T>> {
public:
    using id_type = CID<V, T>;

    explicit CIDGenerator(id_type const& first = cFirstID<T>) : m_next(first) {}

    // The next identifier; when take is true the generator moves past it.
    // Raises std::overflow_error once every identifier of the kind is taken.
    id_type const GetNextID(bool take)
    {
        if (m_exhausted)
            throw std::overflow_error("Bad argument: no identifier left for a new entity");
        id_type const next = m_next;
        if (take)
            Advance(next);
        return next;
    }

    // Makes sure that id is never issued: the generator moves to id + 1 when id
    // is not below it.
    void MarkIDAsUsed(id_type const& id)
    {
        if (!m_exhausted && static_cast<V>(id) >= static_cast<V>(m_next))
            Advance(id);
    }

private:
    // Never wraps to 0: past the largest value the generator is exhausted.
    void Advance(id_type const& used)
    {
        if (static_cast<V>(used) == static_cast<V>(~V(0)))
            m_exhausted = true;
        else
            m_next = static_cast<V>(used) + 1;
    }

    id_type m_next;
    bool m_exhausted = false;
};

}  // namespace db
}  // namespace vek

namespace std {
template <class V, class T>
struct hash<vek::db::CID<V, T>> {
    std::size_t operator()(vek::db::CID<V, T> const& id) const noexcept { return std::hash<V>()(id); }
};
}  // namespace std

#endif
