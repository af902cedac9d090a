#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/AudioSource.h"
#include "KQXCommon/ChannelStripKey.h"
#include "KQXCommon/MixerConfigurationSettings.h"

// What every patch bay (the rack's and the mirrors the surface and the editor keep) can answer
// about where a channel's audio comes from. The tables belong to the derived class, which fills
// them; a table it has not provided reads as no source.
class cChannelMapperBase : public cNetObject
{
public:
    // The mix kinds that have their own source tables, in table order.
    enum eMixKind : UBYTE
    {
        KIND_MONO_GROUP = 0,
        KIND_STEREO_GROUP,
        KIND_MONO_AUX,
        KIND_STEREO_AUX,
        KIND_MAIN,
        KIND_MONO_MATRIX,
        KIND_STEREO_MATRIX,
        MIX_KINDS,
    };

    static constexpr UBYTE INPUT_CHANNELS = 128;
    static constexpr ULONG SOUND_CHECK_SOCKET = 38;
    static constexpr int SOUND_CHECK_RECORD = 1;
    static constexpr int SOUND_CHECK_PLAYBACK = 2;

    cChannelMapperBase(const char* name, UWORD numberOfParameters, bool tick);
    ~cChannelMapperBase() override;

    bool ValidateMixTypeAndNumber(const sAudioSource& source) const;
    UBYTE GetNumberOfMixChannel(const sAudioSource& source) const;
    sAudioSource GetExternalAudioSourceFromMixNumber(UBYTE mix) const;
    sAudioSource GetInputChannelSource(UBYTE channel) const;
    sAudioSource GetChannelInsertASource(const sChannelStripKey& key) const;
    sAudioSource GetChannelInsertBSource(const sChannelStripKey& key) const;
    static ULONG GetChannelMapperPortForChannelType(eChannelStripType type);
    bool IsVirtualSoundCheckPlayback(UBYTE channel) const;
    bool IsVirtualSoundCheckRecord(UBYTE output) const;
    sAudioSource GetVirtualSoundCheckRecordSource(UBYTE output) const;

    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration) { mMixerConfiguration = configuration; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }

protected:
    const sAudioSource* mInputSources = nullptr;
    const sAudioSource* mVirtualSoundCheckSources = nullptr;
    const sAudioSource* mInputInsertASources = nullptr;
    const sAudioSource* mInputInsertBSources = nullptr;
    const sAudioSource* mExternalSources[MIX_KINDS] = {};
    const sAudioSource* mInsertASources[MIX_KINDS] = {};
    const sAudioSource* mRecordRouting = nullptr;
    const UBYTE* mPlaybackEnabled = nullptr;
    const UBYTE* mRecordEnabled = nullptr;
    UBYTE mRecordOutputSet = 0;
    UBYTE mSoundCheckFirst = 0;
    UBYTE mSoundCheckEnd = 0;
    int mSoundCheckMode = 0;
    sMixerConfigurationSettings mMixerConfiguration;
};
