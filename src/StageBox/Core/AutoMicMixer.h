#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/USBDriverBase.h"
#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

#include <mutex>

class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cUSBManager;
struct sInputConfigurationSettings;

// The automatic mic mixer: up to four automatic mixers (AMMs) share 64 member slots among
// the 128 inputs and set each member's gain in the FPGA input path, by gating on the number
// of open microphones (NOM) or by gain sharing. Parameters arrive on the dispatch thread;
// the gains are computed on the thread that services the USB manager, from two level blocks
// read from the device. The two sides meet in two records of the members below.
class cAutoMicMixer : public cProcessingStore<cAudioObject>, public cUSBDriverBase
{
public:
    typedef UBYTE eAMMNumber;

    static constexpr UWORD NUMBER_OF_PARAMETERS = 1174;
    static constexpr int INPUTS = 128;
    static constexpr int SLOTS = 64;
    static constexpr int AMMS = 4;
    static constexpr eAMMNumber NO_AMM = 4;
    static constexpr UBYTE NO_SLOT = 255;
    static constexpr UWORD EMPTY_SLOT = 0xFFFF;
    static constexpr UWORD STATUS_LENGTH = 673;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0x4A62;
    static constexpr UWORD END_GUARD = 0x2B8F;
    static constexpr UBYTE USB_PRIORITY = 16;
    static constexpr UBYTE USB_PERIOD = 1;
    static constexpr size_t LEVEL_BLOCK_SIZE = 770;
    static constexpr GAIN GAIN_OFF = static_cast<GAIN>(0x8001);
    static constexpr GAIN MINUS_96_DB = -24576;
    static constexpr int CHAIR_THRESHOLDS = 11;
    static constexpr UWORD MAXIMUM_HOLD_MS = 510; // the hold counter has eight bits
    static constexpr ULONG UNITY_COEFF = 0x10000000;
    static constexpr UWORD FOLLOW_FADER_OFFSET = 115;

    enum : UWORD
    {
        P_GAIN_BLOCK = 4096,
        P_ON = 4097,
        P_NUMBER_OF_AMMS = 4225,
        P_CHANNEL_LIST = 4226,
        P_DEPTH = 4227,
        P_HOLD = 4228,
        P_NOM_ATTENUATION = 4229,
        P_PRIORITY = 4230,
        P_NOM_MODE = 4358,
        P_SIDE_CHAIN_HPF = 4359,
        P_SIDE_CHAIN_LPF = 4360,
        P_SOLO = 4361,
        P_CHAIR = 4489,
        P_CHAIR_OVERRIDE = 4617,
        P_BEST_MIC_ON = 4618,
        P_INPUT_GAIN = 4622,
        P_CHAIR_THRESHOLD = 4750,
        P_BYPASS = 4751,
        P_FOLLOW_FADER = 4755,
        P_MUTE = 4756,
        P_FADER_LEVEL = 4884,
        P_MUTED_BY_DCA = 5012,
        P_INPUT_MUTE = 5140,
        P_STATUS = 5268,
        P_PAFL_SOURCE = 5269,
    };

    // Each group of fields that is handed over as a whole, with its own change flag.
    enum eGroup
    {
        G_CHANNEL_LIST, // with every input's slot and AMM number
        G_ON,
        G_SOLO,
        G_PRIORITY,
        G_BEST_MIC_ON,
        G_BYPASS,
        G_CHAIR,
        G_MEMBER_LISTS,
        G_MEMBER_COUNTS,
        G_ON_COUNTS,
        G_MUTE,
        G_FADER,
        G_APPLIED,
        G_LAST_WRITTEN,
        GROUPS
    };

    // Everything the gain computation reads. The dispatch side keeps one, the USB side
    // another; changes move from the first to the second through Merge.
    struct sCrossThreadMembers
    {
        // Stored.
        UWORD mChannelList[SLOTS];
        UBYTE mOn[INPUTS];
        SWORD mSolo[AMMS];
        UBYTE mBestMicOn[AMMS];
        UBYTE mBypass[AMMS];
        UBYTE mChair[INPUTS];
        GAIN mPriority[INPUTS];
        UBYTE mNOMMode;
        SWORD mHold; // milliseconds / 2
        UBYTE mAttenPerOpenMic;
        GAIN mChairOverride;
        UBYTE mFollowFader;
        UBYTE mNumberOfAMMs;
        GAIN mDepth;
        SWORD mChairThresholdIndex;
        // Derived and volatile.
        GAIN mChairThreshold;
        UBYTE mInputsPerAMM;
        UBYTE mSlot[INPUTS];
        eAMMNumber mAMM[INPUTS];
        UBYTE mMemberCount[AMMS];
        UWORD mMembers[AMMS][SLOTS];
        UBYTE mOnCount[AMMS];
        UBYTE mAnyMemberOn;
        GAIN mFaderLevel[INPUTS];
        UBYTE mMuted[INPUTS];
        GAIN mAppliedGain[INPUTS];
        UBYTE mAppliedChanged[INPUTS];
        GAIN mLastWrittenGain[INPUTS];
        UBYTE mLastWrittenChanged[INPUTS];
        UBYTE mForceWrite[INPUTS];
        UBYTE mChanged[GROUPS];
        UBYTE mGainsChanged;
        UBYTE mReset;

        // Moves every flagged change of source into this record and clears it in source.
        void Merge(sCrossThreadMembers& source);
        void ClearChangeFlags();
        void RecomputeAnyMemberOn();
    };

    cAutoMicMixer(cNonVolatileStorageManager* storage, const sInputConfigurationSettings& inputConfiguration,
                  cFPGAAudioProc* audioProc, cUSBManager* usbManager);
    ~cAutoMicMixer() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // USB side: the prepare step merges the dispatch side's changes and asks for a pass when
    // the manager's period has come round; the completion step is the pass.
    bool USBSetup() override;
    void USBReturn() override;

    // After a change of the mixer or the input configuration.
    void RemoveStereoInputs();
    void LinkPAFLSourceSelects();
    void MixerConfigurationChanged();
    void InputConfigurationChanged();

    // The gain block as parameter 4096 carries it; taken when force is set or it changed.
    bool TakeGainBlock(bool force, cJXNetMessage& message);

    // The dispatch side's record; only the dispatch thread may call this.
    const sCrossThreadMembers& GetSyscallMembers() const { return mSyscall; }
    // The USB side's record; only while no thread services the USB manager.
    const sCrossThreadMembers& GetUSBMembers() const { return mUSB; }
    UWORD GetSideChainHPF() const { return *mNVHPF; }
    UWORD GetSideChainLPF() const { return *mNVLPF; }
    UBYTE GetPAFLSourcePoint() const { return *mNVPAFLSource; }
    UWORD GetCoeffAddress(UBYTE input) const { return static_cast<UWORD>(input * 128); }

    static GAIN ChairThresholdFromIndex(int index);

protected:
    void SetStatus(const cJXNetMessage& message) override { SetStatus(message, false); }
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override {}
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    // Dispatch side (AutoMicMixer.cpp).
    void SetStatus(const cJXNetMessage& message, bool fromStatusParameter);
    void SetDefaults(sCrossThreadMembers& r);
    bool StoredBlockIsSound() const;
    void LoadFromStorage(sCrossThreadMembers& r);
    void SaveToStorage();
    void TakeWorkingCopy(sCrossThreadMembers& work);
    void Commit(sCrossThreadMembers& work);
    void HandOver();

    bool IsInputStereo(int input) const;
    void UpdateActiveInputStateOnSyscall(bool on, UBYTE input, sCrossThreadMembers& r);
    bool AssignInputToAMMOnSyscall(UBYTE input, eAMMNumber amm, UBYTE column, sCrossThreadMembers& r);
    void UnassignInputFromAMMOnSyscall(UBYTE input, sCrossThreadMembers& r);
    // True when the message is to be passed on.
    bool SetSoloOnSyscall(bool on, UBYTE input, sCrossThreadMembers& r);
    bool SetChairOnSyscall(bool on, UBYTE input, sCrossThreadMembers& r);
    void SetAMMChannelsOnSyscall(const cJXNetMessage& message);
    void SetNumberOfAMMsOnSyscall(const cJXNetMessage& message);
    void SetBypass(const cJXNetMessage& message, UBYTE amm);
    void SetBestMicOn(const cJXNetMessage& message, UBYTE amm);
    void OnMessage(const cJXNetMessage& message, UBYTE input);
    void SetMuteSource(UBYTE input, bool dca, bool value);
    void SetFaderLevel(const cJXNetMessage& message, UBYTE input);
    void SetAMMInputPAFLSource(const cJXNetMessage& message);
    void SetChairThreshold(const cJXNetMessage& message);
    void SetHold(const cJXNetMessage& message);
    void SetScalar(const cJXNetMessage& message);
    void DropStereoInputsSilently(sCrossThreadMembers& r);
    void EmptySlot(sCrossThreadMembers& r, int slot);
    void MoveSlots(sCrossThreadMembers& r, int from, int to, int count);

    void BuildAMMMemberLists(sCrossThreadMembers& r);
    void RefreshDerivedState(sCrossThreadMembers& r);
    void InitialiseInputGains(sCrossThreadMembers& r);
    void WriteSideChainFilter();
    void WriteFollowFaderGain(UBYTE input, const sCrossThreadMembers& r);
    void WriteAllFollowFaderGains(const sCrossThreadMembers& r);

    void InformChannelList();
    void InformAllParameters();
    void FillChannelList(cJXNetMessage& message, UWORD offset) const;

    // USB side (AutoMicMixerGains.cpp).
    void ResetCalculationState();
    bool ReadLevelBlock(ULONG* raw);
    void UpdateLastMicOnUSB(eAMMNumber amm);
    UBYTE UpdateOpenMicsOnUSB(eAMMNumber amm, bool bestMic);
    void NOMCalcOnUSB(eAMMNumber amm);
    void GainSharingCalcOnUSB(eAMMNumber amm);
    void WriteGainsOnUSB();

    const sInputConfigurationSettings* mInputConfiguration;
    cFPGAAudioProc* mAudioProc;

    sCrossThreadMembers mSyscall;
    sCrossThreadMembers mUSB;
    // Lock order: the dirty mutex before the members mutex; the dispatch thread never holds
    // both. The gain-block mutex is always taken alone.
    std::mutex mMembersMutex;
    std::mutex mDirtyMutex;
    bool mMembersChanged = true;
    std::mutex mGainBlockMutex;
    GAIN mGainBlock[INPUTS];
    bool mGainBlockChanged = false;

    // Non-volatile block.
    cNonVolatileBlock mBlock;
    UWORD* mNVChannelList;
    UBYTE* mNVOn;
    SWORD* mNVSolo;
    UBYTE* mNVNOMMode;
    UWORD* mNVHPF;
    UWORD* mNVLPF;
    GAIN* mNVDepth;
    SWORD* mNVHold;
    UBYTE* mNVAttenPerOpenMic;
    GAIN* mNVPriority;
    UBYTE* mNVChair;
    GAIN* mNVChairOverride;
    UBYTE* mNVBestMicOn;
    SWORD* mNVChairThresholdIndex;
    UBYTE* mNVBypass;
    UBYTE* mNVFollowFader;
    UBYTE* mNVNumberOfAMMs;
    UBYTE* mNVPAFLSource;

    // Mute sources from the input mixer (dispatch side).
    UBYTE mInputMuteSource[INPUTS];
    UBYTE mDCAMuteSource[INPUTS];

    // Calculation state (USB side).
    GAIN mActivityLevel[INPUTS];
    GAIN mInputLevel[INPUTS];
    UBYTE mHoldCounter[INPUTS];
    UBYTE mOpen[INPUTS];
    UBYTE mOpenChairs[AMMS];
    UBYTE mBestMic[AMMS];
    SWORD mLastClosedMic[AMMS];
    ULONG mRawActivity[INPUTS];
    ULONG mRawInputLevel[INPUTS];
    GAIN mGainSharingResult[INPUTS];
    UBYTE mLevelBlock[LEVEL_BLOCK_SIZE];

    cJXNetMessage mGainMessage;
};
