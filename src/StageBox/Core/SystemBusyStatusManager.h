#pragma once

#include "JXNet/Core/NetObjct.h"

// "System Busy Status Manager": which connections report the system busy, and for why, plus a
// hold countdown in 20 ms ticks; the overall state goes to the subscribers of 4097.
class cSystemBusyStatusManager : public cNetObject
{
public:
    static constexpr UWORD SET_BUSY = PARAMETER_BASE;          // busy flag, reason
    static constexpr UWORD BUSY_LIST = PARAMETER_BASE + 1;
    static constexpr UWORD HOLD_BUSY = PARAMETER_BASE + 2;     // big-endian tick count
    static constexpr int NUMBER_OF_CONNECTIONS = 71;           // connection ids 0 to 70

    cSystemBusyStatusManager();
    ~cSystemBusyStatusManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void RemoveConnection(UWORD connectionId, bool lostComms) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool IsBusy() const { return mBusy != 0; }
    UWORD GetCountdown() const { return mCountdown; }

private:
    void PublishBusyStatus();
    // The busy list: count, overall busy, then (connection, busy, reason) per present entry.
    void FillBusyList(cJXNetMessage& message);

    UBYTE mConnectionBusy[NUMBER_OF_CONNECTIONS] = {};
    ULONG mConnectionReason[NUMBER_OF_CONNECTIONS] = {};
    UBYTE mBusy = 0;
    UWORD mCountdown = 0;
};
