#include "Common/Qt/ProgramSettings.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/MultiUnitFinder.h"
#include "JXNet/QT/NetworkConnection.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXEditor/ApplicationLauncher.h"
#include "KQXEditor/RemoteConnection/RemoteConnectionManager.h"
#include "KQXEditor/ShellStartup.h"
#include "support/LogCapture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Marks a life: a net object that only this life's registry may hold.
class cLifeMarker : public cNetObject
{
public:
    cLifeMarker() : cNetObject("Life Marker", 0) {}
    ~cLifeMarker() override { UnregisterNetworkObject(); }
};

// What one life saw of the framework when its application object was created.
struct sLifeView
{
    bool mMarkerFromEarlierLife = true;
    bool mBusyStatusManager = false;
    bool mShowRecallManager = false;
    bool mSystemBuilder = false;
    bool mConnectionTable = false;
    bool mProcessFinderIsLaunchers = false;
    bool mShowRecallHandedOver = false;
};

// Stands in a light application object for each life, and decides how each life ends.
class cTestLauncher : public cApplicationLauncher
{
public:
    std::vector<sLifeView> mLives;
    std::vector<std::function<void(cTestLauncher&)>> mLifeEndings;
    bool mApplicationGoneBeforeTeardown = false;
    std::vector<std::string> mCalls;

protected:
    void CreateApplication() override
    {
        sLifeView view;
        view.mMarkerFromEarlierLife = GetRegistryRouter()->FindObject("Life Marker") != nullptr;
        view.mBusyStatusManager = GetRegistryRouter()->FindObject("System Busy Status Manager") != nullptr;
        view.mShowRecallManager = GetRegistryRouter()->FindObject("Show Recall Activation Manager") != nullptr;
        view.mSystemBuilder = GetSystemBuilder() != nullptr;
        view.mConnectionTable = cNetworkConnection::ExistingInstance() != nullptr;
        view.mProcessFinderIsLaunchers = GetProcessUnitFinder() != nullptr && GetProcessUnitFinder() == gUnitFinder;
        view.mShowRecallHandedOver = GetRemoteConnectionManager()->GetShowRecallActivationManager() != nullptr;
        mLives.push_back(view);
        cRegistryLocker lock;
        mMarker = new cLifeMarker();
        mHaveApplication = true;
    }
    void StartApplication(QWidget*, cRemoteConnectionManager*) override
    {
        const size_t life = mLives.size() - 1;
        if (life < mLifeEndings.size())
        {
            auto ending = mLifeEndings[life];
            QTimer::singleShot(0, [this, ending] { ending(*this); });
        }
        else
        {
            QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        }
    }
    bool HasApplication() const override { return mHaveApplication && !mApplicationGoneBeforeTeardown; }
    void TearDownUserInterface() override { mCalls.push_back("TearDownUserInterface"); }
    void FitMouseOverlay(const QSize&) override { mCalls.push_back("FitMouseOverlay"); }
    void StopSyscallThread() override { mCalls.push_back("StopSyscallThread"); }
    void DeleteApplication() override
    {
        mCalls.push_back("DeleteApplication");
        DropMarker();
    }

public:
    void DropMarker()
    {
        cRegistryLocker lock;
        delete mMarker;
        mMarker = nullptr;
        mHaveApplication = false;
    }
    ~cTestLauncher() override { DropMarker(); }

private:
    cLifeMarker* mMarker = nullptr;
    bool mHaveApplication = false;
};

class ApplicationLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cProgramSettings().remove(QStringLiteral("MainWindowGeometry"));
        cApplicationLauncher::ClearRestartRequest();
        cApplicationLauncher::SetTraceHook([this](const char* step) { mTrace.push_back(step); });
        // The boot marker is written into the working folder.
        mPreviousFolder = QDir::currentPath();
        ASSERT_TRUE(mFolder.isValid());
        QDir::setCurrent(mFolder.path());
    }
    void TearDown() override
    {
        cApplicationLauncher::SetTraceHook(nullptr);
        cApplicationLauncher::ClearRestartRequest();
        // What the program entry releases after its launcher.
        CleanupShell();
        QDir::setCurrent(mPreviousFolder);
    }

    // The steps of the trace that belong to the teardown of each life, in order.
    std::vector<std::vector<std::string>> Teardowns() const
    {
        std::vector<std::vector<std::string>> result;
        bool inTeardown = false;
        for (const std::string& step : mTrace)
        {
            if (step == "DisableActionTicks")
            {
                result.emplace_back();
                inTeardown = true;
            }
            else if (step == "InitSyscall")
            {
                inTeardown = false;
            }
            if (inTeardown)
                result.back().push_back(step);
        }
        return result;
    }

    std::vector<std::string> mTrace;
    QTemporaryDir mFolder;
    QString mPreviousFolder;
};

auto RestartTwice = [](cTestLauncher&) {
    cApplicationLauncher::RequestRestart();
    cApplicationLauncher::RequestRestart();
};

TEST_F(ApplicationLauncherTest, TwoRestartRequestsMakeOneFreshLifeAndEachTeardownKeepsItsOrder)
{
    cLogCapture log;
    cTestLauncher launcher;
    launcher.mLifeEndings = {RestartTwice};
    const int result = launcher.Run(qApp);

    EXPECT_EQ(0, result);
    ASSERT_EQ(2u, launcher.mLives.size());
    // One boot report per life.
    EXPECT_EQ(2, log.Count("System Started", 3));
    for (const sLifeView& life : launcher.mLives)
    {
        EXPECT_FALSE(life.mMarkerFromEarlierLife);
        EXPECT_TRUE(life.mBusyStatusManager);
        EXPECT_TRUE(life.mShowRecallManager);
        EXPECT_TRUE(life.mSystemBuilder);
        EXPECT_TRUE(life.mConnectionTable);
        EXPECT_TRUE(life.mProcessFinderIsLaunchers);
        EXPECT_TRUE(life.mShowRecallHandedOver);
    }

    const std::vector<std::string> afterRestart = {
        "DisableActionTicks",     "DeleteConnectionObjects",           "TearDownUserInterface",
        "StopSyscallThread",      "DeleteConnectionTable",             "DeleteApplication",
        "DeleteShowRecallActivationManager", "DeleteSystemBusyStatusManager", "ShutdownSyscall"};
    std::vector<std::string> atExit = afterRestart;
    atExit[1] = "ClearupConnectionObjects";
    const auto teardowns = Teardowns();
    ASSERT_EQ(2u, teardowns.size());
    EXPECT_EQ(afterRestart, teardowns[0]);
    EXPECT_EQ(atExit, teardowns[1]);

    // Nothing of a life outlives it.
    EXPECT_EQ(nullptr, GetRegistryRouter());
    EXPECT_EQ(nullptr, cNetworkConnection::ExistingInstance());
    EXPECT_FALSE(AreActionTicksEnabled());
    EXPECT_EQ(nullptr, launcher.GetRemoteConnectionManager());
    EXPECT_TRUE(QFile::exists(mFolder.filePath(".booted_successfully")));
}

TEST_F(ApplicationLauncherTest, StartUpOrderOfALife)
{
    cTestLauncher launcher;
    launcher.Run(qApp);
    const std::vector<std::string> expected = {"InitSyscall",
                                               "CreateSystemBusyStatusManager",
                                               "CreateSystemBuilder",
                                               "CreateShowRecallActivationManager",
                                               "InitialiseLostComms",
                                               "CreateApplication",
                                               "StartApplication",
                                               "ApplicationStarted",
                                               "Exec"};
    ASSERT_GE(mTrace.size(), expected.size());
    EXPECT_EQ(expected, std::vector<std::string>(mTrace.begin(), mTrace.begin() + expected.size()));
}

TEST_F(ApplicationLauncherTest, ClosingTheMainWindowEndsTheProgramAndKeepsItsGeometry)
{
    {
        cTestLauncher launcher;
        // Nothing stored yet: the window opens maximised.
        EXPECT_TRUE(launcher.GetMainWindow()->windowState() & Qt::WindowMaximized);
        launcher.mLifeEndings = {[](cTestLauncher& self) {
            QCloseEvent close;
            QCoreApplication::sendEvent(self.GetMainWindow(), &close);
        }};
        launcher.Run(qApp);
        EXPECT_EQ(1u, launcher.mLives.size());
        EXPECT_FALSE(cApplicationLauncher::IsRestartRequested());
        // The close was swallowed: the window stays until the launcher goes.
        ASSERT_NE(nullptr, launcher.GetMainWindow());
        EXPECT_FALSE(cProgramSettings().contains(QStringLiteral("MainWindowGeometry")));
    }
    EXPECT_FALSE(cProgramSettings().value(QStringLiteral("MainWindowGeometry")).toByteArray().isEmpty());
    // The finder went with the launcher; link threads must not find it any more.
    EXPECT_EQ(nullptr, GetProcessUnitFinder());
    EXPECT_EQ(nullptr, gUnitFinder);

    // The next start restores it and leaves showing the window to the user interface.
    cTestLauncher next;
    EXPECT_FALSE(next.GetMainWindow()->isVisible());
}

TEST_F(ApplicationLauncherTest, MouseOverlayFollowsTheWindowOnlyDuringALife)
{
    cTestLauncher launcher;
    launcher.GetMainWindow()->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(launcher.mCalls.empty());
    launcher.mLifeEndings = {[](cTestLauncher& self) {
        QResizeEvent resize(QSize(1000, 800), QSize(900, 700));
        QCoreApplication::sendEvent(self.GetMainWindow(), &resize);
        QCoreApplication::quit();
    }};
    launcher.Run(qApp);
    ASSERT_FALSE(launcher.mCalls.empty());
    EXPECT_EQ("FitMouseOverlay", launcher.mCalls.front());
}

TEST_F(ApplicationLauncherTest, AfterASafeShutdownOnlyTheFrameworkIsTornDown)
{
    cTestLauncher launcher;
    launcher.mLifeEndings = {[](cTestLauncher& self) {
        // The application object deleted itself and quit.
        self.mApplicationGoneBeforeTeardown = true;
        self.DropMarker();
        QCoreApplication::quit();
    }};
    launcher.Run(qApp);
    for (const char* skipped : {"TearDownUserInterface", "StopSyscallThread", "DeleteApplication"})
        EXPECT_EQ(launcher.mCalls.end(), std::find(launcher.mCalls.begin(), launcher.mCalls.end(), skipped)) << skipped;
    const std::vector<std::string> expected = {"DisableActionTicks", "DeleteConnectionTable",
                                               "DeleteShowRecallActivationManager", "DeleteSystemBusyStatusManager",
                                               "ShutdownSyscall"};
    ASSERT_EQ(1u, Teardowns().size());
    EXPECT_EQ(expected, Teardowns()[0]);
}

// Asked for while the life was still starting, when no event loop yet ran to be quit.
class cRestartDuringStartUpLauncher : public cTestLauncher
{
protected:
    void StartApplication(QWidget* window, cRemoteConnectionManager* manager) override
    {
        if (mLives.size() == 1)
            cApplicationLauncher::RequestRestart();
        else
            cTestLauncher::StartApplication(window, manager);
    }
};

TEST_F(ApplicationLauncherTest, RestartRequestedDuringStartUpIsNotLost)
{
    cRestartDuringStartUpLauncher launcher;
    launcher.Run(qApp);
    EXPECT_EQ(2u, launcher.mLives.size());
}

TEST_F(ApplicationLauncherTest, BootMarkerIsWrittenOrReported)
{
    cLogCapture log;
    cApplicationLauncher::ApplicationStarted(false);
    EnableActionTicks(false);
    EXPECT_TRUE(QFile::exists(mFolder.filePath(".booted_successfully")));
    EXPECT_TRUE(log.Contains("System Started", 3));

    // A working folder that has gone away: start-up carries on with an error line.
    const QString gone = mFolder.filePath("gone");
    ASSERT_TRUE(QDir().mkpath(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    cApplicationLauncher::ApplicationStarted(false);
    EnableActionTicks(false);
    EXPECT_TRUE(log.Contains("Could not open file .booted_successfully"));
}

TEST_F(ApplicationLauncherTest, SecondEventLoggerControllerIsRefusedAndTheFirstKept)
{
    cEventLoggerController* first = CreateEventLoggerController(2000);
    cEventLoggerController* second = CreateEventLoggerController(2000);
    {
        cLogCapture log;
        cTestLauncher launcher;
        launcher.SetEventLoggerController(first);
        EXPECT_FALSE(log.Contains("EventLoggerController already set!"));
        launcher.SetEventLoggerController(second);
        EXPECT_TRUE(log.Contains("EventLoggerController already set!"));
        // Run hands the kept controller's end to the launcher: it deletes the first only.
        launcher.Run(qApp);
    }
    delete second;
}

TEST_F(ApplicationLauncherTest, RemoteConnectionManagerSurvivesRestartsAndLosesTheLifesManager)
{
    cTestLauncher launcher;
    cRemoteConnectionManager* seen[2] = {nullptr, nullptr};
    launcher.mLifeEndings = {[&seen](cTestLauncher& self) {
                                 seen[0] = self.GetRemoteConnectionManager();
                                 cApplicationLauncher::RequestRestart();
                             },
                             [&seen](cTestLauncher& self) {
                                 seen[1] = self.GetRemoteConnectionManager();
                                 QCoreApplication::quit();
                             }};
    launcher.Run(qApp);
    ASSERT_NE(nullptr, seen[0]);
    EXPECT_EQ(seen[0], seen[1]);
}
} // namespace
