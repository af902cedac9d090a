#include "StageBox/Core/PreAmpOptionManager.h"

cPreAmpOptionManager::cPreAmpOptionManager(cNonVolatileStorageManager* storage)
    : cNetObject("PreAmp Option Manager", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
{
}

cPreAmpOptionManager::~cPreAmpOptionManager()
{
    UnregisterNetworkObject();
}
