#include "KQXCommon/EventLog/BaseEventLogger.h"

#include "KQXCommon/EventLog/DateTimeInterface.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

cBaseEventLogger::cBaseEventLogger(QObject* parent)
    : cThreadWorker(parent)
{
    RegisterTraceEventMetaTypes();
    // Whatever thread calls an operation, its work runs later on the logger's thread.
    connect(this, &cBaseEventLogger::AddEventSignal, this, &cBaseEventLogger::AddEventSlot, Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::PermanentlyRemoveAllLogsSignal, this,
            &cBaseEventLogger::PermanentlyRemoveAllLogsSlot, Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::CopyEventLogsSignal, this, &cBaseEventLogger::CopyEventLogsSlot,
            Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::ArchiveEventLogsSignal, this, &cBaseEventLogger::ArchiveEventLogsSlot,
            Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::RequestRecentEventListSignal, this,
            &cBaseEventLogger::RequestRecentEventListSlot, Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::RequestHistoricEventListSignal, this,
            &cBaseEventLogger::RequestHistoricEventListSlot, Qt::QueuedConnection);
}

cBaseEventLogger::~cBaseEventLogger() = default;

void cBaseEventLogger::Report(eTraceEventType type, const char* text)
{
    sTraceEvent event;
    cDateTimeInterface* source = mDateTimeSource.load();
    event.mTime = source != nullptr ? source->GetDateTime() : QDateTime::currentDateTime();
    event.SetText(text);
    event.mType = type;
    event.mValue = -1;
    emit AddEventSignal(event);
    if (type == TRACE_ERROR || type == TRACE_USER_ERROR)
    {
        mErrorOccurred.store(true);
        emit ErrorEventOccurred(event);
    }
    else
        emit EventOccurred(event);
}

void cBaseEventLogger::ReportNotification(const char* text)
{
    Report(TRACE_NOTIFICATION, text);
}

void cBaseEventLogger::ReportWarning(const char* text)
{
    Report(TRACE_WARNING, text);
}

void cBaseEventLogger::ReportError(const char* text)
{
    Report(TRACE_ERROR, text);
}

void cBaseEventLogger::ReportUserError(const char* text)
{
    Report(TRACE_USER_ERROR, text);
}

void cBaseEventLogger::ReportEvent(const char* text)
{
    Report(TRACE_EVENT, text);
}

void cBaseEventLogger::RequestRecentEventList(UWORD connectionId, UWORD handle, UWORD method)
{
    emit RequestRecentEventListSignal(connectionId, handle, method);
}

void cBaseEventLogger::RequestHistoricEventList(UWORD connectionId, UWORD handle, UWORD method)
{
    emit RequestHistoricEventListSignal(connectionId, handle, method);
}

bool cBaseEventLogger::HasErrorOccurred()
{
    return mErrorOccurred.load();
}

void cBaseEventLogger::PermanentlyRemoveAllLogs()
{
    emit PermanentlyRemoveAllLogsSignal();
}

void cBaseEventLogger::CopyEventLogs()
{
    emit CopyEventLogsSignal();
}

void cBaseEventLogger::ArchiveEventLogs(const char* archiveFilePath)
{
    emit ArchiveEventLogsSignal(QString::fromLocal8Bit(archiveFilePath != nullptr ? archiveFilePath : ""));
}

void cBaseEventLogger::InitOnThread()
{
    // The timer's work belongs to the subclass that keeps files.
    mTimerId = startTimer(mTimerPeriodMs, Qt::CoarseTimer);
}

void cBaseEventLogger::SetInitialised()
{
    QMutexLocker lock(&mInitialisedMutex);
    mInitialised = true;
    mInitialisedCondition.wakeAll();
}

bool cBaseEventLogger::WaitUntilInitialised(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&mInitialisedMutex);
    while (!mInitialised)
    {
        if (!mInitialisedCondition.wait(&mInitialisedMutex, deadline))
            return mInitialised;
    }
    return true;
}

void cBaseEventLogger::AddEventSlot(sTraceEvent event)
{
    mEvents.append(event);
    ++mRecentCount;
    mNewEvents = true;
}

void cBaseEventLogger::RequestRecentEventListSlot(UWORD connectionId, UWORD handle, UWORD method)
{
    const int count = mEvents.size();
    const int first = mRecentCount >= static_cast<unsigned int>(count) ? 0 : count - static_cast<int>(mRecentCount);
    emit RecentEventList(mEvents.mid(first), connectionId, handle, method);
}

void cBaseEventLogger::RequestHistoricEventListSlot(UWORD connectionId, UWORD handle, UWORD method)
{
    const int count = mEvents.size();
    const int first = mRecentCount >= static_cast<unsigned int>(count) ? 0 : count - static_cast<int>(mRecentCount);
    emit HistoricEventList(mEvents.mid(0, first), connectionId, handle, method);
}

void cBaseEventLogger::PermanentlyRemoveAllLogsSlot()
{
    mEvents.clear();
    mNewEvents = false;
    mErrorOccurred.store(false);
    emit EventLogsCleared();
}

void cBaseEventLogger::CopyEventLogsSlot()
{
}

void cBaseEventLogger::ArchiveEventLogsSlot(QString)
{
    emit EventLogsArchived(false);
}
