#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/AudioChannelType.h"
#include "StageBox/Core/MonitorSourcePoint.h"

#include <functional>

class cMonitorManagerDriver;

// The listen point of PAFL buses 0 and 1. A new point is written a few ticks after it is chosen,
// so a run of quick choices on the screens settles on the last one; the old point goes silent
// at once.
class cMonitorManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 2;
    static constexpr UBYTE BUSES = 2;
    static constexpr UBYTE APPLY_TICKS = 3;
    enum : UWORD
    {
        M_LISTEN_POINT = 4096, // + bus
    };
    enum eApplyState : ULONG
    {
        APPLY_IDLE = 0,
        APPLY_WAITING = 1,
        APPLY_NOW = 2,
    };

    explicit cMonitorManager(cMonitorManagerDriver* driver);
    ~cMonitorManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // An FX unit loading another program drops a listen on one of its points.
    void CancelFXListen(UBYTE fxUnit, eMonitorSourcePoint point, UBYTE bus);
    // An FX unit loading a program asks for its listen to be applied again, since the load
    // wrote over the DSP's monitor words; nothing happens when the bus listens elsewhere.
    void ReapplyFXMonitorSelection(UBYTE fxUnit, UBYTE sourceType, UBYTE bus);
    // Cuts the FX sends to a bus while it carries a listen point; the FX send mixer answers
    // once it is attached.
    void SetFXSendCut(std::function<void(bool, UBYTE)> cut) { mFXSendCut = std::move(cut); }

    eMonitorSourcePoint GetSourcePoint(UBYTE bus) const { return mBus[bus].mSourcePoint; }
    eApplyState GetApplyState(UBYTE bus) const { return mBus[bus].mApplyState; }

    // The length of a listen message for a point.
    static UWORD ListenMessageLength(int point);

private:
    struct sBusListen
    {
        eApplyState mApplyState = APPLY_IDLE;
        UBYTE mApplyCountdown = APPLY_TICKS;
        eAudioChannelType mChannelType = AUDIO_CHANNEL_INPUT;
        UBYTE mLeftChannel = 1;
        UBYTE mRightChannel = 1;
        UBYTE mFXUnit = 0;
        eMonitorSourcePoint mSourcePoint = MONITOR_OFF;
    };

    void SetListenPoint(UBYTE bus, const cJXNetMessage& message);
    void CutBus(bool cut, UBYTE bus);
    void FillListenMessage(cJXNetMessage& message, UBYTE bus) const;

    cMonitorManagerDriver* mDriver;
    std::function<void(bool, UBYTE)> mFXSendCut;
    sBusListen mBus[BUSES];
    cJXNetMessage mOutgoing;
};
