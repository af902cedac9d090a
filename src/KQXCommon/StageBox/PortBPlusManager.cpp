#include "KQXCommon/StageBox/PortBPlusManager.h"

#include "Common/Qt/ProgramSettings.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBManager.h"

#include <QStringList>

namespace
{
constexpr UBYTE kNoCard = 63;
}

cPortBPlusManager::cPortBPlusManager(cUSBManager* usbManager, UBYTE slotCount, UBYTE device0, UBYTE device1, UBYTE device2, UBYTE device3, UBYTE device4, UBYTE device5, UBYTE device6, UBYTE device7, UBYTE device8, UBYTE device9, const char* name, cEthernetSwitchSetup* ethernetSwitchSetup)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mUsbManager(usbManager)
    , mSlots(slotCount)
    , mDevice0(device0)
    , mDevice1(device1)
    , mDevice2(device2)
    , mDevice3(device3)
    , mDevice4(device4)
    , mDevice5(device5)
    , mDevice6(device6)
    , mDevice7(device7)
    , mDevice8(device8)
    , mDevice9(device9)
    , mName(name != nullptr ? name : "")
    , mEthernetSwitchSetup(ethernetSwitchSetup)
{
}

cPortBPlusManager::~cPortBPlusManager()
{
    UnregisterNetworkObject();
}

UBYTE cPortBPlusManager::GetCardID(UBYTE slot) const
{
    if (slot >= NUMBER_OF_SLOTS)
    {
        LogError(JX_HERE, "Invalid SlotNumber");
        return 0;
    }
    return mCardIDs[slot];
}

void cPortBPlusManager::SetCardID(UBYTE slot, UBYTE id)
{
    if (slot < NUMBER_OF_SLOTS)
        mCardIDs[slot] = id;
}

void cPortBPlusManager::ReadCardsFromSetting(const char* key)
{
    const QStringList cards = cProgramSettings().value(key).toStringList();
    for (UBYTE slot = 0; slot < mSlots && slot < NUMBER_OF_SLOTS; ++slot)
    {
        bool ok = false;
        const uint value = slot < cards.count() ? cards.at(slot).toUInt(&ok, 16) : 0;
        mCardIDs[slot] = ok && (value & 0xFF) != kNoCard ? static_cast<UBYTE>(value & 0xFF) : 0;
    }
}

void cPortBPlusManager::DrivePortPinLow()
{
    if (mUsbManager != nullptr)
        mUsbManager->USBSetPortPin(mDevice9, false);
}

void cPortBPlusManager::SetCardSceneSafe(UBYTE slot, bool safe)
{
    if (slot >= NUMBER_OF_SLOTS)
    {
        LogError(JX_HERE, "Invalid SlotNumber");
        return;
    }
    mCardSceneSafe[slot] = safe;
}
