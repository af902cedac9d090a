#pragma once

#include "JXNet/Core/JXTypes.h"

class cUSBDriverDSP;

// One 24-bit audio DSP chip: its X, Y and P memories reached through its bus driver's ring.
class cDSPM5637x
{
public:
    enum : ULONG
    {
        WRITE_X = 0x500000,
        WRITE_Y = 0x100000,
        WRITE_P = 0x180000,
        READ_X = 0x700000,
        READ_Y = 0x300000,
        READ_P = 0x380000,
    };
    static constexpr ULONG MAXIMUM_ADDRESS = 0xFFFF;

    cDSPM5637x(cUSBDriverDSP* driver, UBYTE ring);

    void WriteULONGXMem(ULONG address, ULONG value);
    void WriteULONGYMem(ULONG address, ULONG value);
    void WriteULONGPMem(ULONG address, ULONG value);
    void WriteXMemBlock(const ULONG* values, UWORD start, UWORD count);
    void WriteYMemBlock(const ULONG* values, UWORD start, UWORD count);
    void WritePMemBlock(const ULONG* values, UWORD start, UWORD count);
    ULONG ReadULONGXMem(UWORD address);
    ULONG ReadULONGYMem(UWORD address);
    ULONG ReadULONGPMem(UWORD address);

    cUSBDriverDSP* GetDriver() const { return mDriver; }
    UBYTE GetRing() const { return mRing; }

private:
    ULONG Read(ULONG command);

    cUSBDriverDSP* mDriver;
    UBYTE mRing;
};
