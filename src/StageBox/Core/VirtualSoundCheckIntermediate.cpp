#include "StageBox/Core/VirtualSoundCheckIntermediate.h"

cVirtualSoundCheckIntermediate::cVirtualSoundCheckIntermediate(const char* name, UBYTE channel, bool stereo)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mChannel(channel)
    , mStereo(stereo)
{
}

cVirtualSoundCheckIntermediate::~cVirtualSoundCheckIntermediate()
{
    UnregisterNetworkObject();
}
