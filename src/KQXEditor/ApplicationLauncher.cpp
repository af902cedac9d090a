#include "KQXEditor/ApplicationLauncher.h"

#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/MultiUnitFinder.h"
#include "JXNet/QT/NetworkConnection.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXCommon/SystemBuilderMivra.h"
#include "KQXEditor/Application.h"
#include "KQXEditor/RemoteConnection/RemoteConnectionManager.h"
#include "StageBox/Core/ShowRecallActivationManager.h"
#include "StageBox/Core/SystemBusyStatusManager.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <atomic>

int32_t gBootTime = 0;
cMultiUnitFinder* gUnitFinder = nullptr;

namespace
{
std::atomic<bool> gRestartRequested{false};
// When the current pass began; a later life's boot report counts from here.
int32_t gPassStart = 0;
std::function<void(const char*)> gTraceHook;

constexpr const char* kBootMarkerFileName = ".booted_successfully";
// The busy reason the editor's system builder reports while it makes links.
constexpr UBYTE kSystemBuilderBusyValue = 6;

const char* const kEmbeddedFonts[] = {
    ":/arial.ttf",         ":/arialbd.ttf",       ":/arialn.ttf",          ":/arialnb.ttf",
    ":/arlrdbd.ttf",       ":/ariblk.ttf",        ":/swiss.ttf",           ":/swissb.ttf",
    ":/swissi.ttf",        ":/swissbi.ttf",       ":/swissc.ttf",          ":/swisscb.ttf",
    ":/swisscbi.ttf",      ":/swissci.ttf",       ":/swissck.ttf",         ":/swisscl.ttf",
    ":/EE03014T.ttf",      ":/ERASMD.ttf",        ":/hndwr.ttf",           ":/GOODTIME.ttf",
    ":/DymoFontInvers.ttf", ":/ME25096D.ttf",     ":/raavi.ttf",           ":/digital-7.ttf",
    ":/digital7mono.ttf",  ":/Bradley_Hand_ITC_TT_Bold.ttf", ":/Exo2-SemiBold.otf", ":/Exo2-Bold.otf",
    ":/wqy-microhei-lite.ttc",
};

int32_t NowMs32()
{
    return static_cast<int32_t>(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
}

// Both times are truncated to 32 bits; the difference is taken modulo 2^32 so that a wrap
// between the two readings still gives the true elapsed time.
int32_t ElapsedSince(int32_t start)
{
    return static_cast<int32_t>(static_cast<uint32_t>(NowMs32()) - static_cast<uint32_t>(start));
}

void LoadEmbeddedFonts()
{
    for (const char* font : kEmbeddedFonts)
    {
        // Fonts not compiled into this build are left to the system's own.
        if (QFile::exists(QString::fromLatin1(font)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    }
}
} // namespace

cApplicationLauncher::cApplicationLauncher(QObject* parent) : QObject(parent)
{
    mMainWindow = new QWidget(nullptr, Qt::WindowFlags());

    const QRect frame = mMainWindow->frameGeometry();
    const QRect client = mMainWindow->geometry();
    const int extraWidth = frame.width() - client.width();
    const int extraHeight = frame.height() - client.height();
    const int topOffset = client.top() - frame.top();

    QRect screenRect(0, 0, 800, 600);
    int availableHeight = 600;
    if (QScreen* screen = QGuiApplication::primaryScreen())
    {
        screenRect = screen->geometry();
        availableHeight = screen->availableGeometry().height();
    }
    const QRect defaultRect(extraWidth / 2, topOffset, screenRect.width() - extraWidth, availableHeight - extraHeight);

    const QByteArray stored = cProgramSettings().value(SETTINGS_KEY_MAIN_WINDOW_GEOMETRY).toByteArray();
    if (!stored.isEmpty())
    {
        // Shown later, when the user interface loads.
        mMainWindow->restoreGeometry(stored);
    }
    else
    {
        mMainWindow->setGeometry(defaultRect);
        mMainWindow->showMaximized();
    }
    mMainWindow->setMinimumSize(800, 600);
    mMainWindow->installEventFilter(this);

    QVBoxLayout* layout = new QVBoxLayout(mMainWindow);
    layout->setContentsMargins(0, 0, 0, 0);
}

cApplicationLauncher::~cApplicationLauncher()
{
    if (mMainWindow != nullptr)
    {
        cProgramSettings settings;
        settings.setValue(SETTINGS_KEY_MAIN_WINDOW_GEOMETRY, mMainWindow->saveGeometry());
        settings.sync();
        if (mMainWindow->parent() == nullptr)
        {
            mMainWindow->removeEventFilter(this);
            delete mMainWindow;
        }
        mMainWindow = nullptr;
    }
    // Link threads look the finder up; it must be gone from the global before it is deleted.
    if (gUnitFinder != nullptr && gUnitFinder->parent() == this)
    {
        if (GetProcessUnitFinder() == gUnitFinder)
            SetProcessUnitFinder(nullptr);
        gUnitFinder = nullptr;
    }
    // Reached only when Run did not finish its own clean-up.
    delete mEventLoggerController;
    mEventLoggerController = nullptr;
}

void cApplicationLauncher::SetEventLoggerController(cEventLoggerController* controller)
{
    if (mEventLoggerController != nullptr)
    {
        LogError(JX_HERE, "EventLoggerController already set!");
        return;
    }
    mEventLoggerController = controller;
}

void cApplicationLauncher::RequestRestart()
{
    gRestartRequested.store(true);
    QCoreApplication::quit();
}

bool cApplicationLauncher::IsRestartRequested()
{
    return gRestartRequested.load();
}

void cApplicationLauncher::ClearRestartRequest()
{
    gRestartRequested.store(false);
}

QStringList cApplicationLauncher::FindStrings()
{
    return {QStringLiteral("Quenta Stagebox Find"), QStringLiteral("Ortus Find"),    QStringLiteral("KQX Find"),
            QStringLiteral("Sabrel Find"),          QStringLiteral("KQX Surface Find"), QStringLiteral("RC 6 Find"),
            QStringLiteral("RC 8 Find"),            QStringLiteral("RC 1 Find"),     QStringLiteral("GPIO-8 Find")};
}

void cApplicationLauncher::SetTraceHook(std::function<void(const char*)> hook)
{
    gTraceHook = std::move(hook);
}

void cApplicationLauncher::Trace(const char* step)
{
    if (gTraceHook)
        gTraceHook(step);
}

bool cApplicationLauncher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mMainWindow || event == nullptr)
        return false;
    if (event->type() == QEvent::Close)
    {
        // The window stays until the program ends; the loop ends because no restart is asked.
        QCoreApplication::quit();
        return true;
    }
    if (event->type() == QEvent::Resize && mApplicationRunning)
        FitMouseOverlay(static_cast<QResizeEvent*>(event)->size());
    return false;
}

int cApplicationLauncher::Run(QApplication* application)
{
    if (application == nullptr)
        return 0;
    mRemoteConnectionManager = new cRemoteConnectionManager(this);

    gUnitFinder = new cMultiUnitFinder(this);
    SetProcessUnitFinder(gUnitFinder);
    for (const QString& findString : FindStrings())
        gUnitFinder->AddFindString(findString);
    cApplication::SetupUIScaling();

    int result = 0;
    bool firstPass = true;
    do
    {
        result = RunOneLife(firstPass);
        firstPass = false;
    } while (IsRestartRequested());

    delete mRemoteConnectionManager;
    mRemoteConnectionManager = nullptr;
    delete mEventLoggerController;
    mEventLoggerController = nullptr;
    return result;
}

int cApplicationLauncher::RunOneLife(bool firstPass)
{
    ++mNumberOfLives;
    ClearRestartRequest();
    gPassStart = NowMs32();

    cNetworkConnection::SetAvailable(true);
    InitSyscall(0, false);
    Trace("InitSyscall");
    // The connection table of this life.
    cNetworkConnection* table = cNetworkConnection::Instance();
    {
        cRegistryLocker lock;
        mSystemBusyStatusManager = new cSystemBusyStatusManager();
        Trace("CreateSystemBusyStatusManager");
        SetSystemBuilder(new cSystemBuilderMivra(kSystemBuilderBusyValue, mRemoteConnectionManager));
        Trace("CreateSystemBuilder");
        mShowRecallActivationManager = new cShowRecallActivationManager(mSystemBusyStatusManager);
        Trace("CreateShowRecallActivationManager");
    }
    mRemoteConnectionManager->SetShowRecallActivationManager(mShowRecallActivationManager);
    if (table != nullptr)
        table->InitialiseLostComms();
    Trace("InitialiseLostComms");

    CreateApplication();
    Trace("CreateApplication");
    StartApplication(mMainWindow, mRemoteConnectionManager);
    Trace("StartApplication");
    ApplicationStarted(firstPass);

    // The boot report above is the life's only one: its lines, its event and its tick enable
    // are not repeated here.
    mApplicationRunning = true;
    mRemoteConnectionManager->ConnectNetworkConnectionSignals();

    // A restart asked for during start-up found no event loop to quit; the new loop ends at once.
    if (IsRestartRequested())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    Trace("Exec");
    const int result = QApplication::exec();

    mApplicationRunning = false;
    EnableActionTicks(false);
    Trace("DisableActionTicks");

    // A safe shutdown may already have deleted the application object; its steps are skipped then.
    const bool haveApplication = HasApplication();
    if (haveApplication)
    {
        if (IsRestartRequested())
        {
            // The connection itself carries on into the next life; only its objects go.
            mRemoteConnectionManager->DeleteConnectionObjects();
            Trace("DeleteConnectionObjects");
        }
        else
        {
            mRemoteConnectionManager->ClearupConnectionObjects();
            Trace("ClearupConnectionObjects");
        }
        TearDownUserInterface();
        Trace("TearDownUserInterface");
        StopSyscallThread();
        Trace("StopSyscallThread");
    }

    if (cNetworkConnection* existing = cNetworkConnection::ExistingInstance())
        existing->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    cNetworkConnection::SetAvailable(false);
    Trace("DeleteConnectionTable");

    if (haveApplication)
    {
        DeleteApplication();
        Trace("DeleteApplication");
    }

    mRemoteConnectionManager->SetShowRecallActivationManager(nullptr);
    {
        cRegistryLocker lock;
        delete mShowRecallActivationManager;
        mShowRecallActivationManager = nullptr;
        Trace("DeleteShowRecallActivationManager");
        delete mSystemBusyStatusManager;
        mSystemBusyStatusManager = nullptr;
        Trace("DeleteSystemBusyStatusManager");
    }
    ShutdownSyscall();
    Trace("ShutdownSyscall");
    return result;
}

void cApplicationLauncher::ApplicationStarted(bool firstPass)
{
    if (firstPass)
        LoadEmbeddedFonts();
    // The first life counts from the process's start; a later one only its own pass, since
    // the time of the lives before it says nothing about booting. A launcher run without the
    // program entry (no boot time taken) counts from its pass too.
    const bool fromBoot = firstPass && gBootTime != 0;
    LogTrace(JX_HERE, "Booted in: %dms", ElapsedSince(fromBoot ? gBootTime : gPassStart));

    const QString markerPath = cFileLocations::BootFlagFolderPath() + QLatin1String(kBootMarkerFileName);
    QFile marker(markerPath);
    if (marker.open(QIODevice::ReadWrite))
        marker.close();
    else
        LogError(JX_HERE, "Could not open file %s", markerPath.toLocal8Bit().constData());

    LogTrace(JX_HERE, "Booted");
    LogNotification(JX_HERE, "System Started");
    EnableActionTicks(true);
    Trace("ApplicationStarted");
}

void cApplicationLauncher::CreateApplication()
{
    cApplication::CreateInstance();
}

void cApplicationLauncher::StartApplication(QWidget* mainWindow, cRemoteConnectionManager* manager)
{
    if (cApplication* application = cApplication::Instance())
    {
        application->StartApplication(mainWindow, manager);
        // Nothing reports the in-process units yet; without their answer the life would never
        // load its user interface nor show its window.
        application->AnswerForInProcessUnits();
    }
}

bool cApplicationLauncher::HasApplication() const
{
    return cApplication::Instance() != nullptr;
}

void cApplicationLauncher::TearDownUserInterface()
{
    if (cApplication* application = cApplication::Instance())
        application->TearDownUserInterface();
}

void cApplicationLauncher::StopSyscallThread()
{
    if (cApplication* application = cApplication::Instance())
        application->StopSyscallThread();
}

void cApplicationLauncher::DeleteApplication()
{
    cApplication::DeleteInstance();
}

void cApplicationLauncher::FitMouseOverlay(const QSize& size)
{
    if (cApplication* application = cApplication::Instance())
        application->FitMouseOverlay(size);
}
