#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/AudioChannelType.h"
#include "StageBox/Core/MonitorSourcePoint.h"

class cDSPManager;
class cFPGAAudioProc;
class cFPGADynProc;
class cFPGAInputProc;
class cFPGAMixProc;
class cFPGAMixer;
class cFXMixerDriver;
class cFXSendMixerDriver;
class cInputMixer;
class cMixMixer;
class cMonitorManager;

// Drives the monitor manager's listen points: the FPGA listen slots of PAFL buses 0 and 1 with
// their channel and tap registers, and the FX DSPs' point words.
class cMonitorManagerDriver
{
public:
    static constexpr UBYTE LISTEN_BUSES = 2;
    static constexpr UBYTE FX_UNITS = 16;
    // The FPGA mixer's listen sources.
    static constexpr UBYTE SOURCE_INPUT = 0;
    static constexpr UBYTE SOURCE_MIX = 1;
    static constexpr UBYTE SOURCE_DYNAMICS = 2;
    static constexpr UWORD INPUT_CHANNEL_REGISTER = 40;
    static constexpr UWORD INPUT_TAP_REGISTER = 36;
    static constexpr UWORD MIX_CHANNEL_REGISTER = 29;
    static constexpr UWORD MIX_TAP_REGISTER = 25;
    static constexpr UWORD DYNAMICS_CHANNEL_REGISTER = 28;
    static constexpr UWORD DYNAMICS_TAP_REGISTER = 24;
    static constexpr UWORD FX_POINTS_EVEN_UNIT = 2048;
    static constexpr UWORD FX_POINTS_ODD_UNIT = 2192;
    static constexpr ULONG FX_POINT_ON = 0x7FFFFF;

    cMonitorManagerDriver(cInputMixer* inputMixer, cFXMixerDriver* fxMixerDriver, cMixMixer* mixMixer, cFXSendMixerDriver* fxSendMixerDriver, cFPGAInputProc* inputProc, cFPGAMixProc* mixProc, cFPGADynProc* dynProc, cFPGAMixer* fpgaMixer, cDSPManager* dspManager);
    virtual ~cMonitorManagerDriver();
    cMonitorManagerDriver(const cMonitorManagerDriver&) = delete;
    cMonitorManagerDriver& operator=(const cMonitorManagerDriver&) = delete;

    void NewMonitorSettings(eAudioChannelType channelType, UBYTE left, UBYTE right, UBYTE fxUnit,
                            eMonitorSourcePoint point, UBYTE bus);
    void ClearFPGAProcessorListenPoints(UBYTE bus);
    void ClearFXMonitorSettings(UBYTE fxUnit, eMonitorSourcePoint point, UBYTE bus);

    // The channel register's value: the 8-bit channel rotated right by three, in the register's
    // upper bits.
    static ULONG ChannelRegisterValue(UBYTE channel);
    // The tap codes of a channel point on the input and on the mix processor; false for a point
    // the rack cannot tap.
    static bool ChannelTapCodes(eMonitorSourcePoint point, UWORD* inputCode, UWORD* mixCode);
    static ULONG DynamicsTapValue(eMonitorSourcePoint point);

    cMonitorManager* GetMonitorManager() const { return mMonitorManager; }

    cInputMixer* GetInputMixer() const { return mInputMixer; }
    cFXMixerDriver* GetFxMixerDriver() const { return mFxMixerDriver; }
    cMixMixer* GetMixMixer() const { return mMixMixer; }
    cFXSendMixerDriver* GetFxSendMixerDriver() const { return mFxSendMixerDriver; }
    cFPGAInputProc* GetInputProc() const { return mInputProc; }
    cFPGAMixProc* GetMixProc() const { return mMixProc; }
    cFPGADynProc* GetDynProc() const { return mDynProc; }
    cFPGAMixer* GetFpgaMixer() const { return mFpgaMixer; }
    cDSPManager* GetDspManager() const { return mDspManager; }

private:
    void WriteChannels(cFPGAAudioProc* processor, UWORD base, UBYTE bus, UBYTE left, UBYTE right);
    void WriteTaps(cFPGAAudioProc* processor, UWORD base, UBYTE bus, ULONG value);
    void SetListenSources(UBYTE bus, UBYTE source);
    void WriteFXPoint(UBYTE fxUnit, eMonitorSourcePoint point, UBYTE bus, ULONG value);

    cInputMixer* mInputMixer;
    cFXMixerDriver* mFxMixerDriver;
    cMixMixer* mMixMixer;
    cFXSendMixerDriver* mFxSendMixerDriver;
    cFPGAInputProc* mInputProc;
    cFPGAMixProc* mMixProc;
    cFPGADynProc* mDynProc;
    cFPGAMixer* mFpgaMixer;
    cDSPManager* mDspManager;
    cMonitorManager* mMonitorManager = nullptr;
};
