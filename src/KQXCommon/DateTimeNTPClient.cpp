#include "KQXCommon/DateTimeNTPClient.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/NetworkConnection.h"

#include <QByteArray>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <string>

namespace
{
constexpr qint64 kSeconds1900To1970Ms = 2208988800000LL;
constexpr int kTransmitSecondsOffset = 40;
constexpr int kTransmitFractionOffset = 44;
constexpr size_t kHostNameLength = 16;
const char kDateTimeManagerName[] = "Date Time Manager";
} // namespace

cDateTimeNTPClient::cDateTimeNTPClient(const char* name, const char* hostPath, quint16 serverPort)
    : QObject(nullptr)
    , cSeekObject(name, 1, false, 0)
    , mServerPort(serverPort)
    , mSocket(this)
    , mSyncTimer(new QTimer(this))
{
    const std::string prefix = hostPath != nullptr ? hostPath : "";
    std::string host = prefix.substr(0, kHostNameLength);
    const size_t slash = host.find('/');
    if (slash != std::string::npos)
        host.erase(slash);
    if (!host.empty())
    {
        if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
            mServerAddress = table->GetPeerAddressForHost(host);
    }

    connect(this, &cDateTimeNTPClient::StartSyncTimerSignal, this, &cDateTimeNTPClient::StartSyncTimer);
    connect(this, &cDateTimeNTPClient::RequestWanted, this, &cDateTimeNTPClient::SendRequest);
    connect(&mSocket, &QUdpSocket::readyRead, this, &cDateTimeNTPClient::NTPReplyRecieved);
    connect(mSyncTimer, &QTimer::timeout, this, &cDateTimeNTPClient::SyncTimerFired);

    const std::string managerPath = prefix + kDateTimeManagerName;
    QueueParameterLink(managerPath.c_str(), PARAMETER_BASE, mObjectName, M_DATE_TIME_CHANGED, false, false, false);
    FindObject(managerPath.c_str());
    SendRequest();
}

cDateTimeNTPClient::~cDateTimeNTPClient()
{
    UnregisterNetworkObject();
    mSocket.close();
}

QHostAddress cDateTimeNTPClient::ServerAddress() const
{
    QMutexLocker lock(&mAddressMutex);
    return mServerAddress;
}

QDateTime cDateTimeNTPClient::GetDateTime()
{
    return CurrentPCDateTime().addMSecs(mOffset.load());
}

void cDateTimeNTPClient::SetDateTime(ULONG secondsSince1970)
{
    if (!mDateTimeManagerFound.load())
        return;
    cJXNetMessage message(4);
    message.mConnectionId = mDateTimeManagerConnection.load();
    message.mDestination = mDateTimeManagerHandle.load();
    message.mSource = mHandle;
    message.mMethod = M_SET_DATE_TIME;
    message.SetULONG(secondsSince1970, 0);
    Send(message);
}

void cDateTimeNTPClient::SetServerAddress(const QHostAddress& address)
{
    {
        QMutexLocker lock(&mAddressMutex);
        mServerAddress = address;
    }
    mOffset.store(0);
    SendRequest();
}

bool cDateTimeNTPClient::IsSyncTimerActive() const
{
    return mSyncTimer->isActive();
}

void cDateTimeNTPClient::SendRequest()
{
    // The socket belongs to the client's thread; requests from elsewhere go there first.
    if (QThread::currentThread() != thread())
    {
        emit RequestWanted();
        return;
    }
    const QHostAddress server = ServerAddress();
    if (server.isNull())
        return;
    QByteArray request(SNTP_PACKET_SIZE, '\0');
    request[0] = static_cast<char>(0xE3);
    request[1] = 0;
    request[2] = 6;
    request[3] = static_cast<char>(0xEC);
    mSocket.writeDatagram(request, server, mServerPort);
}

void cDateTimeNTPClient::SyncTimerFired()
{
    SendRequest();
}

void cDateTimeNTPClient::StartSyncTimer()
{
    mSyncTimer->start(mSyncPeriodMs);
}

void cDateTimeNTPClient::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (connectionId == 0xFFFF || handle == 0xFFFF)
        return;
    mDateTimeManagerConnection.store(connectionId);
    mDateTimeManagerHandle.store(handle);
    mDateTimeManagerFound.store(true);
    emit StartSyncTimerSignal();
}

void cDateTimeNTPClient::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod == M_DATE_TIME_CHANGED)
    {
        SendRequest();
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

qint64 cDateTimeNTPClient::ServerTimeMilliseconds(ULONG seconds, ULONG fraction)
{
    const qint64 fractionMs = static_cast<qint64>((static_cast<quint64>(fraction) * 1000ULL) >> 32);
    return static_cast<qint64>(seconds) * 1000 + fractionMs - kSeconds1900To1970Ms;
}

void cDateTimeNTPClient::NTPReplyRecieved()
{
    // Every pending datagram is looked at, so a stray one cannot hold back the reply.
    while (mSocket.hasPendingDatagrams())
    {
        const qint64 size = mSocket.pendingDatagramSize();
        QByteArray datagram(static_cast<int>(size > 0 ? size : 0), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = mSocket.readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        if (read < SNTP_PACKET_SIZE || senderPort != mServerPort)
            continue;
        if (!sender.isEqual(ServerAddress(), QHostAddress::ConvertV4MappedToIPv4))
            continue;
        HandleReply(datagram);
    }
}

void cDateTimeNTPClient::HandleReply(const QByteArray& datagram)
{
    const auto* bytes = reinterpret_cast<const uchar*>(datagram.constData());
    const ULONG seconds = qFromBigEndian<quint32>(bytes + kTransmitSecondsOffset);
    const ULONG fraction = qFromBigEndian<quint32>(bytes + kTransmitFractionOffset);
    const qint64 serverMs = ServerTimeMilliseconds(seconds, fraction);
    const QDateTime serverTime = QDateTime::fromMSecsSinceEpoch(serverMs);
    const QDateTime now = CurrentPCDateTime();
    const int serverYear = serverTime.date().year();
    if ((serverYear == 1970 || serverYear == 2015) && now.date().year() > 2015)
    {
        LogNotification(JX_HERE, "Clock Skew Detected, Resetting Corebox Date/Time");
        mOffset.store(0);
        return;
    }
    // The rack's clock holds local wall-clock time, read here as UTC.
    mOffset.store(serverMs - now.toMSecsSinceEpoch() - static_cast<qint64>(now.offsetFromUtc()) * 1000);
    emit TimeUpdated();
}
