// Net pins: their list, their setters, and the rules that bind them to a
// component and a pin type, in the order the rules are tested.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net_fixture.h"

namespace vek {
namespace db {
namespace net_test {
namespace {

class PinBindTest : public ::testing::Test {
protected:
    SBoard board;
};

TEST_F(PinBindTest, FollowsTheComponentThenTheSignalThenThePinNumber)
{
    // net name ("" for an internal net), component, signal, pin number;
    // Bind's answer, the pin type's number and the component recorded afterwards
    struct Row {
        char const* net;
        char const* comp;
        char const* signal;
        char const* number;
        bool bound;
        char const* pinType;
        char const* recorded;
    };
    Row const rows[] = {
        {"N", "U1", "clk", "ZZ", true, "A1", "U1"},           // one signal match, any case; number unused
        {"N", "U1", "CLK", "A2", true, "A1", "U1"},           // the signal wins over the number
        {"N", "U1", "DUP", "A2", true, "A2", "U1"},           // ambiguous signal: by number
        {"N", "U1", "DUP", "ZZ", false, "-", "U1"},           // ambiguous, no such number
        {"N", "U1", "NOPE", "A2", false, "-", "U1"},          // named net, not a library part: no fallback
        {"X(Net0)", "U1", "NOPE", "A2", true, "A2", "U1"},    // "(Net0)" at the end
        {"(Net0)Y", "U1", "NOPE", "A2", true, "A2", "U1"},    // or anywhere
        {"X(net0)", "U1", "NOPE", "A2", false, "-", "U1"},    // only with its own letter case
        {"X(NET0)", "U1", "NOPE", "A2", false, "-", "U1"},
        {"X(Net0)", "U1", "NOPE", "a2", true, "A2", "U1"},    // numbers compare without case
        {"", "U1", "NOPE", "D1", true, "D1", "U1"},           // an internal net falls back
        {"", "U1", "", "C2", true, "C2", "U1"},               // two empty signals: ambiguous, by number
        {"N", "U1", "", "C2", true, "C2", "U1"},              // ... whatever the net
        {"N", "U2", "", "P2", true, "P1", "U2"},              // one empty signal: that pin type
        {"N", "U2", "NOPE", "P2", false, "-", "U2"},
        {"N", "R1", "NOPE", "2", true, "2", "R1"},            // a library part falls back
        {"N", "R1", "NOPE", "3", false, "-", "R1"},
        {"N", "u1", "CLK", "A1", false, "-", "-"},            // reference designators compare with case
        {"N", "", "CLK", "A1", false, "-", "-"},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.net) + " " + r.comp + " " + r.signal + " " + r.number);
        CNet net = *r.net ? CNet(board.nm, board.ids, board.comps, r.net) : CNet(board.nm, board.ids, board.comps);
        auto const pin = net.AddPin(r.comp, r.signal, "", r.number);
        EXPECT_EQ(pin->Bind(board.comps), r.bound);
        EXPECT_EQ(pin->IsBound(), r.bound);
        EXPECT_EQ(boundNumber(*pin), r.pinType);
        EXPECT_EQ(boundComp(*pin), r.recorded);
        // Bind files the pin nowhere.
        for (char const* refDes : {"U1", "U2", "R1"})
            EXPECT_TRUE(board.heldBy(refDes).empty());
    }
}

TEST_F(PinBindTest, AFailedBindingKeepsWhatItHadAlreadyRecorded)
{
    CNet net(board.nm, board.ids, board.comps, "N");
    auto const pin = net.AddPin("U1", "CLK", "", "A1");
    ASSERT_TRUE(pin->Bind(board.comps));
    auto const clk = pin->GetPinType();

    // The signal no longer matches: the component is recorded again, the old
    // pin type stays, and the pin still counts as bound.
    pin->SetSignalName("NOPE");
    EXPECT_FALSE(pin->Bind(board.comps));
    EXPECT_EQ(pin->GetPinType(), clk);
    EXPECT_TRUE(pin->IsBound());

    // U1 becomes U7 and U2 becomes U1: the component found is recorded before
    // its type fails, and the pin type of the other type stays beside it.
    auto const formerU2 = board.comp("U2");
    board.rename("U1", "U7");
    board.rename("U2", "U1");
    EXPECT_FALSE(pin->Bind(board.comps));
    EXPECT_EQ(pin->GetComp(), formerU2);
    EXPECT_EQ(pin->GetPinType(), clk);
    EXPECT_TRUE(pin->IsBound());

    // No component carries the name: nothing changes.
    board.rename("U1", "U9");
    EXPECT_FALSE(pin->Bind(board.comps));
    EXPECT_EQ(pin->GetComp(), formerU2);
    EXPECT_EQ(pin->GetPinType(), clk);
}

class PinListTest : public ::testing::Test {
protected:
    SBoard board;
    CNet net{board.nm, board.ids, board.comps, "N"};
    CPin read(std::string const& text) { return CPin(net, board.nm, board.ids, board.comps, list(text)); }
};

TEST_F(PinListTest, WritesTheComponentNameAlwaysAndTheOtherTextsWhenNotEmpty)
{
    // list read; list written
    struct Row {
        char const* in;
        char const* out;
    };
    Row const rows[] = {
        {"PIN {ID 9} {COMPONENT_NAME U1} {SIGNAL_NAME CLK} {PIN_NUMBER A7} {PIN_NAME CLK_IN}",
         "PIN {ID 9} {COMPONENT_NAME U1} {SIGNAL_NAME CLK} {PIN_NUMBER A7} {PIN_NAME CLK_IN}"},
        {"PIN {PIN_NAME {a b}} {PIN_NUMBER 3} {COMPONENT_NAME R1} {ID 4}",
         "PIN {ID 4} {COMPONENT_NAME R1} {PIN_NUMBER 3} {PIN_NAME {a b}}"},
        {"PIN {ID 5} {COMPONENT_NAME {}} {SIGNAL_NAME {}} {PIN_NUMBER {}} {PIN_NAME {}}",
         "PIN {ID 5} {COMPONENT_NAME {}}"},
        {"PIN {ID 6}", "PIN {ID 6} {COMPONENT_NAME {}}"},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.in);
        CPin const pin = read(r.in);
        EXPECT_EQ(pin.GetSaveRepresentation().StringGet(), r.out);
        EXPECT_EQ(read(r.out).GetSaveRepresentation().StringGet(), r.out);
        EXPECT_FALSE(pin.IsBound());
        EXPECT_EQ(pin.GetComp(), nullptr);
    }
    EXPECT_EQ(board.ids.GetPinIdGenerator().GetNextID(false), 10u);
}

TEST_F(PinListTest, WithoutIdentifierReadingFails)
{
    EXPECT_EQ(errorOf([&] { read("PIN {COMPONENT_NAME U1}"); }), "Bad format: ID missing in PIN");
}

TEST_F(PinListTest, ACopyKeepsIdentifierAndTextsButNotTheBindingNorTheObservers)
{
    auto const pin = net.AddPin("U1", "CLK", "CLK_IN", "A1");
    ASSERT_TRUE(pin->Bind(board.comps));
    Log log;
    CProbe<CPin> observer(log, "pin");
    pin->RegisterBeforeChange(&observer);

    SBoard other;
    CNet otherNet(other.nm, other.ids, other.comps, "N");
    CPin copy(otherNet, other.nm, other.ids, other.comps, *pin);
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), pin->GetSaveRepresentation().StringGet());
    EXPECT_EQ(copy, *pin);
    EXPECT_FALSE(copy.IsBound());
    EXPECT_EQ(copy.GetComp(), nullptr);
    EXPECT_EQ(other.ids.GetPinIdGenerator().GetNextID(false), pin->GetID() + 1);
    EXPECT_EQ(copy.GetParentNetID(), otherNet.GetID());
    copy.SetSignalName("DATA");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pin->GetSignalName(), "CLK");
}

TEST_F(PinListTest, SettersAnnounceTheOldStateAndLeaveTheBindingAlone)
{
    auto const pin = net.AddPin("U1", "CLK", "", "A1");
    ASSERT_TRUE(pin->Bind(board.comps));
    Log log;
    CProbe<CPin> observer(log, "pin", [](CPin const& p) { return p.GetSignalName() + "/" + p.GetPinNumber(); });
    pin->RegisterBeforeChange(&observer);
    pin->SetSignalName("DATA");
    pin->SetPinNumber("A2");
    pin->SetPinNumber("A2");
    EXPECT_EQ(log, (Log{"pin:1 CLK/A1", "pin:1 DATA/A1", "pin:1 DATA/A2"}));
    EXPECT_EQ(boundNumber(*pin), "A1");
    EXPECT_TRUE(pin->IsBound());
}

TEST_F(PinListTest, UnbindTakesThePinOffItsComponentAndForgetsBoth)
{
    auto const pin = net.AddPin("U1", "CLK", "", "A1");
    net.BindPins(false);
    ASSERT_EQ(board.heldBy("U1"), (std::vector<std::string>{"A1"}));
    pin->Unbind();
    EXPECT_TRUE(board.heldBy("U1").empty());
    EXPECT_FALSE(pin->IsBound());
    EXPECT_EQ(pin->GetComp(), nullptr);
    EXPECT_EQ(pin->GetPinType(), nullptr);
    // Nothing bound: nothing happens.
    pin->Unbind();
    EXPECT_EQ(net.GetPinsCount(), 1u);
}

TEST_F(PinListTest, APinKnowsItsNetOnlyWhileTheNetExists)
{
    boost::shared_ptr<CPin> pin;
    {
        CNet named(board.nm, board.ids, board.comps, "X(Net0)");
        pin = named.AddPin("U1", "NOPE", "", "A2");
        EXPECT_EQ(pin->GetParentNetName(), "X(Net0)");
        EXPECT_EQ(pin->GetParentNetID(), named.GetID());
    }
    EXPECT_EQ(pin->GetParentNetName(), "");
    EXPECT_EQ(pin->GetParentNetID(), 0u);
    // Without its net the pin has no "(Net0)" to fall back on; changing it is safe.
    EXPECT_FALSE(pin->Bind(board.comps));
    pin->SetSignalName("CLK");
    EXPECT_TRUE(pin->Bind(board.comps));
}

TEST_F(PinListTest, APinDoesNotKeepItsComponentAlive)
{
    auto const pin = net.AddPin("R1", "", "", "1");
    net.BindPins(false);
    ASSERT_TRUE(pin->IsBound());
    board.comps.RemoveComp(board.comp("R1")->GetID());
    EXPECT_FALSE(pin->IsBound());
    EXPECT_EQ(pin->GetComp(), nullptr);
    pin->Unbind();
    EXPECT_EQ(pin->GetPinType(), nullptr);
}

}  // namespace
}  // namespace net_test
}  // namespace db
}  // namespace vek
