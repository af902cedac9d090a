#pragma once

#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/audiodrv.h"

#include <atomic>

class cMeterDisplayDriverBase;

// Parameters of a meter's audio object.
enum : UWORD
{
    M_METER_LEVEL = PARAMETER_BASE,
    M_METER_LEVEL_AND_PEAK = PARAMETER_BASE + 1,
    M_METER_RISE_STEP = PARAMETER_BASE + 2,
    M_METER_FALL_STEP = PARAMETER_BASE + 3,
    M_METER_PEAK_HOLD_TIME = PARAMETER_BASE + 4,
    M_METER_PEAK_HOLD = PARAMETER_BASE + 5,
    M_METER_OPTION = PARAMETER_BASE + 6,
};

// The network face of a meter: turns incoming levels into the displayed level and peak
// with rise and fall ballistics and an optional peak hold.
class cMeterNet : public cNetObject
{
public:
    static constexpr SWORD METER_OFF = -0x7FFF; // 0x8001, the off level
    static constexpr SWORD INSTANT_RISE = 0x7FFF;
    static constexpr SWORD INSTANT_FALL = -0x7FFF;

    cMeterNet(const char* name, cMeterDisplayDriverBase* driver, SWORD riseStep, SWORD fallStep, bool peakHold,
              UBYTE peakHoldTime);
    ~cMeterNet() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    void SetRiseStep(SWORD step) { mRiseStep = step; }
    void SetFallStep(SWORD step) { mFallStep = step; }
    // The next level is shown as it comes, without ballistics; from any thread.
    void RequestReset() { mResetRequested = true; }
    // The next level is taken over as it comes, as level and peak, without ballistics.
    void ResetBallistics() { mFirstLevel = true; }

    // One level through the ballistics, as a level message does it (without the display call).
    void ApplyLevel(SWORD level, bool reset);

    SWORD GetDisplayedLevel() const { return mDisplayedLevel; }
    SWORD GetPeakLevel() const { return mPeakLevel; }

protected:
    cMeterDisplayDriverBase* mDriver;
    SWORD mDisplayedLevel = METER_OFF;
    SWORD mRiseStep;
    SWORD mFallStep;
    SWORD mPeakLevel = METER_OFF;
    bool mPeakHoldOn;
    UBYTE mPeakHoldTime;
    UBYTE mPeakHoldCountdown = 0;
    bool mFirstLevel = true;
    std::atomic<bool> mResetRequested{false};
};

class cMeterDisplayDriverBase : public cAudioDriver
{
public:
    cMeterDisplayDriverBase(const char* name, SWORD riseStep, SWORD fallStep, bool peakHold, UBYTE peakHoldTime);
    ~cMeterDisplayDriverBase() override;

    virtual void DisplayMeter(SWORD level, SWORD peak) = 0;
    virtual void SetMeterOption(bool option);
    virtual void SetRiseStep(SWORD step);
    virtual void SetFallStep(SWORD step);

    SWORD GetRiseStep() const { return mRiseStep; }
    SWORD GetFallStep() const { return mFallStep; }

protected:
    SWORD mRiseStep;
    SWORD mFallStep;
};
