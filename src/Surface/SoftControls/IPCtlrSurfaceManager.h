#pragma once

#include <vector>

#include "KQXCommon/SoftControls/IPCtlrManager.h"

class cIPCtlrSoftControlFactory;
class cIPCtlrSurfaceSoftSettingFactory;
class cSoftControlAssignmentHelpers;

// The surface's manager of one RC6, RC8 or RC1 unit.
class cIPCtlrSurfaceManager : public cIPCtlrManager
{
public:
    cIPCtlrSurfaceManager(const char* name, const char* unitNamePrefix, UBYTE modelType, UBYTE index,
                          cNonVolatileStorageManager* storage, UWORD numberOfParameters,
                          cSoftControlAssignmentHelpers* helpers, cIPCtlrSoftControlFactory* softControlFactory,
                          cIPCtlrSurfaceSoftSettingFactory* softSettingFactory);
    ~cIPCtlrSurfaceManager() override;

    cSoftControlAssignmentHelpers* GetHelpers() const { return mHelpers; }

    void EntrypointMessage(cJXNetMessage& message) override;
    const std::vector<UBYTE>& GetSceneStatus() const { return mSceneStatus; }

private:
    cSoftControlAssignmentHelpers* mHelpers;
    cIPCtlrSoftControlFactory* mSoftControlFactory;
    cIPCtlrSurfaceSoftSettingFactory* mSoftSettingFactory;
    std::vector<UBYTE> mSceneStatus;
};
