#include "KQXCommon/StageBox/PortBPlusVarlinDriver.h"

cPortBPlusVarlinDriver::cPortBPlusVarlinDriver(cUSBManager* usbManager, const char* name, cNonVolatileStorageManager* storage, UBYTE deviceNumber, UBYTE slot, UWORD firstValue, UWORD secondValue, bool cardFlag)
    : cVarlinDriverBase(usbManager, name, storage)
    , mDeviceNumber(deviceNumber)
    , mSlot(slot)
    , mFirstValue(firstValue)
    , mSecondValue(secondValue)
    , mCardFlag(cardFlag)
{
}

cPortBPlusVarlinDriver::~cPortBPlusVarlinDriver()
{
}
