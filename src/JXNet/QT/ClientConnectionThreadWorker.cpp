#include "JXNet/QT/ClientConnectionThreadWorker.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/QT/MultiUnitFinder.h"
#include "JXNet/QT/TCPConnection.h"
#include "JXNet/QT/UDPConnection.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>

cClientConnectionThreadWorker::cClientConnectionThreadWorker(UWORD connectionId, const std::string& hostName,
                                                             quint16 tcpPort, int connectTimeoutMs)
    : cConnectionThreadWorkerBase(connectionId, hostName)
    , mTcpPort(tcpPort)
    , mConnectTimeoutMs(connectTimeoutMs)
{
}

cClientConnectionThreadWorker::~cClientConnectionThreadWorker()
{
    // Nobody may stay blocked on an attempt whose worker is gone.
    FinishAttempt();
    ShutdownLink();
    if (IsConnected())
    {
        const std::string text = GetDescription() + " Disconnected (JXNet)";
        LogNotification(JX_HERE, "%s", text.c_str());
    }
}

QHostAddress cClientConnectionThreadWorker::ResolveHost() const
{
    const std::string host = GetHostName();
    if (std::count(host.begin(), host.end(), '.') == 3)
    {
        QHostAddress address;
        if (address.setAddress(QString::fromStdString(host)))
            return address;
    }
    cMultiUnitFinder* finder = GetProcessUnitFinder();
    if (finder == nullptr)
        return QHostAddress();
    const QString name = QString::fromStdString(host);
    for (const sUnit& unit : finder->GetUnits())
    {
        if (unit.name != name)
            continue;
        const quint32 ipv4 = unit.address.toIPv4Address();
        if (ipv4 != 0)
            return QHostAddress(ipv4);
    }
    return QHostAddress();
}

void cClientConnectionThreadWorker::InitOnThread()
{
    mSocket = new QTcpSocket(this);
    connect(mSocket, &QTcpSocket::connected, this, &cClientConnectionThreadWorker::TCPSocketConnected);
    connect(mSocket, &QAbstractSocket::errorOccurred, this,
            &cClientConnectionThreadWorker::TCPSocketError);

    const QHostAddress address = ResolveHost();
    if (address.isNull())
    {
        FinishAttempt();
        return;
    }
    mAddressResolved.store(true);
    mConnectTimer = new QTimer(this);
    mConnectTimer->setSingleShot(true);
    connect(mConnectTimer, &QTimer::timeout, this, &cClientConnectionThreadWorker::ConnectTimedOut);
    mConnectTimer->start(mConnectTimeoutMs);
    mSocket->connectToHost(address, mTcpPort, QIODevice::ReadWrite);
}

void cClientConnectionThreadWorker::ConnectTimedOut()
{
    if (IsConnected() || mSocketErrorSeen)
        return;
    // A host that neither accepts nor refuses would otherwise block the caller for ever.
    mSocketErrorSeen = true;
    mAttemptErrorCode.store(QAbstractSocket::SocketTimeoutError);
    LogNotification(JX_HERE, "TCP Connection report: \"%s\"", "Connection timed out");
    disconnect(mSocket, nullptr, this, nullptr);
    mSocket->abort();
    FinishAttempt();
}

void cClientConnectionThreadWorker::TCPSocketConnected()
{
    if (mSocketErrorSeen)
        return;
    if (mConnectTimer != nullptr)
        mConnectTimer->stop();
    {
        std::lock_guard<std::mutex> lock(mConnectedMutex);
        mConnected = true;
    }
    const std::string text = "Connection made to " + GetDescription() + " (JXNet)";
    LogNotification(JX_HERE, "%s", text.c_str());
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    cTCPConnection* tcp = new cTCPConnection(mSocket, GetConnectionId());
    connect(tcp, &cTCPConnection::HelloAckReceived, this, &cClientConnectionThreadWorker::RemoteUDPPortReceived,
            Qt::DirectConnection);
    cUDPConnection* udp = new cUDPConnection(GetConnectionId(), mSocket->peerAddress(), 0);
    SetUDPConnection(udp);
    SetTCPConnection(tcp);
    // HELLO goes on the queue before anyone can send on the link: the peer drops every frame
    // that comes ahead of it, and the caller may send the moment the attempt is over.
    tcp->SendHello(udp->GetLocalPort());
    FinishAttempt();
}

void cClientConnectionThreadWorker::RemoteUDPPortReceived(quint16 port)
{
    if (cUDPConnection* udp = GetUDPConnection())
        udp->SetRemotePort(port, GetRegisterHeartbeat());
}

bool cClientConnectionThreadWorker::LinkEndedNormally() const
{
    const cTCPConnection* tcp = GetTCPConnection();
    return tcp != nullptr && (tcp->IsGoodbyeReceived() || tcp->IsGoodbyeSent());
}

void cClientConnectionThreadWorker::TCPSocketError(QAbstractSocket::SocketError error)
{
    // The close that follows an exchanged goodbye is how a link ends, not a fault.
    if (LinkEndedNormally())
        return;
    LogNotification(JX_HERE, "TCP Connection report: \"%s\"", mSocket->errorString().toUtf8().constData());
    mAttemptErrorCode.store(error);
    mSocketErrorSeen = true;
    FinishAttempt();
    if (IsConnected())
    {
        SetSocketError(error);
        emit CallDisconnectedSignal();
    }
}

void cClientConnectionThreadWorker::FinishAttempt()
{
    {
        std::lock_guard<std::mutex> lock(mAttemptMutex);
        mFinishedAttempting = true;
        mAttemptCondition.notify_all();
    }
    emit FinishedAttemptingConnection();
}

bool cClientConnectionThreadWorker::WaitForAttempt(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mAttemptMutex);
    return mAttemptCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0),
                                      [this] { return mFinishedAttempting; });
}

bool cClientConnectionThreadWorker::IsConnected() const
{
    std::lock_guard<std::mutex> lock(mConnectedMutex);
    return mConnected;
}
