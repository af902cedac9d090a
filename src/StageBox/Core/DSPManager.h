#pragma once

#include "KQXCommon/USBDriverBase.h"

class cDSPM5637x;
class cDspDiagnosticManager;
class cUSBDriverDSP;

// Owns the rack's ten audio DSPs: boot-loads them, writes their initial memory, checks
// that each answers and hands them to the engine.
class cDSPManager : public cUSBDriverBase
{
public:
    static constexpr UBYTE MONITOR_DSPS = 2;
    static constexpr UBYTE FX_DSPS = 8;
    static constexpr UBYTE FX_BUSES = 4;
    static constexpr UWORD BOOT_PROGRAM_WORDS = 4096;
    static constexpr UWORD IMAGE_WORDS = 128;
    static constexpr ULONG STATUS_OK = 0;
    static constexpr ULONG STATUS_DSP_FAILED = 13;
    static constexpr ULONG CHECK_ADDRESS = 92;
    static constexpr ULONG CHECK_VALUE = 57;

    explicit cDSPManager(cUSBManager* manager);
    ~cDSPManager() override;

    bool USBSetup() override { return false; }

    cDSPM5637x* GetMonitorDSP(UBYTE n);
    cDSPM5637x* GetFxDSP(UBYTE n);

    ULONG GetStatus() const { return mStatus; }
    cDspDiagnosticManager* GetDiagnosticManager() const { return mDiagnosticManager; }
    cUSBDriverDSP* GetMonitorBusDriver() const { return mMonitorBusDriver; }
    cUSBDriverDSP* GetFxBusDriver(UBYTE n) const { return n < FX_BUSES ? mFxBusDrivers[n] : nullptr; }

private:
    void ProgramDSPs();
    void ProgramDSPsTranaction();
    void InitialiseMonitorDSP(UBYTE n);
    void InitialiseFxDSP(UBYTE n);
    bool CheckDSPs();

    cUSBDriverDSP* mMonitorBusDriver = nullptr;
    cDSPM5637x* mMonitorDSPs[MONITOR_DSPS] = {};
    cUSBDriverDSP* mFxBusDrivers[FX_BUSES] = {};
    cDSPM5637x* mFxDSPs[FX_DSPS] = {};
    ULONG mStatus = STATUS_OK;
    cDspDiagnosticManager* mDiagnosticManager = nullptr;

    bool mCountWordSent = false;
    bool mStartWordSent = false;
    UWORD mBootLine = 0;
};
