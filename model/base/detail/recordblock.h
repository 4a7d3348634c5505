#ifndef VEK_MODEL_BASE_DETAIL_RECORDBLOCK_H
#define VEK_MODEL_BASE_DETAIL_RECORDBLOCK_H

// Records that keep their container's handle in their own block. Included
// only by the source that defines such a record, which instantiates
// SRecordBlock for it there:
//     template struct detail::SRecordBlock<CPin::SRecord>;
// every other source sees the declaration alone (vek/db/recordptr.h).

#include <new>
#include <type_traits>
#include <utility>

#include <boost/shared_ptr.hpp>

#include <vek/db/recordptr.h>

#include "model/base/detail/entity.h"
#include "model/base/detail/pool.h"

namespace vek {
namespace db {
namespace detail {

// A record with room after it for the handle that its container keeps, so
// that the entity costs one allocation. A handle class holding a
// CRecordPtr<SRecord> makes every record with newRecord, instantiates
// SRecordBlock<SRecord> in its source, and is built with makeEntity where it
// goes into a container.
template <class R>
class CRecordBlock final : public R {
    using handle_type = typename R::handle_type;

public:
    template <class... Args>
    explicit CRecordBlock(Args&&... args) : R(std::forward<Args>(args)...)
    {
        // Owns nothing: the block would otherwise own itself.
        boost::shared_ptr<R> const none(boost::shared_ptr<void>(), static_cast<R*>(this));
        CRecordAccess::MakeAt<handle_type>(&m_handle, none);
    }
    CRecordBlock(CRecordBlock const&) = delete;
    CRecordBlock& operator=(CRecordBlock const&) = delete;
    // The handle goes first: it owns nothing of the record.
    ~CRecordBlock() { Handle()->~handle_type(); }

    handle_type* Handle() { return std::launder(reinterpret_cast<handle_type*>(&m_handle)); }

private:
    std::aligned_storage_t<sizeof(handle_type), alignof(handle_type)> m_handle;
};

// A record in a block with room for its handle, from the pool of ids'
// database.
template <class R, class... Args>
boost::shared_ptr<R> newRecord(CIDManager& ids, Args&&... args)
{
    return makePooled<CRecordBlock<R>>(ids, std::forward<Args>(args)...);
}

template <class R>
boost::shared_ptr<R> SRecordBlock<R>::Owner(R const* record)
{
    // The record's own share of its block.
    using base = CRecordBase<typename R::handle_type>;
    return boost::static_pointer_cast<R>(boost::const_pointer_cast<base>(record->shared_from_this()));
}
template <class R>
void* SRecordBlock<R>::Handle(R* record)
{
    return static_cast<CRecordBlock<R>*>(record)->Handle();
}
template <class R>
bool SRecordBlock<R>::IsBlockHandle(R const* record, void const* at)
{
    auto* const block = static_cast<CRecordBlock<R>*>(const_cast<R*>(record));
    return CRecordAccess::RecordField(*block->Handle()) == at;
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
