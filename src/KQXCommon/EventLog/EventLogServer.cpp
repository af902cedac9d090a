#include "KQXCommon/EventLog/EventLogServer.h"

#include "Common/Qt/FileLocations.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/EventLog/BaseEventLogger.h"
#include "KQXCommon/EventLog/EventLoggerController.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTextStream>
#include <cstring>

namespace
{
constexpr UWORD kListHeaderSize = 3;
constexpr UWORD kArchiveHeaderSize = 4;

// The record line of an event in the system's 8-bit encoding, newline included.
QByteArray RecordLine(const sTraceEvent& event)
{
    QString line;
    QTextStream out(&line);
    out << event;
    out.flush();
    return line.toLocal8Bit();
}

// The process's logger, asked for afresh at each use rather than kept.
cBaseEventLogger* EventLogger()
{
    return qobject_cast<cBaseEventLogger*>(GetEventLoggerObject());
}
} // namespace

cEventLogServer::cEventLogServer(const char* name, QObject* parent)
    : QObject(parent)
    , cNetObject(name, NUMBER_OF_EVENT_LOG_PARAMETERS, true, false)
    , mArchiveFilePath(cFileLocations::EventLogsArchiveFilePath())
{
    RegisterTraceEventMetaTypes();
    connect(this, &cEventLogServer::Ticked, this, &cEventLogServer::ProcessEventQueue, Qt::QueuedConnection);

    cBaseEventLogger* logger = EventLogger();
    if (logger == nullptr)
    {
        LogError(JX_HERE, "Event log server created before the event logger");
        return;
    }
    connect(logger, &cBaseEventLogger::EventOccurred, this, &cEventLogServer::NewEvents, Qt::QueuedConnection);
    connect(logger, &cBaseEventLogger::ErrorEventOccurred, this, &cEventLogServer::NewEvents, Qt::QueuedConnection);
    connect(logger, &cBaseEventLogger::EventLogsCleared, this, &cEventLogServer::LogsCleared, Qt::QueuedConnection);
    connect(logger, &cBaseEventLogger::EventLogsCopied, this, &cEventLogServer::LogsCopied);
    connect(logger, &cBaseEventLogger::EventLogsArchived, this, &cEventLogServer::LogsArchived);
    // Held for the server's life: a connection made per request and dropped per answer would
    // answer one of two overlapping requests twice and the other never.
    connect(logger, &cBaseEventLogger::RecentEventList, this, &cEventLogServer::SendEventList, Qt::QueuedConnection);
    connect(logger, &cBaseEventLogger::HistoricEventList, this, &cEventLogServer::SendEventList,
            Qt::QueuedConnection);
}

cEventLogServer::~cEventLogServer()
{
    cRegistryLocker lock;
    UnregisterNetworkObject();
}

void cEventLogServer::SetArchiveFilePath(const QString& path)
{
    QMutexLocker lock(&mArchiveReplyMutex);
    mArchiveFilePath = path;
}

QString cEventLogServer::GetArchiveFilePath()
{
    QMutexLocker lock(&mArchiveReplyMutex);
    return mArchiveFilePath;
}

void cEventLogServer::EntrypointMessage(cJXNetMessage& message)
{
    // The commands carry no payload: only the routing words are read, so no length can be short.
    switch (message.mMethod)
    {
    case M_EVENT_LOG_REQUEST_LISTS:
        RequestList(M_EVENT_LOG_RECENT_LIST, message.mConnectionId, message.mSource);
        RequestList(M_EVENT_LOG_HISTORIC_LIST, message.mConnectionId, message.mSource);
        break;
    case M_EVENT_LOG_REMOVE_ALL:
        if (cBaseEventLogger* logger = EventLogger())
            logger->PermanentlyRemoveAllLogs();
        break;
    case M_EVENT_LOG_COPY:
        if (cBaseEventLogger* logger = EventLogger())
            logger->CopyEventLogs();
        break;
    case M_EVENT_LOG_REQUEST_ARCHIVE:
    {
        QString path;
        {
            QMutexLocker lock(&mArchiveReplyMutex);
            mArchiveReplyConnection = message.mConnectionId;
            mArchiveReplyHandle = message.mSource;
            path = mArchiveFilePath;
        }
        if (cBaseEventLogger* logger = EventLogger())
            logger->ArchiveEventLogs(path.toLocal8Bit().constData());
        break;
    }
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cEventLogServer::ActionTick()
{
    if (mEventsPending.load())
        emit Ticked();
}

void cEventLogServer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                      UWORD sourceParameter)
{
    if (sourceParameter != M_EVENT_LOG_RECENT_LIST && sourceParameter != M_EVENT_LOG_HISTORIC_LIST)
        return;
    if (destinationMethod == M_EVENT_LOG_RECENT_LIST || destinationMethod == M_EVENT_LOG_HISTORIC_LIST)
        RequestList(destinationMethod, connectionId, handle);
}

void cEventLogServer::RequestList(UWORD method, UWORD connectionId, UWORD handle)
{
    cBaseEventLogger* logger = EventLogger();
    if (logger == nullptr)
        return;
    {
        QMutexLocker lock(&mListRequestMutex);
        mListRequests.append({connectionId, handle, method});
    }
    if (method == M_EVENT_LOG_RECENT_LIST)
        logger->RequestRecentEventList(connectionId, handle, method);
    else
        logger->RequestHistoricEventList(connectionId, handle, method);
}

void cEventLogServer::NewEvents(sTraceEvent event)
{
    mPendingEvents.append(event);
    mEventsPending.store(true);
}

void cEventLogServer::ProcessEventQueue()
{
    mEventsPending.store(false);
    while (!mPendingEvents.isEmpty())
    {
        const QByteArray line = RecordLine(mPendingEvents.takeFirst());
        cJXNetMessage message(static_cast<UWORD>(line.size() + 1));
        std::memcpy(message.GetPointer(0), line.constData(), static_cast<size_t>(line.size()));
        message.SetUBYTE(0, static_cast<UWORD>(line.size()));
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
        message.mSource = mHandle;
        message.mMethod = M_EVENT_LOG_NEW_EVENT;
        cRegistryLocker lock;
        SendToInformList(message);
    }
}

void cEventLogServer::SendEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD handle, UWORD method)
{
    {
        QMutexLocker lock(&mListRequestMutex);
        int found = -1;
        for (int i = 0; i < mListRequests.size() && found < 0; ++i)
        {
            const sListRequest& r = mListRequests[i];
            if (r.mConnectionId == connectionId && r.mHandle == handle && r.mMethod == method)
                found = i;
        }
        if (found < 0)
            return;
        mListRequests.removeAt(found);
    }
    if (events.isEmpty())
        return;

    QByteArray text;
    UWORD count = 0;
    for (const sTraceEvent& event : events)
    {
        const QByteArray line = RecordLine(event);
        if (text.size() + line.size() <= MAXIMUM_PART_SIZE)
        {
            text += line;
            ++count;
            continue;
        }
        if (count > 0)
            SendListPart(text, count, false, connectionId, handle, method);
        text = line;
        count = 1;
    }
    SendListPart(text, count, true, connectionId, handle, method);
}

void cEventLogServer::SendListPart(const QByteArray& text, UWORD count, bool final, UWORD connectionId,
                                   UWORD handle, UWORD method)
{
    cJXNetMessage message(static_cast<UWORD>(kListHeaderSize + text.size() + 1));
    message.SetUBYTE(final ? 1 : 0, 0);
    message.SetUWORD(count, 1);
    std::memcpy(message.GetPointer(kListHeaderSize), text.constData(), static_cast<size_t>(text.size()));
    message.SetUBYTE(0, static_cast<UWORD>(kListHeaderSize + text.size()));
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = mHandle;
    message.mMethod = method;
    Send(message);
}

void cEventLogServer::SendToSubscribers(UWORD method)
{
    cJXNetMessage message(0);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = method;
    cRegistryLocker lock;
    SendToInformList(message);
}

void cEventLogServer::LogsCleared()
{
    SendToSubscribers(M_EVENT_LOG_CLEARED);
}

void cEventLogServer::LogsCopied()
{
    SendToSubscribers(M_EVENT_LOG_COPIED);
}

void cEventLogServer::LogsArchived(bool success)
{
    UWORD connectionId;
    UWORD handle;
    QString path;
    {
        QMutexLocker lock(&mArchiveReplyMutex);
        connectionId = mArchiveReplyConnection;
        handle = mArchiveReplyHandle;
        path = mArchiveFilePath;
    }
    if (connectionId == NO_REPLY || handle == NO_REPLY)
    {
        LogError(JX_HERE, "Invalid reply destination for event log archive");
        CleanUpGetEventLogsTempFile();
        return;
    }

    QFile file(path);
    if (!success || !file.open(QIODevice::ReadOnly))
    {
        LogError(JX_HERE, "Cannot open logs export file");
        cJXNetMessage message(0);
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = mHandle;
        message.mMethod = M_EVENT_LOG_ARCHIVE_FAILED;
        Send(message);
    }
    else
    {
        SendArchive(file, connectionId, handle);
        file.close();
    }

    {
        QMutexLocker lock(&mArchiveReplyMutex);
        mArchiveReplyConnection = NO_REPLY;
        mArchiveReplyHandle = NO_REPLY;
    }
    CleanUpGetEventLogsTempFile();
}

void cEventLogServer::SendArchive(QFile& file, UWORD connectionId, UWORD handle)
{
    qint64 remaining = file.size();
    cJXNetMessage message(static_cast<UWORD>(kArchiveHeaderSize + MAXIMUM_PART_SIZE));
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = mHandle;
    message.mMethod = M_EVENT_LOG_ARCHIVE_PART;
    for (;;)
    {
        const qint64 read = file.read(reinterpret_cast<char*>(message.GetPointer(kArchiveHeaderSize)), MAXIMUM_PART_SIZE);
        if (read <= 0)
        {
            if (remaining != 0)
                LogError(JX_HERE, "Expected more bytes");
            return;
        }
        // The file grew after its size was taken: the announced total is all that is sent.
        if (read > remaining)
        {
            LogError(JX_HERE, "No bytes remaining but not at end of file");
            return;
        }
        message.SetLength(static_cast<UWORD>(kArchiveHeaderSize + read));
        message.SetULONG(static_cast<ULONG>(remaining - read), 0);
        Send(message);
        if (read == remaining)
        {
            if (!file.atEnd())
                LogError(JX_HERE, "No bytes remaining but not at end of file");
            return;
        }
        remaining -= read;
    }
}

void cEventLogServer::CleanUpGetEventLogsTempFile()
{
    const QString path = GetArchiveFilePath();
    if (QFileInfo::exists(path) && !QFile::remove(path))
        LogError(JX_HERE, "Unable to remove event logs temp file");
}
