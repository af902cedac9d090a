// The in-process system as the program builds it, checked whole: every link queued at start
// must be made. The builder takes its commands strictly in order, so one object that never
// registers holds up every link behind it; this test names each such object at once.
#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "KQXCommon/CoreboxSceneHeaderGetter.h"
#include "KQXCommon/EventLog/BaseEventLogger.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXCommon/EventLog/TraceEvent.h"
#include "KQXEditor/Application.h"
#include "KQXEditor/ApplicationLauncher.h"
#include "KQXEditor/ShellStartup.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "StageBox/Core/QuentaBox.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/TCPMidiServerThread.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Ticks the builder may take to work through everything queued at start: some 27000 links,
// made as fast as the dispatch thread answers, which a loaded machine running the sanitizers
// slows far more than it slows the tick.
constexpr int kTickBudget = 1500;
// A safety net for a machine so loaded that the ticks themselves stall.
constexpr int kWallClockLimitMs = 60000;

// One end of a link as the registry sees it now.
std::string DescribeEnd(const char* path, UWORD parameter, bool sourceEnd)
{
    std::ostringstream text;
    text << '"' << path << "\" " << parameter;
    if (std::strchr(path, '/') != nullptr)
        return text.str() + " (remote)";
    cNetObject* object = GetRegistryRouter()->FindObject(path);
    if (object == nullptr)
        return text.str() + " [NOT REGISTERED]";
    // The source's parameter is subscribed to; the destination's only when bidirectional.
    if (sourceEnd && (parameter < PARAMETER_BASE || parameter - PARAMETER_BASE >= object->GetNumberOfParameters()))
        text << " [only " << object->GetNumberOfParameters() << " parameters]";
    return text.str();
}

// Every command still queued, with what each end lacks.
std::string DescribeQueuedLinks(cSystemBuilder& builder)
{
    std::ostringstream text;
    text << "requested " << builder.GetRequested() << ", made " << builder.GetMade() << ", queued "
         << builder.GetQueued() << ", dropped for a deleted end " << builder.GetDroppedForDeletedEnd()
         << (builder.IsBusy() ? ", busy" : ", idle") << '\n';
    cRegistryLocker lock;
    for (const sParameterLinkingCommand& c : builder.GetQueuedLinkCommands())
        text << "  " << DescribeEnd(c.mSourcePath, c.mSourceParameter, true) << " -> "
             << DescribeEnd(c.mDestinationPath, c.mDestinationParameter, c.mBidirectional != 0) << '\n';
    return text.str();
}

// The error records of the program's event log, as its logger reports them, on any thread.
class cErrorRecorder : public QObject
{
public:
    void Follow(cBaseEventLogger* logger)
    {
        connect(
            logger, &cBaseEventLogger::ErrorEventOccurred, this,
            [this](sTraceEvent event) {
                std::lock_guard<std::mutex> lock(mMutex);
                mTexts.emplace_back(event.mText);
            },
            Qt::DirectConnection);
    }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTexts;
    }

private:
    std::mutex mMutex;
    std::vector<std::string> mTexts;
};

UWORD Subscribers(const char* name, UWORD parameter)
{
    cRegistryLocker lock;
    cNetObject* object = GetRegistryRouter()->FindObject(name);
    return object != nullptr ? object->GetNumberOfInformListItems(parameter) : 0;
}
} // namespace

// The program's own launcher and application; the checks run in the life's event loop, which
// they end when done.
class cCheckingLauncher : public cApplicationLauncher
{
public:
    std::function<void()> mCheck;

protected:
    void StartApplication(QWidget* mainWindow, cRemoteConnectionManager* manager) override
    {
        if (cApplication* application = cApplication::Instance())
            application->SetActionTickPeriod(5);
        cApplicationLauncher::StartApplication(mainWindow, manager);
        QTimer::singleShot(0, [this] {
            mCheck();
            QCoreApplication::quit();
        });
    }
};

class WholeSystemTest : public ::testing::Test
{
protected:
    // The main view uses the shell's QML types, which the program entry registers.
    static void SetUpTestSuite() { RegisterShellTypes(); }

    void SetUp() override
    {
        cProgramSettings().clear();
        // The rack keeps its configuration in its memory file: every life starts from the
        // default one, whatever an earlier test changed.
        QFile::remove(cFileLocations::AudioCoreSRAMFilePath());
        // Ports of their own, so programs and tests running beside this one do not meet it.
        cApplication::SetTCPServerPort(0);
        cQuentaBox::SetTCPMidiServerPort(0);
        // The boot marker is written into the working folder.
        mPreviousFolder = QDir::currentPath();
        ASSERT_TRUE(mFolder.isValid());
        QDir::setCurrent(mFolder.path());
        // The event log as the program keeps it: the logger thread lives across the life.
        mLoggerController.reset(CreateEventLoggerController());
        cBaseEventLogger* logger = qobject_cast<cBaseEventLogger*>(GetEventLoggerObject());
        ASSERT_NE(nullptr, logger);
        mErrors.Follow(logger);
    }
    void TearDown() override
    {
        mLoggerController.reset();
        cQuentaBox::SetTCPMidiServerPort(cQuentaBox::DEFAULT_TCP_MIDI_PORT);
        cApplication::SetTCPServerPort(cJXNetTCPServer::kPort);
        CleanupShell();
        cQQuickWidgetWithOwnContext::DeleteSharedEngine();
        QDir::setCurrent(mPreviousFolder);
        cProgramSettings().clear();
    }

    struct sFollowed
    {
        const char* mName;
        UWORD mParameter;
    };

    // Runs one life of the program with the checks in its event loop.
    void RunLife(std::function<void()> check)
    {
        bool checked = false;
        cCheckingLauncher launcher;
        launcher.mCheck = [&] {
            checked = true;
            {
                cRegistryLocker lock;
                mTicks = new cRecordingObject("Whole System Tick Counter", 0, true);
            }
            check();
            cRegistryLocker lock;
            delete mTicks;
            mTicks = nullptr;
        };
        launcher.Run(qApp);
        EXPECT_TRUE(checked);
    }

    // Waits, a bounded number of ticks, for the builder to work through its queue; on failure
    // names every link still waiting and what its ends lack.
    void ExpectEveryLinkMade()
    {
        cSystemBuilder* builder = GetSystemBuilder();
        ASSERT_NE(nullptr, builder);
        const int start = mTicks->mTicks.load();
        const bool settled = WaitFor(
            [&] {
                return (!builder->IsBusy() && builder->GetQueued() == 0) || mTicks->mTicks.load() - start > kTickBudget;
            },
            kWallClockLimitMs);
        ASSERT_TRUE(settled && !builder->IsBusy() && builder->GetQueued() == 0)
            << "Links still waiting:\n" << DescribeQueuedLinks(*builder);
        EXPECT_EQ(builder->GetRequested(), builder->GetMade()) << DescribeQueuedLinks(*builder);
        // A few more ticks: nothing is left waiting.
        const int now = mTicks->mTicks.load();
        ASSERT_TRUE(WaitFor([&] { return mTicks->mTicks.load() > now + 10; }, kWallClockLimitMs));
        EXPECT_EQ(0, builder->GetQueued()) << DescribeQueuedLinks(*builder);
    }

    // Stereo input pairs, and every kind of stereo mix with six mains, as a user may keep them;
    // sent as a screen sends them. Returns the mixer configuration sent.
    static sMixerConfigurationSettings SendNewConfiguration()
    {
        cQuentaIdentification* identification = gQuentaIdentification;
        EXPECT_NE(nullptr, identification);
        sInputConfigurationSettings input;
        input.mStereo[0] = 1;
        input.mStereo[63] = 1;
        sMixerConfigurationSettings mixer;
        mixer.mMonoGroups = 2;
        mixer.mStereoGroups = 2;
        mixer.mMonoFXSends = 2;
        mixer.mStereoFXSends = 2;
        mixer.mMonoAuxes = 2;
        mixer.mStereoAuxes = 2;
        mixer.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;
        mixer.mMainLRStereo = 1;
        mixer.mPAFLs = 2;
        mixer.mMonoMatrices = 2;
        mixer.mStereoMatrices = 2;
        EXPECT_TRUE(mixer.IsValid());
        if (identification == nullptr)
            return mixer;
        SendSettings(identification->GetHandle(), cQuentaIdentification::M_SET_INPUT_CONFIGURATION, input);
        SendSettings(identification->GetHandle(), cQuentaIdentification::M_SET_MIXER_CONFIGURATION, mixer);
        return mixer;
    }

    // A configuration record followed by the keep-scenes flag, set.
    template <typename tSettings>
    static void SendSettings(UWORD handle, UWORD method, const tSettings& settings)
    {
        cJXNetMessage message = MakeMessage(handle, method, tSettings::GetPackedLength() + 1);
        settings.PackJXNetMessage(message, 0);
        message.SetUBYTE(1, tSettings::GetPackedLength());
        Send(message);
    }

    static bool WaitForMixerConfiguration(const sMixerConfigurationSettings& mixer)
    {
        cQuentaIdentification* identification = gQuentaIdentification;
        return identification != nullptr && WaitFor([&] {
                   cRegistryLocker lock;
                   return identification->GetMixerConfiguration() == mixer;
               }, 10000);
    }

    // Objects of the new configuration that have their followers.
    static void ExpectNewConfigurationFollowed()
    {
        ExpectFollowed({{"Digital Attenuator Input Channel 01", 4096},
                        {"Processing Ordering Select, Input Channel 127", 4096},
                        {"Digital Attenuator, Stereo Group Channel 02 Left", 4099},
                        {"Digital Attenuator, Main Channel 05 Left", 4096},
                        {"Digital Attenuator, PAFL Channel 02 Left", 4096},
                        {"Digital Attenuator, Stereo Matrix Channel 01 Left", 4097}});
    }

    static void ExpectFollowed(std::initializer_list<sFollowed> followed)
    {
        for (const sFollowed& f : followed)
            EXPECT_GE(Subscribers(f.mName, f.mParameter), 1) << f.mName << ' ' << f.mParameter;
    }

    void ExpectNoErrorsLogged()
    {
        std::ostringstream text;
        for (const std::string& e : mErrors.Texts())
            text << "  " << e << '\n';
        EXPECT_TRUE(text.str().empty()) << "The event log holds errors:\n" << text.str();
    }

    QTemporaryDir mFolder;
    QString mPreviousFolder;
    std::unique_ptr<cEventLoggerController> mLoggerController;
    cErrorRecorder mErrors;
    cRecordingObject* mTicks = nullptr;
};

TEST_F(WholeSystemTest, EveryLinkQueuedAtStartIsMade)
{
    RunLife([this] {
        cApplication* application = cApplication::Instance();
        ASSERT_EQ(0, application->GetQuentaBox()->GetConstructionError());
        // The scene header getter has read every header of the rack and then follows its changes.
        ASSERT_TRUE(WaitFor([&] {
            cRegistryLocker lock;
            cCoreboxSceneHeaderGetter* getter = application->GetSceneHeaderGetter();
            return getter != nullptr && getter->IsFillComplete();
        }, kWallClockLimitMs));
        ExpectEveryLinkMade();
        EXPECT_GE(Subscribers("StageBox Scene Manager", cSceneManager::P_SCENE_CHANGED), 1);
        // Every link of the engine is among them.
        EXPECT_GE(GetSystemBuilder()->GetRequested(),
                  application->GetQuentaBox()->GetAudioCore()->GetQueuedLinks().size());

        // The objects other parts follow have their followers.
        ExpectFollowed({{"Metering Sources", 4097},
                        {"StageBox Scene Manager", 4096},
                        {"MIDI Manager", 4100},
                        {"MIDI MMC Mediator", 4102},
                        {"MIDI Manager", 4096},
                        {"Scene Custom MIDI", 4097},
                        {"Stagebox Varlin NetObject", 4117},
                        {"Stagebox Port B Plus Varlin Option Card, 3", 4126},
                        {"Digital Attenuator, Main Channel 01 Left", 4099},
                        {"PFL 02 Delay Left", 4097}});
    });
    ExpectNoErrorsLogged();
}

TEST_F(WholeSystemTest, LinksOfANewConfigurationAreMadeToo)
{
    RunLife([this] {
        ExpectEveryLinkMade();
        const sMixerConfigurationSettings mixer = SendNewConfiguration();
        ASSERT_TRUE(WaitForMixerConfiguration(mixer));
        ExpectEveryLinkMade();
        ExpectNewConfigurationFollowed();
    });
    ExpectNoErrorsLogged();
}

// The change deletes objects whose start-up links are still queued (the second input of a
// pair loses its intermediates): those links go, and every other link is still made.
TEST_F(WholeSystemTest, AConfigurationChangeWhileTheStartUpLinksAreQueuedLeavesNoneWaiting)
{
    RunLife([this] {
        cSystemBuilder* builder = GetSystemBuilder();
        ASSERT_NE(nullptr, builder);
        UWORD queuedAtChange = 0;
        sMixerConfigurationSettings mixer;
        {
            // The dispatch thread waits meanwhile, so the builder cannot move on before the
            // change is queued.
            cRegistryLocker lock;
            queuedAtChange = builder->GetQueued();
            mixer = SendNewConfiguration();
        }
        ASSERT_GT(queuedAtChange, 100) << "the start-up links should still be queued";
        ASSERT_TRUE(WaitForMixerConfiguration(mixer));
        ExpectEveryLinkMade();
        EXPECT_GT(builder->GetDroppedForDeletedEnd(), 0u);
        ExpectNewConfigurationFollowed();
    });
    ExpectNoErrorsLogged();
}

// A MIDI program's view of the rack: raw MIDI bytes over TCP to the rack as the program runs it.
TEST_F(WholeSystemTest, MIDIThroughTheTCPServerReachesTheRackAndComesBack)
{
    RunLife([this] {
        ExpectEveryLinkMade();
        if (::testing::Test::HasFatalFailure())
            return;
        cQuentaBox* box = cApplication::Instance()->GetQuentaBox();
        cTCPMidiServerThread* server = box->GetTCPMidiServerThread();
        ASSERT_NE(nullptr, server);
        ASSERT_TRUE(WaitFor([&] { return server->GetListeningPort() != 0; }));
        EXPECT_NE(cQuentaBox::DEFAULT_TCP_MIDI_PORT, server->GetListeningPort());

        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, server->GetListeningPort());
        ASSERT_TRUE(WaitFor([&] { return peer.state() == QAbstractSocket::ConnectedState; }));
        // The client's manager exists and the builder has linked it to the rack both ways.
        ASSERT_TRUE(WaitFor([&] { return Subscribers("TCP MIDI Manager 00", 4097) > 0; }));
        ExpectEveryLinkMade();

        QByteArray received;
        auto receivedContains = [&](const QByteArray& bytes) {
            return WaitFor([&] {
                received += peer.readAll();
                return received.contains(bytes);
            });
        };
        UBYTE base;
        {
            cRegistryLocker lock;
            base = box->GetMIDIManager()->GetMIDIChannel();
        }
        const char cc = static_cast<char>(0xB0 | base);
        const char pc = static_cast<char>(0xC0 | base);

        // An NRPN with parameter 0x19 comes back as it was sent.
        const QByteArray nrpn = QByteArray(1, cc) + QByteArray("\x63\x05\x62\x19\x06\x40", 6);
        peer.write(nrpn);
        EXPECT_TRUE(receivedContains(nrpn)) << received.toHex().constData();

        // Bank 2, program 10: scene 266 goes to the scene manager for role 0.
        peer.write(QByteArray(1, cc) + QByteArray("\x00\x02", 2) + QByteArray(1, pc) + QByteArray("\x0A", 1));
        EXPECT_TRUE(WaitFor([&] {
            cRegistryLocker lock;
            return box->GetSceneManager()->GetRoleCurrentScene(0) == 266;
        }));

        // Scene 300 recalled elsewhere goes out as bank select 2 and program 44.
        cJXNetMessage recall(3);
        {
            cRegistryLocker lock;
            recall = MakeMessage(box->GetMIDIManager()->GetHandle(), cStageBoxMIDIManager::SCENE_RECALL_PARAMETER, 3);
        }
        recall.SetUWORD(300, 0);
        recall.SetUBYTE(0, 2);
        Send(recall);
        EXPECT_TRUE(receivedContains(QByteArray(1, cc) + QByteArray("\x00\x02", 2) + QByteArray(1, pc) +
                                     QByteArray("\x2C", 1)))
            << received.toHex().constData();

        // The name of input 2 as SysEx; a stored byte with its top bit set comes as a blank.
        {
            cRegistryLocker lock;
            box->GetAudioCore()->SetChannelName(CHANNEL_STRIP_INPUT, 1, "Caf\xE9");
        }
        QByteArray request(reinterpret_cast<const char*>(cStageBoxMIDIManager::SYSEX_HEADER),
                           sizeof cStageBoxMIDIManager::SYSEX_HEADER);
        request += QByteArray("\x01\x00", 2) + QByteArray(1, static_cast<char>(base)) + QByteArray("\x01\x01\xF7", 3);
        received.clear();
        peer.write(request);
        QByteArray reply(reinterpret_cast<const char*>(cStageBoxMIDIManager::SYSEX_HEADER),
                         sizeof cStageBoxMIDIManager::SYSEX_HEADER);
        reply += QByteArray("\x01\x00", 2) + QByteArray(1, static_cast<char>(base)) +
                 QByteArray("\x02\x01" "Caf \x00\x00\x00\x00\xF7", 11);
        EXPECT_TRUE(receivedContains(reply)) << received.toHex().constData();

        peer.disconnectFromHost();
    });
    ExpectNoErrorsLogged();
}
