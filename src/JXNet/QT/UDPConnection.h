#pragma once

#include "JXNet/QT/ConnectionBaseQt.h"
#include "JXNet/QT/LinkLimits.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <atomic>

// The datagram side of a link (meters, heartbeats). Created on its worker's thread; it
// sends and accepts nothing until the handshake has told it the peer's port.
class cUDPConnection : public cConnectionBaseQt
{
    Q_OBJECT
public:
    // localPort 0 binds any free port.
    cUDPConnection(UWORD connectionId, const QHostAddress& peerAddress, quint16 localPort, QObject* parent = nullptr);
    ~cUDPConnection() override;

    // Any thread. Dropped while closing or while the peer port is unknown.
    void QueueMessage(const cJXNetMessage& message) override;
    void QueueUtilMessage(const UBYTE* payload, UWORD length) override;

    quint16 GetLocalPort() const { return mLocalPort; }
    quint16 GetRemotePort() const { return mRemotePort.load(); }
    const QHostAddress& GetPeerAddress() const { return mPeerAddress; }
    // With registerHeartbeat the connection table hears that this link's UDP side exists.
    void SetRemotePort(quint16 port, bool registerHeartbeat);
    // Closes the socket once.
    void Close(bool immediately);
    bool WasClosedImmediately() const { return mClosedImmediately; }

    // Link thread, before traffic: the queue's byte limit (datagrams beyond it are dropped,
    // reported once), and the registry queue length above which arriving message datagrams
    // are dropped (0: never).
    void SetQueueLimitBytes(size_t bytes) { mQueueLimitBytes.store(bytes); }
    void SetReceiveQueueBound(ULONG messages) { mReceiveQueueBound = messages; }

protected slots:
    void Transmit() override;

private slots:
    void ReadPendingDatagrams();

protected:
    void MessageFrameReceived(cJXNetMessage& message) override;
    bool QueueHasRoom(size_t queuedBytes) const override { return queuedBytes < mQueueLimitBytes.load(); }
    bool QueueFull() override;
    void UtilFrameReceived(UBYTE* payload, UWORD length) override;
    void UtilMessageReceived(UBYTE* payload, UWORD length) override;

private:
    bool Refusing() const { return mClosingFlag.load() || mRemotePort.load() == 0; }

    QUdpSocket* mSocket; // child of this connection
    QHostAddress mPeerAddress;
    quint16 mLocalPort = 0;
    std::atomic<quint16> mRemotePort{0};
    std::atomic<bool> mClosingFlag{false};
    bool mClosedImmediately = false;
    std::atomic<size_t> mQueueLimitBytes{sLinkLimits().transmitByteCap};
    std::atomic<bool> mFullReported{false};
    ULONG mReceiveQueueBound = 0;
};
