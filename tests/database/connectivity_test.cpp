/*
 * Tests which board layer a pin lies on, given its mounting side and its component's layer, and
 * how pins that no net uses get internal nets of their own. Each test starts from a newly built
 * database, adds the nets it needs and then calls the functions under test. Generated nets are
 * told from a test's own by identifier: nextNetId is read just before the generator runs, and
 * netsFrom then lists only what came after. The nets are compared as text, so binding, order and
 * names are checked together.
 */
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>

#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/connectivity.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/pin.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>

namespace {

using namespace vek::db;

// A database with four layers and, in its loaded copies, the FPGA type with
// pin types A1 (MOUNT), A2 (OPPOSITE), B1 (MOUNT) placed as U1 and U2, and
// the library part RES with pins 1 and 2 placed as R1.
class ConnectivityDatabase : public ::testing::Test {
public:
    void SetUp() override
    {
        db.SetNumberOfLayers(4);
        fpga = db.GetCompTypesOrg().AddCompType(true, "FPGA", "PN", CShape(), false);
        fpga->AddPinType("A1", "PA1", "CLK", CShape(), CPinType::MOUNT, CPinType::PIN_SMD, false);
        fpga->AddPinType("A2", "PA2", "DATA", CShape(), CPinType::OPPOSITE, CPinType::PIN_SMD, false);
        fpga->AddPinType("B1", "PB1", "RST", CShape(), CPinType::MOUNT, CPinType::PIN_THROUGH, false);
        auto const res = db.GetCompTypesOrg().AddCompType(false, "RES", "PN", CShape(), false);
        res->AddPinType("1", "P1", "", CShape(), CPinType::MOUNT, CPinType::PIN_SMD, false);
        res->AddPinType("2", "P2", "", CShape(), CPinType::OPPOSITE, CPinType::PIN_SMD, false);
        // U1, U2, R1 is also the order in which UnusedPinsGetInternalNets expects the generated
        // nets, so reordering the placements changes that test.
        for (auto const& c : {std::make_pair(fpga, "U1"), std::make_pair(fpga, "U2"), std::make_pair(res, "R1")})
            db.GetCompsOrg().AddComp(c.first, cpp::CPoint(0, 0), 0, "LYR_1", false, c.second, "PN", true, false);
    }
    boost::shared_ptr<const CPinType> pinType(std::string const& number) const
    {
        // The result is dereferenced without a check, so number must be one of the FPGA's own: A1,
        // A2 or B1.
        return *fpga->FindPinTypeByNumber(number);
    }
    // "refdes/number name signal bound-number internal" for each pin of each
    // net from the given identifier on, in the container's order.
    std::vector<std::string> netsFrom(unsigned firstId) const
    {
        std::vector<std::string> out;
        CNetContainer const& nets = db.GetNetsOrg();
        for (auto net = nets.NetBegin(); net != nets.NetEnd(); ++net) {
            if ((*net)->GetID() < firstId)
                continue;
            // An internal net starts with "internal" and any other with its name; the name follows
            // in brackets either way, so "internal[]" also shows that the internal net has no
            // name.
            std::string text = (*net)->IsInternal() ? "internal" : (*net)->GetName();
            text += "[" + (*net)->GetName() + "]";
            for (auto pin = (*net)->PinBegin(); pin != (*net)->PinEnd(); ++pin) {
                auto const type = (*pin)->GetPinType();
                // A pin with no pin type or no component shows "-" in that place, which makes a
                // failed binding visible in the compared text.
                text += " " + (*pin)->GetComponentName() + "/" + (*pin)->GetPinNumber() + " " +
                        (*pin)->GetPinName() + " '" + (*pin)->GetSignalName() + "' " +
                        (type ? type->GetPinNumber() : "-") + " " +
                        ((*pin)->GetComp() ? (*pin)->GetComp()->GetRefDes() : "-");
            }
            out.push_back(text);
        }
        return out;
    }
    unsigned nextNetId() const
    {
        // One past the highest identifier, whatever the container's order: identifiers 3 and 7
        // give 8, and no nets give 0.
        unsigned next = 0;
        for (auto net = db.GetNetsOrg().NetBegin(); net != db.GetNetsOrg().NetEnd(); ++net)
            next = std::max(next, static_cast<unsigned>((*net)->GetID()) + 1);
        return next;
    }
    std::size_t netCount(CNetContainer const& nets) const
    {
        return static_cast<std::size_t>(std::distance(nets.NetBegin(), nets.NetEnd()));
    }

    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    // Members are built in the order they are declared, so the three objects passed here must stay
    // above db.
    CLayoutDatabase db{manager, profile, interpreter};
    boost::shared_ptr<CCompType> fpga;
};

// On an outer layer, 1 or the layer count, a MOUNT pin shares the component's layer and an
// OPPOSITE pin takes the other outer one: with 4 layers, 1 gives 4 and 4 gives 1. A component
// layer that is neither, such as 2 of 4 or -1, is expected to give 1.
TEST_F(ConnectivityDatabase, PinLayerBySideAndComponentLayer)
{
    // layer count, component layer, side, pin layer
    struct {
        int layers;
        int componentLayer;
        CPinType::eSide side;
        int pinLayer;
    } const cases[] = {
        {4, 1, CPinType::MOUNT, 1}, {4, 1, CPinType::OPPOSITE, 4}, {4, 4, CPinType::MOUNT, 4},
        {4, 4, CPinType::OPPOSITE, 1}, {4, 2, CPinType::MOUNT, 1}, {4, 2, CPinType::OPPOSITE, 1},
        {4, -1, CPinType::OPPOSITE, 1}, {1, 1, CPinType::MOUNT, 1}, {1, 1, CPinType::OPPOSITE, 1},
        {2, 2, CPinType::OPPOSITE, 1}, {2, 1, CPinType::OPPOSITE, 2},
    };
    for (auto const& c : cases) {
        // Set anew for each case, since the count decides which layer is the far side: OPPOSITE
        // from layer 1 is 4 of 4 but 2 of 2.
        db.SetNumberOfLayers(c.layers);
        auto const type = pinType(c.side == CPinType::OPPOSITE ? "A2" : "A1");
        EXPECT_EQ(c.pinLayer, getPinLayer(type, c.componentLayer, db))
            << c.layers << " layers, component on " << c.componentLayer << ", side " << c.side;
    }
    // Without a pin type there is no side to apply, so the component layer comes back unchanged.
    EXPECT_EQ(3, getPinLayer(boost::shared_ptr<const CPinType>(), 3, db));
}

TEST_F(ConnectivityDatabase, PinLayerThroughBoundTypeOrComponentType)
{
    auto const net = db.GetNetsOrg().AddNet("SIG");
    auto const bound = net->AddPin("U1", "DATA", "", "A2");      // bound by its signal
    auto const byNumber = net->AddPin("U1", "NOPE", "", "A2");   // the component only
    auto const unknown = net->AddPin("U1", "NOPE", "", "Z9");    // no pin type with its number
    auto const unbound = net->AddPin("U9", "DATA", "", "A2");    // no such component
    net->BindPins(false);
    // The layers expected below rest on these two states, so the test stops here if binding went
    // differently.
    ASSERT_TRUE(bound->GetPinType());
    ASSERT_TRUE(byNumber->GetComp() && !byNumber->GetPinType());
    EXPECT_EQ(4, getPinLayer(boost::shared_ptr<const CPin>(bound), 1, db));
    // No pin type is bound, but the component's type has an A2, which is OPPOSITE: layer 1 gives 4
    // and layer 4 gives 1.
    EXPECT_EQ(4, getPinLayer(boost::shared_ptr<const CPin>(byNumber), 1, db));
    EXPECT_EQ(1, getPinLayer(boost::shared_ptr<const CPin>(byNumber), 4, db));
    // Z9 names no pin type of U1, so the given layer is returned as it is, here 1 and below 3.
    EXPECT_EQ(1, getPinLayer(boost::shared_ptr<const CPin>(unknown), 1, db));
    EXPECT_EQ(3, getPinLayer(boost::shared_ptr<const CPin>(unknown), 3, db));
    EXPECT_EQ(2, getPinLayer(boost::shared_ptr<const CPin>(unbound), 2, db));
    EXPECT_EQ(CPinType::PIN_SMD, getPinPadstackType(unbound));
    EXPECT_EQ(5, getPinLayer(boost::shared_ptr<const CPin>(), 5, db));
}

TEST_F(ConnectivityDatabase, UnusedPinsGetInternalNets)
{
    // Used: U1/A1 bound, U2/A2 and U9/B1 unbound (every pin counts), R1/2 in an internal net.
    auto const sig = db.GetNetsOrg().AddNet("SIG");
    sig->AddPin("U1", "CLK", "", "A1");
    // Binding runs before the next two pins are added, which is what leaves those two unbound.
    sig->BindPins(false);
    sig->AddPin("U2", "", "", "A2");
    sig->AddPin("U9", "", "", "B1");
    db.GetNetsOrg().AddInternalNet()->AddPin("R1", "", "", "2");
    std::size_t const scenarioNets = netCount(db.GetNets());
    // Read after the last net made by hand, so that netsFrom(first) holds generated nets only.
    unsigned const first = nextNetId();

    generateNetsForUnusedPins(db);

    // The placed parts have 3 + 3 + 2 = 8 pins; U1/A1, U2/A2 and R1/2 are used, which leaves five.
    // U9 is not placed, so its pin takes nothing off the count.
    EXPECT_EQ((std::vector<std::string>{
                  "internal[] U1/A2 PA2 '' A2 U1",
                  "internal[] U1/B1 PB1 '' B1 U1",
                  "internal[] U2/A1 PA1 '' A1 U2",
                  "internal[] U2/B1 PB1 '' B1 U2",
                  "internal[] R1/1 P1 '' 1 R1",
              }),
              netsFrom(first));
    EXPECT_EQ(scenarioNets, netCount(db.GetNets())) << "the scenario copy is left alone";
    // BindPins(true) filed the new pins with their components.
    auto const u2 = *db.GetCompsOrg().GetComp("U2");
    // Stops the test before the next line dereferences an end iterator.
    ASSERT_NE(u2->FindPinByNumber("A1"), u2->PinEnd());
    EXPECT_EQ(u2.get(), (*u2->FindPinByNumber("A1"))->GetComp().get());
    // The unbound pins of SIG stay unbound.
    EXPECT_FALSE((*std::next(sig->PinBegin()))->GetComp());

    std::size_t const after = netCount(db.GetNetsOrg());
    generateNetsForUnusedPins(db);
    EXPECT_EQ(after, netCount(db.GetNetsOrg())) << "a second run finds every pin used";
}

TEST_F(ConnectivityDatabase, ComponentsNoNetMentionsGetOneNetPerPinType)
{
    generateNetsForUnusedPins(db);
    // With no nets beforehand every pin is unused: three each for U1 and U2 and two for R1.
    EXPECT_EQ(8u, netCount(db.GetNetsOrg()));
    for (auto net = db.GetNetsOrg().NetBegin(); net != db.GetNetsOrg().NetEnd(); ++net) {
        EXPECT_TRUE((*net)->IsInternal());
        ASSERT_EQ(1u, (*net)->GetPinsCount());
        EXPECT_TRUE((*(*net)->PinBegin())->GetPinType());
    }
}

TEST_F(ConnectivityDatabase, PinTypesOfOneNumberEachGetANet)
{
    // Empty pin numbers may repeat within a type: the notes are taken before any net is made.
    auto const pads = db.GetCompTypesOrg().AddCompType(false, "PADS", "PN", CShape(), false);
    pads->AddPinType("", "PADA", "", CShape(), CPinType::MOUNT, CPinType::PIN_SMD, false);
    pads->AddPinType("", "PADB", "", CShape(), CPinType::MOUNT, CPinType::PIN_SMD, false);
    db.GetCompsOrg().AddComp(pads, cpp::CPoint(0, 0), 0, "LYR_1", false, "J1", "PN", true, false);
    // Gives every component but J1 a net that mentions it, so J1 is the one that no net names.
    for (auto const& refDes : {"U1", "U2", "R1"})
        db.GetNetsOrg().AddNet(std::string("N_") + refDes)->AddPin(refDes, "", "", "A1");
    unsigned const first = nextNetId();
    generateNetsForUnusedPins(db);
    std::vector<std::string> padNets;
    // The other components have unused pins too, so only texts with J1 are kept. Each is cut
    // before the quoted signal, leaving the number, empty here, and the pin name that tells the
    // two pads apart.
    for (auto const& text : netsFrom(first))
        if (text.find(" J1/") != std::string::npos)
            padNets.push_back(text.substr(0, text.find(" '")));
    EXPECT_EQ((std::vector<std::string>{"internal[] J1/ PADA", "internal[] J1/ PADB"}), padNets);
}

}  // namespace
