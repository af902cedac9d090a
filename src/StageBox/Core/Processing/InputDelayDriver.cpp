#include "StageBox/Core/Processing/InputDelayDriver.h"

#include "StageBox/Core/FPGADelayUnit.h"

cInputDelayDriver::cInputDelayDriver(const char* name, UBYTE input, cNonVolatileStorageManager* storage,
                                     cFPGADelayUnit* delayUnit)
    : cDelayDriver(name, input, 0, storage, false), mDelayUnit(delayUnit)
{
}

void cInputDelayDriver::SetDelay(UWORD samples)
{
    if (mDelayUnit != nullptr)
        mDelayUnit->WriteDelayAmount(mChannel, samples);
}
