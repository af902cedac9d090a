#include "JXNet/QT/ActionTickDriver.h"
#include "JXNet/QT/SyscallThread.h"
#include "KQXCommon/ApplicationBase.h"
#include "KQXCommon/UnixSignalManager.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>

namespace
{
class cTestApplication : public cApplicationBase
{
public:
    void ActionTickHook() override { ++mHooks; }
    std::atomic<int> mHooks{0};
};

class ApplicationBase : public cRegistryFixture
{
};

// Runs the application's event loop until it quits, or fails after the deadline.
int RunEventLoopUntilQuit(int timeoutMs)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    deadline.start(timeoutMs);
    return QCoreApplication::exec();
}
} // namespace

TEST_F(ApplicationBase, ThreadsRunAndTearDownInTheApplicationsOrder)
{
    cTestApplication app;
    EXPECT_EQ(app.GetSurface(), nullptr);
    EXPECT_NE(app.GetUnixSignalManager(), nullptr);
    // Nothing created yet: these do nothing.
    app.StartActionTickDriver();
    app.StopSyscallThread();
    app.DeleteSyscallThread();
    app.DeleteActionTickDriver();
    app.DeleteEventLogServer();

    app.SetActionTickPeriod(2);
    app.CreateEventLogServer();
    app.CreateSyscallThread();
    app.CreateActionTickDriver();
    app.StartSyscallThread();
    app.StartActionTickDriver();
    EXPECT_TRUE(WaitFor([&] { return app.mHooks.load() >= 3; }));

    app.DeleteActionTickDriver();
    app.DeleteEventLogServer();
    app.StopSyscallThread();
    app.DeleteSyscallThread();
    EXPECT_EQ(app.GetActionTickDriver(), nullptr);
    EXPECT_EQ(app.GetSyscallThread(), nullptr);
    EXPECT_EQ(app.GetEventLogServer(), nullptr);
}

TEST_F(ApplicationBase, DestructorCleansUpWhateverIsLeft)
{
    auto* app = new cTestApplication();
    app->SetActionTickPeriod(2);
    app->CreateSyscallThread();
    app->CreateActionTickDriver();
    app->StartSyscallThread();
    app->StartActionTickDriver();
    EXPECT_TRUE(WaitFor([&] { return app->mHooks.load() >= 1; }));
    app->StopSyscallThread();
    delete app; // deletes the driver and the thread
}

TEST(UnixSignalManager, TerminateAndInterruptQuitTheEventLoop)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    struct sigaction before;
    sigaction(SIGTERM, nullptr, &before);
    {
        cUnixSignalManager manager;
        for (int signal : {SIGTERM, SIGINT})
        {
            QTimer::singleShot(0, [signal] { ::raise(signal); });
            EXPECT_EQ(RunEventLoopUntilQuit(5000), 0) << signal;
        }
    }
    struct sigaction after;
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler); // the previous handler is back
}
