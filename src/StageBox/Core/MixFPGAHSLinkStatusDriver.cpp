#include "StageBox/Core/MixFPGAHSLinkStatusDriver.h"

#include "KQXCommon/USBManager.h"

namespace
{
constexpr UBYTE kPriority = 21;
constexpr UBYTE kPeriod = 250;
} // namespace

cMixFPGAHSLinkStatusDriver::cMixFPGAHSLinkStatusDriver(cUSBManager* manager) : cUSBDriverBase(manager)
{
    AddToManager(kPriority, kPeriod);
}

cMixFPGAHSLinkStatusDriver::~cMixFPGAHSLinkStatusDriver()
{
    RemoveFromManager();
}

void cMixFPGAHSLinkStatusDriver::SetLinkLEDs(UBYTE value)
{
    mLEDMask = static_cast<UBYTE>(value * 8 + 7);
    mLEDUpdatePending = true;
}

bool cMixFPGAHSLinkStatusDriver::USBSetup()
{
    if (!IsDeviceOpen() || !mRequest)
        return false;
    mRequest = false;
    if (mStep == STEP_WRITE_LEDS)
        SetLEDMask();
    else
        ReadStatus();
    return true;
}

void cMixFPGAHSLinkStatusDriver::USBReturn()
{
    if (mStep == STEP_WRITE_LEDS)
    {
        mStep = STEP_POLL_STATUS;
        mLEDUpdatePending = false;
    }
    else if (mLEDUpdatePending)
        mStep = STEP_WRITE_LEDS;
}

bool cMixFPGAHSLinkStatusDriver::SetLEDMask()
{
    const UBYTE frame[15] = {0x00, 0x0F, 0x02, 0x00, 0x00, 0x00, 0x05, 0x5F, 0x01, 0x00, 0xE1, 0x00, 0x00, 0x00,
                             mLEDMask};
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(frame, sizeof frame, "Error Tx File");
    return true;
}

bool cMixFPGAHSLinkStatusDriver::ReadStatus()
{
    UBYTE frame[24] = {0x00, 0x18, 0x02, 0x00, 0x00, 0x00, 0x0E, 0x5F, 0x00, 0x00, 0xE0};
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(frame, sizeof frame, "Error Tx File");
    return true;
}
