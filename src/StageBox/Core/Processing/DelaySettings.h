#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;

// The rack's delay units and temperature.
class cDelaySettings : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;

    explicit cDelaySettings(cNonVolatileStorageManager* storage);
    ~cDelaySettings() override;

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    cNonVolatileStorageManager* mStorage;
};
