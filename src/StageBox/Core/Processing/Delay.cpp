#include "StageBox/Core/Processing/Delay.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/DelayDriver.h"

cDelay::cDelay(const char* name, cDelayDriver* driver, cNonVolatileStorageManager* storage, bool forceDefaults)
    : cProcessingStore<cAudioObject>(true, name, NUMBER_OF_PARAMETERS, true)
    , mDriver(driver)
    , mBlock(storage, name)
{
    // The stored amount reaches the hardware on the first ticks.
    mDelayChanged = 1;
    mUpdateState = UPDATE_PENDING;
    mCountdown = MUTE_TICKS;
    mDelay = mBlock.Take<UWORD>();
    mBypass = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD) || forceDefaults)
    {
        LoadDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
    mChanged = 0;
}

cDelay::~cDelay()
{
    UnregisterNetworkObject();
}

void cDelay::StartUpdate()
{
    mUpdateState = UPDATE_PENDING;
    mCountdown = MUTE_TICKS;
}

void cDelay::StoreDelay(UWORD delay)
{
    if (delay == *mDelay)
        return;
    *mDelay = delay;
    mDelayChanged = 1;
    StartUpdate();
}

void cDelay::StoreBypass(bool bypass)
{
    const UBYTE value = bypass ? 1 : 0;
    if (value == *mBypass)
        return;
    *mBypass = value;
    mBypassChanged = 1;
    StartUpdate();
}

void cDelay::SetDelay(UWORD delay)
{
    MarkChanged();
    StoreDelay(delay);
    InformUWORD(P_DELAY, *mDelay);
}

void cDelay::SetBypass(bool bypass)
{
    MarkChanged();
    StoreBypass(bypass);
    InformUBYTE(P_BYPASS, *mBypass);
}

void cDelay::LoadDefaults()
{
    MarkChanged();
    SetBypass(false);
    SetDelay(0);
}

void cDelay::ActionTick()
{
    if (mDelayChanged == 0 && mBypassChanged == 0)
        return;
    if (mUpdateState == UPDATE_PENDING)
    {
        if (mMuteWhileChanging == 0)
        {
            mUpdateState = UPDATE_WRITE;
            return;
        }
        if (mCountdown == MUTE_TICKS && mDriver != nullptr)
            mDriver->Mute(MUTE_GAIN);
        if (mCountdown > 0)
            --mCountdown;
        if (mCountdown == 0)
            mUpdateState = UPDATE_WRITE;
        return;
    }
    if (mUpdateState == UPDATE_WRITE)
    {
        mDelayChanged = 0;
        mBypassChanged = 0;
        mUpdateState = UPDATE_IDLE;
        if (mDriver != nullptr)
        {
            mDriver->SetDelay(*mBypass != 0 ? 0 : *mDelay);
            mDriver->Unmute();
        }
    }
}

bool cDelay::ParameterMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case P_DELAY:
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return true;
        MarkChanged();
        StoreDelay(message.GetUWORD(0));
        break;
    case P_BYPASS:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        MarkChanged();
        StoreBypass(UBYTEToBool(message.GetUBYTE(0)));
        break;
    case P_MUTE_WHILE_CHANGING:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        mMuteWhileChanging = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
        break;
    default:
        return false;
    }
    PassOn(message);
    return true;
}

void cDelay::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) > STATUS_VERSION)
    {
        LogError(JX_HERE, "Invalid version number");
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 4))
        return;
    MarkChanged();
    SetDelay(message.GetUWORD(1));
    SetBypass(UBYTEToBool(message.GetUBYTE(3)));
}

void cDelay::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(4);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUWORD(*mDelay, 1);
    status.SetUBYTE(*mBypass, 3);
}

void cDelay::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_DELAY: SendReplyUWORD(connectionId, handle, destinationMethod, *mDelay); break;
    case P_BYPASS: SendReplyUBYTE(connectionId, handle, destinationMethod, *mBypass); break;
    case P_MUTE_WHILE_CHANGING: SendReplyUBYTE(connectionId, handle, destinationMethod, mMuteWhileChanging); break;
    default:
        cProcessingStore<cAudioObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
