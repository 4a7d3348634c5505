/*
 * Exercises one placed component as an object: construction, setters with their notifications,
 * handle copies, copies into another database and the view the routing engine interface gets. Two
 * kinds of copy must be kept apart. The plain copy constructor makes another handle on the same
 * record, while the constructor that takes managers and types makes a new component that resolves
 * its type by identifier in the receiving database. Several tests change a component through a
 * temporary handle and depend on that sharing.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tcl/object.h>
#include <unrvl2/descriptors.h>
#include <vek/db/comp.h>

#include "comp_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

class CompEntityTest : public CompTest {};

TEST_F(CompEntityTest, NewComponentDrawsTheNextIdentifierAndDerivesTheLayerNumber)
{
    // With 41 marked as used, the new component gets 42 and the generator then stands at 43.
    db.ids.GetCompIdGenerator().MarkIDAsUsed(41);
    // The last two flags are placed and fixed; opposite values make a mix-up of the two visible.
    CComp const comp(db.nm, db.ids, db.type(2), cpp::CPoint(-3, 4), 180, "LYR_12", true, "C7", "CAP-100N", false,
                     true);
    EXPECT_EQ(comp.GetID(), 42u);
    EXPECT_EQ(nextCompId(), 43u);
    EXPECT_EQ(comp.GetCompType(), db.type(2));
    EXPECT_EQ(comp.GetLayerInt(), 12);
    EXPECT_FALSE(comp.IsHidden());
    EXPECT_FALSE(comp.IsPlaced());
    EXPECT_TRUE(comp.IsFixed());
    EXPECT_TRUE(comp.GetMirror());
    EXPECT_EQ(comp.GetReferencedDieName(), "");
    EXPECT_EQ(comp.GetReferencedPinNumber(), "");
    EXPECT_EQ(comp.PinBegin(), comp.PinEnd());
}

TEST_F(CompEntityTest, EverySetterTellsTheObserversFirstThenWrites)
{
    auto const comp = make("U1");
    CRecorder<CComp> onChange(log, "change");
    comp->RegisterBeforeChange(&onChange);
    // What the observer saw of the field, read through the component it was given.
    std::string seen;
    // The observer captures this variable by reference, so each row can swap in its own getter
    // without registering another observer.
    std::function<std::string(CComp const&)> field;
    onChange.m_action = [&](CComp const& c) { seen = field(c); };

    // One setter under test: how to read its field as text, the call itself, and the text expected
    // afterwards.
    struct Row {
        std::function<std::string(CComp const&)> field;
        std::function<void(CComp&)> set;
        std::string after;
    };
    auto point = [](CComp const& c) {
        return std::to_string(c.GetPosition().GetX()) + "," + std::to_string(c.GetPosition().GetY());
    };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    // the field as text, the setter call, the field afterwards
    std::vector<Row> const rows = {
        {point, [](CComp& c) { c.SetPosition(cpp::CPoint(7, -8)); }, "7,-8"},
        {[](CComp const& c) { return std::to_string(c.GetAngle()); }, [](CComp& c) { c.SetAngle(-45); }, "-45"},
        {[](CComp const& c) { return c.GetLayer() + "/" + std::to_string(c.GetLayerInt()); },
         [](CComp& c) { c.SetLayer("LYR_6"); }, "LYR_6/6"},
        {[](CComp const& c) { return c.GetLayer() + "/" + std::to_string(c.GetLayerInt()); },
         [](CComp& c) { c.SetLayer("BOTTOM"); }, "BOTTOM/1"},
        {[&](CComp const& c) { return flag(c.GetMirror()); }, [](CComp& c) { c.SetMirror(true); }, "1"},
        {[&](CComp const& c) { return flag(c.IsPlaced()); }, [](CComp& c) { c.SetPlaced(false); }, "0"},
        {[&](CComp const& c) { return flag(c.IsFixed()); }, [](CComp& c) { c.SetFixed(true); }, "1"},
        {[&](CComp const& c) { return flag(c.IsHidden()); }, [](CComp& c) { c.SetHidden(true); }, "1"},
        {[](CComp const& c) { return c.GetReferencedDieName(); }, [](CComp& c) { c.SetReferencedDieName("D1"); },
         "D1"},
        {[](CComp const& c) { return c.GetReferencedPinNumber(); }, [](CComp& c) { c.SetReferencedPinNumber("B3"); },
         "B3"},
        {[&](CComp const& c) { return c.GetCompType() ? c.GetCompType()->GetName() : "none"; },
         [&](CComp& c) { c.SetCompType(db.type(2)); }, "RES"},
    };
    // Rows share one component and build on each other: the layer goes from "LYR_1" to "LYR_6" and
    // then to "BOTTOM", whose name has no number and gives 1. Each first call changes its field,
    // so the old and the new value can be told apart.
    for (Row const& r : rows) {
        // Must be set before the setter runs, since the observer calls it during the notification.
        field = r.field;
        std::string const before = r.field(*comp);
        log.clear();
        r.set(*comp);
        EXPECT_EQ(log, (Log{"change:comp#1/U1"}));
        // The observer read the old value, which proves that the notification comes before the
        // write. A setter that wrote first would show the new text here.
        EXPECT_EQ(seen, before);
        EXPECT_EQ(r.field(*comp), r.after);
        // The same value again is announced again.
        log.clear();
        r.set(*comp);
        EXPECT_EQ(log, (Log{"change:comp#1/U1"}));
    }
}

TEST_F(CompEntityTest, HeldChangesOfOneComponentFireOnceAndUnregisteredObserversHearNothing)
{
    auto const comp = make("U1");
    CRecorder<CComp> onChange(log, "change");
    CRecorder<CComp> gone(log, "gone");
    comp->RegisterBeforeChange(&onChange);
    // The second registration of the same observer must not lead to a second log entry.
    comp->RegisterBeforeChange(&onChange);
    comp->RegisterBeforeChange(&gone);
    comp->UnRegisterBeforeChange(&gone);
    db.nm.SetWorkingMode(CNotifyManager::eHold);
    comp->SetAngle(1);
    comp->SetMirror(true);
    // A temporary handle on the same record, so this change is merged with the two before it and
    // not counted as one of another component.
    CComp(*comp).SetFixed(true);
    EXPECT_TRUE(log.empty());
    // Leaving hold mode delivers what was held back: three setter calls, one entry.
    db.nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(log, (Log{"change:comp#1/U1"}));
}

TEST_F(CompEntityTest, CopiedHandlesShareTheComponent)
{
    auto const comp = make("U1");
    CComp copy(*comp);
    copy.SetAngle(123);
    EXPECT_EQ(comp->GetAngle(), 123);
    EXPECT_TRUE(copy == *comp);
    // Built from the same values but with its own identifier and record; a matching reference
    // designator does not make two components equal.
    auto const other = make("U1");
    EXPECT_FALSE(*other == *comp);
    // Assignment points the handle at the other record. The angle below is therefore the 90 given
    // by the fixture and not the 123 set before.
    copy = *other;
    EXPECT_TRUE(copy == *other);
    EXPECT_EQ(copy.GetAngle(), 90);
}

TEST_F(CompEntityTest, CopyIntoAnotherDatabaseResolvesTheTypeByIdentifierThere)
{
    auto const comp = read(
        "COMPONENT {ID 6} {COMPONENT_TYPE_ID 2} {POSITION 5 6} {ANGLE 30} {LAYER LYR_3} {MIRROR 1} {FIXED 1} "
        "{HIDDEN 1} {PLACED 1} {REFDES R9} {PARTNUMBER P} {REFERENCED_DIE D} {REFERENCED_PIN Q}");
    // Type 2 there is named otherwise: the identifier decides.
    SCompDatabase there("{COMPONENT_TYPES {COMPONENT_TYPE {ID 2} {NAME OTHER}}}");
    CRecorder<CComp> onChange(log, "change");
    comp->RegisterBeforeChange(&onChange);

    // Identifier 6 is kept and marked in the receiving database, so its generator moves to 7. The
    // saved texts match because they carry the type's identifier and not its name.
    CComp const copy(there.nm, there.ids, there.types, *comp);
    EXPECT_EQ(copy.GetCompType(), there.type(2));
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), comp->GetSaveRepresentation().StringGet());
    EXPECT_EQ(copy.GetLayerInt(), 3);
    EXPECT_EQ(there.ids.GetCompIdGenerator().GetNextID(false), 7u);
    // The copy is another component: its changes reach neither the original nor its observers.
    CComp(copy).SetAngle(0);
    // The angle was set to 0 through a handle on the copy. Had the copy shared the record, 0 would
    // show here and the observer would have logged a change.
    EXPECT_EQ(comp->GetAngle(), 30);
    EXPECT_TRUE(log.empty());

    SCompDatabase without("{COMPONENT_TYPES {COMPONENT_TYPE {ID 1} {NAME RES}}}");
    EXPECT_EQ(errorOf([&] { CComp(without.nm, without.ids, without.types, *comp); }),
              "Bad format: wrong COMPONENT_TYPE_ID defined for COMPONENT");
    // The identifier is marked before the type is looked up, so a failed copy still uses up 6.
    EXPECT_EQ(without.ids.GetCompIdGenerator().GetNextID(false), 7u);
}

TEST_F(CompEntityTest, CopyOfAComponentWithoutTypeFailsLikeAnUnknownType)
{
    CComp const untyped(db.nm, db.ids, nullptr, cpp::CPoint(), 0, "", false, "X1", "", false, false);
    // A null type is written as identifier 0, which names no type. Such a component can be saved,
    // but its text cannot be read back, as the last check shows.
    EXPECT_EQ(tcl::ListFile::RequireString("COMPONENT_TYPE_ID", untyped.GetSaveRepresentation()), "0");
    // Has both default types, so the failure comes from the component's missing type and not from
    // a poor database.
    SCompDatabase there;
    EXPECT_EQ(errorOf([&] { CComp(there.nm, there.ids, there.types, untyped); }),
              "Bad format: wrong COMPONENT_TYPE_ID defined for COMPONENT");
    EXPECT_EQ(errorOf([&] { read(untyped.GetSaveRepresentation().StringGet()); }),
              "Bad format: wrong COMPONENT_TYPE_ID defined for COMPONENT");
}

TEST_F(CompEntityTest, TheEngineReadsTheReferenceDesignatorAndEmptySidePolygons)
{
    auto const comp = make("FPGA_1");
    unrvl2::clientCommunication::IComponentDescriptor const& engine = *comp;
    // Compares addresses, not texts: the interface must return a reference to the stored string,
    // not to a copy.
    EXPECT_EQ(&engine.getName(), &comp->GetRefDes());
    EXPECT_EQ(engine.getName(), "FPGA_1");
    using Side = cpp::CPolygon (unrvl2::clientCommunication::IComponentDescriptor::*)() const;
    // Member pointers let one loop call all eight side getters, four for the device and four for
    // the board.
    for (Side side : {&unrvl2::clientCommunication::IComponentDescriptor::getWestDeviceSidePolygon,
                      &unrvl2::clientCommunication::IComponentDescriptor::getNorthDeviceSidePolygon,
                      &unrvl2::clientCommunication::IComponentDescriptor::getEastDeviceSidePolygon,
                      &unrvl2::clientCommunication::IComponentDescriptor::getSouthDeviceSidePolygon,
                      &unrvl2::clientCommunication::IComponentDescriptor::getWestBoardSidePolygon,
                      &unrvl2::clientCommunication::IComponentDescriptor::getNorthBoardSidePolygon,
                      &unrvl2::clientCommunication::IComponentDescriptor::getEastBoardSidePolygon,
                      &unrvl2::clientCommunication::IComponentDescriptor::getSouthBoardSidePolygon})
        EXPECT_TRUE((engine.*side)().empty());
    // A copy through the interface still names the same record.
    CComp const copy(*comp);
    // Both handles lead to the same stored string, so the reference does not depend on which
    // handle was asked.
    EXPECT_EQ(&static_cast<unrvl2::clientCommunication::IComponentDescriptor const&>(copy).getName(),
              &comp->GetRefDes());
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
