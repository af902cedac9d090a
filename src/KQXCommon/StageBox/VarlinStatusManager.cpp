#include "KQXCommon/StageBox/VarlinStatusManager.h"

cVarlinStatusManager::cVarlinStatusManager(cVarlinStatusManagerParent* parent, UBYTE location, const char* name,
                                           UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
    , mParent(parent)
    , mLocation(location)
{
}

cVarlinStatusManager::~cVarlinStatusManager()
{
    UnregisterNetworkObject();
}
