#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;

// Gains of the main and PAFL busses.
class cMainPAFLGains : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 120;

    explicit cMainPAFLGains(cNonVolatileStorageManager* storage);
    ~cMainPAFLGains() override;

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    cNonVolatileStorageManager* mStorage;
};
