// Every member that the layout database, its pins and its undo store must offer.

#include <vek/db/layoutdatabase.h>
#include <vek/db/layoutpin.h>
#include <vek/db/undocontainer.h>

#include <gtest/gtest.h>

#include "support/present.h"

#include <grp/groupscontainer.h>

namespace {

using vek::db::CLayoutDatabase;
using vek::db::CLayoutPinContainer;
// Members of a class template are instantiated when used, so a concrete type is needed to check
// them.
typedef vek::db::CUndoContainer<unsigned> Store;
typedef grp::CGroupsContainer<grp::CPinGroup> Groups;

using vektest::present;

// Taking a member's address makes the compiler check that it exists and is accessible, and the
// linker that it is defined. The work is done once the test builds; running it adds little.
TEST(Members, AreDeclared)
{
    // Each cast picks one overload by its exact signature, so a changed parameter, result or const
    // stops the build. Names without a cast must have a single overload, since otherwise the
    // address would be ambiguous.
    present(static_cast<bool (CLayoutDatabase::*)(const std::string&, tcl::CObject&, const db::CDatabaseVersion&,
                                                  const db::IPartIdProvider&, std::string*)>(&CLayoutDatabase::Load),
            static_cast<void (CLayoutDatabase::*)(const std::string&, const tcl::CObject&)>(&CLayoutDatabase::Load),
            &CLayoutDatabase::Save, &CLayoutDatabase::clear, &CLayoutDatabase::clearDatabase,
            &CLayoutDatabase::GetSaveRepresentation, &CLayoutDatabase::IsIgnoreLengthNet,
            &CLayoutDatabase::GetNotifyManager, &CLayoutDatabase::GetNumberOfLayers,
            &CLayoutDatabase::SetNumberOfLayers, &CLayoutDatabase::GetPcbUnit, &CLayoutDatabase::SetPcbUnit,
            &CLayoutDatabase::GetBoardOutline, &CLayoutDatabase::SetBoardOutline, &CLayoutDatabase::SetCrossCount,
            &CLayoutDatabase::GetPinSigTypes, &CLayoutDatabase::IoStandardListGet,
            &CLayoutDatabase::IoStandardPropertyDefValue, &CLayoutDatabase::checkDiffPairs,
            static_cast<CLayoutPinContainer& (CLayoutDatabase::*)()>(&CLayoutDatabase::GetPinContainer),
            static_cast<const CLayoutPinContainer& (CLayoutDatabase::*)() const>(&CLayoutDatabase::GetPinContainer),
            static_cast<Groups& (CLayoutDatabase::*)()>(&CLayoutDatabase::pinGroups),
            static_cast<db::ISignalContainer& (CLayoutDatabase::*)()>(&CLayoutDatabase::GetSignals));
    // These pointer types tell the two forms of a walk apart: the plain one gives layout_iterator,
    // the const one const_layout_iterator.
    typedef CLayoutPinContainer::layout_iterator (CLayoutPinContainer::*Walk)();
    typedef CLayoutPinContainer::const_layout_iterator (CLayoutPinContainer::*ConstWalk)() const;
    present(static_cast<Walk>(&CLayoutPinContainer::LayoutPinBegin),
            static_cast<ConstWalk>(&CLayoutPinContainer::LayoutPinEnd),
            static_cast<CLayoutPinContainer::layout_iterator (CLayoutPinContainer::*)(const std::string&)>(
                &CLayoutPinContainer::GetLayoutPin));
    // Store::Store is an ordinary method here, because the address of a constructor can't be
    // taken.
    present(&Store::Store, &Store::NextFreeVersion, &Store::Has, &Store::Get, &Store::Collect, &Store::Trim);
    // The cast selects the getGroup that takes a handle and returns a reference to a group that
    // can be changed.
    present(&Groups::clone, &Groups::clear, static_cast<grp::CPinGroup& (Groups::*)(grp::HGROUPtag*)>(&Groups::getGroup),
            &Groups::begin, &Groups::end, &Groups::propertyChanged);
}

}  // namespace
