#pragma once

#include "JXNet/Core/NetObjct.h"

class cUSBManager;

// The rack's Vexalink link: a status net object over a USB device number, with the link's
// MAC address in two halves.
class cVexalinkDriver : public cNetObject
{
public:
    cVexalinkDriver(cUSBManager* manager, UBYTE deviceNumber, ULONG macLow, ULONG macHigh, const char* name);
    ~cVexalinkDriver() override;

    cUSBManager* GetUSBManager() const { return mUSBManager; }
    UBYTE GetDeviceNumber() const { return mDeviceNumber; }
    ULONG GetMacLow() const { return mMacLow; }
    ULONG GetMacHigh() const { return mMacHigh; }

private:
    cUSBManager* mUSBManager;
    UBYTE mDeviceNumber;
    ULONG mMacLow;
    ULONG mMacHigh;
};
