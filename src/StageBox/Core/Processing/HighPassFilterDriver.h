#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/ChannelSwitchBit.h"
#include "StageBox/Core/Processing/HighPassFilter.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cDSPM5637x;
class cFPGAAudioProc;
class cNonVolatileStorageManager;
struct sFPGAInputProcessingBlocks;

// Owns an input's cHighPassFilter and writes its two stages (five words each, stage 2 five
// words after stage 1) and its bypass bit in the channel's switch word.
class cHighPassFilterDriver : public cProcessingDriver<cHighPassFilter>
{
public:
    cHighPassFilterDriver(const char* name, cDSPM5637x* dsp, cNonVolatileStorageManager* storage,
                          cFPGAAudioProc* fpga, UWORD coefficientAddress, const sFPGAInputProcessingBlocks* switchBits,
                          UBYTE channel);

    // The ten words of a filter record, stage 1 first, each stage as b2, b1, b0, a2, a1.
    void WriteStages(const SLONG* words);
    void SetBypass(bool bypassed);

    cHighPassFilter* GetHighPassFilter() const { return Object(); }

private:
    cFPGAAudioProc* mFPGA;
    UWORD mCoefficientAddress;
    sChannelSwitchBit mBypass;
};
