#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/DigitalAttenuator.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cDSPM5637x;
class cFPGAAudioProc;
class cNonVolatileStorageManager;

// Owns one cDigitalAttenuator and writes its gain: a 24-bit Y-memory word of a monitor DSP
// (talkback paths) or a coefficient of an FPGA processor (channel trims).
class cDigitalAttenuatorDriver : public cProcessingDriver<cDigitalAttenuator>
{
public:
    // Within this many 1/256 dB of 0 dB the gain is written as exactly unity.
    static constexpr SWORD UNITY_SNAP = 51;
    // Below this the DSP word is 0: about -103.9 dB, off included.
    static constexpr SWORD DSP_FLOOR = -26603;
    // The DSP path runs 24.08 dB (a factor of about 1/16) below the gain.
    static constexpr SWORD DSP_HEADROOM = 6164;

    cDigitalAttenuatorDriver(const char* name, cDSPM5637x* dsp, UWORD dspAddress, cNonVolatileStorageManager* storage,
                             cFPGAAudioProc* fpga = nullptr, UWORD fpgaAddress = 0, bool forceDefaults = false);

    void WriteGain(SWORD gain, bool polarityInverted);
    // A gain of the caller's own into the trim word, without polarity or snapping; Reapply
    // gives the word back to the stored state.
    void WriteGainDirect(SWORD gain);
    void Reapply();

    // For the strip containers: relative control ends too.
    void Reset();

    cDigitalAttenuator* GetDigitalAttenuator() const { return Object(); }

private:
    void WriteWord(SLONG word);

    cDSPM5637x* mDsp;
    UWORD mDspAddress;
    cFPGAAudioProc* mFPGA;
    UWORD mFPGAAddress;
};
