#include "StageBox/Core/AutoMicMixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/FilterCoefficients.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/QuentaIdentification.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
const GAIN kChairThresholds[cAutoMicMixer::CHAIR_THRESHOLDS] = {0,      -5120,  -6400,  -7680,  -8704, -10240,
                                                                -11520, -12800, -15360, -16384, -18432};

constexpr double kFilterQ = 0.707106781187;
constexpr double kMinimumLowPass = 40.0;
constexpr UWORD kDefaultHPF = 10699;
constexpr UWORD kDefaultLPF = 56622;
constexpr GAIN kDefaultDepth = -10240;
constexpr SWORD kDefaultHold = 150;
constexpr GAIN kDefaultChairOverride = -2560;
constexpr SWORD kDefaultChairThresholdIndex = 5;
constexpr UBYTE kDefaultNumberOfAMMs = 2;
constexpr GAIN kPriorityDeadBand = 51;
constexpr GAIN kFollowFaderFloor = -26603;

constexpr UWORD kInputMixerMute = 12672;
constexpr UWORD kInputMixerSourceLevel = 60480;
constexpr UWORD kInputMixerMutedByDCA = 59904;
constexpr UWORD kSendSourceSelectSource = 4097;

bool IsValidNumberOfAMMs(int number)
{
    return number == 1 || number == 2 || number == 4;
}

ULONG FilterWord(double value)
{
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc(value * 268435456.0)) + 8);
}

UWORD ChairThresholdWire(SWORD index)
{
    return static_cast<UWORD>(0x8000 + 16 * index);
}
} // namespace

GAIN cAutoMicMixer::ChairThresholdFromIndex(int index)
{
    return index >= 0 && index < CHAIR_THRESHOLDS ? kChairThresholds[index] : 0;
}

// ---------------------------------------------------------------------------------------
// The record.

void cAutoMicMixer::sCrossThreadMembers::Merge(sCrossThreadMembers& source)
{
    mNOMMode = source.mNOMMode;
    mHold = source.mHold;
    mAttenPerOpenMic = source.mAttenPerOpenMic;
    mChairOverride = source.mChairOverride;
    mFollowFader = source.mFollowFader;
    mNumberOfAMMs = source.mNumberOfAMMs;
    mDepth = source.mDepth;
    mChairThresholdIndex = source.mChairThresholdIndex;
    mChairThreshold = source.mChairThreshold;
    mInputsPerAMM = source.mInputsPerAMM;
    mAnyMemberOn = source.mAnyMemberOn;
    if (source.mReset != 0)
    {
        mReset = 1;
        source.mReset = 0;
    }
    if (source.mGainsChanged != 0)
    {
        mGainsChanged = 1;
        source.mGainsChanged = 0;
    }
    auto group = [&](eGroup g, auto copy) {
        if (source.mChanged[g] == 0)
            return;
        copy();
        mChanged[g] = 1;
        source.mChanged[g] = 0;
    };
    group(G_CHANNEL_LIST, [&] {
        std::memcpy(mChannelList, source.mChannelList, sizeof mChannelList);
        std::memcpy(mSlot, source.mSlot, sizeof mSlot);
        std::memcpy(mAMM, source.mAMM, sizeof mAMM);
    });
    group(G_ON, [&] { std::memcpy(mOn, source.mOn, sizeof mOn); });
    group(G_SOLO, [&] { std::memcpy(mSolo, source.mSolo, sizeof mSolo); });
    group(G_PRIORITY, [&] { std::memcpy(mPriority, source.mPriority, sizeof mPriority); });
    group(G_BEST_MIC_ON, [&] { std::memcpy(mBestMicOn, source.mBestMicOn, sizeof mBestMicOn); });
    group(G_BYPASS, [&] { std::memcpy(mBypass, source.mBypass, sizeof mBypass); });
    group(G_CHAIR, [&] { std::memcpy(mChair, source.mChair, sizeof mChair); });
    group(G_MEMBER_LISTS, [&] { std::memcpy(mMembers, source.mMembers, sizeof mMembers); });
    group(G_MEMBER_COUNTS, [&] { std::memcpy(mMemberCount, source.mMemberCount, sizeof mMemberCount); });
    group(G_MUTE, [&] { std::memcpy(mMuted, source.mMuted, sizeof mMuted); });
    group(G_FADER, [&] { std::memcpy(mFaderLevel, source.mFaderLevel, sizeof mFaderLevel); });
    group(G_ON_COUNTS, [&] { std::memcpy(mOnCount, source.mOnCount, sizeof mOnCount); });
    group(G_LAST_WRITTEN, [&] {
        for (int i = 0; i < INPUTS; ++i)
            if (source.mLastWrittenChanged[i] != 0)
            {
                mLastWrittenGain[i] = source.mLastWrittenGain[i];
                mLastWrittenChanged[i] = 1;
                source.mLastWrittenChanged[i] = 0;
            }
    });
    group(G_APPLIED, [&] {
        for (int i = 0; i < INPUTS; ++i)
            if (source.mAppliedChanged[i] != 0)
            {
                mAppliedGain[i] = source.mAppliedGain[i];
                mAppliedChanged[i] = 1;
                source.mAppliedChanged[i] = 0;
            }
    });
    for (int i = 0; i < INPUTS; ++i)
        if (source.mForceWrite[i] != 0)
        {
            mForceWrite[i] = 1;
            source.mForceWrite[i] = 0;
        }
}

void cAutoMicMixer::sCrossThreadMembers::ClearChangeFlags()
{
    std::memset(mChanged, 0, sizeof mChanged);
    std::memset(mAppliedChanged, 0, sizeof mAppliedChanged);
    std::memset(mLastWrittenChanged, 0, sizeof mLastWrittenChanged);
    std::memset(mForceWrite, 0, sizeof mForceWrite);
    mGainsChanged = 0;
    mReset = 0;
}

void cAutoMicMixer::sCrossThreadMembers::RecomputeAnyMemberOn()
{
    mAnyMemberOn = 0;
    for (UWORD input : mChannelList)
        if (input < INPUTS && mOn[input] != 0)
            mAnyMemberOn = 1;
}

// ---------------------------------------------------------------------------------------
// Construction.

cAutoMicMixer::cAutoMicMixer(cNonVolatileStorageManager* storage, const sInputConfigurationSettings& inputConfiguration,
                             cFPGAAudioProc* audioProc, cUSBManager* usbManager)
    : cProcessingStore<cAudioObject>(true, "AutoMicMixer", NUMBER_OF_PARAMETERS, true)
    , cUSBDriverBase(usbManager)
    , mInputConfiguration(&inputConfiguration)
    , mAudioProc(audioProc)
    , mBlock(storage, "AutoMicMixer")
{
    std::memset(&mSyscall, 0, sizeof mSyscall);
    SetDefaults(mSyscall);
    std::memset(&mUSB, 0, sizeof mUSB);
    SetDefaults(mUSB);
    mMembersChanged = true;

    mNVChannelList = mBlock.Take<UWORD>(SLOTS);
    mNVOn = mBlock.Take<UBYTE>(INPUTS);
    mNVSolo = mBlock.Take<SWORD>(AMMS);
    mNVNOMMode = mBlock.Take<UBYTE>();
    mNVHPF = mBlock.Take<UWORD>();
    mNVLPF = mBlock.Take<UWORD>();
    mNVDepth = mBlock.Take<GAIN>();
    mNVHold = mBlock.Take<SWORD>();
    mNVAttenPerOpenMic = mBlock.Take<UBYTE>();
    mNVPriority = mBlock.Take<GAIN>(INPUTS);
    mNVChair = mBlock.Take<UBYTE>(INPUTS);
    mNVChairOverride = mBlock.Take<GAIN>();
    mNVBestMicOn = mBlock.Take<UBYTE>(AMMS);
    mNVChairThresholdIndex = mBlock.Take<SWORD>();
    mNVBypass = mBlock.Take<UBYTE>(AMMS);
    mNVFollowFader = mBlock.Take<UBYTE>();
    mNVNumberOfAMMs = mBlock.Take<UBYTE>();
    mNVPAFLSource = mBlock.Take<UBYTE>();
    mBlock.Close();

    for (int i = 0; i < INPUTS; ++i)
    {
        if (mAudioProc != nullptr)
            mAudioProc->WriteCoeff(GetCoeffAddress(static_cast<UBYTE>(i)), UNITY_COEFF);
        mRawActivity[i] = 0;
        mRawInputLevel[i] = 0;
        mSyscall.mFaderLevel[i] = 0;
        mSyscall.mMuted[i] = 0;
        mInputMuteSource[i] = 1;
        mDCAMuteSource[i] = 0;
    }

    // A block that cannot be trusted (a count or an input the object cannot hold) is
    // replaced by the defaults like a block with broken guards.
    if (mBlock.Validate(START_GUARD, END_GUARD) && StoredBlockIsSound())
        LoadFromStorage(mSyscall);
    else
    {
        SetDefaults(mSyscall);
        *mNVHPF = kDefaultHPF;
        *mNVLPF = kDefaultLPF;
        *mNVPAFLSource = 0;
        SaveToStorage();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }

    DropStereoInputsSilently(mSyscall);
    RefreshDerivedState(mSyscall);
    InitialiseInputGains(mSyscall);
    SaveToStorage();

    for (int i = 0; i < INPUTS; ++i)
    {
        const eAMMNumber amm = mSyscall.mAMM[i];
        mGainBlock[i] = mSyscall.mOn[i] != 0 && amm < AMMS && mSyscall.mBypass[amm] == 0 ? 0 : GAIN_OFF;
        mGainSharingResult[i] = GAIN_OFF;
    }
    mGainBlockChanged = true;
    ResetCalculationState();

    if (cSystemBuilder* builder = GetSystemBuilder())
        for (UWORD i = 0; i < INPUTS; ++i)
        {
            builder->AddLinkCommandToList("Input Mixer", static_cast<UWORD>(kInputMixerMute + i), mObjectName,
                                          static_cast<UWORD>(P_INPUT_MUTE + i), false, false, true);
            builder->AddLinkCommandToList("Input Mixer", static_cast<UWORD>(kInputMixerSourceLevel + i), mObjectName,
                                          static_cast<UWORD>(P_FADER_LEVEL + i), false, false, true);
            builder->AddLinkCommandToList("Input Mixer", static_cast<UWORD>(kInputMixerMutedByDCA + i), mObjectName,
                                          static_cast<UWORD>(P_MUTED_BY_DCA + i), false, false, true);
        }
    LinkPAFLSourceSelects();

    std::memcpy(&mUSB, &mSyscall, sizeof mUSB);
    mSyscall.ClearChangeFlags();
    mUSB.ClearChangeFlags();
    ClearStoreFlags();
    mChanged = 0;

    AddToManager(USB_PRIORITY, USB_PERIOD);
}

cAutoMicMixer::~cAutoMicMixer()
{
    if (mUSBManager != nullptr)
    {
        std::lock_guard<std::recursive_mutex> lock(mUSBManager->GetMutex());
        RemoveFromManager();
    }
    UnregisterNetworkObject();
}

void cAutoMicMixer::SetDefaults(sCrossThreadMembers& r)
{
    for (UWORD& entry : r.mChannelList)
        entry = EMPTY_SLOT;
    for (int i = 0; i < INPUTS; ++i)
    {
        r.mOn[i] = 0;
        r.mChair[i] = 0;
        r.mPriority[i] = 0;
        r.mSlot[i] = NO_SLOT;
        r.mAMM[i] = NO_AMM;
    }
    for (int n = 0; n < AMMS; ++n)
    {
        r.mSolo[n] = -1;
        r.mBestMicOn[n] = 1;
        r.mBypass[n] = 0;
    }
    r.mNOMMode = 1;
    r.mDepth = kDefaultDepth;
    r.mHold = kDefaultHold;
    r.mAttenPerOpenMic = 0;
    r.mChairOverride = kDefaultChairOverride;
    r.mChairThresholdIndex = kDefaultChairThresholdIndex;
    r.mFollowFader = 1;
    r.mNumberOfAMMs = kDefaultNumberOfAMMs;
    r.mInputsPerAMM = static_cast<UBYTE>(SLOTS / kDefaultNumberOfAMMs);
    r.mChairThreshold = ChairThresholdFromIndex(r.mChairThresholdIndex);
}

bool cAutoMicMixer::StoredBlockIsSound() const
{
    if (!IsValidNumberOfAMMs(*mNVNumberOfAMMs))
        return false;
    bool used[INPUTS] = {};
    for (int s = 0; s < SLOTS; ++s)
    {
        const UWORD input = mNVChannelList[s];
        if (input == EMPTY_SLOT)
            continue;
        if (input >= INPUTS || used[input])
            return false;
        used[input] = true;
    }
    return true;
}

void cAutoMicMixer::LoadFromStorage(sCrossThreadMembers& r)
{
    std::memcpy(r.mChannelList, mNVChannelList, sizeof r.mChannelList);
    for (int i = 0; i < INPUTS; ++i)
    {
        r.mOn[i] = mNVOn[i] != 0 ? 1 : 0;
        r.mChair[i] = mNVChair[i] != 0 ? 1 : 0;
        r.mPriority[i] = mNVPriority[i];
    }
    for (int n = 0; n < AMMS; ++n)
    {
        r.mSolo[n] = mNVSolo[n] >= 0 && mNVSolo[n] < INPUTS ? mNVSolo[n] : -1;
        r.mBestMicOn[n] = mNVBestMicOn[n] != 0 ? 1 : 0;
        r.mBypass[n] = mNVBypass[n] != 0 ? 1 : 0;
    }
    r.mNOMMode = *mNVNOMMode != 0 ? 1 : 0;
    r.mDepth = *mNVDepth;
    r.mHold = std::min<SWORD>(*mNVHold, MAXIMUM_HOLD_MS / 2);
    r.mAttenPerOpenMic = *mNVAttenPerOpenMic;
    r.mChairOverride = *mNVChairOverride;
    r.mChairThresholdIndex = *mNVChairThresholdIndex >= 0 && *mNVChairThresholdIndex < CHAIR_THRESHOLDS
                               ? *mNVChairThresholdIndex
                               : kDefaultChairThresholdIndex;
    r.mFollowFader = *mNVFollowFader != 0 ? 1 : 0;
    r.mNumberOfAMMs = *mNVNumberOfAMMs;
    r.mInputsPerAMM = static_cast<UBYTE>(SLOTS / r.mNumberOfAMMs);
    for (int i = 0; i < INPUTS; ++i)
    {
        r.mSlot[i] = NO_SLOT;
        r.mAMM[i] = NO_AMM;
    }
    for (int s = 0; s < SLOTS; ++s)
        if (r.mChannelList[s] < INPUTS)
        {
            r.mSlot[r.mChannelList[s]] = static_cast<UBYTE>(s);
            r.mAMM[r.mChannelList[s]] = static_cast<eAMMNumber>(s / r.mInputsPerAMM);
        }
}

void cAutoMicMixer::SaveToStorage()
{
    const sCrossThreadMembers& r = mSyscall;
    std::memcpy(mNVChannelList, r.mChannelList, sizeof r.mChannelList);
    std::memcpy(mNVOn, r.mOn, sizeof r.mOn);
    std::memcpy(mNVSolo, r.mSolo, sizeof r.mSolo);
    *mNVNOMMode = r.mNOMMode;
    *mNVDepth = r.mDepth;
    *mNVHold = r.mHold;
    *mNVAttenPerOpenMic = r.mAttenPerOpenMic;
    std::memcpy(mNVPriority, r.mPriority, sizeof r.mPriority);
    std::memcpy(mNVChair, r.mChair, sizeof r.mChair);
    *mNVChairOverride = r.mChairOverride;
    std::memcpy(mNVBestMicOn, r.mBestMicOn, sizeof r.mBestMicOn);
    *mNVChairThresholdIndex = r.mChairThresholdIndex;
    std::memcpy(mNVBypass, r.mBypass, sizeof r.mBypass);
    *mNVFollowFader = r.mFollowFader;
    *mNVNumberOfAMMs = r.mNumberOfAMMs;
}

// ---------------------------------------------------------------------------------------
// Hand-over.

void cAutoMicMixer::TakeWorkingCopy(sCrossThreadMembers& work)
{
    {
        std::lock_guard<std::mutex> lock(mMembersMutex);
        std::memcpy(&work, &mSyscall, sizeof work);
    }
    // Only this operation's own changes travel back.
    work.ClearChangeFlags();
}

void cAutoMicMixer::Commit(sCrossThreadMembers& work)
{
    {
        std::lock_guard<std::mutex> lock(mMembersMutex);
        mSyscall.Merge(work);
    }
    HandOver();
}

void cAutoMicMixer::HandOver()
{
    SaveToStorage();
    std::lock_guard<std::mutex> lock(mDirtyMutex);
    mMembersChanged = true;
}

// ---------------------------------------------------------------------------------------
// Messages.

void cAutoMicMixer::EntrypointMessage(cJXNetMessage& message)
{
    // The store's default copy is not this object's.
    if (message.mMethod == M_ALL_COPY_DEFAULT_TO_CURRENT_STORE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    cProcessingStore<cAudioObject>::EntrypointMessage(message);
}

bool cAutoMicMixer::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < P_GAIN_BLOCK || method > P_PAFL_SOURCE)
        return false;
    if (method >= P_MUTE && method < P_MUTE + INPUTS)
        return false;
    if (method == P_GAIN_BLOCK || (method >= P_INPUT_GAIN && method < P_INPUT_GAIN + INPUTS))
    {
        PassOn(message);
        return true;
    }

    UWORD needed = 1;
    switch (method)
    {
    case P_CHANNEL_LIST: needed = SLOTS * 2; break;
    case P_STATUS: needed = STATUS_LENGTH; break;
    case P_DEPTH:
    case P_HOLD:
    case P_SIDE_CHAIN_HPF:
    case P_SIDE_CHAIN_LPF:
    case P_CHAIR_OVERRIDE:
    case P_CHAIR_THRESHOLD: needed = 2; break;
    default:
        if ((method >= P_PRIORITY && method < P_PRIORITY + INPUTS)
            || (method >= P_FADER_LEVEL && method < P_FADER_LEVEL + INPUTS))
            needed = 2;
        break;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, needed))
        return true;

    if (method >= P_ON && method < P_ON + INPUTS)
        OnMessage(message, static_cast<UBYTE>(method - P_ON));
    else if (method >= P_PRIORITY && method < P_PRIORITY + INPUTS)
    {
        const UBYTE input = static_cast<UBYTE>(method - P_PRIORITY);
        GAIN value = UWORDToSWORD(message.GetUWORD(0));
        if (value >= -kPriorityDeadBand && value <= kPriorityDeadBand)
            value = 0;
        if (value != mSyscall.mPriority[input])
        {
            {
                std::lock_guard<std::mutex> lock(mMembersMutex);
                mSyscall.mPriority[input] = value;
                mSyscall.mChanged[G_PRIORITY] = 1;
            }
            HandOver();
            MarkChanged();
        }
        PassOn(message);
    }
    else if (method >= P_SOLO && method < P_SOLO + INPUTS)
    {
        const UBYTE input = static_cast<UBYTE>(method - P_SOLO);
        if (mSyscall.mAMM[input] >= AMMS)
            return true;
        sCrossThreadMembers work;
        TakeWorkingCopy(work);
        const bool passOn = SetSoloOnSyscall(UBYTEToBool(message.GetUBYTE(0)), input, work);
        if (work.mChanged[G_SOLO] != 0)
            MarkChanged();
        Commit(work);
        if (passOn)
            PassOn(message);
    }
    else if (method >= P_CHAIR && method < P_CHAIR + INPUTS)
    {
        const UBYTE input = static_cast<UBYTE>(method - P_CHAIR);
        sCrossThreadMembers work;
        TakeWorkingCopy(work);
        const bool passOn = SetChairOnSyscall(UBYTEToBool(message.GetUBYTE(0)), input, work);
        if (work.mChanged[G_CHAIR] != 0)
            MarkChanged();
        Commit(work);
        if (passOn)
            PassOn(message);
    }
    else if (method >= P_BEST_MIC_ON && method < P_BEST_MIC_ON + AMMS)
        SetBestMicOn(message, static_cast<UBYTE>(method - P_BEST_MIC_ON));
    else if (method >= P_BYPASS && method < P_BYPASS + AMMS)
        SetBypass(message, static_cast<UBYTE>(method - P_BYPASS));
    else if (method >= P_FADER_LEVEL && method < P_FADER_LEVEL + INPUTS)
        SetFaderLevel(message, static_cast<UBYTE>(method - P_FADER_LEVEL));
    else if (method >= P_MUTED_BY_DCA && method < P_MUTED_BY_DCA + INPUTS)
        SetMuteSource(static_cast<UBYTE>(method - P_MUTED_BY_DCA), true, UBYTEToBool(message.GetUBYTE(0)));
    else if (method >= P_INPUT_MUTE && method < P_INPUT_MUTE + INPUTS)
        SetMuteSource(static_cast<UBYTE>(method - P_INPUT_MUTE), false, UBYTEToBool(message.GetUBYTE(0)));
    else
        switch (method)
        {
        case P_NUMBER_OF_AMMS: SetNumberOfAMMsOnSyscall(message); break;
        case P_CHANNEL_LIST: SetAMMChannelsOnSyscall(message); break;
        case P_HOLD: SetHold(message); break;
        case P_CHAIR_THRESHOLD: SetChairThreshold(message); break;
        case P_STATUS: SetStatus(message, true); break;
        case P_PAFL_SOURCE: SetAMMInputPAFLSource(message); break;
        case P_SIDE_CHAIN_HPF:
        case P_SIDE_CHAIN_LPF:
        {
            UWORD* stored = method == P_SIDE_CHAIN_HPF ? mNVHPF : mNVLPF;
            const UWORD value = message.GetUWORD(0);
            if (value != *stored)
            {
                *stored = value;
                WriteSideChainFilter();
                MarkChanged();
            }
            PassOn(message);
            break;
        }
        default: SetScalar(message); break;
        }
    return true;
}

void cAutoMicMixer::SetScalar(const cJXNetMessage& message)
{
    bool changed = false;
    bool followFader = false;
    {
        std::lock_guard<std::mutex> lock(mMembersMutex);
        sCrossThreadMembers& r = mSyscall;
        auto store = [&](auto& field, auto value) {
            if (field == value)
                return;
            field = value;
            changed = true;
        };
        switch (message.mMethod)
        {
        case P_DEPTH: store(r.mDepth, UWORDToSWORD(message.GetUWORD(0))); break;
        case P_NOM_ATTENUATION: store(r.mAttenPerOpenMic, message.GetUBYTE(0)); break;
        case P_NOM_MODE: store(r.mNOMMode, static_cast<UBYTE>(UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0)); break;
        case P_CHAIR_OVERRIDE: store(r.mChairOverride, UWORDToSWORD(message.GetUWORD(0))); break;
        case P_FOLLOW_FADER:
            store(r.mFollowFader, static_cast<UBYTE>(UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0));
            followFader = changed;
            break;
        default: return;
        }
    }
    if (changed)
    {
        HandOver();
        MarkChanged();
        if (followFader)
            WriteAllFollowFaderGains(mSyscall);
    }
    PassOn(message);
}

void cAutoMicMixer::SetHold(const cJXNetMessage& message)
{
    const UWORD received = message.GetUWORD(0);
    // The hold counter has eight bits: a longer hold would wrap to a short one.
    const UWORD milliseconds = std::min<UWORD>(received, MAXIMUM_HOLD_MS);
    const SWORD value = static_cast<SWORD>(milliseconds / 2);
    if (value != mSyscall.mHold)
    {
        {
            std::lock_guard<std::mutex> lock(mMembersMutex);
            mSyscall.mHold = value;
        }
        HandOver();
        MarkChanged();
    }
    if (received != milliseconds)
        InformUWORD(P_HOLD, static_cast<UWORD>(value * 2));
    else
        PassOn(message);
}

void cAutoMicMixer::SetChairThreshold(const cJXNetMessage& message)
{
    const int index = (static_cast<int>(message.GetUWORD(0)) - 0x8000) / 16;
    if (index < 0 || index >= CHAIR_THRESHOLDS)
    {
        // The table has no such entry: the sender hears the threshold in force.
        InformUWORD(P_CHAIR_THRESHOLD, ChairThresholdWire(mSyscall.mChairThresholdIndex));
        return;
    }
    if (index != mSyscall.mChairThresholdIndex)
    {
        {
            std::lock_guard<std::mutex> lock(mMembersMutex);
            mSyscall.mChairThresholdIndex = static_cast<SWORD>(index);
            mSyscall.mChairThreshold = ChairThresholdFromIndex(index);
        }
        HandOver();
        MarkChanged();
    }
    PassOn(message);
}

void cAutoMicMixer::SetAMMInputPAFLSource(const cJXNetMessage& message)
{
    const UBYTE value = message.GetUBYTE(0);
    if (value == *mNVPAFLSource)
        return;
    if (value != 0 && value != 3 && value != 4 && value != 7)
    {
        LogError(JX_HERE, "Unhandled PAFL Source Point %d", value);
        return;
    }
    *mNVPAFLSource = value;
    PassOn(message);
}

void cAutoMicMixer::SetFaderLevel(const cJXNetMessage& message, UBYTE input)
{
    GAIN value = UWORDToSWORD(message.GetUWORD(0));
    if (value == GAIN_OFF)
        value = MINUS_96_DB;
    if (value == mSyscall.mFaderLevel[input])
        return;
    {
        std::lock_guard<std::mutex> lock(mMembersMutex);
        mSyscall.mFaderLevel[input] = value;
        mSyscall.mChanged[G_FADER] = 1;
    }
    HandOver();
    WriteFollowFaderGain(input, mSyscall);
    PassOn(message);
}

void cAutoMicMixer::SetMuteSource(UBYTE input, bool dca, bool value)
{
    (dca ? mDCAMuteSource : mInputMuteSource)[input] = value ? 1 : 0;
    const UBYTE muted = mInputMuteSource[input] != 0 ? 1 : mDCAMuteSource[input];
    if (muted == mSyscall.mMuted[input])
        return;
    {
        std::lock_guard<std::mutex> lock(mMembersMutex);
        mSyscall.mMuted[input] = muted;
        mSyscall.mChanged[G_MUTE] = 1;
        // Every gain is rewritten with the new mute.
        mSyscall.mChanged[G_APPLIED] = 1;
    }
    HandOver();
    WriteFollowFaderGain(input, mSyscall);
    InformUBYTE(static_cast<UWORD>(P_MUTE + input), muted);
}

// ---------------------------------------------------------------------------------------
// Coefficients written from the dispatch side.

void cAutoMicMixer::WriteSideChainFilter()
{
    if (mAudioProc == nullptr)
        return;
    const double highPass = UWORDToFrequency(*mNVHPF);
    const double lowPass = std::max(UWORDToFrequency(*mNVLPF), kMinimumLowPass);
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    CalculateSecondOrderHighPassCoeffs(kFilterQ, highPass, 1.0, cFPGAAudioProc::SAMPLE_PERIOD,
                                       cFPGAAudioProc::SAMPLE_RATE, b0, b1, b2, a1, a2);
    mAudioProc->WriteOffsetCoeff(44, FilterWord(b2));
    mAudioProc->WriteOffsetCoeff(45, FilterWord(b1));
    mAudioProc->WriteOffsetCoeff(46, FilterWord(b0));
    mAudioProc->WriteOffsetCoeff(47, FilterWord(a2));
    mAudioProc->WriteOffsetCoeff(48, FilterWord(a1));
    CalculateSecondOrderLowPassCoeffs(kFilterQ, lowPass, 1.0, cFPGAAudioProc::SAMPLE_PERIOD,
                                      cFPGAAudioProc::SAMPLE_RATE, b0, b1, b2, a1, a2);
    mAudioProc->WriteOffsetCoeff(49, FilterWord(b2));
    mAudioProc->WriteOffsetCoeff(50, FilterWord(b1));
    mAudioProc->WriteOffsetCoeff(51, FilterWord(b0));
    mAudioProc->WriteOffsetCoeff(52, FilterWord(a2));
    mAudioProc->WriteOffsetCoeff(53, FilterWord(a1));
}

void cAutoMicMixer::WriteFollowFaderGain(UBYTE input, const sCrossThreadMembers& r)
{
    if (mAudioProc == nullptr)
        return;
    const GAIN gain = r.mMuted[input] != 0 ? MINUS_96_DB : r.mFollowFader != 0 ? r.mFaderLevel[input] : 0;
    const ULONG coeff = gain < kFollowFaderFloor ? 0 : static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(gain, 0, 0));
    mAudioProc->WriteCoeff(static_cast<UWORD>(GetCoeffAddress(input) + FOLLOW_FADER_OFFSET), coeff);
}

void cAutoMicMixer::WriteAllFollowFaderGains(const sCrossThreadMembers& r)
{
    for (int i = 0; i < INPUTS; ++i)
        WriteFollowFaderGain(static_cast<UBYTE>(i), r);
}

// ---------------------------------------------------------------------------------------
// Links.

void cAutoMicMixer::LinkPAFLSourceSelects()
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr || gQuentaIdentification == nullptr)
        return;
    const int buses = gQuentaIdentification->GetMixerConfiguration().mPAFLs;
    char name[64];
    for (int k = 1; k <= buses; ++k)
    {
        std::snprintf(name, sizeof name, "Send Source Select, %s %02d %s", "PAFL", k, "Left");
        builder->AddLinkCommandToList(mObjectName, P_PAFL_SOURCE, name, kSendSourceSelectSource, true, false, true);
        std::snprintf(name, sizeof name, "Send Source Select, %s %02d %s", "PAFL", k, "Right");
        builder->AddLinkCommandToList(mObjectName, P_PAFL_SOURCE, name, kSendSourceSelectSource, false, false, true);
    }
}

void cAutoMicMixer::MixerConfigurationChanged()
{
    RemoveStereoInputs();
    LinkPAFLSourceSelects();
}

void cAutoMicMixer::InputConfigurationChanged()
{
    RemoveStereoInputs();
}

// ---------------------------------------------------------------------------------------
// Status and subscribers.

void cAutoMicMixer::FillChannelList(cJXNetMessage& message, UWORD offset) const
{
    for (int s = 0; s < SLOTS; ++s)
        message.SetUWORD(mSyscall.mChannelList[s], static_cast<UWORD>(offset + 2 * s));
}

void cAutoMicMixer::InformChannelList()
{
    cJXNetMessage& message = StartInform(P_CHANNEL_LIST, SLOTS * 2);
    FillChannelList(message, 0);
    SendInform();
}

void cAutoMicMixer::BuildStatus(cJXNetMessage& status)
{
    const sCrossThreadMembers& r = mSyscall;
    status.SetLength(STATUS_LENGTH);
    status.SetUBYTE(STATUS_VERSION, 0);
    for (int i = 0; i < INPUTS; ++i)
    {
        status.SetUBYTE(r.mOn[i], static_cast<UWORD>(1 + i));
        status.SetUWORD(SWORDToUWORD(r.mPriority[i]), static_cast<UWORD>(276 + 2 * i));
        status.SetUBYTE(r.mChair[i], static_cast<UWORD>(532 + i));
    }
    for (int n = 0; n < AMMS; ++n)
    {
        status.SetSWORD(r.mSolo[n], static_cast<UWORD>(129 + 2 * n));
        status.SetUBYTE(r.mBestMicOn[n], static_cast<UWORD>(662 + n));
        status.SetUBYTE(r.mBypass[n], static_cast<UWORD>(668 + n));
    }
    status.SetUBYTE(r.mNumberOfAMMs, 137);
    FillChannelList(status, 138);
    status.SetUBYTE(r.mNOMMode, 266);
    status.SetUWORD(*mNVHPF, 267);
    status.SetUWORD(*mNVLPF, 269);
    status.SetUWORD(SWORDToUWORD(r.mDepth), 271);
    status.SetUWORD(static_cast<UWORD>(r.mHold * 2), 273);
    status.SetUBYTE(r.mAttenPerOpenMic, 275);
    status.SetUWORD(SWORDToUWORD(r.mChairOverride), 660);
    status.SetUWORD(ChairThresholdWire(r.mChairThresholdIndex), 666);
    status.SetUBYTE(r.mFollowFader, 672);
}

bool cAutoMicMixer::TakeGainBlock(bool force, cJXNetMessage& message)
{
    GAIN block[INPUTS];
    {
        std::lock_guard<std::mutex> lock(mGainBlockMutex);
        if (!force && !mGainBlockChanged)
            return false;
        std::memcpy(block, mGainBlock, sizeof block);
        // A new subscriber's copy does not stand in for the tick's send to everyone else.
        if (!force)
            mGainBlockChanged = false;
    }
    message.SetLength(INPUTS * 2);
    for (int i = 0; i < INPUTS; ++i)
        message.SetSWORD(block[i], static_cast<UWORD>(2 * i));
    return true;
}

void cAutoMicMixer::ActionTick()
{
    if (!TakeGainBlock(false, mGainMessage))
        return;
    PrepareInform(mGainMessage, mHandle, P_GAIN_BLOCK, INPUTS * 2);
    PassOn(mGainMessage);
}

void cAutoMicMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const sCrossThreadMembers& r = mSyscall;
    const UWORD m = sourceMethod;
    auto isSolo = [&](int input) {
        for (int n = 0; n < AMMS; ++n)
            if (r.mSolo[n] == input)
                return true;
        return false;
    };
    if (m == P_GAIN_BLOCK)
    {
        TakeGainBlock(true, mGainMessage);
        PrepareReply(mGainMessage, connectionId, handle, destinationMethod, INPUTS * 2);
        Send(mGainMessage);
    }
    else if (m >= P_ON && m < P_ON + INPUTS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mOn[m - P_ON]);
    else if (m == P_NUMBER_OF_AMMS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mNumberOfAMMs);
    else if (m == P_CHANNEL_LIST)
        InformChannelList();
    else if (m == P_DEPTH)
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mDepth));
    else if (m == P_HOLD)
        SendReplyUWORD(connectionId, handle, destinationMethod, static_cast<UWORD>(r.mHold * 2));
    else if (m == P_NOM_ATTENUATION)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mAttenPerOpenMic);
    else if (m >= P_PRIORITY && m < P_PRIORITY + INPUTS)
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mPriority[m - P_PRIORITY]));
    else if (m == P_NOM_MODE)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mNOMMode);
    else if (m == P_SIDE_CHAIN_HPF)
        SendReplyUWORD(connectionId, handle, destinationMethod, *mNVHPF);
    else if (m == P_SIDE_CHAIN_LPF)
        SendReplyUWORD(connectionId, handle, destinationMethod, *mNVLPF);
    else if (m >= P_SOLO && m < P_SOLO + INPUTS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, isSolo(m - P_SOLO) ? 1 : 0);
    else if (m >= P_CHAIR && m < P_CHAIR + INPUTS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mChair[m - P_CHAIR]);
    else if (m == P_CHAIR_OVERRIDE)
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mChairOverride));
    else if (m >= P_BEST_MIC_ON && m < P_BEST_MIC_ON + AMMS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mBestMicOn[m - P_BEST_MIC_ON]);
    else if (m >= P_INPUT_GAIN && m < P_INPUT_GAIN + INPUTS)
        SendReplyUWORD(connectionId, handle, destinationMethod, 0x8000);
    else if (m == P_CHAIR_THRESHOLD)
        SendReplyUWORD(connectionId, handle, destinationMethod, ChairThresholdWire(r.mChairThresholdIndex));
    else if (m >= P_BYPASS && m < P_BYPASS + AMMS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mBypass[m - P_BYPASS]);
    else if (m == P_FOLLOW_FADER)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mFollowFader);
    else if (m >= P_MUTE && m < P_MUTE + INPUTS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mMuted[m - P_MUTE]);
    else if (m == P_STATUS)
    {
        BuildStatus(mReplyMessage);
        PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, STATUS_LENGTH);
        Send(mReplyMessage);
    }
    else if (m == P_PAFL_SOURCE)
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mNVPAFLSource);
    else
        cProcessingStore<cAudioObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
