// A change of a net line is announced as a before-change of its container,
// in each working mode of the notify manager.

#include <string>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <vek/db/netline.h>
#include <vek/db/netlinecontainer.h>
#include <vek/db/notify.h>

#include "netline_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

class NetLineNotifyTest : public NetLineTest {
protected:
    NetLineNotifyTest()
    {
        line1 = lines.AddNetLine("U1", "A7", "J3", "2");
        line2 = lines.AddNetLine("U2", "B1", "J4", "5");
        lines.RegisterBeforeChange(&onLines);
        lines.RegisterBeforeChange(&onStrict);
        line1->RegisterBeforeChange(&onLine1);
    }

    CNetLineContainer lines{netId, nm, ids};
    boost::shared_ptr<CNetLine> line1;
    boost::shared_ptr<CNetLine> line2;
    // Stands for the net's forwarder: accepts holding and skipping.
    CRecorder<CNetLineContainer> onLines{log, "lines"};
    CRecorder<CNetLineContainer> onStrict{log, "strict", false, false};
    CRecorder<CNetLine> onLine1{log, "line1"};
};

TEST_F(NetLineNotifyTest, ImmediateTellsTheContainerFirstAndBeforeTheWrite)
{
    onLines.m_action = [this](CNetLineContainer const&) { log.push_back("saw " + line1->GetFirstPinNumber()); };
    line1->SetFirstPinNumber("B1");
    // The forwarder was registered when the line entered, before any other observer of the line.
    EXPECT_EQ(log, (Log{"lines:lines@net4/id/2", "saw A7", "strict:lines@net4/id/2", "line1:line#1/U1.A7-J3.2"}));

    log.clear();
    onLines.m_action = nullptr;
    lines.SetCustomOrder(true);
    lines.SetCustomOrder(true);
    EXPECT_EQ(log, (Log{"lines:lines@net4/id/2", "strict:lines@net4/id/2", "lines:lines@net4/custom/2",
                        "strict:lines@net4/custom/2"}));
}

TEST_F(NetLineNotifyTest, HoldKeepsOneEntryPerLineAndOneForTheContainer)
{
    nm.SetWorkingMode(CNotifyManager::eHold);
    line1->SetFirstPinNumber("B1");
    line1->SetSecondPinNumber("C1");
    line2->SetFirstPinNumber("X");
    lines.SetCustomOrder(true);
    lines.SetCustomOrder(false);
    // Only the container observer that refuses holding hears at once, and only
    // of the flag: the line changes wait in the held forwarder.
    EXPECT_EQ(log, (Log{"strict:lines@net4/id/2", "strict:lines@net4/custom/2"}));

    log.clear();
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    // Line 1, line 2, the container, in the order first held; each tells
    // every observer of its notifier once, with the state as it is now.
    EXPECT_EQ(log, (Log{"lines:lines@net4/id/2", "strict:lines@net4/id/2", "line1:line#1/U1.B1-J3.C1",
                        "lines:lines@net4/id/2", "strict:lines@net4/id/2", "lines:lines@net4/id/2",
                        "strict:lines@net4/id/2"}));

    log.clear();
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_TRUE(log.empty());
}

TEST_F(NetLineNotifyTest, SkipDropsLineChangesEvenForObserversThatRefuseSkipping)
{
    CRecorder<CNetLine> lineStrict{log, "lineStrict", true, false};
    line1->RegisterBeforeChange(&lineStrict);
    nm.SetWorkingMode(CNotifyManager::eSkip);
    line1->SetFirstPinNumber("B1");
    // The forwarder itself is skipped, so no container observer hears of it.
    EXPECT_EQ(log, (Log{"lineStrict:line#1/U1.A7-J3.2"}));

    log.clear();
    lines.SetCustomOrder(true);
    EXPECT_EQ(log, (Log{"strict:lines@net4/id/2"}));

    log.clear();
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(line1->GetFirstPinNumber(), "B1");
    EXPECT_TRUE(lines.IsCustomOrder());
}

TEST_F(NetLineNotifyTest, HeldContainersAreTheSameWhenTheirParentNetsAre)
{
    CID<unsigned, CNet> const otherNet{5};
    CNetLineContainer twin(netId, nm, ids);
    CNetLineContainer stranger(otherNet, nm, ids);
    CRecorder<CNetLineContainer> onTwin{log, "twin"};
    CRecorder<CNetLineContainer> onStranger{log, "stranger"};
    twin.RegisterBeforeChange(&onTwin);
    stranger.RegisterBeforeChange(&onStranger);
    lines.UnRegisterBeforeChange(&onStrict);

    nm.SetWorkingMode(CNotifyManager::eHold);
    lines.SetCustomOrder(true);
    twin.SetCustomOrder(true);
    stranger.SetCustomOrder(true);
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_EQ(log, (Log{"lines:lines@net4/custom/2", "stranger:lines@net5/custom/0"}));
}

TEST_F(NetLineNotifyTest, HeldEntriesOutliveTheContainerHandles)
{
    // A container that exists only through its handles here.
    auto doomed = boost::make_shared<CNetLineContainer>(netId, nm, ids);
    CRecorder<CNetLineContainer> onDoomed{log, "doomed"};
    doomed->RegisterBeforeChange(&onDoomed);
    auto const line = doomed->AddNetLine("U7", "1", "U8", "2");
    CRecorder<CNetLine> onLine{log, "line"};
    line->RegisterBeforeChange(&onLine);

    nm.SetWorkingMode(CNotifyManager::eHold);
    line->SetFirstPinNumber("3");
    doomed->SetCustomOrder(true);
    doomed.reset();
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    // The line entry finds the forwarder alive, through the container entry's copy of the handle.
    EXPECT_EQ(log, (Log{"doomed:lines@net4/custom/1", "line:line#3/U7.3-U8.2", "doomed:lines@net4/custom/1"}));

    // Once the container is gone its forwarder on a surviving line tells nobody.
    log.clear();
    line->SetFirstPinNumber("4");
    EXPECT_EQ(log, (Log{"line:line#3/U7.3-U8.2"}));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
