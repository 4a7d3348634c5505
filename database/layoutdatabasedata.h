#ifndef DATABASE_LAYOUTDATABASEDATA_H
#define DATABASE_LAYOUTDATABASEDATA_H

// The private record of a layout database. Members are built in the order
// written and destroyed in reverse; destruction unregisters no observer.

#include <memory>
#include <set>
#include <string>

#include <boost/noncopyable.hpp>

#include <cpp/geometry.h>
#include <db/signals.h>
#include <grp/groupscontainer.h>
#include <res/profile.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/idmanager.h>
#include <vek/db/layoutpin.h>
#include <vek/db/notify.h>
#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>
#include <vek/db/undocontainer.h>
#include <vek/db/unravelcmdsetcontainer.h>

#include "database/undobinding.h"
#include "database/undokinds.h"
#include "database/undoobservers.h"

namespace vek {
namespace db {

class CLayoutDatabase;

struct CLayoutDatabaseData : private boost::noncopyable {
    CLayoutDatabaseData(CLayoutDatabase& database, const res::CProfile& profile);

    // Calls f(kind, slot) for each entity container with its undo slot, in
    // the order of the containers: Org component types, components and nets,
    // scenario component types, components and nets, command sets, pin-type
    // groups, signal groups, swap groups, external files, file net sets.
    template <class F>
    void ForEachKind(F&& f)
    {
        f(detail::undoKind(compTypesOrg), compTypesOrgUndo);
        f(detail::undoKind(compsOrg, compTypesOrg), compsOrgUndo);
        f(detail::undoKind(netsOrg, compsOrg), netsOrgUndo);
        f(detail::undoKind(compTypes), compTypesUndo);
        f(detail::undoKind(comps, compTypes), compsUndo);
        f(detail::undoKind(nets, comps), netsUndo);
        f(detail::undoKind(cmdSets), cmdSetsUndo);
        f(detail::undoKind(pinTypeGroups), pinTypeGroupsUndo);
        f(detail::undoKind(signalGroups), signalGroupsUndo);
        f(detail::undoKind(swapGroups), swapGroupsUndo);
        f(detail::undoKind(externalFiles), externalFilesUndo);
        f(detail::undoKind(fileNetSets), fileNetSetsUndo);
    }

    // 1-6
    std::unique_ptr<::db::IPinSigTypes> pinSigTypes;
    ::db::CSignalContainer signals;
    CLayoutDatabase* owner;
    CNotifyManager notifyManager;
    CIDManager idManager;
    std::string fileName;

    // 7-18: the containers of the design.
    CCompTypeContainer compTypesOrg;
    CCompContainer compsOrg;
    CNetContainer netsOrg;
    CCompTypeContainer compTypes;
    CCompContainer comps;
    CNetContainer nets;
    CUnravelCmdSetContainer cmdSets;
    CPinTypeGroupContainer pinTypeGroups;
    CSignalGroupContainer signalGroups;
    CSwapGroupContainer swapGroups;
    CExternalFileContainer externalFiles;
    CFileNetSetContainer fileNetSets;

    // 19-20
    std::set<std::string> ignoreLengthNets;
    CLayoutPinContainer layoutPins;

    // 21-23: the version, then per entity container its undo store with its
    // before-change, before-delete and add observers (container order), the
    // store of single values and the observer of the current command set.
    unsigned version;
    detail::SUndoSlot<CCompType> compTypesOrgUndo;
    detail::SUndoSlot<CComp> compsOrgUndo;
    detail::SUndoSlot<CNet> netsOrgUndo;
    detail::SUndoSlot<CCompType> compTypesUndo;
    detail::SUndoSlot<CComp> compsUndo;
    detail::SUndoSlot<CNet> netsUndo;
    detail::SUndoSlot<CUnravelCmdSet> cmdSetsUndo;
    detail::SUndoSlot<CPinTypeGroup> pinTypeGroupsUndo;
    detail::SUndoSlot<CSignalGroup> signalGroupsUndo;
    detail::SUndoSlot<CSwapGroup> swapGroupsUndo;
    detail::SUndoSlot<CExternalFile> externalFilesUndo;
    detail::SUndoSlot<CFileNetSet> fileNetSetsUndo;
    CUndoContainer<unsigned> valuesUndo;
    detail::CChangeValueObserver<CObserver<CID<unsigned, CUnravelCmdSet>>, CUndoContainer<unsigned>,
                                 detail::eCurrentCmdSetKey>
        currentCmdSetUndo;

    // 24-29
    grp::CGroupsContainer<grp::CSignalGroup> librarySignalGroups;
    grp::CGroupsContainer<grp::CPinGroup> libraryPinGroups;
    int numberOfLayers;
    int crossCount;
    std::string pcbUnit;
    cpp::CPolygon boardOutline;

    // What undo knows of the binding of the net pins since it last bound them.
    detail::SUndoBinding undoBinding;
};

}  // namespace db
}  // namespace vek

#endif
