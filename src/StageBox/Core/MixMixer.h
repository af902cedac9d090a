#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/ChannelStripKey.h"
#include "StageBox/Core/Mixing/FollowPanSettingsListener.h"
#include "StageBox/Core/Mixing/GainXFade.h"
#include "StageBox/Core/Mixing/MixType.h"
#include "StageBox/Core/Mixing/PanLookup.h"
#include "StageBox/Core/Mixing/PanXFade.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

#include <cstddef>

class cChannelGangingMaster;
class cDCALevelsAndMutes;
class cFollowPanSettings;
class cMixMixerDriver;
class cNonVolatileStorageManager;
class cStageBoxMIDIManager;
struct sMixerConfigurationSettings;

// What the 64 mix channels do to each other and to their own outputs: faders, mutes, main
// routing and image, sends from groups to auxes and FX sends, from groups to the mains and
// from groups, auxes and mains to the matrices, DCA assignments and PAFL listening. From these
// it derives the 64 x 64 mix matrix and the output gain of every mix, which its driver writes.
class cMixMixer : public cNetObject, public cFollowPanSettingsListener
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 40824;
    static constexpr UBYTE MIXES = 64;
    static constexpr UBYTE DCAS = 32;
    static constexpr UBYTE PAFL_BUSES = 10;
    static constexpr UBYTE MAINS = 6;
    static constexpr GAIN OFF = -32767;
    static constexpr UWORD kMixMixerMarkerA = 0x7FEF;
    static constexpr UWORD kMixMixerMarkerB = 0xBFBE;

    enum : UWORD
    {
        M_CELL = 4096,              // + d x 64 + s
        M_FADER = 8192,             // + m
        M_MUTE = 8256,
        M_MAIN_ASSIGN = 8320,
        M_M_ASSIGN = 8384,
        M_IMAGE = 8448,
        M_FRONT_REAR = 8512,
        M_SURROUND_MODE = 8576,
        M_DIVERGENCE = 8640,
        M_LFE_LEVEL = 8704,
        M_SURROUND_LEVEL = 8768,
        M_AUX_ON = 8832,            // + s x 64 + d
        M_AUX_PRE = 12928,
        M_AUX_LEVEL = 17024,
        M_AUX_PAN = 21120,
        M_MATRIX_ON = 25216,
        M_MATRIX_PRE = 29312,
        M_MATRIX_LEVEL = 33408,
        M_MATRIX_PAN = 37504,
        M_PAFL_SELECT = 41600,      // + m x 10 + p
        M_DCA_ASSIGN = 42240,       // + i x 64 + m
        M_MAIN_PAFL_LEFT = 44288,   // + n x 10 + p
        M_MAIN_PAFL_RIGHT = 44348,
        M_MUTED_BY_DCA = 44408,     // + m
        M_WEDGE_MARK = 44472,
        M_IEM_MARK = 44536,
        M_ALL_AUX_ON = 44600,       // + d
        M_ALL_MATRIX_ON = 44664,
        M_ALL_AUX_PRE = 44728,
        M_ALL_MATRIX_PRE = 44792,
        M_BALANCE = 44856,          // + m
        M_END = 44920,
    };

    // One mix's record; the 64 records are the parameter memory block, so the layout (with its
    // padding) is a stored format. Sends are kept in the source's record, by destination mix.
    struct sMixAttributes
    {
        SLONG mType;
        UBYTE mIndex;
        UBYTE mStereo;
        UBYTE mLeft;
        UBYTE mAuxSendOn[MIXES];
        UBYTE mAuxSendPre[MIXES];
        UBYTE mPadding0;
        sGainXFade mAuxSendLevel[MIXES];
        GAIN mAuxSendPanGainLeft[MIXES];
        GAIN mAuxSendPanGainRight[MIXES];
        sPanXFade mAuxSendPan[MIXES];
        UBYTE mMatrixSendOn[MIXES];
        UBYTE mMatrixSendPre[MIXES];
        sGainXFade mMatrixSendLevel[MIXES];
        GAIN mMatrixSendPanGainLeft[MIXES];
        GAIN mMatrixSendPanGainRight[MIXES];
        sPanXFade mMatrixSendPan[MIXES];
        UBYTE mMainAssign;
        UBYTE mMAssign;
        UBYTE mMute;
        UBYTE mPadding1;
        sGainXFade mFader;
        GAIN mMainLGain;
        GAIN mMainRGain;
        GAIN mMainCGain;
        GAIN mMainLsGain;
        GAIN mMainRsGain;
        sPanXFade mImage;
        sPanXFade mFrontRear;
        ULONG mSurroundImageMode;
        UWORD mDivergence;
        GAIN mLFELevel;
        GAIN mSurroundLevel;
        UBYTE mPAFLSelect[PAFL_BUSES];
        UBYTE mWedgeMark;
        UBYTE mIEMMark;
        GAIN mPAFLLeftGain;
        GAIN mPAFLRightGain;
        UBYTE mDCAAssign[DCAS];
        GAIN mBalanceLeftGain;
        GAIN mBalanceRightGain;
        UBYTE mBalance;
        UBYTE mPadding2;

        // The defaults; in "L C R" a mix feeds the centre main only.
        void Reset(bool lcr);
        bool IsStereoLeft() const { return mStereo != 0 && mLeft != 0; }
    };

    cMixMixer(cNonVolatileStorageManager* storage, cMixMixerDriver* driver,
              const sMixerConfigurationSettings* configuration, cDCALevelsAndMutes* dca,
              cChannelGangingMaster* ganging, cStageBoxSceneSafesOrRecallFilter* effectiveSafes,
              cStageBoxSceneSafesOrRecallFilter* updateFilters, cFollowPanSettings* followPan);
    ~cMixMixer() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void FollowPanSettingsChanged(UWORD fadeTicks) override;

    // Layout.
    void MixerConfigurationChanged();
    void BuildMixTypes();
    UBYTE SetupMainsAttribs(UBYTE firstMainMix);

    // Gains.
    GAIN ComputeMixLevel(UBYTE mix) const;
    void UpdateMixOutputGain(UBYTE mix);
    // For a matrix destination (matrix, source, level), otherwise (source, destination, level).
    GAIN ComputeSendGain(UBYTE a, UBYTE b, GAIN level) const;
    void SetSendGain(UBYTE source, UBYTE destination, GAIN gain);
    void ForceSendGain(UBYTE source, UBYTE destination, GAIN gain);
    void UpdateMixSends(UBYTE source);

    // Image and pans; positions x 256.
    void SetImageControlGains(sMixAttributes* records, UBYTE mix, bool stereo);
    void SetSurroundGains(sMixAttributes* records, UBYTE mix);
    void SetSendPanGains(sMixAttributes* records, UBYTE source, UBYTE destination, bool stereo);
    void SetMatrixSendPanGains(sMixAttributes* records, UBYTE source, UBYTE destination, bool stereo);
    void SetImagePosition(sMixAttributes* records, UBYTE mix, UWORD value, UWORD ticks);
    void SetFrontRearPosition(sMixAttributes* records, UBYTE mix, UWORD value, UWORD ticks);
    void SetDivergencePosition(sMixAttributes* records, UBYTE mix, UWORD value);
    void SetSurroundImageMode(sMixAttributes* records, UBYTE mix, UBYTE mode);
    void SetSurroundLevel(UBYTE mix, GAIN level);
    void SetBalance(UBYTE mix, UBYTE position);
    void SetSendPan(sMixAttributes* records, UBYTE source, UBYTE destination, UWORD value, UWORD ticks);
    void SetMatrixSendPan(sMixAttributes* records, UBYTE source, UBYTE destination, UWORD value, UWORD ticks);
    void UpdateFollowPan(UBYTE mix, const sPanXFade& image, UWORD ticks);

    // Setters shared by the handlers, recall and the other objects.
    void SetLevel(UBYTE mix, GAIN level, UWORD ticks);
    void SetMute(UBYTE mix, bool mute);
    void SetLFELevel(UBYTE mix, GAIN level);
    void SetMainAssign(UBYTE mix, bool on, bool mainBus);
    void SetAuxSendOn(UBYTE source, UBYTE destination, bool on);
    void SetAuxSendPre(UBYTE source, UBYTE destination, bool pre);
    void SetAuxSendLevel(UBYTE source, UBYTE destination, GAIN level, UWORD ticks);
    void SetMatrixSendOn(UBYTE source, UBYTE destination, bool on);
    void SetMatrixSendPre(UBYTE source, UBYTE destination, bool pre);
    void SetMatrixSendLevel(UBYTE source, UBYTE destination, GAIN level, UWORD ticks);
    void SetDCAAssign(UBYTE dca, UBYTE mix, bool on);

    // The MIDI manager's operations: no gang spreading, no report back.
    void SetMIDIManager(cStageBoxMIDIManager* manager) { mMIDIManager = manager; }
    void SetLevelFromMIDI(UBYTE mix, UWORD raw);
    void SetMuteFromMIDI(UBYTE mix, bool mute);
    void SetMainAssignFromMIDI(UBYTE mix, bool on);
    void SetDCAAssignFromMIDI(UBYTE dca, UBYTE mix, bool on);
    void SetAuxSendLevelFromMIDI(UBYTE source, UBYTE destination, UWORD raw);
    void SetMatrixSendLevelFromMIDI(UBYTE source, UBYTE destination, UWORD raw);

    // The ganging master copies a gang leader's values (mix numbers) to a member with these.
    void CopyLevel(UBYTE fromMix, UBYTE toMix);
    void CopyMute(UBYTE fromMix, UBYTE toMix);
    void CopyImage(UBYTE fromMix, UBYTE toMix);
    void CopyFrontRear(UBYTE fromMix, UBYTE toMix);
    void CopyDivergence(UBYTE fromMix, UBYTE toMix);
    void CopySendPans(UBYTE fromMix, UBYTE toMix);
    void CopyMatrixSendPans(UBYTE fromMix, UBYTE toMix);
    void CopyRouting(UBYTE fromMix, UBYTE toMix);
    void CopyMatrixSends(UBYTE fromMix, UBYTE toMix);

    // The DCA object's and the monitor manager's operations.
    void SetDCALevel(UBYTE dca, GAIN level);
    void SetDCAMute(UBYTE dca, bool mute);
    void SetDCAPAFLSelect(UBYTE dca, UBYTE bus, bool on);
    void SetPAFLMixesAFL(bool afl, UBYTE bus);
    void SetPAFLGroupsAFL(bool afl, UBYTE bus);
    void SetPAFLCarriesMains(UBYTE bus, bool on);
    void SetPAFLCut(bool cut, UBYTE bus);
    void ClearPAFLSelects(UBYTE bus, bool force);
    void HoldPAFLSelects(UBYTE bus);
    void RestoreHeldPAFLSelects(UBYTE bus);
    UBYTE IsAnyMixAssignedBelowFirstAux(UBYTE dca) const;
    UBYTE IsAnyMixSelectedFromFirstAux(UBYTE bus) const;
    UBYTE IsAnyMixSelectedBelowFirstAux(UBYTE bus) const;
    bool IsMutedByDCA(UBYTE mix) const;

    // Status, recall and scene updates.
    int SetStatus(sMixAttributes* target, cJXNetMessage& message, bool ignoreGates, int offset);
    void GetStatus(const sMixAttributes* records, const cJXNetMessage& request);
    UWORD GetStatusLength() const;
    UBYTE GetNumberOfGetSetStatusMainsChannels(bool forSet) const;
    SBYTE TranslateMainMixTypeNumber(UBYTE entry) const;
    const sMixChannelSafes* GetSafesRecord(UBYTE mix) const;
    // Set by the DCA object when it resets the PAFL buses: the next recall lets them carry the mains.
    void RequestPAFLReset() { mPAFLResetRequested = true; }
    bool IsTracking() const { return mTracking; }

    // Reading the state.
    const sMixAttributes& GetRecord(UBYTE mix) const { return mRecords[mix]; }
    GAIN GetCell(UBYTE source, UBYTE destination) const { return mMatrix[source][destination]; }
    UBYTE GetFirstMonoFXMix() const { return mFirstMonoFXMix; }
    UBYTE GetFirstMonoAuxMix() const { return mFirstMonoAuxMix; }
    UBYTE GetFirstStereoFXMix() const { return mFirstStereoFXMix; }
    UBYTE GetFirstStereoAuxMix() const { return mFirstStereoAuxMix; }
    UBYTE GetFirstMainMix() const { return mFirstMainMix; }
    UBYTE GetFirstPAFLMix() const { return mFirstPAFLMix; }
    UBYTE GetFirstMonoMatrixMix() const { return mFirstMonoMatrixMix; }
    bool AreFadesActive() const { return mFadesActive; }
    const sMixerConfigurationSettings& GetConfiguration() const { return *mConfiguration; }

private:
    bool HandleParameter(cJXNetMessage& message);
    bool IsFollowPanSuspended() const;
    bool FollowsPan(UBYTE destination) const;
    bool IsGroup(UBYTE mix) const;
    bool MainsPaired() const;
    bool IsStereoMatrixSource(UBYTE mix) const;
    UBYTE PAFLCount() const;
    UBYTE MainMixCount() const;
    UBYTE ActiveMainMixCount() const;
    sChannelStripKey Key(UBYTE mix) const;
    void ResetAllRecords();
    void RefreshAllParameters();
    void UpdatePAFLCells(UBYTE mix, UBYTE bus);
    void InformUBYTE(UWORD method, UBYTE value);
    void InformUWORD(UWORD method, UWORD value);
    void InformPan(UWORD method, const sPanXFade& pan, UWORD ticks);
    // The other members of the mix's gang whose link is set (link: 0 level, 1 mute, 2 pans, 3 routing).
    int GangMembers(UBYTE mix, int link, UBYTE* members) const;
    bool StepMix(UBYTE mix);
    void Track(UBYTE mix, size_t flag);
    void TrackBoth(UBYTE mix, size_t flag);
    bool AnyTrackedChange() const;
    void AbsoluteUpdate(cJXNetMessage& message);
    void RelativeUpdate(cJXNetMessage& message);
    void CopyLayout(sMixAttributes* records) const;

    cNonVolatileBlock mBlock;
    sMixAttributes* mRecords = nullptr;
    cMixMixerDriver* mDriver;
    const sMixerConfigurationSettings* mConfiguration;
    cDCALevelsAndMutes* mDca;
    cChannelGangingMaster* mGanging;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cFollowPanSettings* mFollowPan;
    cStageBoxMIDIManager* mMIDIManager = nullptr;
    cPanLookup mPanLookup;

    GAIN mMatrix[MIXES][MIXES];
    UBYTE mFirstMonoFXMix = 0;
    UBYTE mFirstMonoAuxMix = 0;
    UBYTE mFirstStereoFXMix = 0;
    UBYTE mFirstStereoAuxMix = 0;
    UBYTE mFirstMainMix = 0;
    UBYTE mFirstPAFLMix = 0;
    UBYTE mFirstMonoMatrixMix = 0;
    GAIN mDCALevel[DCAS];
    bool mDCAMute[DCAS];
    bool mDCAPAFLSelect[DCAS][PAFL_BUSES];
    bool mMixesAFL[PAFL_BUSES];
    bool mGroupsAFL[PAFL_BUSES];
    bool mPAFLCut[PAFL_BUSES];
    bool mPAFLCarriesMains[PAFL_BUSES];
    GAIN mMainPAFLLeft[MAINS][PAFL_BUSES];
    GAIN mMainPAFLRight[MAINS][PAFL_BUSES];
    UBYTE mHeldPAFLSelect[MIXES][PAFL_BUSES];
    bool mFadesActive = false;
    UBYTE mTickDivider = 4;
    cJXNetMessage mOutgoing;
    sMixChannelSafes mTrackingRecords[MIXES];
    bool mTracking = false;
    bool mUpdateInProgress = false;
    bool mPAFLResetRequested = false;
    // The counts of the last status read.
    UBYTE mStatusCounts[10] = {};
};

static_assert(sizeof(cMixMixer::sMixAttributes) == 2408, "mix record size");
static_assert(offsetof(cMixMixer::sMixAttributes, mAuxSendLevel) == 136, "mix record layout");
static_assert(offsetof(cMixMixer::sMixAttributes, mMatrixSendOn) == 1160, "mix record layout");
static_assert(offsetof(cMixMixer::sMixAttributes, mMainAssign) == 2312, "mix record layout");
static_assert(offsetof(cMixMixer::sMixAttributes, mFader) == 2316, "mix record layout");
static_assert(offsetof(cMixMixer::sMixAttributes, mSurroundImageMode) == 2344, "mix record layout");
static_assert(offsetof(cMixMixer::sMixAttributes, mPAFLSelect) == 2354, "mix record layout");
static_assert(offsetof(cMixMixer::sMixAttributes, mDCAAssign) == 2370, "mix record layout");
static_assert(offsetof(cMixMixer::sMixAttributes, mBalance) == 2406, "mix record layout");
