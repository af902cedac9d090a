#pragma once

#include "StageBox/Core/ClockSelectorBase.h"

class cWordClockOutSelectorDriver;

// What the word-clock output carries, 1 to 3.
enum eWordClockOut : int
{
    WORD_CLOCK_OUT_FIRST = 1,
    WORD_CLOCK_OUT_DEFAULT = 3,
};

// "Word Clock Out".
class cWordClockOutSelector : public cClockSelectorBase
{
public:
    static constexpr UWORD START_MARKER = 0x3669;
    static constexpr UWORD END_MARKER = 0xDC3F;

    cWordClockOutSelector(cWordClockOutSelectorDriver* driver, cNonVolatileStorageManager* storage);
    ~cWordClockOutSelector() override;

protected:
    UBYTE NormaliseRecalledValue(UBYTE value) const override;
    void ApplyValue(UBYTE value) override;

private:
    cWordClockOutSelectorDriver* mDriver;
};
