#include "StageBox/Core/Processing/PreampModelDriver.h"

#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/Processing/PreampModel.h"

cPreampModelDriver::cPreampModelDriver(const char* name, cFPGAAudioProc* fpga, const sFPGAPreampModelMap* addresses,
                                       cNonVolatileStorageManager* storage)
    : mFPGA(fpga), mAddresses(addresses)
{
    mAudioObject = new cPreampModel(this, name, storage);
}

cPreampModelDriver::~cPreampModelDriver()
{
    DestroyAudioObject();
}

cPreampModel* cPreampModelDriver::GetPreampModel() const
{
    return static_cast<cPreampModel*>(mAudioObject);
}

void cPreampModelDriver::WriteWord(int word, SLONG value)
{
    if (mFPGA != nullptr && mAddresses != nullptr && word >= 0 && word < sFPGAPreampModelMap::ENTRIES)
        mFPGA->WriteCoeff(mAddresses->mEntries[word], static_cast<ULONG>(value));
}

void cPreampModelDriver::Reset()
{
    GetPreampModel()->SetSceneSafe(0);
    GetPreampModel()->LoadDefaults();
}

void cPreampModelDriver::SetSceneSafe(UBYTE safe)
{
    GetPreampModel()->SetSceneSafe(safe);
}
