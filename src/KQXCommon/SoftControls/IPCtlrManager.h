#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/SoftControls/SCJXShortFXListener.h"
#include "KQXCommon/SoftControls/SoftLEDCallback.h"
#include <string>

class cNonVolatileStorageManager;

// Hosts one network remote controller (RC6, RC8 or RC1).
class cIPCtlrManager : public cNetObject, public cSoftLEDCallback, public cSCJXShortFXListener
{
public:
    cIPCtlrManager(const char* name, const char* unitNamePrefix, const char* secondName, UBYTE modelType, UBYTE index, cNonVolatileStorageManager* storage, UWORD numberOfParameters);
    ~cIPCtlrManager() override;

    const char* GetDisplayName() const { return mDisplayName; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }
    void SetSceneSafe(bool safe) { mSceneSafe = safe; }
    bool GetSceneSafe() const { return mSceneSafe; }

    const char* GetName() const { return mName.c_str(); }
    const char* GetUnitNamePrefix() const { return mUnitNamePrefix.c_str(); }
    const char* GetSecondName() const { return mSecondName.c_str(); }
    UBYTE GetModelType() const { return mModelType; }
    UBYTE GetIndex() const { return mIndex; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    std::string mName;
    std::string mUnitNamePrefix;
    std::string mSecondName;
    UBYTE mModelType;
    UBYTE mIndex;
    cNonVolatileStorageManager* mStorage;
    char mDisplayName[40] = {};
    bool mEnabled = true;
    bool mSceneSafe = false;
};
