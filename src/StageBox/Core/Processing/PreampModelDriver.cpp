#include "StageBox/Core/Processing/PreampModelDriver.h"

#include "StageBox/Core/FPGAInputProc.h"

cPreampModelDriver::cPreampModelDriver(const char* name, cFPGAAudioProc* fpga, const sFPGAPreampModelMap* addresses,
                                       cNonVolatileStorageManager* storage)
    : mFPGA(fpga), mAddresses(addresses)
{
    mAudioObject = new cPreampModel(this, name, storage);
}

void cPreampModelDriver::WriteWord(int word, SLONG value)
{
    if (mFPGA != nullptr && mAddresses != nullptr && word >= 0 && word < sFPGAPreampModelMap::ENTRIES)
        mFPGA->WriteCoeff(mAddresses->mEntries[word], static_cast<ULONG>(value));
}

