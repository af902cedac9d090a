#include "StageBox/Core/FPGADelayUnit.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/USBDriverFDSP.h"

namespace
{
// The longest delay each quarter of the delay addresses can hold.
const ULONG kDelayLimits[4] = {32767, 32767, 65535, 65535};
} // namespace

cFPGADelayUnit::cFPGADelayUnit(cUSBDriverFDSP* driver) : mDriver(driver)
{
}

cFPGADelayUnit::~cFPGADelayUnit() = default;

void cFPGADelayUnit::WriteDelayAmount(UWORD channel, ULONG amount)
{
    if (channel >= mNumberOfChannels)
    {
        LogError(JX_HERE, "ChannelNumber out of range");
        return;
    }
    const UWORD address = channel < 160 ? channel : static_cast<UWORD>(channel + 32);
    if (amount > kDelayLimits[address / 64])
    {
        LogError(JX_HERE, "Delay value too high");
        return;
    }
    if (mDriver != nullptr)
        mDriver->QueueWrite(FPGA_DELAY_UNIT, address, &amount, 1);
}
