#include "StageBox/Core/SendSourceSelectDriver.h"

#include "JXNet/Core/LogFunctions.h"

cSendSourceSelectDriver::cSendSourceSelectDriver(const char* name, UBYTE sendNumber, cNonVolatileStorageManager* storage, cInputMixerDriver* inputMixerDriver, bool unusedTail)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mSendNumber(sendNumber)
    , mStorage(storage)
    , mInputMixerDriver(inputMixerDriver)
    , mUnusedTail(unusedTail)
{
    if (sendNumber >= 64)
        LogError(JX_HERE, "MixNumber out of range: %d", sendNumber);
}

cSendSourceSelectDriver::~cSendSourceSelectDriver()
{
    UnregisterNetworkObject();
}
