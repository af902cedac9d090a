#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"

#include "StageBox/Core/FPGAInputProc.h"

cProcessingOrderingSelectDriver::cProcessingOrderingSelectDriver(const char* name,
                                                                 cNonVolatileStorageManager* storage,
                                                                 cFPGAAudioProc* fpga,
                                                                 const sFPGAInputProcessingBlocks* switchBits,
                                                                 UBYTE channel)
    : mOrder{fpga, switchBits, channel, sChannelSwitchBit::PROCESSING_ORDER}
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
    mOrder.Set(peqFirst);
}

void cProcessingOrderingSelectDriver::SetHold(bool hold)
{
    GetProcessingOrderingSelect()->SetHold(hold);
}
