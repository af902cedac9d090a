#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"

#include "StageBox/Core/FPGAInputProc.h"

namespace
{
// Field of the input processor's switch-bit record that names the processing-order bit.
constexpr int kOrderField = 2;
} // namespace

cProcessingOrderingSelectDriver::cProcessingOrderingSelectDriver(const char* name,
                                                                 cNonVolatileStorageManager* storage,
                                                                 cFPGAAudioProc* fpga,
                                                                 const sFPGAInputProcessingBlocks* switchBits,
                                                                 UBYTE channel)
    : mFPGA(fpga), mSwitchBits(switchBits), mChannel(channel)
{
    mAudioObject = new cProcessingOrderingSelect(this, name, storage);
}

cProcessingOrderingSelectDriver::cProcessingOrderingSelectDriver(const char* name,
                                                                 cNonVolatileStorageManager* storage,
                                                                 cFPGAInputProc* inputProc, UBYTE channel)
    : cProcessingOrderingSelectDriver(name, storage, inputProc,
                                      inputProc != nullptr ? inputProc->GetProcessingBlocks() : nullptr, channel)
{
}

void cProcessingOrderingSelectDriver::SetOrder(bool peqFirst)
{
    if (mFPGA != nullptr && mSwitchBits != nullptr)
        mFPGA->SetChannelFlag(mChannel, static_cast<UBYTE>(mSwitchBits->mCodes[kOrderField]), peqFirst);
}

void cProcessingOrderingSelectDriver::SetHold(bool hold)
{
    GetProcessingOrderingSelect()->SetHold(hold);
}
