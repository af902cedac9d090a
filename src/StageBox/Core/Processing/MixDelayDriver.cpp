#include "StageBox/Core/Processing/MixDelayDriver.h"

#include "StageBox/Core/FPGADelayUnit.h"

cMixDelayDriver::cMixDelayDriver(const char* name, UBYTE mixNumber, cNonVolatileStorageManager* storage,
                                 cFPGADelayUnit* delayUnit, bool forceDefaults)
    : cDelayDriver(name, mixNumber, 0, storage, forceDefaults), mDelayUnit(delayUnit)
{
}

void cMixDelayDriver::SetDelay(UWORD samples)
{
    if (mDelayUnit != nullptr)
        mDelayUnit->WriteDelayAmount(static_cast<UWORD>(FIRST_MIX_CHANNEL + mChannel), samples);
}
