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
    // Link connectionId's peer does not read what it is sent: drop the link as lost.
    // False when the listener does not keep that link (its thread then ends it alone).
    virtual bool DropLinkNotReading(UWORD connectionId)
    {
        (void)connectionId;
        return false;
    }
};

void SetConnectionTableListener(cConnectionTableListener* listener);
cConnectionTableListener* GetConnectionTableListener();
