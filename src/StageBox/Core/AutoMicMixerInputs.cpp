// Which inputs take part in which automatic mixer, with which switches, and the status.
#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "StageBox/Core/AutoMicMixer.h"

#include <algorithm>
#include <cstring>

namespace
{
bool IsValidNumberOfAMMs(int number)
{
    return number == 1 || number == 2 || number == 4;
}
} // namespace

bool cAutoMicMixer::IsInputStereo(int input) const
{
    const int pair = input / 2;
    return pair >= 0 && pair < sInputConfigurationSettings::NUMBER_OF_PAIRS && mInputConfiguration->mStereo[pair] == 1;
}

void cAutoMicMixer::BuildAMMMemberLists(sCrossThreadMembers& r)
{
    for (int n = 0; n < AMMS; ++n)
    {
        int count = 0;
        if (n < r.mNumberOfAMMs)
            for (int s = n * r.mInputsPerAMM; s < (n + 1) * r.mInputsPerAMM && s < SLOTS; ++s)
                if (r.mChannelList[s] != EMPTY_SLOT)
                    r.mMembers[n][count++] = r.mChannelList[s];
        r.mMemberCount[n] = static_cast<UBYTE>(count);
        for (int k = count; k < SLOTS; ++k)
            r.mMembers[n][k] = EMPTY_SLOT;
    }
    r.mChanged[G_MEMBER_LISTS] = 1;
    r.mChanged[G_MEMBER_COUNTS] = 1;
}

void cAutoMicMixer::RefreshDerivedState(sCrossThreadMembers& r)
{
    r.mChairThreshold = ChairThresholdFromIndex(r.mChairThresholdIndex);
    r.mReset = 1;
    for (UBYTE& count : r.mOnCount)
        count = 0;
    r.mChanged[G_ON_COUNTS] = 1;
    BuildAMMMemberLists(r);
    WriteSideChainFilter();
}

void cAutoMicMixer::InitialiseInputGains(sCrossThreadMembers& r)
{
    for (int i = 0; i < INPUTS; ++i)
    {
        const eAMMNumber amm = r.mAMM[i];
        if (r.mOn[i] != 0 && r.mSlot[i] != NO_SLOT && amm < AMMS)
        {
            ++r.mOnCount[amm];
            r.mAppliedGain[i] = GAIN_OFF;
            r.mLastWrittenGain[i] = 0;
        }
        else
        {
            r.mAppliedGain[i] = 0;
            r.mLastWrittenGain[i] = GAIN_OFF;
        }
        r.mAppliedChanged[i] = 1;
        r.mLastWrittenChanged[i] = 1;
        r.mForceWrite[i] = 1;
    }
    r.mChanged[G_APPLIED] = 1;
    r.mChanged[G_LAST_WRITTEN] = 1;
    r.mChanged[G_ON_COUNTS] = 1;
    r.mGainsChanged = 1;
    WriteAllFollowFaderGains(r);
}

// ---------------------------------------------------------------------------------------
// Switches.

void cAutoMicMixer::UpdateActiveInputStateOnSyscall(bool on, UBYTE input, sCrossThreadMembers& r)
{
    if ((r.mOn[input] != 0) == on)
        return;
    const eAMMNumber amm = r.mAMM[input];
    if (amm >= AMMS && on)
    {
        LogError(JX_HERE, "Cannot set unassigned input to active.");
        return;
    }
    r.mOn[input] = on ? 1 : 0;
    r.mChanged[G_ON] = 1;
    r.RecomputeAnyMemberOn();
    if (on)
    {
        ++r.mOnCount[amm];
        const bool bypassed = r.mBypass[amm] != 0;
        r.mAppliedGain[input] = bypassed ? 0 : GAIN_OFF;
        r.mLastWrittenGain[input] = bypassed ? GAIN_OFF : 0;
    }
    else
    {
        if (amm < AMMS && r.mOnCount[amm] > 0)
            --r.mOnCount[amm];
        r.mAppliedGain[input] = 0;
        r.mLastWrittenGain[input] = GAIN_OFF;
    }
    r.mChanged[G_ON_COUNTS] = 1;
    r.mAppliedChanged[input] = 1;
    r.mLastWrittenChanged[input] = 1;
    r.mChanged[G_APPLIED] = 1;
    r.mChanged[G_LAST_WRITTEN] = 1;
    r.mForceWrite[input] = 1;
    r.mGainsChanged = 1;
    if (on)
    {
        WriteFollowFaderGain(input, r);
        return;
    }
    if (r.mChair[input] != 0)
    {
        r.mChair[input] = 0;
        r.mChanged[G_CHAIR] = 1;
        InformUBYTE(static_cast<UWORD>(P_CHAIR + input), 0);
    }
    if (amm < AMMS && r.mSolo[amm] == input)
    {
        r.mSolo[amm] = -1;
        r.mChanged[G_SOLO] = 1;
        InformUBYTE(static_cast<UWORD>(P_SOLO + input), 0);
    }
}

void cAutoMicMixer::OnMessage(const cJXNetMessage& message, UBYTE input)
{
    const bool on = UBYTEToBool(message.GetUBYTE(0));
    if (on && (IsInputStereo(input) || mSyscall.mSlot[input] == NO_SLOT))
    {
        InformUBYTE(static_cast<UWORD>(P_ON + input), 0);
        return;
    }
    if ((mSyscall.mOn[input] != 0) != on)
    {
        sCrossThreadMembers work;
        TakeWorkingCopy(work);
        UpdateActiveInputStateOnSyscall(on, input, work);
        if (work.mChanged[G_ON] != 0)
            MarkChanged();
        Commit(work);
    }
    PassOn(message);
}

bool cAutoMicMixer::SetSoloOnSyscall(bool on, UBYTE input, sCrossThreadMembers& r)
{
    const eAMMNumber amm = r.mAMM[input];
    if (amm >= AMMS)
        return false;
    if (!on)
    {
        if (r.mSolo[amm] == input)
        {
            r.mSolo[amm] = -1;
            r.mChanged[G_SOLO] = 1;
        }
        return true;
    }
    if (r.mOn[input] == 0)
    {
        InformUBYTE(static_cast<UWORD>(P_SOLO + input), 0);
        return false;
    }
    if (r.mSolo[amm] == input)
        return true;
    if (r.mSolo[amm] >= 0)
        InformUBYTE(static_cast<UWORD>(P_SOLO + r.mSolo[amm]), 0);
    r.mSolo[amm] = input;
    r.mChanged[G_SOLO] = 1;
    return true;
}

bool cAutoMicMixer::SetChairOnSyscall(bool on, UBYTE input, sCrossThreadMembers& r)
{
    if (on && r.mOn[input] == 0)
    {
        InformUBYTE(static_cast<UWORD>(P_CHAIR + input), 0);
        return false;
    }
    if ((r.mChair[input] != 0) != on)
    {
        r.mChair[input] = on ? 1 : 0;
        r.mChanged[G_CHAIR] = 1;
    }
    return true;
}

void cAutoMicMixer::SetBypass(const cJXNetMessage& message, UBYTE amm)
{
    const UBYTE value = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
    if (value == mSyscall.mBypass[amm])
        return;
    if (amm >= mSyscall.mNumberOfAMMs)
    {
        InformUBYTE(static_cast<UWORD>(P_BYPASS + amm), mSyscall.mBypass[amm]);
        return;
    }
    sCrossThreadMembers work;
    TakeWorkingCopy(work);
    work.mBypass[amm] = value;
    work.mChanged[G_BYPASS] = 1;
    if (value != 0)
    {
        for (int k = 0; k < work.mMemberCount[amm]; ++k)
        {
            const UWORD x = work.mMembers[amm][k];
            if (x >= INPUTS || work.mOn[x] == 0)
                continue;
            work.mAppliedGain[x] = 0;
            work.mAppliedChanged[x] = 1;
            work.mForceWrite[x] = 1;
        }
        work.mChanged[G_APPLIED] = 1;
        work.mGainsChanged = 1;
    }
    Commit(work);
    MarkChanged();
    PassOn(message);
}

void cAutoMicMixer::SetBestMicOn(const cJXNetMessage& message, UBYTE amm)
{
    const UBYTE value = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
    if (amm >= mSyscall.mNumberOfAMMs)
    {
        if (value != mSyscall.mBestMicOn[amm])
            InformUBYTE(static_cast<UWORD>(P_BEST_MIC_ON + amm), mSyscall.mBestMicOn[amm]);
        return;
    }
    if (value != mSyscall.mBestMicOn[amm])
    {
        {
            std::lock_guard<std::mutex> lock(mMembersMutex);
            mSyscall.mBestMicOn[amm] = value;
            mSyscall.mChanged[G_BEST_MIC_ON] = 1;
        }
        HandOver();
        MarkChanged();
    }
    PassOn(message);
}

// ---------------------------------------------------------------------------------------
// Assignment.

bool cAutoMicMixer::AssignInputToAMMOnSyscall(UBYTE input, eAMMNumber amm, UBYTE column, sCrossThreadMembers& r)
{
    if (input >= INPUTS || amm >= NO_AMM)
    {
        LogError(JX_HERE, "Invalid Input or AMM - Input: %d AMM: %d", input, amm);
        return false;
    }
    const int slot = amm * r.mInputsPerAMM + column;
    if (r.mSlot[input] != NO_SLOT || amm >= r.mNumberOfAMMs || r.mMemberCount[amm] >= r.mInputsPerAMM
        || column >= r.mInputsPerAMM || slot >= SLOTS || r.mChannelList[slot] != EMPTY_SLOT || IsInputStereo(input))
        return false;
    r.mChannelList[slot] = input;
    r.mSlot[input] = static_cast<UBYTE>(slot);
    r.mAMM[input] = amm;
    r.mChanged[G_CHANNEL_LIST] = 1;
    UpdateActiveInputStateOnSyscall(true, input, r);
    InformUBYTE(static_cast<UWORD>(P_ON + input), 1);
    return true;
}

void cAutoMicMixer::UnassignInputFromAMMOnSyscall(UBYTE input, sCrossThreadMembers& r)
{
    if (input >= INPUTS || r.mSlot[input] == NO_SLOT)
        return;
    r.mForceWrite[input] = 1;
    r.mGainsChanged = 1;
    // Every input, input 0 included, loses its solo: a solo left behind would hold the
    // AMM's other members at -96 dB.
    SetSoloOnSyscall(false, input, r);
    InformUBYTE(static_cast<UWORD>(P_SOLO + input), 0);
    if (r.mChair[input] != 0)
    {
        r.mChair[input] = 0;
        r.mChanged[G_CHAIR] = 1;
        InformUBYTE(static_cast<UWORD>(P_CHAIR + input), 0);
    }
    if (r.mOn[input] != 0)
    {
        UpdateActiveInputStateOnSyscall(false, input, r);
        InformUBYTE(static_cast<UWORD>(P_ON + input), 0);
    }
    r.mPriority[input] = 0;
    r.mChanged[G_PRIORITY] = 1;
    InformUWORD(static_cast<UWORD>(P_PRIORITY + input), 0x8000);
    r.mChannelList[r.mSlot[input]] = EMPTY_SLOT;
    r.mSlot[input] = NO_SLOT;
    r.mAMM[input] = NO_AMM;
    r.mChanged[G_CHANNEL_LIST] = 1;
    r.RecomputeAnyMemberOn();
}

void cAutoMicMixer::SetAMMChannelsOnSyscall(const cJXNetMessage& message)
{
    UWORD entries[SLOTS];
    for (int s = 0; s < SLOTS; ++s)
    {
        entries[s] = message.GetUWORD(static_cast<UWORD>(2 * s));
        if (entries[s] > INPUTS && entries[s] != EMPTY_SLOT)
        {
            LogError(JX_HERE, "Invalid input number: %d", entries[s]);
            entries[s] = EMPTY_SLOT;
        }
    }
    sCrossThreadMembers work;
    TakeWorkingCopy(work);
    bool unassigned = false;
    for (int s = 0; s < SLOTS; ++s)
        if (entries[s] != work.mChannelList[s] && work.mChannelList[s] != EMPTY_SLOT)
        {
            UnassignInputFromAMMOnSyscall(static_cast<UBYTE>(work.mChannelList[s]), work);
            unassigned = true;
        }
    if (unassigned)
        BuildAMMMemberLists(work);
    bool succeeded = false;
    bool failed = false;
    const int perAMM = work.mInputsPerAMM;
    for (int s = 0; s < SLOTS; ++s)
    {
        if (entries[s] == work.mChannelList[s])
            continue;
        if (AssignInputToAMMOnSyscall(static_cast<UBYTE>(std::min<UWORD>(entries[s], 0xFF)),
                                      static_cast<eAMMNumber>(s / perAMM), static_cast<UBYTE>(s % perAMM), work))
            succeeded = true;
        else
            failed = true;
    }
    if (succeeded)
        BuildAMMMemberLists(work);
    if (unassigned || succeeded)
        MarkChanged();
    Commit(work);
    if (!failed)
        PassOn(message);
    else
        InformChannelList();
}

void cAutoMicMixer::EmptySlot(sCrossThreadMembers& r, int slot)
{
    if (r.mChannelList[slot] != EMPTY_SLOT)
        UnassignInputFromAMMOnSyscall(static_cast<UBYTE>(r.mChannelList[slot]), r);
}

void cAutoMicMixer::MoveSlots(sCrossThreadMembers& r, int from, int to, int count)
{
    for (int k = 0; k < count; ++k)
    {
        const UWORD input = r.mChannelList[from + k];
        r.mChannelList[to + k] = input;
        r.mChannelList[from + k] = EMPTY_SLOT;
        if (input < INPUTS)
            r.mSlot[input] = static_cast<UBYTE>(to + k);
    }
    r.mChanged[G_CHANNEL_LIST] = 1;
}

void cAutoMicMixer::SetNumberOfAMMsOnSyscall(const cJXNetMessage& message)
{
    const int number = message.GetUBYTE(0);
    if (!IsValidNumberOfAMMs(number))
    {
        LogError(JX_HERE, "Invalid number of AMMs: %d", number);
        return;
    }
    const int old = mSyscall.mNumberOfAMMs;
    if (number == old)
    {
        PassOn(message);
        return;
    }
    sCrossThreadMembers work;
    TakeWorkingCopy(work);
    const int oldPerAMM = SLOTS / old;
    const int newPerAMM = SLOTS / number;
    if (number > old)
    {
        for (int k = 0; k < old; ++k)
            for (int s = k * oldPerAMM + newPerAMM; s < (k + 1) * oldPerAMM; ++s)
                EmptySlot(work, s);
        if (old == 2 && number == 4)
            MoveSlots(work, 32, 16, 16);
    }
    else
    {
        for (int s = number * oldPerAMM; s < SLOTS; ++s)
            EmptySlot(work, s);
        if (old == 4 && number == 2)
            MoveSlots(work, 16, 32, 16);
    }
    const int first = std::min(old, number);
    const int last = std::max(old, number);
    const UBYTE bypass = number > old ? 0 : 1;
    for (int n = first; n < last; ++n)
    {
        work.mBypass[n] = bypass;
        work.mBestMicOn[n] = bypass != 0 ? 0 : 1;
    }
    work.mChanged[G_BYPASS] = 1;
    work.mChanged[G_BEST_MIC_ON] = 1;
    work.RecomputeAnyMemberOn();
    work.mNumberOfAMMs = static_cast<UBYTE>(number);
    work.mInputsPerAMM = static_cast<UBYTE>(newPerAMM);
    for (int s = 0; s < SLOTS; ++s)
        if (work.mChannelList[s] < INPUTS)
            work.mAMM[work.mChannelList[s]] = static_cast<eAMMNumber>(s / newPerAMM);
    BuildAMMMemberLists(work);
    Commit(work);
    MarkChanged();
    for (int n = first; n < last; ++n)
    {
        InformUBYTE(static_cast<UWORD>(P_BYPASS + n), bypass);
        InformUBYTE(static_cast<UWORD>(P_BEST_MIC_ON + n), bypass != 0 ? 0 : 1);
    }
    PassOn(message);
    InformChannelList();
}

void cAutoMicMixer::RemoveStereoInputs()
{
    sCrossThreadMembers work;
    TakeWorkingCopy(work);
    bool any = false;
    for (int i = 0; i < INPUTS; ++i)
        if (work.mSlot[i] != NO_SLOT && IsInputStereo(i))
        {
            UnassignInputFromAMMOnSyscall(static_cast<UBYTE>(i), work);
            any = true;
        }
    if (any)
        BuildAMMMemberLists(work);
    Commit(work);
    if (any)
        InformChannelList();
}

void cAutoMicMixer::DropStereoInputsSilently(sCrossThreadMembers& r)
{
    for (int i = 0; i < INPUTS; ++i)
    {
        if (r.mSlot[i] == NO_SLOT || !IsInputStereo(i))
            continue;
        r.mOn[i] = 0;
        r.mChair[i] = 0;
        r.mPriority[i] = 0;
        r.mChannelList[r.mSlot[i]] = EMPTY_SLOT;
        if (r.mAMM[i] < AMMS && r.mSolo[r.mAMM[i]] == i)
            r.mSolo[r.mAMM[i]] = -1;
        r.mSlot[i] = NO_SLOT;
        r.mAMM[i] = NO_AMM;
    }
    r.RecomputeAnyMemberOn();
}

// ---------------------------------------------------------------------------------------
// Status.

void cAutoMicMixer::SetStatus(const cJXNetMessage& message, bool fromStatusParameter)
{
    if (!HasPayload(JX_HERE, mObjectName, message, STATUS_LENGTH))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "AMM - Mismatch version numbers");
        return;
    }
    const int number = message.GetUBYTE(137);
    if (!IsValidNumberOfAMMs(number))
    {
        LogError(JX_HERE, "Invalid number of AMMs: %d", number);
        return;
    }
    sCrossThreadMembers work;
    TakeWorkingCopy(work);
    for (int i = 0; i < INPUTS; ++i)
        work.mOn[i] = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(1 + i))) ? 1 : 0;
    for (int n = 0; n < AMMS; ++n)
    {
        const SWORD solo = message.GetSWORD(static_cast<UWORD>(129 + 2 * n));
        work.mSolo[n] = solo >= 0 && solo < INPUTS ? solo : -1;
    }
    work.mNumberOfAMMs = static_cast<UBYTE>(number);
    work.mInputsPerAMM = static_cast<UBYTE>(SLOTS / number);
    for (int i = 0; i < INPUTS; ++i)
    {
        work.mSlot[i] = NO_SLOT;
        work.mAMM[i] = NO_AMM;
    }
    for (int s = 0; s < SLOTS; ++s)
    {
        UWORD input = message.GetUWORD(static_cast<UWORD>(138 + 2 * s));
        if (input >= INPUTS && input != EMPTY_SLOT)
        {
            LogError(JX_HERE, "Invalid input number: %d", input);
            input = EMPTY_SLOT;
        }
        // An input holds one slot: a second mention is dropped.
        if (input != EMPTY_SLOT && work.mSlot[input] != NO_SLOT)
            input = EMPTY_SLOT;
        work.mChannelList[s] = input;
        if (input != EMPTY_SLOT)
        {
            work.mSlot[input] = static_cast<UBYTE>(s);
            work.mAMM[input] = static_cast<eAMMNumber>(s / work.mInputsPerAMM);
        }
    }
    work.mNOMMode = UBYTEToBool(message.GetUBYTE(266)) ? 1 : 0;
    *mNVHPF = message.GetUWORD(267);
    *mNVLPF = message.GetUWORD(269);
    work.mDepth = UWORDToSWORD(message.GetUWORD(271));
    work.mHold = static_cast<SWORD>(std::min<UWORD>(message.GetUWORD(273), MAXIMUM_HOLD_MS) / 2);
    work.mAttenPerOpenMic = message.GetUBYTE(275);
    for (int i = 0; i < INPUTS; ++i)
    {
        work.mPriority[i] = UWORDToSWORD(message.GetUWORD(static_cast<UWORD>(276 + 2 * i)));
        work.mChair[i] = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(532 + i))) ? 1 : 0;
    }
    work.mChairOverride = UWORDToSWORD(message.GetUWORD(660));
    for (int n = 0; n < AMMS; ++n)
    {
        work.mBestMicOn[n] = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(662 + n))) ? 1 : 0;
        work.mBypass[n] = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(668 + n))) ? 1 : 0;
    }
    // A threshold outside the table keeps the one in force.
    const int index = (static_cast<int>(message.GetUWORD(666)) - 0x8000) / 16;
    if (index >= 0 && index < CHAIR_THRESHOLDS)
        work.mChairThresholdIndex = static_cast<SWORD>(index);
    work.mFollowFader = UBYTEToBool(message.GetUBYTE(672)) ? 1 : 0;
    for (UBYTE& changed : work.mChanged)
        changed = 1;

    DropStereoInputsSilently(work);
    RefreshDerivedState(work);
    InitialiseInputGains(work);
    for (int n = 0; n < work.mNumberOfAMMs; ++n)
    {
        if (work.mBypass[n] == 0)
            continue;
        for (int k = 0; k < work.mMemberCount[n]; ++k)
        {
            const UWORD x = work.mMembers[n][k];
            if (x < INPUTS && work.mOn[x] != 0)
            {
                work.mAppliedGain[x] = 0;
                work.mAppliedChanged[x] = 1;
                work.mForceWrite[x] = 1;
            }
        }
    }
    Commit(work);

    if (!fromStatusParameter)
    {
        BuildStatus(StartInform(P_STATUS, STATUS_LENGTH));
        SendInform();
    }
    InformAllParameters();
}

void cAutoMicMixer::InformAllParameters()
{
    const sCrossThreadMembers& r = mSyscall;
    for (int i = 0; i < INPUTS; ++i)
        InformUBYTE(static_cast<UWORD>(P_ON + i), r.mOn[i]);
    for (int i = 0; i < INPUTS; ++i)
    {
        bool solo = false;
        for (int n = 0; n < AMMS; ++n)
            solo = solo || r.mSolo[n] == i;
        InformUBYTE(static_cast<UWORD>(P_SOLO + i), solo ? 1 : 0);
    }
    InformUBYTE(P_NUMBER_OF_AMMS, r.mNumberOfAMMs);
    InformChannelList();
    InformUBYTE(P_NOM_MODE, r.mNOMMode);
    InformUWORD(P_SIDE_CHAIN_HPF, *mNVHPF);
    InformUWORD(P_SIDE_CHAIN_LPF, *mNVLPF);
    InformUWORD(P_DEPTH, SWORDToUWORD(r.mDepth));
    InformUWORD(P_HOLD, static_cast<UWORD>(r.mHold * 2));
    InformUBYTE(P_NOM_ATTENUATION, r.mAttenPerOpenMic);
    for (int i = 0; i < INPUTS; ++i)
        InformUWORD(static_cast<UWORD>(P_PRIORITY + i), SWORDToUWORD(r.mPriority[i]));
    for (int i = 0; i < INPUTS; ++i)
        InformUBYTE(static_cast<UWORD>(P_CHAIR + i), r.mChair[i]);
    InformUWORD(P_CHAIR_OVERRIDE, SWORDToUWORD(r.mChairOverride));
    for (int n = 0; n < AMMS; ++n)
        InformUBYTE(static_cast<UWORD>(P_BEST_MIC_ON + n), r.mBestMicOn[n]);
    InformUWORD(P_CHAIR_THRESHOLD, static_cast<UWORD>(0x8000 + 16 * r.mChairThresholdIndex));
    for (int n = 0; n < AMMS; ++n)
        InformUBYTE(static_cast<UWORD>(P_BYPASS + n), r.mBypass[n]);
    InformUBYTE(P_FOLLOW_FADER, r.mFollowFader);
}
