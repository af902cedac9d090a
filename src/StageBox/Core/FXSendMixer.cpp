#include "StageBox/Core/FXSendMixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/ChannelStripKey.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SceneManager.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/Mixing/RelativeLevel.h"
#include "StageBox/Core/Mixing/XFadeStep.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

#include <cstring>

namespace
{
constexpr SWORD kOff = kXFadeOff;
constexpr UBYTE kTickDivider = 4;
constexpr UBYTE kFedBuses = 2;         // only PAFL buses 0 and 1 have an FX DSP feed

sChannelStripKey Strip(UBYTE send)
{
    return sChannelStripKey(CHANNEL_STRIP_MONO_FX_SEND, send);
}
} // namespace

cFXSendMixer::cFXSendMixer(cFXSendMixerDriver* driver, cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca,
                           cStageBoxSceneSafesOrRecallFilter* effectiveSafes,
                           cStageBoxSceneSafesOrRecallFilter* updateFilters)
    : cInformingObject<cNetObject>("FX Send Mixer", NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mDca(dca)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mBlock(storage, "FX Send Mixer")
{
    if (mDca != nullptr)
        mDca->SetFXSendMixer(this);
    mRecords = mBlock.Take<sFXSendAttributes>(SENDS);
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        for (UBYTE n = 0; n < SENDS; ++n)
            SetDefaults(mRecords[n]);
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    for (GAIN& level : mDCALevel)
        level = kOff;
    for (bool& afl : mAFL)
        afl = true;
    for (UBYTE n = 0; n < SENDS; ++n)
        ApplyFeeds(n);
}

cFXSendMixer::~cFXSendMixer()
{
    if (mDca != nullptr)
        mDca->SetFXSendMixer(nullptr);
    UnregisterNetworkObject();
}

void cFXSendMixer::SetDefaults(sFXSendAttributes& record)
{
    const SWORD step = record.mLevel.mStep;
    std::memset(&record, 0, sizeof record);
    record.mLevel.mCurrent = kOff;
    record.mLevel.mTarget = kOff;
    record.mLevel.mStep = step;
}

UBYTE cFXSendMixer::GetNumberOfPAFLBuses() const
{
    if (mDca == nullptr)
        return kFedBuses;
    const UBYTE count = mDca->GetMixerConfiguration().mPAFLs;
    return count < PAFL_BUSES ? count : PAFL_BUSES;
}

GAIN cFXSendMixer::ComputeSendLevel(UBYTE n) const
{
    const sFXSendAttributes& r = mRecords[n];
    if (r.mLevel.mCurrent == kOff)
        return kOff;
    int sum = r.mLevel.mCurrent;
    for (UBYTE d = 0; d < DCAS; ++d)
    {
        if (r.mDCAAssign[d] == 0)
            continue;
        if (mDCALevel[d] == kOff || mDCAMute[d])
            return kOff;
        sum += mDCALevel[d];
    }
    // Below the floor is off; there is no ceiling, the coefficient table limits it.
    if (sum < kOff)
        return kOff;
    return static_cast<GAIN>(sum > 32767 ? 32767 : sum);
}

bool cFXSendMixer::IsMutedByDCA(UBYTE n) const
{
    for (UBYTE d = 0; d < DCAS; ++d)
        if (mRecords[n].mDCAAssign[d] != 0 && mDCAMute[d])
            return true;
    return false;
}

void cFXSendMixer::ApplyLevel(UBYTE n)
{
    if (mDriver != nullptr)
        mDriver->SetFXSendLevel(n, mRecords[n].mMute != 0 ? kOff : ComputeSendLevel(n), 0);
}

bool cFXSendMixer::IsListened(UBYTE n, UBYTE p) const
{
    if (mRecords[n].mPAFLSelect[p] != 0)
        return true;
    for (UBYTE d = 0; d < DCAS; ++d)
        if (mDCAListen[d][p] && mRecords[n].mDCAAssign[d] != 0)
            return true;
    return false;
}

void cFXSendMixer::UpdatePAFL(UBYTE n, UBYTE p)
{
    if (p >= kFedBuses)
        return;
    GAIN gain = kOff;
    if (!mPAFLCut[p] && IsListened(n, p))
    {
        if (!mAFL[p])
            gain = 0;
        else if (mRecords[n].mMute == 0)
        {
            gain = ComputeSendLevel(n);
            if (gain == -32768)
                gain = kOff;
        }
    }
    if (mDriver != nullptr)
        mDriver->SetFXSendPAFL(n, p, gain, 0);
}

void cFXSendMixer::ApplyAfterFadeFeeds(UBYTE n)
{
    for (UBYTE p = 0; p < kFedBuses; ++p)
        if (mAFL[p])
            UpdatePAFL(n, p);
}

void cFXSendMixer::ApplyFeeds(UBYTE n)
{
    UpdatePAFL(n, 0);
    UpdatePAFL(n, 1);
    ApplyLevel(n);
}

void cFXSendMixer::InformMutedByDCA(UBYTE n)
{
    InformUBYTE(static_cast<UWORD>(M_DCA_MUTED + n), IsMutedByDCA(n) ? 1 : 0);
}

void cFXSendMixer::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(mRecords, message);
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(mRecords, message, false, true, 0);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(mRecords, message, false, false, 0);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        AbsoluteUpdate(message);
        return;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        RelativeUpdate(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mTrackingChanges = message.GetUBYTE(0) != 0;
        std::memset(mTrackingRecords, 0, sizeof mTrackingRecords);
        return;
    default:
        break;
    }
    // The muted-by-DCA flags are computed here, never taken from a message.
    if (method < M_LEVEL || method >= M_END || (method >= M_DCA_MUTED && method < M_WEDGE_MARK))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (method < M_MUTE)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        SetLevel(message, static_cast<UBYTE>(method - M_LEVEL));
        PassOn(message);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const bool on = UBYTEToBool(message.GetUBYTE(0));
    if (method < M_LISTEN)
        SetMute(static_cast<UBYTE>(method - M_MUTE), on, true);
    else if (method < M_DCA)
    {
        const UWORD i = static_cast<UWORD>(method - M_LISTEN);
        SetListen(static_cast<UBYTE>(i / PAFL_BUSES), static_cast<UBYTE>(i % PAFL_BUSES), on);
    }
    else if (method < M_DCA_MUTED)
    {
        const UWORD i = static_cast<UWORD>(method - M_DCA);
        SetDCAAssign(static_cast<UBYTE>(i / SENDS), static_cast<UBYTE>(i % SENDS), on, true);
    }
    else
    {
        const bool wedge = method < M_IEM_MARK;
        const UBYTE n = static_cast<UBYTE>(method - (wedge ? M_WEDGE_MARK : M_IEM_MARK));
        (wedge ? mRecords[n].mWedgeMark : mRecords[n].mIEMMark) = on ? 1 : 0;
        mTrackingRecords[n].mIEMWedge = 1;
    }
    PassOn(message);
}

void cFXSendMixer::SetLevel(cJXNetMessage& message, UBYTE n)
{
    const UWORD value = message.GetUWORD(0);
    // A fade length is read only when the message carries it.
    const UWORD fade = message.mLength >= 4 ? message.GetUWORD(2) : 0;
    mRecords[n].mLevel.SetTarget(UWORDToSWORD(value), fade);
    mTrackingRecords[n].mLevel = 1;
    if (mMIDIManager != nullptr)
        mMIDIManager->SendFaderLevel(Strip(n), value);
    ApplyLevel(n);
    ApplyAfterFadeFeeds(n);
    if (fade > 0)
        mFadesActive = true;
}

void cFXSendMixer::SetMute(UBYTE n, bool on, bool toMIDI)
{
    mRecords[n].mMute = on ? 1 : 0;
    mTrackingRecords[n].mMute = 1;
    ApplyLevel(n);
    ApplyAfterFadeFeeds(n);
    if (toMIDI && mMIDIManager != nullptr)
        mMIDIManager->SendMute(Strip(n), on);
}

void cFXSendMixer::SetListen(UBYTE n, UBYTE p, bool on)
{
    if (p >= GetNumberOfPAFLBuses() || (mRecords[n].mPAFLSelect[p] != 0) == on)
        return;
    if (on && mDca != nullptr)
    {
        if (p == 0)
            mDca->ForwardMonitorListenMarks(mRecords[n].mWedgeMark, mRecords[n].mIEMMark);
        mDca->PAFLSelected(false, p);
        mDca->ClearOutputsHeld(p);
    }
    mRecords[n].mPAFLSelect[p] = on ? 1 : 0;
    if (mDca != nullptr)
        mDca->UpdatePAFLState(p);
    UpdatePAFL(n, p);
}

void cFXSendMixer::SetDCAAssign(UBYTE d, UBYTE n, bool on, bool toMIDI)
{
    mRecords[n].mDCAAssign[d] = on ? 1 : 0;
    mTrackingRecords[n].DCAFlag(d) = 1;
    InformMutedByDCA(n);
    ApplyLevel(n);
    UpdatePAFL(n, 0);
    UpdatePAFL(n, 1);
    if (mDca != nullptr)
        mDca->UpdateAllPAFLStates();
    if (toMIDI && mMIDIManager != nullptr)
        mMIDIManager->SendDCAAssignment(Strip(n), d, on);
}

void cFXSendMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD m = sourceMethod;
    if (m < M_LEVEL || m >= M_END)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    if (m < M_MUTE)
    {
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(mRecords[m - M_LEVEL].mLevel.mCurrent));
        return;
    }
    if (m >= M_DCA_MUTED && m < M_WEDGE_MARK)
    {
        InformMutedByDCA(static_cast<UBYTE>(m - M_DCA_MUTED));
        return;
    }
    UBYTE value = 0;
    if (m < M_LISTEN)
        value = mRecords[m - M_MUTE].mMute;
    else if (m < M_DCA)
        value = mRecords[(m - M_LISTEN) / PAFL_BUSES].mPAFLSelect[(m - M_LISTEN) % PAFL_BUSES];
    else if (m < M_DCA_MUTED)
        value = mRecords[(m - M_DCA) % SENDS].mDCAAssign[(m - M_DCA) / SENDS];
    else if (m < M_IEM_MARK)
        value = mRecords[m - M_WEDGE_MARK].mWedgeMark;
    else
        value = mRecords[m - M_IEM_MARK].mIEMMark;
    SendReplyUBYTE(connectionId, handle, destinationMethod, value);
}

void cFXSendMixer::ActionTick()
{
    if (!mFadesActive || mSuspended)
        return;
    if (mTickCountdown > 1)
    {
        --mTickCountdown;
        return;
    }
    mTickCountdown = kTickDivider;
    bool stepped = false;
    for (UBYTE n = 0; n < SENDS; ++n)
    {
        sGainXFade& level = mRecords[n].mLevel;
        if (!level.IsFading())
            continue;
        level.Step();
        ApplyLevel(n);
        ApplyAfterFadeFeeds(n);
        stepped = true;
    }
    mFadesActive = stepped;
}

void cFXSendMixer::SetDCALevel(UBYTE d, GAIN level)
{
    if (d >= DCAS)
        return;
    mDCALevel[d] = level;
    for (UBYTE n = 0; n < SENDS; ++n)
        if (mRecords[n].mDCAAssign[d] != 0)
        {
            ApplyLevel(n);
            ApplyAfterFadeFeeds(n);
        }
}

void cFXSendMixer::SetDCAMute(UBYTE d, bool on)
{
    if (d >= DCAS)
        return;
    mDCAMute[d] = on;
    for (UBYTE n = 0; n < SENDS; ++n)
        if (mRecords[n].mDCAAssign[d] != 0)
        {
            ApplyLevel(n);
            ApplyAfterFadeFeeds(n);
            InformMutedByDCA(n);
        }
}

void cFXSendMixer::SetDCAListen(UBYTE d, UBYTE p, bool on)
{
    if (d >= DCAS || p >= GetNumberOfPAFLBuses())
        return;
    mDCAListen[d][p] = on;
    for (UBYTE n = 0; n < SENDS; ++n)
        UpdatePAFL(n, p);
}

void cFXSendMixer::SetAFL(bool afl, UBYTE p)
{
    if (p >= PAFL_BUSES)
        return;
    mAFL[p] = afl;
    for (UBYTE n = 0; n < SENDS; ++n)
        UpdatePAFL(n, p);
}

void cFXSendMixer::SetPAFLCut(bool cut, UBYTE p)
{
    if (p >= PAFL_BUSES)
        return;
    mPAFLCut[p] = cut;
    for (UBYTE n = 0; n < SENDS; ++n)
        UpdatePAFL(n, p);
}

void cFXSendMixer::ClearBusListens(UBYTE p, bool forceInform)
{
    if (p >= PAFL_BUSES)
        return;
    for (UBYTE d = 0; d < DCAS; ++d)
        mDCAListen[d][p] = false;
    for (UBYTE n = 0; n < SENDS; ++n)
    {
        if (mRecords[n].mPAFLSelect[p] != 0 || forceInform)
        {
            mRecords[n].mPAFLSelect[p] = 0;
            InformUBYTE(static_cast<UWORD>(M_LISTEN + PAFL_BUSES * n + p), 0);
        }
        UpdatePAFL(n, p);
    }
}

void cFXSendMixer::HoldBusListens(UBYTE p)
{
    if (p >= PAFL_BUSES)
        return;
    for (UBYTE n = 0; n < SENDS; ++n)
    {
        mHeldListen[n][p] = mRecords[n].mPAFLSelect[p] != 0;
        if (!mHeldListen[n][p])
            continue;
        mRecords[n].mPAFLSelect[p] = 0;
        InformUBYTE(static_cast<UWORD>(M_LISTEN + PAFL_BUSES * n + p), 0);
        UpdatePAFL(n, p);
    }
}

void cFXSendMixer::RestoreBusListens(UBYTE p)
{
    if (p >= PAFL_BUSES)
        return;
    for (UBYTE n = 0; n < SENDS; ++n)
    {
        mRecords[n].mPAFLSelect[p] = mHeldListen[n][p] ? 1 : 0;
        if (!mHeldListen[n][p])
            continue;
        if (p == 0 && mDca != nullptr)
            mDca->ForwardMonitorListenMarks(mRecords[n].mWedgeMark, mRecords[n].mIEMMark);
        InformUBYTE(static_cast<UWORD>(M_LISTEN + PAFL_BUSES * n + p), 1);
        UpdatePAFL(n, p);
    }
}

bool cFXSendMixer::IsBusListened(UBYTE p) const
{
    if (p >= PAFL_BUSES)
        return false;
    for (UBYTE n = 0; n < SENDS; ++n)
        if (IsListened(n, p))
            return true;
    return false;
}

void cFXSendMixer::SetLevelFromMIDI(UBYTE n, UWORD value)
{
    if (n >= SENDS)
        return;
    mRecords[n].mLevel.SetTarget(UWORDToSWORD(value), 0);
    ApplyLevel(n);
    ApplyAfterFadeFeeds(n);
    InformUWORD(static_cast<UWORD>(M_LEVEL + n), value);
}

void cFXSendMixer::SetMuteFromMIDI(UBYTE n, bool on)
{
    if (n >= SENDS)
        return;
    SetMute(n, on, false);
    InformUBYTE(static_cast<UWORD>(M_MUTE + n), on ? 1 : 0);
}

void cFXSendMixer::SetDCAAssignFromMIDI(UBYTE d, UBYTE n, bool on)
{
    if (d >= DCAS || n >= SENDS)
        return;
    SetDCAAssign(d, n, on, false);
    InformUBYTE(static_cast<UWORD>(M_DCA + SENDS * d + n), on ? 1 : 0);
}

void cFXSendMixer::ResetAll()
{
    for (UBYTE n = 0; n < SENDS; ++n)
        SetDefaults(mRecords[n]);
    std::memset(mHeldListen, 0, sizeof mHeldListen);
    for (UBYTE n = 0; n < SENDS; ++n)
        ApplyFeeds(n);
}

const sFXSendSafes* cFXSendMixer::FilterRecord(UBYTE n, bool computeOnly) const
{
    const cStageBoxSceneSafesOrRecallFilter* block = mEffectiveSafes;
    if (computeOnly)
    {
        if (mTrackingChanges)
            return &mTrackingRecords[n];
        block = mUpdateFilters;
    }
    if (block == nullptr)
        return nullptr;
    return reinterpret_cast<const sFXSendSafes*>(block->GetData() + cStageBoxSceneSafesOrRecallFilter::FX_SENDS_OFFSET
                                                 + n * sizeof(sFXSendSafes));
}

bool cFXSendMixer::AnyTrackedChange() const
{
    for (const sFXSendSafes& r : mTrackingRecords)
    {
        if (r.mLevel != 0 || r.mMute != 0 || r.mIEMWedge != 0)
            return true;
        for (int d = 0; d < DCAS; ++d)
            if (r.DCAFlag(d) != 0)
                return true;
    }
    return false;
}

int cFXSendMixer::SetStatus(sFXSendAttributes* records, cJXNetMessage& message, bool computeOnly, bool ignoreFilter,
                            int offset)
{
    if (offset + 1 > message.mLength)
    {
        LogError(JX_HERE, "%s: status too short (%d bytes)", mObjectName, message.mLength - offset);
        return 0;
    }
    if (message.GetUBYTE(static_cast<UWORD>(offset)) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Mismatched version numbers");
        return 0;
    }
    // Counted before anything is applied.
    if (offset + STATUS_LENGTH > message.mLength)
    {
        LogError(JX_HERE, "%s: status too short (%d bytes)", mObjectName, message.mLength - offset);
        return 0;
    }
    if (computeOnly)
        cSceneManager::mCrossfadeTicks = 0;
    const UWORD fade = cSceneManager::mCrossfadeTicks;
    for (UBYTE n = 0; n < SENDS; ++n)
    {
        sFXSendAttributes& r = records[n];
        const sFXSendSafes* f = FilterRecord(n, computeOnly);
        const auto take = [&](UBYTE flag) { return ignoreFilter || f == nullptr || flag == 0; };
        const int at = offset + 1 + STATUS_BLOCK * n;
        const GAIN level = static_cast<GAIN>(message.GetUWORD(static_cast<UWORD>(at)));
        if (level != r.mLevel.mTarget && take(f != nullptr ? f->mLevel : 0))
        {
            r.mLevel.SetTarget(level, fade);
            if (!computeOnly)
            {
                cJXNetMessage& out = StartInform(static_cast<UWORD>(M_LEVEL + n), 4);
                out.SetUWORD(SWORDToUWORD(level), 0);
                out.SetUWORD(fade, 2);
                SendInform();
                if (fade > 0)
                    mFadesActive = true;
            }
        }
        const UBYTE mute = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(at + 2))) ? 1 : 0;
        if (mute != r.mMute && take(f != nullptr ? f->mMute : 0))
        {
            r.mMute = mute;
            if (!computeOnly)
                InformUBYTE(static_cast<UWORD>(M_MUTE + n), mute);
        }
        const bool takeMarks = take(f != nullptr ? f->mIEMWedge : 0);
        const UBYTE wedge = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(at + 3))) ? 1 : 0;
        const UBYTE iem = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(at + 4))) ? 1 : 0;
        if (takeMarks && wedge != r.mWedgeMark)
        {
            r.mWedgeMark = wedge;
            if (!computeOnly)
                InformUBYTE(static_cast<UWORD>(M_WEDGE_MARK + n), wedge);
        }
        if (takeMarks && iem != r.mIEMMark)
        {
            r.mIEMMark = iem;
            if (!computeOnly)
                InformUBYTE(static_cast<UWORD>(M_IEM_MARK + n), iem);
        }
        for (UBYTE d = 0; d < DCAS; ++d)
        {
            const UBYTE assigned = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(at + 5 + d))) ? 1 : 0;
            if (assigned == r.mDCAAssign[d] || !take(f != nullptr ? f->DCAFlag(d) : 0))
                continue;
            r.mDCAAssign[d] = assigned;
            if (!computeOnly)
            {
                InformUBYTE(static_cast<UWORD>(M_DCA + SENDS * d + n), assigned);
                InformMutedByDCA(n);
            }
        }
        if (!computeOnly)
        {
            ApplyLevel(n);
            UpdatePAFL(n, 0);
            UpdatePAFL(n, 1);
        }
    }
    return offset + STATUS_LENGTH;
}

void cFXSendMixer::GetStatus(const sFXSendAttributes* records, const cJXNetMessage& request)
{
    cJXNetMessage& reply = PrepareReply(mOutgoing, request.mConnectionId, request.mSource, M_REPLY_OK, STATUS_LENGTH);
    reply.SetUBYTE(STATUS_VERSION, 0);
    for (UBYTE n = 0; n < SENDS; ++n)
    {
        const sFXSendAttributes& r = records[n];
        const UWORD at = static_cast<UWORD>(1 + STATUS_BLOCK * n);
        reply.SetUWORD(static_cast<UWORD>(r.mLevel.mCurrent), at);
        reply.SetUBYTE(r.mMute, static_cast<UWORD>(at + 2));
        reply.SetUBYTE(r.mWedgeMark, static_cast<UWORD>(at + 3));
        reply.SetUBYTE(r.mIEMMark, static_cast<UWORD>(at + 4));
        for (UBYTE d = 0; d < DCAS; ++d)
            reply.SetUBYTE(r.mDCAAssign[d], static_cast<UWORD>(at + 5 + d));
    }
    Send(reply);
}

void cFXSendMixer::AbsoluteUpdate(cJXNetMessage& message)
{
    if (mTrackingChanges && !AnyTrackedChange())
    {
        SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    sFXSendAttributes copy[SENDS];
    std::memcpy(copy, mRecords, sizeof copy);
    if (SetStatus(copy, message, true, false, 0) != 0)
        GetStatus(copy, message);
}

void cFXSendMixer::RelativeUpdate(cJXNetMessage& message)
{
    if (mTrackingChanges && !AnyTrackedChange())
    {
        SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    sFXSendAttributes reference[SENDS];
    sFXSendAttributes stored[SENDS];
    sFXSendAttributes result[SENDS];
    for (UBYTE n = 0; n < SENDS; ++n)
    {
        std::memset(&reference[n], 0, sizeof reference[n]);
        SetDefaults(reference[n]);
        stored[n] = reference[n];
    }
    std::memcpy(result, mRecords, sizeof result);
    const int second = SetStatus(reference, message, true, true, 0);
    if (second == 0 || SetStatus(stored, message, true, true, second) == 0)
        return;
    SetStatus(result, message, true, false, second);
    for (UBYTE n = 0; n < SENDS; ++n)
    {
        const sFXSendSafes* f = FilterRecord(n, true);
        if (f == nullptr || f->mLevel == 0)
            continue;
        const SWORD level = static_cast<SWORD>(
            RelativeLevel(mRecords[n].mLevel.mCurrent, stored[n].mLevel.mTarget, reference[n].mLevel.mTarget));
        result[n].mLevel.mCurrent = result[n].mLevel.mTarget = level;
    }
    GetStatus(result, message);
}
