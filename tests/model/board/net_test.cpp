// Nets: their list in both directions, what a failing read leaves, their pins
// and the binding of those pins, and copies into another database.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net_fixture.h"

namespace vek {
namespace db {
namespace net_test {
namespace {

std::string const cFullNet =
    "NET {ID 4} {NAME CLK} {INTERNAL 0} "
    "{PINS {PIN {ID 9} {COMPONENT_NAME U1} {SIGNAL_NAME CLK} {PIN_NUMBER A1}} "
    "{PIN {ID 10} {COMPONENT_NAME R1} {PIN_NUMBER 2} {PIN_NAME B}} {PIN {ID 11} {COMPONENT_NAME U5}}} "
    "{TRACES {TRACE {ID 3} {SEGMENTS {SEGMENT {ID 8} {BEGIN_POINT 0 0} {END_POINT 10 0}}} {LAYER_NAME LYR_1} "
    "{WIDTH 5}}} "
    "{VIAS {VIA {ID 2} {POSITION 10 0} {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_4}}} "
    "{ROUTE_TARGETS {ROUTE_TARGET {ID 3} {NAME T1} {LAYER LYR_2} {POSITION 100 -250} {CONNECTED_REF_DES U1} "
    "{CONNECTED_PIN_NUMBER A7}}} "
    "{NETLINES {CUSTOM 1} {NETLINE {ID 12} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME A7} {SECOND_COMP_NAME J3} "
    "{SECOND_PIN_NAME 2}}}";

std::string saved(CNet const& net) { return net.GetSaveRepresentation().StringGet(); }

class NetListTest : public ::testing::Test {
protected:
    SBoard board;
};

TEST_F(NetListTest, SavingWhatWasReadGivesTheSameTextAndReadingItAgainTheSameNet)
{
    auto const net = board.read(cFullNet);
    EXPECT_EQ(saved(*net), cFullNet);
    EXPECT_EQ(saved(*board.read(saved(*net))), cFullNet);
    EXPECT_EQ(net->GetID(), 4u);
    EXPECT_EQ(net->GetName(), "CLK");
    EXPECT_FALSE(net->IsInternal());
    EXPECT_EQ(pinIds(*net), (std::vector<unsigned>{9, 10, 11}));
    // Read pins are bound at once and filed with their components; U5 does not exist.
    EXPECT_EQ(board.heldBy("U1"), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(board.heldBy("R1"), (std::vector<std::string>{"2"}));
    EXPECT_FALSE((*net->GetPin(11))->IsBound());
    EXPECT_TRUE(net->GetNetLines().IsCustomOrder());
    EXPECT_EQ(board.ids.GetNetIdGenerator().GetNextID(false), 5u);
    EXPECT_EQ(board.ids.GetPinIdGenerator().GetNextID(false), 12u);
}

TEST_F(NetListTest, WritesNameOnlyWhenNotEmptyPinsAlwaysAndRoutingListsOnlyWhenNotEmpty)
{
    // list read; list written (a list of one word needs no braces: {PINS} is PINS)
    struct Row {
        char const* in;
        char const* out;
    };
    Row const rows[] = {
        {"NET {ID 1} {NAME CLK}", "NET {ID 1} {NAME CLK} {INTERNAL 0} PINS"},
        {"NET {ID 2} {NAME {}} {INTERNAL 1} {PINS}", "NET {ID 2} {INTERNAL 1} PINS"},
        {"NET {ID 3} {INTERNAL true}", "NET {ID 3} {INTERNAL 0} PINS"},
        {"NET {ID 4} {INTERNAL 2}", "NET {ID 4} {INTERNAL 0} PINS"},
        {"NET {ID 5} {NAME {a b}} {INTERNAL 1}", "NET {ID 5} {NAME {a b}} {INTERNAL 1} PINS"},
        // Without "PINS" the routing lists are still read.
        {"NET {ID 6} {TRACES {TRACE {ID 7} {} {WIDTH 0}}}",
         "NET {ID 6} {INTERNAL 0} PINS {TRACES {TRACE {ID 7} {} {WIDTH 0}}}"},
        // A flag without lines is not written; the order is the writer's.
        {"NET {NETLINES {CUSTOM 1}} {VIAS {VIA {ID 1} {POSITION 1 2} {BEGIN_LAYER_NAME A} {END_LAYER_NAME B}}} {ID 7}",
         "NET {ID 7} {INTERNAL 0} PINS {VIAS {VIA {ID 1} {POSITION 1 2} {BEGIN_LAYER_NAME A} {END_LAYER_NAME B}}}"},
        {"NET {ROUTE_TARGETS} {TRACES} {VIAS} {NETLINES} {ID 8}", "NET {ID 8} {INTERNAL 0} PINS"},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.in);
        std::string const out = saved(*board.read(r.in));
        EXPECT_EQ(out, r.out);
        EXPECT_EQ(saved(*board.read(out)), out);
    }
}

TEST_F(NetListTest, AFlagWithoutLinesIsNotSavedSoReloadingKeepsTheFlagHeld)
{
    auto const net = board.read("NET {ID 1} {NAME N}");
    net->GetNetLines().SetCustomOrder(true);
    std::string const text = saved(*net);
    EXPECT_EQ(text, "NET {ID 1} {NAME N} {INTERNAL 0} PINS");
    net->Load(board.ids, board.comps, list(text));
    EXPECT_TRUE(net->GetNetLines().IsCustomOrder());
    EXPECT_FALSE(board.read(text)->GetNetLines().IsCustomOrder());
}

TEST_F(NetListTest, LoadReplacesNamePinsAndRoutingButKeepsTheInternalFlagOnlyWhenRead)
{
    auto const net = board.read(cFullNet);
    auto const oldClk = *net->GetPin(9);
    net->Load(board.ids, board.comps,
              list("NET {ID 4} {INTERNAL 1} {PINS {PIN {ID 9} {COMPONENT_NAME U1} {SIGNAL_NAME CLK}}}"));
    EXPECT_EQ(saved(*net), "NET {ID 4} {INTERNAL 1} {PINS {PIN {ID 9} {COMPONENT_NAME U1} {SIGNAL_NAME CLK}}}");
    // The new pin 9 replaces the old one in U1; pin 10, gone from the net, left R1.
    auto const newClk = *net->GetPin(9);
    EXPECT_NE(newClk.get(), oldClk.get());
    EXPECT_EQ(*board.comp("U1")->GetPin(9), newClk);
    EXPECT_TRUE(board.heldBy("R1").empty());
    // The old pin keeps its binding.
    EXPECT_TRUE(oldClk->IsBound());
}

TEST_F(NetListTest, ARepeatedPinIdentifierKeepsTheFirstPinAndFilesOnlyIt)
{
    auto const net = board.read("NET {ID 1} {PINS {PIN {ID 3} {COMPONENT_NAME U1} {SIGNAL_NAME CLK}} "
                                "{PIN {ID 3} {COMPONENT_NAME R1} {PIN_NUMBER 1}}}");
    EXPECT_EQ(pinIds(*net), (std::vector<unsigned>{3}));
    EXPECT_EQ(boundComp(**net->PinBegin()), "U1");
    EXPECT_EQ(board.heldBy("U1"), (std::vector<std::string>{""}));
    EXPECT_TRUE(board.heldBy("R1").empty());
}

TEST_F(NetListTest, LoadMarksTheNetIdentifierInTheGivenManagerAndThePinsInTheNetsOwn)
{
    auto const net = board.read("NET {ID 1} {NAME N}");
    CIDManager given;
    net->Load(given, board.comps, list("NET {ID 40} {PINS {PIN {ID 90} {COMPONENT_NAME R1} {PIN_NUMBER 1}}}"));
    EXPECT_EQ(given.GetNetIdGenerator().GetNextID(false), 41u);
    EXPECT_EQ(net->GetNetLines().GetParentNetID(), 40u);
    EXPECT_EQ(given.GetPinIdGenerator().GetNextID(false), 1u);
    EXPECT_EQ(board.ids.GetNetIdGenerator().GetNextID(false), 2u);
    EXPECT_EQ(board.ids.GetPinIdGenerator().GetNextID(false), 91u);
}

TEST_F(NetListTest, AFailingLoadKeepsWhatWasReadBeforeTheError)
{
    auto const net = board.read(cFullNet);
    // No identifier: the name and the pins are already gone, the rest stays.
    EXPECT_EQ(errorOf([&] { net->Load(board.ids, board.comps, list("NET {NAME X} {INTERNAL 1}")); }),
              "Bad format: ID missing in NET");
    EXPECT_EQ(net->GetID(), 4u);
    EXPECT_EQ(net->GetName(), "");
    EXPECT_FALSE(net->IsInternal());
    EXPECT_EQ(net->GetPinsCount(), 0u);
    EXPECT_TRUE(board.heldBy("U1").empty());
    EXPECT_EQ(net->GetTraces().GetCount(), 1u);

    // A malformed pin: the pins before it are read and bound, the routing lists
    // are not reached.
    EXPECT_EQ(errorOf([&] {
                  net->Load(board.ids, board.comps,
                            list("NET {ID 5} {NAME Y} {PINS {PIN {ID 20} {COMPONENT_NAME U1} {SIGNAL_NAME DATA}} "
                                 "{PIN {COMPONENT_NAME R1}}} {TRACES}"));
              }),
              "Bad format: ID missing in PIN");
    EXPECT_EQ(net->GetID(), 5u);
    EXPECT_EQ(net->GetName(), "Y");
    EXPECT_EQ(pinIds(*net), (std::vector<unsigned>{20}));
    EXPECT_EQ(*board.comp("U1")->PinBegin(), *net->PinBegin());
    EXPECT_EQ(net->GetTraces().GetCount(), 1u);

    // A malformed route target: traces and vias are replaced, the net lines not.
    EXPECT_EQ(errorOf([&] {
                  net->Load(board.ids, board.comps,
                            list("NET {ID 5} {TRACES} {ROUTE_TARGETS {ROUTE_TARGET {ID 1} {NAME T} {LAYER L} "
                                 "{CONNECTED_REF_DES U1} {CONNECTED_PIN_NUMBER 1} {POSITION 1}}}"));
              }),
              "Bad format: POSITION doesn't have two elements for ROUTE TARGET");
    EXPECT_EQ(net->GetTraces().GetCount(), 0u);
    EXPECT_EQ(net->GetVias().GetCount(), 0u);
    EXPECT_EQ(net->GetNetLines().GetNetLineCount(), 1u);
}

class NetPinsTest : public ::testing::Test {
protected:
    NetPinsTest() { net.RegisterBeforeChange(&observer); }

    SBoard board;
    CNet net{board.nm, board.ids, board.comps, "N"};
    Log log;
    CProbe<CNet> observer{log, "net", contents};
};

TEST_F(NetPinsTest, AddPinAnnouncesFirstAndGivesAnUnboundPinThatBindPinsFiles)
{
    auto const pin = net.AddPin("U1", "CLK", "CLK_IN", "A1");
    EXPECT_EQ(log, (Log{"net:1 pins=0 traces=0"}));
    EXPECT_EQ(pin->GetPinName(), "CLK_IN");
    EXPECT_EQ(pin->GetPinNumber(), "A1");
    EXPECT_EQ(pin->GetParentNetName(), "N");
    EXPECT_FALSE(pin->IsBound());
    EXPECT_TRUE(board.heldBy("U1").empty());
    EXPECT_EQ(*net.GetPin(pin->GetID()), pin);

    net.BindPins(true);
    EXPECT_EQ(boundNumber(*pin), "A1");
    EXPECT_EQ(*board.comp("U1")->GetPin(pin->GetID()), pin);
    // Binding tells nobody.
    net.BindPins(false);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(NetPinsTest, BindPinsTrueRefilesBoundPinsAndFalseBindsEveryPinAnew)
{
    auto const clk = net.AddPin("U1", "CLK", "", "A1");
    auto const one = net.AddPin("R1", "", "", "1");
    net.BindPins(true);
    board.comp("U1")->RemovePin(clk->GetID());
    clk->SetSignalName("DATA");

    // Bound pins are not bound again, only filed again.
    net.BindPins(true);
    EXPECT_EQ(boundNumber(*clk), "A1");
    EXPECT_EQ(board.heldBy("U1"), (std::vector<std::string>{"A1"}));

    // Every pin anew from its names.
    net.BindPins(false);
    EXPECT_EQ(boundNumber(*clk), "A2");
    EXPECT_EQ(board.heldBy("U1"), (std::vector<std::string>{"A1"}));  // the pin's number is still A1
    EXPECT_EQ(*board.comp("U1")->GetPin(clk->GetID()), clk);

    // A component that no longer carries the name: the binding stays and the
    // pin is not filed again.
    board.rename("R1", "R9");
    board.comp("R9")->RemovePin(one->GetID());
    net.BindPins(false);
    EXPECT_TRUE(one->IsBound());
    EXPECT_EQ(boundComp(*one), "R9");
    EXPECT_TRUE(board.heldBy("R9").empty());
}

TEST_F(NetPinsTest, RemovePinAnnouncesTakesTheBoundPinOffItsComponentAndLeavesItsBinding)
{
    auto const clk = net.AddPin("U1", "CLK", "", "A1");
    auto const loose = net.AddPin("U8", "CLK", "", "A1");
    net.BindPins(false);
    log.clear();

    net.RemovePin(loose->GetID() + 1);
    EXPECT_TRUE(log.empty());
    net.RemovePin(clk->GetID());
    net.RemovePin(clk->GetID());
    net.RemovePin(loose->GetID());
    EXPECT_EQ(log, (Log{"net:1 pins=2 traces=0", "net:1 pins=1 traces=0"}));
    EXPECT_EQ(net.GetPinsCount(), 0u);
    EXPECT_TRUE(board.heldBy("U1").empty());
    EXPECT_TRUE(clk->IsBound());
    EXPECT_EQ(clk->GetParentNetName(), "N");
}

class NetCopyTest : public ::testing::Test {
protected:
    SBoard org;
    SBoard scenario;
};

TEST_F(NetCopyTest, ACopyKeepsIdentifiersAndRoutingAndBindsItsPinsToItsOwnComponents)
{
    auto const source = org.read(cFullNet);
    Log log;
    CProbe<CNet> observer(log, "org");
    source->RegisterBeforeChange(&observer);

    CNet const copy(scenario.nm, scenario.ids, scenario.comps, *source);
    EXPECT_EQ(saved(copy), cFullNet);
    EXPECT_EQ(scenario.ids.GetNetIdGenerator().GetNextID(false), 5u);
    EXPECT_EQ(scenario.ids.GetPinIdGenerator().GetNextID(false), 12u);
    auto const clk = *copy.GetPin(9);
    EXPECT_EQ(clk->GetComp(), scenario.comp("U1"));
    EXPECT_EQ(*scenario.comp("U1")->GetPin(9), clk);
    EXPECT_NE(*org.comp("U1")->GetPin(9), clk);
    EXPECT_EQ(clk->GetParentNetID(), 4u);
    EXPECT_EQ(copy.GetNetLines().GetParentNetID(), 4u);

    // The copy is a net of its own: its changes reach neither the source nor
    // the source's observers.
    clk->SetSignalName("DATA");
    const_cast<CNet&>(copy).GetTraces().RemoveTrace(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ((*source->GetPin(9))->GetSignalName(), "CLK");
    EXPECT_EQ(source->GetTraces().GetCount(), 1u);
}

}  // namespace
}  // namespace net_test
}  // namespace db
}  // namespace vek
