#include "StageBox/Core/PSUStatusMonitor.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

cPSUStatusMonitor::cPSUStatusMonitor() : cNetObject("Corebox PSU Status", 2, true)
{
}

cPSUStatusMonitor::~cPSUStatusMonitor()
{
    UnregisterNetworkObject();
}

void cPSUStatusMonitor::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != PSU_1 && message.mMethod != PSU_2)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "%s - PSU state message empty", mObjectName);
        return;
    }
    const bool state = UBYTEToBool(message.GetUBYTE(0));
    if (message.mMethod == PSU_1)
        mPSU1 = state;
    else
        mPSU2 = state;
    SendToInformList(message);
}

void cPSUStatusMonitor::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    if (sourceMethod != PSU_1 && sourceMethod != PSU_2)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(sourceMethod == PSU_1 ? mPSU1 : mPSU2));
}
