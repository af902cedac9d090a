#include "KQXCommon/StageBox/VexalinkDriver.h"

cVexalinkDriver::cVexalinkDriver(cUSBManager* manager, UBYTE deviceNumber, ULONG macLow, ULONG macHigh,
                                 const char* name)
    : cNetObject(name, 1)
    , cUSBDriverBase(manager)
    , mUSBManager(manager)
    , mDeviceNumber(deviceNumber)
    , mMacLow(macLow)
    , mMacHigh(macHigh)
{
    if (manager != nullptr)
        AddToManager(USB_PRIORITY, USB_PERIOD);
}

cVexalinkDriver::~cVexalinkDriver()
{
    UnregisterNetworkObject();
}

void cVexalinkDriver::SetLinkState(UBYTE state)
{
    if (state == mLinkState)
        return;
    const UBYTE old = mLinkState;
    mLinkState = state;
    LinkStateChanged(old, state);
}
