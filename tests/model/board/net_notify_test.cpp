// A net as the unit of change announcement: changes of its pins, additions
// and removals of its traces (also during their load) and changes of its
// net-line list reach the net's before-change observers, in an exact order,
// in immediate, hold and skip mode.

#include <string>

#include <gtest/gtest.h>

#include <vek/db/netline.h>
#include <vek/db/netlinecontainer.h>
#include <vek/db/shape.h>
#include <vek/db/trace.h>
#include <vek/db/tracecontainer.h>

#include "net_fixture.h"

namespace vek {
namespace db {
namespace net_test {
namespace {

// What the net's observers see: its pins, traces, first pin's signal and flag.
std::string seen(CNet const& net)
{
    std::string out = contents(net);
    if (net.GetPinsCount())
        out += " " + (*net.PinBegin())->GetSignalName();
    return out + (net.GetNetLines().IsCustomOrder() ? " custom" : "");
}

class NetNotifyTest : public ::testing::Test {
protected:
    NetNotifyTest() { net.RegisterBeforeChange(&changed); }

    // A pin with its own observer, registered after the net's forwarder.
    boost::shared_ptr<CPin> observedPin()
    {
        auto const pin = net.AddPin("U1", "CLK", "", "A1");
        pin->RegisterBeforeChange(&pinChanged);
        log.clear();
        return pin;
    }

    SBoard board;
    CNet net{board.nm, board.ids, board.comps, "N"};
    Log log;
    CProbe<CNet> changed{log, "net", seen};
    CProbe<CPin> pinChanged{log, "pin", [](CPin const& p) { return p.GetSignalName(); }};
    CProbe<CNetLineContainer> linesChanged{log, "lines"};
    CProbe<CNetLine> lineChanged{log, "line", [](CNetLine const& l) { return l.GetFirstPinNumber(); }};
};

TEST_F(NetNotifyTest, ImmediatelyEveryPartTellsTheNetBeforeItChanges)
{
    auto const pin = observedPin();
    pin->SetSignalName("DATA");
    pin->SetPinNumber("A2");
    EXPECT_EQ(log, (Log{"net:1 pins=1 traces=0 CLK", "pin:1 CLK", "net:1 pins=1 traces=0 DATA", "pin:1 DATA"}));

    log.clear();
    CTraceContainer& traces = net.GetTraces();
    auto const trace = traces.AddTrace(CShape(), "LYR_1", 5);
    traces.RemoveTrace(trace->GetID());
    traces.RemoveTrace(trace->GetID());
    EXPECT_EQ(log, (Log{"net:1 pins=1 traces=0 DATA", "net:1 pins=1 traces=1 DATA"}));

    // Net line to container to net: the net's forwarder was on the container
    // first, the container's on the line first.
    log.clear();
    CNetLineContainer& lines = net.GetNetLines();
    lines.RegisterBeforeChange(&linesChanged);
    auto const line = lines.AddNetLine("U1", "A1", "R1", "1");
    line->RegisterBeforeChange(&lineChanged);
    lines.SetCustomOrder(true);
    line->SetFirstPinNumber("A2");
    EXPECT_EQ(log, (Log{"net:1 pins=1 traces=0 DATA", "lines:1", "net:1 pins=1 traces=0 DATA custom", "lines:1",
                        "line:1 A1"}));

    // Adding and removing net lines, vias and route targets tell nobody.
    log.clear();
    lines.RemoveNetLine(line->GetID());
    net.GetVias().AddVia(cpp::CPoint(1, 1), "LYR_1", "LYR_2");
    net.GetRouteTargets().AddRouteTarget("T", "LYR_1", cpp::CPoint(1, 1), "U1", "A1");
    net.UpdateBranches();
    EXPECT_TRUE(log.empty());
}

TEST_F(NetNotifyTest, APinThatLeftTheNetStillTellsIt)
{
    auto const pin = observedPin();
    net.RemovePin(pin->GetID());
    log.clear();
    pin->SetSignalName("DATA");
    EXPECT_EQ(log, (Log{"net:1 pins=0 traces=0", "pin:1 CLK"}));
}

TEST_F(NetNotifyTest, LoadTellsTheNetOfEveryTraceDroppedAndReadAndOfNothingElse)
{
    std::string const two = "NET {ID 1} {NAME N} {TRACES {TRACE {ID 1} {} {WIDTH 0}} {TRACE {ID 2} {} {WIDTH 0}}}";
    net.Load(board.ids, board.comps, list(two));
    log.clear();
    net.Load(board.ids, board.comps,
             list("NET {ID 1} {NAME N} {PINS {PIN {ID 5} {COMPONENT_NAME U1} {SIGNAL_NAME CLK}}} "
                  "{TRACES {TRACE {ID 3} {} {WIDTH 0}} {TRACE {ID 4} {} {WIDTH 0}} {TRACE {ID 5} {} {WIDTH 0}}} "
                  "{NETLINES {CUSTOM 1} {NETLINE {ID 1} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME A1} "
                  "{SECOND_COMP_NAME R1} {SECOND_PIN_NAME 1}}}"));
    // Two drops, then three reads, each before it happens; the pins are read by then.
    EXPECT_EQ(log, (Log{"net:1 pins=1 traces=2 CLK", "net:1 pins=1 traces=2 CLK", "net:1 pins=1 traces=0 CLK",
                        "net:1 pins=1 traces=1 CLK", "net:1 pins=1 traces=2 CLK"}));

    CNet bare(board.nm, board.ids, board.comps, "B");
    bare.RegisterBeforeChange(&changed);
    log.clear();
    bare.Load(board.ids, board.comps, list("NET {ID 9} {NAME B} {PINS {PIN {ID 6} {COMPONENT_NAME R1}}}"));
    EXPECT_TRUE(log.empty());
}

TEST_F(NetNotifyTest, HoldKeepsOneEntryPerObjectAndTheFlushForwardsEachToTheNet)
{
    auto const pin = observedPin();
    board.nm.SetWorkingMode(CNotifyManager::eHold);
    pin->SetSignalName("DATA");
    pin->SetSignalName("RST");
    net.AddPin("R1", "", "", "1");
    net.GetTraces().AddTrace(CShape(), "", 1);
    net.GetNetLines().SetCustomOrder(true);
    EXPECT_TRUE(log.empty());
    board.nm.SetWorkingMode(CNotifyManager::eImmediate);
    // Held in this order: the pin (through its notifier: the forwarder, then
    // the pin's own observer), the net, the trace and the net-line list, each
    // forwarded to the net now, in the state after every change.
    std::string const now = "net:1 pins=2 traces=1 RST custom";
    EXPECT_EQ(log, (Log{now, "pin:1 RST", now, now, now}));
}

TEST_F(NetNotifyTest, HoldDuringLoadKeepsOneEntryPerTraceIdentifier)
{
    auto const traces = [](char const* a, char const* b) {
        return list(std::string("NET {ID 1} {TRACES {TRACE {ID ") + a + "} {} {WIDTH 0}} {TRACE {ID " + b +
                    "} {} {WIDTH 0}}}");
    };
    net.Load(board.ids, board.comps, traces("1", "2"));
    log.clear();
    board.nm.SetWorkingMode(CNotifyManager::eHold);
    // Traces 1 and 2 dropped, then 2 and 3 read: trace 2 is held once.
    net.Load(board.ids, board.comps, traces("2", "3"));
    EXPECT_TRUE(log.empty());
    board.nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(log, Log(3, "net:1 pins=0 traces=2"));
}

// A copy's traces reach only the copy's forwarder: at once or skipped that
// tells nobody, but held ones are forwarded at the flush to whoever observes
// the copy by then.
TEST_F(NetNotifyTest, ACopyTellsNobodyOfItsTracesUnlessHeldThenItsObserversAtTheFlush)
{
    net.Load(board.ids, board.comps,
             list("NET {ID 1} {NAME N} {TRACES {TRACE {ID 1} {} {WIDTH 0}} {TRACE {ID 2} {} {WIDTH 0}}}"));
    for (auto const mode : {CNotifyManager::eImmediate, CNotifyManager::eSkip, CNotifyManager::eHold}) {
        SCOPED_TRACE(mode);
        log.clear();
        board.nm.SetWorkingMode(mode);
        CNet const copy(board.nm, board.ids, board.comps, net);
        copy.RegisterBeforeChange(&changed);
        board.nm.SetWorkingMode(CNotifyManager::eImmediate);
        EXPECT_EQ(log, mode == CNotifyManager::eHold ? Log(2, "net:1 pins=0 traces=2") : Log());
        copy.UnRegisterBeforeChange(&changed);
    }
}

TEST_F(NetNotifyTest, ANetLineListHeldPastItsNetStillKnowsWhoseItWas)
{
    auto gone = board.nets.AddNet("A");
    auto const stays = board.nets.AddNet("B");
    CID<unsigned, CNet> const id = gone->GetID();
    gone->GetNetLines().RegisterBeforeChange(&linesChanged);
    CNetLineContainer const kept = gone->GetNetLines();

    board.nm.SetWorkingMode(CNotifyManager::eHold);
    gone->GetNetLines().SetCustomOrder(true);
    gone.reset();
    board.nets.RemoveNet(id);
    // Compared with the held list of the net that is gone.
    stays->GetNetLines().SetCustomOrder(true);
    board.nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(log, (Log{"lines:" + std::to_string(id)}));
    EXPECT_EQ(kept.GetParentNetID(), id);
    EXPECT_TRUE(kept.IsCustomOrder());
}

TEST_F(NetNotifyTest, ForwardersKeepTheBaseAnswersSoNetObserversThatRefuseHoldingHearOfPartsLate)
{
    Log strict;
    CProbe<CNet> eager(strict, "eager", seen, false, false);
    net.RegisterBeforeChange(&eager);
    auto const pin = observedPin();
    strict.clear();

    board.nm.SetWorkingMode(CNotifyManager::eHold);
    net.AddPin("R1", "", "", "1");
    pin->SetSignalName("DATA");
    EXPECT_EQ(strict, (Log{"eager:1 pins=1 traces=0 CLK"}));
    board.nm.SetWorkingMode(CNotifyManager::eImmediate);
    // The flush tells it the net once more, then the pin's change.
    EXPECT_EQ(strict, (Log{"eager:1 pins=1 traces=0 CLK", "eager:1 pins=2 traces=0 DATA",
                           "eager:1 pins=2 traces=0 DATA"}));

    // Skip mode drops the parts' changes at the forwarders: only the net's own
    // changes reach an observer that refuses skipping.
    strict.clear();
    log.clear();
    board.nm.SetWorkingMode(CNotifyManager::eSkip);
    pin->SetSignalName("RST");
    net.GetTraces().AddTrace(CShape(), "", 1);
    net.GetNetLines().SetCustomOrder(true);
    net.RemovePin(pin->GetID());
    board.nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(strict, (Log{"eager:1 pins=2 traces=1 RST custom"}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace net_test
}  // namespace db
}  // namespace vek
