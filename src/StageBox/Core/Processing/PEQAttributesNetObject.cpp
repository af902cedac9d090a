#include "StageBox/Core/Processing/PEQAttributesNetObject.h"

#include "JXNet/Core/LogFunctions.h"

cPEQAttributesNetObject::cPEQAttributesNetObject(const char* name, cNonVolatileStorageManager* storage,
                                                 int defaultValue)
    : cProcessingStore<cNetObject>(false, name, NUMBER_OF_PARAMETERS)
    , mDefault(defaultValue != 0 ? 1 : 0)
    , mBlock(storage, name)
{
    mAllowFullRange = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        *mAllowFullRange = mDefault;
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
}

cPEQAttributesNetObject::~cPEQAttributesNetObject()
{
    UnregisterNetworkObject();
}

bool cPEQAttributesNetObject::ParameterMessage(cJXNetMessage& message)
{
    if (message.mMethod != P_ALLOW_FULL_RANGE)
        return false;
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return true;
    *mAllowFullRange = message.GetUBYTE(0) != 0 ? 1 : 0;
    PassOn(message);
    return true;
}

void cPEQAttributesNetObject::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 2))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "PEQ - Mismatch version numbers");
        return;
    }
    const UBYTE value = message.GetUBYTE(1) != 0 ? 1 : 0;
    if (value == *mAllowFullRange)
        return;
    *mAllowFullRange = value;
    InformUBYTE(P_ALLOW_FULL_RANGE, value);
}

void cPEQAttributesNetObject::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(2);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(*mAllowFullRange, 1);
}

void cPEQAttributesNetObject::CopyDefaultToCurrent()
{
    *mAllowFullRange = mDefault;
    InformUBYTE(P_ALLOW_FULL_RANGE, mDefault);
}

void cPEQAttributesNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    if (sourceMethod == P_ALLOW_FULL_RANGE)
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mAllowFullRange);
    else
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
