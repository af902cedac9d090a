#include "StageBox/Core/Processing/PEQAttributesNetObject.h"

cPEQAttributesNetObject::cPEQAttributesNetObject(const char* name, cNonVolatileStorageManager* storage, int unused)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mStorage(storage)
    , mUnused(unused)
{
}

cPEQAttributesNetObject::~cPEQAttributesNetObject()
{
    UnregisterNetworkObject();
}
