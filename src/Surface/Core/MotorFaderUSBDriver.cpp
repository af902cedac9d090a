#include "Surface/Core/MotorFaderUSBDriver.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "Surface/Core/MotorFaderDriver.h"

#include <cstdio>
#include <cstring>

constexpr UBYTE cMotorFaderUSBDriver::DEFAULT_RECORD[RECORD_SIZE];

namespace
{
// Guards are copied byte-wise: blocks of the surface memory need not be aligned.
UWORD ReadGuard(const UBYTE* at)
{
    UWORD value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}
void WriteGuard(UBYTE* at, UWORD value)
{
    std::memcpy(at, &value, sizeof value);
}

// The stored byte of each calibration point, and the nominal level that goes beside it.
constexpr int kPointByte[cMotorFaderUSBDriver::CALIBRATION_POINTS] = {0, 1, 3, 5, 7};
constexpr UBYTE kPointNominal[cMotorFaderUSBDriver::CALIBRATION_POINTS] = {0, 196, 124, 62, 0};
} // namespace

cMotorFaderUSBDriver::cMotorFaderUSBDriver(const cSurfaceHardwareDiscoveryBase& discovery, cUSBManager* manager,
                                           cNonVolatileStorageManager* storage, UBYTE bank)
    : cUSBDriverBase(manager)
{
    const eBank theBank = static_cast<eBank>(bank);
    const UBYTE strips = discovery.GetNumberOfStripsInBank(theBank);
    mFaderCount = strips < MAXIMUM_FADERS ? strips : MAXIMUM_FADERS;

    if (storage != nullptr)
    {
        mStartGuard = static_cast<UBYTE*>(storage->AllocateBBSRAM(2, "Motor fader calibration start guard"));
        mRecords = static_cast<UBYTE*>(storage->AllocateBBSRAM(MAXIMUM_FADERS * RECORD_SIZE, "Motor fader calibration"));
        mEndGuard = static_cast<UBYTE*>(storage->AllocateBBSRAM(2, "Motor fader calibration end guard"));
    }
    if (mStartGuard == nullptr || mRecords == nullptr || mEndGuard == nullptr)
    {
        mStartGuard = mLocalBlock;
        mRecords = mLocalBlock + 2;
        mEndGuard = mLocalBlock + 2 + MAXIMUM_FADERS * RECORD_SIZE;
    }
    if (ReadGuard(mStartGuard) != START_GUARD || ReadGuard(mEndGuard) != END_GUARD)
    {
        for (UBYTE fader = 0; fader < mFaderCount; ++fader)
            std::memcpy(mRecords + fader * RECORD_SIZE, DEFAULT_RECORD, RECORD_SIZE);
        WriteGuard(mStartGuard, START_GUARD);
        WriteGuard(mEndGuard, END_GUARD);
    }

    mFaderDrivers = new cMotorFaderDriver*[mFaderCount > 0 ? mFaderCount : 1]();
    const UBYTE first = discovery.GetFirstStripInBank(theBank);
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        char name[48];
        std::snprintf(name, sizeof name, "Control Surface Motor Fader %02d", first + fader + 1);
        mFaderDrivers[fader] = new cMotorFaderDriver(name, this, fader);
    }
    for (auto& record : mWorkingRecords)
        std::memcpy(record, DEFAULT_RECORD, RECORD_SIZE);
    AddToManager(PRIORITY, PERIOD);
}

cMotorFaderUSBDriver::~cMotorFaderUSBDriver()
{
    RemoveFromManager();
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
        delete mFaderDrivers[fader];
    delete[] mFaderDrivers;
}

cMotorFaderDriver* cMotorFaderUSBDriver::GetFaderDriver(UBYTE fader) const
{
    return fader < mFaderCount ? mFaderDrivers[fader] : nullptr;
}

void cMotorFaderUSBDriver::SetBit(UBYTE* mask, UBYTE fader, bool on)
{
    const UBYTE bit = static_cast<UBYTE>(1u << (fader % 8));
    mask[fader / 8] = static_cast<UBYTE>(on ? (mask[fader / 8] | bit) : (mask[fader / 8] & ~bit));
}

ULONG cMotorFaderUSBDriver::MaskValue(const UBYTE* mask)
{
    return static_cast<ULONG>(mask[0]) | (static_cast<ULONG>(mask[1]) << 8) | (static_cast<ULONG>(mask[2]) << 16)
         | (static_cast<ULONG>(mask[3]) << 24);
}

UBYTE cMotorFaderUSBDriver::GetFaderLevel(UBYTE fader) const
{
    if (fader >= mFaderCount)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mFaderLevels[fader];
}

void cMotorFaderUSBDriver::SetFaderLevel(UBYTE fader, UBYTE level)
{
    if (fader >= mFaderCount)
        return;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mFaderLevels[fader] = level;
    SetBit(mMoveMask, fader, true);
    SetBit(mTransferMask, fader, false);
}

void cMotorFaderUSBDriver::SetCalibrationLevel(UBYTE fader, UBYTE level)
{
    if (fader >= mFaderCount)
        return;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mCalibrationLevels[fader] = level;
    SetBit(mCalibrationMoveMask, fader, true);
}

UBYTE cMotorFaderUSBDriver::GetCalibrationLevel(UBYTE fader) const
{
    if (fader >= mFaderCount)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mCalibrationLevels[fader];
}

void cMotorFaderUSBDriver::StartCalibration()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mCalibrationMode = true;
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        UBYTE* stored = mRecords + fader * RECORD_SIZE;
        std::memcpy(mWorkingRecords[fader], stored, RECORD_SIZE);
        std::memcpy(stored, DEFAULT_RECORD, RECORD_SIZE);
        // Back to where the top point was last found.
        SetCalibrationLevel(fader, mWorkingRecords[fader][0]);
    }
}

void cMotorFaderUSBDriver::CaptureCalibrationPoint(UBYTE point)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        if (point >= CALIBRATION_POINTS)
            continue;
        UBYTE* stored = mRecords + fader * RECORD_SIZE;
        stored[kPointByte[point]] = mCalibrationLevels[fader];
        if (point >= 1 && point <= 3)
            stored[kPointByte[point] + 1] = kPointNominal[point];
        // On to where the next point was last found.
        if (point < CALIBRATION_POINTS - 1)
            SetCalibrationLevel(fader, mWorkingRecords[fader][kPointByte[point + 1]]);
    }
}

void cMotorFaderUSBDriver::RestoreCalibration()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
        std::memcpy(mRecords + fader * RECORD_SIZE, mWorkingRecords[fader], RECORD_SIZE);
}

void cMotorFaderUSBDriver::EndCalibration()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mCalibrationMode = false;
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
        SetFaderLevel(fader, mFaderLevels[fader]);
}

bool cMotorFaderUSBDriver::IsCalibrating() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mCalibrationMode;
}

void cMotorFaderUSBDriver::SetSurfaceLocked(bool locked)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mSurfaceLocked = locked;
    // Unlocked, every fader goes back to its stored level with the next transfer.
    if (!locked)
        std::memset(mMoveMask, 0xFF, sizeof mMoveMask);
}

bool cMotorFaderUSBDriver::USBSetup()
{
    if (!IsRequested())
        return false;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mSurfaceLocked)
        return false;
    SetRequest(false);
    std::memcpy(mTransferMask, mCalibrationMode ? mCalibrationMoveMask : mMoveMask, sizeof mTransferMask);
    return true;
}

ULONG cMotorFaderUSBDriver::GetMoveMask() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return MaskValue(mMoveMask);
}

ULONG cMotorFaderUSBDriver::GetCalibrationMoveMask() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return MaskValue(mCalibrationMoveMask);
}

ULONG cMotorFaderUSBDriver::GetTransferMask() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return MaskValue(mTransferMask);
}

const UBYTE* cMotorFaderUSBDriver::GetCalibrationRecord(UBYTE fader) const
{
    return fader < mFaderCount ? mRecords + fader * RECORD_SIZE : nullptr;
}
