#include "KQXEditor/Application.h"

#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "JXNet/QT/NetworkConnection.h"
#include "KQXCommon/CoreboxSceneHeaderGetter.h"
#include "KQXCommon/Surface/Discovery.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"
#include "KQXCommon/TouchScreen/SurfaceDiscovery.h"
#include "KQXCommon/TouchScreen/SurfaceDiscoveryObject.h"
#include "KQXCommon/TouchScreen/UIManagers/HistogramManager.h"
#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"
#include "KQXEditor/EditorMeteringRepeater.h"
#include "KQXEditor/RemoteConnection/RemoteConnectionManager.h"
#include "KQXEditor/UIScale.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TransparentMouseWidget.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "StageBox/Core/QuentaBox.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "KQXCommon/SurfaceUserIdentification.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMutexLocker>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QVBoxLayout>
#include <cstring>

namespace
{
QMutex gInstanceMutex;
cApplication* gInstance = nullptr;
std::function<void(const char*)> gStepTraceHook;
quint16 gTCPServerPort = cJXNetTCPServer::kPort;

void RegisterStateTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qRegisterMetaType<eSurfaceApplicationState>("eSurfaceApplicationState");
    qRegisterMetaType<eSurfaceConnectionFailedSubTypes>("eSurfaceConnectionFailedSubTypes");
    qRegisterMetaType<eTouchScreenApplicationState>("eTouchScreenApplicationState");
    qRegisterMetaType<eTouchScreenConnectionFailedSubTypes>("eTouchScreenConnectionFailedSubTypes");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
}

// The screen's full height over 844: the scale at which the dialog fills the screen.
double ScreenFactor()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() / 844.0 : 1.0;
}
} // namespace

void cApplication::TraceStep(const char* step)
{
    if (gStepTraceHook)
        gStepTraceHook(step);
}

void cApplication::SetStepTraceHook(std::function<void(const char*)> hook)
{
    gStepTraceHook = std::move(hook);
}

void cApplication::SetTCPServerPort(quint16 port)
{
    gTCPServerPort = port;
}

void cApplication::CreateInstance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (gInstance != nullptr)
    {
        LogError(JX_HERE, "Application already created!");
        return;
    }
    gInstance = new cApplication(APP_TYPE_EDITOR);
}

cApplication* cApplication::Instance()
{
    QMutexLocker lock(&gInstanceMutex);
    return gInstance;
}

void cApplication::DeleteInstance()
{
    cApplication* application;
    {
        QMutexLocker lock(&gInstanceMutex);
        application = gInstance;
        gInstance = nullptr;
    }
    delete application;
}

cApplication::cApplication(eAppType appType)
    : mAppType(appType)
{
    RegisterStateTypes();
    // Every state change takes effect on a later turn of the GUI thread's event loop, never
    // inside the code that asked for it.
    connect(this, &cApplication::SetSurfaceApplicationState, this, &cApplication::SurfaceApplicationStateSlot,
            Qt::QueuedConnection);
    connect(this, &cApplication::SetTouchscreenApplicationState, this, &cApplication::TouchscreenApplicationStateSlot,
            Qt::QueuedConnection);

    cProgramSettings settings;
    mWindowedTouchScreen = settings.value(SETTINGS_KEY_WINDOWED_TOUCHSCREEN, false).toBool();
    SetThreadSafeWidgetUpdateEnabled(mWindowedTouchScreen);
    gMeterRepaintEnabled = mWindowedTouchScreen;
    const float defaultSize = SizeFractionForScale(GetScreenScalingFactor(), ScreenFactor());
    bool ok = false;
    const float size = settings.value(SETTINGS_KEY_WINDOWED_TOUCHSCREEN_SIZE, defaultSize).toFloat(&ok);
    mWindowedTouchScreenSize = ok ? size : defaultSize;

    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        connect(table, &cNetworkConnection::LostComms, this, &cApplication::LostComms, Qt::DirectConnection);
        connect(table, &cNetworkConnection::ConnectionDisconnected, this, &cApplication::ConnectionDisconnected,
                Qt::DirectConnection);
    }
    else
    {
        LogWarning(JX_HERE, "No connection table: lost comms are not followed");
    }
}

void cApplication::StartApplication(QWidget* mainWindow, cRemoteConnectionManager* manager)
{
    mSurfaceHostName[0] = '\0';
    TraceStep("EmptySurfaceHostName");

    // The rack root and the surface core come first, in this order: their construction
    // order is the layout of the parameter memory files.
    CreateRackRoot();
    CreateSurfaceCore();

    CreateStageBoxDiscoveryObject("", true);
    TraceStep("CreateStageBoxDiscoveryObject");
    CreateSurfaceDiscoveryObject("");
    TraceStep("CreateSurfaceDiscoveryObject");

    CreateEventLogServer();
    TraceStep("CreateEventLogServer");
    CheckFirmwareVersionCompatibility();
    TraceStep("CheckFirmwareVersionCompatibility");

    CreateSyscallThread();
    TraceStep("CreateSyscallThread");
    mTCPServer = new cJXNetTCPServer(this, gTCPServerPort);
    TraceStep("CreateTCPServer");
    {
        // The action-tick driver is a net object; nothing dispatches yet, the lock is for form.
        cRegistryLocker lock;
        CreateActionTickDriver();
    }
    TraceStep("CreateActionTickDriver");
    StartSyscallThread();
    TraceStep("StartSyscallThread");
    StartActionTickDriver();
    TraceStep("StartActionTickDriver");

    LogNotification(JX_HERE, "Application Started - %s", VERSION_TEXT);
    TraceStep("ApplicationStarted");

    cUIManagerHolder::Instance();
    TraceStep("CreateUIManagerHolder");

    mMainWindow = mainWindow;
    CreateUserInterface();
    TraceStep("CreateUserInterface");

    mRemoteConnectionManager = manager;
    if (mRemoteConnectionManager != nullptr)
        connect(mRemoteConnectionManager, &cRemoteConnectionManager::ConnectionStateChanged, this,
                &cApplication::UpdateWindowedTouchScreenVisibility);
    TraceStep("ConnectRemoteConnectionManager");

    {
        cRegistryLocker lock;
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
        mQMLView = new cQQuickWidgetWithOwnContext(nullptr);
        mQMLView->setAttribute(Qt::WA_OpaquePaintEvent);
        if (mMainWindow != nullptr)
        {
            if (mMainWindow->layout() == nullptr)
            {
                QVBoxLayout* layout = new QVBoxLayout(mMainWindow);
                layout->setContentsMargins(0, 0, 0, 0);
            }
            mMainWindow->layout()->addWidget(mQMLView);
            mMainWindow->setAttribute(Qt::WA_OpaquePaintEvent);
        }
        mQMLView->setContextProperty("_application", this);
        mQMLView->setAttribute(Qt::WA_AcceptTouchEvents);
    }
    mQMLView->setResizeMode(QQuickWidget::SizeRootObjectToView);
    mQMLView->show();
    TraceStep("CreateQMLView");

    mMouseOverlay = new cTransparentMouseWidget(mQMLView);
    mMouseOverlay->SetSwallowSynthesizedMouseEvents(true);
    if (mMainWindow != nullptr)
        mMouseOverlay->setGeometry(0, 0, mMainWindow->width(), mMainWindow->height());
    mMouseOverlay->show();
    TraceStep("CreateMouseOverlay");
}

cApplication::~cApplication()
{
    // The rack's reports stop before anything of this object goes.
    if (cStageBoxDiscoveryObject* rack = cDiscovery::Instance()->GetStageBoxDiscoveryObject())
        rack->SetOwner(nullptr);
    // The connection table reports on its own thread: once disconnected, wait out a report
    // that may be running before the records go.
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
        disconnect(table, nullptr, this, nullptr);
    {
        QMutexLocker lock(&mConnectionMutex);
    }

    DeleteActionTickDriver();
    TraceStep("DeleteActionTickDriver");
    DeleteEventLogServer();
    TraceStep("DeleteEventLogServer");

    delete mTCPServer;
    mTCPServer = nullptr;
    TraceStep("DeleteTCPServer");
    delete mHistogramManager;
    mHistogramManager = nullptr;
    TraceStep("DeleteHistogramManager");

    cUIManagerHolder::DeleteInstance();
    TraceStep("DeleteUIManagerHolder");

    {
        // The dispatch thread may still run: net objects go under the registry lock.
        cRegistryLocker lock;
        delete mEditorMeteringRepeater;
        mEditorMeteringRepeater = nullptr;
    }
    TraceStep("DeleteEditorMeteringRepeater");

    cDiscovery::DeleteInstance();
    cSurfaceDiscovery::DeleteInstance();
    TraceStep("DeleteDiscoveryObjects");

    DeleteSurfaceCoreAndRackRoot();

    DeleteSyscallThread();
    TraceStep("DeleteSyscallThread");
    // The user-interface objects are the launcher's to tear down before this runs; a life
    // that ended without that teardown still leaves nothing behind.
    if (mUserInterfaceDialog != nullptr || mQMLView != nullptr || mWindowedTouchScreenWindow != nullptr)
        DestroyUserInterface();
}

void cApplication::CreateRackRoot()
{
    // The syscall and tick threads start only after the rack; nothing dispatches yet, the
    // lock is for the net objects the rack creates.
    {
        cRegistryLocker lock;
        mQuentaBox = new cQuentaBox(this);
    }
    if (mQuentaBox->GetConstructionError() != 0)
        LogError(JX_HERE, "Rack construction stopped with error %d", mQuentaBox->GetConstructionError());
    TraceStep("CreateQuentaBox");
}

void cApplication::CreateSurfaceCore()
{
    // Nothing dispatches yet; the lock is for the net objects the surface creates.
    {
        cRegistryLocker lock;
        mSurface = new cSurface(this);
        if (cSurfaceIdentification* identification = mSurface->GetIdentification())
            identification->SetCommand257Value(0);
    }
    TraceStep("CreateSurface");
}

void cApplication::DeleteSurfaceCoreAndRackRoot()
{
    // The scene header getter and the surface core go under the registry lock, the rack
    // root's MIDI server thread is stopped outside it (stopping waits for that thread), and
    // the rack root goes under the lock again.
    {
        cRegistryLocker lock;
        delete mSceneHeaderGetter;
        mSceneHeaderGetter = nullptr;
    }
    TraceStep("DeleteSceneHeaderGetter");
    {
        cRegistryLocker lock;
        delete mSurface;
        mSurface = nullptr;
    }
    TraceStep("DeleteSurface");
    if (mQuentaBox == nullptr)
        return;
    mQuentaBox->StopTCPMidiServer();
    TraceStep("StopTCPMidiServer");
    {
        cRegistryLocker lock;
        delete mQuentaBox;
        mQuentaBox = nullptr;
    }
    TraceStep("DeleteQuentaBox");
}

cSurface* cApplication::GetSurface()
{
    return mSurface;
}

cUserInterfaceDialog* cApplication::GetUserInterfaceDialog()
{
    return mUserInterfaceDialog;
}

cUserInterfaceDialog* cApplication::GetSettingsUserInterfaceDialog()
{
    return mUserInterfaceDialog;
}

cUserInterfaceDialog* cApplication::GetExternalUserInterfaceDialog()
{
    return nullptr;
}

cQuentaBox* cApplication::GetQuentaBox()
{
    return mQuentaBox;
}

bool cApplication::CurrentUserHasPermission(eUserPermissions permission)
{
    // The surface's logged-in user decides once the surface has its users' profiles; before
    // that the default profile is the one in force.
    if (mSurface != nullptr)
        if (cSurfaceUserIdentification* user = mSurface->GetUserIdentification())
            if (user->HaveAllProfilesArrived())
                return user->CurrentUserHasPermission(permission);
    const cUserProfile defaultProfile;
    return defaultProfile.HasPermission(permission);
}

cApplication::sDiscoveredUnit cApplication::ReadSurfaceDiscovery() const
{
    sDiscoveredUnit unit;
    if (cSurfaceDiscoveryObject* object = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject())
        unit.mNamePrefix = object->GetNamePrefix();
    return unit;
}

cApplication::sDiscoveredUnit cApplication::ReadStageBoxDiscovery() const
{
    sDiscoveredUnit unit;
    if (cStageBoxDiscoveryObject* object = cDiscovery::Instance()->GetStageBoxDiscoveryObject())
    {
        unit.mNamePrefix = object->GetNamePrefix();
        if (object->HasConfiguration())
            unit.mMixerConfiguration = object->GetMixerConfiguration();
    }
    return unit;
}

void cApplication::CreateSurfaceDiscoveryObject(const char* namePrefix)
{
    cSurfaceDiscovery::Instance()->CreateSurfaceDiscoveryObject(namePrefix);
}

void cApplication::CreateStageBoxDiscoveryObject(const char* namePrefix, bool)
{
    cDiscovery::Instance()->CreateStageBoxDiscoveryObject(namePrefix);
}

cNonVolatileStorageManager* cApplication::GetSurfaceStorage()
{
    return mSurface != nullptr ? mSurface->GetNonVolatileStorage() : nullptr;
}
