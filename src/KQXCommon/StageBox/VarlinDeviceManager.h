#pragma once

#include "JXNet/Core/JXTypes.h"

class cPortBPlusManager;
class cUSBDriverBase;

// The expanders on one expander link.
class cVarlinDeviceManager
{
public:
    cVarlinDeviceManager(cUSBDriverBase* driver, UBYTE location, UBYTE slot, cPortBPlusManager* portBManager, bool cardFlag);
    virtual ~cVarlinDeviceManager();
    cVarlinDeviceManager(const cVarlinDeviceManager&) = delete;
    cVarlinDeviceManager& operator=(const cVarlinDeviceManager&) = delete;

    static constexpr UBYTE NUMBER_OF_DEVICES = 32;
    // Marks a device for an update; a number past the link's devices is ignored.
    void RequestDeviceUpdate(UBYTE device) { if (device < NUMBER_OF_DEVICES) mUpdateRequested[device] = true; }
    bool IsDeviceUpdateRequested(UBYTE device) const { return device < NUMBER_OF_DEVICES && mUpdateRequested[device]; }

    cUSBDriverBase* GetDriver() const { return mDriver; }
    UBYTE GetLocation() const { return mLocation; }
    UBYTE GetSlot() const { return mSlot; }
    cPortBPlusManager* GetPortBManager() const { return mPortBManager; }
    bool GetCardFlag() const { return mCardFlag; }

private:
    cUSBDriverBase* mDriver;
    UBYTE mLocation;
    UBYTE mSlot;
    cPortBPlusManager* mPortBManager;
    bool mCardFlag;
    bool mUpdateRequested[NUMBER_OF_DEVICES] = {};
};
