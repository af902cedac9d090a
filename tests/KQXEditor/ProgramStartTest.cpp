#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

namespace
{
constexpr int kStartTimeoutMs = 60000;
constexpr int kEndTimeoutMs = 30000;

// One folder stands for one machine: HOME, settings, temporary files (where the
// single-instance key lives) and the working folder of every program started in it.
class cMachine
{
public:
    cMachine()
    {
        mConfig = mRoot.path() + "/config";
        QDir().mkpath(mConfig);
        QDir().mkpath(mRoot.path() + "/tmp");
        QDir().mkpath(mRoot.path() + "/work");
        QFile suppressions(mRoot.path() + "/lsan.supp");
        if (suppressions.open(QIODevice::WriteOnly))
            suppressions.write("leak:libqoffscreen\nleak:libQt5Gui\nleak:libQt5Core\nleak:libQt5Widgets\n"
                               "leak:libQt5Qml\nleak:libQt5Quick\nleak:libfontconfig\nleak:libxcb\n");
    }

    QString SettingsFile() const { return mConfig + "/Corvane/Mivra Maestrel 1.72.conf"; }
    QString WorkFolder() const { return mRoot.path() + "/work"; }

    void SetSetting(const QString& key, const QVariant& value)
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    QProcessEnvironment Environment(bool headless) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", mRoot.path());
        env.insert("XDG_CONFIG_HOME", mConfig);
        env.insert("XDG_DATA_HOME", mRoot.path() + "/data");
        env.insert("XDG_RUNTIME_DIR", mRoot.path());
        env.insert("TMPDIR", mRoot.path() + "/tmp");
        env.remove("QT_QUICK_BACKEND");
        env.insert("LSAN_OPTIONS", "suppressions=" + mRoot.path() + "/lsan.supp");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        if (headless)
        {
            env.remove("QT_QPA_PLATFORM");
        }
        else
        {
            env.insert("QT_QPA_PLATFORM", "offscreen");
            env.insert("QT_QUICK_BACKEND", "software");
        }
        return env;
    }

    std::unique_ptr<QProcess> Start(bool headless = false)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(Environment(headless));
        process->setWorkingDirectory(WorkFolder());
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(MM_PROGRAM_PATH), QStringList());
        process->waitForStarted(kStartTimeoutMs);
        return process;
    }

private:
    QTemporaryDir mRoot;
    QString mConfig;
};

// Everything the program has written to its output so far.
QByteArray& Output(QProcess& process)
{
    static QHash<QProcess*, QByteArray> outputs;
    outputs[&process] += process.readAll();
    return outputs[&process];
}

bool WaitForOutput(QProcess& process, const char* text, int timeoutMs = kStartTimeoutMs)
{
    return WaitFor([&] { return Output(process).contains(text) || process.state() == QProcess::NotRunning; },
                   timeoutMs) &&
           Output(process).contains(text);
}

bool EndWith(QProcess& process, int signal)
{
    ::kill(static_cast<pid_t>(process.processId()), signal);
    return process.waitForFinished(kEndTimeoutMs);
}

class ProgramStartTest : public ::testing::Test
{
protected:
    void SetUp() override { mMachine.SetSetting("Setup/ShowInitialSetup", false); }
    cMachine mMachine;
};

TEST_F(ProgramStartTest, BootsWritesItsMarkerAndQuitsCleanlyOnSigterm)
{
    auto program = mMachine.Start();
    ASSERT_TRUE(WaitForOutput(*program, "Booted")) << Output(*program).constData();
    EXPECT_TRUE(Output(*program).contains("Booted in: "));
    EXPECT_TRUE(QFile::exists(mMachine.WorkFolder() + "/.booted_successfully"));

    ASSERT_TRUE(EndWith(*program, SIGTERM));
    EXPECT_EQ(QProcess::NormalExit, program->exitStatus());
    EXPECT_EQ(0, program->exitCode()) << Output(*program).constData();
    QSettings settings(mMachine.SettingsFile(), QSettings::IniFormat);
    EXPECT_FALSE(settings.value("MainWindowGeometry").toByteArray().isEmpty());
}

TEST_F(ProgramStartTest, SecondInstanceIsRefusedWithoutDisturbingTheFirst)
{
    auto first = mMachine.Start();
    ASSERT_TRUE(WaitForOutput(*first, "Booted")) << Output(*first).constData();

    auto second = mMachine.Start();
    ASSERT_TRUE(WaitForOutput(*second, "An instance of Mivra Maestrel is already running."))
        << Output(*second).constData();
    // The message box waits for the user; a terminate closes it like its button.
    ASSERT_TRUE(EndWith(*second, SIGTERM));
    EXPECT_EQ(0, second->exitCode()) << Output(*second).constData();
    EXPECT_FALSE(Output(*second).contains("Booted"));

    EXPECT_EQ(QProcess::Running, first->state());
    ASSERT_TRUE(EndWith(*first, SIGINT));
    EXPECT_EQ(0, first->exitCode()) << Output(*first).constData();

    // With the first gone, the guard is free again.
    auto third = mMachine.Start();
    EXPECT_TRUE(WaitForOutput(*third, "Booted")) << Output(*third).constData();
    EXPECT_TRUE(EndWith(*third, SIGTERM));
}

TEST_F(ProgramStartTest, SegmentLeftByACrashedInstanceDoesNotBlockAStart)
{
    auto crashed = mMachine.Start();
    ASSERT_TRUE(WaitForOutput(*crashed, "Booted")) << Output(*crashed).constData();
    ASSERT_TRUE(EndWith(*crashed, SIGKILL));

    auto next = mMachine.Start();
    EXPECT_TRUE(WaitForOutput(*next, "Booted")) << Output(*next).constData();
    EXPECT_FALSE(Output(*next).contains("already running"));
    ASSERT_TRUE(EndWith(*next, SIGTERM));
    EXPECT_EQ(0, next->exitCode());
}

TEST_F(ProgramStartTest, WithoutADisplayRunsOffscreenAndSaysSo)
{
    auto program = mMachine.Start(true);
    ASSERT_TRUE(WaitForOutput(*program, "Booted")) << Output(*program).constData();
    EXPECT_TRUE(Output(*program).contains("offscreen"));
    ASSERT_TRUE(EndWith(*program, SIGTERM));
    EXPECT_EQ(0, program->exitCode());
}
// Closing the setup dialog in any way but "OK" ends the program before anything is built.
TEST_F(ProgramStartTest, RejectedInitialSetupEndsWithoutBuildingTheSystem)
{
    mMachine.SetSetting("Setup/ShowInitialSetup", true);
    auto program = mMachine.Start();
    ASSERT_TRUE(WaitForOutput(*program, "Initial system setup shown")) << Output(*program).constData();
    // The page loads on its own, before any life has set up the shell's QML.
    EXPECT_FALSE(Output(*program).contains("QML error")) << Output(*program).constData();
    // A terminate ends the dialog's event loop without an answer, as Escape does.
    ASSERT_TRUE(EndWith(*program, SIGTERM));
    EXPECT_EQ(QProcess::NormalExit, program->exitStatus());
    EXPECT_EQ(0, program->exitCode()) << Output(*program).constData();
    EXPECT_FALSE(Output(*program).contains("Booted"));
    EXPECT_FALSE(Output(*program).contains("Application Started"));
    EXPECT_FALSE(QFile::exists(mMachine.WorkFolder() + "/.booted_successfully"));
}
} // namespace
