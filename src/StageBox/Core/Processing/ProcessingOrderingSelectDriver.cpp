#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"

#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"

cProcessingOrderingSelectDriver::cProcessingOrderingSelectDriver(const char* name, cNonVolatileStorageManager* storage,
                                                                 cFPGAInputProc* inputProc, UBYTE channel)
    : mName(name != nullptr ? name : "")
    , mStorage(storage)
    , mInputProc(inputProc)
    , mChannel(channel)
{
    mAudioObject = new cProcessingOrderingSelect(mName.c_str(), this);
}

cProcessingOrderingSelectDriver::~cProcessingOrderingSelectDriver()
{
    DestroyAudioObject();
}

cProcessingOrderingSelect* cProcessingOrderingSelectDriver::GetProcessingOrderingSelect() const
{
    return static_cast<cProcessingOrderingSelect*>(mAudioObject);
}
