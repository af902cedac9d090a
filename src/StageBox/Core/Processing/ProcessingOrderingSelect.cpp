#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

cProcessingOrderingSelect::cProcessingOrderingSelect(const char* name, cProcessingOrderingSelectDriver* driver)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mDriver(driver)
{
}

cProcessingOrderingSelect::~cProcessingOrderingSelect()
{
    UnregisterNetworkObject();
}

void cProcessingOrderingSelect::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != ORDER)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "%s: order message too short", mObjectName);
        return;
    }
    mOrder = UBYTEToBool(message.GetUBYTE(0));
    // Passed on even when nothing changed, so a linked partner always hears it.
    SendToInformList(message);
}

void cProcessingOrderingSelect::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    if (sourceMethod == ORDER)
        SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mOrder));
    else
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
