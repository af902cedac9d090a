#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/ConnectionTableListener.h"
#include "JXNet/QT/LinkLimits.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QObject>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class cJXNetMessage;
class cConnectionThreadControllerBase;
class cLostCommsSenderController;
class cLostCommsReceiverController;

// Ports, periods and limits of the transport. The defaults are the network's; tests set
// free ports and short periods before they open links.
struct sNetworkConnectionSettings
{
    quint16 tcpPort = 51321;
    // The accepting side of link id binds this + id for its UDP side.
    quint16 udpBasePort = 51324;
    // An outgoing connect that has not succeeded by then fails.
    int connectTimeoutMs = 5000;
    // An accepted peer that has not said HELLO by then is closed.
    int handshakeTimeoutMs = 10000;
    int heartbeatPeriodMs = 1000;
    int watchPeriodMs = 1000;
    UBYTE timeToLive = 30;
    UBYTE lowTimeToLiveWarning = 25;
    // What each link may hold back: transmit cap, stall time, receive bound, goodbye time.
    sLinkLimits link;
    // At the end of a life every link says goodbye at once; a peer that does not take it
    // within this bound is closed regardless.
    int closeAllGoodbyeTimeoutMs = 2000;
};

// The process's table of links to other units, one connection id (1 to 70) per link.
class cNetworkConnection : public QObject, public cConnectionTableInterface, public cConnectionTableListener
{
    Q_OBJECT
public:
    static constexpr UWORD kMaximumConnections = 70;
    static constexpr UWORD kNoConnection = 0xFFFF;

    static cNetworkConnection* Instance();
    // The table when it exists; never creates it.
    static cNetworkConnection* ExistingInstance();
    static void SetAvailable(bool available);
    static void DeleteInstance();

    static void SetSettings(const sNetworkConnectionSettings& settings);
    static sNetworkConnectionSettings GetSettings();

    void InitialiseLostComms();
    void UninitialiseLostComms();

    UWORD OutgoingRemoteConnection(const std::string& host);
    void IncomingRemoteConnection(qintptr socketDescriptor);
    UWORD FindConnectionForHost(const std::string& host) override;
    QHostAddress GetPeerAddressForHost(const std::string& host);
    std::string GetHostName(UWORD id);
    std::string GetDescription(UWORD id);

    void QueueReliable(const cJXNetMessage& message);
    void QueueDatagram(const cJXNetMessage& message);
    void QueueUtilDatagram(const UBYTE* payload, UWORD length, UWORD id);
    // cConnectionTableListener, from the links' UDP sides.
    void UtilityMessageReceived(UBYTE* payload, int length, UWORD id) override;
    void NewUDPConnection(UWORD id) override;
    bool DropLinkNotReading(UWORD id) override;
    void DisconnectFromHost(const std::string& host);
    // Closes link id at once, without a goodbye, for a peer whose heartbeat stopped.
    void DropLostConnection(UWORD id);
    UBYTE GetNumberOfConnections();

    // cConnectionTableInterface, for the syscall layer and the registry.
    UWORD ConnectToHost(const std::string& host) override;
    // Dials on a thread of its own (one per host at a time) and completes every find
    // that waited for that host when the attempt has ended.
    void ConnectThenCompleteFind(const std::string& host, const cJXNetMessage& request) override;
    void SendOnConnection(const cJXNetMessage& message) override;
    void SendDatagramOnConnection(const cJXNetMessage& message) override;

signals:
    void LostComms(UWORD id, std::string hostName);
    void ConnectionDisconnected(UWORD id, std::string hostName, bool socketError,
                                QAbstractSocket::SocketError code);
    void UnitLowTTLWarning(UWORD id, bool warning);
    void NumberOfConnectionsChanged(UBYTE count);
    void DisconnectAtIndexRightNow(UWORD index, bool lostComms);
    void CallDisconnectAtIndex(UWORD index, bool lostComms);

public slots:
    void ConnectionThreadHasDisconnected(UWORD id);
    void DisconnectAtIndex(UWORD index, bool lostComms);

private:
    cNetworkConnection();
    ~cNetworkConnection() override;

    UWORD AcquireNextAvaiableConnectionID();
    void ReleaseConnectionID(UWORD id);
    void SetConnectionThreadAtIndex(UWORD index, cConnectionThreadControllerBase* controller);
    cConnectionThreadControllerBase* ControllerFor(UWORD id);
    void TellLostCommsClosed(UWORD id);
    void CloseAllConnections();
    // The link's thread ends it; the controller is deleted on the main thread once that
    // thread has finished (or by CloseAllConnections).
    void RetireController(cConnectionThreadControllerBase* controller, int goodbyeTimeoutMs = -1);
    void DeleteRetired(cConnectionThreadControllerBase* controller);
    void DialAndCompleteFinds(const std::string& host);
    void JoinDials(bool all);

    struct sSlot
    {
        cConnectionThreadControllerBase* mController = nullptr;
        bool mInUse = false;
    };
    sSlot mSlots[kMaximumConnections];
    UBYTE mNumberOfConnections = 0;
    std::recursive_mutex mTableMutex;

    std::mutex mRetiringMutex;
    std::vector<cConnectionThreadControllerBase*> mRetiring;

    // Per host being dialled: its thread and the find requests waiting for it.
    struct sDial
    {
        std::thread mThread;
        std::vector<cJXNetMessage> mWaiting;
        bool mDone = false;
    };
    std::mutex mDialMutex;
    std::map<std::string, sDial> mDials;

    cLostCommsSenderController* mLostCommsSender = nullptr;
    cLostCommsReceiverController* mLostCommsReceiver = nullptr;
    std::mutex mLostCommsMutex;
};

// For code that must not create the table: each does nothing, or gives the neutral
// value, when there is no table.
UWORD ConnectToHost(const char* host);
std::string GetConnectionHostName(UWORD id);
UBYTE GetNumberOfConnections();
void SendOnConnection(const cJXNetMessage& message);
void SendDatagramOnConnection(const cJXNetMessage& message);
