#ifndef VEK_DB_BRANCHCONTAINER_H
#define VEK_DB_BRANCHCONTAINER_H

// The branches of one net, by identifier: derived data built from the net's
// traces and vias. No notifiers and no list form.

#include <boost/shared_ptr.hpp>

#include <vek/db/branch.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/viacontainer.h>

namespace vek {
namespace db {

// A handle: copies share the container.
class CBranchContainer {
public:
    using iterator = CEntityIterator<CBranch>;
    using const_iterator = CEntityConstIterator<CBranch>;

    // Empty; keeps pointers to both managers, which outlive it. New branches
    // draw their identifiers from the identifier manager.
    CBranchContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    CBranchContainer(const CBranchContainer&) = default;
    // Shares the record; nets copied after it build their branches anew.
    CBranchContainer& operator=(const CBranchContainer&);
    ~CBranchContainer();

    // Builds the branches of the traces and vias and files them beside what
    // is held (Clear first to replace them). Every branch made takes a new
    // identifier, above those of earlier builds.
    void Init(const CTraceContainer& traces, const CViaContainer& vias);
    // Files the branch under its identifier; one already filed stays.
    void AddBranch(boost::shared_ptr<CBranch>& branch);
    void Clear();

    iterator BranchBegin();
    iterator BranchEnd();
    const_iterator BranchBegin() const;
    const_iterator BranchEnd() const;
    // BranchEnd() when not held.
    iterator GetBranch(const CID<unsigned, CBranch>& id);
    const_iterator GetBranch(const CID<unsigned, CBranch>& id) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
