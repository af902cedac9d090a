#include "JXNet/QT/ServerConnectionThreadWorker.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/QT/TCPConnection.h"
#include "JXNet/QT/UDPConnection.h"

#include <QTcpSocket>
#include <QTimer>

cServerConnectionThreadWorker::cServerConnectionThreadWorker(UWORD connectionId, qintptr socketDescriptor,
                                                             quint16 udpBasePort, int handshakeTimeoutMs)
    : cConnectionThreadWorkerBase(connectionId, "ServerSide")
    , mSocketDescriptor(socketDescriptor)
    , mUdpBasePort(udpBasePort)
    , mHandshakeTimeoutMs(handshakeTimeoutMs)
{
}

cServerConnectionThreadWorker::~cServerConnectionThreadWorker()
{
    ShutdownLink();
    const std::string text = GetDescription() + " Disconnected (JXNet)";
    LogNotification(JX_HERE, "%s", text.c_str());
}

std::string cServerConnectionThreadWorker::GetDescription() const
{
    std::lock_guard<std::mutex> lock(mPeerMutex);
    return mPeer + " - Server Side";
}

void cServerConnectionThreadWorker::InitOnThread()
{
    mSocket = new QTcpSocket(this);
    if (!mSocket->setSocketDescriptor(mSocketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite))
    {
        SetSocketError(mSocket->error());
        emit CallDisconnectedSignal();
        return;
    }
    connect(mSocket, &QAbstractSocket::errorOccurred, this,
            &cServerConnectionThreadWorker::TCPSocketError);
    const std::string peer = mSocket->peerAddress().toString().toUtf8().constData();
    SetHostName(peer);
    {
        std::lock_guard<std::mutex> lock(mPeerMutex);
        mPeer = peer;
    }
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const std::string text = "Connection made from " + GetDescription() + " (JXNet)";
    LogNotification(JX_HERE, "%s", text.c_str());

    // Connected ahead of the connection's reader, so it sees the first bytes unread.
    connect(mSocket, &QIODevice::readyRead, this, &cServerConnectionThreadWorker::PeekForHello);
    cTCPConnection* tcp = new cTCPConnection(mSocket, GetConnectionId());
    tcp->SetAwaitingHello(true);
    SetTCPConnection(tcp);
    connect(tcp, &cTCPConnection::HelloReceived, this, &cServerConnectionThreadWorker::RemoteUDPPortReceived,
            Qt::DirectConnection);

    // A peer that never says HELLO would hold its connection id for ever.
    mHandshakeTimer = new QTimer(this);
    mHandshakeTimer->setSingleShot(true);
    connect(mHandshakeTimer, &QTimer::timeout, this, &cServerConnectionThreadWorker::HandshakeTimedOut);
    mHandshakeTimer->start(mHandshakeTimeoutMs);
}

void cServerConnectionThreadWorker::PeekForHello()
{
    // A connector's first frame is its HELLO. One of another protocol version leaves the
    // link without a UDP side but is still a unit, so it counts as an answer too.
    static const char kHelloHead[] = {char(0xE0), 0x00, 0x04, 0x01};
    const QByteArray head = mSocket->peek(sizeof(kHelloHead));
    if (head.size() < static_cast<int>(sizeof(kHelloHead)))
        return;
    disconnect(mSocket, &QIODevice::readyRead, this, &cServerConnectionThreadWorker::PeekForHello);
    mHelloSeen = head == QByteArray(kHelloHead, sizeof(kHelloHead));
}

void cServerConnectionThreadWorker::HandshakeTimedOut()
{
    if (mHelloSeen || GetUDPConnection() != nullptr)
        return;
    const std::string text = "No HELLO from " + GetDescription() + ", connection closed (JXNet)";
    LogNotification(JX_HERE, "%s", text.c_str());
    SetDisconnectImmediately(true);
    emit CallDisconnectedSignal();
}

void cServerConnectionThreadWorker::RemoteUDPPortReceived(quint16 port)
{
    cTCPConnection* tcp = GetTCPConnection();
    // A repeated HELLO keeps the UDP side it has.
    if (tcp == nullptr || GetUDPConnection() != nullptr)
        return;
    if (mHandshakeTimer != nullptr)
        mHandshakeTimer->stop();
    const int wanted = mUdpBasePort + GetConnectionId();
    cUDPConnection* udp = new cUDPConnection(GetConnectionId(), mSocket->peerAddress(),
                                             wanted <= 0xFFFF ? static_cast<quint16>(wanted) : 0);
    SetUDPConnection(udp);
    udp->SetRemotePort(port, GetRegisterHeartbeat());
    // The port actually bound, which differs when the wanted one was taken.
    tcp->SendHelloAck(udp->GetLocalPort());
}

void cServerConnectionThreadWorker::TCPSocketError(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::TemporaryError)
        return;
    cTCPConnection* tcp = GetTCPConnection();
    if (tcp == nullptr)
        return;
    tcp->SetTransmitHalted(true);
    // The close that follows an exchanged goodbye is how a link ends, not a fault.
    if (tcp->IsGoodbyeReceived() || tcp->IsGoodbyeSent())
        return;
    // A dead socket ends the link now rather than leaving it halted in the table.
    SetSocketError(error);
    emit CallDisconnectedSignal();
}
