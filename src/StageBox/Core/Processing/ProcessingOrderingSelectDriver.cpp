#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"

#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"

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

cProcessingOrderingSelectDriver::~cProcessingOrderingSelectDriver()
{
    DestroyAudioObject();
}

cProcessingOrderingSelect* cProcessingOrderingSelectDriver::GetProcessingOrderingSelect() const
{
    return static_cast<cProcessingOrderingSelect*>(mAudioObject);
}

void cProcessingOrderingSelectDriver::SetOrder(bool peqFirst)
{
    if (mFPGA != nullptr && mSwitchBits != nullptr)
        mFPGA->SetChannelFlag(mChannel, static_cast<UBYTE>(mSwitchBits->mCodes[kOrderField]), peqFirst);
}

void cProcessingOrderingSelectDriver::Reset()
{
    GetProcessingOrderingSelect()->SetSceneSafe(0);
    GetProcessingOrderingSelect()->LoadDefaults();
}

void cProcessingOrderingSelectDriver::SetSceneSafe(UBYTE safe)
{
    GetProcessingOrderingSelect()->SetSceneSafe(safe);
}

void cProcessingOrderingSelectDriver::SetHold(bool hold)
{
    GetProcessingOrderingSelect()->SetHold(hold);
}
