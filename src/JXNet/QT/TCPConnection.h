#pragma once

#include "JXNet/QT/ConnectionBaseQt.h"
#include "JXNet/QT/LinkLimits.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <atomic>

class QTimer;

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
    static constexpr int READ_CHUNK = 256;
    // What the socket itself may hold of received bytes: beyond it the peer is held back
    // by TCP, so a paused link costs no memory.
    static constexpr qint64 READ_BUFFER_BYTES = 64 * 1024;
    // How often a paused link looks whether the registry has caught up.
    static constexpr int RESUME_POLL_MS = 1;

    cTCPConnection(QTcpSocket* socket, UWORD connectionId, QObject* parent = nullptr);
    ~cTCPConnection() override;

    // Link thread, before traffic.
    void SetLimits(const sLinkLimits& limits);
    // Accepting side: message frames are dropped until the peer has said HELLO.
    void SetAwaitingHello(bool awaiting) { mAwaitingHello = awaiting; }

    // Any thread. Dropped once the link is closing or the goodbye was sent. Never dropped
    // while the link is up: a peer that does not read is disconnected instead.
    void QueueMessage(const cJXNetMessage& message) override;
    void QueueUtilMessage(const UBYTE* payload, UWORD length) override;

    void SendHello(quint16 udpPort);
    void SendHelloAck(quint16 udpPort);

    // Link thread. Ends the link once: at once (socket closed, no goodbye) or gracefully
    // ("BYE" after everything queued). A graceful end returns at once and finishes, with
    // TCPConnectionDisconnected, when the goodbye is written or its time runs out; an
    // immediate call cuts a goodbye under way short.
    void BeginDisconnect(bool immediately);
    // The same, waiting (bounded) for a graceful end: for a thread without an event loop.
    void Disconnect(bool immediately);

    // Set by the accepting worker on a socket error: nothing is sent while it holds.
    void SetTransmitHalted(bool halted);

    // Connection thread only.
    QHostAddress GetPeerAddress() const { return mSocket != nullptr ? mSocket->peerAddress() : QHostAddress(); }

    // Any thread: bytes waiting to leave, in the queue and in the socket.
    size_t GetTransmitBacklog() const { return GetQueuedBytes() + mSocketBytes.load(); }
    bool IsReceivePaused() const { return mReceivePaused.load(); }

    bool IsGoodbyeSent() const { return mGoodbyeSent.load(); }
    bool IsGoodbyeReceived() const { return mGoodbyeReceived; }
    bool IsDisconnected() const { return mDisconnected; }
    bool IsTransmitHalted() const { return mTransmitHalted.load(); }
    bool WasClosedWithoutGoodbye() const { return mClosedWithoutGoodbye; }

    // For tests: a shorter wait for the goodbye to be written.
    void SetGoodbyeTimeoutMs(int milliseconds) { mLimits.goodbyeTimeoutMs = milliseconds; }

signals:
    void TCPConnectionDisconnected();
    void HelloReceived(quint16 udpPort);
    void HelloAckReceived(quint16 udpPort);
    // The peer has not read for the bounded time (or the backlog reached twice the cap):
    // the link is to be dropped as lost. Emitted once.
    void TransmitStalled(qulonglong bytesWaiting);

public slots:
    void Receive();

protected slots:
    void Transmit() override;

private slots:
    void SocketDisconnected();
    void BytesWritten(qint64 bytes);
    void StallTimedOut();
    void GoodbyeTimedOut();
    void ResumeReceive();

protected:
    void MessageFrameReceived(cJXNetMessage& message) override;
    void UtilFrameReceived(UBYTE* payload, UWORD length) override;
    void UtilMessageReceived(UBYTE* payload, UWORD length) override;
    bool QueueHasRoom(size_t queuedBytes) const override;
    bool QueueFull() override;

private:
    bool Refusing() const { return mGoodbyeSent.load() || mClosingFlag.load(); }
    bool RefuseWhileHalted();
    void SendHandshake(UBYTE kind, quint16 udpPort);
    bool WriteAll(const UBYTE* bytes, size_t length);
    void HandOver(bool ignoreCap);
    void UpdateStall();
    void ReportStall();
    bool ReceiveMustWait() const;
    void FinishGoodbye();
    void Finish();

    QPointer<QTcpSocket> mSocket;
    sLinkLimits mLimits;
    std::atomic<size_t> mHardLimitBytes{2 * sLinkLimits().transmitByteCap};
    std::atomic<size_t> mSocketBytes{0};
    std::atomic<bool> mCondemned{false};
    std::atomic<bool> mGoodbyeSent{false};
    std::atomic<bool> mClosingFlag{false};
    std::atomic<bool> mTransmitHalted{false};
    std::atomic<bool> mHaltReported{false};
    std::atomic<bool> mReceivePaused{false};
    bool mGoodbyeReceived = false;
    bool mDisconnectRan = false;
    bool mGoodbyeInProgress = false;
    bool mStallReported = false;
    bool mAwaitingHello = false;
    bool mPreHelloReported = false;
    QTimer* mStallTimer;
    QTimer* mGoodbyeTimer;
    QTimer* mResumeTimer;
};
