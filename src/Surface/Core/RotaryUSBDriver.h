#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <atomic>

class cKQXMultiContinuousControllerDriver;
class cRotaryDriver;
class cRotaryWithDeltaAndInformWatchDriver;
class cRotaryWithDeltaDriver;
class cSurfaceHardwareDiscoveryBase;
class cSwitchLEDUSBDriver;

// Every endless encoder of a surface: one signed movement count per encoder, and the rotary
// drivers that turn those counts into values, deltas or the value of a selected function.
// Without a device the counts stay 0 and the rotaries move only through their net objects.
class cRotaryUSBDriver : public cUSBDriverBase
{
public:
    static constexpr int NUMBER_OF_ENCODERS = 66;
    static constexpr UBYTE PRIORITY = 32;
    static constexpr UBYTE PERIOD = 1;
    static constexpr UBYTE STRIP_CHILDREN = 7;
    static constexpr int SOFT_ROTARIES = 6; // upper 1-3, lower 1-3

    enum eProcessingRotary
    {
        PREAMP_GAIN_ROTARY = 0,
        PREAMP_TRIM_ROTARY,
        HPF_ROTARY,
        LPF_ROTARY,
        PEQ_LF_GAIN_ROTARY,
        PEQ_LM_GAIN_ROTARY,
        PEQ_HM_GAIN_ROTARY,
        PEQ_HF_GAIN_ROTARY,
        NUMBER_OF_PROCESSING_ROTARIES
    };
    enum ePEQBand
    {
        PEQ_LF = 0,
        PEQ_LM,
        PEQ_HM,
        PEQ_HF,
        NUMBER_OF_PEQ_BANDS
    };

    cRotaryUSBDriver(const cSurfaceHardwareDiscoveryBase& discovery, cUSBManager* manager,
                     cSwitchLEDUSBDriver* switchLEDDriver);
    ~cRotaryUSBDriver() override;

    // The counts gathered for an encoder since it was last read; reading resets them.
    SBYTE TakeEncoderDelta(UBYTE encoder);
    void ClearEncoder(UBYTE encoder);
    // What a device report adds to an encoder's count (the only writer on a real panel is the
    // USB service; tests turn encoders through it).
    void AddEncoderCounts(UBYTE encoder, int counts);

    void SetPreampGainRotaryEnabled(bool enabled);
    void SetPreampTrimRotaryEnabled(bool enabled);
    void SetHPFRotaryEnabled(bool enabled);
    void SetLPFRotaryEnabled(bool enabled);
    void SetPEQLFGainEnabled(bool enabled);
    void SetPEQHFGainEnabled(bool enabled);
    void SetPEQLFWidthEnabled(bool enabled);
    void SetPEQHFWidthEnabled(bool enabled);
    void SetPEQRotariesEnabled(bool enabled);

    void SetSurfaceLocked(bool locked) { mSurfaceLocked = locked; }
    bool IsSurfaceLocked() const { return mSurfaceLocked; }

    bool USBSetup() override;
    void USBReturn() override {}

    bool IsCompact() const { return mCompact; }
    UBYTE GetStripCount() const { return mStripCount; }
    cSwitchLEDUSBDriver* GetSwitchLEDDriver() const { return mSwitchLEDDriver; }
    cKQXMultiContinuousControllerDriver* GetStripRotary(UBYTE strip) const;
    cRotaryDriver* GetProcessingRotary(eProcessingRotary rotary) const;
    // Large surfaces only (null on compact ones).
    cRotaryDriver* GetPEQFrequencyRotary(ePEQBand band) const;
    cRotaryDriver* GetPEQWidthRotary(ePEQBand band) const;
    // Compact surfaces only: frequency (child 01) and width (child 02) on one encoder.
    cKQXMultiContinuousControllerDriver* GetPEQBandRotary(ePEQBand band) const;
    cRotaryWithDeltaDriver* GetProcessingSoftRotary(int index) const;
    cRotaryWithDeltaDriver* GetSettingsSoftRotary(int index) const;
    cRotaryWithDeltaAndInformWatchDriver* GetProcessingTFTRotary() const { return mProcessingTFTRotary; }
    cRotaryWithDeltaAndInformWatchDriver* GetSettingsTFTRotary() const { return mSettingsTFTRotary; }

private:
    void SetPEQWidthEnabled(ePEQBand band, bool enabled);
    void SetPEQFrequencyEnabled(ePEQBand band, bool enabled);
    void SetProcessingRotaryEnabled(eProcessingRotary rotary, bool enabled);

    const cSurfaceHardwareDiscoveryBase& mDiscovery;
    cSwitchLEDUSBDriver* mSwitchLEDDriver;
    UBYTE mStripCount = 0;
    bool mCompact = false;
    cKQXMultiContinuousControllerDriver** mStripRotaries = nullptr;
    cRotaryDriver* mProcessingRotaries[NUMBER_OF_PROCESSING_ROTARIES] = {};
    cRotaryDriver* mPEQFrequencyRotaries[NUMBER_OF_PEQ_BANDS] = {};
    cRotaryDriver* mPEQWidthRotaries[NUMBER_OF_PEQ_BANDS] = {};
    cKQXMultiContinuousControllerDriver* mPEQBandRotaries[NUMBER_OF_PEQ_BANDS] = {};
    cRotaryWithDeltaDriver* mProcessingSoftRotaries[SOFT_ROTARIES] = {};
    cRotaryWithDeltaAndInformWatchDriver* mProcessingTFTRotary = nullptr;
    cRotaryWithDeltaDriver* mSettingsSoftRotaries[SOFT_ROTARIES] = {};
    cRotaryWithDeltaAndInformWatchDriver* mSettingsTFTRotary = nullptr;
    // Written by the USB service, read by the rotaries' ticks.
    std::atomic<SBYTE> mEncoderImage[NUMBER_OF_ENCODERS];
    bool mSurfaceLocked = false;
};
