#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "JXNet/QT/NetworkConnection.h"
#include "KQXCommon/Surface/Discovery.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"
#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"
#include "KQXCommon/SceneHeader.h"
#include "KQXEditor/EditorMeteringRepeater.h"
#include "JXNet/Core/RegRoutr.h"
#include "Surface/Core/KQXSurfaceSceneManager.h"
#include "Surface/Core/Surface.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXEditor/Application.h"
#include "KQXEditor/ShellStartup.h"
#include "KQXEditor/UIScale.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TransparentMouseWidget.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "StageBox/Core/QuentaBox.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "support/CountingGraphicsFactory.h"
#include "support/LogCapture.h"
#include "support/PeerClient.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Discovery objects that report ids and failure details, as remote units would.
class cReportingApplication : public cApplication
{
public:
    sDiscoveredUnit mSurface;
    sDiscoveredUnit mRack;

    cReportingApplication()
    {
        mSurface.mConnectionId = 5;
        mSurface.mDetails.mUnitType = 15;
        mRack.mConnectionId = 6;
        mRack.mDetails.mMajorVersion = 2;
        mRack.mDetails.mMinorVersion = 4;
        mRack.mDetails.mUnitType = 8;
    }

protected:
    sDiscoveredUnit ReadSurfaceDiscovery() const override { return mSurface; }
    sDiscoveredUnit ReadStageBoxDiscovery() const override { return mRack; }
};

// Runs a report on a thread of its own, as the discovery objects and the connection table do.
template <typename F>
void OnOtherThread(F f)
{
    std::thread thread(f);
    thread.join();
}
} // namespace

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cProgramSettings().clear();
        cNetworkConnection::SetAvailable(true);
        InitSyscall(0, false);
        cApplication::SetTCPServerPort(0);
        cQuentaBox::SetTCPMidiServerPort(0);
        SetScreenScalingFactor(1.0);
        mMainWindow = std::make_unique<QWidget>();
        mMainWindow->resize(1280, 800);
    }
    void TearDown() override
    {
        if (cApplication* application = cApplication::Instance())
        {
            application->TearDownUserInterface();
            application->StopSyscallThread();
            cApplication::DeleteInstance();
        }
        mOwn.reset();
        cApplication::SetStepTraceHook(nullptr);
        cQuentaBox::SetTCPMidiServerPort(cQuentaBox::DEFAULT_TCP_MIDI_PORT);
        mMainWindow.reset();
        cNetworkConnection::DeleteInstance();
        ShutdownSyscall();
        cProgramSettings().clear();
    }

    // The main view uses the shell's QML types, which the program entry registers.
    static void SetUpTestSuite() { RegisterShellTypes(); }
    // The views are gone by now: the shared QML engine can go too.
    static void TearDownTestSuite() { cQQuickWidgetWithOwnContext::DeleteSharedEngine(); }

    cApplication* StartLife()
    {
        cApplication::CreateInstance();
        cApplication* application = cApplication::Instance();
        application->SetActionTickPeriod(5);
        application->StartApplication(mMainWindow.get(), nullptr);
        return application;
    }

    // Surface found, surface connected to its rack, rack answered: the user interface loads.
    static void ConnectAll(cApplication* application)
    {
        OnOtherThread([application] { application->SurfaceConnected(); });
        ASSERT_TRUE(WaitFor([&] { return application->GetTouchscreenApplicationState() == TSAS_SURFACE_CONNECTED; }));
        OnOtherThread([application] { application->SurfacesConnectionState(SAS_CONNECTED_OK, SCFST_INVALID_STATE); });
        ASSERT_TRUE(WaitFor([&] { return application->GetTouchscreenApplicationState() == TSAS_CONNECTING_TO_STAGEBOX; }));
        OnOtherThread([application] { application->StageBoxConnected(); });
        ASSERT_TRUE(WaitFor([&] {
            return application->GetTouchscreenApplicationState() == TSAS_CONNECTED_OK
                   && application->GetSurfaceApplicationState() == SAS_CONNECTED_OK;
        }));
    }

    std::unique_ptr<QWidget> mMainWindow;
    std::unique_ptr<cReportingApplication> mOwn;
};

TEST_F(ApplicationTest, OneLifeStartsAndEndsInOrder)
{
    cLogCapture log;
    std::vector<std::string> steps;
    cApplication::SetStepTraceHook([&](const char* step) { steps.push_back(step); });
    cApplication* application = StartLife();
    EXPECT_EQ((std::vector<std::string>{"EmptySurfaceHostName", "CreateQuentaBox", "CreateSurface", "CreateStageBoxDiscoveryObject",
                                        "CreateSurfaceDiscoveryObject", "CreateEventLogServer",
                                        "CheckFirmwareVersionCompatibility", "CreateSyscallThread",
                                        "CreateTCPServer", "CreateActionTickDriver", "StartSyscallThread",
                                        "StartActionTickDriver", "ApplicationStarted", "CreateUIManagerHolder",
                                        "CreateUserInterface", "ConnectRemoteConnectionManager", "CreateQMLView",
                                        "CreateMouseOverlay"}),
              steps);
    EXPECT_TRUE(log.Contains("Application Started - V1.72 - Rev. 44700", 3));
    QFile history(cFileLocations::FirmwareHistoryFilePath(APP_TYPE_EDITOR));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("V1.72 - Rev. 44700"), history.readAll());
    EXPECT_TRUE(application->GetTCPServer()->isListening());
    ASSERT_NE(nullptr, application->GetUserInterfaceDialog());
    EXPECT_EQ(application->GetUserInterfaceDialog(), application->GetSettingsUserInterfaceDialog());
    EXPECT_EQ(nullptr, application->GetExternalUserInterfaceDialog());
    EXPECT_EQ(QSize(1024, 768), application->GetUserInterfaceDialog()->size());
    EXPECT_EQ(mMainWindow.get(), application->GetUserInterfaceDialog()->parentWidget());
    ASSERT_NE(nullptr, application->GetMouseOverlay());
    EXPECT_TRUE(application->GetMouseOverlay()->SwallowsSynthesizedMouseEvents());
    EXPECT_EQ(QRect(0, 0, 1280, 800), application->GetMouseOverlay()->geometry());
    application->FitMouseOverlay(QSize(1400, 900));
    EXPECT_EQ(QRect(0, 0, 1400, 900), application->GetMouseOverlay()->geometry());
    EXPECT_TRUE(application->CurrentUserHasPermission(USER_PERMISSION_CONFIGURATION));
    // The rack root is the application's first object and its memory file is laid out.
    ASSERT_NE(nullptr, application->GetQuentaBox());
    EXPECT_EQ(0, application->GetQuentaBox()->GetConstructionError());
    EXPECT_EQ(2097152, QFileInfo(cFileLocations::AudioCoreSRAMFilePath()).size());

    // A second creation in the same life is refused and keeps the first object.
    cApplication::CreateInstance();
    EXPECT_TRUE(log.Contains("Application already created!"));
    EXPECT_EQ(application, cApplication::Instance());

    steps.clear();
    application->TearDownUserInterface();
    application->StopSyscallThread();
    cApplication::DeleteInstance();
    EXPECT_EQ(nullptr, cApplication::Instance());
    EXPECT_EQ((std::vector<std::string>{"DeleteActionTickDriver", "DeleteEventLogServer", "DeleteTCPServer",
                                        "DeleteHistogramManager", "DeleteUIManagerHolder", "DeleteEditorMeteringRepeater",
                                        "DeleteDiscoveryObjects", "DeleteSceneHeaderGetter", "DeleteSurface", "StopTCPMidiServer", "DeleteQuentaBox",
                                        "DeleteSyscallThread"}),
              steps);
    EXPECT_EQ(nullptr, cUIManagerHolder::ExistingInstance());
}

TEST_F(ApplicationTest, NextLifeReusesTheMainWindow)
{
    for (int life = 0; life < 2; ++life)
    {
        cApplication* application = StartLife();
        ASSERT_NE(nullptr, mMainWindow->layout());
        EXPECT_EQ(1, mMainWindow->layout()->count()) << life;
        EXPECT_EQ(application->GetQMLView(), mMainWindow->layout()->itemAt(0)->widget());
        application->TearDownUserInterface();
        application->StopSyscallThread();
        cApplication::DeleteInstance();
        EXPECT_EQ(0, mMainWindow->layout()->count());
    }
}

TEST_F(ApplicationTest, NormalStartLoadsTheMainQml)
{
    cApplication* application = StartLife();
    QSignalSpy backEnd(application, &cApplication::surfaceQmlBackEndChanged);
    cUserInterfaceDialog* dialog = application->GetUserInterfaceDialog();

    OnOtherThread([application] { application->SurfaceConnected(); });
    ASSERT_TRUE(WaitFor([&] { return application->GetTouchscreenApplicationState() == TSAS_SURFACE_CONNECTED; }));
    EXPECT_EQ(cUserInterfaceDialog::UF_CANCEL_CONNECTION, dialog->GetUnconnectedForm());
    EXPECT_EQ(nullptr, application->GetQMLView()->GetRootObject());

    OnOtherThread([application] { application->SurfacesConnectionState(SAS_CONNECTED_OK, SCFST_INVALID_STATE); });
    ASSERT_TRUE(WaitFor([&] { return application->GetTouchscreenApplicationState() == TSAS_CONNECTING_TO_STAGEBOX; }));
    EXPECT_EQ(cUserInterfaceDialog::UF_CONNECTING_TO_STAGEBOX, dialog->GetUnconnectedForm());
    // The rack is now looked for behind the surface's address.
    ASSERT_NE(nullptr, cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    EXPECT_STREQ("127.0.0.1/", cDiscovery::Instance()->GetStageBoxDiscoveryObject()->GetNamePrefix());

    OnOtherThread([application] { application->StageBoxConnected(); });
    ASSERT_TRUE(WaitFor([&] { return application->GetTouchscreenApplicationState() == TSAS_CONNECTED_OK; }));
    EXPECT_TRUE(WaitFor([&] { return application->GetSurfaceApplicationState() == SAS_CONNECTED_OK; }));
    ASSERT_NE(nullptr, application->GetQMLView()->GetRootObject());
    EXPECT_EQ("mainView", application->GetQMLView()->GetRootObject()->objectName());
    EXPECT_EQ(QUrl("qrc:///qml/main.qml"), application->GetQMLView()->GetSource());
    EXPECT_NE(nullptr, application->GetHistogramManager());
    EXPECT_NE(nullptr, application->GetSurfaceQmlBackEnd());
    EXPECT_EQ(1, backEnd.count());
    EXPECT_TRUE(cUIManagerHolder::Instance()->IsInitialEnquiryComplete());
    EXPECT_EQ(cUserInterfaceDialog::UF_NONE, dialog->GetUnconnectedForm());

    // The dialog's tab keys reach the on-screen surface.
    emit dialog->TabPressed();
    emit dialog->BacktabPressed();
    EXPECT_EQ(1, application->GetSurfaceQmlBackEnd()->GetTabCount());
    EXPECT_EQ(1, application->GetSurfaceQmlBackEnd()->GetBackTabCount());

    // The QML reads and writes the scale properties through "_application".
    QSignalSpy height(application, &cApplication::heightScalingFactorChanged);
    application->setProperty("heightScalingFactor", 0.75f);
    application->setProperty("heightScalingFactor", 0.75f);
    EXPECT_FLOAT_EQ(0.75f, application->property("heightScalingFactor").toFloat());
    EXPECT_EQ(1, height.count());
    EXPECT_FLOAT_EQ(15.0f, application->property("maxButtonSizeMM").toFloat());
}

TEST_F(ApplicationTest, StateFiltersHoldOnTheApplication)
{
    cLogCapture log;
    mOwn = std::make_unique<cReportingApplication>();
    cReportingApplication* application = mOwn.get();
    application->CreateUserInterface();

    // Still initialising: the surface's report of its rack is too early, the rack's answer is not.
    application->SurfacesConnectionState(SAS_CONNECTED_OK, SCFST_INVALID_STATE);
    QCoreApplication::processEvents();
    EXPECT_EQ(TSAS_INITIALISING, application->GetTouchscreenApplicationState());

    // An unknown reason from the surface changes nothing.
    application->SurfacesConnectionState(SAS_CONNECTION_FAILED, static_cast<eSurfaceConnectionFailedSubTypes>(99));
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.Contains("Unhandled ConnectionFailedSubType: 99"));
    EXPECT_EQ(TSAS_INITIALISING, application->GetTouchscreenApplicationState());

    emit application->SetTouchscreenApplicationState(static_cast<eTouchScreenApplicationState>(9));
    emit application->SetSurfaceApplicationState(static_cast<eSurfaceApplicationState>(8));
    ASSERT_TRUE(WaitFor([&] { return log.Count("Unhandled ApplicationState: ") == 2; }));

    application->SurfaceConnected();
    ASSERT_TRUE(WaitFor([&] { return application->GetTouchscreenApplicationState() == TSAS_SURFACE_CONNECTED; }));
    EXPECT_EQ(5, application->GetSurfaceConnectionState().mConnectionId);

    // A failure shows its reason; a second failure does not replace it.
    OnOtherThread([application] { application->StageBoxVersionMissmatch(); });
    ASSERT_TRUE(WaitFor([&] { return application->GetTouchscreenApplicationState() == TSAS_CONNECTION_FAILED; }));
    EXPECT_TRUE(log.Contains("StageBoxVersionMissmatch"));
    EXPECT_TRUE(log.Contains("ConnectionFailed - TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH: 2.4 "));
    EXPECT_EQ(TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH, application->GetConnectionFailedSubType());
    EXPECT_EQ(TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH, application->GetUserInterfaceDialog()->GetFailureReason());
    EXPECT_EQ(6, application->GetStageBoxConnectionState().mConnectionId);
    // The surface side was still initialising, so its failure state was ignored.
    EXPECT_EQ(SAS_INITIALISING, application->GetSurfaceApplicationState());

    application->StageBoxUnitTypeInvalid();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(log.Contains("TSCFST_STAGEBOX_UNIT_TYPE_INVALID"));
    EXPECT_EQ(TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH, application->GetUserInterfaceDialog()->GetFailureReason());
    application->DestroyUserInterface();
}

TEST_F(ApplicationTest, LostCommsReportsAreCountedOncePerUnit)
{
    cLogCapture log;
    mOwn = std::make_unique<cReportingApplication>();
    cReportingApplication* application = mOwn.get();
    application->CreateUserInterface();
    ConnectAll(application);
    cUserInterfaceDialog* dialog = application->GetUserInterfaceDialog();

    OnOtherThread([application] {
        application->LostComms(0xFFFF, "nobody");
        application->LostComms(77, "stranger");
        application->ConnectionDisconnected(0xFFFF, "nobody", false, QAbstractSocket::UnknownSocketError);
    });
    EXPECT_TRUE(log.Contains("LostComms reported for INVALID_CONNECTION_ID, nobody"));
    EXPECT_TRUE(log.Contains("ConnectionDisconnected reported for INVALID_CONNECTION_ID, nobody"));

    OnOtherThread([application] { application->LostComms(5, "surface-host"); });
    ASSERT_TRUE(WaitFor([&] { return dialog->GetLostCommsFormCount() == 1; }));
    EXPECT_EQ(TSAS_LOST_COMMS, application->GetTouchscreenApplicationState());
    EXPECT_EQ(SAS_LOST_COMMS, application->GetSurfaceApplicationState());
    bool surfaceReported, surface, rack;
    dialog->GetLostCommsFlags(surfaceReported, surface, rack);
    EXPECT_FALSE(surfaceReported);
    EXPECT_TRUE(surface);
    EXPECT_FALSE(rack);

    OnOtherThread([application] { application->LostComms(5, "again"); });
    EXPECT_TRUE(log.Contains("LostComms allready reported for mSurfaceConnectionId: 5, surface-host, again"));

    // The rack's report after the surface's shows the form again, with both flags.
    OnOtherThread([application] { application->LostComms(6, "rack-host"); });
    ASSERT_TRUE(WaitFor([&] { return dialog->GetLostCommsFormCount() == 2; }));
    dialog->GetLostCommsFlags(surfaceReported, surface, rack);
    EXPECT_TRUE(surface);
    EXPECT_TRUE(rack);
    EXPECT_EQ("rack-host", application->GetStageBoxConnectionState().mLostCommsHostName);

    OnOtherThread([application] {
        application->ConnectionDisconnected(6, "rack-host", true, QAbstractSocket::RemoteHostClosedError);
        application->ConnectionDisconnected(6, "rack-host", false, QAbstractSocket::UnknownSocketError);
    });
    EXPECT_TRUE(log.Contains("ConnectionDisconnected allready reported for mStageboxConnectionId: 6, rack-host"));
    const cApplication::sUnitConnectionState record = application->GetStageBoxConnectionState();
    EXPECT_TRUE(record.mDisconnectionReported);
    EXPECT_TRUE(record.mErrorOccurred);
    EXPECT_EQ(QAbstractSocket::RemoteHostClosedError, record.mSocketError);
    ASSERT_TRUE(WaitFor([&] { return dialog->GetLostCommsFormCount() == 3; }));

    // The surface saying it lost its rack sets the third flag.
    application->SurfacesConnectionState(SAS_LOST_COMMS, SCFST_INVALID_STATE);
    ASSERT_TRUE(WaitFor([&] { return dialog->GetLostCommsFormCount() == 4; }));
    dialog->GetLostCommsFlags(surfaceReported, surface, rack);
    EXPECT_TRUE(surfaceReported);
    application->DestroyUserInterface();
}

TEST_F(ApplicationTest, SafeShutdownEndsTheLifeOutsideItsOwnSlot)
{
    cLogCapture log;
    cNetworkConnection::Instance();
    cApplication* application = StartLife();
    ConnectAll(application);
    QPointer<cQQuickWidgetWithOwnContext> view = application->GetQMLView();
    ASSERT_FALSE(view.isNull());

    application->RequestSafeShutdown(false);
    ASSERT_TRUE(WaitFor([] { return cApplication::Instance() == nullptr; }));
    EXPECT_TRUE(log.Contains("System Shutdown", 3));
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(nullptr, cNetworkConnection::ExistingInstance());
    EXPECT_EQ(0, mMainWindow->layout()->count());
}

TEST_F(ApplicationTest, DockedAndWindowedSwitchWithoutLeakingPanels)
{
    cApplication* application = StartLife();
    ConnectAll(application);
    const float size = application->GetWindowedTouchScreenSize();

    // Windowed at the same size: a window of its own with a QML panel on each side.
    QSignalSpy windowedChanged(application, &cApplication::windowedTouchScreenChanged);
    application->setTouchscreenSettings(true, size);
    EXPECT_EQ(1, windowedChanged.count());
    EXPECT_TRUE(cProgramSettings().value("Windowed Touchscreen").toBool());
    EXPECT_TRUE(gMeterRepaintEnabled.load());
    QPointer<QWidget> window = application->GetWindowedTouchScreenWindow();
    QPointer<cQQuickWidgetWithOwnContext> left = application->GetLeftPanelView();
    QPointer<cQQuickWidgetWithOwnContext> right = application->GetRightPanelView();
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    EXPECT_EQ(QSize(1224, 768), window->size());
    EXPECT_EQ(QRect(0, 0, 100, 768), left->geometry());
    EXPECT_EQ(QRect(1124, 0, 100, 768), right->geometry());
    EXPECT_EQ(QRect(100, 0, 1024, 768), application->GetUserInterfaceDialog()->geometry());
    EXPECT_EQ(window.data(), application->GetUserInterfaceDialog()->parentWidget());
    ASSERT_NE(nullptr, left->GetRootObject());
    EXPECT_EQ("windowedTouchScreenLeftPanel", left->GetRootObject()->objectName());
    ASSERT_NE(nullptr, right->GetRootObject());
    QPointer<QObject> leftRoot = left->GetRootObject();

    // Only the size changes: a new window, the same panels with the same loaded pages.
    application->setTouchscreenSettings(true, size > 0.5f ? 0.0f : 1.0f);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(left.data(), application->GetLeftPanelView());
    EXPECT_EQ(right.data(), application->GetRightPanelView());
    EXPECT_FALSE(leftRoot.isNull());
    EXPECT_EQ(leftRoot.data(), left->GetRootObject());
    EXPECT_EQ(application->GetWindowedTouchScreenWindow(), left->parentWidget());
    EXPECT_FALSE(cProgramSettings().value("Windowed Touchscreen Geometry").toByteArray().isEmpty());
    EXPECT_EQ(TouchScreenGeometry(GetScreenScalingFactor()).mPanelWidth, left->width());

    // Docked: the window and both panels are gone.
    application->setTouchscreenSettings(false, application->GetWindowedTouchScreenSize());
    EXPECT_TRUE(left.isNull());
    EXPECT_TRUE(right.isNull());
    EXPECT_EQ(nullptr, application->GetWindowedTouchScreenWindow());
    EXPECT_EQ(mMainWindow.get(), application->GetUserInterfaceDialog()->parentWidget());
    EXPECT_FALSE(cProgramSettings().value("Windowed Touchscreen").toBool());
    // Meter bars stop asking for repaints with the window.
    EXPECT_FALSE(gMeterRepaintEnabled.load());

    // And back: new panels that load their pages.
    application->setTouchscreenSettings(true, application->GetWindowedTouchScreenSize());
    ASSERT_NE(nullptr, application->GetLeftPanelView());
    ASSERT_NE(nullptr, application->GetRightPanelView()->GetRootObject());
    EXPECT_EQ("windowedTouchScreenRightPanel", application->GetRightPanelView()->GetRootObject()->objectName());
    EXPECT_EQ(cUserInterfaceDialog::UF_NONE, application->GetUserInterfaceDialog()->GetUnconnectedForm());

    // Nothing changes: nothing is rebuilt.
    QSignalSpy dialogChanged(application, &cApplication::UserInterfaceDialogChanged);
    application->setTouchscreenSettings(true, application->GetWindowedTouchScreenSize());
    EXPECT_EQ(0, dialogChanged.count());
}

// Pictures were drawn for the old scale: after a change of touch-screen size or window mode the
// next request of each is drawn again.
TEST_F(ApplicationTest, TouchScreenSettingsChangesDrawPicturesAnew)
{
    cApplication* application = StartLife();
    ConnectAll(application);
    cCountingGraphicsFactory spy;
    cGraphicsFactoryInterface* saved = gProjectGraphicsFactory;
    gProjectGraphicsFactory = &spy;
    // The rebuilt screens ask for pictures of their own: count only this one.
    auto drawn = [&] { return spy.Requests().filter(QStringLiteral("GetPanelBackground 12x8 DEFAULT")).size(); };
    auto ask = [] { cGraphicsFactory::Instance()->GetPanelBackground(QSize(12, 8), QStringLiteral("DEFAULT")); };

    ask();
    ask();
    EXPECT_EQ(1, drawn());
    const bool windowed = application->GetWindowedTouchScreen();
    const float size = application->GetWindowedTouchScreenSize();
    application->setTouchscreenSettings(windowed, size > 0.5f ? 0.0f : 1.0f);
    ask();
    EXPECT_EQ(2, drawn());
    application->setTouchscreenSettings(!windowed, application->GetWindowedTouchScreenSize());
    ask();
    EXPECT_EQ(3, drawn());
    // Nothing changed: the picture is still kept.
    application->setTouchscreenSettings(!windowed, application->GetWindowedTouchScreenSize());
    ask();
    EXPECT_EQ(3, drawn());
    gProjectGraphicsFactory = saved;
}

TEST_F(ApplicationTest, TheSurfaceCoreGivesTheMeteringRepeaterItsMemoryOncePerLife)
{
    for (int life = 0; life < 2; ++life)
    {
        SCOPED_TRACE(life);
        cApplication* application = StartLife();
        ASSERT_NE(nullptr, application->GetSurface());
        EXPECT_EQ(cSurface::MEMORY_FILE_SIZE, QFileInfo(cFileLocations::SurfaceSRAMFilePath()).size());
        EXPECT_EQ(nullptr, application->GetEditorMeteringRepeater());
        ConnectAll(application);
        cEditorMeteringRepeater* repeater = application->GetEditorMeteringRepeater();
        ASSERT_NE(nullptr, repeater);
        // The rack answering again in the same life keeps the one repeater.
        OnOtherThread([application] { application->StageBoxConnected(); });
        ASSERT_TRUE(WaitFor([&] { return application->GetTouchscreenApplicationState() == TSAS_CONNECTED_OK; }));
        EXPECT_EQ(repeater, application->GetEditorMeteringRepeater());
        {
            cRegistryLocker lock;
            EXPECT_EQ(repeater, GetRegistryRouter()->FindObject("Metering Repeater"));
        }
        application->TearDownUserInterface();
        application->StopSyscallThread();
        cApplication::DeleteInstance();
    }
}

// A peer on the program's TCP server stores a surface scene and reads its header back.
TEST_F(ApplicationTest, APeerStoresASurfaceSceneOverTCPAndReadsItsHeader)
{
    cApplication* application = StartLife();
    const QString sceneFile = cFileLocations::SurfaceScenesFolderPath() + "Scene 5.dat";
    QFile::remove(sceneFile);
    sNetworkConnectionSettings settings;
    settings.tcpPort = application->GetTCPServer()->serverPort();
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    settings.udpBasePort = static_cast<quint16>(probe.localPort() - 1);
    probe.close();
    settings.connectTimeoutMs = 2000;
    cNetworkConnection::SetSettings(settings);
    cNetworkConnection* table = cNetworkConnection::Instance();
    ASSERT_NE(nullptr, table);
    ASSERT_NE(0xFFFF, table->OutgoingRemoteConnection("127.0.0.1"));

    std::unique_ptr<cPeerClient> peer;
    {
        cRegistryLocker lock;
        peer = std::make_unique<cPeerClient>();
        peer->FindObject("127.0.0.1/Surface Scene Manager");
    }
    ASSERT_TRUE(WaitFor([&] { return peer->Found(); }, 10000));
    ASSERT_NE(0xFFFF, peer->mConnectionId);
    peer->Request(cSceneManager::M_STORE_SCENE, 4);
    ASSERT_TRUE(WaitFor([&] { return !peer->Received(M_REPLY_OK).empty(); }, 30000));
    QFile file(sceneFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 329);
    EXPECT_EQ(';', bytes[328]);
    EXPECT_EQ('I', bytes.back());

    peer->Request(cSceneManager::M_GET_SCENE_HEADER, 4);
    ASSERT_TRUE(WaitFor([&] { return peer->Received(M_REPLY_OK).size() >= 2; }, 10000));
    const cJXNetMessage header = peer->Received(M_REPLY_OK)[1];
    EXPECT_EQ(cSceneHeader::MESSAGE_SIZE, header.mLength);
    // The header of the file just written.
    cSceneHeader read;
    ASSERT_TRUE(read.UnpackJXNetMessage(header));
    cSceneHeader stored;
    ASSERT_TRUE(application->GetSurface()->GetSceneStorageManager()->LoadSceneHeader(4, stored));
    EXPECT_EQ(stored, read);

    {
        cRegistryLocker lock;
        peer.reset();
    }
    table->UninitialiseLostComms();
}
