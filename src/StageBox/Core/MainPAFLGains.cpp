#include "StageBox/Core/MainPAFLGains.h"

cMainPAFLGains::cMainPAFLGains(cNonVolatileStorageManager* storage)
    : cNetObject("Main PAFL Gains", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
{
}

cMainPAFLGains::~cMainPAFLGains()
{
    UnregisterNetworkObject();
}
