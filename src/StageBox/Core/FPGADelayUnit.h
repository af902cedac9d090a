#pragma once

#include "JXNet/Core/JXTypes.h"

class cUSBDriverFDSP;

// The FPGA's delay memory: one delay amount per input and mix channel.
class cFPGADelayUnit
{
public:
    static constexpr UWORD CHANNELS = 192;

    explicit cFPGADelayUnit(cUSBDriverFDSP* driver);
    virtual ~cFPGADelayUnit();
    cFPGADelayUnit(const cFPGADelayUnit&) = delete;
    cFPGADelayUnit& operator=(const cFPGADelayUnit&) = delete;

    void WriteDelayAmount(UWORD channel, ULONG amount);

private:
    cUSBDriverFDSP* mDriver;
    UWORD mNumberOfChannels = CHANNELS;
};
