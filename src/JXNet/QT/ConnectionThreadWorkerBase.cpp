#include "JXNet/QT/ConnectionThreadWorkerBase.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/QT/ConnectionTableListener.h"
#include "JXNet/QT/TCPConnection.h"
#include "JXNet/QT/ThreadHandOff.h"
#include "JXNet/QT/UDPConnection.h"

#include <QThread>

namespace
{
const QEvent::Type kCloseLinkEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class cCloseLinkEvent : public QEvent
{
public:
    cCloseLinkEvent(int goodbyeTimeoutMs, const cConnectionThreadWorkerBase* to)
        : QEvent(kCloseLinkEvent)
        , mGoodbyeTimeoutMs(goodbyeTimeoutMs)
    {
        HandOff(to);
    }
    const int mGoodbyeTimeoutMs;
};
} // namespace

QEvent* cConnectionThreadWorkerBase::MakeCloseLinkEvent(int goodbyeTimeoutMs, const cConnectionThreadWorkerBase* to)
{
    return new cCloseLinkEvent(goodbyeTimeoutMs, to);
}

bool cConnectionThreadWorkerBase::event(QEvent* event)
{
    // Before the event is even looked at: it may be a close request made on another thread.
    TakeOver(this);
    if (event->type() != kCloseLinkEvent)
        return cThreadWorker::event(event);
    CloseLink(static_cast<cCloseLinkEvent*>(event)->mGoodbyeTimeoutMs);
    return true;
}

cConnectionThreadWorkerBase::cConnectionThreadWorkerBase(UWORD connectionId, const std::string& hostName)
    : mConnectionId(connectionId)
    , mHostName(hostName)
{
    connect(this, &cConnectionThreadWorkerBase::CallDisconnectedSignal, this,
            &cConnectionThreadWorkerBase::CallDisconnectedSlot, Qt::QueuedConnection);
}

cConnectionThreadWorkerBase::~cConnectionThreadWorkerBase()
{
    ShutdownLink();
}

std::string cConnectionThreadWorkerBase::GetHostName() const
{
    std::lock_guard<std::mutex> lock(mHostNameMutex);
    return mHostName;
}

void cConnectionThreadWorkerBase::SetHostName(const std::string& hostName)
{
    std::lock_guard<std::mutex> lock(mHostNameMutex);
    mHostName = hostName;
}

std::string cConnectionThreadWorkerBase::GetDescription() const
{
    return GetHostName();
}

QHostAddress cConnectionThreadWorkerBase::GetTCPPeerAddress() const
{
    std::lock_guard<std::mutex> lock(mTCPMutex);
    return mTCPConnection != nullptr ? mTCPPeerAddress : QHostAddress();
}

void cConnectionThreadWorkerBase::QueueReliable(const cJXNetMessage& message)
{
    // Held while queueing, so the connection cannot be deleted under the sender.
    std::lock_guard<std::mutex> lock(mTCPMutex);
    if (mTCPConnection != nullptr)
        mTCPConnection->QueueMessage(message);
}

void cConnectionThreadWorkerBase::QueueDatagram(const cJXNetMessage& message)
{
    std::lock_guard<std::mutex> lock(mUDPMutex);
    if (mUDPConnection != nullptr)
        mUDPConnection->QueueMessage(message);
}

void cConnectionThreadWorkerBase::QueueUtilDatagram(const UBYTE* payload, UWORD length)
{
    std::lock_guard<std::mutex> lock(mUDPMutex);
    if (mUDPConnection != nullptr)
        mUDPConnection->QueueUtilMessage(payload, length);
}

void cConnectionThreadWorkerBase::SetDisconnectImmediately(bool immediately)
{
    std::lock_guard<std::mutex> lock(mDisconnectImmediatelyMutex);
    mDisconnectImmediately = immediately;
}

bool cConnectionThreadWorkerBase::GetDisconnectImmediately() const
{
    std::lock_guard<std::mutex> lock(mDisconnectImmediatelyMutex);
    return mDisconnectImmediately;
}

void cConnectionThreadWorkerBase::DisableHeartbeatRegistration()
{
    std::lock_guard<std::mutex> lock(mRegisterHeartbeatMutex);
    mRegisterHeartbeat = false;
}

bool cConnectionThreadWorkerBase::GetRegisterHeartbeat() const
{
    std::lock_guard<std::mutex> lock(mRegisterHeartbeatMutex);
    return mRegisterHeartbeat;
}

bool cConnectionThreadWorkerBase::HasSocketError() const
{
    std::lock_guard<std::mutex> lock(mSocketErrorMutex);
    return mSocketError;
}

int cConnectionThreadWorkerBase::GetSocketErrorCode() const
{
    std::lock_guard<std::mutex> lock(mSocketErrorMutex);
    return mSocketErrorCode;
}

void cConnectionThreadWorkerBase::SetSocketError(int code)
{
    std::lock_guard<std::mutex> lock(mSocketErrorMutex);
    mSocketError = true;
    mSocketErrorCode = code;
}

void cConnectionThreadWorkerBase::CallDisconnectedSlot()
{
    if (mDisconnectedSignalSent)
        return;
    mDisconnectedSignalSent = true;
    emit ConnectionThreadDisconnected(mConnectionId);
}

void cConnectionThreadWorkerBase::SetTCPConnection(cTCPConnection* connection)
{
    if (connection != nullptr)
    {
        connection->SetLimits(mLinkLimits);
        connect(connection, &cTCPConnection::TCPConnectionDisconnected, this,
                &cConnectionThreadWorkerBase::CallDisconnectedSlot, Qt::QueuedConnection);
        connect(connection, &cTCPConnection::TransmitStalled, this, &cConnectionThreadWorkerBase::LinkNotReading);
    }
    // Taken here, on the socket's thread, so other threads never touch the socket.
    const QHostAddress peer = connection != nullptr ? connection->GetPeerAddress() : QHostAddress();
    std::lock_guard<std::mutex> lock(mTCPMutex);
    mTCPConnection = connection;
    mTCPPeerAddress = peer;
}

void cConnectionThreadWorkerBase::SetUDPConnection(cUDPConnection* connection)
{
    if (connection != nullptr)
    {
        connection->SetQueueLimitBytes(mLinkLimits.transmitByteCap);
        connection->SetReceiveQueueBound(mLinkLimits.receiveQueueBound);
    }
    std::lock_guard<std::mutex> lock(mUDPMutex);
    mUDPConnection = connection;
}

cTCPConnection* cConnectionThreadWorkerBase::GetTCPConnection() const
{
    std::lock_guard<std::mutex> lock(mTCPMutex);
    return mTCPConnection;
}

cUDPConnection* cConnectionThreadWorkerBase::GetUDPConnection() const
{
    std::lock_guard<std::mutex> lock(mUDPMutex);
    return mUDPConnection;
}

void cConnectionThreadWorkerBase::CloseAndDeleteTCPConnection(bool immediately)
{
    cTCPConnection* connection = GetTCPConnection();
    if (connection == nullptr)
        return;
    // Ended before it leaves the table of senders: a graceful goodbye still flushes what
    // was queued; the pointer is cleared under the lock before the object goes.
    connection->Disconnect(immediately);
    {
        std::lock_guard<std::mutex> lock(mTCPMutex);
        mTCPConnection = nullptr;
    }
    delete connection;
}

void cConnectionThreadWorkerBase::CloseAndDeleteUDPConnection(bool immediately)
{
    cUDPConnection* connection = GetUDPConnection();
    if (connection == nullptr)
        return;
    connection->Close(immediately);
    {
        std::lock_guard<std::mutex> lock(mUDPMutex);
        mUDPConnection = nullptr;
    }
    delete connection;
}

void cConnectionThreadWorkerBase::ShutdownLink()
{
    const bool immediately = GetDisconnectImmediately();
    CloseAndDeleteTCPConnection(immediately);
    CloseAndDeleteUDPConnection(immediately);
}

void cConnectionThreadWorkerBase::LinkNotReading(qulonglong bytesWaiting)
{
    const std::string text = "Link to " + GetDescription() + " is not reading: " + std::to_string(bytesWaiting)
                             + " bytes waiting, connection " + std::to_string(mConnectionId) + " dropped";
    LogError(JX_HERE, "%s", text.c_str());
    // Dropped as a lost link (no goodbye: it would not be read), so the peer resynchronises.
    SetDisconnectImmediately(true);
    cConnectionTableListener* table = GetConnectionTableListener();
    if (table == nullptr || !table->DropLinkNotReading(mConnectionId))
        emit CallDisconnectedSignal();
}

void cConnectionThreadWorkerBase::CloseLink(int goodbyeTimeoutMs)
{
    cTCPConnection* tcp = GetTCPConnection();
    if (tcp != nullptr && !tcp->IsDisconnected())
    {
        if (!mClosingLink)
            connect(tcp, &cTCPConnection::TCPConnectionDisconnected, this,
                    &cConnectionThreadWorkerBase::CloseLinkFinished, Qt::QueuedConnection);
        mClosingLink = true;
        if (goodbyeTimeoutMs >= 0)
            tcp->SetGoodbyeTimeoutMs(goodbyeTimeoutMs);
        tcp->BeginDisconnect(GetDisconnectImmediately());
        if (!tcp->IsDisconnected())
            return; // the goodbye is still being written
    }
    CloseLinkFinished();
}

void cConnectionThreadWorkerBase::CloseLinkFinished()
{
    if (mLinkClosed)
        return;
    mLinkClosed = true;
    ShutdownLink();
    // The thread's end deletes this worker; its controller is deleted after that.
    thread()->quit();
}
