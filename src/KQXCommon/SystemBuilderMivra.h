#pragma once

#include "JXNet/Core/SysBuild.h"

// The system builder of this program: publishes its busy flag as parameter 4096 so that
// the system-busy status managers, local and on a connected rack, show links being made.
class cSystemBuilderMivra : public cSystemBuilder
{
public:
    static constexpr UWORD BUSY_PARAMETER = PARAMETER_BASE;

    cSystemBuilderMivra(UBYTE busyStatusValue, cConnectionTerminatedBehaviourDelegate* delegate);
    ~cSystemBuilderMivra() override;

    void RemoveConnection(UWORD connectionId, bool lostComms) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Links (or, with remove non-zero, unlinks) parameter 4096 to "<prefix>System Busy Status Manager".
    void LinkToSystemBusyStatusManager(const char* prefix, UBYTE remove);
    void LinkBusyStatus(const char* prefix, UBYTE remove) { LinkToSystemBusyStatusManager(prefix, remove); }

protected:
    void SetBusy() override;
    void ClearBusy() override;

private:
    void FillBusyParameter(cJXNetMessage& message);
    void InformBusyState();

    UBYTE mBusyStatusValue;
};
