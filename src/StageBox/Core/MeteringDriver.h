#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <atomic>

class cMeteringSources;

// Reads every audio meter of the engine from the hardware, one processor per transaction,
// and keeps the raw 24-bit values for the sources object's tick.
class cMeteringDriver : public cUSBDriverBase
{
public:
    static constexpr int INPUT_POINTS = 9;
    static constexpr int INPUT_CHANNELS = 128;
    static constexpr int MIX_POINTS = 9;
    static constexpr int MIX_CHANNELS = 64;
    static constexpr int DYNAMICS_POINTS = 18;
    static constexpr int DYNAMICS_UNITS = 64;
    static constexpr int MONITOR_DSPS = 2;
    static constexpr int FX_DSPS = 8;
    static constexpr int DSP_GROUP_16 = 16;
    static constexpr int MONITOR_GROUP = 62;
    static constexpr int FX_GROUP = 20;
    static constexpr int WORDS_PER_REQUEST = 64;
    static constexpr int DSP_REPLY_WORDS_PER_DSP = 88;

    enum ePhase : UBYTE
    {
        PHASE_INPUT = 0,
        PHASE_MIX = 1,
        PHASE_DYNAMICS = 2,
        PHASE_DSP = 3,
    };

    cMeteringDriver(const char* sourcesName, cUSBManager* manager);
    ~cMeteringDriver() override;

    // Metering never pauses.
    void SetSuspended(bool) override {}
    bool USBSetup() override;
    void USBReturn() override;

    void ToggleProcessingBank(UBYTE bank);
    void GetInputProcessingMeters();
    void GetMixProcessingMeters();
    void GetDynamicsProcessingMeters();
    void GetDSPMeters();

    ULONG GetInputMeter(int point, int channel) const { return mInput[point][channel].load(std::memory_order_relaxed); }
    ULONG GetMixMeter(int point, int channel) const { return mMix[point][channel].load(std::memory_order_relaxed); }
    ULONG GetDynamicsMeter(int point, int unit) const { return mDynamics[point][unit].load(std::memory_order_relaxed); }
    ULONG GetMonitorDSPMeter16(int dsp, int i) const { return mMonitor16[dsp][i].load(std::memory_order_relaxed); }
    ULONG GetMonitorDSPMeter62(int dsp, int i) const { return mMonitor62[dsp][i].load(std::memory_order_relaxed); }
    ULONG GetFxDSPMeter16(int dsp, int i) const { return mFx16[dsp][i].load(std::memory_order_relaxed); }
    ULONG GetFxDSPMeter20(int dsp, int i) const { return mFx20[dsp][i].load(std::memory_order_relaxed); }

    UBYTE GetPhase() const { return mPhase; }
    cMeteringSources* GetMeteringSources() const { return mMeteringSources; }

private:
    void SendMeterRequest(UBYTE busCode, UWORD address);
    // Reads one meter reply into count consecutive store values; false leaves them as they were.
    bool ReadMeterReply(std::atomic<ULONG>* values);

    // Written by the service loop, read by the tick without a lock: a tick may mix cycles.
    std::atomic<ULONG> mInput[INPUT_POINTS][INPUT_CHANNELS];
    std::atomic<ULONG> mMix[MIX_POINTS][MIX_CHANNELS];
    std::atomic<ULONG> mMonitor16[MONITOR_DSPS][DSP_GROUP_16];
    std::atomic<ULONG> mMonitor62[MONITOR_DSPS][MONITOR_GROUP];
    std::atomic<ULONG> mFx16[FX_DSPS][DSP_GROUP_16];
    std::atomic<ULONG> mFx20[FX_DSPS][FX_GROUP];
    std::atomic<ULONG> mDynamics[DYNAMICS_POINTS][DYNAMICS_UNITS];

    UBYTE mPhase = PHASE_INPUT;
    cMeteringSources* mMeteringSources = nullptr;
};
