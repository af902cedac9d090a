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

void cVarlinStatusManager::EntrypointMessage(cJXNetMessage& message)
{
    // The records of the positions are not kept yet: the status is taken and goes no further.
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + mNumberOfParameters)
        return;
    cNetObject::EntrypointMessage(message);
}
