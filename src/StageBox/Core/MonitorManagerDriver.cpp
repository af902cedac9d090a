#include "StageBox/Core/MonitorManagerDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/MonitorManager.h"

namespace
{
// Tap codes of the channel points 1..11 on the input and the mix processor.
constexpr UWORD kInputTapCodes[MONITOR_COMP + 1] = {0, 24, 31, 3, 5, 41, 48, 0, 51, 0, 61, 90};
constexpr UWORD kMixTapCodes[MONITOR_COMP + 1] = {0, 0, 0, 1, 2, 0, 0, 0, 22, 117, 129, 141};
// Tap register values of the dynamics points 16..23, already in the register's upper bits.
constexpr ULONG kDynamicsTaps[8] = {0x7A0, 0x7C0, 0x7E0, 0x800, 0x860, 0x8D0, 0x940, 0x9B0};
} // namespace

cMonitorManagerDriver::cMonitorManagerDriver(cInputMixer* inputMixer, cFXMixerDriver* fxMixerDriver, cMixMixer* mixMixer, cFXSendMixerDriver* fxSendMixerDriver, cFPGAInputProc* inputProc, cFPGAMixProc* mixProc, cFPGADynProc* dynProc, cFPGAMixer* fpgaMixer, cDSPManager* dspManager)
    : mInputMixer(inputMixer)
    , mFxMixerDriver(fxMixerDriver)
    , mMixMixer(mixMixer)
    , mFxSendMixerDriver(fxSendMixerDriver)
    , mInputProc(inputProc)
    , mMixProc(mixProc)
    , mDynProc(dynProc)
    , mFpgaMixer(fpgaMixer)
    , mDspManager(dspManager)
{
    // Made last: the manager clears the listen slots through this driver as it starts.
    mMonitorManager = new cMonitorManager(this);
}

cMonitorManagerDriver::~cMonitorManagerDriver()
{
    delete mMonitorManager;
}

ULONG cMonitorManagerDriver::ChannelRegisterValue(UBYTE channel)
{
    const UBYTE rotated = static_cast<UBYTE>((channel >> 3) | ((channel & 7) << 5));
    return static_cast<ULONG>(rotated) * 16;
}

bool cMonitorManagerDriver::ChannelTapCodes(eMonitorSourcePoint point, UWORD* inputCode, UWORD* mixCode)
{
    *inputCode = 0;
    *mixCode = 0;
    if (!IsChannelMonitorPoint(point) || point == MONITOR_INSERT_RETURN)
        return false;
    *inputCode = kInputTapCodes[point];
    *mixCode = kMixTapCodes[point];
    return true;
}

ULONG cMonitorManagerDriver::DynamicsTapValue(eMonitorSourcePoint point)
{
    return IsDynamicsMonitorPoint(point) ? kDynamicsTaps[point - MONITOR_MBC_BAND_1] : 0;
}

void cMonitorManagerDriver::WriteChannels(cFPGAAudioProc* processor, UWORD base, UBYTE bus, UBYTE left, UBYTE right)
{
    if (processor == nullptr)
        return;
    processor->WriteOffsetCoeff(static_cast<UWORD>(base + 2 * bus), ChannelRegisterValue(left));
    processor->WriteOffsetCoeff(static_cast<UWORD>(base + 2 * bus + 1), ChannelRegisterValue(right));
}

void cMonitorManagerDriver::WriteTaps(cFPGAAudioProc* processor, UWORD base, UBYTE bus, ULONG value)
{
    if (processor == nullptr)
        return;
    processor->WriteOffsetCoeff(static_cast<UWORD>(base + 2 * bus), value);
    processor->WriteOffsetCoeff(static_cast<UWORD>(base + 2 * bus + 1), value);
}

void cMonitorManagerDriver::SetListenSources(UBYTE bus, UBYTE source)
{
    if (mFpgaMixer == nullptr)
        return;
    mFpgaMixer->SetListenSource(static_cast<UBYTE>(2 * bus), source);
    mFpgaMixer->SetListenSource(static_cast<UBYTE>(2 * bus + 1), source);
}

void cMonitorManagerDriver::WriteFXPoint(UBYTE fxUnit, eMonitorSourcePoint point, UBYTE bus, ULONG value)
{
    if (mDspManager == nullptr)
        return;
    cDSPM5637x* dsp = mDspManager->GetFxDSP(static_cast<UBYTE>(fxUnit / 2));
    if (dsp == nullptr)
        return;
    const UWORD base = (fxUnit & 1) != 0 ? FX_POINTS_ODD_UNIT : FX_POINTS_EVEN_UNIT;
    dsp->WriteULONGYMem(static_cast<ULONG>(base + (point - MONITOR_FX_POINT_1) + 4 * bus), value);
}

void cMonitorManagerDriver::NewMonitorSettings(eAudioChannelType channelType, UBYTE left, UBYTE right, UBYTE fxUnit,
                                               eMonitorSourcePoint point, UBYTE bus)
{
    if (bus >= LISTEN_BUSES)
    {
        LogError(JX_HERE, "PAFL Number out of range for listen");
        return;
    }
    if (IsDynamicsMonitorPoint(point))
        WriteChannels(mDynProc, DYNAMICS_CHANNEL_REGISTER, bus, left, right);
    if (IsChannelMonitorPoint(point))
    {
        if (channelType == AUDIO_CHANNEL_INPUT)
            WriteChannels(mInputProc, INPUT_CHANNEL_REGISTER, bus, left, right);
        else if (channelType == AUDIO_CHANNEL_MIX)
            WriteChannels(mMixProc, MIX_CHANNEL_REGISTER, bus, left, right);
        else
            return; // not on the FPGA: the bus stays silent
    }

    UWORD inputCode = 0;
    UWORD mixCode = 0;
    if (point == MONITOR_OFF)
    {
        ClearFPGAProcessorListenPoints(bus);
        return;
    }
    if (IsFXMonitorPoint(point))
        WriteFXPoint(fxUnit, point, bus, FX_POINT_ON);
    else if (IsDynamicsMonitorPoint(point))
    {
        WriteTaps(mDynProc, DYNAMICS_TAP_REGISTER, bus, DynamicsTapValue(point));
        SetListenSources(bus, SOURCE_DYNAMICS);
    }
    else if (!ChannelTapCodes(point, &inputCode, &mixCode))
        LogError(JX_HERE, "Unknown Monitor Select Type");

    if (channelType == AUDIO_CHANNEL_INPUT)
    {
        WriteTaps(mInputProc, INPUT_TAP_REGISTER, bus, static_cast<ULONG>(inputCode) * 16);
        SetListenSources(bus, SOURCE_INPUT);
    }
    else if (channelType == AUDIO_CHANNEL_MIX)
    {
        WriteTaps(mMixProc, MIX_TAP_REGISTER, bus, static_cast<ULONG>(mixCode) * 16);
        SetListenSources(bus, SOURCE_MIX);
    }
}

void cMonitorManagerDriver::ClearFPGAProcessorListenPoints(UBYTE bus)
{
    if (bus >= LISTEN_BUSES)
    {
        LogError(JX_HERE, "PAFLNumber Out of Range");
        return;
    }
    if (mFpgaMixer == nullptr)
        return;
    mFpgaMixer->ClearListenSlot(static_cast<UBYTE>(2 * bus));
    mFpgaMixer->ClearListenSlot(static_cast<UBYTE>(2 * bus + 1));
}

void cMonitorManagerDriver::ClearFXMonitorSettings(UBYTE fxUnit, eMonitorSourcePoint point, UBYTE bus)
{
    if (bus >= LISTEN_BUSES)
    {
        LogError(JX_HERE, "PAFLNumber Out of Range");
        return;
    }
    if (!IsFXMonitorPoint(point))
    {
        LogError(JX_HERE, "ClearFXMonitorSettings: Bad switch value: %d", static_cast<int>(point));
        return;
    }
    WriteFXPoint(fxUnit, point, bus, 0);
}
