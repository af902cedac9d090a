#include "KQXCommon/StageBox/VarlinDeviceManager.h"

cVarlinDeviceManager::cVarlinDeviceManager(cUSBDriverBase* driver, UBYTE location, UBYTE slot, cPortBPlusManager* portBManager, bool cardFlag)
    : mDriver(driver)
    , mLocation(location)
    , mSlot(slot)
    , mPortBManager(portBManager)
    , mCardFlag(cardFlag)
{
}

cVarlinDeviceManager::~cVarlinDeviceManager()
{
}
