#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/QT/LinkLimits.h"
#include "JXNet/QT/ThreadWorker.h"

#include <QEvent>
#include <QHostAddress>
#include <mutex>
#include <string>

class cJXNetMessage;
class cTCPConnection;
class cUDPConnection;

// The worker of one link: it owns the link's TCP and UDP connections on its thread.
// Every field the connection table reads from other threads has its own mutex.
class cConnectionThreadWorkerBase : public cThreadWorker
{
    Q_OBJECT
public:
    cConnectionThreadWorkerBase(UWORD connectionId, const std::string& hostName);
    // Ends both connections if a subclass has not already done so.
    ~cConnectionThreadWorkerBase() override;

    UWORD GetConnectionId() const { return mConnectionId; }
    std::string GetHostName() const;
    virtual std::string GetDescription() const;
    QHostAddress GetTCPPeerAddress() const;

    // Any thread; nothing happens when the side does not exist.
    void QueueReliable(const cJXNetMessage& message);
    void QueueDatagram(const cJXNetMessage& message);
    void QueueUtilDatagram(const UBYTE* payload, UWORD length);

    void SetDisconnectImmediately(bool immediately);
    bool GetDisconnectImmediately() const;
    void DisableHeartbeatRegistration();
    bool GetRegisterHeartbeat() const;
    bool HasSocketError() const;
    int GetSocketErrorCode() const;

    // The request that CloseLink be run on the thread of worker "to"; the caller posts it
    // there. It hands over to that thread what the caller did before ("to" is not read).
    static QEvent* MakeCloseLinkEvent(int goodbyeTimeoutMs, const cConnectionThreadWorkerBase* to);

    // Before the thread starts: what the link may hold back (the table's settings).
    void SetLinkLimits(const sLinkLimits& limits) { mLinkLimits = limits; }

signals:
    void ConnectionThreadDisconnected(UWORD connectionId);
    void CallDisconnectedSignal();

public slots:
    void CallDisconnectedSlot();
    // Worker thread: ends the link (a goodbye unless disconnect-immediately is set, written
    // within goodbyeTimeoutMs when that is not negative) and then ends the thread. Never
    // waits: the goodbye finishes on this thread's event loop.
    void CloseLink(int goodbyeTimeoutMs);

private slots:
    void LinkNotReading(qulonglong bytesWaiting);
    void CloseLinkFinished();

protected:
    bool event(QEvent* event) override;
    void SetHostName(const std::string& hostName);
    void SetSocketError(int code);
    // Worker thread only. The worker owns what it is given.
    void SetTCPConnection(cTCPConnection* connection);
    void SetUDPConnection(cUDPConnection* connection);
    cTCPConnection* GetTCPConnection() const;
    cUDPConnection* GetUDPConnection() const;
    void CloseAndDeleteTCPConnection(bool immediately);
    void CloseAndDeleteUDPConnection(bool immediately);
    // The end of a link: both connections closed with the disconnect-immediately flag.
    void ShutdownLink();

private:
    const UWORD mConnectionId;
    mutable std::mutex mDisconnectImmediatelyMutex;
    bool mDisconnectImmediately = false;
    bool mDisconnectedSignalSent = false; // worker thread only
    bool mClosingLink = false;            // worker thread only
    bool mLinkClosed = false;             // worker thread only
    sLinkLimits mLinkLimits;
    mutable std::mutex mRegisterHeartbeatMutex;
    bool mRegisterHeartbeat = true;
    mutable std::mutex mHostNameMutex;
    std::string mHostName;
    mutable std::mutex mTCPMutex;
    cTCPConnection* mTCPConnection = nullptr;
    QHostAddress mTCPPeerAddress;
    mutable std::mutex mUDPMutex;
    cUDPConnection* mUDPConnection = nullptr;
    mutable std::mutex mSocketErrorMutex;
    bool mSocketError = false;
    int mSocketErrorCode = -1;
};
