#pragma once

#include "JXNet/Core/JXTypes.h"

class cChannelMapper;
class cPortBPlusManager;
class cPreAmpOptionManager;
class cVarlinStatusManager;

// The eight channel selectors.
class cChannelSelectorManager
{
public:
    cChannelSelectorManager(cChannelMapper* channelMapper, cPreAmpOptionManager* preAmpOptionManager, cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus, cPortBPlusManager* portBManager);
    virtual ~cChannelSelectorManager();
    cChannelSelectorManager(const cChannelSelectorManager&) = delete;
    cChannelSelectorManager& operator=(const cChannelSelectorManager&) = delete;

    void MixerConfigurationChanged() {}
    void InputConfigurationChanged() {}

    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    cPreAmpOptionManager* GetPreAmpOptionManager() const { return mPreAmpOptionManager; }
    cVarlinStatusManager* GetLocationZeroStatus() const { return mLocationZeroStatus; }
    cVarlinStatusManager* const* GetPortBStatus() const { return mPortBStatus; }
    cPortBPlusManager* GetPortBManager() const { return mPortBManager; }

private:
    cChannelMapper* mChannelMapper;
    cPreAmpOptionManager* mPreAmpOptionManager;
    cVarlinStatusManager* mLocationZeroStatus;
    cVarlinStatusManager* const* mPortBStatus;
    cPortBPlusManager* mPortBManager;
};
