#include "StageBox/Core/IPCtlrStageBoxManager.h"

#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"

cIPCtlrStageBoxManager::cIPCtlrStageBoxManager(const char* name, const char* unitNamePrefix, UBYTE modelType,
                                               UBYTE index, cNonVolatileStorageManager* storage,
                                               UWORD numberOfParameters, cSoftControlAssignmentHelpers* helpers,
                                               cIPCtlrSoftControlFactory* softControlFactory,
                                               cIPCtlrStageBoxSoftSettingFactory* softSettingFactory)
    : cIPCtlrManager(name, unitNamePrefix, "", modelType, index, storage, numberOfParameters)
    , mHelpers(helpers)
    , mSoftControlFactory(softControlFactory)
    , mSoftSettingFactory(softSettingFactory)
{
    if (mHelpers != nullptr)
        mHelpers->AddShortFXListener(this);
}

cIPCtlrStageBoxManager::~cIPCtlrStageBoxManager()
{
    UnregisterNetworkObject();
    if (mHelpers != nullptr)
        mHelpers->RemoveShortFXListener(this);
}
