#include "StageBox/Core/WordClockOutSelectorDriver.h"

#include "JXNet/Core/LogFunctions.h"

cWordClockOutSelectorDriver::cWordClockOutSelectorDriver(cUSBManager* manager, cNonVolatileStorageManager* storage)
    : cUSBDriverBase(manager)
{
    mSelector = new cWordClockOutSelector(this, storage);
    AddToManager(PRIORITY, PERIOD);
}

cWordClockOutSelectorDriver::~cWordClockOutSelectorDriver()
{
    delete mSelector;
    RemoveFromManager();
}

void cWordClockOutSelectorDriver::SetWordClkOutConfigByte(eWordClockOut output)
{
    switch (static_cast<int>(output))
    {
    case 1: mHardwareCode = 2; break;
    case 2: mHardwareCode = 1; break;
    case 3: mHardwareCode = 0; break;
    default:
        LogError(JX_HERE, "Unhandled eWordClockOut %d", static_cast<int>(output));
        mHardwareCode = 0;
        break;
    }
    mUpdatePending = true;
}

bool cWordClockOutSelectorDriver::USBSetup()
{
    return mUpdatePending.exchange(false);
}
