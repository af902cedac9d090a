#include "StageBox/Core/ChannelMapperUSBDriver.h"

#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/ChannelMapper.h"

cChannelMapperUSBDriver::cChannelMapperUSBDriver(cUSBManager* usbManager, cNonVolatileStorageManager* storage, cAudioCoreVN* audioCore, cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus, cStageBoxSceneSafesOrRecallFilter* updateFilters)
    : cUSBDriverBase(usbManager)
    , mUsbManager(usbManager)
    , mStorage(storage)
    , mAudioCore(audioCore)
    , mLocationZeroStatus(locationZeroStatus)
    , mPortBStatus(portBStatus)
    , mUpdateFilters(updateFilters)
{
    if (mAudioCore != nullptr)
    {
        const sMixerConfigurationSettings mixer = mAudioCore->GetMixerConfiguration();
        const sInputConfigurationSettings input = mAudioCore->GetInputConfiguration();
        mChannelMapper = new cChannelMapper(locationZeroStatus, portBStatus, storage, mAudioCore, updateFilters, &mixer,
                                            &input);
    }
    else
    {
        mChannelMapper = new cChannelMapper(locationZeroStatus, portBStatus, storage, nullptr, updateFilters);
    }
    AddToManager(PRIORITY, PERIOD);
    mFirstPoll = true;
    ServiceManager();
}

cChannelMapperUSBDriver::~cChannelMapperUSBDriver()
{
    RemoveFromManager();
    delete mChannelMapper;
    mChannelMapper = nullptr;
}

void cChannelMapperUSBDriver::MixerConfigurationChanged()
{
    if (mAudioCore == nullptr)
        return;
    mChannelMapper->MixerConfigurationChanged(mAudioCore->GetMixerConfiguration());
}

void cChannelMapperUSBDriver::InputConfigurationChanged()
{
    if (mAudioCore == nullptr)
        return;
    mChannelMapper->InputConfigurationChanged(mAudioCore->GetInputConfiguration());
}

bool cChannelMapperUSBDriver::USBSetup()
{
    mFirstPoll = false;
    if (mChannelMapper != nullptr)
        mChannelMapper->ClearChangedMarks();
    return false;
}
