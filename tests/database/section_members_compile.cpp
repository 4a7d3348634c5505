// Every member that the layout section, the copies and undo add to the layout database.

#include <type_traits>
#include <utility>

#include <vek/db/baseundo.h>
#include <vek/db/layoutdatabase.h>

#include <gtest/gtest.h>

#include "database/section_fixture.h"
#include "support/present.h"

namespace {

using vektest::present;

// The const and the non-const accessor of one container, which must give the same object.
template <class C>
void sameObject(C& (CLayoutDatabase::*mutableForm)(), const C& (CLayoutDatabase::*constForm)() const,
                CLayoutDatabase& db)
{
    // std::as_const selects the const accessor on the same database, and the leading & takes the
    // address of the reference that comes back, so two accessors that answer with different
    // objects fail here.
    EXPECT_EQ(&(db.*mutableForm)(), &(std::as_const(db).*constForm)());
}

class SectionMembers : public CSectionFixture {};

TEST_F(SectionMembers, AreDeclaredAndTheAccessorsShareTheirObject)
{
    static_assert(std::is_base_of<IBaseUndo, CLayoutDatabase>::value, "undo is the second base");
    static_assert(std::has_virtual_destructor<IBaseUndo>::value, "undo interface deleted through its base");
    // Naming a member's address stops the build when the member is gone, so this step does its
    // checking at compile time. The two casts also pin the interface's signatures: NewVersion
    // takes nothing and Undo takes an unsigned step count.
    present(&CLayoutDatabase::AddIgnoreLengthNet, &CLayoutDatabase::RemoveIgnoreLengthNet,
            &CLayoutDatabase::IsIgnoreLengthNet, &CLayoutDatabase::CopyOrgDataToScenario,
            &CLayoutDatabase::CopyScenarioToOrgData, &CLayoutDatabase::NewVersion, &CLayoutDatabase::Undo,
            static_cast<void (IBaseUndo::*)()>(&IBaseUndo::NewVersion),
            static_cast<void (IBaseUndo::*)(unsigned int)>(&IBaseUndo::Undo));

    // Both arguments are the same expression. The parameter types of sameObject pick the non-const
    // overload for the first and the const overload for the second.
    sameObject<CCompTypeContainer>(&CLayoutDatabase::GetCompTypesOrg, &CLayoutDatabase::GetCompTypesOrg, db);
    sameObject<CCompTypeContainer>(&CLayoutDatabase::GetCompTypes, &CLayoutDatabase::GetCompTypes, db);
    sameObject<CCompContainer>(&CLayoutDatabase::GetCompsOrg, &CLayoutDatabase::GetCompsOrg, db);
    sameObject<CCompContainer>(&CLayoutDatabase::GetComps, &CLayoutDatabase::GetComps, db);
    sameObject<CUnravelCmdSetContainer>(&CLayoutDatabase::GetCmdSets, &CLayoutDatabase::GetCmdSets, db);
    sameObject<CPinTypeGroupContainer>(&CLayoutDatabase::GetPinTypeGroups, &CLayoutDatabase::GetPinTypeGroups, db);
    sameObject<CSignalGroupContainer>(&CLayoutDatabase::GetSignalGroups, &CLayoutDatabase::GetSignalGroups, db);
    sameObject<CSwapGroupContainer>(&CLayoutDatabase::GetSwapGroups, &CLayoutDatabase::GetSwapGroups, db);
    sameObject<CExternalFileContainer>(&CLayoutDatabase::GetExternalFiles, &CLayoutDatabase::GetExternalFiles, db);
    sameObject<CFileNetSetContainer>(&CLayoutDatabase::GetFileNetSets, &CLayoutDatabase::GetFileNetSets, db);
    // The pairs above would also pass if the Org and the scenario data shared one container, so
    // their separation needs its own check.
    EXPECT_NE(&db.GetCompTypesOrg(), &db.GetCompTypes());
    EXPECT_NE(&db.GetCompsOrg(), &db.GetComps());

    // Undo reached through the interface is the database's.
    IBaseUndo& undo = db;
    ASSERT_TRUE(loadRich()) << error;
    // At version 1 changes are not recorded. This call moves the database to version 2, so the
    // rename is stored and Undo(1) can bring "BGA" back.
    undo.NewVersion();
    orgType(4)->SetName("Changed");
    undo.Undo(1);
    EXPECT_EQ("BGA", orgType(4)->GetName());
}

}  // namespace
