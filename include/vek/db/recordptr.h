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
    // The address of the handle in the record's block.
    static void* Handle(R* record);
    // Whether at is where that handle keeps its pointer to the record.
    static bool IsBlockHandle(R const* record, void const* at);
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
    // The handle in a record's block that is given its own record again
    // stays without ownership: the block would otherwise own itself.
    CRecordPtr& operator=(CRecordPtr const& other)
    {
        m_pointer = SharedFor(other);
        return *this;
    }
    CRecordPtr& operator=(CRecordPtr&& other) { return *this = static_cast<CRecordPtr const&>(other); }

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
    boost::shared_ptr<R> SharedFor(CRecordPtr const& other) const
    {
        if (other.m_pointer && detail::SRecordBlock<R>::IsBlockHandle(other.get(), this))
            return boost::shared_ptr<R>(boost::shared_ptr<void>(), other.get());
        return other.Share();
    }

    boost::shared_ptr<R> m_pointer;
};

}  // namespace db
}  // namespace vek

#endif
