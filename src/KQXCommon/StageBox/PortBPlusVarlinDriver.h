#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/VarlinDriverBase.h"

class cNonVolatileStorageManager;
class cPortBPlusManager;
class cUSBManager;

// The expander link of a port-B option card.
class cPortBPlusVarlinDriver : public cVarlinDriverBase
{
public:
    cPortBPlusVarlinDriver(cUSBManager* usbManager, const char* name, cNonVolatileStorageManager* storage, UBYTE deviceNumber, UBYTE slot, UWORD firstValue, UWORD secondValue, bool cardFlag);
    ~cPortBPlusVarlinDriver() override;

    bool USBSetup() override { return false; }
    void SetPortBManager(cPortBPlusManager* manager) { mPortBManager = manager; }
    void AddToUSBManager() { AddToManager(0, 0); }

    UBYTE GetDeviceNumber() const { return mDeviceNumber; }
    UBYTE GetSlot() const { return mSlot; }
    UWORD GetFirstValue() const { return mFirstValue; }
    UWORD GetSecondValue() const { return mSecondValue; }
    bool GetCardFlag() const { return mCardFlag; }

private:
    UBYTE mDeviceNumber;
    UBYTE mSlot;
    UWORD mFirstValue;
    UWORD mSecondValue;
    bool mCardFlag;
    cPortBPlusManager* mPortBManager = nullptr;
};
