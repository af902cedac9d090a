#pragma once

#include <vector>

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

class cIPCtlrSoftControlFactory;
class cIPCtlrStageBoxSoftSettingFactory;
class cNonVolatileStorageManager;
class cSoftControlAssignmentHelpers;

// Hosts one GPIO unit; its 16 scene-safe and update-filter bytes live in the owner's records.
class cGPIOUnitManager : public cNetObject
{
public:
    cGPIOUnitManager(const char* name, const char* unitNamePrefix, UBYTE modelType, UBYTE index, cNonVolatileStorageManager* storage, UWORD numberOfParameters, cSoftControlAssignmentHelpers* helpers, cIPCtlrSoftControlFactory* softControlFactory, cIPCtlrStageBoxSoftSettingFactory* softSettingFactory, UBYTE* sceneSafes, UBYTE* updateFilters);
    ~cGPIOUnitManager() override;

    void SetEnabled(bool enabled) { mEnabled = enabled; }

    const char* GetName() const { return mName.c_str(); }
    const char* GetUnitNamePrefix() const { return mUnitNamePrefix.c_str(); }
    UBYTE GetModelType() const { return mModelType; }
    UBYTE GetIndex() const { return mIndex; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cSoftControlAssignmentHelpers* GetHelpers() const { return mHelpers; }
    cIPCtlrSoftControlFactory* GetSoftControlFactory() const { return mSoftControlFactory; }
    cIPCtlrStageBoxSoftSettingFactory* GetSoftSettingFactory() const { return mSoftSettingFactory; }
    UBYTE* GetSceneSafes() const { return mSceneSafes; }
    UBYTE* GetUpdateFilters() const { return mUpdateFilters; }

    void EntrypointMessage(cJXNetMessage& message) override;
    const std::vector<UBYTE>& GetSceneStatus() const { return mSceneStatus; }

private:
    std::string mName;
    std::string mUnitNamePrefix;
    UBYTE mModelType;
    UBYTE mIndex;
    cNonVolatileStorageManager* mStorage;
    cSoftControlAssignmentHelpers* mHelpers;
    cIPCtlrSoftControlFactory* mSoftControlFactory;
    cIPCtlrStageBoxSoftSettingFactory* mSoftSettingFactory;
    UBYTE* mSceneSafes;
    UBYTE* mUpdateFilters;
    bool mEnabled = true;
    std::vector<UBYTE> mSceneStatus;
};
