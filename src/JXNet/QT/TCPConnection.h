#pragma once

#include "JXNet/QT/ConnectionBaseQt.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <atomic>

// The reliable side of a link. Lives on its worker's thread with the socket it is given
// (not owned). Messages go out as message frames; util frames carry the handshake and
// the goodbye.
class cTCPConnection : public cConnectionBaseQt
{
    Q_OBJECT
public:
    static constexpr UBYTE PROTOCOL_VERSION = 3;
    static constexpr UBYTE UTIL_HELLO = 0x01;
    static constexpr UBYTE UTIL_HELLO_ACK = 0x02;
    static constexpr int GOODBYE_TIMEOUT_MS = 30000;
    static constexpr int READ_CHUNK = 256;

    cTCPConnection(QTcpSocket* socket, UWORD connectionId, QObject* parent = nullptr);
    ~cTCPConnection() override;

    // Any thread. Dropped once the link is closing or the goodbye was sent.
    void QueueMessage(cJXNetMessage& message) override;
    void QueueUtilMessage(const UBYTE* payload, UWORD length) override;

    void SendHello(quint16 udpPort);
    void SendHelloAck(quint16 udpPort);

    // Ends the link once: at once (socket closed, no goodbye) or gracefully ("BYE" first).
    void Disconnect(bool immediately);

    // Set by the accepting worker on a socket error: nothing is sent while it holds.
    void SetTransmitHalted(bool halted);

    // Connection thread only.
    QHostAddress GetPeerAddress() const { return mSocket != nullptr ? mSocket->peerAddress() : QHostAddress(); }

    bool IsGoodbyeSent() const { return mGoodbyeSent.load(); }
    bool IsGoodbyeReceived() const { return mGoodbyeReceived; }
    bool IsDisconnected() const { return mDisconnected; }
    bool IsTransmitHalted() const { return mTransmitHalted.load(); }
    bool WasClosedWithoutGoodbye() const { return mClosedWithoutGoodbye; }

    // For tests: a shorter wait for the goodbye to be written.
    void SetGoodbyeTimeoutMs(int milliseconds) { mGoodbyeTimeoutMs = milliseconds; }

signals:
    void TCPConnectionDisconnected();
    void HelloReceived(quint16 udpPort);
    void HelloAckReceived(quint16 udpPort);

public slots:
    void Receive();

protected slots:
    void Transmit() override;

private slots:
    void SocketDisconnected();

protected:
    void UtilFrameReceived(UBYTE* payload, UWORD length) override;
    void UtilMessageReceived(UBYTE* payload, UWORD length) override;

private:
    bool Refusing() const { return mGoodbyeSent.load() || mClosingFlag.load(); }
    void SendHandshake(UBYTE kind, quint16 udpPort);
    void Finish();

    QPointer<QTcpSocket> mSocket;
    std::atomic<bool> mGoodbyeSent{false};
    std::atomic<bool> mClosingFlag{false};
    std::atomic<bool> mTransmitHalted{false};
    std::atomic<bool> mHaltReported{false};
    bool mGoodbyeReceived = false;
    bool mDisconnectRan = false;
    int mGoodbyeTimeoutMs = GOODBYE_TIMEOUT_MS;
};
