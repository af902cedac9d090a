#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/ChannelSwitchBit.h"
#include "StageBox/Core/Processing/ParametricEQ.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cDSPM5637x;
class cFPGAAudioProc;
class cNonVolatileStorageManager;
struct sFPGAInputProcessingBlocks;

// Owns one cParametricEQ and writes its bands: five words per band into an FPGA processor,
// or through a DSP's coefficient mailbox. An input's low-pass filter also has a bypass switch
// in the channel's switch word.
class cParametricEQDriver : public cProcessingDriver<cParametricEQ>
{
public:
    // coefficientAddress: the first band's address (band b at + 5b); dspMailbox: the DSP's
    // mailbox for the coefficient writes. Give the FPGA processor or the DSP.
    cParametricEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager* storage, double scale,
                        double samplePeriod, double sampleRate, ULONG multiplier, UWORD coefficientAddress,
                        cDSPM5637x* dsp, UWORD dspMailbox, cFPGAAudioProc* fpga = nullptr, bool forceDefaults = false,
                        bool hasBypassSwitch = false, const sFPGAInputProcessingBlocks* switchBits = nullptr,
                        UBYTE channel = 0);

    // Band words in the order of the record: b0, b1, b2, a1, a2.
    void UpdateCoefficients(UBYTE band, SLONG b0, SLONG b1, SLONG b2, SLONG a1, SLONG a2);
    void SetBypass(bool bypassed);

    cParametricEQ* GetParametricEQ() const { return Object(); }
    UWORD GetCoefficientAddress() const { return mCoefficientAddress; }

private:
    UWORD mCoefficientAddress;
    cDSPM5637x* mDsp;
    UWORD mDspMailbox;
    cFPGAAudioProc* mFPGA;
    sChannelSwitchBit mBypass;
};
