#include "KQXCommon/DiagnosticsWatcher.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>
#include <QTime>

#include <gtest/gtest.h>

#include <memory>

TEST(DiagnosticsWatcher, TextsOfTimesAndDurations)
{
    EXPECT_EQ(QString("01:02:03-004"), cDiagnosticsWatcher::TimeText(QTime(1, 2, 3, 4)));
    EXPECT_EQ(QString("23:59:59-999"), cDiagnosticsWatcher::TimeText(QTime(23, 59, 59, 999)));
    EXPECT_EQ(QString("1days 1hours 1min 1sec 1ms"), cDiagnosticsWatcher::DurationText(90061001));
    EXPECT_EQ(QString("0ms"), cDiagnosticsWatcher::DurationText(0));
    EXPECT_EQ(QString("59sec 999ms"), cDiagnosticsWatcher::DurationText(59999));
}

TEST(DiagnosticsWatcher, PingsFrom250MillisecondsAreSlow)
{
    QTime sent(10, 0, 0, 0);
    EXPECT_FALSE(cDiagnosticsWatcher::IsSlowPing(sent, sent.addMSecs(249)));
    EXPECT_TRUE(cDiagnosticsWatcher::IsSlowPing(sent, sent.addMSecs(250)));
    EXPECT_FALSE(cDiagnosticsWatcher::IsSlowPing(sent, sent));
}

TEST(DiagnosticsWatcher, SlowWatchedThreadIsLoggedAndAQuickOneIsNot)
{
    auto watcher = std::make_unique<cDiagnosticsWatcher>(false, 20);
    EXPECT_EQ(QString("MessPoolUsageWatcherThread"), watcher->objectName());
    EXPECT_TRUE(watcher->GetDiagnosticsLogFileName().isEmpty());

    // Quick: this thread handles its events at once, so pings come back in time.
    ASSERT_TRUE(WaitFor([&] { return watcher->GetPingsEvaluated() >= 3; }));
    EXPECT_TRUE(watcher->GetLoggedEvents().isEmpty());
    EXPECT_TRUE(watcher->PingStateText().contains("EventThread ping"));

    // Slow: leave a ping unhandled for 300 ms before handling events again.
    QElapsedTimer spin;
    spin.start();
    while (!watcher->IsPingOutstanding() && spin.elapsed() < 5000)
        QThread::yieldCurrentThread();
    ASSERT_TRUE(watcher->IsPingOutstanding());
    QThread::msleep(300);
    EXPECT_TRUE(watcher->PingStateText().startsWith("Active EventThread ping has taken: "));
    ASSERT_TRUE(WaitFor([&] { return !watcher->GetLoggedEvents().isEmpty(); }));
    QString line = watcher->GetLoggedEvents().first();
    EXPECT_TRUE(line.contains("  --  EventThread ping took: ")) << line.toStdString();
    EXPECT_TRUE(line.contains("ping called at ")) << line.toStdString();
}

TEST(DiagnosticsWatcher, DestroyingWaitsForTheLoopWithoutSittingOutThePeriod)
{
    QElapsedTimer timer;
    timer.start();
    auto watcher = std::make_unique<cDiagnosticsWatcher>(true);
    EXPECT_TRUE(watcher->GetDiagnosticsLogFileName().startsWith("MessPoolLog:"));
    EXPECT_TRUE(watcher->GetDiagnosticsLogFileName().endsWith(".txt"));
    ASSERT_TRUE(WaitFor([&] { return watcher->IsPingOutstanding(); }));
    EXPECT_FALSE(watcher->IsFinished());
    watcher.reset();
    EXPECT_LT(timer.elapsed(), 10000);
}

namespace
{
class cUnstartedWatcher : public cDiagnosticsWatcher
{
public:
    cUnstartedWatcher() : cDiagnosticsWatcher(false, 20, sUnstarted()) {}
};
} // namespace

TEST(DiagnosticsWatcher, DestroyingOneWhoseThreadNeverRanDoesNotWaitForIt)
{
    QElapsedTimer timer;
    timer.start();
    {
        cUnstartedWatcher watcher;
        EXPECT_FALSE(watcher.isRunning());
        EXPECT_FALSE(watcher.IsFinished());
    }
    EXPECT_LT(timer.elapsed(), static_cast<qint64>(cDiagnosticsWatcher::STOP_TIMEOUT_MS));
}

class DiagnosticsWatcherLinks : public cRegistryFixture
{
};

TEST_F(DiagnosticsWatcherLinks, LinkPerformanceTellsTheBuildersCountersAndItsCommand)
{
    EXPECT_TRUE(cDiagnosticsWatcher::LinkPerformanceText().isEmpty());
    SetSystemBuilder(new cSystemBuilder("Watched Builder", 0, 40, 0));
    EXPECT_EQ(QString("\r\nLinkPerformance:-  Requested: 0   Made: 0   Queued: 0   Busy: False"),
              cDiagnosticsWatcher::LinkPerformanceText());

    GetSystemBuilder()->AddLinkCommandToList(
        sParameterLinkingCommand("Missing Source", 4096, "Missing Destination", 4097, false, false, true), false);
    ASSERT_TRUE(GetSystemBuilder()->IsBusy());
    QString text = cDiagnosticsWatcher::LinkPerformanceText();
    EXPECT_TRUE(text.startsWith("\r\nLinkPerformance:-  Requested: 1   Made: 0   Queued: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Busy: True\nHead: mSourcePath: \"Missing Source\", mDestinationPath:\"Missing Destination\""))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nSourceParam: 4096,  DestParam: 4097,  Remove: False,  Sync: True,  Bidirect: False,  DataGram: False"))
        << text.toStdString();
}
