// A whole generated design through load, save, lookups, changes, undo and the
// copies between the Org and the scenario data, each result reduced to a
// digest fixed when the design first ran: any change to a saved byte, an
// answer, a notification or its order, or what undo brings back shows here.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <vek/db/comp.h>
#include <vek/db/comptype.h>
#include <vek/db/net.h>
#include <vek/db/pin.h>
#include <vek/db/pintype.h>

#include "database/section_fixture.h"
#include "support/designgen.h"

namespace vek {
namespace db {
namespace test {
template <class T>
std::string describe(const T& entity)
{
    return std::to_string(static_cast<unsigned>(entity.GetID()));
}
}  // namespace test
}  // namespace db
}  // namespace vek

#include "support/recorder.h"

namespace {

using vek::db::test::CRecorder;
using vek::db::test::Log;

std::string digest(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[32];
    std::snprintf(out, sizeof out, "%016llx:%zu", static_cast<unsigned long long>(h), text.size());
    return out;
}

std::string joined(const Log& log)
{
    std::string out;
    for (const std::string& line : log)
        out += line + "\n";
    return out;
}

class DesignGolden : public CSectionFixture {
public:
    void SetUp() override
    {
        CSectionFixture::SetUp();
        ASSERT_TRUE(load(vektest::designText(vektest::SDesignShape{2, 5}))) << error;
    }

    std::string saved() const
    {
        tcl::CObject object;
        std::string ignored;
        db.Save(file, object, &ignored, true, 1, 0, "");
        return object.StringGet();
    }

    // Add and before-delete observers on the six copies and the command sets.
    void observeContainers()
    {
        for (int i = 0; i < 2; ++i) {
            const std::string copy = i ? "scenario " : "org ";
            CCompTypeContainer& types = i ? db.GetCompTypes() : db.GetCompTypesOrg();
            CCompContainer& comps = i ? db.GetComps() : db.GetCompsOrg();
            CNetContainer& nets = i ? db.GetNets() : db.GetNetsOrg();
            types.RegisterAddCompType(&typeRecorders.emplace_back(log, copy + "add type"));
            types.RegisterBeforeDeleteCompType(&typeRecorders.emplace_back(log, copy + "delete type"));
            comps.RegisterAddComp(&compRecorders.emplace_back(log, copy + "add comp"));
            comps.RegisterBeforeDeleteComp(&compRecorders.emplace_back(log, copy + "delete comp"));
            nets.RegisterAddNet(&netRecorders.emplace_back(log, copy + "add net"));
            nets.RegisterBeforeDeleteNet(&netRecorders.emplace_back(log, copy + "delete net"));
        }
        db.GetCmdSets().RegisterAddCmdSet(&setRecorders.emplace_back(log, "add set"));
        db.GetCmdSets().RegisterBeforeDeleteCmdSet(&setRecorders.emplace_back(log, "delete set"));
    }

    // Before-change observers on every component and net of one copy.
    void observeEntities(const std::string& copy, CCompContainer& comps, CNetContainer& nets)
    {
        CRecorder<CComp>& comp = compRecorders.emplace_back(log, copy + "change comp");
        CRecorder<CNet>& net = netRecorders.emplace_back(log, copy + "change net");
        for (auto it = comps.CompBegin(); it != comps.CompEnd(); ++it)
            (*it)->RegisterBeforeChange(&comp);
        for (auto it = nets.NetBegin(); it != nets.NetEnd(); ++it)
            (*it)->RegisterBeforeChange(&net);
    }

    // What lookups answer on the Org copy.
    std::string answers() const
    {
        std::string out;
        const CCompContainer& comps = db.GetCompsOrg();
        for (const char* refDes : {"U0", "U1", "M0_3", "J1", "R1_7", "C0_40", "X9"}) {
            const auto it = comps.GetComp(refDes);
            out += refDes + std::string("=") +
                   (it == comps.CompEnd() ? "-" : std::to_string(static_cast<unsigned>((*it)->GetID()))) + " ";
        }
        const CNetContainer& nets = db.GetNetsOrg();
        for (const char* name : {"GND", "VCCO_1", "MEM1_2_DQ7", "IO_L300_6_0", "nothing"}) {
            const auto it = nets.GetNet(name);
            out += name + std::string("=") +
                   (it == nets.NetEnd() ? "-" : std::to_string(static_cast<unsigned>((*it)->GetID()))) + " ";
        }
        std::size_t pins = 0, bound = 0;
        std::string boundTo;
        for (auto it = nets.NetBegin(); it != nets.NetEnd(); ++it)
            for (auto pin = (*it)->PinBegin(); pin != (*it)->PinEnd(); ++pin) {
                ++pins;
                if ((*pin)->IsBound()) {
                    ++bound;
                    boundTo += (*pin)->GetPinType()->GetPinNumber() + " ";
                }
            }
        out += "pins=" + std::to_string(pins) + " bound=" + std::to_string(bound) + " to=" + digest(boundTo);
        const auto type = db.GetCompTypesOrg().GetCompType("FPGA900_1");
        if (type != db.GetCompTypesOrg().CompTypeEnd()) {
            for (const char* number : {"A1", "a2", "AK30", "Z9"}) {
                const auto it = (*type)->FindPinTypeByNumber(number);
                out += std::string(" ") + number + "=" +
                       (it == (*type)->PinTypeEnd() ? "-" : std::to_string(static_cast<unsigned>((*it)->GetID())));
            }
            for (const char* signal : {"io_l5_2", "GND", "VCCO_3", "none"}) {
                bool ambiguous = false;
                const auto it = (*type)->FindPinTypeBySignal(signal, &ambiguous);
                out += std::string(" ") + signal + "=" +
                       (it == (*type)->PinTypeEnd() ? "-" : std::to_string(static_cast<unsigned>((*it)->GetID()))) +
                       (ambiguous ? "?" : "");
            }
        }
        return out;
    }

    Log log;
    std::vector<CRecorder<CCompType>> typeRecorders;
    std::vector<CRecorder<CComp>> compRecorders;
    std::vector<CRecorder<CNet>> netRecorders;
    std::vector<CRecorder<CUnravelCmdSet>> setRecorders;

    DesignGolden()
    {
        // Recorders stay where they are once registered.
        typeRecorders.reserve(8);
        compRecorders.reserve(8);
        netRecorders.reserve(8);
        setRecorders.reserve(8);
    }
};

TEST_F(DesignGolden, SavedTextIsTheOneFirstWritten)
{
    EXPECT_EQ("19aea722083ecb40:2297008", digest(saved()));
}

TEST_F(DesignGolden, LookupsAnswerAsFirstAnswered)
{
    EXPECT_EQ("U0=1 U1=175 M0_3=5 J1=180 R1_7=187 C0_40=174 X9=- GND=1445 VCCO_1=1444 MEM1_2_DQ7=858 "
              "IO_L300_6_0=- nothing=- pins=4040 bound=4040 to=90eacea4cef8b87b:13892 A1=1401 a2=1402 AK30=2300 "
              "Z9=- io_l5_2=1407 GND=-? VCCO_3=- none=-",
              answers());
}

// Changes on both copies within versions, undone, with the copies between
// them: every announcement in order and the state after each step.
TEST_F(DesignGolden, ChangesCopiesAndUndoAsFirstRecorded)
{
    observeContainers();
    observeEntities("org ", db.GetCompsOrg(), db.GetNetsOrg());
    std::vector<std::string> states;
    auto snapshot = [&](const char* step) {
        log.push_back(step);
        states.push_back(digest(state()));
    };

    db.CopyOrgDataToScenario();
    observeEntities("scenario ", db.GetComps(), db.GetNets());
    snapshot("copied to scenario");

    db.NewVersion();
    (*db.GetCompsOrg().GetComp("U0"))->SetPosition(cpp::CPoint(1000, 2000));
    (*db.GetComps().GetComp("M1_2"))->SetAngle(270);
    const auto gnd = *db.GetNetsOrg().GetNet("GND");
    gnd->AddPin("J1", "", "", "5");
    (*gnd->PinBegin())->SetSignalName("GND_RENAMED");
    db.GetNetsOrg().AddNet("NEW_NET");
    db.GetNetsOrg().RemoveNet((*db.GetNetsOrg().GetNet("MEM0_0_DQ7"))->GetID());
    db.GetNets().RemoveNet((*db.GetNets().GetNet("VCCO_0"))->GetID());
    db.GetCompsOrg().RemoveComp((*db.GetCompsOrg().GetComp("C1_3"))->GetID());
    db.GetCmdSets().AddCmdSet("extra");
    db.GetCmdSets().SetCurrentCmdSet(db.GetCmdSets().GetCurrentCmdSet());
    db.AddIgnoreLengthNet("VCCO_1");
    snapshot("changed");

    db.NewVersion();
    (*db.GetCompsOrg().GetComp("J0"))->SetMirror(true);
    db.GetNetsOrg().AddInternalNet();
    snapshot("changed again");

    db.Undo(1);
    snapshot("undone once");

    db.CopyScenarioToOrgData();
    snapshot("copied to org");

    db.Undo(1);
    snapshot("undone twice");

    std::string all;
    for (const std::string& s : states)
        all += s + " ";
    EXPECT_EQ("6f7fc45820a35319:4573373 36004fbd93889a1b:4518093 e21b8b7aa26fa1de:4518127 36004fbd93889a1b:4518093 "
              "749cd734bd658947:4464910 6f7fc45820a35319:4573373 ",
              all);
    EXPECT_EQ("405dc129c06904cb:107076", digest(joined(log)));
    EXPECT_EQ("19aea722083ecb40:2297008", digest(saved()));
}

}  // namespace
