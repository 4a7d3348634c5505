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
#include <vek/db/idmanager.h>
#include <vek/db/layoutpin.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

class CLayoutDatabase;

struct CLayoutDatabaseData : private boost::noncopyable {
    CLayoutDatabaseData(CLayoutDatabase& database, const res::CProfile& profile);

    // 1-6
    std::unique_ptr<::db::IPinSigTypes> pinSigTypes;
    ::db::CSignalContainer signals;
    CLayoutDatabase* owner;
    CNotifyManager notifyManager;
    CIDManager idManager;
    std::string fileName;

    // 7-18: the containers of the design go here, in this order: Org component
    // types, components and nets, scenario component types, components and
    // nets, command sets, pin-type groups, signal groups, swap groups, external
    // files, file net sets.

    // 19-20
    std::set<std::string> ignoreLengthNets;
    CLayoutPinContainer layoutPins;

    // 21-23: the version, the thirteen undo stores and the undo observers go here.

    // 24-29
    grp::CGroupsContainer<grp::CSignalGroup> signalGroups;
    grp::CGroupsContainer<grp::CPinGroup> pinGroups;
    int numberOfLayers;
    int crossCount;
    std::string pcbUnit;
    cpp::CPolygon boardOutline;
};

}  // namespace db
}  // namespace vek

#endif
