#pragma once

#include "StageBox/Core/Processing/DelayDriver.h"

class cDSPM5637x;

// Delay of one side of a PAFL bus: two delay lines of MAXIMUM_LINE samples in cascade in
// the bus's monitor DSP, and a gain that mutes the side while the delay changes.
class cPFLDelayDriver : public cDelayDriver
{
public:
    static constexpr UWORD MAXIMUM_LINE = 8190;
    // What the two lines hold together with their one-sample minimum each.
    static constexpr UWORD MAXIMUM_DELAY = 16380;
    static constexpr ULONG FIRST_LINE_ADDRESS = 4176;
    static constexpr ULONG SECOND_LINE_ADDRESS = 4178;
    static constexpr ULONG MUTE_ADDRESS = 2218;
    static constexpr ULONG UNITY = 0x7FFFFF;

    // side: 0 left, 1 right.
    cPFLDelayDriver(const char* name, int channel, UBYTE side, cDSPM5637x* dsp, cNonVolatileStorageManager* storage);

    void Mute(GAIN gain) override;
    void Unmute() override;
    void SetDelay(UWORD samples) override;

    UBYTE GetSide() const { return mSecond; }
    cDSPM5637x* GetDsp() const { return mDsp; }

private:
    cDSPM5637x* mDsp;
};
