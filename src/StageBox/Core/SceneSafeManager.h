#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include <string>

class cNonVolatileStorageManager;

// A block of scene safes.
class cSceneSafeManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cSceneSafeManager(const char* name, cNonVolatileStorageManager* storage);
    ~cSceneSafeManager() override;

    void SetSceneSafes(const cStageBoxSceneSafesOrRecallFilter& safes) { mSafes = safes; }
    const cStageBoxSceneSafesOrRecallFilter& GetSceneSafes() const { return mSafes; }
    void MixerConfigurationChanged() {}

    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    std::string mName;
    cNonVolatileStorageManager* mStorage;
    cStageBoxSceneSafesOrRecallFilter mSafes;
};
