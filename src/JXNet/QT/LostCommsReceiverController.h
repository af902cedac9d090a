#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/QT/ThreadController.h"

class cNetworkConnection;

// Owns the heartbeat watcher's thread; the worker starts with the controller.
class cLostCommsReceiverController : public cThreadController
{
    Q_OBJECT
public:
    cLostCommsReceiverController(cNetworkConnection* table, int periodMs, UBYTE timeToLive, UBYTE warningLevel);

signals:
    void ReceivedMessageSignal(UWORD id);
    void NewUDPConnectionSignal(UWORD id);
    void ConnectionClosedSignal(UWORD id);
    void UnitLowTTLWarning(UWORD id, bool warning);
};
