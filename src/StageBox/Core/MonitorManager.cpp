#include "StageBox/Core/MonitorManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/FXMixer.h"
#include "StageBox/Core/FXMixerDriver.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

cMonitorManager::cMonitorManager(cMonitorManagerDriver* driver)
    : cNetObject("Monitor Manager", NUMBER_OF_PARAMETERS, true)
    , mDriver(driver)
{
    for (UBYTE bus = 0; bus < BUSES; ++bus)
        mDriver->NewMonitorSettings(AUDIO_CHANNEL_INPUT, 1, 1, 0, MONITOR_OFF, bus);
}

cMonitorManager::~cMonitorManager()
{
    UnregisterNetworkObject();
}

UWORD cMonitorManager::ListenMessageLength(int point)
{
    if (IsChannelMonitorPoint(point))
        return 4;
    if (IsFXMonitorPoint(point))
        return 2;
    if (IsDynamicsMonitorPoint(point))
        return 3;
    return 1;
}

void cMonitorManager::CutBus(bool cut, UBYTE bus)
{
    if (cInputMixer* input = mDriver->GetInputMixer())
        input->SetPAFLCut(cut, bus);
    if (cFXMixerDriver* fxReturns = mDriver->GetFxMixerDriver())
        if (cFXMixer* mixer = fxReturns->GetFXMixer())
            mixer->SetPAFLCut(cut, bus);
    if (mFXSendCut)
        mFXSendCut(cut, bus);
    if (cMixMixer* mixes = mDriver->GetMixMixer())
        mixes->SetPAFLCut(cut, bus);
}

void cMonitorManager::SetListenPoint(UBYTE bus, const cJXNetMessage& message)
{
    sBusListen& listen = mBus[bus];
    const int point = message.GetUBYTE(0);

    if (IsChannelMonitorPoint(listen.mSourcePoint) || IsDynamicsMonitorPoint(listen.mSourcePoint))
        mDriver->ClearFPGAProcessorListenPoints(bus);
    else if (IsFXMonitorPoint(listen.mSourcePoint))
        mDriver->ClearFXMonitorSettings(listen.mFXUnit, listen.mSourcePoint, bus);

    listen.mSourcePoint = static_cast<eMonitorSourcePoint>(point);
    CutBus(point != MONITOR_OFF, bus);
    if (IsChannelMonitorPoint(point))
    {
        listen.mChannelType = static_cast<eAudioChannelType>(message.GetUBYTE(1));
        listen.mLeftChannel = message.GetUBYTE(2);
        listen.mRightChannel = message.GetUBYTE(3);
        listen.mFXUnit = 0;
    }
    else if (IsFXMonitorPoint(point))
    {
        listen.mFXUnit = message.GetUBYTE(1);
        listen.mChannelType = AUDIO_CHANNEL_NONE;
        listen.mLeftChannel = 1;
        listen.mRightChannel = 1;
    }
    else if (IsDynamicsMonitorPoint(point))
    {
        listen.mLeftChannel = message.GetUBYTE(1);
        listen.mRightChannel = message.GetUBYTE(2);
        listen.mChannelType = AUDIO_CHANNEL_NONE;
        listen.mFXUnit = 0;
    }
    listen.mApplyCountdown = APPLY_TICKS;
    listen.mApplyState = APPLY_WAITING;
}

void cMonitorManager::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod < M_LISTEN_POINT || message.mMethod >= M_LISTEN_POINT + BUSES)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The whole layout of the point is counted before anything is released or stored.
    const UWORD needed = message.mLength >= 1 ? ListenMessageLength(message.GetUBYTE(0)) : 1;
    if (message.mLength < needed)
    {
        LogError(JX_HERE, "%s: method %d too short (%d bytes, %d needed)", mObjectName,
                 static_cast<int>(message.mMethod), static_cast<int>(message.mLength), static_cast<int>(needed));
        return;
    }
    SetListenPoint(static_cast<UBYTE>(message.mMethod - M_LISTEN_POINT), message);
    SendToInformList(message);
}

void cMonitorManager::ActionTick()
{
    for (UBYTE bus = 0; bus < BUSES; ++bus)
    {
        sBusListen& listen = mBus[bus];
        if (listen.mApplyState == APPLY_WAITING)
        {
            if (listen.mApplyCountdown <= 1)
                listen.mApplyState = APPLY_NOW;
            --listen.mApplyCountdown;
        }
        else if (listen.mApplyState == APPLY_NOW)
        {
            mDriver->NewMonitorSettings(listen.mChannelType, listen.mLeftChannel, listen.mRightChannel,
                                        listen.mFXUnit, listen.mSourcePoint, bus);
            listen.mApplyState = APPLY_IDLE;
        }
    }
}

void cMonitorManager::CancelFXListen(UBYTE fxUnit, eMonitorSourcePoint point, UBYTE bus)
{
    if (bus >= BUSES || mBus[bus].mFXUnit != fxUnit || mBus[bus].mSourcePoint != point)
        return;
    cJXNetMessage& off = PrepareInform(mOutgoing, mHandle, static_cast<UWORD>(M_LISTEN_POINT + bus), 1);
    off.SetUBYTE(MONITOR_OFF, 0);
    SetListenPoint(bus, off);
    SendToInformList(off);
}

void cMonitorManager::ReapplyFXMonitorSelection(UBYTE fxUnit, UBYTE sourceType, UBYTE bus)
{
    if (bus >= BUSES || !IsFXMonitorPoint(sourceType) || mBus[bus].mFXUnit != fxUnit
        || mBus[bus].mSourcePoint != sourceType)
        return;
    cJXNetMessage& again = PrepareInform(mOutgoing, mHandle, static_cast<UWORD>(M_LISTEN_POINT + bus),
                                         ListenMessageLength(sourceType));
    FillListenMessage(again, bus);
    SetListenPoint(bus, again);
    SendToInformList(again);
}

void cMonitorManager::FillListenMessage(cJXNetMessage& message, UBYTE bus) const
{
    const sBusListen& listen = mBus[bus];
    const int point = listen.mSourcePoint;
    // A point the screens never send is reported as its byte alone.
    message.SetUBYTE(static_cast<UBYTE>(point), 0);
    if (IsChannelMonitorPoint(point))
    {
        message.SetUBYTE(static_cast<UBYTE>(listen.mChannelType & 0xFF), 1);
        message.SetUBYTE(listen.mLeftChannel, 2);
        message.SetUBYTE(listen.mRightChannel, 3);
    }
    else if (IsFXMonitorPoint(point))
        message.SetUBYTE(listen.mFXUnit, 1);
    else if (IsDynamicsMonitorPoint(point))
    {
        message.SetUBYTE(listen.mLeftChannel, 1);
        message.SetUBYTE(listen.mRightChannel, 2);
    }
}

void cMonitorManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod < M_LISTEN_POINT || sourceMethod >= M_LISTEN_POINT + BUSES)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UBYTE bus = static_cast<UBYTE>(sourceMethod - M_LISTEN_POINT);
    cJXNetMessage& reply = PrepareReply(mOutgoing, connectionId, handle, destinationMethod,
                                        ListenMessageLength(mBus[bus].mSourcePoint));
    FillListenMessage(reply, bus);
    Send(reply);
}
