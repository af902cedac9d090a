#include "KQXCommon/StageBox/VexalinkDriver.h"

cVexalinkDriver::cVexalinkDriver(cUSBManager* manager, UBYTE deviceNumber, ULONG macLow, ULONG macHigh,
                                 const char* name)
    : cNetObject(name, 1)
    , mUSBManager(manager)
    , mDeviceNumber(deviceNumber)
    , mMacLow(macLow)
    , mMacHigh(macHigh)
{
}

cVexalinkDriver::~cVexalinkDriver()
{
    UnregisterNetworkObject();
}
