#include "JXNet/QT/UDPConnection.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/ConnectionTableListener.h"

#include <QByteArray>

cUDPConnection::cUDPConnection(UWORD connectionId, const QHostAddress& peerAddress, quint16 localPort,
                               QObject* parent)
    : cConnectionBaseQt(true, parent)
    , mSocket(new QUdpSocket(this))
    , mPeerAddress(peerAddress)
{
    mConnectionId = connectionId;
    if (!mSocket->bind(QHostAddress(QHostAddress::Any), localPort))
    {
        LogNotification(JX_HERE, "UDP Bind on %d Failed. Trying to use ephemeral port", localPort);
        if (!mSocket->bind(QHostAddress(QHostAddress::Any), 0))
            LogError(JX_HERE, "UDP Bind Failed.");
    }
    connect(mSocket, &QIODevice::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    mLocalPort = mSocket->state() == QAbstractSocket::BoundState ? mSocket->localPort() : 0;
}

cUDPConnection::~cUDPConnection()
{
    // Datagrams are unreliable by nature: what was not sent goes without a word.
    DropQueuedFrames(nullptr);
}

void cUDPConnection::QueueMessage(const cJXNetMessage& message)
{
    if (Refusing())
        return;
    EnqueueMessageFrame(message);
}

void cUDPConnection::QueueUtilMessage(const UBYTE* payload, UWORD length)
{
    if (Refusing())
        return;
    EnqueueUtilFrame(payload, length);
}

bool cUDPConnection::QueueFull()
{
    // Datagrams are unreliable by nature; a link thread that cannot keep up loses some.
    if (!mFullReported.exchange(true))
        LogError(JX_HERE, "Transmit queue full on connection %d, datagrams dropped", mConnectionId);
    return false;
}

void cUDPConnection::MessageFrameReceived(cJXNetMessage& message)
{
    // A datagram cannot be held back at the sender like a TCP stream: while the dispatch
    // thread is behind, message datagrams (meters) are let go rather than queued.
    if (mReceiveQueueBound != 0 && GetNumberOfQueuedMessages() > mReceiveQueueBound)
        return;
    cConnectionBaseQt::MessageFrameReceived(message);
}

void cUDPConnection::SetRemotePort(quint16 port, bool registerHeartbeat)
{
    mRemotePort.store(port);
    if (registerHeartbeat)
        if (cConnectionTableListener* table = GetConnectionTableListener())
            table->NewUDPConnection(mConnectionId);
}

void cUDPConnection::Close(bool immediately)
{
    if (mClosingFlag.exchange(true))
        return;
    mClosing = true;
    mClosedImmediately = immediately;
    disconnect(mSocket, &QIODevice::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    if (mSocket->isOpen())
        mSocket->close();
    DropQueuedFrames(nullptr);
}

void cUDPConnection::Transmit()
{
    const quint16 port = mRemotePort.load();
    mFullReported.store(false);
    sTransmitBlock block;
    while (TakeBlock(block))
    {
        if (mClosingFlag.load())
            continue;
        const char* bytes = reinterpret_cast<const char*>(block.mBytes.data());
        for (const ULONG length : block.mFrameLengths)
        {
            const qint64 result = mSocket->writeDatagram(bytes, static_cast<qint64>(length), mPeerAddress, port);
            if (result < 0 || result != static_cast<qint64>(length))
                LogError(JX_HERE, "Error writing datagram %ld %lu %d", static_cast<long>(result),
                         static_cast<unsigned long>(length), static_cast<int>(mSocket->error()));
            else
                ++mSentFrames;
            bytes += length;
        }
        RecycleBlock(std::move(block));
    }
}

void cUDPConnection::ReadPendingDatagrams()
{
    bool peerOk = false;
    const quint32 peer = mPeerAddress.toIPv4Address(&peerOk);
    QByteArray datagram;
    while (mSocket->hasPendingDatagrams())
    {
        const qint64 size = mSocket->pendingDatagramSize();
        datagram.resize(static_cast<int>(size > 0 ? size : 0));
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = mSocket->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        if (read < 0)
            break;
        bool senderOk = false;
        const quint32 from = sender.toIPv4Address(&senderOk);
        const quint16 remotePort = mRemotePort.load();
        // Only the peer's own port on the peer's address feeds this link.
        if (!peerOk || !senderOk || from != peer || remotePort == 0 || senderPort != remotePort)
            continue;
        MessageReceived(reinterpret_cast<const UBYTE*>(datagram.constData()), static_cast<ULONG>(read));
    }
}

void cUDPConnection::UtilFrameReceived(UBYTE* payload, UWORD length)
{
    UtilMessageReceived(payload, length);
}

void cUDPConnection::UtilMessageReceived(UBYTE* payload, UWORD length)
{
    if (length == 0)
    {
        LogNotification(JX_HERE, "Empty util message ignored on connection %d", mConnectionId);
        return;
    }
    if (cConnectionTableListener* table = GetConnectionTableListener())
        table->UtilityMessageReceived(payload, length, mConnectionId);
}
