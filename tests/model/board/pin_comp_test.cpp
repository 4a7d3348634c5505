// A component and the net pins bound to it: filing, the lookups by number
// and by signal, and the unbinding that a new component type causes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net_fixture.h"

namespace vek {
namespace db {
namespace net_test {
namespace {

class PinCompTest : public ::testing::Test {
protected:
    PinCompTest()
    {
        clk = net.AddPin("U1", "CLK", "", "A1");
        data = net.AddPin("U1", "DATA", "", "a2");
        rst = other.AddPin("U1", "RST", "", "D1");
        net.BindPins(false);
        other.BindPins(false);
    }
    // The identifier found, 0 for none.
    template <class It>
    unsigned found(It it)
    {
        return it == u1->PinEnd() ? 0u : static_cast<unsigned>((*it)->GetID());
    }

    SBoard board;
    boost::shared_ptr<CComp> u1 = board.comp("U1");
    CNet net{board.nm, board.ids, board.comps, "N"};
    CNet other{board.nm, board.ids, board.comps, "M"};
    boost::shared_ptr<CPin> clk, data, rst;
};

TEST_F(PinCompTest, BoundPinsOfEveryNetAreFiledWithTheirComponentInIdentifierOrder)
{
    EXPECT_EQ(board.heldBy("U1"), (std::vector<std::string>{"A1", "a2", "D1"}));
    EXPECT_EQ(*u1->GetPin(rst->GetID()), rst);
    // Filing again under the same identifier replaces; an empty pointer is ignored.
    CPin const copy(net, board.nm, board.ids, board.comps, *clk);
    auto const twin = boost::make_shared<CPin>(copy);
    u1->AddPin(twin);
    u1->AddPin(boost::shared_ptr<CPin>());
    EXPECT_EQ(*u1->GetPin(clk->GetID()), twin);
    EXPECT_EQ(board.heldBy("U1").size(), 3u);
}

TEST_F(PinCompTest, NumbersAreFoundWithoutCaseAndSignalsWithCase)
{
    // text, pin found by number, pin found by signal (0: none)
    struct Row {
        char const* text;
        unsigned byNumber, bySignal;
    };
    CComp const& held = *u1;
    for (Row const& r : {Row{"a1", clk->GetID(), 0}, Row{"A2", data->GetID(), 0}, Row{"CLK", 0, clk->GetID()},
                         Row{"clk", 0, 0}, Row{"RST", 0, rst->GetID()}, Row{"", 0, 0}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(found(u1->FindPinByNumber(r.text)), r.byNumber);
        EXPECT_EQ(found(held.FindPinByNumber(r.text)), r.byNumber);
        EXPECT_EQ(found(u1->FindPinBySignal(r.text)), r.bySignal);
        EXPECT_EQ(found(held.FindPinBySignal(r.text)), r.bySignal);
    }
}

TEST_F(PinCompTest, ANewComponentTypeUnbindsEveryPinItHeldAndTheNetsKeepThem)
{
    u1->SetCompType(board.single);
    EXPECT_EQ(u1->PinBegin(), u1->PinEnd());
    for (auto const& pin : {clk, data, rst}) {
        EXPECT_FALSE(pin->IsBound());
        EXPECT_EQ(pin->GetComp(), nullptr);
        EXPECT_EQ(pin->GetPinType(), nullptr);
    }
    EXPECT_EQ(net.GetPinsCount(), 2u);
    // Binding again finds the new type's pin types: none carries CLK or DATA,
    // the net is named, the type is not a library part.
    net.BindPins(true);
    EXPECT_FALSE(clk->IsBound());
    EXPECT_EQ(boundComp(*clk), "U1");
    u1->SetCompType(board.fpga);
    net.BindPins(true);
    EXPECT_EQ(board.heldBy("U1"), (std::vector<std::string>{"A1", "a2"}));
}

}  // namespace
}  // namespace net_test
}  // namespace db
}  // namespace vek
