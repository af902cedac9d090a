#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/GraphicEQUnit.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;

// Owns a mix channel's cGraphicEQUnit and writes it to the mix processor: five words per band
// from the coefficient base, and the gains of the direct path and the EQ path, of which
// exactly one is open.
class cGraphicEQDriver : public cProcessingDriver<cGraphicEQUnit>
{
public:
    cGraphicEQDriver(const char* name, cFPGAAudioProc* fpga, UWORD coefficientBase, UWORD directGainAddress,
                     UWORD eqGainAddress, cNonVolatileStorageManager* storage, bool forceDefaults);

    // Band words in the unit's order: b0, b1, b2, -a1, -a2.
    void WriteBand(UBYTE band, const ULONG words[cGraphicEQUnit::WORDS]);
    void ApplyBypassGains(bool bypassed);
    void SetEQPathMute(bool muted);
    // take: the unit keeps its state aside while the hardware drivers are suspended;
    // otherwise it takes it back.
    void Snapshot(bool take);

    cGraphicEQUnit* GetUnit() const { return Object(); }

private:
    cFPGAAudioProc* mFPGA;
    UWORD mCoefficientBase;
    UWORD mDirectGainAddress;
    UWORD mEQGainAddress;
};
