#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <mutex>

class cMotorFaderDriver;
class cNonVolatileStorageManager;
class cSurfaceHardwareDiscoveryBase;

// The motor board of one fader bank: every fader's level, which faders must be driven to it,
// and each fader's five-point calibration, kept in the surface memory. Without a device only
// the state is kept; no transfer takes place.
class cMotorFaderUSBDriver : public cUSBDriverBase
{
public:
    static constexpr int MAXIMUM_FADERS = 32;
    static constexpr int RECORD_SIZE = 8;
    static constexpr UWORD START_GUARD = 0x1669;
    static constexpr UWORD END_GUARD = 0x1426;
    static constexpr UBYTE PRIORITY = 32;
    static constexpr UBYTE PERIOD = 1;
    static constexpr int CALIBRATION_POINTS = 5;
    // Top, three intermediate points with their nominal levels, bottom.
    static constexpr UBYTE DEFAULT_RECORD[RECORD_SIZE] = {0xFF, 0xC4, 0xC4, 0x7C, 0x7C, 0x3E, 0x3E, 0x00};

    cMotorFaderUSBDriver(const cSurfaceHardwareDiscoveryBase& discovery, cUSBManager* manager,
                         cNonVolatileStorageManager* storage, UBYTE bank);
    ~cMotorFaderUSBDriver() override;

    UBYTE GetFaderCount() const { return mFaderCount; }
    cMotorFaderDriver* GetFaderDriver(UBYTE fader) const;

    UBYTE GetFaderLevel(UBYTE fader) const;
    void SetFaderLevel(UBYTE fader, UBYTE level);
    void SetCalibrationLevel(UBYTE fader, UBYTE level);
    UBYTE GetCalibrationLevel(UBYTE fader) const;

    void StartCalibration();
    void CaptureCalibrationPoint(UBYTE point);
    void RestoreCalibration();
    void EndCalibration();
    bool IsCalibrating() const;

    void SetSurfaceLocked(bool locked);

    bool USBSetup() override;
    void USBReturn() override {}

    // Fader f is bit f mod 8 of byte f / 8.
    ULONG GetMoveMask() const;
    ULONG GetCalibrationMoveMask() const;
    ULONG GetTransferMask() const;
    // A fader's stored calibration record (8 bytes), null beyond the count.
    const UBYTE* GetCalibrationRecord(UBYTE fader) const;

private:
    static void SetBit(UBYTE* mask, UBYTE fader, bool on);
    static ULONG MaskValue(const UBYTE* mask);

    mutable std::recursive_mutex mMutex;
    UBYTE mFaderCount;
    cMotorFaderDriver** mFaderDrivers = nullptr;
    UBYTE mFaderLevels[MAXIMUM_FADERS] = {};
    UBYTE mCalibrationLevels[MAXIMUM_FADERS] = {};
    UBYTE mMoveMask[MAXIMUM_FADERS / 8] = {};
    UBYTE mCalibrationMoveMask[MAXIMUM_FADERS / 8] = {};
    UBYTE mTransferMask[MAXIMUM_FADERS / 8] = {};
    UBYTE* mStartGuard = nullptr;
    UBYTE* mRecords = nullptr;
    UBYTE* mEndGuard = nullptr;
    UBYTE mLocalBlock[2 + MAXIMUM_FADERS * RECORD_SIZE + 2] = {};
    UBYTE mWorkingRecords[MAXIMUM_FADERS][RECORD_SIZE];
    bool mCalibrationMode = false;
    // Motor control settings the board takes; nothing here reads them.
    ULONG mMotorControl[4] = {220, 4, 30, 2};
    bool mSurfaceLocked = false;
};
