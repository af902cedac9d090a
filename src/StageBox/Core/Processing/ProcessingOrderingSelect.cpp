#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"

cProcessingOrderingSelect::cProcessingOrderingSelect(cProcessingOrderingSelectDriver* driver, const char* name,
                                                     cNonVolatileStorageManager* storage)
    : cProcessingStore<cNetObject>(false, name, NUMBER_OF_PARAMETERS), mDriver(driver), mBlock(storage, name)
{
    mOrder = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (mBlock.Validate(START_GUARD, END_GUARD))
        WriteSwitch();
    else
    {
        mSceneSafe = 0;
        LoadDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    mRememberedOrder = *mOrder;
    mSceneSafe = 0;
}

cProcessingOrderingSelect::~cProcessingOrderingSelect()
{
    UnregisterNetworkObject();
}

void cProcessingOrderingSelect::WriteSwitch()
{
    if (mDriver != nullptr)
        mDriver->SetOrder(*mOrder != 0);
}

void cProcessingOrderingSelect::LoadDefaults()
{
    *mOrder = 1;
    WriteSwitch();
    InformUBYTE(P_ORDER, *mOrder);
}

void cProcessingOrderingSelect::SetHold(bool hold)
{
    if (hold)
    {
        mRememberedOrder = *mOrder;
        return;
    }
    *mOrder = mRememberedOrder;
    InformUBYTE(P_ORDER, *mOrder);
}

bool cProcessingOrderingSelect::ParameterMessage(cJXNetMessage& message)
{
    if (message.mMethod != P_ORDER)
        return false;
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return true;
    const UBYTE order = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
    if (order != *mOrder)
    {
        *mOrder = order;
        WriteSwitch();
    }
    PassOn(message);
    return true;
}

void cProcessingOrderingSelect::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Processing Order Select Version Mismatch");
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 2))
        return;
    const UBYTE order = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(1)));
    if (order == *mOrder)
        return;
    *mOrder = order;
    WriteSwitch();
    InformUBYTE(P_ORDER, order);
}

void cProcessingOrderingSelect::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(2);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(BoolToUBYTE(*mOrder != 0), 1);
}

void cProcessingOrderingSelect::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    if (sourceMethod == P_ORDER)
        SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(*mOrder != 0));
    else
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
