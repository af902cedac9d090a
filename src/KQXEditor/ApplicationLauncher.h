#pragma once

#include <QObject>
#include <QSize>
#include <QStringList>
#include <cstdint>
#include <functional>

class QApplication;
class QEvent;
class QWidget;
class cEventLoggerController;
class cMultiUnitFinder;
class cRemoteConnectionManager;
class cShowRecallActivationManager;
class cSystemBusyStatusManager;

// Milliseconds since the epoch, truncated to 32 bits, when the process took its single-instance
// guard; the boot report of every life counts from it.
extern int32_t gBootTime;

// The program's one finder of mixing-system units; child of the launcher, null without one.
extern cMultiUnitFinder* gUnitFinder;

// Owns the main window and runs one application life per pass of its main loop; a life is
// the whole in-process mixing system, rebuilt on every pass while a restart is requested.
// What survives restarts (main window, remote connection manager, unit finder, event logger
// controller) belongs to the launcher.
class cApplicationLauncher : public QObject
{
    Q_OBJECT
public:
    explicit cApplicationLauncher(QObject* parent = nullptr);
    ~cApplicationLauncher() override;

    // Takes ownership; a second controller is refused and the first kept.
    void SetEventLoggerController(cEventLoggerController* controller);

    // The main loop; returns the result of the last exec().
    int Run(QApplication* application);

    // Ends the current life (quits the event loop) and asks for a new one. Two requests
    // within one life make one restart.
    static void RequestRestart();
    static bool IsRestartRequested();
    // Cleared at the start of every pass.
    static void ClearRestartRequest();

    // The boot report of a life, made once per life: "Booted in" (from the process's start in
    // the first life, from the pass's start in later ones), the boot marker, "Booted", the
    // "System Started" event and the enabling of the action ticks.
    static void ApplicationStarted(bool firstPass);

    // The unit kinds the program looks for on the network, in the order they are added.
    static QStringList FindStrings();

    // Each step of a life's start-up and teardown is told here by name, so the order can be
    // watched; no hook by default.
    static void SetTraceHook(std::function<void(const char* step)> hook);

    QWidget* GetMainWindow() const { return mMainWindow; }
    cRemoteConnectionManager* GetRemoteConnectionManager() const { return mRemoteConnectionManager; }
    bool IsApplicationRunning() const { return mApplicationRunning; }
    int GetNumberOfLives() const { return mNumberOfLives; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // The application object of a life. The launcher only drives it; a test can stand in
    // a lighter life by overriding these.
    virtual void CreateApplication();
    virtual void StartApplication(QWidget* mainWindow, cRemoteConnectionManager* manager);
    // False when a safe shutdown has already deleted the application object.
    virtual bool HasApplication() const;
    virtual void TearDownUserInterface();
    virtual void StopSyscallThread();
    virtual void DeleteApplication();
    virtual void FitMouseOverlay(const QSize& size);

private:
    int RunOneLife(bool firstPass);
    static void Trace(const char* step);

    cRemoteConnectionManager* mRemoteConnectionManager = nullptr;
    cEventLoggerController* mEventLoggerController = nullptr;
    QWidget* mMainWindow = nullptr;
    bool mApplicationRunning = false;
    cSystemBusyStatusManager* mSystemBusyStatusManager = nullptr;
    cShowRecallActivationManager* mShowRecallActivationManager = nullptr;
    int mNumberOfLives = 0;
};
