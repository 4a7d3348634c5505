/*
 * Checks how route targets and their container are read, written, copied and emptied. Text goes
 * through tcl::CObject into a target or container and comes back through GetSaveRepresentation(),
 * and the tests compare the fields, the saved text and the next free identifier. That identifier
 * comes from the CIDManager passed in, which is raised by reading and copying as well as by
 * creating, so the order of calls within a test decides the expected numbers. A plain copy of a
 * target shares its record, while a copy made with managers gets its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <tcl/object.h>
#include <vek/db/idmanager.h>
#include <vek/db/routetarget.h>
#include <vek/db/routetargetcontainer.h>

#include "netline_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

// Every field of a target in one text, for comparisons that print both sides.
std::string fieldsOf(CRouteTarget const& t)
{
    // Bars separate the fields, so an empty text stays visible: a target with only an identifier
    // and a name prints as 6|T6||0|0,0||.
    return std::to_string(t.GetID()) + "|" + t.GetName() + "|" + t.GetLayer() + "|" +
           std::to_string(t.GetLayerInt()) + "|" + std::to_string(t.GetPosition().GetX()) + "," +
           std::to_string(t.GetPosition().GetY()) + "|" + t.GetConnectedRefDes() + "|" + t.GetConnectedPinNumber();
}

// The test framework builds a new fixture for each test, so identifiers start from 1 again every
// time.
class RouteTargetTest : public ::testing::Test {
protected:
    // Reads through the shared identifier manager, so a target read with identifier 3 makes 4 the
    // next one in the same test.
    CRouteTarget readTarget(std::string const& text) { return CRouteTarget(nm, ids, tcl::CObject(text)); }
    static std::vector<unsigned> idsOf(CRouteTargetContainer const& c)
    {
        std::vector<unsigned> out;
        for (auto it = c.RouteTargetBegin(); it != c.RouteTargetEnd(); ++it)
            out.push_back((*it)->GetID());
        return out;
    }

    CNotifyManager nm;
    CIDManager ids;
};

// The pairs stand in the order the writer uses, so this text serves both as input and as the
// expected output.
std::string const cExample =
    "ROUTE_TARGET {ID 3} {NAME T1} {LAYER LYR_2} {POSITION 100 -250} {CONNECTED_REF_DES U1} "
    "{CONNECTED_PIN_NUMBER A7}";

TEST_F(RouteTargetTest, EveryFieldRoundTripsThroughText)
{
    // Position last, as the reader takes it; the writer puts it fourth.
    CRouteTarget const target = readTarget(
        "ROUTE_TARGET {CONNECTED_PIN_NUMBER A7} {ID 3} {NAME T1} {LAYER LYR_2} {CONNECTED_REF_DES U1} "
        "{POSITION 100 -250}");
    EXPECT_EQ(fieldsOf(target), "3|T1|LYR_2|2|100,-250|U1|A7");
    EXPECT_EQ(target.GetSaveRepresentation().StringGet(), cExample);
    // Passing false looks at the next identifier without taking it: the target made below still
    // gets 4.
    EXPECT_EQ(ids.GetRouteTargetIdGenerator().GetNextID(false), 4u);

    // Covers the quoting cases: a text with a space is braced, an empty one becomes {}, and a lone
    // opening brace is escaped because braces around it would not balance. The y coordinate is the
    // largest 32-bit signed integer.
    CRouteTarget const made(nm, ids, "T 2", "", cpp::CPoint(-1, 2147483647), "", "{x");
    std::string const saved = made.GetSaveRepresentation().StringGet();
    // Every pair is written, empty texts included.
    EXPECT_EQ(saved,
              "ROUTE_TARGET {ID 4} {NAME {T 2}} {LAYER {}} {POSITION -1 2147483647} {CONNECTED_REF_DES {}} "
              "{CONNECTED_PIN_NUMBER \\{x}");
    // A second manager shows that the saved text alone is enough to rebuild the target.
    CIDManager other;
    CRouteTarget const back(nm, other, tcl::CObject(saved));
    EXPECT_EQ(fieldsOf(back), fieldsOf(made));
    EXPECT_EQ(back.GetSaveRepresentation().StringGet(), saved);
}

TEST_F(RouteTargetTest, TheLayerNumberFollowsTheLayerName)
{
    // layer name, number
    std::vector<std::pair<std::string, int>> const cases = {
        {"LYR_3", 3}, {"LYR_12", 12}, {"TOP", 1}, {"", 1}, {"LYR_", 0}, {"LYR_-2", -2}};
    for (auto const& c : cases) {
        // Both ways of making a target must agree on the number, so each name goes through the
        // constructor from values and through the reader.
        EXPECT_EQ(CRouteTarget(nm, ids, "T", c.first, cpp::CPoint(), "U1", "1").GetLayerInt(), c.second) << c.first;
        // The braces around the name keep an empty one in place as an element; without them the
        // LAYER pair would have no value.
        CRouteTarget const read = readTarget("ROUTE_TARGET {ID 1} {NAME T} {LAYER {" + c.first +
                                             "}} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1} {POSITION 0 0}");
        EXPECT_EQ(read.GetLayerInt(), c.second) << c.first;
    }
}

TEST_F(RouteTargetTest, ErrorsNameTheKeyAndTheRouteTarget)
{
    // fields of the list, error text
    std::vector<std::pair<std::string, std::string>> const cases = {
        {"{NAME T} {LAYER L} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1} {POSITION 0 0}",
         "Bad format: ID missing in ROUTE_TARGET"},
        {"{ID 1} {LAYER L} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1} {POSITION 0 0}",
         "Bad format: NAME missing in ROUTE_TARGET"},
        {"{ID 1} {NAME T} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1} {POSITION 0 0}",
         "Bad format: LAYER missing in ROUTE_TARGET"},
        {"{ID 1} {NAME T} {LAYER L} {CONNECTED_PIN_NUMBER 1} {POSITION 0 0}",
         "Bad format: CONNECTED_REF_DES missing in ROUTE_TARGET"},
        {"{ID 1} {NAME T} {LAYER L} {CONNECTED_REF_DES U} {POSITION 0 0}",
         "Bad format: CONNECTED_PIN_NUMBER missing in ROUTE_TARGET"},
        {"{ID 1} {NAME T} {LAYER L} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1}",
         "Bad format: POSITION missing in ROUTE_TARGET"},
        {"{ID 1} {NAME T} {LAYER L} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1} {POSITION 100}",
         "Bad format: POSITION doesn't have two elements for ROUTE TARGET"},
        {"{ID 1} {NAME T} {LAYER L} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1} {POSITION 1 2 3}",
         "Bad format: POSITION doesn't have two elements for ROUTE TARGET"},
        {"{ID 1} {NAME T} {LAYER L} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1} {POSITION}",
         "Bad format: POSITION doesn't have two elements for ROUTE TARGET"},
        {"{ID 1} {NAME T} {LAYER L} {CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1} {POSITION {1}2 3}",
         "Bad format: POSITION isn't a list for ROUTE TARGET"},
        // The missing pin number is read before the malformed position.
        {"{ID 1} {NAME T} {LAYER L} {CONNECTED_REF_DES U} {POSITION 1}",
         "Bad format: CONNECTED_PIN_NUMBER missing in ROUTE_TARGET"},
    };
    // Each case breaks one thing in an otherwise complete list, except the last, which breaks two
    // to fix which error is reported first. In {1}2 the text right after a closing brace makes the
    // list malformed, which gives a different message from a wrong element count.
    for (auto const& c : cases)
        EXPECT_EQ(errorOf([&] { readTarget("ROUTE_TARGET " + c.first); }), c.second) << c.first;
    // The cases above compare message texts; this one pins the exception type for a missing key.
    EXPECT_THROW(readTarget("ROUTE_TARGET {ID 1}"), tcl::CMissingKeyError);
}

TEST_F(RouteTargetTest, LoadRewritesEveryFieldAndAFailureKeepsWhatWasReadBeforeIt)
{
    CRouteTarget target(nm, ids, "OLD", "LYR_9", cpp::CPoint(5, 5), "R9", "9");
    CIDManager other;
    // The identifier 3 is noted in the manager passed to Load, not in the one the target was made
    // with, so the next one in other is 4.
    target.Load(other, tcl::CObject(cExample));
    EXPECT_EQ(fieldsOf(target), "3|T1|LYR_2|2|100,-250|U1|A7");
    EXPECT_EQ(other.GetRouteTargetIdGenerator().GetNextID(false), 4u);

    // What a handle copy sees is the same target.
    CRouteTarget const alias = target;
    EXPECT_EQ(errorOf([&] {
                  target.Load(ids, tcl::CObject("ROUTE_TARGET {ID 8} {NAME T8} {LAYER LYR_4} {CONNECTED_REF_DES U8} "
                                                "{CONNECTED_PIN_NUMBER 8} {POSITION 1}"));
              }),
              "Bad format: POSITION doesn't have two elements for ROUTE TARGET");
    // The position shows 0,0 and not the earlier 100,-250: the old value is already gone when the
    // new one is rejected. The fields read before it hold their new values.
    EXPECT_EQ(fieldsOf(alias), "8|T8|LYR_4|4|0,0|U8|8");

    EXPECT_EQ(errorOf([&] { target.Load(ids, tcl::CObject("ROUTE_TARGET {ID 6} {NAME T6} {POSITION 7 7}")); }),
              "Bad format: LAYER missing in ROUTE_TARGET");
    // Reading stopped at the layer, so the identifier and name are new and all else is blank, even
    // though the list had a valid position. The layer number is 0 here, unlike the 1 that an empty
    // layer name gives when it is read.
    EXPECT_EQ(fieldsOf(alias), "6|T6||0|0,0||");
    EXPECT_TRUE(alias == target);
}

TEST_F(RouteTargetTest, CopyIntoAnotherDatabaseKeepsTheIdentifierAndTheLayerNumber)
{
    CRouteTarget const target = readTarget(cExample);
    CNotifyManager otherNm;
    CIDManager low;
    CRouteTarget const copy(otherNm, low, target);
    EXPECT_EQ(fieldsOf(copy), fieldsOf(target));
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), cExample);
    // Copying identifier 3 into a fresh manager moves its counter to 4, so a target created there
    // later cannot collide with the copy.
    EXPECT_EQ(low.GetRouteTargetIdGenerator().GetNextID(false), 4u);
    EXPECT_TRUE(copy == target);

    // A record of its own.
    CRouteTarget alias = copy;
    // The load through alias changes copy, since a plain copy shares the record, but leaves target
    // alone, since copy was made with its own managers.
    alias.Load(low, tcl::CObject("ROUTE_TARGET {ID 3} {NAME X} {LAYER LYR_5} {CONNECTED_REF_DES V} "
                                 "{CONNECTED_PIN_NUMBER 2} {POSITION 1 1}"));
    EXPECT_EQ(target.GetName(), "T1");
    EXPECT_EQ(copy.GetName(), "X");
}

// ---- The container -----------------------------------------------------------

TEST_F(RouteTargetTest, ContainerSavesInIdentifierOrderAndReadsBackIdentical)
{
    CRouteTargetContainer targets(nm, ids);
    // An empty container saves as an empty object, without even the ROUTE_TARGETS key.
    EXPECT_TRUE(targets.GetSaveRepresentation().empty());
    // The container is given the whole net list and picks out its own key. The targets are listed
    // as 7 then 3 so that the identifier order can be told from the list order.
    targets.Load(tcl::CObject(
        "NET {ID 4} {PINS} {ROUTE_TARGETS "
        "{ROUTE_TARGET {ID 7} {NAME B} {LAYER LYR_1} {POSITION 1 2} {CONNECTED_REF_DES U2} {CONNECTED_PIN_NUMBER 2}} "
        "{" + cExample + "}}"));
    EXPECT_EQ(idsOf(targets), (std::vector<unsigned>{3, 7}));
    EXPECT_EQ(ids.GetRouteTargetIdGenerator().GetNextID(false), 8u);
    std::string const saved = targets.GetSaveRepresentation().StringGet();
    EXPECT_EQ(saved, "ROUTE_TARGETS {" + cExample +
                         "} {ROUTE_TARGET {ID 7} {NAME B} {LAYER LYR_1} {POSITION 1 2} {CONNECTED_REF_DES U2} "
                         "{CONNECTED_PIN_NUMBER 2}}");

    // The saved object goes in as one nested element, which is the shape Load expects to find
    // inside a net.
    tcl::CObject net = tcl::CList("NET");
    net.push_back(targets.GetSaveRepresentation());
    CRouteTargetContainer again(nm, ids);
    again.Load(net);
    EXPECT_EQ(again.GetSaveRepresentation().StringGet(), saved);

    // Without "ROUTE_TARGETS" the container empties.
    again.Load(tcl::CObject("NET {ID 4}"));
    EXPECT_TRUE(again.RouteTargetBegin() == again.RouteTargetEnd());
    EXPECT_TRUE(again.GetSaveRepresentation().empty());
}

TEST_F(RouteTargetTest, ContainerKeepsTheFirstOfARepeatedIdentifierAndWhatWasReadBeforeAnError)
{
    CRouteTargetContainer targets(nm, ids);
    targets.AddRouteTarget("OLD", "LYR_1", cpp::CPoint(), "U", "1");
    targets.Load(tcl::CObject("NET {ROUTE_TARGETS {" + cExample +
                              "} {ROUTE_TARGET {ID 3} {NAME DUP} {LAYER LYR_1} {POSITION 0 0} "
                              "{CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1}}}"));
    // Target 1, added before the load, is gone: a load replaces the content and does not merge
    // into it.
    EXPECT_EQ(idsOf(targets), (std::vector<unsigned>{3}));
    EXPECT_EQ((*targets.GetRouteTarget(3))->GetName(), "T1");

    // Target 5 is good, 9 has a malformed position and 6 is good again. Only 5 remains, because
    // reading stops at 9 and does not go back to undo 5.
    EXPECT_EQ(errorOf([&] {
                  targets.Load(tcl::CObject(
                      "NET {ROUTE_TARGETS {ROUTE_TARGET {ID 5} {NAME A} {LAYER L} {POSITION 0 0} "
                      "{CONNECTED_REF_DES U} {CONNECTED_PIN_NUMBER 1}} "
                      "{ROUTE_TARGET {ID 9} {NAME B} {LAYER L} {POSITION {1}2 3} {CONNECTED_REF_DES U} "
                      "{CONNECTED_PIN_NUMBER 1}} "
                      "{ROUTE_TARGET {ID 6} {NAME C} {LAYER L} {POSITION 0 0} {CONNECTED_REF_DES U} "
                      "{CONNECTED_PIN_NUMBER 1}}}"));
              }),
              "Bad format: POSITION isn't a list for ROUTE TARGET");
    EXPECT_EQ(idsOf(targets), (std::vector<unsigned>{5}));
    // The failed target's identifier was read before its position, so the counter has passed 9
    // although no target 9 is held.
    EXPECT_EQ(ids.GetRouteTargetIdGenerator().GetNextID(false), 10u);
}

TEST_F(RouteTargetTest, AddLookupClearAndCopy)
{
    CRouteTargetContainer targets(nm, ids);
    boost::shared_ptr<CRouteTarget const> const a = targets.AddRouteTarget("A", "LYR_3", cpp::CPoint(1, 2), "U1", "7");
    auto const b = targets.AddRouteTarget("B", "LYR_1", cpp::CPoint(3, 4), "U2", "8");
    EXPECT_EQ(fieldsOf(*a), "1|A|LYR_3|3|1,2|U1|7");
    EXPECT_EQ(b->GetID(), 2u);
    CRouteTargetContainer const& view = targets;
    EXPECT_EQ(*view.GetRouteTarget(2), b);
    EXPECT_EQ(*targets.GetRouteTarget(1), a);
    // An unknown identifier gives the end iterator, so callers must compare with it before
    // dereferencing. 0 is not in use either, as numbering starts at 1.
    EXPECT_TRUE(targets.GetRouteTarget(3) == targets.RouteTargetEnd());
    EXPECT_TRUE(view.GetRouteTarget(0) == view.RouteTargetEnd());

    CNotifyManager otherNm;
    CIDManager otherIds;
    CRouteTargetContainer copy(otherNm, otherIds);
    copy.AddRouteTarget("OLD", "LYR_1", cpp::CPoint(), "U", "1");
    copy.Load(targets);
    // The target OLD, which also had identifier 1, is replaced by the copied one.
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), targets.GetSaveRepresentation().StringGet());
    EXPECT_EQ(otherIds.GetRouteTargetIdGenerator().GetNextID(false), 3u);
    // This compares pointers: the text is equal, but the copy holds an object of its own.
    EXPECT_NE(*copy.GetRouteTarget(1), a);
    // Loading a container from itself keeps its content.
    copy.Load(copy);
    EXPECT_EQ(idsOf(copy), (std::vector<unsigned>{1, 2}));

    // Both empty the container; a caller's pointer keeps its target.
    copy.Clear();
    EXPECT_TRUE(copy.GetSaveRepresentation().empty());
    targets.RemoveAllRouteTargets();
    EXPECT_TRUE(targets.RouteTargetBegin() == targets.RouteTargetEnd());
    EXPECT_EQ(a->GetName(), "A");
    // Emptying the container does not reset the counter: after 1 and 2 the next target gets 3.
    EXPECT_EQ(targets.AddRouteTarget("C", "LYR_2", cpp::CPoint(), "U", "1")->GetID(), 3u);
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
