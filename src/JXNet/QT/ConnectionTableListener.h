#pragma once

#include "JXNet/Core/JXTypes.h"

// What a link's UDP side tells the connection table, which owns the links and lives
// beside them: installed by the table, cleared before it goes.
class cConnectionTableListener
{
public:
    virtual ~cConnectionTableListener() = default;
    // A util payload (heartbeat) arrived on the UDP side of link connectionId.
    virtual void UtilityMessageReceived(UBYTE* payload, int length, UWORD connectionId) = 0;
    // The UDP side of link connectionId knows its peer port: heartbeats can start.
    virtual void NewUDPConnection(UWORD connectionId) = 0;
};

void SetConnectionTableListener(cConnectionTableListener* listener);
cConnectionTableListener* GetConnectionTableListener();
