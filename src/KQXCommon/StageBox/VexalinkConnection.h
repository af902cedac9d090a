#pragma once

#include "JXNet/Core/JXTypes.h"

// Which Vexalink link joins the surface to the rack (one byte on the wire).
enum eVexalinkConnection : UBYTE
{
    VEXALINK_CONNECTION_NONE = 0,
    VEXALINK_CONNECTION_MAIN = 1,
    VEXALINK_CONNECTION_IO_PORT_1 = 2,
    VEXALINK_CONNECTION_IO_PORT_2 = 3,
    VEXALINK_CONNECTION_IO_PORT_3 = 4,
    // Daisy chains through another surface are not supported.
    VEXALINK_CONNECTION_CHAIN_1 = 5,
    VEXALINK_CONNECTION_CHAIN_2 = 6,
};

// The process-wide link state: written by the surface when its link changes, read by the
// socket and screen code on other threads.
UBYTE GetVexalinkConnectionState();
void SetVexalinkConnectionState(UBYTE connection);
