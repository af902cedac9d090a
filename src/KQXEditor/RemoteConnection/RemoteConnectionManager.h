#pragma once

#include "JXNet/Core/ConnectionTerminatedBehaviourDelegate.h"
#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/ApplicationStageboxInterface.h"
#include "KQXCommon/ApplicationSurfaceInterface.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <string>

class cNetObject;
class cShowRecallActivationManager;

// Connects the editor's in-process system to real units. One per program run: it belongs
// to the application launcher and survives every restart of the application life, while
// the connection table it listens to is created anew in each life.
class cRemoteConnectionManager : public QObject,
                                 public cApplicationSurfaceInterface,
                                 public cApplicationStageboxInterface,
                                 public cConnectionTerminatedBehaviourDelegate
{
    Q_OBJECT
public:
    // Values of the connection state, as the QML connection screen knows them.
    enum eConnectionState
    {
        Disconnected = 0,
        Connecting = 1,
        Connected = 2
    };

    explicit cRemoteConnectionManager(QObject* parent = nullptr);
    ~cRemoteConnectionManager() override;

    // The current life's manager (not owned); null between lives.
    void SetShowRecallActivationManager(cShowRecallActivationManager* manager);
    cShowRecallActivationManager* GetShowRecallActivationManager() const { return mShowRecallActivationManager; }

    int GetConnectionState() const { return mConnectionState; }
    const std::string& GetSurfaceHost() const { return mSurfaceHost; }
    const std::string& GetStageBoxHost() const { return mStageBoxHost; }

    // Called by the launcher once a life has started: the connection table is new in each life.
    void ConnectNetworkConnectionSignals();

    // The restart clean-up: deletes the remote link and discovery objects (registry lock held).
    void DeleteConnectionObjects();
    // Closes the links to the remote units; true when at least one was closed.
    bool DisconnectFromHosts();

    // Objects the remote connection owns for one connection; deleted by DeleteConnectionObjects.
    void SetRemoteSurfaceDiscoveryObject(cNetObject* object);
    void SetRemoteStageBoxDiscoveryObject(cNetObject* object);
    void AddRemoteLinkObject(cNetObject* object);
    bool HasConnectionObjects() const;

    const QString& GetConnectionFailureReason() const { return mConnectionFailureReason; }
    void SetConnectionFailureReason(const QString& reason);

    // cApplicationSurfaceInterface: the remote surface's discovery object reports here.
    void SurfaceConnectionTimeout() override;
    void SurfaceUnitTypeInvalid() override;
    void SurfaceVersionMissmatch() override;
    void SurfaceConnected() override;
    void SurfacesConnectionState(eSurfaceApplicationState, eSurfaceConnectionFailedSubTypes) override {}
    void SurfacePAFLNumberChanged(UBYTE) override {}
    // cApplicationStageboxInterface: the remote rack's discovery object reports here.
    void MixerConfigurationChanged(UBYTE, bool) override {}
    void InputConfigurationChanged() override {}
    void StageBoxConnectionTimeout() override;
    void StageBoxConnected() override;
    void StageBoxVersionMissmatch() override;
    void StageBoxUnitTypeInvalid() override;

    // cConnectionTerminatedBehaviourDelegate: 1 makes the system builder drop its whole queue
    // of link commands, 0 only the command naming the lost host.
    int ConnectionTerminated(UWORD connectionId) override;

signals:
    void ConnectionStateChanged();
    void RemoteConnectionStateChanging();
    void ApplicationRestartedSignal();
    void DisconnectedConnectionIdSignal(UWORD connectionId, std::string hostName);
    void SurfaceLostCommsSignal();
    void StageBoxLostCommsSignal();
    void SurfaceDisconnected();
    void StageBoxDisconnected();
    void AllDisconnected();
    void ConnectionFailureReasonChanged(QString reason);
    void SurfaceConnectionTimeoutSignal();
    void SurfaceUnitTypeInvalidSignal();
    void SurfaceVersionMismatchSignal();
    void StageBoxConnectionTimeoutSignal();
    void StageBoxUnitTypeInvalidSignal();
    void StageBoxVersionMismatchSignal();
    void SurfaceLowTTLWarning(bool low);
    void StageBoxLowTTLWarning(bool low);

public slots:
    void HostLostComms(UWORD connectionId, std::string hostName);
    void HostDisconnected(UWORD connectionId, std::string hostName);
    void UnitLowTTLWarning(UWORD connectionId, bool low);
    void ClearupConnectionObjects();

private:
    UWORD ConnectionIdOf(const std::string& host) const;

    cShowRecallActivationManager* mShowRecallActivationManager = nullptr;
    cNetObject* mRemoteSurfaceDiscovery = nullptr;
    cNetObject* mRemoteStageBoxDiscovery = nullptr;
    QList<cNetObject*> mRemoteLinkObjects;
    std::string mUnitName;
    std::string mSurfaceHost;
    std::string mStageBoxHost;
    int mConnectionState = Disconnected;
    QString mConnectionFailureReason;
    QTimer mLinkingTimer;
    QTimer mSceneSyncTimer;
};
