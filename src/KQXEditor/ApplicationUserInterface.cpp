// Hosting of the touch-screen user interface: its scale, docked and windowed modes, and the
// QML views around it.
#include "KQXEditor/Application.h"

#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/TouchScreen/UIManagers/HistogramManager.h"
#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"
#include "KQXEditor/RemoteConnection/RemoteConnectionManager.h"
#include "KQXEditor/UIScale.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/TransparentMouseWidget.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace
{
const char* const kMainQml = "qrc:///qml/main.qml";
const char* const kLeftPanelQml = "qrc:///qml/WindowedTouchScreenLeftPanel.qml";
const char* const kRightPanelQml = "qrc:///qml/WindowedTouchScreenRightPanel.qml";

} // namespace

// Q_INIT_RESOURCE declares its function where it stands: it must not stand in a namespace.
static void InitialiseResources()
{
    // The QML and images live in a static library: their resources are registered by hand.
    static bool done = false;
    if (!done)
    {
        Q_INIT_RESOURCE(Resources);
        done = true;
    }
}

void cApplication::SetupUIScaling()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int fullHeight = screen != nullptr ? screen->geometry().height() : 844;
    const int availableHeight = screen != nullptr ? screen->availableGeometry().height() : 768;

    cProgramSettings settings;
    bool hasFraction = false;
    float fraction = 0.0f;
    if (settings.contains(SETTINGS_KEY_WINDOWED_TOUCHSCREEN_SIZE))
        fraction = settings.value(SETTINGS_KEY_WINDOWED_TOUCHSCREEN_SIZE).toFloat(&hasFraction);
    const sUIScale scale = ComputeUIScale(fullHeight, availableHeight, hasFraction, fraction);

    SetScreenScalingFactor(scale.mScale);
    SetIOCellSize(static_cast<int>(std::trunc(static_cast<float>(scale.mScale) * 50.0f)));
    // Does nothing while a table of an earlier scale exists: a new scale destroys it first.
    cFontManager::Init(static_cast<float>(scale.mScale / GetSystemDPIScale()));
    QQmlContext* root = cQQuickWidgetWithOwnContext::SharedEngine()->rootContext();
    root->setContextProperty("_screenScalingFactor", scale.mScale);
    root->setContextProperty("_fontScalingFactor", GetFontScalingFactor());
}

void cApplication::CreateUserInterface()
{
    InitialiseResources();
    const sTouchScreenGeometry geometry = TouchScreenGeometry(GetScreenScalingFactor());
    const int W = geometry.mDialogWidth;
    const int H = geometry.mDialogHeight;
    const int P = geometry.mPanelWidth;

    if (!mWindowedTouchScreen)
    {
        mUserInterfaceDialog = new cUserInterfaceDialog(TST_UNIFIED, 2, mMainWindow);
        emit UserInterfaceDialogChanged();
        mUserInterfaceDialog->show();
    }
    else
    {
        QWidget* oldWindow = mWindowedTouchScreenWindow;
        mWindowedTouchScreenWindow = new QWidget(nullptr);
        const QByteArray saved = cProgramSettings().value(SETTINGS_KEY_WINDOWED_TOUCHSCREEN_GEOMETRY).toByteArray();
        if (!saved.isEmpty())
            mWindowedTouchScreenWindow->restoreGeometry(saved);
        else if (mMainWindow != nullptr)
            mWindowedTouchScreenWindow->move(mMainWindow->pos());
        mWindowedTouchScreenWindow->setFixedSize(geometry.WindowWidth(), H);

        mUserInterfaceDialog = new cUserInterfaceDialog(TST_UNIFIED, 2, mWindowedTouchScreenWindow);
        emit UserInterfaceDialogChanged();
        mUserInterfaceDialog->move(P, 0);

        // Panels that exist are moved into the new window and keep their loaded QML.
        cQQuickWidgetWithOwnContext** panels[2] = {&mLeftPanelView, &mRightPanelView};
        for (cQQuickWidgetWithOwnContext** panel : panels)
        {
            if (*panel != nullptr)
                (*panel)->setParent(mWindowedTouchScreenWindow);
            else
                *panel = new cQQuickWidgetWithOwnContext(mWindowedTouchScreenWindow);
            (*panel)->setFixedSize(P, H);
            (*panel)->setResizeMode(QQuickWidget::SizeRootObjectToView);
            (*panel)->setContextProperty("_application", this);
            (*panel)->show();
        }
        mLeftPanelView->move(0, 0);
        mRightPanelView->move(W + P, 0);
        delete oldWindow;
    }
    mUserInterfaceDialog->setMaximumHeight(H);
    mUserInterfaceDialog->setFixedSize(W, H);
    mUserInterfaceDialog->setAttribute(Qt::WA_OpaquePaintEvent);
}

void cApplication::ConnectDialogSignals()
{
    if (mUserInterfaceDialog == nullptr)
        return;
    if (mSurfaceQmlBackEnd != nullptr)
    {
        connect(mUserInterfaceDialog, &cUserInterfaceDialog::TabPressed, mSurfaceQmlBackEnd, &cSurfaceQmlBackEnd::tabPressed);
        connect(mUserInterfaceDialog, &cUserInterfaceDialog::BacktabPressed, mSurfaceQmlBackEnd,
                &cSurfaceQmlBackEnd::backTabPressed);
    }
    connect(mUserInterfaceDialog, &cUserInterfaceDialog::TopLevelFocusRequested, this, &cApplication::SetTopLevelFocus);
}

void cApplication::SetPanelSources()
{
    if (mLeftPanelView != nullptr)
        mLeftPanelView->setSource(QUrl(kLeftPanelQml));
    if (mRightPanelView != nullptr)
        mRightPanelView->setSource(QUrl(kRightPanelQml));
}

void cApplication::LoadUserInterface()
{
    if (mHistogramManager == nullptr)
        mHistogramManager = new cHistogramManager();
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    {
        // The QML items create and link their net objects as they load.
        cRegistryLocker lock;
        if (mSurfaceQmlBackEnd == nullptr)
        {
            mSurfaceQmlBackEnd = new cSurfaceQmlBackEnd(this);
            emit surfaceQmlBackEndChanged();
        }
        ConnectDialogSignals();
        if (mQMLView != nullptr)
            mQMLView->setSource(QUrl(kMainQml));
        SetPanelSources();
    }
    QMetaObject::invokeMethod(this, &cApplication::SetTopLevelFocus, Qt::QueuedConnection);
    ConnectUserInterface();
    if (mRemoteConnectionManager != nullptr)
        UpdateWindowedTouchScreenVisibility();
    if (mMainWindow != nullptr)
        mMainWindow->show();
}

void cApplication::ConnectUserInterface()
{
    cUserInterfaceDialog* dialog = GetUserInterfaceDialog();
    if (dialog != nullptr)
        dialog->InitialEnquiryComplete();
    if (mRemoteConnectionManager != nullptr)
    {
        if (dialog != nullptr)
            connect(mRemoteConnectionManager, &cRemoteConnectionManager::RemoteConnectionStateChanging, dialog,
                    &cUserInterfaceDialog::RemoteConnectionStateChanging, Qt::UniqueConnection);
        emit mRemoteConnectionManager->ApplicationRestartedSignal();
    }
    // The on-screen control surface hands its deferred link commands on here once it exists.
}

void cApplication::StoreWindowGeometry()
{
    if (mWindowedTouchScreenWindow != nullptr)
        cProgramSettings().setValue(SETTINGS_KEY_WINDOWED_TOUCHSCREEN_GEOMETRY, mWindowedTouchScreenWindow->saveGeometry());
}

void cApplication::RebuildUserInterface(bool windowedChanged, bool scaleChanged)
{
    StoreWindowGeometry();
    cUserInterfaceDialog* oldDialog = mUserInterfaceDialog;
    mUserInterfaceDialog = nullptr;
    emit UserInterfaceDialogChanged();
    delete oldDialog;

    if (cUIManagerHolder* holder = cUIManagerHolder::ExistingInstance())
        holder->CreateImageCaches();

    if (windowedChanged && !mWindowedTouchScreen)
    {
        if (mWindowedTouchScreenWindow != nullptr)
        {
            mWindowedTouchScreenWindow->showNormal();
            delete mWindowedTouchScreenWindow; // with its panels
        }
        mWindowedTouchScreenWindow = nullptr;
        mLeftPanelView = nullptr;
        mRightPanelView = nullptr;
    }
    if (scaleChanged)
    {
        // The widgets that pointed into the font table went with the dialog.
        cFontManager::Destroy();
        SetupUIScaling();
    }

    CreateUserInterface();
    ConnectDialogSignals();
    ConnectUserInterface();
    mUserInterfaceDialog->show();

    if (!mWindowedTouchScreen)
    {
        mUserInterfaceDialog->lower();
        return;
    }
    if (windowedChanged)
    {
        cRegistryLocker lock;
        SetPanelSources();
    }
    mWindowedTouchScreenWindow->show();
}

void cApplication::DestroyUserInterface()
{
    if (mUserInterfaceDialog != nullptr)
    {
        delete mUserInterfaceDialog;
        mUserInterfaceDialog = nullptr;
        emit UserInterfaceDialogChanged();
    }
    if (mWindowedTouchScreenWindow != nullptr)
    {
        StoreWindowGeometry();
        delete mWindowedTouchScreenWindow; // with its panels
        mWindowedTouchScreenWindow = nullptr;
        mLeftPanelView = nullptr;
        mRightPanelView = nullptr;
    }
    if (mQMLView != nullptr)
    {
        mQMLView->setContextProperty("_application", static_cast<QObject*>(nullptr));
        delete mQMLView; // with the mouse overlay
        mQMLView = nullptr;
        mMouseOverlay = nullptr;
    }
    delete mSurfaceQmlBackEnd;
    mSurfaceQmlBackEnd = nullptr;
}

void cApplication::FitMouseOverlay(const QSize& mainWindowSize)
{
    if (mMouseOverlay != nullptr)
        mMouseOverlay->setGeometry(0, 0, mainWindowSize.width(), mainWindowSize.height());
}

void cApplication::setTouchscreenSettings(bool windowed, float size)
{
    bool windowedChanged = false;
    if (windowed == mWindowedTouchScreen)
    {
        if (size == mWindowedTouchScreenSize)
            return;
    }
    // Cached pictures and switch images were drawn for the old window and scale.
    cGraphicsFactory::Instance()->ClearCache();
    cSwitchImageFactory::Instance()->ClearCache();
    if (windowed != mWindowedTouchScreen)
    {
        mWindowedTouchScreen = windowed;
        emit windowedTouchScreenChanged();
        SetThreadSafeWidgetUpdateEnabled(windowed);
        gMeterRepaintEnabled = windowed;
        cProgramSettings().setValue(SETTINGS_KEY_WINDOWED_TOUCHSCREEN, windowed);
        if (size == mWindowedTouchScreenSize)
        {
            RebuildUserInterface(true, false);
            return;
        }
        windowedChanged = true;
    }
    mWindowedTouchScreenSize = size;
    emit windowedTouchScreenSizeChanged();
    cProgramSettings().setValue(SETTINGS_KEY_WINDOWED_TOUCHSCREEN_SIZE, size);
    RebuildUserInterface(windowedChanged, true);
}

void cApplication::SetWidthScalingFactor(float factor)
{
    if (factor == mWidthScalingFactor)
        return;
    mWidthScalingFactor = factor;
    emit widthScalingFactorChanged();
}

void cApplication::SetHeightScalingFactor(float factor)
{
    if (factor == mHeightScalingFactor)
        return;
    mHeightScalingFactor = factor;
    emit heightScalingFactorChanged();
}

void cApplication::SetTopLevelFocus()
{
    if (mQMLView != nullptr)
        mQMLView->setFocus(Qt::OtherFocusReason);
}

void cApplication::UpdateWindowedTouchScreenVisibility()
{
    if (mWindowedTouchScreenWindow == nullptr)
        return;
    const bool connecting = mRemoteConnectionManager != nullptr
                            && mRemoteConnectionManager->GetConnectionState() == cRemoteConnectionManager::Connecting;
    mWindowedTouchScreenWindow->setVisible(!connecting);
}

void cApplication::WaitForIncubation()
{
    QQmlIncubationController* controller = cQQuickWidgetWithOwnContext::SharedEngine()->incubationController();
    const int incubating = controller != nullptr ? controller->incubatingObjectCount() : 0;
    if (incubating > 0)
        mWaitingForIncubationToStart = false;
    else if (incubating == 0 && !mWaitingForIncubationToStart)
        return;
    QTimer::singleShot(50, this, &cApplication::WaitForIncubation);
}
