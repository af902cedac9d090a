#include "StageBox/Core/Processing/StereoImageIntermediate.h"

cStereoImageIntermediate::cStereoImageIntermediate(const char* name, UBYTE pairIndex)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mPairIndex(pairIndex)
{
}

cStereoImageIntermediate::~cStereoImageIntermediate()
{
    UnregisterNetworkObject();
}
