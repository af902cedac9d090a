#include "JXNet/QT/TCPConnection.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <cstring>

cTCPConnection::cTCPConnection(QTcpSocket* socket, UWORD connectionId, QObject* parent)
    : cConnectionBaseQt(false, parent)
    , mSocket(socket)
    , mStallTimer(new QTimer(this))
    , mGoodbyeTimer(new QTimer(this))
    , mResumeTimer(new QTimer(this))
{
    mConnectionId = connectionId;
    mStallTimer->setSingleShot(true);
    mGoodbyeTimer->setSingleShot(true);
    mResumeTimer->setTimerType(Qt::PreciseTimer);
    connect(mStallTimer, &QTimer::timeout, this, &cTCPConnection::StallTimedOut);
    connect(mGoodbyeTimer, &QTimer::timeout, this, &cTCPConnection::GoodbyeTimedOut);
    connect(mResumeTimer, &QTimer::timeout, this, &cTCPConnection::ResumeReceive);
    if (socket != nullptr)
    {
        // Bytes the link does not read stay with the peer, held back by TCP itself.
        socket->setReadBufferSize(READ_BUFFER_BYTES);
        connect(socket, &QIODevice::readyRead, this, &cTCPConnection::Receive);
        connect(socket, &QIODevice::bytesWritten, this, &cTCPConnection::BytesWritten);
        connect(socket, &QAbstractSocket::disconnected, this, &cTCPConnection::SocketDisconnected);
    }
}

cTCPConnection::~cTCPConnection()
{
    DropQueuedFrames("TCP connection deleted");
}

void cTCPConnection::SetLimits(const sLinkLimits& limits)
{
    mLimits = limits;
    mHardLimitBytes.store(2 * limits.transmitByteCap);
}

bool cTCPConnection::RefuseWhileHalted()
{
    if (!mTransmitHalted.load())
        return false;
    // A halted link sends nothing until it recovers: what waits already is sent then
    // or dropped at close, and nothing more is taken meanwhile.
    if (!mHaltReported.exchange(true))
        LogError(JX_HERE, "TCP transmit halted on connection %d, frames dropped", mConnectionId);
    return true;
}

void cTCPConnection::QueueMessage(const cJXNetMessage& message)
{
    if (Refusing() || RefuseWhileHalted())
        return;
    EnqueueMessageFrame(message);
}

void cTCPConnection::QueueUtilMessage(const UBYTE* payload, UWORD length)
{
    if (Refusing() || RefuseWhileHalted())
        return;
    EnqueueUtilFrame(payload, length);
}

bool cTCPConnection::QueueHasRoom(size_t queuedBytes) const
{
    return !mCondemned.load() && queuedBytes + mSocketBytes.load() < mHardLimitBytes.load();
}

bool cTCPConnection::QueueFull()
{
    // Twice the cap: the peer cannot be keeping up. The link goes down as lost rather
    // than growing without end; the link thread reports it.
    return !mCondemned.exchange(true);
}

void cTCPConnection::SendHandshake(UBYTE kind, quint16 udpPort)
{
    const UBYTE payload[4] = {kind, PROTOCOL_VERSION, static_cast<UBYTE>(udpPort >> 8), static_cast<UBYTE>(udpPort)};
    QueueUtilMessage(payload, sizeof(payload));
}

void cTCPConnection::SendHello(quint16 udpPort)
{
    SendHandshake(UTIL_HELLO, udpPort);
}

void cTCPConnection::SendHelloAck(quint16 udpPort)
{
    SendHandshake(UTIL_HELLO_ACK, udpPort);
}

void cTCPConnection::SetTransmitHalted(bool halted)
{
    const bool was = mTransmitHalted.exchange(halted);
    if (!halted && was)
    {
        mHaltReported.store(false);
        Transmit();
    }
}

void cTCPConnection::Transmit()
{
    if (mTransmitHalted.load() || mSocket == nullptr || !mSocket->isOpen())
    {
        // Kept for a socket that comes back; dropped when the link closes.
        SetTransmitDue(false);
        return;
    }
    if (mCondemned.load())
    {
        ReportStall();
        return;
    }
    HandOver(false);
}

bool cTCPConnection::WriteAll(const UBYTE* bytes, size_t length)
{
    size_t written = 0;
    while (written < length)
    {
        const qint64 result =
            mSocket->write(reinterpret_cast<const char*>(bytes) + written, static_cast<qint64>(length - written));
        if (result < 0)
        {
            // The socket error or the heartbeat ends a dead link.
            LogError(JX_HERE, "TCP write failed on connection %d", mConnectionId);
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

// Moves what is queued into the socket, a block per write, until the socket holds the
// cap: then the next bytesWritten goes on, and the stall timer watches the peer.
void cTCPConnection::HandOver(bool ignoreCap)
{
    sTransmitBlock block;
    for (;;)
    {
        if (!ignoreCap && static_cast<size_t>(mSocket->bytesToWrite()) >= mLimits.transmitByteCap)
        {
            SetTransmitDue(true);
            break;
        }
        if (!TakeBlock(block))
            break;
        if (WriteAll(block.mBytes.data(), block.mBytes.size()))
            mSentFrames += block.mFrames;
        mSocketBytes.store(static_cast<size_t>(mSocket->bytesToWrite()));
        RecycleBlock(std::move(block));
    }
    mSocketBytes.store(static_cast<size_t>(mSocket->bytesToWrite()));
    UpdateStall();
}

void cTCPConnection::BytesWritten(qint64)
{
    if (mSocket == nullptr)
        return;
    const size_t inSocket = static_cast<size_t>(mSocket->bytesToWrite());
    mSocketBytes.store(inSocket);
    if (mGoodbyeInProgress)
    {
        if (inSocket == 0)
            FinishGoodbye();
        return;
    }
    // Even with nothing queued: a hand-over that stopped at the cap left a run due, which
    // only a hand-over that finds the queue empty gives back to the next frame queued.
    if (inSocket < mLimits.transmitByteCap && !mTransmitHalted.load() && !mCondemned.load())
        HandOver(false);
    else
        UpdateStall();
}

void cTCPConnection::UpdateStall()
{
    if (mDisconnectRan || mStallReported)
        return;
    if (GetTransmitBacklog() > mLimits.transmitByteCap)
    {
        if (!mStallTimer->isActive())
            mStallTimer->start(mLimits.transmitStallTimeoutMs);
    }
    else if (mStallTimer->isActive())
    {
        mStallTimer->stop();
    }
}

void cTCPConnection::StallTimedOut()
{
    if (mSocket != nullptr)
        mSocketBytes.store(static_cast<size_t>(mSocket->bytesToWrite()));
    if (!mDisconnectRan && GetTransmitBacklog() > mLimits.transmitByteCap)
        ReportStall();
}

void cTCPConnection::ReportStall()
{
    if (mStallReported || mDisconnectRan)
        return;
    mStallReported = true;
    mStallTimer->stop();
    emit TransmitStalled(static_cast<qulonglong>(GetTransmitBacklog()));
}

bool cTCPConnection::ReceiveMustWait() const
{
    return mLimits.receiveQueueBound != 0 && GetNumberOfQueuedMessages() > mLimits.receiveQueueBound;
}

void cTCPConnection::Receive()
{
    if (mSocket == nullptr)
        return;
    UBYTE buffer[READ_CHUNK];
    while (!mGoodbyeReceived)
    {
        // While the dispatch thread is behind, what the peer sends stays in the socket
        // and then with the peer, not in the message pool.
        if (ReceiveMustWait())
        {
            mReceivePaused.store(true);
            if (!mResumeTimer->isActive())
                mResumeTimer->start(RESUME_POLL_MS);
            return;
        }
        const qint64 count = mSocket->read(reinterpret_cast<char*>(buffer), sizeof(buffer));
        if (count <= 0)
            break;
        MessageReceived(buffer, static_cast<ULONG>(count));
    }
}

void cTCPConnection::ResumeReceive()
{
    if (GetNumberOfQueuedMessages() > mLimits.receiveQueueBound / 2)
        return;
    mResumeTimer->stop();
    mReceivePaused.store(false);
    Receive();
}

void cTCPConnection::MessageFrameReceived(cJXNetMessage& message)
{
    // An accepted peer is a unit only once it has said HELLO; before that its messages
    // reach no object.
    if (mAwaitingHello)
    {
        if (!mPreHelloReported)
        {
            mPreHelloReported = true;
            LogError(JX_HERE, "Message frames before HELLO dropped on connection %d", mConnectionId);
        }
        return;
    }
    cConnectionBaseQt::MessageFrameReceived(message);
}

void cTCPConnection::UtilFrameReceived(UBYTE* payload, UWORD length)
{
    if (length == 3 && std::memcmp(payload, "BYE", 3) == 0)
    {
        if (mGoodbyeReceived)
            return;
        mGoodbyeReceived = true;
        if (!mGoodbyeSent.load())
            BeginDisconnect(false);
        return;
    }
    UtilMessageReceived(payload, length);
}

void cTCPConnection::UtilMessageReceived(UBYTE* payload, UWORD length)
{
    if (length == 0)
    {
        LogNotification(JX_HERE, "Empty util message ignored on connection %d", mConnectionId);
        return;
    }
    const UBYTE kind = payload[0];
    if (kind != UTIL_HELLO && kind != UTIL_HELLO_ACK)
        return;
    if (length < 4)
    {
        LogNotification(JX_HERE, "Short handshake message ignored on connection %d: %d bytes", mConnectionId,
                        length);
        return;
    }
    const UBYTE version = payload[1];
    const quint16 port = static_cast<quint16>((payload[2] << 8) | payload[3]);
    if (kind == UTIL_HELLO)
    {
        // A unit of another protocol version still works over TCP, without a UDP side.
        mAwaitingHello = false;
        if (version == PROTOCOL_VERSION)
            emit HelloReceived(port);
        else
            LogNotification(JX_HERE,
                            "Connection attmepted from unit using protocol version %d, no UDP connection established",
                            version);
        return;
    }
    if (version == PROTOCOL_VERSION)
        emit HelloAckReceived(port);
    else
        LogError(JX_HERE, "CONNECTION HELLO received with version: %d should be %d", version, PROTOCOL_VERSION);
}

void cTCPConnection::BeginDisconnect(bool immediately)
{
    if (mDisconnectRan)
    {
        if (immediately && mGoodbyeInProgress)
        {
            if (mSocket != nullptr)
                mSocket->abort();
            FinishGoodbye();
        }
        return;
    }
    mDisconnectRan = true;
    mClosing = true;
    mClosingFlag.store(true);
    mStallTimer->stop();
    mResumeTimer->stop();
    if (immediately)
    {
        // Nothing more goes out: what the socket still holds is discarded with it.
        if (mSocket != nullptr && mSocket->isOpen())
            mSocket->abort();
        Finish();
        return;
    }
    if (mSocket != nullptr && mSocket->state() == QAbstractSocket::ConnectedState)
    {
        // What was queued before the goodbye still goes, ahead of it.
        if (!mTransmitHalted.load())
            HandOver(true);
        const std::vector<UBYTE> bye = BuildByeFrame();
        WriteAll(bye.data(), bye.size());
        mGoodbyeSent.store(true);
        mSocketBytes.store(static_cast<size_t>(mSocket->bytesToWrite()));
        if (mSocket->bytesToWrite() > 0)
        {
            mGoodbyeInProgress = true;
            mGoodbyeTimer->start(mLimits.goodbyeTimeoutMs);
            return;
        }
    }
    mGoodbyeSent.store(true);
    Finish();
}

void cTCPConnection::Disconnect(bool immediately)
{
    BeginDisconnect(immediately);
    const QDeadlineTimer deadline(mLimits.goodbyeTimeoutMs);
    while (mGoodbyeInProgress && mSocket != nullptr && !deadline.hasExpired())
        if (!mSocket->waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            break;
    if (mGoodbyeInProgress)
        GoodbyeTimedOut();
}

void cTCPConnection::GoodbyeTimedOut()
{
    if (!mGoodbyeInProgress)
        return;
    LogError(JX_HERE, "Goodbye not taken by the peer within %d ms on connection %d, closed", mLimits.goodbyeTimeoutMs,
             mConnectionId);
    if (mSocket != nullptr)
        mSocket->abort();
    FinishGoodbye();
}

void cTCPConnection::FinishGoodbye()
{
    if (!mGoodbyeInProgress)
        return;
    mGoodbyeInProgress = false;
    mGoodbyeTimer->stop();
    Finish();
}

void cTCPConnection::SocketDisconnected()
{
    if (mDisconnectRan)
    {
        // The peer is gone: nothing more of the goodbye can be written.
        FinishGoodbye();
        return;
    }
    // The peer went without a goodbye: the link is over all the same.
    mDisconnectRan = true;
    mClosedWithoutGoodbye = !mGoodbyeReceived;
    mClosing = true;
    mClosingFlag.store(true);
    mStallTimer->stop();
    mResumeTimer->stop();
    Finish();
}

void cTCPConnection::Finish()
{
    DropQueuedFrames("TCP connection closed");
    mSocketBytes.store(0);
    mDisconnected = true;
    emit TCPConnectionDisconnected();
}
