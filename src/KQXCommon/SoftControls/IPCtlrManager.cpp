#include "KQXCommon/SoftControls/IPCtlrManager.h"

#include "JXNet/Core/LogFunctions.h"
#include <cstdio>

cIPCtlrManager::cIPCtlrManager(const char* name, const char* unitNamePrefix, const char* secondName, UBYTE modelType, UBYTE index, cNonVolatileStorageManager* storage, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
    , mName(name != nullptr ? name : "")
    , mUnitNamePrefix(unitNamePrefix != nullptr ? unitNamePrefix : "")
    , mSecondName(secondName != nullptr ? secondName : "")
    , mModelType(modelType)
    , mIndex(index)
    , mStorage(storage)
{
    const char* model = modelType == 0 ? "RC6 -" : modelType == 1 ? "RC8 -" : modelType == 2 ? "RC1 -" : nullptr;
    if (model == nullptr)
    {
        LogError(JX_HERE, "Invalid IP controller model type %d", modelType);
        model = "";
    }
    std::snprintf(mDisplayName, sizeof mDisplayName, "%s %s %d", unitNamePrefix, model, index + 1);
}

cIPCtlrManager::~cIPCtlrManager()
{
    UnregisterNetworkObject();
}
