#include "KQXCommon/ChannelMapperBase.h"

#include "JXNet/Core/LogFunctions.h"

namespace
{
constexpr UBYTE kMains = 6;

sAudioSource Entry(const sAudioSource* table, UWORD index)
{
    return table != nullptr ? table[index] : sAudioSource();
}
} // namespace

cChannelMapperBase::cChannelMapperBase(const char* name, UWORD numberOfParameters, bool tick)
    : cNetObject(name, numberOfParameters, tick)
{
}

cChannelMapperBase::~cChannelMapperBase() = default;

bool cChannelMapperBase::ValidateMixTypeAndNumber(const sAudioSource& source) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    const UWORD n = source.mSourceNumber;
    switch (source.mSourceType)
    {
    case 12: case 21: return n < c.mMonoGroups;
    case 13: case 22: return n / 2 < c.mStereoGroups;
    case 14: case 23: return n < c.mMonoAuxes;
    case 15: case 24: return n / 2 < c.mStereoAuxes;
    case 16: case 25: return n < c.GetNumberOfMainMixChannels();
    case 17: case 26: return n < c.mMonoMatrices;
    case 18: case 27: return n / 2 < c.mStereoMatrices;
    case 19: return n / 2 < c.mPAFLs;
    case 29: return n < c.mMonoFXSends + c.mStereoFXSends;
    case 30: case 31: case 32: case 33: return false;
    default:
        LogError(JX_HERE, "Not Valid Function for this type of channel");
        return false;
    }
}

UBYTE cChannelMapperBase::GetNumberOfMixChannel(const sAudioSource& source) const
{
    // Mix channels are handed out in this order: mono groups, stereo groups, mono FX sends,
    // mono auxes, stereo FX sends, stereo auxes, mains, the further stereo mix, mono then
    // stereo matrices.
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    const int stereoGroups = c.mMonoGroups;
    const int monoFX = stereoGroups + 2 * c.mStereoGroups;
    const int monoAuxes = monoFX + c.mMonoFXSends;
    const int stereoFX = monoAuxes + c.mMonoAuxes;
    const int stereoAuxes = stereoFX + 2 * c.mStereoFXSends;
    const int mains = stereoAuxes + 2 * c.mStereoAuxes;
    const int further = mains + c.GetNumberOfMainMixChannels();
    const int monoMatrices = further + 2 * c.mPAFLs;
    const int stereoMatrices = monoMatrices + c.mMonoMatrices;
    const int n = source.mSourceNumber;
    int mix = 0;
    switch (source.mSourceType)
    {
    case 12: case 21: mix = n; break;
    case 13: case 22: mix = stereoGroups + n; break;
    case 14: case 23: mix = monoAuxes + n; break;
    case 15: case 24: mix = stereoAuxes + n; break;
    case 16: case 25: mix = mains + n; break;
    case 17: case 26: mix = monoMatrices + n; break;
    case 18: case 27: mix = stereoMatrices + n; break;
    case 19: mix = further + n; break;
    case 29: mix = n < c.mMonoFXSends ? monoFX + n : stereoFX + 2 * (n - c.mMonoFXSends); break;
    default:
        LogError(JX_HERE, "Not Valid Function for this type of channel");
        return 0;
    }
    return static_cast<UBYTE>(mix);
}

sAudioSource cChannelMapperBase::GetExternalAudioSourceFromMixNumber(UBYTE mix) const
{
    if (mix >= mMixerConfiguration.GetTotalNumberOfMixChannels())
        return sAudioSource();
    const sChannelStripKey key = mMixerConfiguration.GetChannelStripKeyFromMixNumber(mix);
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    case CHANNEL_STRIP_MONO_GROUP: return Entry(mExternalSources[KIND_MONO_GROUP], number);
    case CHANNEL_STRIP_STEREO_GROUP: return Entry(mExternalSources[KIND_STEREO_GROUP], number);
    case CHANNEL_STRIP_MONO_AUX: return Entry(mExternalSources[KIND_MONO_AUX], number);
    case CHANNEL_STRIP_STEREO_AUX: return Entry(mExternalSources[KIND_STEREO_AUX], number);
    case CHANNEL_STRIP_MONO_MATRIX: return Entry(mExternalSources[KIND_MONO_MATRIX], number);
    case CHANNEL_STRIP_STEREO_MATRIX: return Entry(mExternalSources[KIND_STEREO_MATRIX], number);
    case CHANNEL_STRIP_MAIN:
        if (number < kMains)
            return Entry(mExternalSources[KIND_MAIN], number);
        if (number > kMains)
            LogError(JX_HERE, "Invalid Number: ChannelStripType = %d, ChannelTypeNumber = %d,  MixNumber = %d",
                     static_cast<int>(key.mChannelStripType), number, mix);
        return sAudioSource();
    default:
        return sAudioSource();
    }
}

sAudioSource cChannelMapperBase::GetInputChannelSource(UBYTE channel) const
{
    if (channel >= INPUT_CHANNELS)
    {
        LogError(JX_HERE, "ChannelNumber out-of-range");
        return sAudioSource();
    }
    return Entry(mInputSources, channel);
}

sAudioSource cChannelMapperBase::GetChannelInsertASource(const sChannelStripKey& key) const
{
    struct sLimit
    {
        eChannelStripType mType;
        const sAudioSource* mTable;
        UBYTE mCount;
        const char* mMessage;
    };
    const sLimit limits[] = {
        {CHANNEL_STRIP_INPUT, mInputInsertASources, 128, "Input ChannelNumber out-of-range: %d"},
        {CHANNEL_STRIP_MONO_GROUP, mInsertASources[KIND_MONO_GROUP], 64, "Mono Group ChannelNumber out-of-range: %d"},
        {CHANNEL_STRIP_STEREO_GROUP, mInsertASources[KIND_STEREO_GROUP], 32, "Stereo Group ChannelNumber out-of-range: %d"},
        {CHANNEL_STRIP_MONO_AUX, mInsertASources[KIND_MONO_AUX], 64, "Mono Aux ChannelNumber out-of-range: %d"},
        {CHANNEL_STRIP_STEREO_AUX, mInsertASources[KIND_STEREO_AUX], 32, "Stereo Aux ChannelNumber out-of-range: %d"},
        {CHANNEL_STRIP_MAIN, mInsertASources[KIND_MAIN], 6, "Main ChannelNumber out-of-range: %d"},
        {CHANNEL_STRIP_MONO_MATRIX, mInsertASources[KIND_MONO_MATRIX], 64, "Mono Matrix ChannelNumber out-of-range: %d"},
        {CHANNEL_STRIP_STEREO_MATRIX, mInsertASources[KIND_STEREO_MATRIX], 32, "Stereo Matrix ChannelNumber out-of-range: %d"},
    };
    for (const sLimit& limit : limits)
    {
        if (limit.mType != key.mChannelStripType)
            continue;
        if (key.mChannelStripTypeNumber >= limit.mCount)
        {
            LogError(JX_HERE, limit.mMessage, key.mChannelStripTypeNumber);
            return sAudioSource();
        }
        return Entry(limit.mTable, key.mChannelStripTypeNumber);
    }
    LogError(JX_HERE, "Channel type %d: %d cannot have an audio source", static_cast<int>(key.mChannelStripType),
             key.mChannelStripTypeNumber);
    return sAudioSource();
}

sAudioSource cChannelMapperBase::GetChannelInsertBSource(const sChannelStripKey& key) const
{
    if (key.mChannelStripType != CHANNEL_STRIP_INPUT)
    {
        LogError(JX_HERE, "Channel type %d: %d cannot have an audio source", static_cast<int>(key.mChannelStripType),
                 key.mChannelStripTypeNumber);
        return sAudioSource();
    }
    if (key.mChannelStripTypeNumber >= INPUT_CHANNELS)
    {
        LogError(JX_HERE, "Input ChannelNumber out-of-range: %d", key.mChannelStripTypeNumber);
        return sAudioSource();
    }
    return Entry(mInputInsertBSources, key.mChannelStripTypeNumber);
}

ULONG cChannelMapperBase::GetChannelMapperPortForChannelType(eChannelStripType type)
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP: return 12;
    case CHANNEL_STRIP_STEREO_GROUP: return 13;
    case CHANNEL_STRIP_MONO_AUX: return 14;
    case CHANNEL_STRIP_STEREO_AUX: return 15;
    case CHANNEL_STRIP_MAIN: return 16;
    case CHANNEL_STRIP_MONO_MATRIX: return 17;
    case CHANNEL_STRIP_STEREO_MATRIX: return 18;
    case CHANNEL_STRIP_MONO_MONITOR: return 30;
    case CHANNEL_STRIP_STEREO_MONITOR: return 33;
    default: return sAudioSource::NONE;
    }
}

bool cChannelMapperBase::IsVirtualSoundCheckPlayback(UBYTE channel) const
{
    if (channel >= INPUT_CHANNELS || mPlaybackEnabled == nullptr || mVirtualSoundCheckSources == nullptr)
        return false;
    const sAudioSource& source = mVirtualSoundCheckSources[channel];
    return mPlaybackEnabled[channel] != 0 && source.mSourceType == SOUND_CHECK_SOCKET &&
           source.mSourceNumber >= mSoundCheckFirst && source.mSourceNumber < mSoundCheckEnd &&
           mSoundCheckMode == SOUND_CHECK_PLAYBACK;
}

bool cChannelMapperBase::IsVirtualSoundCheckRecord(UBYTE output) const
{
    if (output >= INPUT_CHANNELS || mRecordRouting == nullptr || mRecordEnabled == nullptr)
        return false;
    return mRecordRouting[output].mSourceType != sAudioSource::NONE && mRecordEnabled[output] != 0 &&
           output >= mSoundCheckFirst && output < mSoundCheckEnd && mSoundCheckMode == SOUND_CHECK_RECORD;
}

sAudioSource cChannelMapperBase::GetVirtualSoundCheckRecordSource(UBYTE output) const
{
    if (output >= INPUT_CHANNELS || mRecordRouting == nullptr)
        return sAudioSource();
    return GetInputChannelSource(static_cast<UBYTE>(mRecordRouting[output].mSourceNumber & 0xFF));
}
