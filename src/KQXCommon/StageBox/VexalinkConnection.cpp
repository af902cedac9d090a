#include "KQXCommon/StageBox/VexalinkConnection.h"

#include <atomic>

namespace
{
std::atomic<UBYTE> gVexalinkConnectionState{VEXALINK_CONNECTION_NONE};
}

UBYTE GetVexalinkConnectionState()
{
    return gVexalinkConnectionState.load(std::memory_order_acquire);
}

void SetVexalinkConnectionState(UBYTE connection)
{
    gVexalinkConnectionState.store(connection, std::memory_order_release);
}
