#pragma once

#include "JXNet/Core/SeekObject.h"
#include "KQXCommon/EventLog/DateTimeInterface.h"

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QUdpSocket>
#include <atomic>

class QTimer;

// Follows the rack's clock by SNTP: keeps the difference between the rack's time and the
// PC's, so GetDateTime reads the rack's clock, and sets the rack's clock on request.
class cDateTimeNTPClient : public QObject, public cDateTimeInterface, public cSeekObject
{
    Q_OBJECT
public:
    static constexpr quint16 DEFAULT_SNTP_PORT = 123;
    static constexpr int DEFAULT_SYNC_PERIOD_MS = 300000;
    static constexpr int SNTP_PACKET_SIZE = 48;
    static constexpr UWORD M_DATE_TIME_CHANGED = PARAMETER_BASE;
    static constexpr UWORD M_SET_DATE_TIME = 256;

    // hostPath is the rack's name prefix: its host name and "/", or empty for the local rack.
    cDateTimeNTPClient(const char* name, const char* hostPath, quint16 serverPort = DEFAULT_SNTP_PORT);
    ~cDateTimeNTPClient() override;

    // Any thread.
    QDateTime GetDateTime() override;
    void SetDateTime(ULONG secondsSince1970) override;

    void SetServerAddress(const QHostAddress& address);
    void SetSyncPeriod(int milliseconds) { mSyncPeriodMs = milliseconds; }
    qint64 GetOffset() const { return mOffset.load(); }
    bool IsDateTimeManagerFound() const { return mDateTimeManagerFound.load(); }
    quint16 GetLocalPort() const { return mSocket.localPort(); }
    bool IsSyncTimerActive() const;

    void EntrypointMessage(cJXNetMessage& message) override;

    // Milliseconds since 1970 of an SNTP transmit time stamp.
    static qint64 ServerTimeMilliseconds(ULONG seconds, ULONG fraction);

signals:
    void TimeUpdated();
    void StartSyncTimerSignal();
    void RequestWanted();

public slots:
    void NTPReplyRecieved();
    void SyncTimerFired();
    void SendRequest();

private slots:
    void StartSyncTimer();

protected:
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    // The PC's clock; a test replaces it.
    virtual QDateTime CurrentPCDateTime() const { return QDateTime::currentDateTime(); }

private:
    void HandleReply(const QByteArray& datagram);
    QHostAddress ServerAddress() const;

    mutable QMutex mAddressMutex;
    QHostAddress mServerAddress;
    quint16 mServerPort;
    QUdpSocket mSocket;
    std::atomic<bool> mDateTimeManagerFound{false};
    std::atomic<UWORD> mDateTimeManagerConnection{0xFFFF};
    std::atomic<UWORD> mDateTimeManagerHandle{0xFFFF};
    // Written by the reply slot, read by every thread that stamps an event.
    std::atomic<qint64> mOffset{0};
    QTimer* mSyncTimer;
    int mSyncPeriodMs = DEFAULT_SYNC_PERIOD_MS;
};
