#include "StageBox/Core/DirectOutputGlobal.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "StageBox/Core/Patching/DirectOutput.h"

#include <cstdio>

cDirectOutputGlobal::cDirectOutputGlobal(cNonVolatileStorageManager* storage)
    : cProcessingStore<cNetObject>(true, "Global Direct Outputs", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
    , mBlock(storage, "Global Direct Outputs")
{
    mSourcePoint = mBlock.Take<SLONG>();
    mFollowMute = mBlock.Take<UBYTE>();
    mFollowFader = mBlock.Take<UBYTE>();
    mInverseTracking = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        *mSourcePoint = cDirectOutput::DEFAULT_SOURCE_POINT;
        *mFollowMute = 0;
        *mFollowFader = 0;
        *mInverseTracking = 0;
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
    char channel[48];
    for (int n = 1; n <= CHANNELS; ++n)
    {
        std::snprintf(channel, sizeof channel, "Direct Output, Input Channel %02d", n);
        QueueParameterLink("Global Direct Outputs", P_SOURCE_POINT, channel, cDirectOutput::P_SOURCE_POINT, false,
                           false, true);
        QueueParameterLink("Global Direct Outputs", P_FOLLOW_FADER, channel, cDirectOutput::P_FOLLOW_FADER, false,
                           false, true);
        QueueParameterLink("Global Direct Outputs", P_FOLLOW_MUTE, channel, cDirectOutput::P_FOLLOW_MUTE, false,
                           false, true);
        QueueParameterLink("Global Direct Outputs", P_INVERSE_TRACKING, channel, cDirectOutput::P_INVERSE_TRACKING,
                           false, false, true);
    }
}

cDirectOutputGlobal::~cDirectOutputGlobal()
{
    UnregisterNetworkObject();
}

UBYTE cDirectOutputGlobal::CurrentByte(UWORD method) const
{
    switch (method)
    {
    case P_SOURCE_POINT: return static_cast<UBYTE>(*mSourcePoint);
    case P_FOLLOW_FADER: return *mFollowFader;
    case P_FOLLOW_MUTE: return *mFollowMute;
    default: return *mInverseTracking;
    }
}

bool cDirectOutputGlobal::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < P_SOURCE_POINT || method > P_INVERSE_TRACKING)
        return false;
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return true;
    MarkChanged();
    if (Store(method, message.GetUBYTE(0)))
        PassOn(message);
    return true;
}

bool cDirectOutputGlobal::Store(UWORD method, UBYTE value)
{
    switch (method)
    {
    case P_SOURCE_POINT:
        if (*mSourcePoint == value)
            return false;
        *mSourcePoint = value;
        return true;
    case P_FOLLOW_FADER:
        if (*mFollowFader == value)
            return false;
        *mFollowFader = value;
        return true;
    case P_FOLLOW_MUTE:
        if (*mFollowMute == value)
            return false;
        *mFollowMute = value;
        return true;
    default:
        if (*mInverseTracking == value)
            return false;
        *mInverseTracking = value;
        return true;
    }
}

void cDirectOutputGlobal::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Version number mismatch");
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 5))
        return;
    for (UWORD method = P_SOURCE_POINT; method <= P_INVERSE_TRACKING; ++method)
    {
        const UBYTE value = message.GetUBYTE(static_cast<UWORD>(1 + method - P_SOURCE_POINT));
        if (Store(method, value))
            InformUBYTE(method, value);
    }
    MarkChanged();
}

void cDirectOutputGlobal::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(5);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(static_cast<UBYTE>(*mSourcePoint), 1);
    status.SetUBYTE(*mFollowFader, 2);
    status.SetUBYTE(*mFollowMute, 3);
    status.SetUBYTE(*mInverseTracking, 4);
}

void cDirectOutputGlobal::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod >= P_SOURCE_POINT && sourceMethod <= P_INVERSE_TRACKING)
        SendReplyUBYTE(connectionId, handle, destinationMethod, CurrentByte(sourceMethod));
    else
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
