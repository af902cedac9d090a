#include "JXNet/QT/TCPConnection.h"

#include "JXNet/Core/LogFunctions.h"

#include <cstring>

cTCPConnection::cTCPConnection(QTcpSocket* socket, UWORD connectionId, QObject* parent)
    : cConnectionBaseQt(parent)
    , mSocket(socket)
{
    mConnectionId = connectionId;
    if (socket != nullptr)
    {
        connect(socket, &QIODevice::readyRead, this, &cTCPConnection::Receive);
        connect(socket, &QAbstractSocket::disconnected, this, &cTCPConnection::SocketDisconnected);
    }
}

cTCPConnection::~cTCPConnection()
{
    DropQueuedFrames("TCP connection deleted");
}

void cTCPConnection::QueueMessage(cJXNetMessage& message)
{
    if (Refusing())
        return;
    if (mTransmitHalted.load())
    {
        // A halted link sends nothing until it recovers: what waits already is sent then
        // or dropped at close, and nothing more is taken meanwhile.
        if (!mHaltReported.exchange(true))
            LogError(JX_HERE, "TCP transmit halted on connection %d, frames dropped", mConnectionId);
        return;
    }
    EnqueueFrame(BuildMessageFrame(message));
}

void cTCPConnection::QueueUtilMessage(const UBYTE* payload, UWORD length)
{
    if (Refusing())
        return;
    if (mTransmitHalted.load())
    {
        if (!mHaltReported.exchange(true))
            LogError(JX_HERE, "TCP transmit halted on connection %d, frames dropped", mConnectionId);
        return;
    }
    EnqueueFrame(BuildUtilFrame(payload, length));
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
        SetRetryPending(true);
        return;
    }
    SetRetryPending(false);
    sFrame frame;
    while (TakeFrame(frame))
    {
        const char* bytes = reinterpret_cast<const char*>(frame.mBytes.get());
        qint64 written = 0;
        while (written < static_cast<qint64>(frame.mLength))
        {
            const qint64 result = mSocket->write(bytes + written, frame.mLength - written);
            if (result < 0)
            {
                // The later frames wait for the next run, which the next queued frame
                // schedules; the socket error or the heartbeat ends a dead link.
                LogError(JX_HERE, "TCP write failed on connection %d", mConnectionId);
                SetRetryPending(true);
                return;
            }
            written += result;
        }
        ++mSentFrames;
    }
}

void cTCPConnection::Receive()
{
    if (mSocket == nullptr)
        return;
    UBYTE buffer[READ_CHUNK];
    while (!mGoodbyeReceived)
    {
        const qint64 count = mSocket->read(reinterpret_cast<char*>(buffer), sizeof(buffer));
        if (count <= 0)
            break;
        MessageReceived(buffer, static_cast<ULONG>(count));
    }
}

void cTCPConnection::UtilFrameReceived(UBYTE* payload, UWORD length)
{
    if (length == 3 && std::memcmp(payload, "BYE", 3) == 0)
    {
        if (mGoodbyeReceived)
            return;
        mGoodbyeReceived = true;
        if (!mGoodbyeSent.load())
            Disconnect(false);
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

void cTCPConnection::Disconnect(bool immediately)
{
    if (mDisconnectRan)
        return;
    mDisconnectRan = true;
    mClosing = true;
    mClosingFlag.store(true);
    if (immediately)
    {
        if (mSocket != nullptr && mSocket->isOpen())
            mSocket->close();
    }
    else
    {
        if (mSocket != nullptr && mSocket->state() == QAbstractSocket::ConnectedState)
        {
            // What was queued before the goodbye still goes, ahead of it.
            Transmit();
            const std::vector<UBYTE> bye = BuildByeFrame();
            mSocket->write(reinterpret_cast<const char*>(bye.data()), static_cast<qint64>(bye.size()));
            mSocket->waitForBytesWritten(mGoodbyeTimeoutMs);
        }
        mGoodbyeSent.store(true);
    }
    Finish();
}

void cTCPConnection::SocketDisconnected()
{
    if (mDisconnectRan)
        return;
    // The peer went without a goodbye: the link is over all the same.
    mDisconnectRan = true;
    mClosedWithoutGoodbye = !mGoodbyeReceived;
    mClosing = true;
    mClosingFlag.store(true);
    Finish();
}

void cTCPConnection::Finish()
{
    DropQueuedFrames("TCP connection closed");
    mDisconnected = true;
    emit TCPConnectionDisconnected();
}
