#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/USBDriverBase.h"
#include <string>

class cNonVolatileStorageManager;
class cUSBManager;
class cVarlinDeviceManager;

// The rack's own expander link.
class cVarlinDriver : public cUSBDriverBase
{
public:
    cVarlinDriver(cUSBManager* usbManager, const char* name, cNonVolatileStorageManager* storage, ULONG macLow, ULONG macHigh, UBYTE deviceNumber, int unused, bool boardRevision17);
    ~cVarlinDriver() override;

    bool USBSetup() override { return false; }
    void SetDeviceManager(cVarlinDeviceManager* manager) { mDeviceManager = manager; }
    cVarlinDeviceManager* GetDeviceManager() const { return mDeviceManager; }
    void AddToUSBManager() { AddToManager(0, 0); }

    cUSBManager* GetUsbManager() const { return mUsbManager; }
    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    ULONG GetMacLow() const { return mMacLow; }
    ULONG GetMacHigh() const { return mMacHigh; }
    UBYTE GetDeviceNumber() const { return mDeviceNumber; }
    bool GetBoardRevision17() const { return mBoardRevision17; }

private:
    cUSBManager* mUsbManager;
    std::string mName;
    cNonVolatileStorageManager* mStorage;
    ULONG mMacLow;
    ULONG mMacHigh;
    UBYTE mDeviceNumber;
    int mUnused;
    bool mBoardRevision17;
    cVarlinDeviceManager* mDeviceManager = nullptr;
};
