#include "JXNet/Core/audiodrv.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/NetObjct.h"

cAudioDriver::~cAudioDriver()
{
    if (mAudioObject != nullptr)
    {
        LogError(JX_HERE, "ERROR - The audio object should have been destroyed by now");
        // Its own destructor does not call back into the driver, so it can still go safely.
        DestroyAudioObject();
    }
}

void cAudioDriver::DestroyAudioObject()
{
    delete mAudioObject;
    mAudioObject = nullptr;
}
