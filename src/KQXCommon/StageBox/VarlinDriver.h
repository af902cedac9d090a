#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/VarlinDriverBase.h"

class cNonVolatileStorageManager;
class cUSBManager;

// The rack's own expander link.
class cVarlinDriver : public cVarlinDriverBase
{
public:
    cVarlinDriver(cUSBManager* usbManager, const char* name, cNonVolatileStorageManager* storage, ULONG macLow, ULONG macHigh, UBYTE deviceNumber, int unused, bool boardRevision17);
    ~cVarlinDriver() override;

    bool USBSetup() override { return false; }
    void AddToUSBManager() { AddToManager(33, 0); }

    ULONG GetMacLow() const { return mMacLow; }
    ULONG GetMacHigh() const { return mMacHigh; }
    UBYTE GetDeviceNumber() const { return mDeviceNumber; }
    bool GetBoardRevision17() const { return mBoardRevision17; }

private:
    ULONG mMacLow;
    ULONG mMacHigh;
    UBYTE mDeviceNumber;
    int mUnused;
    bool mBoardRevision17;
};
