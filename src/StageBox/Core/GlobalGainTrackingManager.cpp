#include "StageBox/Core/GlobalGainTrackingManager.h"

cGlobalGainTrackingManager::cGlobalGainTrackingManager()
    : cNetObject("Global Gain Tracking Manager", NUMBER_OF_PARAMETERS)
{
}

cGlobalGainTrackingManager::~cGlobalGainTrackingManager()
{
    UnregisterNetworkObject();
}
