#include "StageBox/Core/Mixing/Mixer.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Mixing/MixerDriver.h"

#include <cstddef>


// --- Per-source setters -----------------------------------------------------------------------

namespace
{
// The source and, for the left of a linked pair, its right record.
template <typename tApply> void ForPair(cMixer::sInputAttributes* records, UBYTE source, UBYTE sources, tApply apply)
{
    apply(records[source]);
    if (records[source].IsPairLeft() && source + 1 < sources)
        apply(records[source + 1]);
}
} // namespace

void cMixer::SetFader(UBYTE source, GAIN level, UWORD fadeTicks)
{
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mFader.SetTarget(level, fadeTicks); });
    MarkTracking(source, FLAG_LEVEL);
    if (fadeTicks > 0 && mRecords[source].mFader.IsFading())
        mFadesActive = true;
    UpdateSourceSends(source);
}

void cMixer::SetMute(UBYTE source, bool on)
{
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mMute = on ? 1 : 0; });
    MarkTracking(source, FLAG_MUTE);
    UpdateSourceSends(source);
}

void cMixer::SetMainAssign(UBYTE source, bool on)
{
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mMainOn = on ? 1 : 0; });
    MarkTracking(source, FLAG_MAIN_ON);
    UpdateSourceSends(source);
}

void cMixer::SetMonoAssign(UBYTE source, bool on)
{
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mMonoOn = on ? 1 : 0; });
    MarkTracking(source, FLAG_MAIN_ON);
    UpdateSourceSends(source);
}

void cMixer::SetLFELevel(UBYTE source, GAIN level)
{
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mLFELevel = level; });
    MarkTracking(source, FLAG_LEVEL);
    UpdateSourceSends(source);
}

void cMixer::SetNonLFELevel(UBYTE source, GAIN level)
{
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mNonLFELevel = level; });
    MarkTracking(source, FLAG_LEVEL);
    if (mConfiguration->mMainMixMode == MAIN_MIX_MODE_SURROUND_5_1)
        SetSurroundGains(mRecords, source);
    UpdateSourceSends(source);
}

void cMixer::SetMainPan(sInputAttributes* records, UBYTE source, UWORD value, UWORD fadeTicks)
{
    if (records[source].IsPairRight())
        return;
    ForPair(records, source, mNumberOfSources, [&](sInputAttributes& r) {
        r.mMainPan.mTarget = value;
        if (fadeTicks == 0)
            r.mMainPan.mCurrent = value;
        else
            r.mMainPan.SetFadeTicks(fadeTicks);
    });
    if (records == mRecords)
        MarkTracking(source, FLAG_PAN);
    if (fadeTicks == 0)
        SetImageControlGains(records, source);
    else if (records[source].mMainPan.IsFading())
        mFadesActive = true;
}

void cMixer::SetSurroundY(sInputAttributes* records, UBYTE source, UWORD value, UWORD fadeTicks)
{
    if (records[source].IsPairRight())
        return;
    ForPair(records, source, mNumberOfSources, [&](sInputAttributes& r) {
        r.mSurroundY.mTarget = value;
        if (fadeTicks == 0)
            r.mSurroundY.mCurrent = value;
        else
            r.mSurroundY.SetFadeTicks(fadeTicks);
    });
    if (records == mRecords)
        MarkTracking(source, FLAG_PAN);
    if (fadeTicks == 0)
        SetImageControlGains(records, source);
    else if (records[source].mSurroundY.IsFading())
        mFadesActive = true;
}

void cMixer::SetLCRMode(sInputAttributes* records, UBYTE source, SLONG mode)
{
    ForPair(records, source, mNumberOfSources, [&](sInputAttributes& r) { r.mLCRMode = mode; });
    if (records == mRecords)
        MarkTracking(source, FLAG_PAN);
    SetImageControlGains(records, source);
}

void cMixer::SetDivergence(sInputAttributes* records, UBYTE source, UWORD value)
{
    ForPair(records, source, mNumberOfSources, [&](sInputAttributes& r) { r.mDivergence = value; });
    if (records == mRecords)
        MarkTracking(source, FLAG_PAN);
    SetImageControlGains(records, source);
}

void cMixer::SetWedgeMark(UBYTE source, bool on)
{
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mWedgeMark = on ? 1 : 0; });
    MarkTracking(source, FLAG_MONITOR);
}

void cMixer::SetIEMMark(UBYTE source, bool on)
{
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mIEMMark = on ? 1 : 0; });
    MarkTracking(source, FLAG_MONITOR);
}

void cMixer::SetListen(UBYTE source, UBYTE bus, bool on)
{
    if (bus >= GetNumberOfPAFLBuses() || (mRecords[source].mPAFLSelect[bus] != 0) == on)
        return;
    if (on && mDCA != nullptr)
    {
        mDCA->PAFLSelected(true, bus);
        if (bus == 0)
            mDCA->ForwardMonitorListenMarks(mRecords[source].mWedgeMark, mRecords[source].mIEMMark);
    }
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mPAFLSelect[bus] = on ? 1 : 0; });
    if (mDCA != nullptr)
        mDCA->UpdatePAFLState(bus);
    UpdatePAFLCells(source, bus);
    if (mRecords[source].IsPairLeft() && source + 1 < mNumberOfSources)
        UpdatePAFLCells(static_cast<UBYTE>(source + 1), bus);
}

void cMixer::SetDCAAssign(UBYTE dca, UBYTE source, bool on)
{
    if (dca >= DCAS)
        return;
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) { r.mDCAAssign[dca] = on ? 1 : 0; });
    MarkTracking(source, FLAG_DCA + dca);
    UpdateSourceSends(source);
    if (mDCA != nullptr)
        mDCA->UpdateAllPAFLStates();
    SendMutedByDCA(source, IsSourceMutedByDCA(source));
    if (mRecords[source].IsPairLeft() && source + 1 < mNumberOfSources)
        SendMutedByDCA(static_cast<UBYTE>(source + 1), IsSourceMutedByDCA(static_cast<UBYTE>(source + 1)));
}

// --- Per-send setters ----------------------------------------------------------------------------

void cMixer::SetSendSwitch(UBYTE source, UBYTE mix, bool value, tSwitches switches, eMixType stereoLeft,
                           size_t flag)
{
    if (mix >= MIXES)
        return;
    const bool pair = mMixTypes[mix] == stereoLeft && mix + 1 < MIXES;
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) {
        (r.*switches)[mix] = value ? 1 : 0;
        if (pair)
            (r.*switches)[mix + 1] = value ? 1 : 0;
    });
    MarkTracking(source, flag + mix);
    UpdateSend(source, mix, mRecords[source].IsPairLeft(), pair);
}

void cMixer::SetGroupAssign(UBYTE source, UBYTE mix, bool on)
{
    SetSendSwitch(source, mix, on, &sInputAttributes::mGroupOn, MIX_TYPE_STEREO_GROUP_LEFT, FLAG_GROUP);
}

void cMixer::SetAuxOn(UBYTE source, UBYTE mix, bool on)
{
    SetSendSwitch(source, mix, on, kAuxSends.mOn, kAuxSends.mStereoLeft, kAuxSends.mOnFlag);
}

void cMixer::SetAuxPre(UBYTE source, UBYTE mix, bool pre)
{
    SetSendSwitch(source, mix, pre, kAuxSends.mPre, kAuxSends.mStereoLeft, kAuxSends.mLevelFlag);
}

void cMixer::SetMatrixOn(UBYTE source, UBYTE mix, bool on)
{
    SetSendSwitch(source, mix, on, kMatrixSends.mOn, kMatrixSends.mStereoLeft, kMatrixSends.mOnFlag);
}

void cMixer::SetMatrixPre(UBYTE source, UBYTE mix, bool pre)
{
    SetSendSwitch(source, mix, pre, kMatrixSends.mPre, kMatrixSends.mStereoLeft, kMatrixSends.mLevelFlag);
}

void cMixer::SetSendLevel(const sSendKind& kind, UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks)
{
    if (mix >= MIXES)
        return;
    const bool pair = mMixTypes[mix] == kind.mStereoLeft && mix + 1 < MIXES;
    ForPair(mRecords, source, mNumberOfSources, [&](sInputAttributes& r) {
        (r.*kind.mLevel)[mix].SetTarget(level, fadeTicks);
        if (pair)
            (r.*kind.mLevel)[mix + 1].SetTarget(level, fadeTicks);
    });
    MarkTracking(source, kind.mLevelFlag + mix);
    if (fadeTicks > 0 && (mRecords[source].*kind.mLevel)[mix].IsFading())
        mFadesActive = true;
    UpdateSend(source, mix, mRecords[source].IsPairLeft(), pair);
}

void cMixer::SetAuxLevel(UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks)
{
    SetSendLevel(kAuxSends, source, mix, level, fadeTicks);
}

void cMixer::SetMatrixLevel(UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks)
{
    SetSendLevel(kMatrixSends, source, mix, level, fadeTicks);
}

bool cMixer::SetSendPan(const sSendKind& kind, sInputAttributes* records, UBYTE source, UBYTE mix, UWORD value,
                        UWORD fadeTicks, bool noUpdate)
{
    // The right gain goes to the next mix: the last mix has none to hold it, so the pan is
    // refused and the one standing is sent back.
    if (mix + 1 >= MIXES)
    {
        LogError(JX_HERE, "Pan refused: mix %d has no right neighbour", mix);
        if (records == mRecords && mix < MIXES)
        {
            if (&kind == &kMatrixSends)
                SendMatrixPan(source, mix, (records[source].*kind.mPan)[mix], 0);
            else
                SendAuxPan(source, mix, (records[source].*kind.mPan)[mix], 0);
        }
        return false;
    }
    sPanXFade& pan = (records[source].*kind.mPan)[mix];
    pan.mTarget = value;
    if (records == mRecords)
        MarkTracking(source, kind.mPanFlag + mix);
    if (fadeTicks > 0)
    {
        pan.SetFadeTicks(fadeTicks);
        if (pan.IsFading())
            mFadesActive = true;
        return true;
    }
    pan.mCurrent = value;
    UpdatePanGains(kind, records, source, mix, records[source].IsPairLeft(), !noUpdate);
    return true;
}

bool cMixer::SetAuxPan(sInputAttributes* records, UBYTE source, UBYTE mix, UWORD value, UWORD fadeTicks,
                       bool noUpdate)
{
    return SetSendPan(kAuxSends, records, source, mix, value, fadeTicks, noUpdate);
}

bool cMixer::SetMatrixPan(sInputAttributes* records, UBYTE source, UBYTE mix, UWORD value, UWORD fadeTicks,
                          bool noUpdate)
{
    if (mix % 2 != 0)
        LogWarning(JX_HERE, "Warning - this fn requires the mix number to be even");
    return SetSendPan(kMatrixSends, records, source, mix, value, fadeTicks, noUpdate);
}

// --- DCA and listen operations -------------------------------------------------------------------

void cMixer::UpdatePAFLCells(UBYTE source, UBYTE bus)
{
    const int left = mFirstPAFLMix + 2 * bus;
    if (left + 1 >= MIXES)
        return;
    const GAIN level = mRecords[source].mSourceLevel;
    SetSendGain(source, static_cast<UBYTE>(left), ComputeSendGain(source, static_cast<UBYTE>(left), level));
    SetSendGain(source, static_cast<UBYTE>(left + 1),
                ComputeSendGain(source, static_cast<UBYTE>(left + 1), level));
}

void cMixer::SetPAFLCellsOff(UBYTE source, UBYTE bus)
{
    const int left = mFirstPAFLMix + 2 * bus;
    if (left + 1 >= MIXES)
        return;
    SetSendGain(source, static_cast<UBYTE>(left), OFF);
    SetSendGain(source, static_cast<UBYTE>(left + 1), OFF);
}

void cMixer::SetDCALevel(UBYTE dca, GAIN level)
{
    if (dca >= DCAS)
        return;
    mDCALevel[dca] = level;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
        if (mRecords[s].mDCAAssign[dca] != 0)
            UpdateSourceCells(s, ComputeSourceLevel(s));
}

void cMixer::SetDCAMute(UBYTE dca, bool on)
{
    if (dca >= DCAS)
        return;
    mDCAMute[dca] = on;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
        if (mRecords[s].mDCAAssign[dca] != 0)
        {
            UpdateSourceCells(s, ComputeSourceLevel(s));
            SendMutedByDCA(s, IsSourceMutedByDCA(s));
        }
}

void cMixer::SetDCAListen(UBYTE dca, UBYTE bus, bool on)
{
    if (dca >= DCAS || bus >= GetNumberOfPAFLBuses())
        return;
    mDCAListen[dca][bus] = on;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
        if (mRecords[s].mDCAAssign[dca] != 0)
            UpdatePAFLCells(s, bus);
}

void cMixer::SetPAFLInputAFL(bool on, UBYTE bus)
{
    if (bus >= PAFL_BUSES)
        return;
    mPAFLInputAFL[bus] = on;
    if (bus < GetNumberOfPAFLBuses())
        for (UBYTE s = 0; s < mNumberOfSources; ++s)
            UpdatePAFLCells(s, bus);
}

void cMixer::SetPAFLLevel(GAIN level, UBYTE bus)
{
    if (bus >= PAFL_BUSES)
        return;
    mPAFLLevel[bus] = level;
    if (mPAFLInputAFL[bus] && bus < GetNumberOfPAFLBuses())
        for (UBYTE s = 0; s < mNumberOfSources; ++s)
            UpdatePAFLCells(s, bus);
}

void cMixer::SetPAFLCut(bool cut, UBYTE bus)
{
    if (bus >= GetNumberOfPAFLBuses())
        return;
    mPAFLCut[bus] = cut;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
    {
        if (cut)
            SetPAFLCellsOff(s, bus);
        else
            UpdatePAFLCells(s, bus);
    }
}

void cMixer::ClearListens(UBYTE bus, bool force)
{
    if (bus >= GetNumberOfPAFLBuses())
        return;
    for (auto& listens : mDCAListen)
        for (bool& listen : listens)
            listen = false;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
    {
        if (mRecords[s].mPAFLSelect[bus] != 0 || force)
        {
            mRecords[s].mPAFLSelect[bus] = 0;
            SendByte(GetPAFLSelectBase(), static_cast<UWORD>(PAFL_BUSES * s + bus), 0);
        }
        const int left = mFirstPAFLMix + 2 * bus;
        if (force && left + 1 < MIXES)
        {
            ForceSendGain(s, static_cast<UBYTE>(left), OFF);
            ForceSendGain(s, static_cast<UBYTE>(left + 1), OFF);
        }
        else
            SetPAFLCellsOff(s, bus);
    }
}

bool cMixer::IsDCAUsed(UBYTE dca) const
{
    if (dca >= DCAS)
        return false;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
        if (mRecords[s].mDCAAssign[dca] != 0)
            return true;
    return false;
}

bool cMixer::IsListenActive(UBYTE bus) const
{
    if (bus >= PAFL_BUSES)
        return false;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
    {
        if (mRecords[s].mPAFLSelect[bus] != 0)
            return true;
        for (int d = 0; d < DCAS; ++d)
            if (mRecords[s].mDCAAssign[d] != 0 && mDCAListen[d][bus])
                return true;
    }
    return false;
}

// --- Follow pan and configuration ---------------------------------------------------------------

void cMixer::UpdateFollowPan(UBYTE source, const sPanXFade& mainPan, UWORD fadeTicks)
{
    if (mFollowPan == nullptr || IsFollowPanSuspended() || mRecords[source].IsPairRight())
        return;
    for (const sFollowPanSetting& setting : mFollowPan->GetSettings())
    {
        if (!setting.mFollow)
            continue;
        const UBYTE mix = mConfiguration->GetNumberOfMixChannel(setting.mChannelStripType, setting.mNumber);
        // An entry for a channel the configuration does not have has no mix to move.
        if (mix >= MIXES)
            continue;
        UWORD value = fadeTicks > 0 ? mainPan.mTarget : mainPan.mCurrent;
        if (setting.mInvert)
            value = static_cast<UWORD>(value > sPanXFade::HARD_RIGHT ? 0 : sPanXFade::HARD_RIGHT - value);
        switch (setting.mChannelStripType)
        {
        case CHANNEL_STRIP_STEREO_AUX:
        case CHANNEL_STRIP_STEREO_FX_SEND:
            if (SetAuxPan(mRecords, source, mix, value, fadeTicks, false))
                SendAuxPan(source, mix, mRecords[source].mSendPan[mix], fadeTicks);
            break;
        case CHANNEL_STRIP_STEREO_MATRIX:
            if (SetMatrixPan(mRecords, source, mix, value, fadeTicks, false))
                SendMatrixPan(source, mix, mRecords[source].mMatrixPan[mix], fadeTicks);
            break;
        default:
            LogError(JX_HERE, "Unexpected mix type");
            break;
        }
    }
}

bool cMixer::FollowsPan(UBYTE mix) const
{
    if (mFollowPan == nullptr)
        return false;
    for (const sFollowPanSetting& setting : mFollowPan->GetSettings())
        if (mConfiguration->GetNumberOfMixChannel(setting.mChannelStripType, setting.mNumber) == mix)
            return setting.mFollow;
    return false;
}

void cMixer::MixerConfigurationChanged()
{
    ResetRecords();
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
        for (UBYTE m = 0; m < MIXES; ++m)
            ForceSendGain(s, m, OFF);
    BuildMixTypes();
    UpdateStereoLinks();
    SendAllParameters();
}

void cMixer::RefreshAllSendGains()
{
    for (auto& cells : mCells)
        for (GAIN& cell : cells)
            cell = OFF;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
        UpdateSourceCells(s, ComputeSourceLevel(s));
}
