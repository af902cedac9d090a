#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTime>
#include <QWaitCondition>

#include <atomic>

class cEventCatcher;
class cEventThrower;

// Measures how quickly the thread that creates it handles its events: a low-priority
// thread sends it a queued ping every period and logs pings that took 250 ms or more.
class cDiagnosticsWatcher : public QThread
{
    Q_OBJECT
public:
    enum { DEFAULT_PING_PERIOD_MS = 20000, SLOW_PING_MS = 250 };
    // How long destroying a watcher waits for its thread to end.
    static constexpr unsigned long STOP_TIMEOUT_MS = 5000;

    explicit cDiagnosticsWatcher(bool printToFile, int pingPeriodMs = DEFAULT_PING_PERIOD_MS);
    ~cDiagnosticsWatcher() override;

    static QString TimeText(const QTime& time);
    static QString CurrentTimeText();
    static QString DurationText(int milliseconds);
    static bool IsSlowPing(const QTime& sent, const QTime& caught);

    QString PingStateText();
    static QString LinkPerformanceText();
    void LogDiagnosticEvent(const QString& text);

    QString GetDiagnosticsLogFileName() const { return mDiagnosticsLogFileName; }
    bool IsFinished() const { return mFinished.load(); }
    // A ping sent and not yet handled by the watched thread.
    bool IsPingOutstanding() const { return mPingOutstanding.load() && !mPingCaught.load(); }
    int GetPingsEvaluated() const { return mPingsEvaluated.load(); }
    // The lines logged so far, for inspection.
    QStringList GetLoggedEvents();

    // Called by the catcher on the watched thread.
    void PingCaught();

protected:
    // A watcher whose thread is not started, as when the system refuses the thread.
    struct sUnstarted
    {
    };
    cDiagnosticsWatcher(bool printToFile, int pingPeriodMs, sUnstarted);

    void run() override;

private:
    void Check();

    bool mPrintToFile;
    std::atomic<bool> mFinished{false};
    std::atomic<bool> mRunning{true};
    std::atomic<bool> mPingOutstanding{false};
    std::atomic<bool> mPingCaught{false};
    std::atomic<int> mPingsEvaluated{0};
    cEventThrower* mThrower = nullptr;
    cEventCatcher* mCatcher = nullptr;
    int mPingPeriodMs;
    QMutex mMutex; // guards the times, the logged lines and the sleep below
    QWaitCondition mWake;
    QTime mPingSentTime;
    QTime mPingCaughtTime;
    QString mDiagnosticsLogFileName;
    QStringList mLoggedEvents;
};
