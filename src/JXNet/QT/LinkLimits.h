#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>

// How much a link may hold back, and for how long. The defaults suit a full
// synchronisation burst; tests set small values.
struct sLinkLimits
{
    // Bytes waiting to leave (queue and socket) above which nothing more is handed to
    // the socket until the peer has read some.
    size_t transmitByteCap = 32u << 20;
    // A link that stays above the cap this long is dropped as lost: its peer is not reading.
    int transmitStallTimeoutMs = 10000;
    // Messages waiting in the registry above which the link stops reading its socket
    // (0: never); reading resumes once half of them have been dispatched.
    ULONG receiveQueueBound = 4000;
    // How long a goodbye may take to be written.
    int goodbyeTimeoutMs = 30000;
};
