#include "Surface/Core/ContinuousControllerWithDeltaAndInformWatchDriver.h"

#include "Surface/Core/ContinuousControllerWithDeltaAndInformWatch.h"

cContinuousControllerWithDeltaAndInformWatchDriver::cContinuousControllerWithDeltaAndInformWatchDriver(
    const char* name, UWORD minimum, UWORD maximum, bool minimumIsOff)
    : cContinuousControllerWithDeltaDriver(name, minimum, maximum, minimumIsOff, false)
{
    if (name != nullptr)
        mAudioObject = new cContinuousControllerWithDeltaAndInformWatch(name, this);
}

cContinuousControllerWithDeltaAndInformWatchDriver::~cContinuousControllerWithDeltaAndInformWatchDriver()
{
    DestroyAudioObject();
}
