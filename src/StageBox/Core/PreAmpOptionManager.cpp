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

void cPreAmpOptionManager::ClearPairOptions(UBYTE pair)
{
    if (pair >= 64)
        return;
    mOptions[2 * pair] = 0;
    mOptions[2 * pair + 1] = 0;
    cJXNetMessage message;
    message.SetLength(2);
    message.SetUBYTE(0, 0);
    message.SetUBYTE(0, 1);
    message.mMethod = static_cast<UWORD>(PARAMETER_BASE + 2 * pair);
    message.mSource = mHandle;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    SendToInformList(message);
}
