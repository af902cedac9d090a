#pragma once

#include "JXNet/Core/JXTypes.h"

class cFPGAAudioProc;
struct sFPGAInputProcessingBlocks;

// One bit of an input channel's switch word that a processing block sets: the input
// processor's switch-bit record names the bit of each block. Nothing is written without a
// processor or a record.
struct sChannelSwitchBit
{
    // The fields of the switch-bit record.
    enum eBlock
    {
        HIGH_PASS_BYPASS = 0,
        LOW_PASS_BYPASS = 1,
        PROCESSING_ORDER = 2,
    };

    void Set(bool on) const;

    cFPGAAudioProc* mFPGA;
    const sFPGAInputProcessingBlocks* mCodes;
    UBYTE mChannel;
    eBlock mBlock;
};
