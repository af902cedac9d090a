#pragma once

#include "KQXCommon/USBDriverBase.h"
#include "StageBox/Core/ClockSourceSelector.h"

#include <atomic>

class cNonVolatileStorageManager;
class cPLLStatusDriver;

// Turns the clock source into the rack's sync-source pins and watches the PLL lock.
class cClockSourceSelectorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE PRIORITY = 21;
    static constexpr UBYTE PERIOD = 25;
    static constexpr UBYTE PIN_SYNC_0 = 88;
    static constexpr UBYTE PIN_SYNC_1 = 89;
    static constexpr UBYTE PIN_SYNC_2 = 90;
    static constexpr UBYTE PIN_PLL_LOCKED = 32;
    static constexpr UBYTE PLL_LOCKED = 3;

    cClockSourceSelectorDriver(cUSBManager* manager, cNonVolatileStorageManager* storage);
    ~cClockSourceSelectorDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    void SetClkConfigByte(eClockSource source);

    cClockSourceSelector* GetSelector() const { return mSelector; }
    cPLLStatusDriver* GetPLLStatusDriver() const { return mPLLStatusDriver; }
    eStageBoxSyncSource GetSyncSource() const { return mSyncSource; }
    UBYTE GetPLLStatus() const { return mPLLStatus; }
    bool IsPLLCheckOff() const { return mNoPLLCheck; }

private:
    std::atomic<bool> mConfigurationChanged{false};
    std::atomic<bool> mPLLQueryPending{false};
    std::atomic<UBYTE> mPLLStatus{0};
    std::atomic<bool> mNoPLLCheck{true};
    std::atomic<eStageBoxSyncSource> mSyncSource{STAGEBOX_SYNC_SOURCE_INTERNAL};
    cClockSourceSelector* mSelector = nullptr;
    cPLLStatusDriver* mPLLStatusDriver = nullptr;
};
