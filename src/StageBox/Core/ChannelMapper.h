#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/AudioChannelType.h"
#include "KQXCommon/AudioSource.h"
#include "KQXCommon/ChannelMapperBase.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/VarlinStatusManagerParent.h"
#include "StageBox/Core/Patching/OutputPolarity.h"

#include <memory>
#include <mutex>
#include <vector>

class cInputChannel;
class cMixChannel;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
class cVarlinStatusManager;
class iChannelMapperRack;
class iChannelMapperSourceListener;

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
    // Without storage the patch lives in memory of its own and starts from the defaults; the
    // configurations are those of the rack identification, empty when not given.
    explicit cChannelMapper(cVarlinStatusManager* locationZeroStatus = nullptr,
                            cVarlinStatusManager* const* portBStatus = nullptr,
                            cNonVolatileStorageManager* storage = nullptr, iChannelMapperRack* rack = nullptr,
                            cStageBoxSceneSafesOrRecallFilter* updateFilters = nullptr,
                            const sMixerConfigurationSettings* mixer = nullptr,
                            const sInputConfigurationSettings* input = nullptr);
    ~cChannelMapper() override;

    void ActionTick() override;
    void EntrypointMessage(cJXNetMessage& message) override;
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
    // Stores and routes one dynamics unit's input, as a message would.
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
    void WriteSideChain(UBYTE sinkPort, UWORD leftSink, UWORD rightSink, bool stereo, eAudioChannelType targetType,
                        UBYTE target);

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

    // ---- The stored patch, its parameters, status and configuration changes ----
public:
    enum eParameters : UWORD
    {
        M_INPUT_SOURCES = 4096,
        M_VIRTUAL_AND_RECORD_SOURCES = 4097,
        M_SOUND_CHECK_FIRST = 4098,
        M_SOUND_CHECK_LAST = 4099,
        M_SOUND_CHECK_FIRST_RANGE = 4100,
        M_SOUND_CHECK_LAST_RANGE = 4101,
        M_VIRTUAL_ENABLE = 4102,
        M_SOUND_CHECK_MODE = 4230,
        M_SOUND_CHECK_DEVICE = 4231,
        M_LOCAL_OUTPUTS = 4232,
        M_INSERT_A_SOURCES = 4233,
        M_INSERT_B_SOURCES = 4234,
        M_PORT_OUTPUTS = 4235,
        M_MAIN_LINK_OUTPUTS = 4238,
        M_VQ12_OUTPUTS = 4239,
        M_VQ34_OUTPUTS = 4240,
        M_KU_OUTPUTS = 4241,
        M_MIX_EXTERNAL_INPUTS = 4242,
        M_MAIN_EXTERNAL_INPUTS = 4246,
        M_MIX_INSERT_RETURNS = 4249,
        M_MAIN_INSERT_RETURNS = 4253,
        M_FX_UNIT_INPUTS = 4256,
        M_TALKBACK_INPUT = 4257,
        M_TALKBACK_FEED = 4258,
        M_CLEAR_TALKBACK_FEEDS = 4322,
        M_TALKBACK_SWITCH_A = 4323,
        M_TALKBACK_SWITCH_B = 4324,
        M_TALKBACK_ACTIVE = 4325,
        M_CLEAR_TALKBACK_FEEDS_SINGLY = 4326,
        M_SIGNAL_GENERATOR_FEED = 4327,
        M_FX_RETURNS = 4391,
        M_FX_FED_BY_SEND = 4407,
        M_PAFL_SOURCES = 4423,
        M_HEADPHONE_PAFL = 4424,
        M_VEXOR_INPUTS = 4425,
        M_AUXILIARY_SOURCES = 4426,
    };

    static constexpr UBYTE STATUS_VERSION = 3;
    static constexpr UWORD STATUS_LENGTH = 7245;
    static constexpr UWORD STATUS_LENGTH_V2 = 7233;
    static constexpr UWORD STATUS_LENGTH_V1 = 6142;
    static constexpr UWORD START_MARKER = 0x3A28;
    static constexpr UWORD END_MARKER = 0xB754;
    static constexpr UBYTE FX_UNITS = 16;
    static constexpr UBYTE MIX_CHANNELS = 64;

    // The stored lists, each a parameter of its own (the four I/O Port, VQ and mix lists count
    // one per table).
    enum eList : UBYTE
    {
        LIST_INPUTS,
        LIST_VIRTUAL,
        LIST_RECORD,
        LIST_INSERT_A,
        LIST_INSERT_B,
        LIST_MIX_EXTERNAL, // + mix kind
        LIST_MIX_INSERT = LIST_MIX_EXTERNAL + MIX_KINDS, // + mix kind
        LIST_LOCAL_OUTPUTS = LIST_MIX_INSERT + MIX_KINDS,
        LIST_TALKBACK_INPUT,
        LIST_FX_INPUTS,
        LIST_PAFL,
        LIST_PORT_OUTPUTS, // + slot
        LIST_MAIN_LINK_OUTPUTS = LIST_PORT_OUTPUTS + 3,
        LIST_VQ12_OUTPUTS,
        LIST_VQ34_OUTPUTS,
        LIST_KU_OUTPUTS,
        LIST_VEXOR_INPUTS,
        LIST_AUXILIARY,
        LISTS,
    };

    // The stored source of entry i of a list; none beyond the list.
    sAudioSource GetStoredSource(eList list, UWORD i) const;
    static UWORD GetListLength(eList list);

    // Patch scene safes: input, insert, output patching and virtual sound check.
    void SetSceneSafes(const UBYTE* safes);
    bool GetSceneSafe(UBYTE index) const { return index < 4 && mSceneSafes[index] != 0; }

    void SetSourceChangeListener(iChannelMapperSourceListener* listener) { mSourceChangeListener = listener; }
    iChannelMapperSourceListener* GetSourceChangeListener() const { return mSourceChangeListener; }

    // Tells the rack every insert's state from the stored returns.
    void UpdateInsertAssignments();

    // The rack's configurations changed; the new ones are given.
    void MixerConfigurationChanged(const sMixerConfigurationSettings& configuration);
    void InputConfigurationChanged(const sInputConfigurationSettings& configuration);
    const sInputConfigurationSettings& GetInputConfiguration() const { return mInputConfiguration; }

    // ---- Sound check, talkback and signal-generator feeds; output polarity; expander changes ----
    // (ChannelMapperFeeds.cpp, ChannelMapperPolarity.cpp)
    static constexpr UBYTE RECORD_OUTPUTS = 128;
    // The temporary attenuation a mix takes while its feed is switched: -64 dB in 1/256 dB.
    static constexpr SWORD SWITCHING_ATTENUATION = -16384;
    static constexpr UBYTE SWITCHING_TICKS = 4;

    enum eSwitchingState : UBYTE
    {
        SWITCHING_IDLE = 0,
        SWITCHING_MUTING = 1,
        SWITCHING_RELEASING = 2,
    };

    // Takes the feed parameters (4098..4231, 4258..4390); false for every other method.
    bool HandleFeedMessage(cJXNetMessage& message);
    // Answers a new subscriber of a feed parameter; false for every other method.
    bool UpdateNewFeedObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod);
    // Runs the switching cycles; called on every action tick.
    void FeedActionTick();

    // The sound-check rules, for messages and for a status. Each stores through the patch's
    // own block and marks what changed.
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

    bool GetVirtualEnable(UBYTE channel) const { return channel < INPUT_CHANNELS && mVirtualEnables[channel] != 0; }
    SLONG GetSoundCheckMode() const { return mSoundCheckMode; }
    bool GetTalkbackFlag(UBYTE mix) const { return mix < MIX_CHANNELS && mTalkbackFlags[mix] != 0; }
    bool GetSignalGeneratorFlag(UBYTE mix) const { return mix < MIX_CHANNELS && mSignalGeneratorFlags[mix] != 0; }
    bool IsTalkbackActive() const { return mTalkbackActive; }
    bool TalkbackReachesAMix() const;
    UBYTE GetSwitchingState(UBYTE mix) const { return mix < MIX_CHANNELS ? mSwitchingState[mix] : static_cast<UBYTE>(SWITCHING_IDLE); }

    // The output polarity object the patch bay owns, made once its own block is in memory.
    cOutputPolarity* GetOutputPolarity() const { return mOutputPolarity.get(); }
    // An expander appeared, changed or went: inputs of cards that are not analogue input
    // cards lose their trims. Routes stay.
    void VarlinDeviceStatusChanged(eVarlinLocation location, eVarlinDevice device, eVarlinUnitType unitType);

    // Callbacks of the output polarity object: the socket is patched again with its flag.
    void NewLocalPolarity(UBYTE output);
    void NewVQ12Polarity(UBYTE output);
    void NewVQ34Polarity(UBYTE output);
    void NewVarlinPortBPolarity(UBYTE slot, UBYTE output);

    // The FX unit flags as last evaluated: returns to the mixer, fed by an FX send, insert.
    bool GetFXReturns(UBYTE unit) const { return unit < FX_UNITS && mFXReturns[unit]; }
    bool GetFXFedBySend(UBYTE unit) const { return unit < FX_UNITS && mFXFedBySend[unit]; }
    bool GetFXInsert(UBYTE unit) const { return unit < FX_UNITS && mFXInsert[unit]; }

    bool IsTrackingChanges() const { return mTracking; }
    // Whether the status byte at the offset changed since the marks were last cleared.
    bool IsChangeMarked(UWORD statusOffset) const { return statusOffset < mChangeFlags.size() && mChangeFlags[statusOffset] != 0; }
    UBYTE GetSoundCheckDevice() const { return *mSoundCheckDevice; }
    UBYTE GetSoundCheckFirst() const { return *mSoundCheckFirstStored; }
    UBYTE GetSoundCheckLast() const { return *mSoundCheckLastStored; }

    // The version-3 status block of the live patch.
    void BuildStatus(std::vector<UBYTE>& block) const;

    // Re-applies the sinks of one mix's external input, by talkback, signal generator or the
    // stored source.
    void ReapplyMixExternalInput(UBYTE mix);
    // Re-applies every input channel's sink and every record-capable output.
    void ReapplyInputChannel(UBYTE channel);
    void ReapplyRecordCapableOutputs();

protected:
    // Talkback switched on and the per-mix feed flags (stored).
    bool mTalkbackActive = false;
    UBYTE* mTalkbackFlags = nullptr;
    UBYTE* mSignalGeneratorFlags = nullptr;

    // Stores the sound check's working copies with the stored ones.
    void StoreSoundCheckRange(UBYTE first, UBYTE last);
    void StoreSoundCheckMode(ULONG mode);
    void StoreSoundCheckDevice(UBYTE device);
    void MarkChanged(UWORD statusOffset);

private:
    struct sListDescription
    {
        UWORD mLength;
        UWORD mMethod;
        UWORD mStatusOffset;
    };
    static const sListDescription& Describe(eList list);
    sAudioSource* ListTable(eList list) const;

    void AllocateStorage(cNonVolatileStorageManager* storage);
    void LoadDefaults();
    void PatchFromStorage();

    static sAudioSource ReadSource(const cJXNetMessage& message, UWORD offset);
    static void WriteSource(UBYTE* out, const sAudioSource& source);
    void SendList(eList list);
    void SendUBYTE(UWORD method, UBYTE value);

    // Entry i of a list changed or must be routed again.
    void ApplyEntry(eList list, UWORD i);
    void ApplyOutput(UBYTE port, UWORD sinkOffset, const sAudioSource& source, bool inverted);
    void ApplyPortOutput(UBYTE slot, UWORD i);
    void ApplyMainLinkOutput(UWORD i);
    void ApplyMixExternal(UBYTE kind, UWORD j);
    void ApplyMixInsert(UBYTE kind, UWORD j);
    void ApplyMixExternalSink(UBYTE mix, const sAudioSource& stored, bool monoRight);
    void ApplyFXInput(UWORD i);
    bool IsOutputInverted(eList list, UWORD i) const;

    UBYTE MixKindCount(UBYTE kind) const;
    static bool IsStereoKind(UBYTE kind);
    UBYTE MixNumber(UBYTE kind, UWORD j) const;

    // Takes a list message; true when anything changed.
    bool TakeList(eList list, const cJXNetMessage& message, UWORD offset, bool status);
    bool TakeEntry(eList list, UWORD i, const sAudioSource& source, bool status);
    void AfterInsertReturnsChanged(eList list);
    void ReportInsert(eList list, UWORD i);
    void MakeZerodBLinks(const sAudioSource& source);
    void EvaluateFXUnitFlags();
    void TakeHeadphonePAFL(const cJXNetMessage& message);
    bool HandleListMethod(cJXNetMessage& message);
    bool IsInsertSend(const sAudioSource& source) const;

    // Status, recall and configuration changes.
    void SetStatus(const cJXNetMessage& message, bool forced);
    void SendStatus(const cJXNetMessage& request);
    void UpdateStatus(const cJXNetMessage& request);
    void ReplyFail(const cJXNetMessage& request);
    UWORD StatusOffset(eList list, UWORD i) const;
    bool CheckAndRepairPair(eList list, UWORD left);
    bool CheckAndRepairInputPair(UBYTE left, bool& inputs, bool& virtuals, bool& insertA, bool& insertB, bool& fx,
                                 bool& vexor);
    bool CheckAndRepairMainPairs(const sMixerConfigurationSettings& oldConfiguration, bool& external, bool& insert,
                                 bool& fx, bool& vexor);
    void RepairInsertReturn(eList list, UWORD leg, const sMixerConfigurationSettings* oldConfiguration, bool& fx,
                            bool& vexor);
    bool IsPairBroken(const sAudioSource& left, const sAudioSource& right) const;
    void SendRepairs(bool inputs, bool virtuals, bool insertA, bool insertB, bool fx, bool vexor, bool mainExternal,
                     bool mainInsert, bool* sent);

    cNonVolatileStorageManager* mStorage = nullptr;
    iChannelMapperRack* mRack = nullptr;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters = nullptr;
    iChannelMapperSourceListener* mSourceChangeListener = nullptr;
    sInputConfigurationSettings mInputConfiguration;

    std::unique_ptr<UBYTE[]> mOwnMemory;
    UWORD* mStartMarker = nullptr;
    UWORD* mEndMarker = nullptr;
    sAudioSource* mLists[LISTS] = {};
    UBYTE* mSoundCheckDevice = nullptr;
    UBYTE* mVirtualEnables = nullptr;
    UBYTE* mRecordEnables = nullptr;
    UBYTE* mSoundCheckFirstStored = nullptr;
    UBYTE* mSoundCheckLastStored = nullptr;
    UBYTE* mSoundCheckModeStored = nullptr;

    UBYTE mSceneSafes[4] = {};
    bool mTracking = false;
    std::vector<UBYTE> mChangeFlags;
    bool mApplyingStatus = false;
    bool mForced = false;
    bool mFXReturns[FX_UNITS] = {};
    bool mFXFedBySend[FX_UNITS] = {};
    bool mFXInsert[FX_UNITS] = {};

protected:
    // The rack gives a mix its temporary attenuation while its feed switches.
    virtual void SetMixAttenuationOverride(UBYTE mix, SWORD gain);
    virtual void ReleaseMixAttenuationOverride(UBYTE mix);
    // Around a change of what feeds an input channel: the source-change listener drops the
    // channel's preamp assignment (remove) and makes it again afterwards.
    virtual void InputPreAmpAssignment(UBYTE channel, bool remove);

private:
    void CreateOutputPolarity(cNonVolatileStorageManager* storage);
    void SetSoundCheckMode(SLONG mode);
    void SetTalkbackSwitch(bool& sw, bool on);
    bool IsRightLegOfStereoMix(UBYTE mix) const;
    cJXNetMessage& StartFeedInform(UWORD method, UWORD length);
    void SendRange(UWORD method, UWORD first, UWORD last);

    bool mTalkbackSwitchA = false;
    bool mTalkbackSwitchB = false;
    UBYTE mSwitchingState[MIX_CHANNELS] = {};
    UBYTE mSwitchingCounter[MIX_CHANNELS] = {};
    bool mSwitchingPending = false;
    std::unique_ptr<cOutputPolarity> mOutputPolarity;
    cJXNetMessage mFeedOutgoing;
    // ---- end of the feeds block ----
};
