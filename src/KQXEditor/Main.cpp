#include "KQXEditor/Main.h"

#include "Common/Qt/ProgramSettings.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXCommon/UnixSignalManager.h"
#include "KQXEditor/ApplicationLauncher.h"
#include "KQXEditor/EditorEventLogger.h"
#include "KQXEditor/ShellStartup.h"
#include "QtGUIComponents/Widgets/MetricCompatibleFonts.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QObject>
#include <QSharedMemory>

namespace
{
// Another instance holds the guard: tell the user, leave the other one alone.
int RefuseSecondInstance(QSharedMemory& guard, int& argc, char* argv[])
{
    QApplication application(argc, argv);
    // SIGTERM or Ctrl+C close the message box like its button does; from the report on,
    // whoever watches the output can rely on that.
    cUnixSignalManager signalManager;
    LogTrace(JX_HERE, "An instance of Mivra Maestrel is already running.");
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mivra Maestrel"),
                    QObject::tr("Mivra Maestrel is already running. Only one instance of Mivra Maestrel can run at once."),
                    QMessageBox::Ok);
    box.exec();
    guard.detach();
    return 0;
}
} // namespace

int qMain(int argc, char* argv[])
{
    UseOffscreenPlatformWhenHeadless();

    QSharedMemory guard(QString::fromLatin1(kSingleInstanceKey));
    if (!AcquireSingleInstance(guard))
        return RefuseSecondInstance(guard, argc, argv);

    gBootTime = static_cast<int32_t>(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));

    QApplication application(argc, argv);
    UseMetricCompatibleFonts();
    // Between lives, and before the first, a SIGTERM still ends the program cleanly.
    cUnixSignalManager signalManager;
    RegisterShellTypes();
    // The logger thread lives across every application life and writes the program's event-log files.
    InstallEditorEventLoggerFactory();
    cEventLoggerController* eventLoggerController = CreateEventLoggerController();

    const QString refusal = CheckPlatformCanRun();
    if (!refusal.isEmpty())
    {
        delete eventLoggerController;
        ShowStartupError(refusal);
        // A start-up refusal is a failure for whoever started the program.
        return 1;
    }

    QCoreApplication::setOrganizationName(cProgramSettings::OrganisationName());
    QCoreApplication::setApplicationName(cProgramSettings::ApplicationName());
    SetDefaultSurfaceFormat();
    CreateGlobalSingletons();

    int result = 0;
    if (PassInitialSetup())
    {
        cApplicationLauncher* launcher = new cApplicationLauncher(nullptr);
        launcher->SetEventLoggerController(eventLoggerController);
        eventLoggerController = nullptr;
        result = launcher->Run(&application);
        delete launcher;
    }
    delete eventLoggerController;

    DestroyGlobalSingletons();
    // No event loop runs any more to carry out the deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CleanupShell();
    if (guard.isAttached())
        guard.detach();
    return result;
}
