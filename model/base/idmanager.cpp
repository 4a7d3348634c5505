/*
 * Keeps one identifier generator per entity kind, plus a share of a memory pool, in a record the
 * manager reaches through m_record. The constructor builds each generator from the identifier
 * passed for its kind, and GetIdGenerator picks one by type at compile time, so kinds never share
 * a generator. Readers of save lists reach it through CIdManagerMarks, which marks the identifiers
 * they read as used. A new kind has to be added to the tuple, to the constructor and to the
 * instantiations at the end.
 */
#include <vek/db/idmanager.h>

#include <tuple>

#include <boost/make_shared.hpp>

#include "model/base/detail/pool.h"

namespace vek {
namespace db {

namespace {
// The tag X makes the generator of each kind a type of its own, which the lookup by type in
// GetIdGenerator depends on.
template <class X>
using Gen = CIDGenerator<CID<unsigned, X>>;
}  // namespace

// Each generator type may stand in the tuple only once: std::get by type does not compile for a
// type that is missing or repeated.
struct CIDManager::SRecord {
    // In the order of the constructor's parameters.
    std::tuple<Gen<CExternalFile>, Gen<CFileNetSet>, Gen<CPinType>, Gen<CCompType>, Gen<CComp>, Gen<CNet>,
               Gen<CPin>, Gen<CUnravelCmdSet>, Gen<CMoveCmd>, Gen<CPlaceCmd>, Gen<CRotateCmd>, Gen<CMirrorCmd>,
               Gen<CAssignCmd>, Gen<CSwapAssignmentCmd>, Gen<CPinTypeGroup>, Gen<CSignalGroup>, Gen<CSwapGroup>,
               Gen<CNetLine>, Gen<CRouteNetLine>, Gen<CTrace>, Gen<CTraceSegment>, Gen<CBranch>, Gen<CVia>,
               Gen<CRouteTarget>>
        generators;
    // Made at the first record, so that a scratch manager costs no pool.
    detail::CPoolShare pool;
};

// Takes one identifier per kind and hands it to that kind's generator. The arguments of make_tuple
// must follow the element order of SRecord::generators, since the tuple is converted element by
// element. The pool share starts out without a pool.
CIDManager::CIDManager(CID<unsigned, CExternalFile> const& externalFile, CID<unsigned, CFileNetSet> const& fileNetSet,
                       CID<unsigned, CPinType> const& pinType, CID<unsigned, CCompType> const& compType,
                       CID<unsigned, CComp> const& comp, CID<unsigned, CNet> const& net,
                       CID<unsigned, CPin> const& pin, CID<unsigned, CUnravelCmdSet> const& unravelCmdSet,
                       CID<unsigned, CMoveCmd> const& moveCmd, CID<unsigned, CPlaceCmd> const& placeCmd,
                       CID<unsigned, CRotateCmd> const& rotateCmd, CID<unsigned, CMirrorCmd> const& mirrorCmd,
                       CID<unsigned, CAssignCmd> const& assignCmd,
                       CID<unsigned, CSwapAssignmentCmd> const& swapAssignmentCmd,
                       CID<unsigned, CPinTypeGroup> const& pinTypeGroup,
                       CID<unsigned, CSignalGroup> const& signalGroup, CID<unsigned, CSwapGroup> const& swapGroup,
                       CID<unsigned, CNetLine> const& netLine, CID<unsigned, CRouteNetLine> const& routeNetLine,
                       CID<unsigned, CTrace> const& trace, CID<unsigned, CTraceSegment> const& traceSegment,
                       CID<unsigned, CBranch> const& branch, CID<unsigned, CVia> const& via,
                       CID<unsigned, CRouteTarget> const& routeTarget)
    : m_record(boost::make_shared<SRecord>(SRecord{std::make_tuple(
          Gen<CExternalFile>(externalFile), Gen<CFileNetSet>(fileNetSet), Gen<CPinType>(pinType),
          Gen<CCompType>(compType), Gen<CComp>(comp), Gen<CNet>(net), Gen<CPin>(pin),
          Gen<CUnravelCmdSet>(unravelCmdSet), Gen<CMoveCmd>(moveCmd), Gen<CPlaceCmd>(placeCmd),
          Gen<CRotateCmd>(rotateCmd), Gen<CMirrorCmd>(mirrorCmd), Gen<CAssignCmd>(assignCmd),
          Gen<CSwapAssignmentCmd>(swapAssignmentCmd), Gen<CPinTypeGroup>(pinTypeGroup),
          Gen<CSignalGroup>(signalGroup), Gen<CSwapGroup>(swapGroup), Gen<CNetLine>(netLine),
          Gen<CRouteNetLine>(routeNetLine), Gen<CTrace>(trace), Gen<CTraceSegment>(traceSegment),
          Gen<CBranch>(branch), Gen<CVia>(via), Gen<CRouteTarget>(routeTarget)),
                                                    detail::CPoolShare()}))
{
}

CIDManager::~CIDManager() = default;

// The first call for a manager makes the pool and later calls return the same one, because
// GetOrMake makes a pool only while the share has none. The share stays in the manager's record,
// so the caller gets a reference and no share of its own.
detail::CRecordPool& detail::SRecordPoolOf::Get(CIDManager& ids)
{
    return ids.m_record->pool.GetOrMake();
}

template <class X>
CIDGenerator<CID<unsigned, X>>& CIDManager::GetIdGenerator()
{
    // Returns the stored generator itself, not a copy, so an identifier marked as used through it
    // stays marked for later callers. For CNet this is the sixth element of the tuple, found by
    // its type and not by a position written here.
    return std::get<Gen<X>>(m_record->generators);
}

// The body of GetIdGenerator is in this source file, so other source files can link only to the
// kinds instantiated here. A kind in the tuple without its line below would still compile at the
// caller but fail at link time.
template Gen<CExternalFile>& CIDManager::GetIdGenerator<CExternalFile>();
template Gen<CFileNetSet>& CIDManager::GetIdGenerator<CFileNetSet>();
template Gen<CPinType>& CIDManager::GetIdGenerator<CPinType>();
template Gen<CCompType>& CIDManager::GetIdGenerator<CCompType>();
template Gen<CComp>& CIDManager::GetIdGenerator<CComp>();
template Gen<CNet>& CIDManager::GetIdGenerator<CNet>();
template Gen<CPin>& CIDManager::GetIdGenerator<CPin>();
template Gen<CUnravelCmdSet>& CIDManager::GetIdGenerator<CUnravelCmdSet>();
template Gen<CMoveCmd>& CIDManager::GetIdGenerator<CMoveCmd>();
template Gen<CPlaceCmd>& CIDManager::GetIdGenerator<CPlaceCmd>();
template Gen<CRotateCmd>& CIDManager::GetIdGenerator<CRotateCmd>();
template Gen<CMirrorCmd>& CIDManager::GetIdGenerator<CMirrorCmd>();
template Gen<CAssignCmd>& CIDManager::GetIdGenerator<CAssignCmd>();
template Gen<CSwapAssignmentCmd>& CIDManager::GetIdGenerator<CSwapAssignmentCmd>();
template Gen<CPinTypeGroup>& CIDManager::GetIdGenerator<CPinTypeGroup>();
template Gen<CSignalGroup>& CIDManager::GetIdGenerator<CSignalGroup>();
template Gen<CSwapGroup>& CIDManager::GetIdGenerator<CSwapGroup>();
template Gen<CNetLine>& CIDManager::GetIdGenerator<CNetLine>();
template Gen<CRouteNetLine>& CIDManager::GetIdGenerator<CRouteNetLine>();
template Gen<CTrace>& CIDManager::GetIdGenerator<CTrace>();
template Gen<CTraceSegment>& CIDManager::GetIdGenerator<CTraceSegment>();
template Gen<CBranch>& CIDManager::GetIdGenerator<CBranch>();
template Gen<CVia>& CIDManager::GetIdGenerator<CVia>();
template Gen<CRouteTarget>& CIDManager::GetIdGenerator<CRouteTarget>();

}  // namespace db
}  // namespace vek
