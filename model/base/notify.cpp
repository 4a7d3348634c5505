#include <vek/db/notify.h>

#include <new>
#include <unordered_map>

#include "model/base/detail/pool.h"

namespace vek {
namespace db {

CNotifyManager::IHoldedNotify::~IHoldedNotify() = default;

struct CNotifyManager::SRecord {
    SRecord() = default;
    SRecord(SRecord const&) = delete;
    SRecord& operator=(SRecord const&) = delete;
    ~SRecord()
    {
        if (blank)
            detail::CNotifierCore::Release(blank);
    }

    int mode = eImmediate;
    // The empty observer list every notifier of the database starts with.
    detail::CNotifierCore* blank = nullptr;
    // Held notifications in the order held; the first `fired` of them have
    // fired in the flush under way and no longer count for the duplicate test.
    std::vector<boost::shared_ptr<IHoldedNotify>> held;
    std::size_t fired = 0;
    bool flushing = false;
    // Positions in `held` by hash; entries of unknown hash are in `unhashed`.
    std::unordered_multimap<std::size_t, std::size_t> byHash;
    std::vector<std::size_t> unhashed;

    bool HoldsSame(IHoldedNotify const& h, std::size_t hash) const
    {
        auto same = [&](std::size_t i) { return i >= fired && held[i]->IsSame(h); };
        if (hash == 0) {
            for (std::size_t i = fired; i < held.size(); ++i)
                if (held[i]->IsSame(h))
                    return true;
            return false;
        }
        auto range = byHash.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it)
            if (same(it->second))
                return true;
        for (std::size_t i : unhashed)
            if (same(i))
                return true;
        return false;
    }

    void Append(boost::shared_ptr<IHoldedNotify> h, std::size_t hash)
    {
        std::size_t const index = held.size();
        held.push_back(std::move(h));
        if (hash == 0)
            unhashed.push_back(index);
        else
            byHash.emplace(hash, index);
    }

    // Forgets the first n entries and re-indexes the rest.
    void DropFirst(std::size_t n)
    {
        if (n == 0)
            return;
        if (n == held.size()) {
            held.clear();
            byHash.clear();
            unhashed.clear();
            return;
        }
        held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(n));
        byHash.clear();
        unhashed.clear();
        std::vector<boost::shared_ptr<IHoldedNotify>> rest;
        rest.swap(held);
        for (auto& h : rest)
            Append(h, h->HashValue());
    }
};

CNotifyManager::CNotifyManager() : m_record(boost::make_shared<SRecord>()) {}

CNotifyManager::CNotifyManager(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CNotifyManager::~CNotifyManager() = default;

void CNotifyManager::SetWorkingMode(eWorkingMode mode)
{
    // Our own share: an observer may drop the last handle during the flush.
    boost::shared_ptr<SRecord> const rec = m_record;
    rec->mode = mode;
    if (mode != eImmediate || rec->flushing)
        return;

    struct SFlushGuard {
        SRecord& rec;
        bool done = false;
        ~SFlushGuard()
        {
            rec.flushing = false;
            // After an exception every entry stays held, those fired included.
            if (!done)
                rec.fired = 0;
        }
    } guard{*rec};
    rec->flushing = true;
    while (rec->fired < rec->held.size() && rec->mode == eImmediate) {
        // Counted as fired before it fires, so that what its observers hold
        // anew is not swallowed by it.
        boost::shared_ptr<IHoldedNotify> const h = rec->held[rec->fired++];
        h->fire();
    }
    rec->DropFirst(rec->fired);
    rec->fired = 0;
    guard.done = true;
}

namespace {
// The empty list of a manager's notifiers, which knows the manager.
struct SBlankCore : detail::CNotifierCore {
    boost::weak_ptr<void> manager;
    // The memory of the lists of the manager's notifiers, made with the first.
    detail::CPoolShare pool;
};
}  // namespace

boost::shared_ptr<CNotifyManager::SRecord> detail::CNotifierCore::Manager() const
{
    CNotifierCore const* const list = blank ? this : managerList;
    if (!list)
        return boost::shared_ptr<CNotifyManager::SRecord>();
    return boost::static_pointer_cast<CNotifyManager::SRecord>(static_cast<SBlankCore const*>(list)->manager.lock());
}

void detail::CNotifierCore::DeleteBlank(CNotifierCore* core) { delete static_cast<SBlankCore*>(core); }

detail::CNotifierCore* detail::CNotifierCore::New(CNotifierCore* managerList)
{
    void* const at = managerList
                         ? static_cast<SBlankCore*>(managerList)->pool.GetOrMake().Allocate(sizeof(CNotifierCore))
                         : ::operator new(sizeof(CNotifierCore));
    auto* const core = new (at) CNotifierCore;
    core->managerList = managerList;
    return core;
}

void detail::CNotifierCore::Delete(CNotifierCore* core)
{
    CNotifierCore* const list = core->managerList;
    core->~CNotifierCore();
    if (!list) {
        ::operator delete(core);
        return;
    }
    static_cast<SBlankCore*>(list)->pool.get()->Deallocate(core, sizeof(CNotifierCore));
    Release(list);
}

detail::CNotifierCore* CNotifyManager::BlankCore() const
{
    if (!m_record->blank) {
        auto* const blank = new SBlankCore;
        blank->blank = true;
        blank->manager = m_record;
        m_record->blank = blank;
    }
    detail::CNotifierCore::Acquire(m_record->blank);
    return m_record->blank;
}

CNotifyManager::eWorkingMode CNotifyManager::GetWorkingMode() const
{
    return static_cast<eWorkingMode>(m_record->mode);
}

void CNotifyManager::AddHoldedNotify(boost::shared_ptr<IHoldedNotify> h)
{
    if (!h)
        return;
    std::size_t const hash = h->HashValue();
    if (!m_record->HoldsSame(*h, hash))
        m_record->Append(std::move(h), hash);
}

}  // namespace db
}  // namespace vek
