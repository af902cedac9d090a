#include "StageBox/Core/Processing/GateDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/FPGAInputProc.h"

namespace
{
// A gain below the threshold, saturated rather than wrapped so that a very low threshold
// never turns into a high one.
GAIN Below(GAIN gain, int offset)
{
    const int value = static_cast<int>(gain) - offset;
    return static_cast<GAIN>(value < -32768 ? -32768 : value);
}
} // namespace

cGateDriver::cGateDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                         const sFPGAGateMap* addresses)
    : mFPGA(fpga), mAddresses(addresses)
{
    mAudioObject = new cGate(this, name, storage);
}

void cGateDriver::Write(eSlot slot, ULONG value)
{
    if (mFPGA != nullptr && mAddresses != nullptr)
        mFPGA->WriteCoeff(mAddresses->mEntries[slot], value);
}

void cGateDriver::Threshold(GAIN threshold)
{
    Write(SLOT_OPEN_THRESHOLD, static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(Below(threshold, OPEN_OFFSET), 0, 0)));
    Write(SLOT_CLOSE_THRESHOLD, static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(Below(threshold, CLOSE_OFFSET), 0, 0)));
}

void cGateDriver::ChangeDepth(eGateType type, GAIN depth)
{
    const int negated = -static_cast<int>(depth);
    const ULONG b = static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(static_cast<GAIN>(negated > 32767 ? 32767 : negated), 0, 0));
    switch (type)
    {
    case GATE_TYPE_GATE:
        Write(SLOT_DEPTH_A, cGate::UNITY);
        Write(SLOT_DEPTH_B, b);
        break;
    case GATE_TYPE_DUCKER:
        Write(SLOT_DEPTH_A, b);
        Write(SLOT_DEPTH_B, cGate::UNITY);
        break;
    default:
        LogError(JX_HERE, "Unhandled Tpye: %d", static_cast<int>(type));
        break;
    }
}
