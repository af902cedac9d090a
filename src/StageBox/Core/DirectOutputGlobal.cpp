#include "StageBox/Core/DirectOutputGlobal.h"

cDirectOutputGlobal::cDirectOutputGlobal(cNonVolatileStorageManager* storage)
    : mStorage(storage)
{
}

cDirectOutputGlobal::~cDirectOutputGlobal()
{
}
