#ifndef VEK_DB_RECORDPTR_H
#define VEK_DB_RECORDPTR_H

// How a handle holds its private record: a shared pointer, except for the one
// handle that a container keeps in the record's own block (one allocation per
// entity instead of two), which cannot own that block. Every copy of a handle,
// that one included, shares the ownership of the record.

#include <utility>

#include <boost/shared_ptr.hpp>

namespace vek {
namespace db {
namespace detail {

// What a handle's header cannot do with a record it knows only by name:
// find the shared pointer that owns the record, and make the handle kept in
// the record's block. Defined with the entity machinery and instantiated
// where the record is defined.
template <class R>
struct SRecordBlock {
    static boost::shared_ptr<R> Owner(R const* record);
    // The address of the handle made in the block; null when it was made already.
    static void* MakeHandle(R* record);
};

}  // namespace detail

template <class R>
class CRecordPtr {
public:
    CRecordPtr() = default;
    // A pointer that owns nothing (made by the aliasing constructor from an
    // empty owner) is the handle in the record's own block.
    CRecordPtr(boost::shared_ptr<R> pointer) : m_pointer(std::move(pointer)) {}
    CRecordPtr(CRecordPtr const& other) : m_pointer(other.Share()) {}
    CRecordPtr(CRecordPtr&& other) : m_pointer(other.InBlock() ? other.Share() : std::move(other.m_pointer)) {}
    CRecordPtr& operator=(CRecordPtr const& other)
    {
        m_pointer = other.Share();
        return *this;
    }
    CRecordPtr& operator=(CRecordPtr&& other)
    {
        m_pointer = other.InBlock() ? other.Share() : std::move(other.m_pointer);
        return *this;
    }

    R* operator->() const { return m_pointer.get(); }
    R& operator*() const { return *m_pointer; }
    R* get() const { return m_pointer.get(); }
    explicit operator bool() const { return static_cast<bool>(m_pointer); }
    // A shared pointer that owns the record.
    operator boost::shared_ptr<R>() const { return Share(); }
    boost::shared_ptr<R> Share() const { return InBlock() ? detail::SRecordBlock<R>::Owner(m_pointer.get()) : m_pointer; }

    friend bool operator==(CRecordPtr const& a, CRecordPtr const& b) { return a.get() == b.get(); }
    friend bool operator!=(CRecordPtr const& a, CRecordPtr const& b) { return a.get() != b.get(); }

private:
    bool InBlock() const { return m_pointer && m_pointer.use_count() == 0; }

    boost::shared_ptr<R> m_pointer;
};

}  // namespace db
}  // namespace vek

#endif
