#pragma once

#include "StageBox/Core/Processing/DelayDriver.h"

class cFPGADelayUnit;

// Delay of an input channel, in the FPGA's delay unit at the input's number.
class cInputDelayDriver : public cDelayDriver
{
public:
    cInputDelayDriver(const char* name, UBYTE input, cNonVolatileStorageManager* storage, cFPGADelayUnit* delayUnit);

    void SetDelay(UWORD samples) override;

private:
    cFPGADelayUnit* mDelayUnit;
};
