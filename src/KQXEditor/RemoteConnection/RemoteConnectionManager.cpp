#include "KQXEditor/RemoteConnection/RemoteConnectionManager.h"

#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/NetworkConnection.h"

cRemoteConnectionManager::cRemoteConnectionManager(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<std::string>("std::string");
    connect(this, &cRemoteConnectionManager::ConnectionStateChanged, this,
            &cRemoteConnectionManager::RemoteConnectionStateChanging);
    connect(this, &cRemoteConnectionManager::DisconnectedConnectionIdSignal, this,
            &cRemoteConnectionManager::HostDisconnected, Qt::QueuedConnection);
}

cRemoteConnectionManager::~cRemoteConnectionManager()
{
    DeleteConnectionObjects();
}

void cRemoteConnectionManager::SetShowRecallActivationManager(cShowRecallActivationManager* manager)
{
    mShowRecallActivationManager = manager;
}

void cRemoteConnectionManager::ConnectNetworkConnectionSignals()
{
    cNetworkConnection* table = cNetworkConnection::ExistingInstance();
    if (table == nullptr)
        return;
    // The table's signals come from the link threads; the manager works on the GUI thread.
    connect(table, &cNetworkConnection::LostComms, this, &cRemoteConnectionManager::HostLostComms,
            Qt::QueuedConnection);
    connect(table, &cNetworkConnection::UnitLowTTLWarning, this, &cRemoteConnectionManager::UnitLowTTLWarning,
            Qt::QueuedConnection);
    connect(table, &cNetworkConnection::ConnectionDisconnected, this,
            [this](UWORD id, std::string host, bool, QAbstractSocket::SocketError) {
                emit DisconnectedConnectionIdSignal(id, host);
            },
            Qt::DirectConnection);
}

void cRemoteConnectionManager::SetRemoteSurfaceDiscoveryObject(cNetObject* object)
{
    mRemoteSurfaceDiscovery = object;
}

void cRemoteConnectionManager::SetRemoteStageBoxDiscoveryObject(cNetObject* object)
{
    mRemoteStageBoxDiscovery = object;
}

void cRemoteConnectionManager::AddRemoteLinkObject(cNetObject* object)
{
    if (object != nullptr)
        mRemoteLinkObjects.append(object);
}

bool cRemoteConnectionManager::HasConnectionObjects() const
{
    return mRemoteSurfaceDiscovery != nullptr || mRemoteStageBoxDiscovery != nullptr || !mRemoteLinkObjects.isEmpty();
}

void cRemoteConnectionManager::DeleteConnectionObjects()
{
    if (!HasConnectionObjects())
        return;
    // Net objects deleted off the dispatch thread: the registry must not dispatch to them meanwhile.
    cRegistryLocker lock;
    qDeleteAll(mRemoteLinkObjects);
    mRemoteLinkObjects.clear();
    delete mRemoteSurfaceDiscovery;
    mRemoteSurfaceDiscovery = nullptr;
    delete mRemoteStageBoxDiscovery;
    mRemoteStageBoxDiscovery = nullptr;
}

void cRemoteConnectionManager::ClearupConnectionObjects()
{
    mSceneSyncTimer.stop();
    mLinkingTimer.stop();
    DeleteConnectionObjects();
}

bool cRemoteConnectionManager::DisconnectFromHosts()
{
    cNetworkConnection* table = cNetworkConnection::ExistingInstance();
    if (table == nullptr)
        return false;
    bool closed = false;
    for (const std::string& host : {mSurfaceHost, mStageBoxHost})
    {
        if (!host.empty() && table->FindConnectionForHost(host) != cNetworkConnection::kNoConnection)
        {
            table->DisconnectFromHost(host);
            closed = true;
        }
    }
    return closed;
}

UWORD cRemoteConnectionManager::ConnectionIdOf(const std::string& host) const
{
    cNetworkConnection* table = cNetworkConnection::ExistingInstance();
    if (host.empty() || table == nullptr)
        return cNetworkConnection::kNoConnection;
    return table->FindConnectionForHost(host);
}

int cRemoteConnectionManager::ConnectionTerminated(UWORD connectionId)
{
    if (mConnectionState == Disconnected)
        return 0;
    UWORD remote = ConnectionIdOf(mStageBoxHost);
    if (remote == cNetworkConnection::kNoConnection)
        remote = ConnectionIdOf(mSurfaceHost);
    return remote != cNetworkConnection::kNoConnection && remote == connectionId ? 1 : 0;
}

void cRemoteConnectionManager::HostLostComms(UWORD, std::string hostName)
{
    if (hostName.empty())
        return;
    if (hostName == mSurfaceHost)
    {
        mSurfaceHost.clear();
        mUnitName.clear();
        emit SurfaceLostCommsSignal();
    }
    else if (hostName == mStageBoxHost)
    {
        mStageBoxHost.clear();
        mUnitName.clear();
        emit StageBoxLostCommsSignal();
    }
}

void cRemoteConnectionManager::HostDisconnected(UWORD, std::string hostName)
{
    if (hostName.empty())
        return;
    std::string other;
    if (hostName == mSurfaceHost)
    {
        mSurfaceHost.clear();
        mUnitName.clear();
        emit SurfaceDisconnected();
        other = mStageBoxHost;
    }
    else if (hostName == mStageBoxHost)
    {
        mStageBoxHost.clear();
        mUnitName.clear();
        emit StageBoxDisconnected();
        other = mSurfaceHost;
    }
    else
    {
        return;
    }
    if (ConnectionIdOf(other) == cNetworkConnection::kNoConnection)
        emit AllDisconnected();
}

void cRemoteConnectionManager::UnitLowTTLWarning(UWORD connectionId, bool low)
{
    const std::string host = GetConnectionHostName(connectionId);
    if (host.empty())
        return;
    if (host == mSurfaceHost)
        emit SurfaceLowTTLWarning(low);
    else if (host == mStageBoxHost)
        emit StageBoxLowTTLWarning(low);
}

void cRemoteConnectionManager::SetConnectionFailureReason(const QString& reason)
{
    mConnectionFailureReason = reason;
    emit ConnectionFailureReasonChanged(reason);
}

void cRemoteConnectionManager::SurfaceConnectionTimeout()
{
    emit SurfaceConnectionTimeoutSignal();
}

void cRemoteConnectionManager::SurfaceUnitTypeInvalid()
{
    SetConnectionFailureReason(QStringLiteral("Surface unit type invalid"));
    emit SurfaceUnitTypeInvalidSignal();
}

void cRemoteConnectionManager::SurfaceVersionMissmatch()
{
    SetConnectionFailureReason(QStringLiteral("Surface version mismatch"));
    emit SurfaceVersionMismatchSignal();
}

// Identification of a remote unit moves the connection sequence on; until that sequence
// exists the report changes nothing here.
void cRemoteConnectionManager::SurfaceConnected()
{
}

void cRemoteConnectionManager::StageBoxConnectionTimeout()
{
    emit StageBoxConnectionTimeoutSignal();
}

void cRemoteConnectionManager::StageBoxConnected()
{
}

void cRemoteConnectionManager::StageBoxVersionMissmatch()
{
    SetConnectionFailureReason(QStringLiteral("Corebox version mismatch"));
    emit StageBoxVersionMismatchSignal();
}

void cRemoteConnectionManager::StageBoxUnitTypeInvalid()
{
    SetConnectionFailureReason(QStringLiteral("Corebox unit type invalid"));
    emit StageBoxUnitTypeInvalidSignal();
}
