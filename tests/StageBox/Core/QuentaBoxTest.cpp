#include "StageBox/Core/QuentaBox.h"

#include "Common/Qt/FileLocations.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/StageBox/VarlinStatusManager.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/EmbeddedPatchRecall.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/TCPMidiServer.h"
#include "StageBox/Core/TCPMidiServerThread.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sstream>
#include <string>

namespace
{
std::string Layout(const cNonVolatileStorageManager& storage)
{
    std::ostringstream text;
    for (const auto& a : storage.GetAllocationTrace())
        text << a.mName << ';' << a.mSize << ';' << a.mOffset << '\n';
    return text.str();
}

QByteArray FileBytes()
{
    QFile file(cFileLocations::AudioCoreSRAMFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each root is built on a fresh registry with its system builder, as in one application life.
class QuentaBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(cFileLocations::AudioCoreSRAMFilePath());
        // A port of its own, so a program running beside the tests does not meet them.
        cQuentaBox::SetTCPMidiServerPort(0);
    }
    void TearDown() override
    {
        EndLife();
        cQuentaBox::SetTCPMidiServerPort(cQuentaBox::DEFAULT_TCP_MIDI_PORT);
    }
    void StartLife()
    {
        InitSyscall(0, false);
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
    }
    void EndLife()
    {
        if (mBox == nullptr)
            return;
        mBox->StopTCPMidiServer();
        {
            cRegistryLocker lock;
            mBox.reset();
        }
        ShutdownSyscall();
    }
    std::unique_ptr<cQuentaBox> mBox;
};

TEST_F(QuentaBoxTest, BuildsAndTearsDownTwiceOnTheSameMemoryFile)
{
    std::string layouts[2];
    QByteArray files[2];
    for (int life = 0; life < 2; ++life)
    {
        StartLife();
        {
            cRegistryLocker lock;
            mBox = std::make_unique<cQuentaBox>(nullptr);
        }
        ASSERT_EQ(0, mBox->GetConstructionError()) << life;
        ASSERT_NE(nullptr, mBox->GetAudioCore());
        EXPECT_EQ(nullptr, mBox->GetEthernetSwitchSetup());
        EXPECT_FALSE(mBox->GetUSBManager()->IsDeviceOpen());
        ASSERT_NE(nullptr, gQuentaIdentification);
        EXPECT_EQ(mBox->GetAudioCore(), gQuentaIdentification->GetAudioCore());
        EXPECT_EQ(nullptr, mBox->GetVarlinStatusManager()->GetParent());
        EXPECT_EQ(3, mBox->GetPortBVarlinStatusManager(2)->GetLocation());
        EXPECT_STREQ("Stagebox PortB Varlin Status Manager, 2", mBox->GetPortBVarlinStatusManager(1)->GetObjectName());
        layouts[life] = Layout(*mBox->GetNonVolatileStorage());
        // The identification's block comes first, the engine's right after it.
        EXPECT_EQ(0, mBox->GetNonVolatileStorage()->GetAllocationTrace().front().mOffset);
        EXPECT_GT(mBox->GetAudioCore()->GetMixChannelsStorageStart(), 79);
        EXPECT_EQ(2097152, QFileInfo(cFileLocations::AudioCoreSRAMFilePath()).size());
        EXPECT_TRUE(cFileLocations::AudioCoreSRAMFilePath().endsWith("SRAM/Audio Core SRAM"));
        EndLife();
        EXPECT_EQ(nullptr, gQuentaIdentification);
        files[life] = FileBytes();
    }
    EXPECT_EQ(layouts[0], layouts[1]);
    ASSERT_EQ(2097152, files[0].size());
    EXPECT_TRUE(files[0] == files[1]);
}

TEST_F(QuentaBoxTest, StartupFlagsAreClearAndTheScenesManagerDrivesTheEngine)
{
    StartLife();
    {
        cRegistryLocker lock;
        mBox = std::make_unique<cQuentaBox>(nullptr);
    }
    cRecordingObject asker("Asker", 4);
    cJXNetMessage request = MakeMessage(gQuentaIdentification->GetHandle(), 274, 0, asker.GetHandle());
    Send(request);
    GetRegistryRouter()->ProcessMessageBuffer();
    const auto replies = asker.Received();
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(4, replies[0].mLength);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, replies[0].GetUBYTE(UWORD(i)));

    // Roles reach the embedded patch recall, the merged safes the engine.
    cStageBoxSceneSafesOrRecallFilter filter;
    filter.GetData()[cStageBoxSceneSafesOrRecallFilter::GLOBAL_OFFSET + 12] = 1;
    mBox->SetSceneSafes(filter, 3);
    EXPECT_EQ(3, mBox->GetEmbeddedPatchRecall()->GetRole());
    EXPECT_EQ(1, mBox->GetAudioCore()->GetEffectiveSafes().GetGlobalRecord()[12]);
    mBox->SetDriversSuspended(true);
    EXPECT_TRUE(mBox->GetUSBManager()->IsSuspendMode());
    EXPECT_TRUE(mBox->GetAudioCore()->GetDriversSuspended());
}

TEST_F(QuentaBoxTest, StoppingTheMIDIServerTwiceDoesNotWaitAgain)
{
    StartLife();
    {
        cRegistryLocker lock;
        mBox = std::make_unique<cQuentaBox>(nullptr);
    }
    ASSERT_NE(nullptr, mBox->GetTCPMidiServerThread());
    EXPECT_TRUE(WaitFor([&] { return mBox->GetTCPMidiServerThread()->isRunning(); }, 5000));
    mBox->StopTCPMidiServer();
    EXPECT_EQ(nullptr, mBox->GetTCPMidiServerThread());
    mBox->StopTCPMidiServer();
    EXPECT_EQ(nullptr, mBox->GetTCPMidiServerThread());
}

TEST_F(QuentaBoxTest, DeletingTheRootWithItsMIDIServerRunningReportsAndDoesNotWait)
{
    StartLife();
    {
        cRegistryLocker lock;
        mBox = std::make_unique<cQuentaBox>(nullptr);
    }
    QPointer<cTCPMidiServerThread> server = mBox->GetTCPMidiServerThread();
    ASSERT_TRUE(WaitFor([&] { return server->GetListeningPort() != 0; }));
    // A connected client: letting it go takes the registry lock the root is deleted under.
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, server->GetListeningPort());
    ASSERT_TRUE(WaitFor([&] { return server->GetServer()->GetClient(0) != nullptr; }));

    cLogCapture log;
    QElapsedTimer timer;
    {
        cRegistryLocker lock;
        timer.start();
        mBox.reset();
        EXPECT_LT(timer.elapsed(), cQuentaBox::MIDI_SERVER_STOP_TIMEOUT_MS / 2);
        EXPECT_FALSE(server.isNull());
    }
    EXPECT_TRUE(log.Contains("TCP MIDI server still running when the rack is deleted"));
    // Once the lock is free the server ends and its thread object goes by itself.
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return server.isNull();
    }));
    ShutdownSyscall();
}

TEST_F(QuentaBoxTest, AMemoryFileThatCannotBeCreatedIsReportedAndTheRackStillBuilds)
{
    // A plain file where the memory file's folder belongs.
    const QString folder = QFileInfo(cFileLocations::AudioCoreSRAMFilePath()).absolutePath();
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    cLogCapture log;
    StartLife();
    {
        cRegistryLocker lock;
        mBox = std::make_unique<cQuentaBox>(nullptr);
    }
    EXPECT_TRUE(log.Contains("Could not create SRAM File"));
    EXPECT_EQ(0, mBox->GetConstructionError());
    EXPECT_NE(nullptr, mBox->GetAudioCore());
    EndLife();
    QFile::remove(folder);
}
