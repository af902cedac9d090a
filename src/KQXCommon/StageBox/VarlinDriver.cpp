#include "KQXCommon/StageBox/VarlinDriver.h"

cVarlinDriver::cVarlinDriver(cUSBManager* usbManager, const char* name, cNonVolatileStorageManager* storage, ULONG macLow, ULONG macHigh, UBYTE deviceNumber, int unused, bool boardRevision17)
    : cVarlinDriverBase(usbManager, name, storage)
    , mMacLow(macLow)
    , mMacHigh(macHigh)
    , mDeviceNumber(deviceNumber)
    , mUnused(unused)
    , mBoardRevision17(boardRevision17)
{
}

cVarlinDriver::~cVarlinDriver()
{
}
