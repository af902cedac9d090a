#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/AudioChannelType.h"
#include "KQXCommon/AudioSource.h"

class cInputChannel;
class cMixChannel;

// Which sources feed the channels and which channels feed the outputs.
class cChannelMapper
{
public:
    // One side-chain route as it was asked for: the key signal (target) into the detector of
    // a channel's gate or compressor.
    struct sSideChainRoute
    {
        bool mCompressor = false;
        eAudioChannelType mChannelType = AUDIO_CHANNEL_INPUT;
        UBYTE mChannel = 0;
        bool mStereo = false;
        eAudioChannelType mTargetType = AUDIO_CHANNEL_INPUT;
        UBYTE mTarget = 0;
    };

    // The external key of a dynamics unit as it was asked for.
    struct sDynamicsSideChainRoute
    {
        UBYTE mUnit = 0;
        bool mStereo = false;
        eAudioChannelType mTargetType = AUDIO_CHANNEL_INPUT;
        UBYTE mTarget = 0;
    };

    static constexpr UBYTE INPUT_SIDE_CHAIN_SOURCES = 128;
    static constexpr UBYTE MIX_SIDE_CHAIN_SOURCES = 64;
    static constexpr UBYTE VEXOR_UNITS = 64;

    cChannelMapper();
    virtual ~cChannelMapper();
    cChannelMapper(const cChannelMapper&) = delete;
    cChannelMapper& operator=(const cChannelMapper&) = delete;

    void ApplyStoredPatching(cInputChannel* const* inputChannels, cMixChannel* const* mixChannels) { (void)inputChannels; (void)mixChannels; ++mPatchingApplied; }
    int GetPatchingApplied() const { return mPatchingApplied; }

    // Routes the target (both legs of a stereo one) into the side-chain input of the gate or
    // compressor of the channel. Requests the router cannot take are reported and change
    // nothing.
    virtual void SetSideChainSelect(bool compressor, eAudioChannelType channelType, UBYTE channel, bool stereo,
                                    eAudioChannelType targetType, UBYTE target);
    // Every call, routed or refused, and the last route taken.
    int GetSideChainSelectCalls() const { return mSideChainSelectCalls; }
    int GetSideChainRoutes() const { return mSideChainRoutes; }
    const sSideChainRoute& GetLastSideChainRoute() const { return mLastSideChainRoute; }

    // Routes the target (both legs when stereo) into the key input of a dynamics unit. Requests
    // the router cannot take are reported and change nothing.
    virtual void SetDynamicsSideChainSelect(UBYTE unit, bool stereo, eAudioChannelType targetType, UBYTE target);
    int GetDynamicsSideChainRoutes() const { return mDynamicsSideChainRoutes; }
    const sDynamicsSideChainRoute& GetLastDynamicsSideChainRoute() const { return mLastDynamicsSideChainRoute; }

    // What feeds each dynamics unit's input: the insert that the unit is patched into. A unit
    // beyond the 64 reads as no source.
    sAudioSource GetVexorUnitInputSource(UBYTE unit) const;
    void SetVexorUnitInputSource(UBYTE unit, const sAudioSource& source);

private:
    int mPatchingApplied = 0;
    int mSideChainSelectCalls = 0;
    int mSideChainRoutes = 0;
    sSideChainRoute mLastSideChainRoute;
    int mDynamicsSideChainRoutes = 0;
    sDynamicsSideChainRoute mLastDynamicsSideChainRoute;
    sAudioSource mVexorUnitInputSources[VEXOR_UNITS];
};
