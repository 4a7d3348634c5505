/*
 * Covers the text form of a placed component: which keys are read, how values convert, what is
 * written back, and what state a failed read leaves. Most checks compare whole saved texts, so key
 * order and quoting count as much as the values. Reading follows a fixed order, starting with the
 * identifier, the type and the position, and each value is stored as it is read. That order
 * decides which error is reported, which fields a failed load has already replaced, and whether
 * the identifier has been marked as used.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tcl/object.h>
#include <vek/db/comp.h>

#include "comp_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

// Every field away from its default, in the writer's own text.
std::string const cFullText =
    "COMPONENT {ID 7} {COMPONENT_TYPE_ID 2} {POSITION -1500 2500} {ANGLE 270} {LAYER LYR_4} {MIRROR 1} "
    "{FIXED 1} {HIDDEN 1} {PLACED 1} {REFDES {U 1}} {PARTNUMBER XC7K70T} {REFERENCED_DIE DIE0} "
    "{REFERENCED_PIN A1}";

class CompListTest : public CompTest {};

TEST_F(CompListTest, EveryFieldIsReadAndWrittenBackToTheSameText)
{
    auto const comp = read(cFullText);
    EXPECT_EQ(comp->GetID(), 7u);
    EXPECT_EQ(comp->GetCompType(), db.type(2));
    EXPECT_EQ(comp->GetPosition(), cpp::CPoint(-1500, 2500));
    EXPECT_EQ(comp->GetAngle(), 270);
    EXPECT_EQ(comp->GetLayer(), "LYR_4");
    EXPECT_EQ(comp->GetLayerInt(), 4);
    EXPECT_TRUE(comp->GetMirror());
    EXPECT_TRUE(comp->IsFixed());
    EXPECT_TRUE(comp->IsHidden());
    EXPECT_TRUE(comp->IsPlaced());
    // The braces in the text only group the two words; they are not part of the value, and the
    // writer puts them back.
    EXPECT_EQ(comp->GetRefDes(), "U 1");
    EXPECT_EQ(comp->GetPartNumber(), "XC7K70T");
    EXPECT_EQ(comp->GetReferencedDieName(), "DIE0");
    EXPECT_EQ(comp->GetReferencedPinNumber(), "A1");
    // Holds only because the constant follows the writer's key order and quoting exactly.
    EXPECT_EQ(comp->GetSaveRepresentation().StringGet(), cFullText);
    EXPECT_EQ(nextCompId(), 8u);
}

TEST_F(CompListTest, SaveLoadSaveGivesTheSameTextForEveryWriteCondition)
{
    // die name, pin number: the two texts written only when not empty
    std::vector<std::pair<std::string, std::string>> const cases = {{"", ""}, {"D", ""}, {"", "P"}, {"D", "P"}};
    // Each round makes one component, which uses up identifiers 1 to 4; reading the saved text
    // back marks the same number again. The component made after the loop is therefore 5.
    for (auto const& c : cases) {
        auto const comp = make("R1", "TOP");
        comp->SetReferencedDieName(c.first);
        comp->SetReferencedPinNumber(c.second);
        comp->SetHidden(true);
        std::string const saved = comp->GetSaveRepresentation().StringGet();
        SCOPED_TRACE(saved);
        // A key must be absent, not present with an empty value, when its text is empty.
        EXPECT_EQ(saved.find("REFERENCED_DIE") != std::string::npos, !c.first.empty());
        EXPECT_EQ(saved.find("REFERENCED_PIN") != std::string::npos, !c.second.empty());
        auto const back = read(saved);
        EXPECT_EQ(back->GetReferencedDieName(), c.first);
        EXPECT_EQ(back->GetReferencedPinNumber(), c.second);
        EXPECT_EQ(back->GetSaveRepresentation().StringGet(), saved);
    }
    // A new component writes every pair but the two referenced texts, in order.
    EXPECT_EQ(make("R2", "TOP")->GetSaveRepresentation().StringGet(),
              "COMPONENT {ID 5} {COMPONENT_TYPE_ID 1} {POSITION 10 20} {ANGLE 90} {LAYER TOP} {MIRROR 0} {FIXED 0} "
              "{HIDDEN 0} {PLACED 1} {REFDES R2} {PARTNUMBER PN-R2}");
}

TEST_F(CompListTest, ReadingGivesTheDefaultsAndConversionsOfEachKey)
{
    // The pairs that vary, followed by the fields expected from them.
    struct Row {
        std::string pairs;  // after ID, COMPONENT_TYPE_ID, POSITION and ANGLE
        std::string layer;
        int layerInt;
        bool mirror, fixed, hidden, placed;
    };
    // the remaining pairs, layer name, layer number, mirror, fixed, hidden, placed
    std::vector<Row> const rows = {
        {"{MIRROR 0}", "", 1, false, false, false, false},
        {"{LAYER LYR_4} {MIRROR 1}", "LYR_4", 4, true, false, false, false},
        {"{LAYER INNER} {MIRROR 2}", "INNER", 1, false, false, false, false},
        {"{MIRROR 1x} {FIXED 1} {HIDDEN 01} {PLACED 2}", "", 1, true, true, true, false},
        {"{MIRROR -1} {FIXED 0} {HIDDEN 1} {PLACED 1}", "", 1, false, false, true, true},
    };
    // Only a value that reads as the number 1 sets a flag: "1x" and "01" do, while 2 and -1 do
    // not. Absent optional flags read as false here because the component is new. A layer that is
    // absent or has no number in its name gives layer 1.
    for (Row const& r : rows) {
        SCOPED_TRACE(r.pairs);
        auto const comp = read("COMPONENT {ID 3} {COMPONENT_TYPE_ID 1} {POSITION 10 20} {ANGLE 45x} " + r.pairs);
        EXPECT_EQ(comp->GetPosition(), cpp::CPoint(10, 20));
        // The number is taken from the front of the text, so "45x" reads as 45.
        EXPECT_EQ(comp->GetAngle(), 45);
        EXPECT_EQ(comp->GetLayer(), r.layer);
        EXPECT_EQ(comp->GetLayerInt(), r.layerInt);
        EXPECT_EQ(comp->GetMirror(), r.mirror);
        EXPECT_EQ(comp->IsFixed(), r.fixed);
        EXPECT_EQ(comp->IsHidden(), r.hidden);
        EXPECT_EQ(comp->IsPlaced(), r.placed);
        EXPECT_EQ(comp->GetRefDes(), "");
        EXPECT_EQ(comp->GetPartNumber(), "");
        EXPECT_EQ(comp->GetReferencedDieName(), "");
        EXPECT_EQ(comp->GetReferencedPinNumber(), "");
    }
}

TEST_F(CompListTest, MalformedListsGiveTheirTextAndMarkTheIdentifierReadFirst)
{
    std::string const wrongType = "Bad format: wrong COMPONENT_TYPE_ID defined for COMPONENT";
    std::string const notAList = "Bad format: POSITION isn't a list for COMPONENT";
    std::string const notTwo = "Bad format: POSITION doesn't have two elements for COMPONENT";
    // One malformed list, the error it must give, and how far the generator has moved afterwards.
    struct Row {
        std::string list;
        std::string error;  // "missing" for the list library's own error
        unsigned nextId;
    };
    // list, error text, next component identifier afterwards
    std::vector<Row> const rows = {
        {"COMPONENT {ID 4} {POSITION 0 0} {ANGLE 0} {MIRROR 0}", wrongType, 5},
        {"COMPONENT {ID 4} {COMPONENT_TYPE_ID 3} {POSITION 0 0} {ANGLE 0} {MIRROR 0}", wrongType, 5},
        {"COMPONENT {ID 4} {COMPONENT_TYPE_ID 0} {POSITION 0 0} {ANGLE 0} {MIRROR 0}", wrongType, 5},
        {"COMPONENT {ID 4} {COMPONENT_TYPE_ID 1} {POSITION 10} {ANGLE 0} {MIRROR 0}", notTwo, 5},
        {"COMPONENT {ID 4} {COMPONENT_TYPE_ID 1} {POSITION 10 20 30} {ANGLE 0} {MIRROR 0}", notTwo, 5},
        // The first failing key in reading order decides.
        {"COMPONENT {ID 4} {COMPONENT_TYPE_ID 9} {POSITION 10}", wrongType, 5},
        {"COMPONENT {ID 4} {COMPONENT_TYPE_ID 1} {ANGLE 0} {MIRROR 0}", "missing", 5},
        {"COMPONENT {ID 4} {COMPONENT_TYPE_ID 1} {POSITION 0 0} {MIRROR 0}", "missing", 5},
        {"COMPONENT {ID 4} {COMPONENT_TYPE_ID 1} {POSITION 0 0} {ANGLE 0}", "missing", 5},
        {"COMPONENT {COMPONENT_TYPE_ID 1} {POSITION 0 0} {ANGLE 0} {MIRROR 0}", "missing", 1},
    };
    // A missing type identifier gives the wrong-type error, the same as an unknown one or 0, while
    // a missing position, angle or mirror gives the list library's own error. When two keys are
    // bad, as with type 9 and a one-element position, the type is reported because it is read
    // first.
    for (Row const& r : rows) {
        SCOPED_TRACE(r.list);
        CIDManager fresh;
        // Gives each row a generator that starts at 1; otherwise the marks of earlier rows would
        // hide whether this one marked its identifier.
        db.ids = fresh;
        std::string const error = errorOf([&] { read(r.list); });
        // The exception's type is checked here instead of its text, which takes a second read.
        // That read marks the same identifier again and leaves the expected next number unchanged.
        if (r.error == "missing")
            EXPECT_THROW(read(r.list), tcl::CMissingKeyError);
        else
            EXPECT_EQ(error, r.error);
        EXPECT_NE(error, "");
        // Lists with identifier 4 give 5 although they fail. The last row has no identifier, so
        // nothing is marked and the generator stays at 1.
        EXPECT_EQ(nextCompId(), r.nextId);
    }

    // A position element that does not read as a list.
    tcl::CObject list = tcl::CList("COMPONENT");
    // Pushed one at a time so that the unbalanced brace stays inside its own element. Written into
    // one text, it would break the outer list before the position was reached.
    for (char const* element : {"ID 4", "COMPONENT_TYPE_ID 1", "POSITION 10 {20", "ANGLE 0", "MIRROR 0"})
        list.push_back(element);
    EXPECT_EQ(errorOf([&] { boost::make_shared<CComp>(db.nm, db.ids, db.types, list); }), notAList);
}

TEST_F(CompListTest, LoadClearsWhatItSaysThenReadsAndTellsNobody)
{
    auto const comp = read(cFullText);
    CRecorder<CComp> onChange(log, "change");
    comp->RegisterBeforeChange(&onChange);

    // Fixed, hidden, placed and the layer are not cleared; absent flags keep them, the layer reads "".
    comp->Load(db.ids, db.types,
               tcl::CObject("COMPONENT {ID 20} {COMPONENT_TYPE_ID 1} {POSITION 1 2} {ANGLE 5} {MIRROR 0}"));
    // Shows three treatments of an absent key: the reference designator, part number and
    // referenced texts end empty, the layer reads as empty, and the three flags keep the 1 they
    // had before.
    EXPECT_EQ(comp->GetSaveRepresentation().StringGet(),
              "COMPONENT {ID 20} {COMPONENT_TYPE_ID 1} {POSITION 1 2} {ANGLE 5} {LAYER {}} {MIRROR 0} {FIXED 1} "
              "{HIDDEN 1} {PLACED 1} {REFDES {}} {PARTNUMBER {}}");
    // The number is derived anew from the empty layer name; the earlier 4 must not survive.
    EXPECT_EQ(comp->GetLayerInt(), 1);
    EXPECT_EQ(nextCompId(), 21u);
    // Unlike the setters, a load changes the fields without telling the registered observer.
    EXPECT_TRUE(log.empty());
}

TEST_F(CompListTest, FailingLoadKeepsTheFieldsReadBeforeTheErrorAndTheClearedOnes)
{
    auto const comp = read(cFullText);
    // The position has one element, so the load stops there: identifier and type are already new,
    // and the angle, mirror and reference designator later in the list are never used.
    EXPECT_EQ(errorOf([&] {
                  comp->Load(db.ids, db.types,
                             tcl::CObject("COMPONENT {ID 30} {COMPONENT_TYPE_ID 1} {POSITION 1} {ANGLE 9} {MIRROR 1} "
                                          "{REFDES X}"));
              }),
              "Bad format: POSITION doesn't have two elements for COMPONENT");
    EXPECT_EQ(comp->GetID(), 30u);
    EXPECT_EQ(comp->GetCompType(), db.type(1));
    // These are the cleared values, neither the old ones such as angle 270 nor the 9 from the
    // failing list.
    EXPECT_EQ(comp->GetPosition(), cpp::CPoint(0, 0));
    EXPECT_EQ(comp->GetAngle(), 0);
    EXPECT_FALSE(comp->GetMirror());
    EXPECT_EQ(comp->GetRefDes(), "");
    EXPECT_EQ(comp->GetReferencedDieName(), "");
    // Not cleared, not yet read: the old values.
    EXPECT_EQ(comp->GetLayer(), "LYR_4");
    EXPECT_EQ(comp->GetLayerInt(), 4);
    EXPECT_TRUE(comp->IsHidden());

    // A wrong type leaves the type empty.
    tcl::CObject const wrongType("COMPONENT {ID 31} {COMPONENT_TYPE_ID 5}");
    EXPECT_EQ(errorOf([&] { comp->Load(db.ids, db.types, wrongType); }),
              "Bad format: wrong COMPONENT_TYPE_ID defined for COMPONENT");
    // The identifier is stored before the type fails. The type was 1 until this load, so the null
    // below shows that it was really emptied.
    EXPECT_EQ(comp->GetID(), 31u);
    EXPECT_EQ(comp->GetCompType(), nullptr);
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
