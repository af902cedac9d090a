#include "StageBox/Core/Processing/DelaySettings.h"

cDelaySettings::cDelaySettings(cNonVolatileStorageManager* storage)
    : cNetObject("Delay Settings", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
{
}

cDelaySettings::~cDelaySettings()
{
    UnregisterNetworkObject();
}
