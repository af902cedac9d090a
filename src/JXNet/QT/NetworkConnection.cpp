#include "JXNet/QT/NetworkConnection.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/QT/ClientConnectionThreadController.h"
#include "JXNet/QT/LostCommsReceiverController.h"
#include "JXNet/QT/LostCommsSenderController.h"
#include "JXNet/QT/ServerConnectionThreadController.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
cNetworkConnection* gInstance = nullptr;
// Read by the plain functions, which must never create the table.
std::atomic<cNetworkConnection*> gPlainInstance{nullptr};
bool gAvailable = false;
std::mutex gAvailableMutex;
std::mutex gLifeMutex;
std::mutex gSettingsMutex;
sNetworkConnectionSettings gSettings;

using tTableLock = std::lock_guard<std::recursive_mutex>;

// An attempt whose worker never reports back is given up this long after its own limit.
constexpr int kAttemptWaitMarginMs = 2000;

bool IsMainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

void RegisterTableMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<UWORD>("UWORD");
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<std::string>("std::string");
        qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
        return true;
    }();
    (void)registered;
}
} // namespace

void cNetworkConnection::SetSettings(const sNetworkConnectionSettings& settings)
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    gSettings = settings;
}

sNetworkConnectionSettings cNetworkConnection::GetSettings()
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    return gSettings;
}

cNetworkConnection* cNetworkConnection::Instance()
{
    std::lock_guard<std::mutex> availableLock(gAvailableMutex);
    if (!gAvailable)
    {
        LogError(JX_HERE, "Network Connection access after destruction");
        return nullptr;
    }
    std::lock_guard<std::mutex> lifeLock(gLifeMutex);
    if (gInstance != nullptr)
        return gInstance;
    if (!IsMainThread())
    {
        LogError(JX_HERE, "Attempting to create instance on non-main thread");
        return nullptr;
    }
    gInstance = new cNetworkConnection();
    gPlainInstance.store(gInstance);
    SetConnectionTable(gInstance);
    SetConnectionTableListener(gInstance);
    return gInstance;
}

cNetworkConnection* cNetworkConnection::ExistingInstance()
{
    return gPlainInstance.load();
}

void cNetworkConnection::SetAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(gAvailableMutex);
    gAvailable = available;
}

void cNetworkConnection::DeleteInstance()
{
    if (!IsMainThread())
    {
        LogError(JX_HERE, "Attempting to delete instance on non-main thread");
        return;
    }
    cNetworkConnection* table = nullptr;
    {
        std::lock_guard<std::mutex> lock(gLifeMutex);
        table = gInstance;
        gInstance = nullptr;
        gPlainInstance.store(nullptr);
    }
    if (table == nullptr)
        return;
    if (GetConnectionTable() == table)
        SetConnectionTable(nullptr);
    if (GetConnectionTableListener() == table)
        SetConnectionTableListener(nullptr);
    // Dials under way end within their connect time; their links are then closed too.
    table->JoinDials(true);
    table->CloseAllConnections();
    delete table;
}

cNetworkConnection::cNetworkConnection()
{
    RegisterTableMetaTypes();
    connect(this, &cNetworkConnection::DisconnectAtIndexRightNow, this, &cNetworkConnection::DisconnectAtIndex,
            Qt::DirectConnection);
    connect(this, &cNetworkConnection::CallDisconnectAtIndex, this, &cNetworkConnection::DisconnectAtIndex,
            Qt::QueuedConnection);
}

cNetworkConnection::~cNetworkConnection()
{
    UninitialiseLostComms();
}

// ---- ids and slots ----

UWORD cNetworkConnection::AcquireNextAvaiableConnectionID()
{
    tTableLock lock(mTableMutex);
    for (UWORD index = 0; index < kMaximumConnections; ++index)
    {
        if (mSlots[index].mInUse)
            continue;
        mSlots[index].mInUse = true;
        ++mNumberOfConnections;
        emit NumberOfConnectionsChanged(mNumberOfConnections);
        return static_cast<UWORD>(index + 1);
    }
    LogError(JX_HERE, "All availible connections are in use");
    return kNoConnection;
}

void cNetworkConnection::ReleaseConnectionID(UWORD id)
{
    if (id < 1 || id > kMaximumConnections)
        return;
    tTableLock lock(mTableMutex);
    sSlot& slot = mSlots[id - 1];
    if (!slot.mInUse)
        return;
    slot.mInUse = false;
    slot.mController = nullptr;
    --mNumberOfConnections;
    emit NumberOfConnectionsChanged(mNumberOfConnections);
}

void cNetworkConnection::SetConnectionThreadAtIndex(UWORD index, cConnectionThreadControllerBase* controller)
{
    if (index >= kMaximumConnections)
        return;
    tTableLock lock(mTableMutex);
    sSlot& slot = mSlots[index];
    if ((controller != nullptr && !slot.mInUse) || (controller == nullptr && slot.mInUse))
        LogError(JX_HERE, "Inconsistent state");
    slot.mController = controller;
}

cConnectionThreadControllerBase* cNetworkConnection::ControllerFor(UWORD id)
{
    if (id < 1 || id > kMaximumConnections)
        return nullptr;
    tTableLock lock(mTableMutex);
    return mSlots[id - 1].mInUse ? mSlots[id - 1].mController : nullptr;
}

UBYTE cNetworkConnection::GetNumberOfConnections()
{
    tTableLock lock(mTableMutex);
    return mNumberOfConnections;
}

// ---- opening links ----

UWORD cNetworkConnection::OutgoingRemoteConnection(const std::string& host)
{
    const UWORD id = AcquireNextAvaiableConnectionID();
    if (id == kNoConnection)
    {
        LogNotification(JX_HERE, "Outgoing Remote Connection rejected: \"%s\"", host.c_str());
        return kNoConnection;
    }
    LogNotification(JX_HERE, "Outgoing Remote Connection: %d - \"%s\"", id, host.c_str());

    const sNetworkConnectionSettings settings = GetSettings();
    cClientConnectionThreadController* controller = new cClientConnectionThreadController(id, host);
    connect(controller, &cConnectionThreadControllerBase::ConnectionThreadDisconnected, this,
            &cNetworkConnection::ConnectionThreadHasDisconnected);
    controller->Start();
    // The worker bounds the connect itself; this bound only guards against a worker that
    // never reports, so the caller (usually the dispatch thread) cannot hang.
    controller->WaitForAttempt(settings.connectTimeoutMs + kAttemptWaitMarginMs);

    if (controller->IsConnected())
    {
        if (QCoreApplication::instance() != nullptr)
            controller->moveToThread(QCoreApplication::instance()->thread());
        SetConnectionThreadAtIndex(static_cast<UWORD>(id - 1), controller);
        return id;
    }

    LogNotification(JX_HERE, "Unsuccessful Connection: %d, Code: %d, Resolved: %s - \"%s\"", id,
                    controller->GetAttemptErrorCode(), controller->IsAddressResolved() ? "True" : "False",
                    host.c_str());
    disconnect(controller, nullptr, this, nullptr);
    controller->DisableHeartbeatRegistration();
    TellLostCommsClosed(id);
    ReleaseConnectionID(id);
    delete controller;
    return kNoConnection;
}

void cNetworkConnection::IncomingRemoteConnection(qintptr socketDescriptor)
{
    LogNotification(JX_HERE, "Incoming Remote Connection");
    const UWORD id = AcquireNextAvaiableConnectionID();
    if (id == kNoConnection)
    {
        // Nobody would serve it: close it now rather than leave the peer hanging.
        QTcpSocket refused;
        if (refused.setSocketDescriptor(socketDescriptor))
            refused.abort();
        return;
    }
    cServerConnectionThreadController* controller = new cServerConnectionThreadController(id, socketDescriptor);
    connect(controller, &cConnectionThreadControllerBase::ConnectionThreadDisconnected, this,
            &cNetworkConnection::ConnectionThreadHasDisconnected);
    controller->Start();
    if (QCoreApplication::instance() != nullptr)
        controller->moveToThread(QCoreApplication::instance()->thread());
    SetConnectionThreadAtIndex(static_cast<UWORD>(id - 1), controller);
}

UWORD cNetworkConnection::ConnectToHost(const std::string& host)
{
    const UWORD id = FindConnectionForHost(host);
    return id != kNoConnection ? id : OutgoingRemoteConnection(host);
}

void cNetworkConnection::ConnectThenCompleteFind(const std::string& host, const cJXNetMessage& request)
{
    JoinDials(false);
    std::lock_guard<std::mutex> lock(mDialMutex);
    auto found = mDials.find(host);
    if (found != mDials.end() && !found->second.mDone)
    {
        found->second.mWaiting.push_back(request);
        return;
    }
    if (found != mDials.end())
    {
        // Its thread has handed out its answers and is returning.
        found->second.mThread.join();
        mDials.erase(found);
    }
    sDial& dial = mDials[host];
    dial.mWaiting.push_back(request);
    dial.mThread = std::thread([this, host] { DialAndCompleteFinds(host); });
}

void cNetworkConnection::DialAndCompleteFinds(const std::string& host)
{
    const UWORD id = ConnectToHost(host);
    // Done only once every answer is out: the dispatch thread joins a done dial while it
    // holds the registry lock, which handing out an answer may need. Finds that come in
    // meanwhile get this attempt's answer too.
    for (;;)
    {
        std::vector<cJXNetMessage> waiting;
        {
            std::lock_guard<std::mutex> lock(mDialMutex);
            sDial& dial = mDials[host];
            if (dial.mWaiting.empty())
            {
                dial.mDone = true;
                return;
            }
            waiting.swap(dial.mWaiting);
        }
        for (const cJXNetMessage& request : waiting)
            CompleteRemoteFind(request, id);
    }
}

void cNetworkConnection::JoinDials(bool all)
{
    std::vector<std::thread> ending;
    {
        std::lock_guard<std::mutex> lock(mDialMutex);
        for (auto it = mDials.begin(); it != mDials.end();)
        {
            if (all || it->second.mDone)
            {
                ending.push_back(std::move(it->second.mThread));
                it = mDials.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    // A dial ends within its connect time; an ended one only has its answers to hand out.
    for (std::thread& thread : ending)
        if (thread.joinable())
            thread.join();
}

// ---- lookups ----

UWORD cNetworkConnection::FindConnectionForHost(const std::string& host)
{
    tTableLock lock(mTableMutex);
    for (UWORD index = 0; index < kMaximumConnections; ++index)
    {
        cConnectionThreadControllerBase* controller = mSlots[index].mController;
        if (mSlots[index].mInUse && controller != nullptr && controller->GetHostName() == host)
            return static_cast<UWORD>(index + 1);
    }
    return kNoConnection;
}

QHostAddress cNetworkConnection::GetPeerAddressForHost(const std::string& host)
{
    tTableLock lock(mTableMutex);
    const UWORD id = FindConnectionForHost(host);
    cConnectionThreadControllerBase* controller = ControllerFor(id);
    return controller != nullptr ? controller->GetTCPPeerAddress() : QHostAddress();
}

std::string cNetworkConnection::GetHostName(UWORD id)
{
    tTableLock lock(mTableMutex);
    cConnectionThreadControllerBase* controller = ControllerFor(id);
    return controller != nullptr ? controller->GetHostName() : std::string();
}

std::string cNetworkConnection::GetDescription(UWORD id)
{
    tTableLock lock(mTableMutex);
    cConnectionThreadControllerBase* controller = ControllerFor(id);
    return controller != nullptr ? controller->GetDescription() : std::string();
}

// ---- traffic ----

void cNetworkConnection::QueueReliable(const cJXNetMessage& message)
{
    tTableLock lock(mTableMutex);
    if (cConnectionThreadControllerBase* controller = ControllerFor(message.mConnectionId))
        controller->QueueReliable(message);
}

void cNetworkConnection::QueueDatagram(const cJXNetMessage& message)
{
    tTableLock lock(mTableMutex);
    if (cConnectionThreadControllerBase* controller = ControllerFor(message.mConnectionId))
        controller->QueueDatagram(message);
}

void cNetworkConnection::QueueUtilDatagram(const UBYTE* payload, UWORD length, UWORD id)
{
    tTableLock lock(mTableMutex);
    if (cConnectionThreadControllerBase* controller = ControllerFor(id))
        controller->QueueUtilDatagram(payload, length);
}

void cNetworkConnection::SendOnConnection(const cJXNetMessage& message)
{
    QueueReliable(message);
}

void cNetworkConnection::SendDatagramOnConnection(const cJXNetMessage& message)
{
    QueueDatagram(message);
}

void cNetworkConnection::UtilityMessageReceived(UBYTE* payload, int length, UWORD id)
{
    if (payload == nullptr || length < 1)
        return;
    if (payload[0] == 3)
    {
        std::lock_guard<std::mutex> lock(mLostCommsMutex);
        if (mLostCommsReceiver != nullptr)
            emit mLostCommsReceiver->ReceivedMessageSignal(id);
        return;
    }
    LogError(JX_HERE, "Unknown Util Message Received Byte[0] %d", payload[0]);
}

void cNetworkConnection::NewUDPConnection(UWORD id)
{
    std::lock_guard<std::mutex> lock(mLostCommsMutex);
    if (mLostCommsSender != nullptr)
        emit mLostCommsSender->NewUDPConnectionSignal(id);
    if (mLostCommsReceiver != nullptr)
        emit mLostCommsReceiver->NewUDPConnectionSignal(id);
}

void cNetworkConnection::TellLostCommsClosed(UWORD id)
{
    std::lock_guard<std::mutex> lock(mLostCommsMutex);
    if (mLostCommsSender != nullptr)
        emit mLostCommsSender->ConnectionClosedSignal(id);
    if (mLostCommsReceiver != nullptr)
        emit mLostCommsReceiver->ConnectionClosedSignal(id);
}

// ---- closing links ----

void cNetworkConnection::ConnectionThreadHasDisconnected(UWORD id)
{
    tTableLock lock(mTableMutex);
    cConnectionThreadControllerBase* controller = ControllerFor(id);
    if (controller == nullptr)
        return;
    // A late report from a link already closed must not close the link now on its id.
    QObject* reporter = sender();
    if (reporter != nullptr && reporter != controller)
        return;
    disconnect(controller, &cConnectionThreadControllerBase::ConnectionThreadDisconnected, this,
               &cNetworkConnection::ConnectionThreadHasDisconnected);
    emit CallDisconnectAtIndex(static_cast<UWORD>(id - 1), false);
}

void cNetworkConnection::DisconnectFromHost(const std::string& host)
{
    const UWORD id = FindConnectionForHost(host);
    if (id == kNoConnection)
    {
        LogError(JX_HERE, "Cannot find connection for host: %s", host.c_str());
        return;
    }
    emit CallDisconnectAtIndex(static_cast<UWORD>(id - 1), false);
}

void cNetworkConnection::DropLostConnection(UWORD id)
{
    cRegistryLocker registryLock;
    tTableLock lock(mTableMutex);
    cConnectionThreadControllerBase* controller = ControllerFor(id);
    if (controller == nullptr)
        return;
    const std::string host = controller->GetHostName();
    // A silent peer is not sent a goodbye.
    controller->SetDisconnectImmediately(true);
    emit DisconnectAtIndexRightNow(static_cast<UWORD>(id - 1), true);
    emit LostComms(id, host);
}

bool cNetworkConnection::DropLinkNotReading(UWORD id)
{
    if (ControllerFor(id) == nullptr)
        return false;
    DropLostConnection(id);
    return true;
}

void cNetworkConnection::DisconnectAtIndex(UWORD index, bool lostComms)
{
    if (index >= kMaximumConnections)
        return;
    const UWORD id = static_cast<UWORD>(index + 1);
    cConnectionThreadControllerBase* controller = nullptr;
    {
        cRegistryLocker registryLock;
        tTableLock lock(mTableMutex);
        TellLostCommsClosed(id);
        controller = mSlots[index].mController;
        if (controller == nullptr)
            return;
        const auto code = static_cast<QAbstractSocket::SocketError>(controller->GetSocketErrorCode());
        const bool socketError = controller->HasSocketError();
        const std::string host = controller->GetHostName();
        emit ConnectionDisconnected(id, host, socketError, code);
        if (cRegistryRouter* registry = GetRegistryRouter())
            registry->RemoveConnectionFromObjects(id, lostComms);
        disconnect(controller, nullptr, this, nullptr);
        ReleaseConnectionID(id);
    }
    // The goodbye and its wait belong to the link's own thread: neither the caller (the
    // GUI thread, a heartbeat or link thread) nor the registry waits for them.
    RetireController(controller);
}

void cNetworkConnection::RetireController(cConnectionThreadControllerBase* controller, int goodbyeTimeoutMs)
{
    {
        std::lock_guard<std::mutex> lock(mRetiringMutex);
        mRetiring.push_back(controller);
    }
    connect(controller->GetThread(), &QThread::finished, this, [this, controller] { DeleteRetired(controller); },
            Qt::QueuedConnection);
    controller->RequestClose(goodbyeTimeoutMs);
}

void cNetworkConnection::DeleteRetired(cConnectionThreadControllerBase* controller)
{
    {
        std::lock_guard<std::mutex> lock(mRetiringMutex);
        auto found = std::find(mRetiring.begin(), mRetiring.end(), controller);
        if (found == mRetiring.end())
            return;
        mRetiring.erase(found);
    }
    delete controller;
}

void cNetworkConnection::CloseAllConnections()
{
    const int goodbyeTimeoutMs = std::min(GetSettings().link.goodbyeTimeoutMs, GetSettings().closeAllGoodbyeTimeoutMs);
    std::vector<cConnectionThreadControllerBase*> closing;
    {
        tTableLock lock(mTableMutex);
        for (UWORD index = 0; index < kMaximumConnections; ++index)
        {
            if (!mSlots[index].mInUse)
                continue;
            cConnectionThreadControllerBase* controller = mSlots[index].mController;
            ReleaseConnectionID(static_cast<UWORD>(index + 1));
            if (controller == nullptr)
                continue;
            disconnect(controller, nullptr, this, nullptr);
            closing.push_back(controller);
        }
    }
    // Every link says goodbye at the same time; none waits for another.
    for (cConnectionThreadControllerBase* controller : closing)
        RetireController(controller, goodbyeTimeoutMs);
    std::vector<cConnectionThreadControllerBase*> retired;
    {
        std::lock_guard<std::mutex> lock(mRetiringMutex);
        retired.swap(mRetiring);
    }
    const QDeadlineTimer deadline(goodbyeTimeoutMs + kAttemptWaitMarginMs);
    for (cConnectionThreadControllerBase* controller : retired)
        controller->GetThread()->wait(deadline);
    for (cConnectionThreadControllerBase* controller : retired)
        delete controller;
}

// ---- heartbeat threads ----

void cNetworkConnection::InitialiseLostComms()
{
    if (!IsMainThread())
    {
        LogError(JX_HERE, "Must be called on main thread");
        return;
    }
    std::lock_guard<std::mutex> lock(mLostCommsMutex);
    if (mLostCommsSender != nullptr || mLostCommsReceiver != nullptr)
    {
        LogError(JX_HERE, "Inconsistent state");
        return;
    }
    const sNetworkConnectionSettings settings = GetSettings();
    mLostCommsSender = new cLostCommsSenderController(this, settings.heartbeatPeriodMs);
    mLostCommsReceiver = new cLostCommsReceiverController(this, settings.watchPeriodMs, settings.timeToLive,
                                                          settings.lowTimeToLiveWarning);
    connect(mLostCommsReceiver, &cLostCommsReceiverController::UnitLowTTLWarning, this,
            &cNetworkConnection::UnitLowTTLWarning);
}

void cNetworkConnection::UninitialiseLostComms()
{
    if (!IsMainThread())
    {
        LogError(JX_HERE, "Must be called on main thread");
        return;
    }
    cLostCommsReceiverController* receiver = nullptr;
    cLostCommsSenderController* sender = nullptr;
    {
        std::lock_guard<std::mutex> lock(mLostCommsMutex);
        if ((mLostCommsReceiver == nullptr) != (mLostCommsSender == nullptr))
            LogError(JX_HERE, "Inconsistent state: %s,  %s",
                     mLostCommsReceiver != nullptr ? "Reciever Present" : "Reciever Null",
                     mLostCommsSender != nullptr ? "Sender Present" : "Sender Null");
        receiver = mLostCommsReceiver;
        sender = mLostCommsSender;
        mLostCommsReceiver = nullptr;
        mLostCommsSender = nullptr;
    }
    // Deleted outside the mutex: the watcher may be dropping a link, which takes it.
    delete receiver;
    delete sender;
}

// ---- plain functions ----

UWORD ConnectToHost(const char* host)
{
    cNetworkConnection* table = gPlainInstance.load();
    if (table == nullptr || host == nullptr)
        return cNetworkConnection::kNoConnection;
    return table->ConnectToHost(std::string(host));
}

std::string GetConnectionHostName(UWORD id)
{
    cNetworkConnection* table = gPlainInstance.load();
    return table != nullptr ? table->GetHostName(id) : std::string();
}

UBYTE GetNumberOfConnections()
{
    cNetworkConnection* table = gPlainInstance.load();
    return table != nullptr ? table->GetNumberOfConnections() : 0;
}

void SendOnConnection(const cJXNetMessage& message)
{
    if (cNetworkConnection* table = gPlainInstance.load())
        table->QueueReliable(message);
}

void SendDatagramOnConnection(const cJXNetMessage& message)
{
    if (cNetworkConnection* table = gPlainInstance.load())
        table->QueueDatagram(message);
}
