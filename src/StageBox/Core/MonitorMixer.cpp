#include "StageBox/Core/MonitorMixer.h"

cMonitorMixer::cMonitorMixer()
    : cNetObject("Monitor Mixer", NUMBER_OF_PARAMETERS)
{
}

cMonitorMixer::~cMonitorMixer()
{
    UnregisterNetworkObject();
}
