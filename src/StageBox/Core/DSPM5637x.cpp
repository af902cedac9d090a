#include "StageBox/Core/DSPM5637x.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/USBDriverDSP.h"

cDSPM5637x::cDSPM5637x(cUSBDriverDSP* driver, UBYTE ring) : mDriver(driver), mRing(ring)
{
}

void cDSPM5637x::WriteULONGXMem(ULONG address, ULONG value)
{
    if (address > MAXIMUM_ADDRESS)
    {
        LogError(JX_HERE, "XMem - Address out-of-range, %X", static_cast<unsigned>(address));
        return;
    }
    if (mDriver != nullptr)
        mDriver->QueueCommand(address | WRITE_X, value, mRing);
}

void cDSPM5637x::WriteULONGYMem(ULONG address, ULONG value)
{
    if (address > MAXIMUM_ADDRESS)
    {
        LogError(JX_HERE, "YMem - Address out-of-range, %X", static_cast<unsigned>(address));
        return;
    }
    if (mDriver != nullptr)
        mDriver->QueueCommand(address | WRITE_Y, value, mRing);
}

void cDSPM5637x::WriteULONGPMem(ULONG address, ULONG value)
{
    if (address > MAXIMUM_ADDRESS)
    {
        LogError(JX_HERE, "PMem - Address out-of-range, %X", static_cast<unsigned>(address));
        return;
    }
    if (mDriver != nullptr)
        mDriver->QueueCommand(address | WRITE_P, value, mRing);
}

void cDSPM5637x::WriteXMemBlock(const ULONG* values, UWORD start, UWORD count)
{
    for (UWORD i = 0; i < count; ++i)
        WriteULONGXMem(static_cast<ULONG>(start) + i, values[i]);
}

void cDSPM5637x::WriteYMemBlock(const ULONG* values, UWORD start, UWORD count)
{
    for (UWORD i = 0; i < count; ++i)
        WriteULONGYMem(static_cast<ULONG>(start) + i, values[i]);
}

void cDSPM5637x::WritePMemBlock(const ULONG* values, UWORD start, UWORD count)
{
    for (UWORD i = 0; i < count; ++i)
        WriteULONGPMem(static_cast<ULONG>(start) + i, values[i]);
}

ULONG cDSPM5637x::Read(ULONG command)
{
    if (mDriver == nullptr)
        return 0;
    mDriver->QueueCommand(command, 0, mRing);
    // With a device the read is carried out now; without one the last result (0) stands.
    mDriver->ServiceManager();
    return mDriver->GetReadResult(mRing);
}

ULONG cDSPM5637x::ReadULONGXMem(UWORD address)
{
    return Read(address | READ_X);
}

ULONG cDSPM5637x::ReadULONGYMem(UWORD address)
{
    return Read(address | READ_Y);
}

ULONG cDSPM5637x::ReadULONGPMem(UWORD address)
{
    return Read(address | READ_P);
}
