#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/FlagRecord.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"

#include <cstddef>

class QIODevice;

// The records below name the recallable groups of one rack channel or feature, one byte per
// group (0 clear, 1 set). The per-mix arrays are indexed by mix number; a stereo mix keeps
// its flags at its left number.

// A channel that sends to mixes: an FX return, and the first part of an input.
struct sSendingChannelSafes : sFlagRecord<sSendingChannelSafes>
{
    static constexpr int MIXES = 64;
    static constexpr int DCAS = 24;
    static constexpr int MUTE_GROUPS = 8;

    UBYTE mLevel;
    UBYTE mMute;
    UBYTE mPan;
    UBYTE mGroupAssign[MIXES];
    UBYTE mSendLevel[MIXES];
    UBYTE mSendOn[MIXES];
    UBYTE mSendPan[MIXES];
    UBYTE mMatrixSendLevel[MIXES];
    UBYTE mMatrixSendOn[MIXES];
    UBYTE mMatrixSendPan[MIXES];
    UBYTE mMainOn;
    UBYTE mIEMWedge;
    UBYTE mDCAAssign[DCAS];
    UBYTE mMuteGroupAssign[MUTE_GROUPS];
    UBYTE mNameColour;

    // DCA membership d (0..23) or mute-group membership d - 24 (24..31).
    UBYTE& DCAFlag(int d) { return d < DCAS ? mDCAAssign[d] : mMuteGroupAssign[d - DCAS]; }
    UBYTE DCAFlag(int d) const { return d < DCAS ? mDCAAssign[d] : mMuteGroupAssign[d - DCAS]; }

    // mine: the configuration the flags were recorded under; current: the one in force.
    bool IsAnyFlagSet(const sMixerConfigurationSettings& mine, const sMixerConfigurationSettings& current) const;
    bool IsFullySet(const sMixerConfigurationSettings& mine, const sMixerConfigurationSettings& current) const;
    // The flags that route this channel into mix m (m in its own configuration's numbering).
    bool IsSetTowardMix(UBYTE m, eChannelStripType mixType) const;
};
static_assert(sizeof(sSendingChannelSafes) == 486, "sending channel record size");

// An input: the sending flags, then the input's processing groups.
struct sInputChannelSafes : sFlagRecord<sInputChannelSafes, sSendingChannelSafes>
{
    UBYTE mTrim;
    UBYTE mStereoImage; // meaningful only for the left input of a stereo pair
    UBYTE mPreampModel;
    UBYTE mFilters;
    UBYTE mInsertAttributes;
    UBYTE mPEQ;
    UBYTE mGate;
    UBYTE mCompressor;
    UBYTE mDelay;
    UBYTE mDirectOut;

    // stereoLeft: the input is the left of a stereo pair, the only one whose stereo image counts.
    bool IsAnyFlagSet(const sMixerConfigurationSettings& mine, const sMixerConfigurationSettings& current,
                      bool stereoLeft) const;
    bool IsFullySet(const sMixerConfigurationSettings& mine, const sMixerConfigurationSettings& current,
                    bool stereoLeft) const;

private:
    bool AreProcessingFlagsSet(bool stereoLeft) const;
};
static_assert(sizeof(sInputChannelSafes) == 496, "input record size");

struct sMixChannelSafes : sFlagRecord<sMixChannelSafes>
{
    static constexpr int MIXES = 64;
    static constexpr int DCAS = 24;
    static constexpr int MUTE_GROUPS = 8;

    UBYTE mExtInTrim;
    UBYTE mInsertAttributes;
    UBYTE mPEQ;
    UBYTE mCompressor;
    UBYTE mGEQ;
    UBYTE mLevel;
    UBYTE mMute;
    UBYTE mPan;
    UBYTE mSendLevel[MIXES]; // kept for groups only
    UBYTE mSendOn[MIXES];
    UBYTE mSendPan[MIXES];
    UBYTE mMatrixSendLevel[MIXES];
    UBYTE mMatrixSendOn[MIXES];
    UBYTE mMatrixSendPan[MIXES];
    UBYTE mMainOn;
    UBYTE mIEMWedge;
    UBYTE mDCAAssign[DCAS];
    UBYTE mMuteGroupAssign[MUTE_GROUPS];
    UBYTE mDelay;
    UBYTE mNameColour;
    UBYTE mSourcePoint;

    UBYTE& DCAFlag(int d) { return d < DCAS ? mDCAAssign[d] : mMuteGroupAssign[d - DCAS]; }
    UBYTE DCAFlag(int d) const { return d < DCAS ? mDCAAssign[d] : mMuteGroupAssign[d - DCAS]; }

    // ownType: the kind of mix this record belongs to.
    bool IsAnyFlagSet(eChannelStripType ownType, const sMixerConfigurationSettings& mine,
                      const sMixerConfigurationSettings& current) const;
    bool IsFullySet(eChannelStripType ownType, const sMixerConfigurationSettings& mine,
                    const sMixerConfigurationSettings& current) const;
};
static_assert(sizeof(sMixChannelSafes) == 429, "mix record size");

struct sFXUnitSafes : sCompleteFlagRecord<sFXUnitSafes>
{
    UBYTE mUnit;
    UBYTE mFXPEQ;
};
static_assert(sizeof(sFXUnitSafes) == 2, "FX unit record size");

// The FX send's own groups; the sends into it live in the sending channels' records.
struct sFXSendSafes : sCompleteFlagRecord<sFXSendSafes>
{
    UBYTE mLevel;
    UBYTE mMute;
    UBYTE mIEMWedge;
    UBYTE mDCAAssign[24];
    UBYTE mMuteGroupAssign[8];
    UBYTE mNameColour;
    UBYTE mSourcePoint;

    UBYTE& DCAFlag(int d) { return d < 24 ? mDCAAssign[d] : mMuteGroupAssign[d - 24]; }
    UBYTE DCAFlag(int d) const { return d < 24 ? mDCAAssign[d] : mMuteGroupAssign[d - 24]; }
};
static_assert(sizeof(sFXSendSafes) == 37, "FX send record size");

// A DCA, or a mute group of which only the mute is used.
struct sDCASafes : sCompleteFlagRecord<sDCASafes>
{
    UBYTE mLevel;
    UBYTE mMute;
    UBYTE mNameColour;
};
static_assert(sizeof(sDCASafes) == 3, "DCA record size");

// The patch bay's share of the global record; the patch bay keeps one for itself.
struct sPatchBaySafes : sCompleteFlagRecord<sPatchBaySafes>
{
    UBYTE mInputPatchbay;
    UBYTE mInsertPatchbay;
    UBYTE mOutputPatchbay;
    UBYTE mVirtualSoundCheck;
};
static_assert(sizeof(sPatchBaySafes) == 4, "patch bay record size");

struct sStageBoxGlobalSafes : sFlagRecord<sStageBoxGlobalSafes, sPatchBaySafes>
{
    // The patch bay's all-set test would look at the first four flags only.
    bool IsAllSet() const = delete;

    UBYTE mIOPortSetup[3];
    UBYTE mOutputPolarity;
    UBYTE mTalkbackHPF;
    UBYTE mGanging;
    UBYTE mKUStereo;
    UBYTE mGlobalDirectOutputSource;
    UBYTE mFXGlobalTap;
    UBYTE mSourceSelectors;
    UBYTE mAMM;
    UBYTE mVQOutputSampleRate[20];
};
static_assert(sizeof(sStageBoxGlobalSafes) == 35, "global record size");

// One flag per network remote controller.
struct sRemoteControllerSafes : sCompleteFlagRecord<sRemoteControllerSafes>
{
    UBYTE mRC6[16];
    UBYTE mRC8[16];
    UBYTE mRC1[16];
};
static_assert(sizeof(sRemoteControllerSafes) == 48, "remote controller record size");

struct sGPIOUnitSafes : sCompleteFlagRecord<sGPIOUnitSafes>
{
    UBYTE mInputs[8];
    UBYTE mOutputs[8];
};
static_assert(sizeof(sGPIOUnitSafes) == 16, "GPIO unit record size");

// One flag per recallable group of the rack, with the mixer configuration that gives the
// per-mix flags their meaning. One type serves the global scene safes, every scene's recall
// filter, the role filters, the scope of a scene update and the screens' working copies. A
// plain value: copied with one memory copy, compared byte by byte, no locks.
class cStageBoxSceneSafesOrRecallFilter
{
public:
    static constexpr int INPUTS = 128;
    static constexpr int MIXES = 64;
    static constexpr int FX_UNITS = 16;
    static constexpr int FX_SENDS = 16;
    static constexpr int FX_RETURNS = 32;
    static constexpr int DCAS = 32;
    static constexpr int GPIO_UNITS = 8;

    static constexpr size_t INPUT_RECORD_SIZE = sizeof(sInputChannelSafes);
    static constexpr size_t MIXER_CONFIGURATION_SIZE = sizeof(sMixerConfigurationSettings);
    static constexpr size_t MIX_RECORD_SIZE = sizeof(sMixChannelSafes);
    static constexpr size_t FX_UNIT_RECORD_SIZE = sizeof(sFXUnitSafes);
    static constexpr size_t FX_SEND_RECORD_SIZE = sizeof(sFXSendSafes);
    static constexpr size_t FX_RETURN_RECORD_SIZE = sizeof(sSendingChannelSafes);
    static constexpr size_t DCA_RECORD_SIZE = sizeof(sDCASafes);
    // The global record and the socket, remote-controller, Vexor and GPIO flags after it.
    static constexpr size_t GLOBAL_RECORD_SIZE = 787;

    static constexpr size_t INPUTS_OFFSET = 0;
    static constexpr size_t MIXER_CONFIGURATION_OFFSET = INPUTS_OFFSET + INPUTS * INPUT_RECORD_SIZE;
    static constexpr size_t MIXES_OFFSET = MIXER_CONFIGURATION_OFFSET + MIXER_CONFIGURATION_SIZE;
    static constexpr size_t FX_UNITS_OFFSET = MIXES_OFFSET + MIXES * MIX_RECORD_SIZE;
    static constexpr size_t FX_SENDS_OFFSET = FX_UNITS_OFFSET + FX_UNITS * FX_UNIT_RECORD_SIZE;
    static constexpr size_t FX_RETURNS_OFFSET = FX_SENDS_OFFSET + FX_SENDS * FX_SEND_RECORD_SIZE;
    static constexpr size_t DCAS_OFFSET = FX_RETURNS_OFFSET + FX_RETURNS * FX_RETURN_RECORD_SIZE;
    static constexpr size_t GLOBAL_OFFSET = DCAS_OFFSET + DCAS * DCA_RECORD_SIZE;
    static constexpr size_t SIZE = GLOBAL_OFFSET + GLOBAL_RECORD_SIZE;

    // Stream form: version byte, mixer configuration, payload ending in the sentinel.
    static constexpr UBYTE STREAM_VERSION = 14;
    static constexpr UBYTE STREAM_SENTINEL = 0x86;

    // Every flag clear and every configuration byte zero.
    cStageBoxSceneSafesOrRecallFilter();

    // Every flag clear; the configuration stays.
    void Clear();
    // Every flag set in other is set here too; the configuration stays.
    cStageBoxSceneSafesOrRecallFilter& operator|=(const cStageBoxSceneSafesOrRecallFilter& other);
    // Every flag and all eleven configuration bytes.
    bool operator==(const cStageBoxSceneSafesOrRecallFilter& other) const;
    bool operator!=(const cStageBoxSceneSafesOrRecallFilter& other) const { return !(*this == other); }

    // Whether any flag that names something of the current configurations is set.
    bool IsAnyFlagSet(const sMixerConfigurationSettings& current, const sInputConfigurationSettings& inputs) const;
    bool IsInputFullySet(UBYTE input, const sMixerConfigurationSettings& current,
                         const sInputConfigurationSettings& inputs) const;
    bool IsFXReturnFullySet(UBYTE fxReturn, const sMixerConfigurationSettings& current) const;
    bool IsMixFullySet(UBYTE mix, const sMixerConfigurationSettings& current,
                       const sInputConfigurationSettings& inputs) const;
    bool IsFXSendFullySet(UBYTE fxNumber, const sMixerConfigurationSettings& current,
                          const sInputConfigurationSettings& inputs) const;
    bool IsDCAFullySet(UBYTE dca, const sMixerConfigurationSettings& current,
                       const sInputConfigurationSettings& inputs) const;

    // Moves every per-mix flag with the mix channel it belonged to. A configuration that
    // could index outside the block is refused and leaves everything as it was.
    void UpdateMixerConfiguration(const sMixerConfigurationSettings& newConfiguration);
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }

    // The seven part messages and the configuration message. A writer sets the message
    // length to its part and writes from offset 0. A reader answers whether it took the
    // part: a message too short for it, or an unusable configuration, is refused and
    // reported, and the block stays as it was.
    void AddInputSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const;
    void AddMixSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const;
    void AddFXUnitSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const;
    void AddFXSendSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const;
    void AddFXReturnSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const;
    void AddDCASceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const;
    void AddGlobalSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const;
    void AddMixerConfigurationToJXNetMessage(cJXNetMessage& message) const;
    bool GetInputSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message, int offset);
    bool GetMixSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message, int offset);
    bool GetFXUnitSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message, int offset);
    bool GetFXSendSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message, int offset);
    bool GetFXReturnSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message, int offset);
    bool GetDCASceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message, int offset);
    bool GetGlobalSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message, int offset);
    bool GetMixerConfigurationFromJXNetMessage(const cJXNetMessage& message, int offset);

    static UWORD GetInputMessageSize() { return INPUTS * INPUT_RECORD_SIZE; }
    static UWORD GetMixMessageSize() { return MIXES * MIX_RECORD_SIZE; }
    static UWORD GetFXUnitMessageSize() { return FX_UNITS * FX_UNIT_RECORD_SIZE; }
    static UWORD GetFXSendMessageSize() { return FX_SENDS * FX_SEND_RECORD_SIZE; }
    static UWORD GetFXReturnMessageSize() { return FX_RETURNS * FX_RETURN_RECORD_SIZE; }
    static UWORD GetDCAMessageSize() { return DCAS * DCA_RECORD_SIZE; }
    static UWORD GetGlobalMessageSize() { return GLOBAL_RECORD_SIZE; }
    static UWORD GetMixerConfigurationMessageSize() { return sMixerConfigurationSettings::GetPackedLength(); }

    // Stream form. The writer answers whether every write was taken; the reader, which
    // takes every version from 1 on, whether it read a whole, valid block.
    bool Write(QIODevice& device) const;
    bool Read(QIODevice& device);

    // Raw views for the engine objects that read their flags by position.
    UBYTE* GetData() { return reinterpret_cast<UBYTE*>(this); }
    const UBYTE* GetData() const { return reinterpret_cast<const UBYTE*>(this); }
    UBYTE* GetGlobalRecord() { return reinterpret_cast<UBYTE*>(&mGlobal); }
    const UBYTE* GetGlobalRecord() const { return reinterpret_cast<const UBYTE*>(&mGlobal); }

    // Whether a configuration keeps every mix and FX index inside the block.
    static bool IsUsableConfiguration(const sMixerConfigurationSettings& configuration);

    sInputChannelSafes mInputs[INPUTS];
    sMixerConfigurationSettings mMixerConfiguration;
    sMixChannelSafes mMixes[MIXES];
    sFXUnitSafes mFXUnits[FX_UNITS];
    sFXSendSafes mFXSends[FX_SENDS];
    sSendingChannelSafes mFXReturns[FX_RETURNS]; // 2k and 2k + 1: left and right of return k
    sDCASafes mDCAs[DCAS];                       // 24 DCAs, then 8 mute groups
    sStageBoxGlobalSafes mGlobal;
    UBYTE mLocalInputPreamps[64];
    UBYTE mVarlinPreamps[64]; // ports 1/2, then 3/4
    UBYTE mIOPortPreamps[3][128];
    sRemoteControllerSafes mRemoteControllers;
    UBYTE mVexorUnits[64];
    sGPIOUnitSafes mGPIOUnits[GPIO_UNITS];

private:
    bool IsMixSetTowardMix(int k, UBYTE m, eChannelStripType destinationType,
                           const sMixerConfigurationSettings& current) const;
    bool AreSendersSetTowardMix(UBYTE m, eChannelStripType destinationType, const sMixerConfigurationSettings& current,
                                const sInputConfigurationSettings& inputs) const;
};

static_assert(sizeof(sMixerConfigurationSettings) == 11, "mixer configuration size");
static_assert(sizeof(cStageBoxSceneSafesOrRecallFilter) == 108014, "scene safes block size");
static_assert(cStageBoxSceneSafesOrRecallFilter::SIZE == 108014, "scene safes block layout");

QIODevice& operator<<(QIODevice& device, const cStageBoxSceneSafesOrRecallFilter& block);
QIODevice& operator>>(QIODevice& device, cStageBoxSceneSafesOrRecallFilter& block);
