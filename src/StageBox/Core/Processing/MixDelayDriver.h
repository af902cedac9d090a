#pragma once

#include "StageBox/Core/Processing/DelayDriver.h"

class cFPGADelayUnit;

// Delay of a mix channel, in the FPGA's delay unit behind the 128 inputs.
class cMixDelayDriver : public cDelayDriver
{
public:
    static constexpr UWORD FIRST_MIX_CHANNEL = 128;

    cMixDelayDriver(const char* name, UBYTE mixNumber, cNonVolatileStorageManager* storage, cFPGADelayUnit* delayUnit,
                    bool forceDefaults);

    void SetDelay(UWORD samples) override;

private:
    cFPGADelayUnit* mDelayUnit;
};
