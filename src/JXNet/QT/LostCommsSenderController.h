#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/QT/ThreadController.h"

class cNetworkConnection;

// Owns the heartbeat sender's thread; the worker starts with the controller.
class cLostCommsSenderController : public cThreadController
{
    Q_OBJECT
public:
    cLostCommsSenderController(cNetworkConnection* table, int periodMs);

signals:
    void NewUDPConnectionSignal(UWORD id);
    void ConnectionClosedSignal(UWORD id);
};
