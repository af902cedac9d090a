#include "StageBox/Core/SendSourceSelect.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/SendSourceSelectDriver.h"

cSendSourceSelect::cSendSourceSelect(cSendSourceSelectDriver* driver, const char* name,
                                     cNonVolatileStorageManager* storage, bool inactive)
    : cProcessingStore<cNetObject>(true, name, NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mInactive(inactive)
    , mBlock(storage, name)
{
    mSendSource = mBlock.Take<ULONG>();
    mAlternateSendSource = mBlock.Take<ULONG>();
    mBlock.Close();
    if (mBlock.Validate(START_GUARD, END_GUARD))
    {
        Apply(*mSendSource, false);
        Apply(*mAlternateSendSource, true);
    }
    else
    {
        ResetToDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    mTracking = 0;
    mChanged = 0;
    mSceneSafe = 0;
}

cSendSourceSelect::~cSendSourceSelect()
{
    UnregisterNetworkObject();
}

void cSendSourceSelect::Apply(ULONG value, bool alternate)
{
    if (!mInactive && mDriver != nullptr)
        mDriver->SetSource(static_cast<eInputChannelSourcePoint>(value), alternate);
}

void cSendSourceSelect::ResetToDefaults()
{
    *mSendSource = DEFAULT_SEND_SOURCE;
    Apply(*mSendSource, false);
    *mAlternateSendSource = DEFAULT_ALTERNATE_SEND_SOURCE;
    Apply(*mAlternateSendSource, true);
    MarkChanged();
}

void cSendSourceSelect::CopyDefaultToCurrent()
{
    ResetToDefaults();
    InformUBYTE(P_SEND_SOURCE, static_cast<UBYTE>(*mSendSource));
    InformUBYTE(P_ALTERNATE_SEND_SOURCE, static_cast<UBYTE>(*mAlternateSendSource));
}

bool cSendSourceSelect::ParameterMessage(cJXNetMessage& message)
{
    if (message.mMethod != P_SEND_SOURCE && message.mMethod != P_ALTERNATE_SEND_SOURCE)
        return false;
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return true;
    const bool alternate = message.mMethod == P_ALTERNATE_SEND_SOURCE;
    const UBYTE value = message.GetUBYTE(0);
    *(alternate ? mAlternateSendSource : mSendSource) = value;
    MarkChanged();
    Apply(value, alternate);
    PassOn(message);
    return true;
}

void cSendSourceSelect::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE version = message.GetUBYTE(0);
    if (version != 1 && version != 2)
    {
        LogError(JX_HERE, "Mismatched version numbers: %d", version);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, version == 1 ? 2 : 3))
        return;
    const UBYTE source = message.GetUBYTE(1);
    if (source != *mSendSource)
    {
        *mSendSource = source;
        MarkChanged();
        Apply(source, false);
        InformUBYTE(P_SEND_SOURCE, source);
    }
    if (version == 2)
    {
        const UBYTE alternate = message.GetUBYTE(2);
        if (alternate != *mAlternateSendSource)
        {
            *mAlternateSendSource = alternate;
            Apply(alternate, true);
            InformUBYTE(P_ALTERNATE_SEND_SOURCE, alternate);
        }
    }
    MarkChanged();
}

void cSendSourceSelect::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(3);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(static_cast<UBYTE>(*mSendSource), 1);
    status.SetUBYTE(static_cast<UBYTE>(*mAlternateSendSource), 2);
}

void cSendSourceSelect::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_SEND_SOURCE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(*mSendSource));
        break;
    case P_ALTERNATE_SEND_SOURCE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(*mAlternateSendSource));
        break;
    default: cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod); break;
    }
}
