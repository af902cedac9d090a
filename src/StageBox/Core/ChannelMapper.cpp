#include "StageBox/Core/ChannelMapper.h"

#include "JXNet/Core/LogFunctions.h"

cChannelMapper::cChannelMapper(cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus)
    : cChannelMapperBase("Channel Mapper", NUMBER_OF_PARAMETERS, true)
    , mLocationZeroStatus(locationZeroStatus)
    , mPortBStatus(portBStatus)
{
    BuildChannelMap();
    for (sPatchCoefficient& coefficient : mCoefficients)
    {
        coefficient.mCoefficient = UNITY;
        coefficient.mChanged = 1;
    }
    mCoefficients[1].mCoefficient = -UNITY;
    mCoefficientChanged = true;
    ConfigureFixedRoutes();
}

cChannelMapper::~cChannelMapper()
{
    UnregisterNetworkObject();
}

void cChannelMapper::ActionTick()
{
    FeedActionTick();
}

void cChannelMapper::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // The patch bay's parameters carry no sync-up values yet; a link made to one starts from
    // the linked object's own reading of the patch bay.
    (void)connectionId;
    (void)handle;
    (void)destinationMethod;
    (void)sourceMethod;
}

void cChannelMapper::SetSideChainSelect(bool compressor, eAudioChannelType channelType, UBYTE channel, bool stereo,
                                        eAudioChannelType targetType, UBYTE target)
{
    ++mSideChainSelectCalls;
    UBYTE elements = 0;
    switch (targetType)
    {
    case AUDIO_CHANNEL_INPUT: elements = INPUT_SIDE_CHAIN_SOURCES; break;
    case AUDIO_CHANNEL_MIX: elements = MIX_SIDE_CHAIN_SOURCES; break;
    default:
        LogError(JX_HERE, "SetSideChainSelect called using target eAudioChannelType of %d, which is unsupported as a sidechain",
                 static_cast<int>(targetType));
        return;
    }
    switch (channelType)
    {
    case AUDIO_CHANNEL_INPUT: break;
    case AUDIO_CHANNEL_MIX:
        if (!compressor)
        {
            LogError(JX_HERE, "Attempting to set gate sidechain in Mix Channel. Compressor: %d", 0);
            return;
        }
        break;
    default:
        LogError(JX_HERE, "SetSideChainSelect called using eAudioChannelType of %d, which has no sidechain-related functionality",
                 static_cast<int>(channelType));
        return;
    }
    const int last = target + (stereo ? 1 : 0);
    if (last >= elements)
    {
        LogError(JX_HERE,
                 "Source number out of range, InputSource.mPortNumber = %d, TargetChannelNumber = %d, InputSource.mNumberOfElements = %d",
                 static_cast<int>(targetType), target, elements);
        return;
    }
    ++mSideChainRoutes;
    mLastSideChainRoute.mCompressor = compressor;
    mLastSideChainRoute.mChannelType = channelType;
    mLastSideChainRoute.mChannel = channel;
    mLastSideChainRoute.mStereo = stereo;
    mLastSideChainRoute.mTargetType = targetType;
    mLastSideChainRoute.mTarget = target;
}

void cChannelMapper::SetDynamicsSideChainSelect(UBYTE unit, bool stereo, eAudioChannelType targetType, UBYTE target)
{
    UBYTE elements = 0;
    switch (targetType)
    {
    case AUDIO_CHANNEL_INPUT: elements = INPUT_SIDE_CHAIN_SOURCES; break;
    case AUDIO_CHANNEL_MIX: elements = MIX_SIDE_CHAIN_SOURCES; break;
    default:
        LogError(JX_HERE, "SetSideChainSelect called using target eAudioChannelType of %d, which is unsupported as a sidechain",
                 static_cast<int>(targetType));
        return;
    }
    if (unit >= VEXOR_UNITS)
    {
        LogError(JX_HERE, "Dynamics unit out of range: %d", unit);
        return;
    }
    const int last = target + (stereo ? 1 : 0);
    if (last >= elements)
    {
        LogError(JX_HERE,
                 "Source number out of range, InputSource.mPortNumber = %d, TargetChannelNumber = %d, InputSource.mNumberOfElements = %d",
                 static_cast<int>(targetType), target, elements);
        return;
    }
    ++mDynamicsSideChainRoutes;
    mLastDynamicsSideChainRoute.mUnit = unit;
    mLastDynamicsSideChainRoute.mStereo = stereo;
    mLastDynamicsSideChainRoute.mTargetType = targetType;
    mLastDynamicsSideChainRoute.mTarget = target;
}

sAudioSource cChannelMapper::GetVexorUnitInputSource(UBYTE unit) const
{
    return unit < VEXOR_UNITS ? mVexorUnitInputSources[unit] : sAudioSource();
}

void cChannelMapper::SetVexorUnitInputSource(UBYTE unit, const sAudioSource& source)
{
    if (unit < VEXOR_UNITS)
        mVexorUnitInputSources[unit] = source;
}
