#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/AudioChannelType.h"
#include "KQXCommon/AudioSource.h"
#include "KQXCommon/ChannelMapperBase.h"
#include "KQXCommon/VarlinStatusManagerParent.h"
#include "StageBox/Core/Patching/OutputPolarity.h"

#include <memory>

#include <mutex>

class cAudioCoreVN;
class cInputChannel;
class cNonVolatileStorageManager;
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

    // ---- Sound check, talkback and signal-generator feeds; output polarity; expander changes ----
    // (ChannelMapperFeeds.cpp, ChannelMapperPolarity.cpp)
public:
    static constexpr UBYTE MIX_CHANNELS = 64;
    static constexpr UBYTE RECORD_OUTPUTS = 128;
    static constexpr UBYTE PORT_OUTPUTS = 128;
    static constexpr UWORD MAIN_LINK_OUTPUTS = 512;
    static constexpr UWORD MAIN_LINK_ROUTED_OUTPUTS = 306;
    static constexpr UBYTE LOCAL_OUTPUTS = 32;
    static constexpr UBYTE VQ_OUTPUTS = 32;
    static constexpr UBYTE SOUND_CHECK_DEVICES = 5;
    // The temporary attenuation a mix takes while its feed is switched: -64 dB in 1/256 dB.
    static constexpr SWORD SWITCHING_ATTENUATION = -16384;
    static constexpr UBYTE SWITCHING_TICKS = 4;

    enum eFeedParameters : UWORD
    {
        P_SOUND_CHECK_SOURCES = 4097,
        P_SOUND_CHECK_FIRST = 4098,
        P_SOUND_CHECK_LAST = 4099,
        P_SOUND_CHECK_FIRST_RANGE = 4100,
        P_SOUND_CHECK_LAST_RANGE = 4101,
        P_VIRTUAL_ENABLE = 4102,
        P_SOUND_CHECK_MODE = 4230,
        P_SOUND_CHECK_DEVICE = 4231,
        P_TALKBACK_FEED = 4258,
        P_CLEAR_TALKBACK_FEEDS = 4322,
        P_TALKBACK_SWITCH_A = 4323,
        P_TALKBACK_SWITCH_B = 4324,
        P_TALKBACK_ACTIVE = 4325,
        P_CLEAR_TALKBACK_FEEDS_EACH = 4326,
        P_SIGNAL_GENERATOR_FEED = 4327,
    };

    enum eSwitchingState : UBYTE
    {
        SWITCHING_IDLE = 0,
        SWITCHING_MUTING = 1,
        SWITCHING_RELEASING = 2,
    };

    // Where the feeds keep their stored values. A null pointer keeps the working-memory copy
    // the patch bay starts with (the defaults); the output lists are read only.
    struct sFeedStorage
    {
        sAudioSource* mVirtualSources = nullptr;
        sAudioSource* mRecordSources = nullptr;
        UBYTE* mVirtualEnables = nullptr;
        UBYTE* mRecordEnables = nullptr;
        UBYTE* mDevice = nullptr;
        UBYTE* mFirst = nullptr;
        UBYTE* mLast = nullptr;
        SLONG* mMode = nullptr;
        UBYTE* mTalkbackFlags = nullptr;
        UBYTE* mSignalGeneratorFlags = nullptr;
        const sAudioSource* mInputSources = nullptr;
        const sAudioSource* mLocalOutputs = nullptr;
        const sAudioSource* mPortOutputs[3] = {};
        const sAudioSource* mMainLinkOutputs = nullptr;
        const sAudioSource* mVQOutputs[2] = {};
    };

    // Which stored feed values changed since the marks were last cleared (store tracking).
    struct sFeedChanges
    {
        bool mVirtualSources[INPUT_CHANNELS] = {};
        bool mRecordSources[RECORD_OUTPUTS] = {};
        bool mVirtualEnables[INPUT_CHANNELS] = {};
        bool mDevice = false;
        bool mRange = false;
    };

    void SetFeedStorage(const sFeedStorage& storage);
    // The engine that gives mixes their temporary attenuation while a feed switches.
    void SetFeedAudioCore(cAudioCoreVN* audioCore) { mFeedAudioCore = audioCore; }

    // Takes the feed parameters (4097..4231, 4258..4390); false for every other method.
    bool HandleFeedMessage(cJXNetMessage& message);
    // Answers a new subscriber of a feed parameter; false for every other method.
    bool UpdateNewFeedObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod);
    // Runs the switching cycles; called on every action tick.
    void FeedActionTick();

    // Sink rules shared with the patch groups.
    bool PlaysVirtualSource(UBYTE channel) const;
    bool IsRecordOutputActive(UBYTE output) const;
    void ApplyInputChannelSink(UBYTE channel);
    void ApplyPortOutput(UBYTE slot, UBYTE output);
    void ApplyMainLinkOutput(UWORD output);
    void ApplyRecordCapableOutputs();
    void ApplyMixExternalInput(UBYTE mix);

    // The sound-check rules, for messages and for a status.
    bool SetSoundCheckSources(const sAudioSource* virtualSources, const sAudioSource* recordSources);
    bool SetVirtualEnable(UBYTE channel, bool enable);
    bool SetSoundCheckDevice(UBYTE device);
    // A range from a status, clamped as the messages clamp it; sends 4098 and 4099 when they
    // change. True when either changed.
    bool SetSoundCheckRangeFromStatus(UBYTE first, UBYTE last);
    static UBYTE ClampSoundCheckFirst(UWORD oneBasedFirst);
    static UBYTE ClampSoundCheckLast(UWORD last, UBYTE first);
    void SetTalkbackFlag(UBYTE mix, bool flag);
    void SetSignalGeneratorFlag(UBYTE mix, bool flag);
    void ClearTalkbackFlags();
    void ScheduleSwitching(UBYTE mix);

    sAudioSource GetVirtualSource(UBYTE channel) const;
    sAudioSource GetRecordSource(UBYTE output) const;
    bool GetVirtualEnable(UBYTE channel) const { return channel < INPUT_CHANNELS && mFeedStore.mVirtualEnables[channel] != 0; }
    UBYTE GetSoundCheckDevice() const { return *mFeedStore.mDevice; }
    UBYTE GetSoundCheckFirst() const { return *mFeedStore.mFirst; }
    UBYTE GetSoundCheckLast() const { return *mFeedStore.mLast; }
    SLONG GetSoundCheckMode() const { return *mFeedStore.mMode; }
    bool GetTalkbackFlag(UBYTE mix) const { return mix < MIX_CHANNELS && mFeedStore.mTalkbackFlags[mix] != 0; }
    bool GetSignalGeneratorFlag(UBYTE mix) const { return mix < MIX_CHANNELS && mFeedStore.mSignalGeneratorFlags[mix] != 0; }
    bool IsTalkbackActive() const { return mTalkbackActive; }
    bool TalkbackReachesAMix() const;
    UBYTE GetSwitchingState(UBYTE mix) const { return mix < MIX_CHANNELS ? mSwitchingState[mix] : static_cast<UBYTE>(SWITCHING_IDLE); }
    const sFeedChanges& GetFeedChanges() const { return mFeedChanges; }
    void ClearFeedChanges() { mFeedChanges = sFeedChanges(); }

    // The output polarity object the patch bay owns, made once its own block is in memory.
    void CreateOutputPolarity(cNonVolatileStorageManager* storage);
    cOutputPolarity* GetOutputPolarity() const { return mOutputPolarity.get(); }
    // Callbacks of the output polarity object: the socket is patched again with its flag.
    void NewLocalPolarity(UBYTE output);
    void NewVQ12Polarity(UBYTE output);
    void NewVQ34Polarity(UBYTE output);
    void NewVarlinPortBPolarity(UBYTE slot, UBYTE output);

    // An expander appeared, changed or went: inputs of cards that are not analogue input
    // cards lose their trims. Routes stay.
    void VarlinDeviceStatusChanged(eVarlinLocation location, eVarlinDevice device, eVarlinUnitType unitType);

protected:
    virtual void SetMixAttenuationOverride(UBYTE mix, SWORD gain);
    virtual void ReleaseMixAttenuationOverride(UBYTE mix);
    // Around a change of what feeds an input channel: the source-change listener drops the
    // channel's preamp assignment (remove) and makes it again afterwards.
    virtual void InputPreAmpAssignment(UBYTE channel, bool remove);

private:
    struct sFeedWorkingStore
    {
        sFeedWorkingStore();
        sAudioSource mVirtualSources[INPUT_CHANNELS];
        sAudioSource mRecordSources[RECORD_OUTPUTS];
        UBYTE mVirtualEnables[INPUT_CHANNELS];
        UBYTE mRecordEnables[RECORD_OUTPUTS];
        UBYTE mDevice = 3;
        UBYTE mFirst = 0;
        UBYTE mLast = INPUT_CHANNELS;
        SLONG mMode = 0;
        UBYTE mTalkbackFlags[MIX_CHANNELS] = {};
        UBYTE mSignalGeneratorFlags[MIX_CHANNELS] = {};
        sAudioSource mLocalOutputs[LOCAL_OUTPUTS];
        sAudioSource mPortOutputs[3][PORT_OUTPUTS];
        sAudioSource mMainLinkOutputs[MAIN_LINK_OUTPUTS];
        sAudioSource mVQOutputs[2][VQ_OUTPUTS];
    };

    bool InitialiseFeeds();
    void BindFeedStore();
    void SetSoundCheckMode(SLONG mode);
    void SetTalkbackSwitch(bool& sw, bool on);
    bool IsRightLegOfStereoMix(UBYTE mix) const;
    cJXNetMessage& StartFeedInform(UWORD method, UWORD length);
    void SendFeedUBYTE(UWORD method, UBYTE value);
    void SendRange(UWORD method, UWORD first, UWORD last);

    sFeedWorkingStore mFeedWorking;
    sFeedStorage mFeedStore;
    sFeedChanges mFeedChanges;
    cAudioCoreVN* mFeedAudioCore = nullptr;
    bool mTalkbackSwitchA = false;
    bool mTalkbackSwitchB = false;
    bool mTalkbackActive = false;
    UBYTE mSwitchingState[MIX_CHANNELS] = {};
    UBYTE mSwitchingCounter[MIX_CHANNELS] = {};
    bool mSwitchingPending = false;
    std::unique_ptr<cOutputPolarity> mOutputPolarity;
    cJXNetMessage mFeedOutgoing;
    // Last, so the stores above exist when the feeds take their starting state.
    bool mFeedsInitialised = InitialiseFeeds();
    // ---- end of the feeds block ----
};
