#include "StageBox/Core/FPGADynProc.h"

namespace
{
struct sRegister
{
    UWORD mRegister;
    ULONG mValue;
};
} // namespace

cFPGADynProc::cFPGADynProc(cUSBDriverFDSP* driver) : cFPGAAudioProc(driver, FPGA_DYNAMICS_PROCESSOR), mUnitMaps(UNITS)
{
    CreateFlagMasks(UNITS);
    for (UWORD u = 0; u < UNITS; ++u)
    {
        const UWORD block = static_cast<UWORD>(u * UNIT_WORDS);
        UWORD* e = mUnitMaps[u].mEntries;
        int n = 0;
        for (int k = 0; k < 12; ++k)
            e[n++] = static_cast<UWORD>(block + 104 + 5 * k);
        for (UWORD offset : {165, 170, 175, 180})
            e[n++] = static_cast<UWORD>(block + offset);
        for (int k = 0; k < 10; ++k)
            e[n++] = static_cast<UWORD>(block + 197 + 5 * k);
        e[n++] = block;
        for (int offset = 1; offset <= 103; ++offset)
            e[n++] = static_cast<UWORD>(block + offset);
        for (int offset = 189; offset <= 196; ++offset)
            e[n++] = static_cast<UWORD>(block + offset);
        for (UWORD offset : {164, 185, 188, 187, 186})
            e[n++] = static_cast<UWORD>(block + offset);
    }

    LoadProgram();

    // Register 12 differs by one from the other processors' value.
    static const sRegister kRegisters[] = {
        {0, 0x10000000},  {3, 0x08000000},  {4, 0x02000000},  {1, 0xF0000000},  {2, 0},          {11, 16},
        {5, 0x04000000},  {6, 0x40000000},  {9, 0x0FEAB8DD},  {17, 0x13FF},     {22, 0x008E38E0}, {23, 0x0F71C720},
        {10, 0x84A},      {12, 0xFFE4BDA7}, {13, 0x0439AB40}, {14, 0xFD156540}, {15, 0x00E0A540}, {18, 0x0FFFEF40},
        {19, 0x0FFBB960}, {20, 0x07D3ED00}, {21, 0x02162860}, {16, 0xFB651392}, {7, 16},          {8, 48}};
    for (const sRegister& r : kRegisters)
        WriteOffsetCoeff(r.mRegister, r.mValue);
    WriteLogTable();
}

cFPGADynProc::~cFPGADynProc() = default;

void cFPGADynProc::SetChannelFlag(UBYTE channel, UBYTE bit, bool on)
{
    UpdateChannelFlag(channel, bit, on);
}

void cFPGADynProc::WriteLogTable()
{
    WriteLogTableEntries();
}

const sFPGADynamicsUnitMap* cFPGADynProc::GetUnitMap(UBYTE unit) const
{
    return CheckChannel(unit, UNITS, "GetUnitMap") ? &mUnitMaps[unit] : nullptr;
}

ULONG cFPGADynProc::GetTapAddress(UWORD unit)
{
    return (static_cast<ULONG>(unit >> 8) << 19) | (static_cast<ULONG>(unit & 0xFF) << 8);
}
