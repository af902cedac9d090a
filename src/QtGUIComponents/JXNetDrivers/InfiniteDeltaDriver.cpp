#include "QtGUIComponents/JXNetDrivers/InfiniteDeltaDriver.h"

#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/InfiniteDeltaNetObject.h"

cInfiniteDeltaDriver::cInfiniteDeltaDriver(const char* name)
{
    mAudioObject = new cInfiniteDeltaNetObject(name, this);
}

cInfiniteDeltaDriver::~cInfiniteDeltaDriver()
{
    // The dispatch thread may be handing the object a delta.
    LockRegistry();
    DestroyAudioObject();
    UnlockRegistry();
}
