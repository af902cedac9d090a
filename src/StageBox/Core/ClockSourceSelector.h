#pragma once

#include "StageBox/Core/ClockSelectorBase.h"

class cClockSourceSelectorDriver;

// Where the rack's audio clock comes from.
enum eClockSource : int
{
    CLOCK_SOURCE_INTERNAL = 0,
    CLOCK_SOURCE_LAST = 13,
};

// The rack's sync source as the hardware knows it, 0 to 9.
enum eStageBoxSyncSource : int
{
    STAGEBOX_SYNC_SOURCE_INTERNAL = 0,
    STAGEBOX_SYNC_SOURCE_LAST = 9,
};

// "Audio Clock Source".
class cClockSourceSelector : public cClockSelectorBase
{
public:
    static constexpr UWORD START_MARKER = 0x5A39;
    static constexpr UWORD END_MARKER = 0xBB0D;

    cClockSourceSelector(cClockSourceSelectorDriver* driver, cNonVolatileStorageManager* storage);
    ~cClockSourceSelector() override;

protected:
    void ApplyValue(UBYTE value) override;

private:
    cClockSourceSelectorDriver* mDriver;
};
