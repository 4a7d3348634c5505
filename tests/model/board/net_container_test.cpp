// The net container: its list, its announcements and their order, the name
// index and its rules, removal of nets with their pins, copies into another
// database, and what stays after a failing read.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net_fixture.h"

namespace vek {
namespace db {
namespace net_test {
namespace {

// The rest is appended directly after the name, so a caller starts it with its own space, as in "
// {INTERNAL 0} PINS".
std::string netText(unsigned id, std::string const& name, std::string const& rest = "")
{
    return "{NET {ID " + std::to_string(id) + "} {NAME " + name + "}" + rest + "}";
}

// A section holding the "NETS" list.
tcl::CObject section(std::string const& nets) { return list("LAYOUT {" + nets + "}"); }

class NetContainerTest : public ::testing::Test {
protected:
    // The probes are registered before any net exists, so the log covers a test from its first net
    // on. Tests clear it to look at a single step.
    NetContainerTest()
    {
        nets.RegisterAddNet(&added);
        nets.RegisterBeforeDeleteNet(&deleted);
    }

    // The identifier GetNet(name) answers, 0 for NetEnd().
    unsigned named(std::string const& name) const
    {
        // nets is a reference, so it stays non-const even in this const method; as_const is what
        // selects the const overload of GetNet.
        auto const it = std::as_const(nets).GetNet(name);
        return it == nets.NetEnd() ? 0u : static_cast<unsigned>((*it)->GetID());
    }
    std::vector<unsigned> held() const
    {
        std::vector<unsigned> out;
        for (auto it = nets.NetBegin(); it != nets.NetEnd(); ++it)
            out.push_back((*it)->GetID());
        return out;
    }
    // Whether the container holds the net at the moment it is announced.
    std::string in(CNet const& net) const { return nets.GetNet(net.GetID()) != nets.NetEnd() ? "in" : "out"; }

    SBoard board;
    // Members are initialized in the order they stand: this reference needs board, and both probes
    // need log.
    CNetContainer& nets = board.nets;
    Log log;
    // Both probes ask the container whether it holds the net. The tests expect "in" for both: a
    // net is announced after it was inserted, and before it is taken out.
    CProbe<CNet> added{log, "add", [this](CNet const& n) { return in(n); }};
    CProbe<CNet> deleted{log, "delete", [this](CNet const& n) { return in(n) + " " + contents(n); }};
};

// The text lists net 7 before net 3, but saving writes 3 first. After that the text is stable:
// loading what was saved and saving again changes nothing, and R1 still holds its one pin once.
TEST_F(NetContainerTest, SaveLoadSaveGivesTheSameTextInIdentifierOrder)
{
    EXPECT_TRUE(nets.GetSaveRepresentation().empty());
    std::string const text = "NETS " + netText(7, "B", " {INTERNAL 0} PINS") +
                             " {NET {ID 3} {INTERNAL 1} {PINS {PIN {ID 1} {COMPONENT_NAME R1} {PIN_NUMBER 2}}}}";
    nets.Load(section(text));
    std::string const saved = nets.GetSaveRepresentation().StringGet();
    EXPECT_EQ(saved, "NETS {NET {ID 3} {INTERNAL 1} {PINS {PIN {ID 1} {COMPONENT_NAME R1} {PIN_NUMBER 2}}}} " +
                         netText(7, "B", " {INTERNAL 0} PINS"));
    nets.Load(section(saved));
    EXPECT_EQ(nets.GetSaveRepresentation().StringGet(), saved);
    EXPECT_EQ(held(), (std::vector<unsigned>{3, 7}));
    EXPECT_EQ(board.heldBy("R1"), (std::vector<std::string>{"2"}));
}

TEST_F(NetContainerTest, LoadAnnouncesEveryNetItDropsThenEveryNetItReads)
{
    // Additions are announced in the order of the text, 2 then 1, whereas the deletions below
    // follow the identifiers, 1 then 2.
    nets.Load(section("NETS " + netText(2, "A") + " " + netText(1, "B")));
    EXPECT_EQ(log, (Log{"add:2 in", "add:1 in"}));
    log.clear();
    // A repeated identifier keeps the first net and is not announced.
    nets.Load(section("NETS " + netText(5, "C") + " " + netText(5, "D")));
    EXPECT_EQ(log, (Log{"delete:1 in pins=0 traces=0", "delete:2 in pins=0 traces=0", "add:5 in"}));
    EXPECT_EQ(named("C"), 5u);
    EXPECT_EQ(named("D"), 0u);
    // Reading identifier 5 moves the generator past it, so a net added later cannot collide with a
    // loaded one.
    EXPECT_EQ(board.ids.GetNetIdGenerator().GetNextID(false), 6u);
    log.clear();
    // Without "NETS" the container ends empty.
    nets.Load(list("LAYOUT {COMPONENTS}"));
    EXPECT_EQ(log, (Log{"delete:5 in pins=0 traces=0"}));
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(named("C"), 0u);
}

TEST_F(NetContainerTest, NamesAreLookedUpExactlyAndOnlyForNamedNets)
{
    auto const clk = nets.AddNet("CLK");
    EXPECT_EQ(log, (Log{"add:1 in"}));
    // A name already in use is refused with a null pointer. Nothing is announced and no identifier
    // is spent: the next one is still 2, and "clk" receives it.
    EXPECT_EQ(nets.AddNet("CLK"), nullptr);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(board.ids.GetNetIdGenerator().GetNextID(false), 2u);
    auto const lower = nets.AddNet("clk");
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(named("CLK"), 1u);
    EXPECT_EQ(named("clk"), 2u);
    EXPECT_EQ(named("Clk"), 0u);

    auto const i1 = nets.AddInternalNet();
    auto const i2 = nets.AddInternalNet();
    EXPECT_TRUE(i1->IsInternal() && i2->IsInternal());
    EXPECT_EQ(i1->GetName(), "");
    // Internal nets are kept out of the name index, so the empty name finds nothing although two
    // nets have it.
    EXPECT_EQ(named(""), 0u);
    EXPECT_EQ(log, (Log{"add:1 in", "add:2 in", "add:3 in", "add:4 in"}));

    // An internal net read with a name is not reachable by it.
    nets.Load(section("NETS {NET {ID 1} {NAME CLK} {INTERNAL 1}} " + netText(2, "DATA")));
    EXPECT_EQ(named("CLK"), 0u);
    EXPECT_EQ(named("DATA"), 2u);
    // Since the internal net does not occupy "CLK", an ordinary net may still take that name.
    auto const named3 = nets.AddNet("CLK");
    ASSERT_NE(named3, nullptr);
    EXPECT_EQ(named("CLK"), named3->GetID());
}

// Removing either net named "N" drops the index entry, even when the removed one is 9 and the
// entry pointed to 4. The other net stays in the container but is no longer found by name.
TEST_F(NetContainerTest, OfNetsSharingANameTheLowestIdentifierIsFoundUntilOneOfThemIsRemoved)
{
    for (unsigned removed : {4u, 9u}) {
        SCOPED_TRACE(removed);
        nets.Load(section("NETS " + netText(9, "N") + " " + netText(4, "N") + " " + netText(6, "M")));
        EXPECT_EQ(named("N"), 4u);
        nets.RemoveNet(removed);
        EXPECT_EQ(named("N"), 0u);
        EXPECT_EQ(named("M"), 6u);
    }
    // LoadNet leaves an entry that names a held net alone, and tells nobody.
    log.clear();
    // Net 2 has the lower identifier, yet "M" keeps leading to net 6: the lowest-identifier rule
    // holds for a whole Load, not for a single LoadNet.
    auto const loaded = nets.LoadNet(list("NET {ID 2} {NAME M}"));
    EXPECT_EQ(named("M"), 6u);
    auto const fresh = nets.LoadNet(list("NET {ID 3} {NAME Q}"));
    EXPECT_EQ(named("Q"), 3u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(held(), (std::vector<unsigned>{2, 3, 4, 6}));
}

// The deletion is announced first, while the net still has its three pins. Then the pins go one at
// a time with a change announced before each, so the counts seen are 3, 2 and 1.
TEST_F(NetContainerTest, RemovingANetAnnouncesItWholeThenEachPinChangeAndFreesItsComponents)
{
    auto const net = nets.AddNet("N");
    net->AddPin("U1", "CLK", "", "A1");
    net->AddPin("U2", "EN", "", "P2");
    net->AddPin("R1", "", "", "1");
    nets.BindAllNetPins(true);
    ASSERT_EQ(board.heldBy("U2"), (std::vector<std::string>{"P2"}));
    CProbe<CNet> changed(log, "change", [this](CNet const& n) { return in(n) + " " + contents(n); });
    net->RegisterBeforeChange(&changed);
    log.clear();

    // An identifier that no net has is ignored without any announcement.
    nets.RemoveNet(net->GetID() + 1);
    EXPECT_TRUE(log.empty());
    nets.RemoveNet(net->GetID());
    EXPECT_EQ(log, (Log{"delete:1 in pins=3 traces=0", "change:1 in pins=3 traces=0", "change:1 in pins=2 traces=0",
                        "change:1 in pins=1 traces=0"}));
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(named("N"), 0u);
    for (char const* refDes : {"U1", "U2", "R1"})
        EXPECT_TRUE(board.heldBy(refDes).empty());
}

// Nets are read as 8 then 2 but removed as 2 then 8. The name index is emptied with them.
TEST_F(NetContainerTest, RemoveAllNetsRemovesEachInIdentifierOrder)
{
    nets.Load(section("NETS " + netText(8, "A") + " " + netText(2, "B")));
    log.clear();
    nets.RemoveAllNets();
    EXPECT_EQ(log, (Log{"delete:2 in pins=0 traces=0", "delete:8 in pins=0 traces=0"}));
    EXPECT_EQ(named("A"), 0u);
    EXPECT_TRUE(nets.GetSaveRepresentation().empty());
}

TEST_F(NetContainerTest, BindAllNetPinsBindsEveryNetAndTellsNobody)
{
    auto const a = nets.AddNet("A");
    auto const b = nets.AddInternalNet();
    auto const clk = a->AddPin("U1", "CLK", "", "A1");
    auto const rst = b->AddPin("U1", "", "", "D1");
    log.clear();
    nets.BindAllNetPins(true);
    EXPECT_EQ(boundNumber(*clk), "A1");
    EXPECT_EQ(boundNumber(*rst), "D1");
    EXPECT_EQ(board.heldBy("U1"), (std::vector<std::string>{"A1", "D1"}));
    // With the signal now "DATA", binding again moves the pin from A1 to A2, the FPGA pin type
    // that carries that signal.
    clk->SetSignalName("DATA");
    log.clear();
    nets.BindAllNetPins(false);
    EXPECT_EQ(boundNumber(*clk), "A2");
    nets.UpdateBranches();
    EXPECT_TRUE(log.empty());
}

// Net 1 is replaced by a net with the same identifier but another pin. If the old pin were not
// released, R1 would hold both "1" and "2".
TEST_F(NetContainerTest, LoadingTakesTheOldPinsOffTheirComponents)
{
    nets.Load(section("NETS " + netText(1, "A", " {PINS {PIN {ID 1} {COMPONENT_NAME R1} {PIN_NUMBER 1}}}")));
    ASSERT_EQ(board.heldBy("R1"), (std::vector<std::string>{"1"}));
    nets.Load(section("NETS " + netText(1, "A", " {PINS {PIN {ID 2} {COMPONENT_NAME R1} {PIN_NUMBER 2}}}")));
    EXPECT_EQ(board.heldBy("R1"), (std::vector<std::string>{"2"}));
}

TEST_F(NetContainerTest, AFailingLoadKeepsTheNetsReadBeforeAndFindsThemByName)
{
    nets.Load(section("NETS " + netText(1, "OLD") + " " + netText(2, "GONE")));
    log.clear();
    // The second net has no identifier, so reading stops there: net 1 is complete and net 3 is
    // never reached.
    std::string const broken = "NETS " + netText(1, "NEW") + " {NET {NAME X}} " + netText(3, "LATE");
    EXPECT_EQ(errorOf([&] { nets.Load(section(broken)); }),
              "Bad format: ID missing in NET");
    // The old nets were dropped before reading began, so the failure does not bring them back. The
    // name index covers what was read until then.
    EXPECT_EQ(log, (Log{"delete:1 in pins=0 traces=0", "delete:2 in pins=0 traces=0", "add:1 in"}));
    EXPECT_EQ(held(), (std::vector<unsigned>{1}));
    EXPECT_EQ(named("NEW"), 1u);
    EXPECT_EQ(named("OLD"), 0u);
    EXPECT_EQ(named("GONE"), 0u);
}

// The net is reloaded through its own Load, not through the container. The lookup must still not
// answer net 1 for "OLD", and the name must be free for a new net, which gets identifier 2.
TEST_F(NetContainerTest, ANetReloadedUnderAnotherNameIsNotFoundUnderTheOldOne)
{
    auto const net = nets.AddNet("OLD");
    net->Load(board.ids, board.comps, list("NET {ID 1} {NAME NEW}"));
    EXPECT_EQ(named("OLD"), 0u);
    EXPECT_NE(nets.AddNet("OLD"), nullptr);
    EXPECT_EQ(named("OLD"), 2u);
}

// Copies keep their identifiers and arrive in identifier order, 2 then 5, although the source text
// lists 5 first. The copied pin must bind to U1 of this board, while U1 of the source board keeps
// its own pin.
TEST_F(NetContainerTest, LoadingFromAnotherContainerCopiesEveryNetBoundToThisContainersComponents)
{
    SBoard org;
    org.nets.Load(section("NETS " + netText(5, "A", " {PINS {PIN {ID 3} {COMPONENT_NAME U1} {SIGNAL_NAME CLK}}}") +
                       " {NET {ID 2} {INTERNAL 1}}"));
    nets.AddNet("X");
    log.clear();
    nets.Load(org.nets);
    EXPECT_EQ(log, (Log{"delete:1 in pins=0 traces=0", "add:2 in", "add:5 in"}));
    EXPECT_EQ(nets.GetSaveRepresentation().StringGet(), org.nets.GetSaveRepresentation().StringGet());
    EXPECT_EQ(named("A"), 5u);
    EXPECT_EQ(named("X"), 0u);
    auto const pin = *(*nets.GetNet(5))->PinBegin();
    EXPECT_EQ(pin->GetComp(), board.comp("U1"));
    EXPECT_EQ(*board.comp("U1")->PinBegin(), pin);
    EXPECT_NE(*org.comp("U1")->PinBegin(), pin);
    EXPECT_EQ(board.ids.GetNetIdGenerator().GetNextID(false), 6u);

    // From itself: the same nets again, as new copies.
    auto const before = *nets.GetNet(5);
    // Here the source is also the target, so its nets must survive long enough to be copied
    // although loading drops the ones held.
    nets.Load(nets);
    EXPECT_EQ(held(), (std::vector<unsigned>{2, 5}));
    EXPECT_NE(*nets.GetNet(5), before);
    EXPECT_EQ(*board.comp("U1")->PinBegin(), *(*nets.GetNet(5))->PinBegin());
}

}  // namespace
}  // namespace net_test
}  // namespace db
}  // namespace vek
