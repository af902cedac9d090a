#pragma once

#include "StageBox/Core/FPGAAudioProc.h"

#include <vector>

// Addresses of one dynamics unit: 26 filter-block starts, the unit's base, then its
// single coefficients.
struct sFPGADynamicsUnitMap
{
    static constexpr int ENTRIES = 143;
    UWORD mEntries[ENTRIES];
};

// The FPGA's dynamics processor: 64 dynamics units of 256 words each.
class cFPGADynProc : public cFPGAAudioProc
{
public:
    static constexpr UBYTE UNITS = 64;
    static constexpr UWORD UNIT_WORDS = 256;

    explicit cFPGADynProc(cUSBDriverFDSP* driver);
    ~cFPGADynProc() override;

    // The dynamics units write through their maps only.
    void WriteChannelCoeff(UWORD, ULONG) override {}
    void SetChannelFlag(UBYTE channel, UBYTE bit, bool on) override;
    void WriteLogTable() override;

    const sFPGADynamicsUnitMap* GetUnitMap(UBYTE unit) const;

    static ULONG GetTapAddress(UWORD unit);
    static UWORD GetListenBusFirstRegister(UBYTE bus) { return static_cast<UWORD>(bus + 24); }
    static UWORD GetListenBusSecondRegister(UBYTE bus) { return static_cast<UWORD>(bus + 28); }

private:
    std::vector<sFPGADynamicsUnitMap> mUnitMaps;
};
