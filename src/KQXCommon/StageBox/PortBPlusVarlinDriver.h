#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/USBDriverBase.h"
#include <string>

class cNonVolatileStorageManager;
class cPortBPlusManager;
class cUSBManager;
class cVarlinDeviceManager;

// The expander link of a port-B option card.
class cPortBPlusVarlinDriver : public cUSBDriverBase
{
public:
    cPortBPlusVarlinDriver(cUSBManager* usbManager, const char* name, cNonVolatileStorageManager* storage, UBYTE deviceNumber, UBYTE slot, UWORD firstValue, UWORD secondValue, bool cardFlag);
    ~cPortBPlusVarlinDriver() override;

    bool USBSetup() override { return false; }
    void SetDeviceManager(cVarlinDeviceManager* manager) { mDeviceManager = manager; }
    cVarlinDeviceManager* GetDeviceManager() const { return mDeviceManager; }
    void SetPortBManager(cPortBPlusManager* manager) { mPortBManager = manager; }
    void AddToUSBManager() { AddToManager(0, 0); }

    cUSBManager* GetUsbManager() const { return mUsbManager; }
    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    UBYTE GetDeviceNumber() const { return mDeviceNumber; }
    UBYTE GetSlot() const { return mSlot; }
    UWORD GetFirstValue() const { return mFirstValue; }
    UWORD GetSecondValue() const { return mSecondValue; }
    bool GetCardFlag() const { return mCardFlag; }

private:
    cUSBManager* mUsbManager;
    std::string mName;
    cNonVolatileStorageManager* mStorage;
    UBYTE mDeviceNumber;
    UBYTE mSlot;
    UWORD mFirstValue;
    UWORD mSecondValue;
    bool mCardFlag;
    cVarlinDeviceManager* mDeviceManager = nullptr;
    cPortBPlusManager* mPortBManager = nullptr;
};
