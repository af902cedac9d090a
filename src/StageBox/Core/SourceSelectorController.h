#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

class cNonVolatileStorageManager;

// One source selector.
class cSourceSelectorController : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cSourceSelectorController(const char* name, cNonVolatileStorageManager* storage);
    ~cSourceSelectorController() override;

    void MixerConfigurationChanged() {}
    void InputConfigurationChanged() {}

    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    std::string mName;
    cNonVolatileStorageManager* mStorage;
};
