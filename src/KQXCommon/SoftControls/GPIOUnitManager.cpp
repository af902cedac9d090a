#include "KQXCommon/SoftControls/GPIOUnitManager.h"

cGPIOUnitManager::cGPIOUnitManager(const char* name, const char* unitNamePrefix, UBYTE modelType, UBYTE index, cNonVolatileStorageManager* storage, UWORD numberOfParameters, cSoftControlAssignmentHelpers* helpers, cIPCtlrSoftControlFactory* softControlFactory, cIPCtlrStageBoxSoftSettingFactory* softSettingFactory, UBYTE* sceneSafes, UBYTE* updateFilters)
    : cNetObject(name, numberOfParameters)
    , mName(name != nullptr ? name : "")
    , mUnitNamePrefix(unitNamePrefix != nullptr ? unitNamePrefix : "")
    , mModelType(modelType)
    , mIndex(index)
    , mStorage(storage)
    , mHelpers(helpers)
    , mSoftControlFactory(softControlFactory)
    , mSoftSettingFactory(softSettingFactory)
    , mSceneSafes(sceneSafes)
    , mUpdateFilters(updateFilters)
{
}

cGPIOUnitManager::~cGPIOUnitManager()
{
    UnregisterNetworkObject();
}
