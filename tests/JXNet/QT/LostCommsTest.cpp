#include "JXNet/QT/LostCommsReceiverWorker.h"
#include "JXNet/QT/LostCommsSenderWorker.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// The watcher's per-id states, driven tick by tick on the test's thread. The time-to-live
// never reaches 0 here, so no table is needed.
class LostCommsTest : public ::testing::Test
{
protected:

    static std::vector<std::pair<UWORD, bool>> Warnings(QSignalSpy& spy)
    {
        std::vector<std::pair<UWORD, bool>> warnings;
        for (const QList<QVariant>& args : spy)
            warnings.emplace_back(args.at(0).value<UWORD>(), args.at(1).toBool());
        spy.clear();
        return warnings;
    }

    cLogCapture mLog;
};

TEST_F(LostCommsTest, WarningRisesAtTheThresholdAndIsClearedByAHeartbeat)
{
    cLostCommsReceiverWorker watcher(nullptr, 1000, 10, 8);
    QSignalSpy spy(&watcher, &cLostCommsReceiverWorker::UnitLowTTLWarning);
    watcher.NewUDPConnectionSlot(4);
    watcher.ReceivedMessageSlot(5); // not watched: ignored

    watcher.TimerFired(); // 9
    EXPECT_TRUE(Warnings(spy).empty());
    watcher.TimerFired(); // 8
    EXPECT_EQ(Warnings(spy), (std::vector<std::pair<UWORD, bool>>{{4, true}}));
    watcher.TimerFired(); // 7: still warned, nothing new
    EXPECT_TRUE(Warnings(spy).empty());

    watcher.ReceivedMessageSlot(4);
    watcher.TimerFired(); // 9
    EXPECT_EQ(Warnings(spy), (std::vector<std::pair<UWORD, bool>>{{4, false}}));
}

TEST_F(LostCommsTest, WarningOutlivesItsLinkAndIsClearedByTheNextOnTheSameId)
{
    cLostCommsReceiverWorker watcher(nullptr, 1000, 10, 8);
    QSignalSpy spy(&watcher, &cLostCommsReceiverWorker::UnitLowTTLWarning);
    watcher.NewUDPConnectionSlot(4);
    watcher.TimerFired();
    watcher.TimerFired();
    ASSERT_EQ(Warnings(spy).size(), 1u);

    watcher.ConnectionClosedSlot(4);
    watcher.TimerFired();
    EXPECT_TRUE(Warnings(spy).empty());
    watcher.NewUDPConnectionSlot(4);
    watcher.TimerFired();
    EXPECT_EQ(Warnings(spy), (std::vector<std::pair<UWORD, bool>>{{4, false}}));
}

TEST_F(LostCommsTest, SecondActivationOfAnIdIsReported)
{
    cLostCommsReceiverWorker watcher(nullptr, 1000, 10, 8);
    watcher.NewUDPConnectionSlot(7);
    watcher.NewUDPConnectionSlot(7);
    EXPECT_TRUE(mLog.Contains("Lost Comms Receiver Unit Already in Use, ConnectionId 7"));

    cLostCommsSenderWorker sender(nullptr, 1000);
    sender.NewUDPConnectionSlot(7);
    sender.NewUDPConnectionSlot(7);
    EXPECT_TRUE(mLog.Contains("Lost Comms Sender already active, ConnectionId 7"));
    // Closed and reopened is a fresh activation.
    sender.ConnectionClosedSlot(7);
    mLog.Clear();
    sender.NewUDPConnectionSlot(7);
    EXPECT_FALSE(mLog.Contains("Lost Comms Sender already active"));
}
