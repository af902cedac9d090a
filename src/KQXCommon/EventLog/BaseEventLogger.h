#pragma once

#include "JXNet/Core/EventLoggerInterface.h"
#include "JXNet/Core/JXTypes.h"
#include "JXNet/QT/ThreadWorker.h"
#include "KQXCommon/EventLog/TraceEvent.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <atomic>

class cDateTimeInterface;

// Keeps the events in memory on its own thread. Reports come from any thread and return at
// once: each builds its record on the caller's stack and queues a copy to the logger's thread.
class cBaseEventLogger : public cThreadWorker, public cEventLogger
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_TIMER_PERIOD_MS = 1000;

    explicit cBaseEventLogger(QObject* parent = nullptr);
    ~cBaseEventLogger() override;

    void ReportNotification(const char* text) override;
    void ReportWarning(const char* text) override;
    void ReportError(const char* text) override;
    void ReportUserError(const char* text) override;
    void ReportEvent(const char* text) override;

    // Answered later, on the logger's thread, by RecentEventList / HistoricEventList with the
    // three numbers unchanged.
    virtual void RequestRecentEventList(UWORD connectionId, UWORD handle, UWORD method);
    virtual void RequestHistoricEventList(UWORD connectionId, UWORD handle, UWORD method);

    bool HasErrorOccurred() override;
    void PermanentlyRemoveAllLogs() override;
    void CopyEventLogs() override;
    void ArchiveEventLogs(const char* archiveFilePath) override;

    // Waits (bounded) until the logger has finished its start on its thread.
    bool WaitUntilInitialised(int timeoutMs);

    // Only before the thread starts; tests shorten it.
    void SetTimerPeriodMs(int periodMs) { mTimerPeriodMs = periodMs; }

    // Optional clock for time stamps; not owned. Set and cleared by its owner.
    std::atomic<cDateTimeInterface*> mDateTimeSource{nullptr};

signals:
    void EventOccurred(sTraceEvent event);
    void ErrorEventOccurred(sTraceEvent event);
    void EventLogsCleared();
    void EventLogsCopied();
    void EventLogsArchived(bool success);
    void RecentEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD handle, UWORD method);
    void HistoricEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD handle, UWORD method);
    void AddEventSignal(sTraceEvent event);
    void PermanentlyRemoveAllLogsSignal();
    void CopyEventLogsSignal();
    void ArchiveEventLogsSignal(QString archiveFilePath);
    void RequestRecentEventListSignal(UWORD connectionId, UWORD handle, UWORD method);
    void RequestHistoricEventListSignal(UWORD connectionId, UWORD handle, UWORD method);

protected slots:
    void InitOnThread() override;
    virtual void PermanentlyRemoveAllLogsSlot();
    virtual void CopyEventLogsSlot();
    virtual void ArchiveEventLogsSlot(QString archiveFilePath);

private slots:
    void AddEventSlot(sTraceEvent event);
    void RequestRecentEventListSlot(UWORD connectionId, UWORD handle, UWORD method);
    void RequestHistoricEventListSlot(UWORD connectionId, UWORD handle, UWORD method);

protected:
    // The last step of a subclass's start on its thread: wakes the creating thread.
    void SetInitialised();
    void Report(eTraceEventType type, const char* text);

    QList<sTraceEvent> mEvents;
    bool mNewEvents = false;
    // Set from any reporting thread, cleared on the logger's thread.
    std::atomic<bool> mErrorOccurred{false};
    int mTimerId = 0;
    unsigned int mRecentCount = 0;
    QMutex mInitialisedMutex;
    QWaitCondition mInitialisedCondition;
    bool mInitialised = false;
    int mTimerPeriodMs = DEFAULT_TIMER_PERIOD_MS;
};
