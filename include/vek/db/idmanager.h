/*
 * Hands out numbers for new entities and keeps them from clashing with the numbers read from saved
 * lists. Code that builds a record asks the generator of its kind for the next number, and code
 * that loads one marks the number it read, which moves that generator past it. Each kind counts
 * separately, so a net 5 and a pin 5 can coexist, told apart by their identifier types. The entity
 * classes serve only as tags here, so their forward declarations are enough.
 */
#ifndef VEK_DB_IDMANAGER_H
#define VEK_DB_IDMANAGER_H

// The identifier generators of one database, one per entity kind.

#include <boost/shared_ptr.hpp>

#include <vek/db/fwd.h>
#include <vek/db/id.h>

namespace vek {
namespace db {

namespace detail {
// Declared ahead because the friend declaration in the class names it with its namespace, which
// needs an earlier declaration.
struct SRecordPoolOf;
}

// A handle: every copy reaches the same generators and counters.
class CIDManager {
public:
    // Each generator starts at the given identifier, 1 unless told otherwise.
    explicit CIDManager(CID<unsigned, CExternalFile> const& externalFile = cFirstID<CExternalFile>,
                        CID<unsigned, CFileNetSet> const& fileNetSet = cFirstID<CFileNetSet>,
                        CID<unsigned, CPinType> const& pinType = cFirstID<CPinType>,
                        CID<unsigned, CCompType> const& compType = cFirstID<CCompType>,
                        CID<unsigned, CComp> const& comp = cFirstID<CComp>,
                        CID<unsigned, CNet> const& net = cFirstID<CNet>,
                        CID<unsigned, CPin> const& pin = cFirstID<CPin>,
                        CID<unsigned, CUnravelCmdSet> const& unravelCmdSet = cFirstID<CUnravelCmdSet>,
                        CID<unsigned, CMoveCmd> const& moveCmd = cFirstID<CMoveCmd>,
                        CID<unsigned, CPlaceCmd> const& placeCmd = cFirstID<CPlaceCmd>,
                        CID<unsigned, CRotateCmd> const& rotateCmd = cFirstID<CRotateCmd>,
                        CID<unsigned, CMirrorCmd> const& mirrorCmd = cFirstID<CMirrorCmd>,
                        CID<unsigned, CAssignCmd> const& assignCmd = cFirstID<CAssignCmd>,
                        CID<unsigned, CSwapAssignmentCmd> const& swapAssignmentCmd = cFirstID<CSwapAssignmentCmd>,
                        CID<unsigned, CPinTypeGroup> const& pinTypeGroup = cFirstID<CPinTypeGroup>,
                        CID<unsigned, CSignalGroup> const& signalGroup = cFirstID<CSignalGroup>,
                        CID<unsigned, CSwapGroup> const& swapGroup = cFirstID<CSwapGroup>,
                        CID<unsigned, CNetLine> const& netLine = cFirstID<CNetLine>,
                        CID<unsigned, CRouteNetLine> const& routeNetLine = cFirstID<CRouteNetLine>,
                        CID<unsigned, CTrace> const& trace = cFirstID<CTrace>,
                        CID<unsigned, CTraceSegment> const& traceSegment = cFirstID<CTraceSegment>,
                        CID<unsigned, CBranch> const& branch = cFirstID<CBranch>,
                        CID<unsigned, CVia> const& via = cFirstID<CVia>,
                        CID<unsigned, CRouteTarget> const& routeTarget = cFirstID<CRouteTarget>);
    // Declaring the copy operations suppresses the implicit moves, so std::move on a manager
    // copies it and the source keeps its record.
    CIDManager(CIDManager const&) = default;
    // Rebinds this handle to the other's record and merges no counters. Generator references
    // obtained earlier still refer to the old record.
    CIDManager& operator=(CIDManager const&) = default;
    ~CIDManager();

    // The generator of entity kind X (one of the 24 kinds above).
    template <class X>
    CIDGenerator<CID<unsigned, X>>& GetIdGenerator();

    // Keep the result as a reference: a copied generator counts on its own and would issue the
    // same numbers again. On a fresh generator starting at 1, MarkIDAsUsed(7) makes 8 the next
    // number, and a later MarkIDAsUsed(3) changes nothing. GetNextID(false) then returns 8 without
    // using it up, while GetNextID(true) returns 8 and moves on to 9.
    CIDGenerator<CID<unsigned, CExternalFile>>& GetExternalFileIdGenerator() { return GetIdGenerator<CExternalFile>(); }
    CIDGenerator<CID<unsigned, CFileNetSet>>& GetFileNetSetIdGenerator() { return GetIdGenerator<CFileNetSet>(); }
    CIDGenerator<CID<unsigned, CPinType>>& GetPinTypeIdGenerator() { return GetIdGenerator<CPinType>(); }
    CIDGenerator<CID<unsigned, CCompType>>& GetCompTypeIdGenerator() { return GetIdGenerator<CCompType>(); }
    CIDGenerator<CID<unsigned, CComp>>& GetCompIdGenerator() { return GetIdGenerator<CComp>(); }
    CIDGenerator<CID<unsigned, CNet>>& GetNetIdGenerator() { return GetIdGenerator<CNet>(); }
    CIDGenerator<CID<unsigned, CPin>>& GetPinIdGenerator() { return GetIdGenerator<CPin>(); }
    CIDGenerator<CID<unsigned, CUnravelCmdSet>>& GetUnravelCmdSetIdGenerator() { return GetIdGenerator<CUnravelCmdSet>(); }
    // The command kinds share no sequence: a move command 1 and a place command 1 can both exist,
    // so a bare number does not identify a command without its kind.
    CIDGenerator<CID<unsigned, CMoveCmd>>& GetMoveCmdIdGenerator() { return GetIdGenerator<CMoveCmd>(); }
    CIDGenerator<CID<unsigned, CPlaceCmd>>& GetPlaceCmdIdGenerator() { return GetIdGenerator<CPlaceCmd>(); }
    CIDGenerator<CID<unsigned, CRotateCmd>>& GetRotateCmdIdGenerator() { return GetIdGenerator<CRotateCmd>(); }
    CIDGenerator<CID<unsigned, CMirrorCmd>>& GetMirrorCmdIdGenerator() { return GetIdGenerator<CMirrorCmd>(); }
    CIDGenerator<CID<unsigned, CAssignCmd>>& GetAssignCmdIdGenerator() { return GetIdGenerator<CAssignCmd>(); }
    CIDGenerator<CID<unsigned, CSwapAssignmentCmd>>& GetSwapAssignmentCmdIdGenerator() { return GetIdGenerator<CSwapAssignmentCmd>(); }
    // Gaps are not refilled: once groups 2 and 9 have been marked from a list, the next new group
    // gets 10, and 3 to 8 are not issued afterwards.
    CIDGenerator<CID<unsigned, CPinTypeGroup>>& GetPinTypeGroupIdGenerator() { return GetIdGenerator<CPinTypeGroup>(); }
    CIDGenerator<CID<unsigned, CSignalGroup>>& GetSignalGroupIdGenerator() { return GetIdGenerator<CSignalGroup>(); }
    CIDGenerator<CID<unsigned, CSwapGroup>>& GetSwapGroupIdGenerator() { return GetIdGenerator<CSwapGroup>(); }
    CIDGenerator<CID<unsigned, CNetLine>>& GetNetLineIdGenerator() { return GetIdGenerator<CNetLine>(); }
    CIDGenerator<CID<unsigned, CRouteNetLine>>& GetRouteNetLineIdGenerator() { return GetIdGenerator<CRouteNetLine>(); }
    CIDGenerator<CID<unsigned, CTrace>>& GetTraceIdGenerator() { return GetIdGenerator<CTrace>(); }
    CIDGenerator<CID<unsigned, CTraceSegment>>& GetTraceSegmentIdGenerator() { return GetIdGenerator<CTraceSegment>(); }
    CIDGenerator<CID<unsigned, CBranch>>& GetBranchIdGenerator() { return GetIdGenerator<CBranch>(); }
    CIDGenerator<CID<unsigned, CVia>>& GetViaIdGenerator() { return GetIdGenerator<CVia>(); }
    // As for the other kinds, taking or marking the largest unsigned value exhausts the generator,
    // and GetNextID then throws std::overflow_error, even when called with false, instead of
    // wrapping to 0.
    CIDGenerator<CID<unsigned, CRouteTarget>>& GetRouteTargetIdGenerator() { return GetIdGenerator<CRouteTarget>(); }

private:
    // The memory pool of the database's records rides with the generators.
    friend struct detail::SRecordPoolOf;
    // Left incomplete here, so its layout can change without touching code that only holds or
    // copies managers.
    struct SRecord;
    // The last handle to go releases the record. A generator reference does not keep it alive, so
    // hold a manager for as long as such a reference is in use.
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
