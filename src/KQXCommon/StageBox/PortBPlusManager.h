#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

class cEthernetSwitchSetup;
class cNonVolatileStorageManager;
class cUSBManager;

// The option cards in the rack's three port-B slots.
class cPortBPlusManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cPortBPlusManager(cUSBManager* usbManager, UBYTE slotCount, UBYTE device0, UBYTE device1, UBYTE device2, UBYTE device3, UBYTE device4, UBYTE device5, UBYTE device6, UBYTE device7, UBYTE device8, UBYTE device9, const char* name, cEthernetSwitchSetup* ethernetSwitchSetup);
    ~cPortBPlusManager() override;

    static constexpr UBYTE NUMBER_OF_SLOTS = 3;
    // The fitted card's id; 0 for an empty slot.
    UBYTE GetCardID(UBYTE slot) const;
    void SetCardID(UBYTE slot, UBYTE id);
    UBYTE* GetStatusByte() { return &mStatus; }
    void SetupCardStorage(cNonVolatileStorageManager* storage) { (void)storage; }
    // Cards of a unit that has no card discovery of its own: a setting's list of hex card
    // ids, one per slot ("3f" or a missing entry: none).
    void ReadCardsFromSetting(const char* key);
    // The slots' port pin (the last device number) low, as at power-up.
    void DrivePortPinLow();
    void SetCardSceneSafe(UBYTE slot, bool safe);
    bool IsCardSceneSafe(UBYTE slot) const { return slot < NUMBER_OF_SLOTS && mCardSceneSafe[slot]; }

    cUSBManager* GetUsbManager() const { return mUsbManager; }
    UBYTE GetSlots() const { return mSlots; }
    const char* GetName() const { return mName.c_str(); }
    cEthernetSwitchSetup* GetEthernetSwitchSetup() const { return mEthernetSwitchSetup; }

private:
    cUSBManager* mUsbManager;
    UBYTE mSlots;
    UBYTE mDevice0;
    UBYTE mDevice1;
    UBYTE mDevice2;
    UBYTE mDevice3;
    UBYTE mDevice4;
    UBYTE mDevice5;
    UBYTE mDevice6;
    UBYTE mDevice7;
    UBYTE mDevice8;
    UBYTE mDevice9;
    std::string mName;
    cEthernetSwitchSetup* mEthernetSwitchSetup;
    UBYTE mCardIDs[NUMBER_OF_SLOTS] = {};
    UBYTE mStatus = 0;
    bool mCardSceneSafe[NUMBER_OF_SLOTS] = {};
};
