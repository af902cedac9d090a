#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <atomic>

// Drives the LEDs of the high-speed audio link and polls its status, alternately.
class cMixFPGAHSLinkStatusDriver : public cUSBDriverBase
{
public:
    enum eStep : UBYTE
    {
        STEP_WRITE_LEDS = 0,
        STEP_POLL_STATUS = 1,
    };

    explicit cMixFPGAHSLinkStatusDriver(cUSBManager* manager);
    ~cMixFPGAHSLinkStatusDriver() override;

    void SetLinkLEDs(UBYTE value);

    // Nothing is asked of a device that is not there; with one, each period carries the
    // step's frame.
    bool USBSetup() override;
    void USBReturn() override;

    bool SetLEDMask();
    bool ReadStatus();

    UBYTE GetLEDMask() const { return mLEDMask; }
    UBYTE GetStep() const { return mStep; }
    bool IsLEDUpdatePending() const { return mLEDUpdatePending; }

private:
    std::atomic<UBYTE> mStep{STEP_POLL_STATUS};
    std::atomic<bool> mLEDUpdatePending{false};
    std::atomic<UBYTE> mLEDMask{7};
};
