#pragma once

#include "JXNet/Core/JXTypes.h"

class cChannelMapper;
class cFPGADynProc;
class cNonVolatileStorageManager;

// The 64 insertable dynamics units.
class cDynamicsManager
{
public:
    cDynamicsManager(cFPGADynProc* dynProc, cChannelMapper* channelMapper, cNonVolatileStorageManager* storage);
    virtual ~cDynamicsManager();
    cDynamicsManager(const cDynamicsManager&) = delete;
    cDynamicsManager& operator=(const cDynamicsManager&) = delete;

    // Re-checks which units run as stereo pairs.
    void ConfigurationChanged() {}

    cFPGADynProc* GetDynProc() const { return mDynProc; }
    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    cFPGADynProc* mDynProc;
    cChannelMapper* mChannelMapper;
    cNonVolatileStorageManager* mStorage;
};
