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
    mChannelMapper = new cChannelMapper(locationZeroStatus, portBStatus);
    // The polarity block follows the patch bay's own in the parameter memory.
    mChannelMapper->CreateOutputPolarity(storage);
    mChannelMapper->SetFeedAudioCore(audioCore);
    if (mAudioCore != nullptr)
    {
        mChannelMapper->SetMixerConfiguration(mAudioCore->GetMixerConfiguration());
        mChannelMapper->ConfigurePAFLBusInputs();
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
    mChannelMapper->SetMixerConfiguration(mAudioCore->GetMixerConfiguration());
    mChannelMapper->ConfigurePAFLBusInputs();
}

bool cChannelMapperUSBDriver::USBSetup()
{
    mFirstPoll = false;
    if (mChannelMapper != nullptr)
        mChannelMapper->ClearChangedMarks();
    return false;
}
