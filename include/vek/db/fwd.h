#ifndef VEK_DB_FWD_H
#define VEK_DB_FWD_H

// The entity classes that carry an identifier, declared for the headers that
// name them only by identifier type, pointer or notifier.

namespace vek {
namespace db {

class CExternalFile;
class CFileNetSet;
class CPinType;
class CCompType;
class CComp;
class CNet;
class CPin;
class CUnravelCmdSet;
class CMoveCmd;
class CPlaceCmd;
class CRotateCmd;
class CMirrorCmd;
class CAssignCmd;
class CSwapAssignmentCmd;
class CPinTypeGroup;
class CSignalGroup;
class CSwapGroup;
class CNetLine;
class CRouteNetLine;
class CTrace;
class CTraceSegment;
class CBranch;
class CVia;
class CRouteTarget;

class CNetLineContainer;

namespace detail {
// The one door from the generic machinery into a handle's private record.
struct CRecordAccess;
}  // namespace detail

}  // namespace db
}  // namespace vek

#endif
