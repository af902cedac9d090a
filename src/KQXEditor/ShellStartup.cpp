#include "KQXEditor/ShellStartup.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/ApplicationStates.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "KQXCommon/TouchScreen/UIManagers/QMLEngineManager.h"
#include "KQXEditor/IOPortCardType.h"
#include "KQXEditor/OfflineSystemManager.h"
#include "KQXEditor/QmlGeneralUtility.h"
#include "KQXEditor/QmlUnit.h"
#include "KQXEditor/QtSignalSlotSwitchNonPollingDriver.h"
#include "KQXEditor/SurfaceQmlBackEnd.h"
#include "KQXEditor/TouchScreenImageCopy.h"
#include "KQXEditor/USBDriveSelector.h"
#include "KQXEditor/UnitType.h"
#include "KQXEditor/UserInterfaceDialogWrapper.h"
#include "KQXEditor/VQ32Card.h"
#include "KQXQtGUIComponents/ProjectDrawingUtility.h"
#include "KQXQtGUIComponents/ProjectGraphicsFactory.h"
#include "KQXQtGUIComponents/ProjectSwitchImageFactory.h"
#include "Platform/SharedMemoryProbe.h"
#include "Platform/WordSizeCheck.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"
#include "QtGUIComponents/qml/JXQmlTypes.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/qml/HPFQmlBand.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd.h"
#include "QtGUIComponents/qml/PEQQmlBand.h"
#include "QtGUIComponents/qml/QMLContinuousControllerBackend.h"
#include "QtGUIComponents/qml/QMLFactoryImageProvider.h"
#include "QtGUIComponents/qml/QMLListBoxBackend.h"
#include "QtGUIComponents/qml/QQmlObjectListModel.h"
#include "QtGUIComponents/qml/QQmlVariantListModel.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QOpenGLContext>
#include <QPixmap>
#include <QQmlEngine>
#include <QSharedMemory>
#include <QSurfaceFormat>
#include <QThread>
#include <cstdlib>

const char* const kSingleInstanceKey = "MivraMaestrelRunning";

namespace
{
constexpr const char* kProductName = "Mivra Maestrel";
constexpr const char* kVersionText = "V1.72";

bool IsEmptyEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
}

QObject* UISettingsProvider(QQmlEngine*, QJSEngine*)
{
    cUISettings* settings = cUISettings::Instance();
    // The start-up owns it; QML must not delete it with the engine.
    if (settings != nullptr)
        QQmlEngine::setObjectOwnership(settings, QQmlEngine::CppOwnership);
    return settings;
}
} // namespace

bool AcquireSingleInstance(QSharedMemory& guard)
{
    // A segment that attaches and is then released by our detach was held by nobody: a
    // crashed instance left it. Only one that still attaches after that belongs to a live one.
    // The holder is always the segment's creator: while the creator is gone, the remaining
    // attachment is a dead instance still being torn down, so look again for a moment.
    constexpr int kStaleChecks = 40;
    constexpr int kStaleCheckMs = 50;
    for (int check = 0;; ++check)
    {
        if (guard.attach(QSharedMemory::ReadOnly))
            guard.detach();
        if (!guard.attach(QSharedMemory::ReadOnly))
            break;
        const bool stale = IsSharedMemoryCreatorGone(QFile::encodeName(guard.nativeKey()).toStdString());
        guard.detach();
        if (!stale || check + 1 >= kStaleChecks)
            return false;
        QThread::msleep(kStaleCheckMs);
    }
    return guard.create(1, QSharedMemory::ReadWrite);
}

bool UseOffscreenPlatformWhenHeadless()
{
    if (!IsEmptyEnvironment("QT_QPA_PLATFORM") || !IsEmptyEnvironment("DISPLAY") ||
        !IsEmptyEnvironment("WAYLAND_DISPLAY"))
        return false;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The offscreen platform has no OpenGL: QML views must draw in software there.
    setenv("QT_QUICK_BACKEND", "software", 0);
    LogTrace(JX_HERE, "No display found: running on Qt's offscreen platform");
    return true;
}

void RegisterShellTypes()
{
    qRegisterMetaType<eSurfaceApplicationState>("eSurfaceApplicationState");
    qRegisterMetaType<eSurfaceConnectionFailedSubTypes>("eSurfaceConnectionFailedSubTypes");

    qmlRegisterSingletonType<cUISettings>("UISettingsSingleton", 1, 0, "UISettings", UISettingsProvider);
    qmlRegisterUncreatableType<cSurfaceQmlBackEnd>("JXQml", 1, 0, "SurfaceQmlBackEnd",
                                                   "This type should not be created directly in qml");

    qRegisterMetaType<QQmlObjectListModel<cQmlUnit>*>("QQmlObjectListModel<cQmlUnit>*");
    qRegisterMetaType<QQmlObjectListModel<cUnitType>*>("QQmlObjectListModel<cUnitType>*");
    qRegisterMetaType<QQmlObjectListModel<cVQ32Card>*>("QQmlObjectListModel<cVQ32Card>*");
    qRegisterMetaType<QQmlObjectListModel<cIOPortCardType>*>("QQmlObjectListModel<cIOPortCardType>*");
    qRegisterMetaType<eUnitType>("eUnitType");

    RegisterJXDriversQmlTypes();
    RegisterJXQmlTypes();
    qmlRegisterType<cQtSignalSlotSwitchNonPollingDriver>("JXDrivers", 1, 0, "QtSignalSlotSwitchNonPollingDriver");
    qRegisterMetaType<QQmlObjectListModel<cQtSignalSlotSwitchNonPollingDriver>*>(
        "QQmlObjectListModel<cQtSignalSlotSwitchNonPollingDriver>*");
    // The QML control back ends reach QML only as properties of screens and list models.
    qRegisterMetaType<cQMLContinuousControllerBackend*>("cQMLContinuousControllerBackend*");
    qRegisterMetaType<cQMLListBoxBackend*>("cQMLListBoxBackend*");
    qRegisterMetaType<QQmlObjectListModel<cQMLListBoxBackend>*>("QQmlObjectListModel<cQMLListBoxBackend>*");
    qRegisterMetaType<QQmlVariantListModel*>("QQmlVariantListModel*");
    qmlRegisterType<cUserInterfaceDialogWrapper>("JXQml", 1, 0, "UserInterfaceDialogWrapper");
    qmlRegisterType<cQmlGeneralUtility>("JXQml", 1, 0, "QmlGeneralUtility");
    qmlRegisterType<cTouchScreenImageCopy>("JXQml", 1, 0, "TouchScreenImageCopy");
    qmlRegisterType<cUSBDriveSelector>("JXQml", 1, 0, "USBDriveSelector");
    qmlRegisterType<cOfflineSystemManager>("JXQml", 1, 0, "OfflineSystemManager");
    qmlRegisterUncreatableType<cPEQScaleText>("JXQml", 1, 0, "PEQScaleText",
                                              "This type should not be used directly in qml");
    qmlRegisterUncreatableType<cPEQQmlBandBase>("JXQml", 1, 0, "PEQQmlBandBase", "Cannot instantiate base class");
    qmlRegisterType<cPEQQmlBackEnd>("JXQml", 1, 0, "PEQQmlBackEnd");
    qmlRegisterType<cPEQQmlBand>("JXQml", 1, 0, "PEQQmlBand");
    qmlRegisterType<cHPFQmlBand>("JXQml", 1, 0, "HPFQmlBand");
}

int ShowStartupError(const QString& message)
{
    QPixmap splash(QStringLiteral("://Backgrounds/Splash screen.png"));
    // Without the splash image the message still needs room to be read.
    const QSize size = splash.isNull() ? QSize(800, 480) : splash.size();
    QLabel* window = new QLabel();
    window->setPixmap(splash);
    window->setFixedSize(size);
    QLabel* text = new QLabel(window);
    text->setFixedSize(size.width(), static_cast<int>(1.5 * size.height()));
    text->setText(message);
    text->setFont(QFont(QStringLiteral("Arial"), 20));
    text->setStyleSheet(QStringLiteral("QLabel { color : white; }"));
    text->setAlignment(Qt::AlignCenter);
    window->show();
    const int result = QApplication::exec();
    delete window;
    return result != 0 ? 1 : 0;
}

QString CheckPlatformCanRun(unsigned pointerBytes)
{
    switch (CheckWordSize(pointerBytes))
    {
    case WORD_SIZE_OK:
        return QString();
    case WORD_SIZE_CHECK_FAILED:
        LogError(JX_HERE, "IsWow64Process failed");
        return QStringLiteral("There was an error starting %1").arg(QLatin1String(kProductName));
    case WORD_SIZE_32_BIT:
        break;
    }
    LogError(JX_HERE, "32 bit Windows machines not supported");
    return QStringLiteral("%1 %2 requires a 64 bit version of Windows to run")
        .arg(QLatin1String(kProductName), QLatin1String(kVersionText));
}

void SetDefaultSurfaceFormat()
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    if (QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGLES)
    {
        QCoreApplication::setAttribute(Qt::AA_UseOpenGLES);
        format.setVersion(2, 0);
    }
    else
    {
        format.setVersion(2, 0);
        format.setProfile(QSurfaceFormat::CoreProfile);
    }
    QSurfaceFormat::setDefaultFormat(format);
}

void CreateGlobalSingletons()
{
    gProjectGraphicsFactory = new cProjectGraphicsFactory();
    // QML draws its controls with the same factory as the widgets.
    cQMLEngineManager::RegisterImageProvider(QStringLiteral("graphicsfactory"),
                                             []() -> QQmlImageProviderBase* { return new cQMLFactoryImageProvider(); });
    gProjectSwitchImageFactory = new cProjectSwitchImageFactory();
    gUISettings = new cUISettings();
    gDrawingUtility = new cProjectDrawingUtility();
}

void DestroyGlobalSingletons()
{
    // The QML engine's image-loading thread asks the graphics factory: it stops (with the
    // engine) before the factory goes.
    cQQuickWidgetWithOwnContext::DeleteSharedEngine();
    // Each cache goes before the factory it draws with.
    cSwitchImageFactory::Destroy();
    delete gProjectSwitchImageFactory;
    gProjectSwitchImageFactory = nullptr;
    cGraphicsFactory::Destroy();
    delete gProjectGraphicsFactory;
    gProjectGraphicsFactory = nullptr;
    if (gUISettings != nullptr)
        gUISettings->deleteLater();
    gUISettings = nullptr;
    delete gDrawingUtility;
    gDrawingUtility = nullptr;
}

void CleanupShell()
{
    cFontManager::Destroy();
    QFontDatabase::removeAllApplicationFonts();
    // In the program the engine has gone already, before the singletons its loading thread
    // reads; a caller that made no singletons releases it here.
    cQQuickWidgetWithOwnContext::DeleteSharedEngine();
}
