#pragma once

#include "KQXCommon/USBDriverBase.h"
#include "StageBox/Core/WordClockOutSelector.h"

#include <atomic>

class cNonVolatileStorageManager;

// Turns the word-clock output choice into its hardware code.
class cWordClockOutSelectorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE PRIORITY = 21;
    static constexpr UBYTE PERIOD = 20;

    cWordClockOutSelectorDriver(cUSBManager* manager, cNonVolatileStorageManager* storage);
    ~cWordClockOutSelectorDriver() override;

    bool USBSetup() override;

    void SetWordClkOutConfigByte(eWordClockOut output);

    cWordClockOutSelector* GetSelector() const { return mSelector; }
    UBYTE GetHardwareCode() const { return mHardwareCode; }
    bool IsUpdatePending() const { return mUpdatePending; }

private:
    std::atomic<bool> mUpdatePending{false};
    std::atomic<UBYTE> mHardwareCode{0};
    cWordClockOutSelector* mSelector = nullptr;
};
