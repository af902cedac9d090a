#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/Mixing/FollowPanSettingsListener.h"
#include "StageBox/Core/Mixing/GainXFade.h"
#include "StageBox/Core/Mixing/MixType.h"
#include "StageBox/Core/Mixing/PanLookup.h"
#include "StageBox/Core/Mixing/PanXFade.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

#include <cstddef>
#include <vector>

class cDCALevelsAndMutes;
class cFollowPanSettings;
class cMixerDriver;
class cNonVolatileStorageManager;
struct sMixerConfigurationSettings;

// The send mixer shared by the input mixer and the FX return mixer: for each source
// everything that decides how much of it reaches each of the 64 mixes, kept in the parameter
// memory, and the cell gains (source x mix) computed from it. Only changed cells reach the
// driver. The subclasses give the method numbers, the messages and the ganging.
class cMixer : public cNetObject, public cFollowPanSettingsListener
{
public:
    static constexpr int MIXES = 64;
    static constexpr int DCAS = 32;
    static constexpr int PAFL_BUSES = 10;
    static constexpr UWORD kMixerMarkerA = 0xBFBC;
    static constexpr UWORD kMixerMarkerB = 0xC0B0;
    static constexpr GAIN OFF = -32767;
    static constexpr GAIN PAN_CENTRE_GAIN = -1024;
    static constexpr GAIN LESS_6_DB = 1536;

    // Positions of the flags in a source's record of per-channel flags (scene safes, update
    // filter, change tracking); the per-mix ones are followed by the mix number.
    static constexpr size_t FLAG_LEVEL = offsetof(sSendingChannelSafes, mLevel);
    static constexpr size_t FLAG_MUTE = offsetof(sSendingChannelSafes, mMute);
    static constexpr size_t FLAG_PAN = offsetof(sSendingChannelSafes, mPan);
    static constexpr size_t FLAG_GROUP = offsetof(sSendingChannelSafes, mGroupAssign);
    static constexpr size_t FLAG_SEND_LEVEL = offsetof(sSendingChannelSafes, mSendLevel);
    static constexpr size_t FLAG_SEND_ON = offsetof(sSendingChannelSafes, mSendOn);
    static constexpr size_t FLAG_SEND_PAN = offsetof(sSendingChannelSafes, mSendPan);
    static constexpr size_t FLAG_MATRIX_LEVEL = offsetof(sSendingChannelSafes, mMatrixSendLevel);
    static constexpr size_t FLAG_MATRIX_ON = offsetof(sSendingChannelSafes, mMatrixSendOn);
    static constexpr size_t FLAG_MATRIX_PAN = offsetof(sSendingChannelSafes, mMatrixSendPan);
    static constexpr size_t FLAG_MAIN_ON = offsetof(sSendingChannelSafes, mMainOn);
    static constexpr size_t FLAG_MONITOR = offsetof(sSendingChannelSafes, mIEMWedge);
    static constexpr size_t FLAG_DCA = offsetof(sSendingChannelSafes, mDCAAssign);

    enum eLCRMode : SLONG
    {
        LCR_LEFT_RIGHT = 0,
        LCR_THREE_SPEAKER = 1,
        LCR_DIVERGENCE = 2,
    };

    // One source, little-endian in the parameter memory (2468 bytes); a linked pair is two
    // consecutive records, the even one the left.
    struct sInputAttributes
    {
        UBYTE mStereo;
        UBYTE mLeft;
        UBYTE mGroupOn[MIXES];
        UBYTE mSendOn[MIXES];
        UBYTE mSendPre[MIXES];
        sGainXFade mSendLevel[MIXES];
        GAIN mSendPanGainLeft[MIXES];  // at the left mix of a pair
        GAIN mSendPanGainRight[MIXES]; // at the right mix of a pair
        sPanXFade mSendPan[MIXES];     // at the left mix
        UBYTE mMatrixOn[MIXES];
        UBYTE mMatrixPre[MIXES];
        sGainXFade mMatrixLevel[MIXES];
        GAIN mMatrixPanGainLeft[MIXES];
        GAIN mMatrixPanGainRight[MIXES];
        sPanXFade mMatrixPan[MIXES];
        UBYTE mMainOn;
        UBYTE mMonoOn;
        UBYTE mMute;
        UBYTE mReserved1;
        sGainXFade mFader;
        GAIN mMainLeftGain;
        GAIN mMainRightGain;
        GAIN mMainCentreGain;
        GAIN mLeftSurroundGain;
        GAIN mRightSurroundGain;
        sPanXFade mMainPan;
        sPanXFade mSurroundY;
        UBYTE mReserved2[2];
        SLONG mLCRMode;
        UWORD mDivergence;
        GAIN mLFELevel;
        GAIN mNonLFELevel;
        UBYTE mPAFLSelect[PAFL_BUSES];
        UBYTE mWedgeMark;
        UBYTE mIEMMark;
        GAIN mPAFLLeftGain;
        GAIN mPAFLRightGain;
        GAIN mStereoGroupLeftGain;
        GAIN mStereoGroupRightGain;
        UBYTE mDCAAssign[DCAS];
        GAIN mSourceLevel;

        bool IsPairLeft() const { return mStereo != 0 && mLeft != 0; }
        bool IsPairRight() const { return mStereo != 0 && mLeft == 0; }
        void Reset(UBYTE mainMixMode);
    };

    cMixer(const char* name, UWORD numberOfParameters, cNonVolatileStorageManager* storage, UBYTE numberOfSources,
           cMixerDriver* driver, const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
           cStageBoxSceneSafesOrRecallFilter* sceneSafes, cStageBoxSceneSafesOrRecallFilter* updateFilter,
           cFollowPanSettings* followPan);
    ~cMixer() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;

    // --- What the subclasses give -------------------------------------------------------
    void FollowPanSettingsChanged(UWORD fadeTicks) override = 0;
    virtual void UpdateStereoLinks() = 0;
    virtual void SendMute(UBYTE source) = 0;
    virtual void SendMutedByDCA(UBYTE source, bool muted) = 0;
    virtual void SendMatrixPan(UBYTE source, UBYTE mix, const sPanXFade& pan, UWORD fadeTicks);
    virtual void SendCell(UBYTE source, UBYTE mix) = 0;
    virtual UWORD GetPAFLSelectBase() const = 0;
    virtual UWORD GetGroupRoutingBase() const = 0;
    virtual UWORD GetSendOnBase() const = 0;
    virtual UWORD GetSendPreBase() const = 0;
    virtual UWORD GetSendLevelBase() const = 0;
    virtual UWORD GetSendPanBase() const = 0;
    virtual UWORD GetMainRoutingBase() const = 0;
    virtual UWORD GetMonoRoutingBase() const = 0;
    virtual UWORD GetMuteBase() const = 0;
    virtual UWORD GetFaderBase() const = 0;
    virtual UWORD GetMainPanBase() const = 0;
    virtual UWORD GetSurroundYBase() const = 0;
    virtual UWORD GetLCRModeBase() const = 0;
    virtual UWORD GetDivergenceBase() const = 0;
    virtual UWORD GetLFELevelBase() const = 0;
    virtual UWORD GetNonLFELevelBase() const = 0;
    virtual UWORD GetWedgeMarkBase() const = 0;
    virtual UWORD GetIEMMarkBase() const = 0;
    virtual UWORD GetDCAAssignBase() const = 0;
    virtual UWORD GetMatrixOnBase() const = 0;
    virtual UWORD GetMatrixPreBase() const = 0;
    virtual UWORD GetMatrixLevelBase() const = 0;
    virtual UWORD GetMatrixPanBase() const = 0;
    virtual void SendAllParameters() = 0;
    virtual void SendSourceLevel(UBYTE source) { (void)source; }
    virtual void SendMatrixOn(UBYTE source, UBYTE mix, bool on);
    virtual void SendMatrixPre(UBYTE source, UBYTE mix, bool pre);
    virtual void SendMatrixLevel(UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks);
    // A source's record of per-channel flags in a block of the scene engine.
    virtual const sSendingChannelSafes* GetFlagRecordInBlock(const cStageBoxSceneSafesOrRecallFilter* block,
                                                             UBYTE source) const = 0;

    // --- Queries -------------------------------------------------------------------------
    UBYTE GetNumberOfSources() const { return mNumberOfSources; }
    eMixType GetMixType(UBYTE mix) const { return mix < MIXES ? mMixTypes[mix] : MIX_TYPE_NONE; }
    UBYTE GetFirstMainMix() const { return mFirstMainMix; }
    UBYTE GetFirstPAFLMix() const { return mFirstPAFLMix; }
    bool IsMuted(UBYTE source) const { return mRecords[source].mMute != 0; }
    bool IsSourceMutedByDCA(UBYTE source) const;
    GAIN GetCell(UBYTE source, UBYTE mix) const { return mCells[mix][source]; }
    const sInputAttributes& GetRecord(UBYTE source) const { return mRecords[source]; }
    bool IsFollowPanSuspended() const;
    bool AreFadesActive() const { return mFadesActive; }
    bool IsTracking() const { return mTracking; }

    // --- Gain computation ----------------------------------------------------------------
    GAIN ComputeSourceLevel(UBYTE source);
    GAIN ComputeSendGain(UBYTE source, UBYTE mix, GAIN level) const;
    void SetImageControlGains(sInputAttributes* records, UBYTE source);
    void SetSurroundGains(sInputAttributes* records, UBYTE source);
    void UpdateAuxPanGains(sInputAttributes* records, UBYTE source, UBYTE mix, bool stereoLeft, bool updateSends);
    void UpdateMatrixPanGains(sInputAttributes* records, UBYTE source, UBYTE mix, bool stereoLeft,
                              bool updateSends);
    void SetSendGain(UBYTE source, UBYTE mix, GAIN gain);
    void ForceSendGain(UBYTE source, UBYTE mix, GAIN gain);
    void UpdateSourceSends(UBYTE source);
    void UpdateSend(UBYTE source, UBYTE mix, bool stereoSource, bool stereoMix);

    // --- Operations ----------------------------------------------------------------------
    void SetFader(UBYTE source, GAIN level, UWORD fadeTicks);
    void SetMute(UBYTE source, bool on);
    void SetMainAssign(UBYTE source, bool on);
    void SetMonoAssign(UBYTE source, bool on);
    void SetLFELevel(UBYTE source, GAIN level);
    void SetNonLFELevel(UBYTE source, GAIN level);
    void SetListen(UBYTE source, UBYTE bus, bool on);
    void SetMainPan(sInputAttributes* records, UBYTE source, UWORD value, UWORD fadeTicks);
    void SetSurroundY(sInputAttributes* records, UBYTE source, UWORD value, UWORD fadeTicks);
    void SetLCRMode(sInputAttributes* records, UBYTE source, SLONG mode);
    void SetDivergence(sInputAttributes* records, UBYTE source, UWORD value);
    void SetDCAAssign(UBYTE dca, UBYTE source, bool on);
    void SetWedgeMark(UBYTE source, bool on);
    void SetIEMMark(UBYTE source, bool on);

    void SetGroupAssign(UBYTE source, UBYTE mix, bool on);
    void SetAuxOn(UBYTE source, UBYTE mix, bool on);
    void SetAuxPre(UBYTE source, UBYTE mix, bool pre);
    void SetAuxLevel(UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks);
    // False, with nothing changed, for a mix without a right neighbour (63).
    bool SetAuxPan(sInputAttributes* records, UBYTE source, UBYTE mix, UWORD value, UWORD fadeTicks,
                   bool noUpdate);
    void SetMatrixOn(UBYTE source, UBYTE mix, bool on);
    void SetMatrixPre(UBYTE source, UBYTE mix, bool pre);
    void SetMatrixLevel(UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks);
    bool SetMatrixPan(sInputAttributes* records, UBYTE source, UBYTE mix, UWORD value, UWORD fadeTicks,
                      bool noUpdate);
    // The pan of a send to mix (current position) to the subscribers: after a refused pan.
    void SendAuxPan(UBYTE source, UBYTE mix, const sPanXFade& pan, UWORD fadeTicks);

    void SetDCALevel(UBYTE dca, GAIN level);
    void SetDCAMute(UBYTE dca, bool on);
    void SetDCAListen(UBYTE dca, UBYTE bus, bool on);
    void SetPAFLInputAFL(bool on, UBYTE bus);
    void SetPAFLLevel(GAIN level, UBYTE bus);
    void SetPAFLCut(bool cut, UBYTE bus);
    void ClearListens(UBYTE bus, bool force);
    bool IsDCAUsed(UBYTE dca) const;
    bool IsListenActive(UBYTE bus) const;

    void UpdateFollowPan(UBYTE source, const sPanXFade& mainPan, UWORD fadeTicks);
    bool FollowsPan(UBYTE mix) const;
    void MixerConfigurationChanged();
    void RefreshAllSendGains();

    // --- Status and scene updates ----------------------------------------------------------
    // The length of a version-2 status of this mixer in its configuration.
    UWORD GetStatusLength() const;
    int SetStatus(sInputAttributes* records, const cJXNetMessage& message, bool computeOnly, bool absolute,
                  int offset);
    void GetStatus(const sInputAttributes* records, const cJXNetMessage& request);
    const sSendingChannelSafes* GetSafesRecord(bool forUpdate, UBYTE source) const;
    sInputAttributes* GetRecords() { return mRecords; }

protected:
    // Methods 10, 11 and 14 for the subclasses' handlers; false for any other method.
    bool StatusMessage(cJXNetMessage& message);
    void SetupMainsAttribs(UBYTE& mix);
    void BuildMixTypes();
    void ResetRecords();
    UBYTE GetNumberOfPAFLBuses() const;
    void MarkTracking(UBYTE source, size_t flag);
    // One parameter value to its subscribers; a method base of 0 means the subclass sends it.
    void SendByte(UWORD base, UWORD index, UBYTE value);
    void SendWord(UWORD base, UWORD index, UWORD value);
    void SendPan(UWORD base, UWORD index, const sPanXFade& pan, UWORD fadeTicks);
    void SendLevel(UWORD base, UWORD index, GAIN level, UWORD fadeTicks);
    // The per-mix fields of a send or matrix send, so that both kinds share one code path.
    typedef UBYTE (sInputAttributes::*tSwitches)[MIXES];
    typedef sGainXFade (sInputAttributes::*tLevels)[MIXES];
    typedef sPanXFade (sInputAttributes::*tPans)[MIXES];
    typedef GAIN (sInputAttributes::*tGains)[MIXES];
    struct sSendKind
    {
        tSwitches mOn;
        tSwitches mPre;
        tLevels mLevel;
        tPans mPan;
        tGains mPanGainLeft;
        tGains mPanGainRight;
        eMixType mStereoLeft;
        size_t mOnFlag, mLevelFlag, mPanFlag;
    };
    static const sSendKind kAuxSends;
    static const sSendKind kMatrixSends;

    void SetSendSwitch(UBYTE source, UBYTE mix, bool value, tSwitches switches, eMixType stereoLeft, size_t flag);
    void SetSendLevel(const sSendKind& kind, UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks);
    bool SetSendPan(const sSendKind& kind, sInputAttributes* records, UBYTE source, UBYTE mix, UWORD value,
                    UWORD fadeTicks, bool noUpdate);
    void UpdatePanGains(const sSendKind& kind, sInputAttributes* records, UBYTE source, UBYTE mix,
                        bool stereoLeft, bool updateSends);
    cJXNetMessage& StartSend(UWORD base, UWORD index, UWORD length);
    void UpdatePAFLCells(UBYTE source, UBYTE bus);
    void SetPAFLCellsOff(UBYTE source, UBYTE bus);
    // Where each kind of send starts among the configuration's mixes (stereo ones in pairs).
    struct sSendMixes
    {
        int mMonoSend, mStereoSend, mStereoSendEnd, mMonoMatrix, mStereoMatrix, mStereoMatrixEnd;
    };
    sSendMixes GetSendMixes() const;
    bool StepSourceFades(UBYTE source, const sSendMixes& mixes);
    // A cell when whether a muted DCA holds the source is already known.
    GAIN ComputeSendGain(UBYTE source, UBYTE mix, GAIN level, bool mutedByDCA) const;
    // Every cell of one source at the given source level.
    void UpdateSourceCells(UBYTE source, GAIN level);

    const sMixerConfigurationSettings* mConfiguration;
    cMixerDriver* mDriver;
    cDCALevelsAndMutes* mDCA;
    cStageBoxSceneSafesOrRecallFilter* mSceneSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilter;
    cFollowPanSettings* mFollowPan;
    cPanLookup mPanLookup;

    UBYTE mNumberOfSources;
    cNonVolatileBlock mBlock;
    sInputAttributes* mRecords = nullptr;
    eMixType mMixTypes[MIXES];
    UBYTE mFirstMainMix = 0;
    UBYTE mFirstPAFLMix = 0;
    std::vector<GAIN> mCells[MIXES];

    GAIN mDCALevel[DCAS];
    bool mDCAMute[DCAS];
    bool mDCAListen[DCAS][PAFL_BUSES];
    bool mPAFLCut[PAFL_BUSES];
    bool mPAFLInputAFL[PAFL_BUSES];
    GAIN mPAFLLevel[PAFL_BUSES];

    std::vector<sSendingChannelSafes> mTrackingRecords;
    bool mTracking = false;
    bool mFadesActive = false;
    int mTickCountdown = 4;
    cJXNetMessage mSendMessage;
};
static_assert(sizeof(cMixer::sInputAttributes) == 2468, "source record size");
static_assert(offsetof(cMixer::sInputAttributes, mSendLevel) == 194, "source record layout");
static_assert(offsetof(cMixer::sInputAttributes, mMatrixOn) == 1218, "source record layout");
static_assert(offsetof(cMixer::sInputAttributes, mMainOn) == 2370, "source record layout");
static_assert(offsetof(cMixer::sInputAttributes, mLCRMode) == 2404, "source record layout");
static_assert(offsetof(cMixer::sInputAttributes, mPAFLSelect) == 2414, "source record layout");
static_assert(offsetof(cMixer::sInputAttributes, mSourceLevel) == 2466, "source record layout");
