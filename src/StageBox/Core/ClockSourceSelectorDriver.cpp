#include "StageBox/Core/ClockSourceSelectorDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/PLLStatusDriver.h"

namespace
{
struct sClockMapping
{
    eStageBoxSyncSource mSyncSource;
    bool mPins[3]; // 88, 89, 90
};

// By eClockSource 0 to 13.
constexpr sClockMapping kMappings[14] = {
    {static_cast<eStageBoxSyncSource>(0), {false, false, false}},
    {static_cast<eStageBoxSyncSource>(1), {false, false, false}},
    {static_cast<eStageBoxSyncSource>(2), {true, false, false}},
    {static_cast<eStageBoxSyncSource>(3), {false, true, false}},
    {static_cast<eStageBoxSyncSource>(5), {false, false, true}},
    {static_cast<eStageBoxSyncSource>(6), {false, false, true}},
    {static_cast<eStageBoxSyncSource>(7), {false, false, true}},
    {static_cast<eStageBoxSyncSource>(8), {false, false, true}},
    {static_cast<eStageBoxSyncSource>(9), {true, false, true}},
    {static_cast<eStageBoxSyncSource>(4), {true, true, false}},
    {static_cast<eStageBoxSyncSource>(4), {true, true, false}},
    {static_cast<eStageBoxSyncSource>(4), {true, true, false}},
    {static_cast<eStageBoxSyncSource>(4), {true, true, false}},
    {static_cast<eStageBoxSyncSource>(4), {true, true, false}},
};

constexpr UBYTE kPLLQuery[3] = {0x00, 0x03, 0x0E};
} // namespace

cClockSourceSelectorDriver::cClockSourceSelectorDriver(cUSBManager* manager, cNonVolatileStorageManager* storage)
    : cUSBDriverBase(manager)
{
    mSelector = new cClockSourceSelector(this, storage);
    mPLLStatusDriver = new cPLLStatusDriver(this);
    AddToManager(PRIORITY, PERIOD);
}

cClockSourceSelectorDriver::~cClockSourceSelectorDriver()
{
    delete mPLLStatusDriver;
    delete mSelector;
    RemoveFromManager();
}

void cClockSourceSelectorDriver::SetClkConfigByte(eClockSource source)
{
    int index = source;
    if (index < CLOCK_SOURCE_INTERNAL || index > CLOCK_SOURCE_LAST)
    {
        LogError(JX_HERE, "Invalid eClockSource");
        index = CLOCK_SOURCE_INTERNAL;
    }
    const sClockMapping& mapping = kMappings[index];
    if (mUSBManager != nullptr)
    {
        mUSBManager->USBSetPortPin(PIN_SYNC_0, mapping.mPins[0]);
        mUSBManager->USBSetPortPin(PIN_SYNC_1, mapping.mPins[1]);
        mUSBManager->USBSetPortPin(PIN_SYNC_2, mapping.mPins[2]);
    }
    mSyncSource = mapping.mSyncSource;
    // The internal clock has no PLL to lock: it counts as locked.
    mNoPLLCheck = mapping.mSyncSource == STAGEBOX_SYNC_SOURCE_INTERNAL;
    if (mNoPLLCheck)
        mPLLStatus = PLL_LOCKED;
    mConfigurationChanged = true;
}

bool cClockSourceSelectorDriver::USBSetup()
{
    if (mConfigurationChanged.exchange(false))
        return true;
    if (!IsRequested())
        return false;
    SetRequest(false);
    if (mUSBManager == nullptr)
        return false;
    if (mNoPLLCheck)
    {
        mUSBManager->USBSetPortPin(PIN_PLL_LOCKED, true);
        return false;
    }
    mPLLQueryPending = true;
    mUSBManager->WriteToDevice(kPLLQuery, sizeof kPLLQuery, "Error Tx File");
    return true;
}

void cClockSourceSelectorDriver::USBReturn()
{
    if (!mPLLQueryPending.exchange(false) || mUSBManager == nullptr)
        return;
    UBYTE status = 0;
    mUSBManager->ReadFromDevice(&status, 1);
    mPLLStatus = status;
    mUSBManager->USBSetPortPin(PIN_PLL_LOCKED, status == PLL_LOCKED);
}
