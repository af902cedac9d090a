#include "support/ProgramMachine.h"

#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "JXNet/QT/NetworkConnection.h"
#include "JXNet/QT/SyscallThread.h"
#include "KQXCommon/SceneHeader.h"
#include "KQXCommon/SceneManager.h"
#include "support/PeerClient.h"


#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>

namespace
{
QByteArray& Output(QProcess& process)
{
    return cProgramMachine::Output(process);
}

bool WaitForOutput(QProcess& process, const char* text)
{
    return cProgramMachine::WaitForOutput(process, text);
}

bool EndWith(QProcess& process, int signal)
{
    return cProgramMachine::EndWith(process, signal);
}

// The machine's program, shown on Qt's offscreen platform unless told otherwise.
class cMachine : public cProgramMachine
{
public:
    std::unique_ptr<QProcess> Start(bool headless = false)
    {
        return cProgramMachine::Start(QStringLiteral(MM_PROGRAM_PATH), headless ? DISPLAY_NONE : DISPLAY_OFFSCREEN);
    }
};

class ProgramStartTest : public ::testing::Test
{
protected:
    void SetUp() override { mMachine.SetSetting("Setup/ShowInitialSetup", false); }
    cMachine mMachine;
};

TEST_F(ProgramStartTest, BootsWritesItsMarkerAndQuitsCleanlyOnSigterm)
{
    auto program = mMachine.Start();
    ASSERT_TRUE(WaitForOutput(*program, "Booted\t")) << Output(*program).constData();
    EXPECT_TRUE(QFile::exists(mMachine.WorkFolder() + "/.booted_successfully"));
    // Log lines name their source from the tree's root, whatever folder the build ran in.
    EXPECT_TRUE(Output(*program).contains("\t(src/KQXEditor/ApplicationLauncher.cpp:")) << Output(*program).constData();

    ASSERT_TRUE(EndWith(*program, SIGTERM));
    EXPECT_EQ(QProcess::NormalExit, program->exitStatus());
    EXPECT_EQ(0, program->exitCode()) << Output(*program).constData();
    // One boot report for the one life.
    EXPECT_EQ(1, Output(*program).count("Booted in: ")) << Output(*program).constData();
    EXPECT_EQ(1, Output(*program).count("Booted\t")) << Output(*program).constData();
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
// The rack's parameter memory as the running program keeps it: the follow-pan block is in
// the file, and a clean restart leaves every byte of the file as it was.
TEST_F(ProgramStartTest, ParameterMemoryHoldsFollowPanAndSurvivesACleanRestart)
{
    auto first = mMachine.Start(true);
    ASSERT_TRUE(WaitForOutput(*first, "Booted\t")) << Output(*first).constData();
    ASSERT_TRUE(EndWith(*first, SIGTERM));
    ASSERT_EQ(0, first->exitCode()) << Output(*first).constData();

    QString path;
    QDirIterator it(mMachine.WorkFolder() + "/..", QStringList() << "Audio Core SRAM", QDir::Files,
                    QDirIterator::Subdirectories);
    if (it.hasNext())
        path = it.next();
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Start marker, 32 entries of 12 bytes from the next aligned slot, end marker.
    int blocks = 0;
    for (int i = 0; i + 394 <= before.size(); i += 8)
        if (static_cast<unsigned char>(before[i]) == 0xFA && static_cast<unsigned char>(before[i + 1]) == 0xAB
            && static_cast<unsigned char>(before[i + 392]) == 0xCE && static_cast<unsigned char>(before[i + 393]) == 0x37)
            ++blocks;
    EXPECT_EQ(1, blocks);

    auto second = mMachine.Start(true);
    ASSERT_TRUE(WaitForOutput(*second, "Booted\t")) << Output(*second).constData();
    ASSERT_TRUE(EndWith(*second, SIGTERM));
    ASSERT_EQ(0, second->exitCode()) << Output(*second).constData();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(before == file.readAll());
}
} // namespace

// A peer on the running program's TCP port stores surface scene 4 and reads its header back;
// the scene's file is written under the program's data folder.
TEST_F(ProgramStartTest, APeerOnTheProgramsPortStoresASurfaceScene)
{
    auto program = mMachine.Start(true);
    ASSERT_TRUE(WaitForOutput(*program, "Booted\t")) << Output(*program).constData();
    // The port is fixed: a program started beside this one may hold it, and answer instead.
    if (Output(*program).contains("JXNet server cannot listen on port"))
    {
        EndWith(*program, SIGTERM);
        GTEST_SKIP() << "another program holds port " << cJXNetTCPServer::kPort;
    }

    InitSyscall(0, false);
    cSyscallThread dispatch;
    dispatch.Start();
    UWORD connectionId = 0xFFFF;
    cNetworkConnection* table = ConnectToTheProgram(&connectionId);
    ASSERT_NE(nullptr, table);
    EXPECT_NE(0xFFFF, connectionId);
    std::unique_ptr<cPeerClient> peer;
    {
        cRegistryLocker lock;
        peer = std::make_unique<cPeerClient>();
        peer->FindObject("127.0.0.1/Surface Scene Manager");
    }
    const bool found = WaitFor([&] { return peer->Found(); }, 20000);
    if (found && peer->mConnectionId != 0xFFFF)
    {
        peer->Request(cSceneManager::M_STORE_SCENE, 4);
        EXPECT_TRUE(WaitFor([&] { return !peer->Received(M_REPLY_OK).empty(); }, 30000));
        peer->Request(cSceneManager::M_GET_SCENE_HEADER, 4);
        EXPECT_TRUE(WaitFor([&] { return peer->Received(M_REPLY_OK).size() >= 2; }, 10000));
    }
    const std::vector<cJXNetMessage> replies = peer->Received(M_REPLY_OK);
    {
        cRegistryLocker lock;
        peer.reset();
    }
    table->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    cNetworkConnection::SetAvailable(false);
    cNetworkConnection::SetSettings(sNetworkConnectionSettings());
    dispatch.Stop();
    ShutdownSyscall();

    ASSERT_TRUE(found);
    ASSERT_EQ(2u, replies.size());
    EXPECT_EQ(cSceneHeader::MESSAGE_SIZE, replies[1].mLength);
    QString path;
    QDirIterator it(mMachine.WorkFolder() + "/..", QStringList() << "Scene 5.dat", QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString candidate = it.next();
        if (candidate.endsWith("Scenes/Surface/Scene 5.dat"))
            path = candidate;
    }
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 329);
    EXPECT_EQ(';', bytes[328]);
    EXPECT_EQ('I', bytes.back());
    cSceneHeader answered;
    EXPECT_TRUE(answered.UnpackJXNetMessage(replies[1]));

    ASSERT_TRUE(EndWith(*program, SIGTERM));
    EXPECT_EQ(0, program->exitCode()) << Output(*program).constData();
}

namespace
{
// Asks one object of the program on its TCP port for one method (0: only finds it); the
// program's answers. Empty when the object was not found.
std::vector<cJXNetMessage> AskTheProgram(const char* path, UWORD method, bool* found = nullptr)
{
    InitSyscall(0, false);
    cSyscallThread dispatch;
    dispatch.Start();
    cNetworkConnection* table = ConnectToTheProgram();
    std::vector<cJXNetMessage> replies;
    if (table != nullptr)
    {
        std::unique_ptr<cPeerClient> peer;
        {
            cRegistryLocker lock;
            peer = std::make_unique<cPeerClient>();
            peer->FindObject(path);
        }
        const bool there = WaitFor([&] { return peer->Found(); }, 20000) && peer->mConnectionId != 0xFFFF;
        if (found != nullptr)
            *found = there;
        if (there && method != 0)
        {
            peer->Request(method, 0);
            WaitFor([&] { return !peer->Received(M_REPLY_OK).empty(); }, 10000);
            replies = peer->Received(M_REPLY_OK);
        }
        {
            cRegistryLocker lock;
            peer.reset();
        }
        table->UninitialiseLostComms();
    }
    cNetworkConnection::DeleteInstance();
    cNetworkConnection::SetAvailable(false);
    cNetworkConnection::SetSettings(sNetworkConnectionSettings());
    dispatch.Stop();
    ShutdownSyscall();
    return replies;
}

QByteArray ReadSurfaceMemory(const QString& workFolder)
{
    QDirIterator it(workFolder + "/..", QStringList() << "Surface SRAM", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        QFile file(path);
        if (path.endsWith("SRAM/Surface SRAM") && file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return QByteArray();
}
} // namespace

// The surface core's memory file has its size from the first start and is the same after a
// clean restart; a peer reads the surface's model from "Surface Identification".
TEST_F(ProgramStartTest, TheSurfaceKeepsItsMemoryAndTellsAPeerItsModel)
{
    struct sCase
    {
        int mConsoleId;
        const char* mText;
    };
    for (const sCase& c : {sCase{0, "KQX120Surface V1.72 - Rev. 44700"}, sCase{12, "MVK1200Surface V1.72 - Rev. 44700"}})
    {
        SCOPED_TRACE(c.mConsoleId);
        mMachine.SetSetting("Setup/ConsoleID", c.mConsoleId);
        auto program = mMachine.Start(true);
        ASSERT_TRUE(WaitForOutput(*program, "Booted\t")) << Output(*program).constData();
        if (Output(*program).contains("JXNet server cannot listen on port"))
        {
            EndWith(*program, SIGTERM);
            GTEST_SKIP() << "another program holds port " << cJXNetTCPServer::kPort;
        }
        const std::vector<cJXNetMessage> replies = AskTheProgram("127.0.0.1/Surface Identification", 256);
        // The rack's report completes the surface: its user identification exists from then on.
        bool completed = false;
        // A new link right after the last one closed may miss; the search is bounded.
        for (int attempt = 0; attempt < 20 && !completed; ++attempt)
            AskTheProgram("127.0.0.1/Surface User Identification", 0, &completed);
        EXPECT_TRUE(completed);
        ASSERT_TRUE(EndWith(*program, SIGTERM));
        EXPECT_EQ(0, program->exitCode()) << Output(*program).constData();
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(std::strlen(c.mText) + 1, replies[0].mLength);
        EXPECT_STREQ(c.mText, reinterpret_cast<const char*>(const_cast<cJXNetMessage&>(replies[0]).GetPointer(0)));

        const QByteArray before = ReadSurfaceMemory(mMachine.WorkFolder());
        EXPECT_EQ(524288, before.size());
        auto second = mMachine.Start(true);
        ASSERT_TRUE(WaitForOutput(*second, "Booted\t")) << Output(*second).constData();
        ASSERT_TRUE(EndWith(*second, SIGTERM));
        EXPECT_TRUE(before == ReadSurfaceMemory(mMachine.WorkFolder()));
    }
}

// A peer finds the panel objects of the configured model and no others, and the surface memory
// holds one default fader calibration per strip.
TEST_F(ProgramStartTest, APeerFindsThePanelOfTheConfiguredModel)
{
    struct sCase
    {
        int mConsoleId;
        std::vector<const char*> mThere;
        std::vector<const char*> mAbsent;
        int mStrips;
    };
    const sCase cases[] = {
        {9,
         {"Control Surface Channel 20 Mute Switch", "Control Surface Fader Bank 03 Radio Switch Manager"},
         {"Control Surface Channel 21 Mute Switch", "Control Surface Fader Bank 02 Radio Switch Manager"},
         20},
        {11,
         {"Control Surface Channel 36 Mute Switch", "Control Surface Fader Bank 02 Radio Switch Manager"},
         {"Control Surface Channel 37 Mute Switch"},
         36},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mConsoleId);
        // A fresh data folder per model: a memory file is laid out for the model that made it.
        cMachine machine;
        machine.SetSetting("Setup/ShowInitialSetup", false);
        machine.SetSetting("Setup/ConsoleID", c.mConsoleId);
        auto program = machine.Start(true);
        ASSERT_TRUE(WaitForOutput(*program, "Booted\t")) << Output(*program).constData();
        if (Output(*program).contains("JXNet server cannot listen on port"))
        {
            EndWith(*program, SIGTERM);
            GTEST_SKIP() << "another program holds port " << cJXNetTCPServer::kPort;
        }
        for (const char* name : c.mThere)
        {
            bool found = false;
            // A new link right after the last one closed may miss; the search is bounded.
            for (int attempt = 0; attempt < 20 && !found; ++attempt)
                AskTheProgram((std::string("127.0.0.1/") + name).c_str(), 0, &found);
            EXPECT_TRUE(found) << name;
        }
        for (const char* name : c.mAbsent)
        {
            bool found = true;
            AskTheProgram((std::string("127.0.0.1/") + name).c_str(), 0, &found);
            EXPECT_FALSE(found) << name;
        }
        ASSERT_TRUE(EndWith(*program, SIGTERM));
        const QByteArray memory = ReadSurfaceMemory(machine.WorkFolder());
        EXPECT_EQ(c.mStrips, memory.count(QByteArray("\xFF\xC4\xC4\x7C\x7C\x3E\x3E\x00", 8)));
    }
}
