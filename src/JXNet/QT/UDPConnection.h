#pragma once

#include "JXNet/QT/ConnectionBaseQt.h"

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
    void QueueMessage(cJXNetMessage& message) override;
    void QueueUtilMessage(const UBYTE* payload, UWORD length) override;

    quint16 GetLocalPort() const { return mLocalPort; }
    quint16 GetRemotePort() const { return mRemotePort.load(); }
    const QHostAddress& GetPeerAddress() const { return mPeerAddress; }
    // With registerHeartbeat the connection table hears that this link's UDP side exists.
    void SetRemotePort(quint16 port, bool registerHeartbeat);
    // Closes the socket once.
    void Close(bool immediately);
    bool WasClosedImmediately() const { return mClosedImmediately; }

protected slots:
    void Transmit() override;

private slots:
    void ReadPendingDatagrams();

protected:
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
};
