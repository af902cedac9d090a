#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/AudioChannelType.h"
#include "KQXCommon/AudioSource.h"
#include "KQXCommon/ChannelMapperBase.h"

#include <mutex>

class cInputChannel;
class cMixChannel;
class cVarlinStatusManager;

// Which sources feed the channels and which channels feed the outputs.
class cChannelMapper : public cChannelMapperBase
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

    // The router's ports; NO_PORT stands for silence in a route.
    enum eChannelMapperPorts : UBYTE
    {
        PORT_MIXER = 0,
        PORT_INPUT_PROCESSING = 1,
        PORT_MIX_PROCESSING = 2,
        PORT_DELAY = 3,
        PORT_AUXILIARY = 4,
        PORT_LOCAL = 5,
        PORT_IO_1 = 6,
        PORT_IO_2 = 7,
        PORT_IO_3 = 8,
        PORT_MAIN_VEXALINK = 9,
        PORT_SINGLE = 10,
        PORT_VEXOR = 12,
        PORT_FX = 13,
        PORT_EXPANDER = 14,
        PORT_MONITOR = 15,
        NO_PORT = 16,
    };

    // What one sink takes.
    struct sPatchRoute
    {
        SWORD mCoefficientIndex = 0;
        UBYTE mMuted = 1;
        UBYTE mInverted = 0;
        UBYTE mPortNumber = 0;
        UWORD mElement = 0;
        UBYTE mChanged = 0;
    };

    // A linear gain in Q27 the matrix applies on a route.
    struct sPatchCoefficient
    {
        UBYTE mChanged = 0;
        SLONG mCoefficient = 0;
    };

    // Where a source type's elements sit in the router.
    struct sInputSource
    {
        UBYTE mPortNumber = NO_PORT;
        UWORD mOffset = 0;
        UWORD mNumberOfElements = 0;
    };

    static constexpr UWORD NUMBER_OF_PARAMETERS = 331;
    static constexpr UWORD CHANNEL_MAP_SIZE = 3730;
    static constexpr UWORD COEFFICIENTS = 1026;
    static constexpr SLONG UNITY = 0x08000000;
    static constexpr UWORD LOCAL_INPUT_COEFFICIENTS = 2;
    static constexpr UWORD LINK_INPUT_COEFFICIENTS = 130;
    static constexpr UWORD SLOT_INPUT_COEFFICIENTS = 258;

    // The location statuses may be null (no expander knowledge: expander trims are not taken).
    cChannelMapper(cVarlinStatusManager* locationZeroStatus = nullptr, cVarlinStatusManager* const* portBStatus = nullptr);
    ~cChannelMapper() override;

    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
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

    // The router model.
    UWORD GetChannelMapIndex(eChannelMapperPorts port) const;
    UWORD GetChannelMapAddress(UWORD index) const { return index < CHANNEL_MAP_SIZE ? mChannelMap[index] : 0; }
    UWORD GetChannelMapUsed() const { return mChannelMapUsed; }
    void ConfigurePatchBay(const sAudioSource& source, UWORD channelMapIndex, UBYTE legOffset, bool inverted);
    void SetRoute(UWORD channelMapIndex, const sPatchRoute& route);
    sPatchRoute GetRoute(UWORD channelMapIndex) const;
    sPatchCoefficient GetCoefficient(UWORD index) const;
    bool IsRouteChanged() const;
    bool IsCoefficientChanged() const;
    void ConfigurePAFLBusInputs();
    void SetLocalInputGain(UBYTE input, SWORD gain);
    void SetVarlinInputGain(UWORD input, SWORD gain, bool portB);
    // Clears the changed marks, as the driver does once it has sent them.
    void ClearChangedMarks();

    // While the rack's drivers are suspended the patch bay keeps its routes to itself.
    void SetDriversSuspended(bool suspended) { mDriversSuspended = suspended; }
    bool AreDriversSuspended() const { return mDriversSuspended; }


private:
    void BuildChannelMap();
    void ConfigureFixedRoutes();
    void ConfigureMixerInputs();
    void SetFixedRoute(UWORD channelMapIndex, UBYTE port, UWORD element);
    bool LookUpSource(const sAudioSource& source, UBYTE legOffset, sInputSource& inputSource, UWORD& number,
                      SWORD& coefficientIndex) const;
    void SetCoefficientPair(UWORD index, SLONG coefficient);

    cVarlinStatusManager* mLocationZeroStatus;
    cVarlinStatusManager* const* mPortBStatus;
    bool mDriversSuspended = false;
    UWORD mChannelMap[CHANNEL_MAP_SIZE] = {};
    UWORD mChannelMapUsed = 0;
    sPatchRoute mRoutes[CHANNEL_MAP_SIZE];
    bool mRouteChanged = false;
    mutable std::mutex mRouteMutex;
    sPatchCoefficient mCoefficients[COEFFICIENTS];
    bool mCoefficientChanged = false;
    mutable std::mutex mCoefficientMutex;

    int mPatchingApplied = 0;
    int mSideChainSelectCalls = 0;
    int mSideChainRoutes = 0;
    sSideChainRoute mLastSideChainRoute;
    int mDynamicsSideChainRoutes = 0;
    sDynamicsSideChainRoute mLastDynamicsSideChainRoute;
    sAudioSource mVexorUnitInputSources[VEXOR_UNITS];
};
