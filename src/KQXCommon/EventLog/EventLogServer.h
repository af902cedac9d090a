#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/EventLog/TraceEvent.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <atomic>

class QFile;

// The net object through which the event log reaches screens and other units: it forwards
// new events, answers list requests and delivers the packed export of the logs in parts.
class cEventLogServer : public QObject, public cNetObject
{
    Q_OBJECT
public:
    enum : UWORD
    {
        M_EVENT_LOG_NEW_EVENT = PARAMETER_BASE + 0,
        M_EVENT_LOG_RECENT_LIST = PARAMETER_BASE + 1,
        M_EVENT_LOG_HISTORIC_LIST = PARAMETER_BASE + 2,
        M_EVENT_LOG_CLEARED = PARAMETER_BASE + 3,
        M_EVENT_LOG_REQUEST_LISTS = PARAMETER_BASE + 4,
        M_EVENT_LOG_REMOVE_ALL = PARAMETER_BASE + 5,
        M_EVENT_LOG_COPY = PARAMETER_BASE + 6,
        M_EVENT_LOG_COPIED = PARAMETER_BASE + 7,
        M_EVENT_LOG_REQUEST_ARCHIVE = PARAMETER_BASE + 8,
        M_EVENT_LOG_ARCHIVE_PART = PARAMETER_BASE + 9,
        M_EVENT_LOG_ARCHIVE_FAILED = PARAMETER_BASE + 10,
        NUMBER_OF_EVENT_LOG_PARAMETERS = 11,
    };

    // Text of one list part and data of one archive part, so no payload exceeds 40000 bytes.
    static constexpr int MAXIMUM_PART_SIZE = 39996;
    static constexpr UWORD NO_REPLY = 0xFFFF;

    explicit cEventLogServer(const char* name, QObject* parent = nullptr);
    ~cEventLogServer() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceParameter) override;

    // Where the logger packs the archive; the data root's "EventLogs.tar.gz" unless a test moves it.
    void SetArchiveFilePath(const QString& path);
    QString GetArchiveFilePath();

signals:
    void Ticked();

private slots:
    void ProcessEventQueue();
    void NewEvents(sTraceEvent event);
    void LogsCleared();
    void LogsCopied();
    void LogsArchived(bool success);
    void SendEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD handle, UWORD method);

private:
    struct sListRequest
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mMethod;
    };

    void RequestList(UWORD method, UWORD connectionId, UWORD handle);
    void SendListPart(const QByteArray& text, UWORD count, bool final, UWORD connectionId, UWORD handle,
                      UWORD method);
    void SendToSubscribers(UWORD method);
    void SendArchive(QFile& file, UWORD connectionId, UWORD handle);
    void CleanUpGetEventLogsTempFile();

    QList<sTraceEvent> mPendingEvents;
    std::atomic<bool> mEventsPending{false};
    UWORD mArchiveReplyConnection = NO_REPLY;
    UWORD mArchiveReplyHandle = NO_REPLY;
    QString mArchiveFilePath;
    QMutex mArchiveReplyMutex;
    // The list requests this server made and has not yet answered, so a list the logger
    // sends for someone else is not forwarded, and each request is answered exactly once.
    QList<sListRequest> mListRequests;
    QMutex mListRequestMutex;
};
