// Parameter messages, the setters they share, gang spreading, the MIDI, ganging and DCA
// operations of the mix-to-mix mixer.
#include "StageBox/Core/MixMixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/ChannelGangingMaster.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

namespace
{
enum eLink
{
    LINK_LEVEL = 0,
    LINK_MUTE = 1,
    LINK_PANS = 2,
    LINK_ROUTING = 3,
};

// A refused message: reported with its length, nothing applied.
bool Refuse(const char* name, const cJXNetMessage& message)
{
    LogError(JX_HERE, "%s: method %d refused, %d bytes", name, message.mMethod, message.mLength);
    return true;
}
} // namespace

sChannelStripKey cMixMixer::Key(UBYTE mix) const
{
    return mConfiguration->GetChannelStripKeyFromMixNumber(mix);
}

bool cMixMixer::IsGroup(UBYTE mix) const
{
    const eChannelStripType type = mConfiguration->GetChannelStripTypeFromMixNumber(mix);
    return type == CHANNEL_STRIP_MONO_GROUP || type == CHANNEL_STRIP_STEREO_GROUP;
}

bool cMixMixer::FollowsPan(UBYTE destination) const
{
    if (mFollowPan == nullptr)
        return false;
    const sChannelStripKey key = Key(destination);
    for (const sFollowPanSetting& setting : mFollowPan->GetSettings())
        if (setting.mFollow && setting.mChannelStripType == key.mChannelStripType
            && setting.mNumber == key.mChannelStripTypeNumber)
            return true;
    return false;
}

int cMixMixer::GangMembers(UBYTE mix, int link, UBYTE* members) const
{
    if (mGanging == nullptr || !mGanging->IsMixGanged(mix))
        return 0;
    const sChannelGang* gang = mGanging->GetGang(mGanging->GetMixGangNumber(mix));
    if (gang == nullptr)
        return 0;
    const bool flags[] = {gang->mFader, gang->mMute, gang->mPans, gang->mRouting};
    if (!flags[link])
        return 0;
    int count = 0;
    for (int k = 0; k < sChannelGang::NUMBER_OF_MEMBERS; ++k)
    {
        if (gang->mMembers[k] == sChannelGang::EMPTY_MEMBER)
            continue;
        const UBYTE x = mConfiguration->GetNumberOfMixChannel(gang->mChannelStripType, gang->mMembers[k]);
        if (x >= MIXES || x == mix)
            continue;
        members[count++] = x;
    }
    return count;
}

// ---- setters ----

void cMixMixer::SetLevel(UBYTE m, GAIN level, UWORD ticks)
{
    sMixAttributes& r = mRecords[m];
    if (level == r.mFader.mCurrent)
        return;
    const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
    r.mFader.SetTarget(level, ticks);
    if (stereo)
        mRecords[m + 1].mFader.SetTarget(level, ticks);
    TrackBoth(m, 5);
    if (ticks > 0)
        mFadesActive = true;
    UpdateMixOutputGain(m);
    if (stereo)
        UpdateMixOutputGain(static_cast<UBYTE>(m + 1));
    UpdateMixSends(m);
}

void cMixMixer::SetMute(UBYTE m, bool mute)
{
    sMixAttributes& r = mRecords[m];
    const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
    r.mMute = mute ? 1 : 0;
    if (stereo)
        mRecords[m + 1].mMute = r.mMute;
    TrackBoth(m, 6);
    UpdateMixOutputGain(m);
    if (stereo)
        UpdateMixOutputGain(static_cast<UBYTE>(m + 1));
    UpdateMixSends(m);
}

void cMixMixer::SetLFELevel(UBYTE m, GAIN level)
{
    mRecords[m].mLFELevel = level;
    TrackBoth(m, 5);
    if (mRecords[m].IsStereoLeft() && m + 1 < MIXES)
        mRecords[m + 1].mLFELevel = level;
    UpdateMixSends(m);
}

void cMixMixer::SetMainAssign(UBYTE m, bool on, bool mainBus)
{
    sMixAttributes& r = mRecords[m];
    UBYTE& flag = mainBus ? r.mMainAssign : r.mMAssign;
    flag = on ? 1 : 0;
    Track(m, 392);
    if (r.mType == MIX_TYPE_STEREO_GROUP_LEFT)
        Track(static_cast<UBYTE>(m + 1), 392);
    if (r.mType == MIX_TYPE_STEREO_GROUP_LEFT && m + 1 < MIXES)
        (mainBus ? mRecords[m + 1].mMainAssign : mRecords[m + 1].mMAssign) = flag;
    UpdateMixSends(m);
}

void cMixMixer::SetAuxSendOn(UBYTE s, UBYTE d, bool on)
{
    const bool pairDestination = (mRecords[d].mType == MIX_TYPE_STEREO_SEND_LEFT
                                  || mRecords[d].mType == MIX_TYPE_STEREO_FX_SEND_LEFT)
                                 && d + 1 < MIXES;
    const bool pairSource = mRecords[s].IsStereoLeft() && s + 1 < MIXES;
    for (int k = 0; k < (pairSource ? 2 : 1); ++k)
    {
        mRecords[s + k].mAuxSendOn[d] = on ? 1 : 0;
        Track(static_cast<UBYTE>(s + k), 72 + d);
        if (pairDestination)
            mRecords[s + k].mAuxSendOn[d + 1] = on ? 1 : 0;
    }
    UpdateMixSends(s);
}

void cMixMixer::SetAuxSendPre(UBYTE s, UBYTE d, bool pre)
{
    const bool pairDestination = (mRecords[d].mType == MIX_TYPE_STEREO_SEND_LEFT
                                  || mRecords[d].mType == MIX_TYPE_STEREO_FX_SEND_LEFT)
                                 && d + 1 < MIXES;
    const bool pairSource = mRecords[s].IsStereoLeft() && s + 1 < MIXES;
    for (int k = 0; k < (pairSource ? 2 : 1); ++k)
    {
        mRecords[s + k].mAuxSendPre[d] = pre ? 1 : 0;
        Track(static_cast<UBYTE>(s + k), 8 + d);
        if (pairDestination)
            mRecords[s + k].mAuxSendPre[d + 1] = pre ? 1 : 0;
    }
    UpdateMixSends(s);
}

void cMixMixer::SetAuxSendLevel(UBYTE s, UBYTE d, GAIN level, UWORD ticks)
{
    const bool pairDestination = (mRecords[d].mType == MIX_TYPE_STEREO_SEND_LEFT
                                  || mRecords[d].mType == MIX_TYPE_STEREO_FX_SEND_LEFT)
                                 && d + 1 < MIXES;
    const bool pairSource = mRecords[s].IsStereoLeft() && s + 1 < MIXES;
    for (int k = 0; k < (pairSource ? 2 : 1); ++k)
    {
        mRecords[s + k].mAuxSendLevel[d].SetTarget(level, ticks);
        Track(static_cast<UBYTE>(s + k), 8 + d);
        if (pairDestination)
            mRecords[s + k].mAuxSendLevel[d + 1].SetTarget(level, ticks);
    }
    if (ticks > 0)
        mFadesActive = true;
    UpdateMixSends(s);
}

void cMixMixer::SetMatrixSendOn(UBYTE s, UBYTE d, bool on)
{
    const bool pairDestination = mRecords[d].mType == MIX_TYPE_STEREO_MATRIX_LEFT && d + 1 < MIXES;
    const bool pairSource = IsStereoMatrixSource(s) && s + 1 < MIXES;
    for (int k = 0; k < (pairSource ? 2 : 1); ++k)
    {
        mRecords[s + k].mMatrixSendOn[d] = on ? 1 : 0;
        Track(static_cast<UBYTE>(s + k), 264 + d);
        if (pairDestination)
            mRecords[s + k].mMatrixSendOn[d + 1] = on ? 1 : 0;
    }
    UpdateMixSends(s);
}

void cMixMixer::SetMatrixSendPre(UBYTE s, UBYTE d, bool pre)
{
    const bool pairDestination = mRecords[d].mType == MIX_TYPE_STEREO_MATRIX_LEFT && d + 1 < MIXES;
    const bool pairSource = IsStereoMatrixSource(s) && s + 1 < MIXES;
    for (int k = 0; k < (pairSource ? 2 : 1); ++k)
    {
        mRecords[s + k].mMatrixSendPre[d] = pre ? 1 : 0;
        Track(static_cast<UBYTE>(s + k), 200 + d);
        if (pairDestination)
            mRecords[s + k].mMatrixSendPre[d + 1] = pre ? 1 : 0;
    }
    UpdateMixSends(s);
}

void cMixMixer::SetMatrixSendLevel(UBYTE s, UBYTE d, GAIN level, UWORD ticks)
{
    const bool pairDestination = mRecords[d].mType == MIX_TYPE_STEREO_MATRIX_LEFT && d + 1 < MIXES;
    const bool pairSource = IsStereoMatrixSource(s) && s + 1 < MIXES;
    for (int k = 0; k < (pairSource ? 2 : 1); ++k)
    {
        mRecords[s + k].mMatrixSendLevel[d].SetTarget(level, ticks);
        Track(static_cast<UBYTE>(s + k), 200 + d);
        if (pairDestination)
            mRecords[s + k].mMatrixSendLevel[d + 1].SetTarget(level, ticks);
    }
    if (ticks > 0)
        mFadesActive = true;
    UpdateMixSends(s);
}

void cMixMixer::SetDCAAssign(UBYTE dca, UBYTE m, bool on)
{
    const bool stereo = mRecords[m].IsStereoLeft() && m + 1 < MIXES;
    for (int k = 0; k < (stereo ? 2 : 1); ++k)
    {
        const UBYTE x = static_cast<UBYTE>(m + k);
        mRecords[x].mDCAAssign[dca] = on ? 1 : 0;
        Track(x, 394 + dca);
        UpdateMixOutputGain(x);
        InformUBYTE(static_cast<UWORD>(M_MUTED_BY_DCA + x), IsMutedByDCA(x) ? 1 : 0);
    }
    UpdateMixSends(m);
    if (mDca != nullptr)
        for (UBYTE p = 0; p < PAFLCount(); ++p)
            mDca->UpdatePAFLState(p);
}

// ---- messages ----

void cMixMixer::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE: SetStatus(mRecords, message, true, 0); return;
    case M_ALL_GET_CURRENT_STORE: GetStatus(mRecords, message); return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED: SetStatus(mRecords, message, false, 0); return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE: AbsoluteUpdate(message); return;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE: RelativeUpdate(message); return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (message.mLength < 1)
        {
            Refuse(mObjectName, message);
            return;
        }
        mTracking = message.GetUBYTE(0) != 0;
        for (sMixChannelSafes& r : mTrackingRecords)
            r.Clear();
        return;
    default: break;
    }
    if (message.mMethod >= M_CELL && message.mMethod < M_END && HandleParameter(message))
        return;
    cNetObject::EntrypointMessage(message);
}

bool cMixMixer::HandleParameter(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    const UWORD length = message.mLength;
    UBYTE members[sChannelGang::NUMBER_OF_MEMBERS];

    if (method < M_FADER)
    {
        if (length < 2)
            return Refuse(mObjectName, message);
        const UWORD i = static_cast<UWORD>(method - M_CELL);
        SetSendGain(static_cast<UBYTE>(i % 64), static_cast<UBYTE>(i / 64), UWORDToSWORD(message.GetUWORD(0)));
        SendToInformList(message);
        return true;
    }
    if (method < M_AUX_ON)
    {
        const UWORD kind = static_cast<UWORD>((method - M_FADER) / 64);
        const UBYTE m = static_cast<UBYTE>((method - M_FADER) % 64);
        switch (kind)
        {
        case 0: // fader
        {
            if (length != 2 && length < 4)
                return Refuse(mObjectName, message);
            const UWORD raw = message.GetUWORD(0);
            const UWORD ticks = length > 2 ? message.GetUWORD(2) : 0;
            SetLevel(m, UWORDToSWORD(raw), ticks);
            const int n = GangMembers(m, LINK_LEVEL, members);
            for (int k = 0; k < n; ++k)
            {
                SetLevel(members[k], UWORDToSWORD(raw), ticks);
                cJXNetMessage& out = PrepareInform(mOutgoing, mHandle, static_cast<UWORD>(M_FADER + members[k]), 4);
                out.SetUWORD(raw, 0);
                out.SetUWORD(ticks, 2);
                SendToInformList(mOutgoing);
            }
            if (mMIDIManager != nullptr)
                mMIDIManager->SendFaderLevel(Key(m), raw);
            break;
        }
        case 1: // mute
        {
            if (length < 1)
                return Refuse(mObjectName, message);
            const bool v = UBYTEToBool(message.GetUBYTE(0));
            SetMute(m, v);
            const int n = GangMembers(m, LINK_MUTE, members);
            for (int k = 0; k < n; ++k)
            {
                SetMute(members[k], v);
                InformUBYTE(static_cast<UWORD>(M_MUTE + members[k]), mRecords[members[k]].mMute);
            }
            if (mMIDIManager != nullptr)
                mMIDIManager->SendMute(Key(m), v);
            break;
        }
        case 2: // main assign
        case 3: // M assign
        {
            if (length < 1)
                return Refuse(mObjectName, message);
            const UBYTE raw = message.GetUBYTE(0);
            const bool v = UBYTEToBool(raw);
            SetMainAssign(m, v, kind == 2);
            const int n = GangMembers(m, LINK_ROUTING, members);
            for (int k = 0; k < n; ++k)
            {
                SetMainAssign(members[k], v, kind == 2);
                InformUBYTE(static_cast<UWORD>(method - m + members[k]), raw);
            }
            if (kind == 2 && mMIDIManager != nullptr)
                mMIDIManager->SendMainAssignment(Key(m), v);
            break;
        }
        case 4: // image
        case 5: // front/rear
        {
            if (length != 2 && length < 6)
                return Refuse(mObjectName, message);
            const bool faded = length >= 6;
            const UWORD position = message.GetUWORD(faded ? 2 : 0);
            const UWORD ticks = faded ? message.GetUWORD(4) : 0;
            const UWORD value = static_cast<UWORD>(position << 8);
            const int n = ticks == 0 ? GangMembers(m, LINK_PANS, members) : 0;
            if (kind == 4)
            {
                SetImagePosition(mRecords, m, value, ticks);
                UpdateMixSends(m);
                if (!IsFollowPanSuspended())
                    UpdateFollowPan(m, mRecords[m].mImage, ticks);
            }
            else
            {
                SetFrontRearPosition(mRecords, m, value, ticks);
                UpdateMixSends(m);
            }
            for (int k = 0; k < n; ++k)
            {
                if (kind == 4)
                {
                    SetImagePosition(mRecords, members[k], value, 0);
                    UpdateMixSends(members[k]);
                    if (!IsFollowPanSuspended())
                        UpdateFollowPan(members[k], mRecords[members[k]].mImage, 0);
                }
                else
                {
                    SetFrontRearPosition(mRecords, members[k], value, 0);
                    UpdateMixSends(members[k]);
                }
                InformUWORD(static_cast<UWORD>(method - m + members[k]), position);
            }
            break;
        }
        case 6: // surround image mode
        {
            if (length < 1)
                return Refuse(mObjectName, message);
            SetSurroundImageMode(mRecords, m, message.GetUBYTE(0));
            UpdateMixSends(m);
            break;
        }
        case 7: // divergence
        {
            if (length < 2)
                return Refuse(mObjectName, message);
            const UWORD position = message.GetUWORD(0);
            SetDivergencePosition(mRecords, m, static_cast<UWORD>(position << 8));
            UpdateMixSends(m);
            const int n = GangMembers(m, LINK_PANS, members);
            for (int k = 0; k < n; ++k)
            {
                SetDivergencePosition(mRecords, members[k], static_cast<UWORD>(position << 8));
                UpdateMixSends(members[k]);
                InformUWORD(static_cast<UWORD>(M_DIVERGENCE + members[k]), position);
            }
            break;
        }
        default: // 8 LFE level, 9 surround level
        {
            if (length < 2)
                return Refuse(mObjectName, message);
            const UWORD raw = message.GetUWORD(0);
            auto apply = [&](UBYTE x) {
                if (kind == 8)
                    SetLFELevel(x, UWORDToSWORD(raw));
                else
                    SetSurroundLevel(x, UWORDToSWORD(raw));
            };
            apply(m);
            const int n = GangMembers(m, LINK_ROUTING, members);
            for (int k = 0; k < n; ++k)
            {
                apply(members[k]);
                InformUWORD(static_cast<UWORD>(method - m + members[k]), raw);
            }
            break;
        }
        }
        SendToInformList(message);
        return true;
    }
    if (method < M_PAFL_SELECT)
    {
        const UWORD block = static_cast<UWORD>((method - M_AUX_ON) / 4096);
        const UWORD i = static_cast<UWORD>((method - M_AUX_ON) % 4096);
        const UBYTE s = static_cast<UBYTE>(i / 64);
        const UBYTE d = static_cast<UBYTE>(i % 64);
        const UWORD base = static_cast<UWORD>(method - i);
        const bool matrix = block >= 4;
        switch (block % 4)
        {
        case 0: // on
        case 1: // pre
        {
            if (length < 1)
                return Refuse(mObjectName, message);
            const UBYTE raw = message.GetUBYTE(0);
            const bool v = UBYTEToBool(raw);
            auto apply = [&](UBYTE x) {
                if (block == 0)
                    SetAuxSendOn(x, d, v);
                else if (block == 1)
                    SetAuxSendPre(x, d, v);
                else if (block == 4)
                    SetMatrixSendOn(x, d, v);
                else
                    SetMatrixSendPre(x, d, v);
            };
            apply(s);
            const int n = GangMembers(s, LINK_ROUTING, members);
            for (int k = 0; k < n; ++k)
            {
                apply(members[k]);
                InformUBYTE(static_cast<UWORD>(base + members[k] * 64 + d), raw);
            }
            break;
        }
        case 2: // level
        {
            if (length != 2 && length < 4)
                return Refuse(mObjectName, message);
            const UWORD raw = message.GetUWORD(0);
            const UWORD ticks = length > 2 ? message.GetUWORD(2) : 0;
            auto apply = [&](UBYTE x) {
                if (matrix)
                    SetMatrixSendLevel(x, d, UWORDToSWORD(raw), ticks);
                else
                    SetAuxSendLevel(x, d, UWORDToSWORD(raw), ticks);
            };
            apply(s);
            const int n = GangMembers(s, LINK_ROUTING, members);
            for (int k = 0; k < n; ++k)
            {
                apply(members[k]);
                cJXNetMessage& out = PrepareInform(mOutgoing, mHandle, static_cast<UWORD>(base + members[k] * 64 + d), 4);
                out.SetUWORD(raw, 0);
                out.SetUWORD(ticks, 2);
                SendToInformList(mOutgoing);
            }
            if (mMIDIManager != nullptr)
                mMIDIManager->SendSendLevel(Key(s), Key(d), raw);
            break;
        }
        default: // pan
        {
            if (length != 2 && length < 6)
                return Refuse(mObjectName, message);
            const sPanXFade& present = matrix ? mRecords[s].mMatrixSendPan[d] : mRecords[s].mAuxSendPan[d];
            // The right gain of a pan to the last mix would land past the records.
            if (d + 1 >= MIXES)
            {
                LogError(JX_HERE, "%s: pan to mix %d refused", mObjectName, d);
                InformUWORD(method, present.GetPosition());
                return true;
            }
            if (!IsFollowPanSuspended() && IsGroup(s) && FollowsPan(d))
            {
                // The send follows the group's image: the present pan stands.
                InformUWORD(method, present.GetPosition());
                return true;
            }
            const bool faded = length >= 6;
            const UWORD position = message.GetUWORD(faded ? 2 : 0);
            const UWORD ticks = faded ? message.GetUWORD(4) : 0;
            const UWORD value = static_cast<UWORD>(position << 8);
            auto apply = [&](UBYTE x, UWORD t) {
                if (matrix)
                    SetMatrixSendPan(mRecords, x, d, value, t);
                else
                    SetSendPan(mRecords, x, d, value, t);
            };
            apply(s, ticks);
            const int n = ticks == 0 ? GangMembers(s, LINK_PANS, members) : 0;
            for (int k = 0; k < n; ++k)
            {
                apply(members[k], 0);
                InformUWORD(static_cast<UWORD>(base + members[k] * 64 + d), position);
            }
            break;
        }
        }
        SendToInformList(message);
        return true;
    }
    if (method < M_DCA_ASSIGN)
    {
        if (length < 1)
            return Refuse(mObjectName, message);
        const UWORD i = static_cast<UWORD>(method - M_PAFL_SELECT);
        const UBYTE m = static_cast<UBYTE>(i / 10);
        const UBYTE p = static_cast<UBYTE>(i % 10);
        const bool v = UBYTEToBool(message.GetUBYTE(0));
        sMixAttributes& r = mRecords[m];
        if (p < PAFLCount() && v != (r.mPAFLSelect[p] != 0))
        {
            if (v && mDca != nullptr)
            {
                if (p == 0)
                    mDca->ForwardMonitorListenMarks(r.mWedgeMark, r.mIEMMark);
                // An output chosen now replaces whatever outputs an input listen put aside.
                if (m >= mFirstMonoAuxMix)
                    mDca->ClearOutputsHeld(p);
                mDca->PAFLSelected(m < mFirstMonoAuxMix, p);
            }
            r.mPAFLSelect[p] = v ? 1 : 0;
            const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
            if (stereo)
                mRecords[m + 1].mPAFLSelect[p] = r.mPAFLSelect[p];
            if (mDca != nullptr)
                mDca->UpdatePAFLState(p);
            UpdatePAFLCells(m, p);
            if (stereo)
            {
                const GAIN level = ComputeMixLevel(m);
                const UBYTE left = static_cast<UBYTE>(mFirstPAFLMix + 2 * p);
                const UBYTE x = static_cast<UBYTE>(m + 1);
                SetSendGain(x, left, ComputeSendGain(x, left, level));
                SetSendGain(x, static_cast<UBYTE>(left + 1), ComputeSendGain(x, static_cast<UBYTE>(left + 1), level));
            }
        }
        SendToInformList(message);
        return true;
    }
    if (method < M_MAIN_PAFL_LEFT)
    {
        if (length < 1)
            return Refuse(mObjectName, message);
        const UWORD i = static_cast<UWORD>(method - M_DCA_ASSIGN);
        const UBYTE dca = static_cast<UBYTE>(i / 64);
        const UBYTE m = static_cast<UBYTE>(i % 64);
        const UBYTE raw = message.GetUBYTE(0);
        const bool v = UBYTEToBool(raw);
        SetDCAAssign(dca, m, v);
        const int n = GangMembers(m, LINK_ROUTING, members);
        for (int k = 0; k < n; ++k)
        {
            SetDCAAssign(dca, members[k], v);
            InformUBYTE(static_cast<UWORD>(M_DCA_ASSIGN + dca * 64 + members[k]), raw);
        }
        if (mMIDIManager != nullptr)
            mMIDIManager->SendDCAAssignment(Key(m), dca, v);
        SendToInformList(message);
        return true;
    }
    if (method < M_MUTED_BY_DCA)
    {
        if (length < 2)
            return Refuse(mObjectName, message);
        const bool left = method < M_MAIN_PAFL_RIGHT;
        const UWORD i = static_cast<UWORD>(method - (left ? M_MAIN_PAFL_LEFT : M_MAIN_PAFL_RIGHT));
        const UBYTE n = static_cast<UBYTE>(i / 10);
        const UBYTE p = static_cast<UBYTE>(i % 10);
        (left ? mMainPAFLLeft : mMainPAFLRight)[n][p] = UWORDToSWORD(message.GetUWORD(0));
        if (n < MainMixCount() && p < PAFLCount())
        {
            const UBYTE main = static_cast<UBYTE>(mFirstMainMix + n);
            const UBYTE paflMix = static_cast<UBYTE>(mFirstPAFLMix + 2 * p + (left ? 0 : 1));
            if (main < MIXES && paflMix < MIXES)
                SetSendGain(main, paflMix, ComputeSendGain(main, paflMix, ComputeMixLevel(main)));
        }
        SendToInformList(message);
        return true;
    }
    if (method < M_WEDGE_MARK)
        return false; // muted by DCA is read only
    if (method < M_ALL_AUX_ON)
    {
        if (length < 1)
            return Refuse(mObjectName, message);
        const bool wedge = method < M_IEM_MARK;
        const UBYTE m = static_cast<UBYTE>((method - (wedge ? M_WEDGE_MARK : M_IEM_MARK)));
        const UBYTE mark = message.GetUBYTE(0) != 0 ? 1 : 0;
        (wedge ? mRecords[m].mWedgeMark : mRecords[m].mIEMMark) = mark;
        TrackBoth(m, 393);
        if (mRecords[m].IsStereoLeft() && m + 1 < MIXES)
            (wedge ? mRecords[m + 1].mWedgeMark : mRecords[m + 1].mIEMMark) = mark;
        SendToInformList(message);
        return true;
    }
    if (method < M_BALANCE)
    {
        if (length < 1)
            return Refuse(mObjectName, message);
        const UWORD command = static_cast<UWORD>((method - M_ALL_AUX_ON) / 64);
        const UBYTE d = static_cast<UBYTE>((method - M_ALL_AUX_ON) % 64);
        const bool v = UBYTEToBool(message.GetUBYTE(0));
        const bool matrix = command == 1 || command == 3;
        const bool pre = command >= 2;
        const UBYTE end = matrix ? mFirstMonoMatrixMix : mFirstMonoAuxMix;
        for (UBYTE s = 0; s < end && s < MIXES; ++s)
        {
            const sMixAttributes& r = mRecords[s];
            const UBYTE present = matrix ? (pre ? r.mMatrixSendPre[d] : r.mMatrixSendOn[d])
                                         : (pre ? r.mAuxSendPre[d] : r.mAuxSendOn[d]);
            if ((present != 0) == v)
                continue;
            UWORD base;
            if (matrix)
            {
                pre ? SetMatrixSendPre(s, d, v) : SetMatrixSendOn(s, d, v);
                base = pre ? M_MATRIX_PRE : M_MATRIX_ON;
            }
            else
            {
                pre ? SetAuxSendPre(s, d, v) : SetAuxSendOn(s, d, v);
                base = pre ? M_AUX_PRE : M_AUX_ON;
            }
            InformUBYTE(static_cast<UWORD>(base + s * 64 + d), v ? 1 : 0);
        }
        SendToInformList(message);
        return true;
    }
    // balance
    if (length < 2)
        return Refuse(mObjectName, message);
    const UBYTE m = static_cast<UBYTE>(method - M_BALANCE);
    // A balance on the last mix would move a right side that does not exist.
    if (m + 1 >= MIXES)
    {
        LogError(JX_HERE, "%s: balance of mix %d refused", mObjectName, m);
        InformUWORD(method, mRecords[m].mBalance);
        return true;
    }
    SetBalance(m, static_cast<UBYTE>(message.GetUWORD(0) & 0xFF));
    SendToInformList(message);
    return true;
}

void cMixMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD method = sourceMethod;
    if (method >= M_CELL && method < M_FADER)
    {
        const UWORD i = static_cast<UWORD>(method - M_CELL);
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(mMatrix[i % 64][i / 64]));
        return;
    }
    if (method >= M_FADER && method < M_AUX_ON)
    {
        const sMixAttributes& r = mRecords[(method - M_FADER) % 64];
        switch ((method - M_FADER) / 64)
        {
        case 0: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mFader.mCurrent)); return;
        case 1: SendReplyUBYTE(connectionId, handle, destinationMethod, r.mMute); return;
        case 2: SendReplyUBYTE(connectionId, handle, destinationMethod, r.mMainAssign); return;
        case 3: SendReplyUBYTE(connectionId, handle, destinationMethod, r.mMAssign); return;
        case 4: SendReplyUWORD(connectionId, handle, destinationMethod, r.mImage.GetPosition()); return;
        case 5: SendReplyUWORD(connectionId, handle, destinationMethod, r.mFrontRear.GetPosition()); return;
        case 6:
            SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(r.mSurroundImageMode));
            return;
        case 7: SendReplyUWORD(connectionId, handle, destinationMethod, static_cast<UWORD>(r.mDivergence >> 8)); return;
        case 8: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mLFELevel)); return;
        default: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mSurroundLevel)); return;
        }
    }
    if (method >= M_AUX_ON && method < M_PAFL_SELECT)
    {
        const UWORD block = static_cast<UWORD>((method - M_AUX_ON) / 4096);
        const UWORD i = static_cast<UWORD>((method - M_AUX_ON) % 4096);
        const sMixAttributes& r = mRecords[i / 64];
        const UBYTE d = static_cast<UBYTE>(i % 64);
        switch (block)
        {
        case 0: SendReplyUBYTE(connectionId, handle, destinationMethod, r.mAuxSendOn[d]); return;
        case 1: SendReplyUBYTE(connectionId, handle, destinationMethod, r.mAuxSendPre[d]); return;
        case 2:
            SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mAuxSendLevel[d].mCurrent));
            return;
        case 3: SendReplyUWORD(connectionId, handle, destinationMethod, r.mAuxSendPan[d].GetPosition()); return;
        case 4: SendReplyUBYTE(connectionId, handle, destinationMethod, r.mMatrixSendOn[d]); return;
        case 5: SendReplyUBYTE(connectionId, handle, destinationMethod, r.mMatrixSendPre[d]); return;
        case 6:
            SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mMatrixSendLevel[d].mCurrent));
            return;
        default: SendReplyUWORD(connectionId, handle, destinationMethod, r.mMatrixSendPan[d].GetPosition()); return;
        }
    }
    if (method >= M_PAFL_SELECT && method < M_DCA_ASSIGN)
    {
        const UWORD i = static_cast<UWORD>(method - M_PAFL_SELECT);
        SendReplyUBYTE(connectionId, handle, destinationMethod, mRecords[i / 10].mPAFLSelect[i % 10]);
        return;
    }
    if (method >= M_DCA_ASSIGN && method < M_MAIN_PAFL_LEFT)
    {
        const UWORD i = static_cast<UWORD>(method - M_DCA_ASSIGN);
        SendReplyUBYTE(connectionId, handle, destinationMethod, mRecords[i % 64].mDCAAssign[i / 64]);
        return;
    }
    if (method >= M_MUTED_BY_DCA && method < M_WEDGE_MARK)
    {
        SendReplyUBYTE(connectionId, handle, destinationMethod,
                       IsMutedByDCA(static_cast<UBYTE>(method - M_MUTED_BY_DCA)) ? 1 : 0);
        return;
    }
    if (method >= M_WEDGE_MARK && method < M_IEM_MARK)
    {
        SendReplyUBYTE(connectionId, handle, destinationMethod, mRecords[method - M_WEDGE_MARK].mWedgeMark);
        return;
    }
    if (method >= M_IEM_MARK && method < M_ALL_AUX_ON)
    {
        SendReplyUBYTE(connectionId, handle, destinationMethod, mRecords[method - M_IEM_MARK].mIEMMark);
        return;
    }
    if (method >= M_BALANCE && method < M_END)
    {
        SendReplyUWORD(connectionId, handle, destinationMethod, mRecords[method - M_BALANCE].mBalance);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

// ---- MIDI ----

void cMixMixer::SetLevelFromMIDI(UBYTE m, UWORD raw)
{
    if (m >= MIXES)
        return;
    SetLevel(m, UWORDToSWORD(raw), 0);
    InformUWORD(static_cast<UWORD>(M_FADER + m), raw);
}

void cMixMixer::SetMuteFromMIDI(UBYTE m, bool mute)
{
    if (m >= MIXES)
        return;
    SetMute(m, mute);
    InformUBYTE(static_cast<UWORD>(M_MUTE + m), mute ? 1 : 0);
}

void cMixMixer::SetMainAssignFromMIDI(UBYTE m, bool on)
{
    if (m >= MIXES)
        return;
    const bool stereo = mRecords[m].IsStereoLeft() && m + 1 < MIXES;
    mRecords[m].mMainAssign = on ? 1 : 0;
    if (stereo)
        mRecords[m + 1].mMainAssign = on ? 1 : 0;
    UpdateMixOutputGain(m);
    if (stereo)
        UpdateMixOutputGain(static_cast<UBYTE>(m + 1));
    UpdateMixSends(m);
    InformUBYTE(static_cast<UWORD>(M_MAIN_ASSIGN + m), on ? 1 : 0);
}

void cMixMixer::SetDCAAssignFromMIDI(UBYTE dca, UBYTE m, bool on)
{
    if (dca >= DCAS || m >= MIXES)
        return;
    SetDCAAssign(dca, m, on);
    InformUBYTE(static_cast<UWORD>(M_DCA_ASSIGN + dca * 64 + m), on ? 1 : 0);
}

void cMixMixer::SetAuxSendLevelFromMIDI(UBYTE s, UBYTE d, UWORD raw)
{
    if (s >= MIXES || d >= MIXES)
        return;
    SetAuxSendLevel(s, d, UWORDToSWORD(raw), 0);
    InformUWORD(static_cast<UWORD>(M_AUX_LEVEL + s * 64 + d), raw);
}

void cMixMixer::SetMatrixSendLevelFromMIDI(UBYTE s, UBYTE d, UWORD raw)
{
    if (s >= MIXES || d >= MIXES)
        return;
    SetMatrixSendLevel(s, d, UWORDToSWORD(raw), 0);
    InformUWORD(static_cast<UWORD>(M_MATRIX_LEVEL + s * 64 + d), raw);
}

// ---- ganging copies ----

void cMixMixer::CopyLevel(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    SetLevel(b, mRecords[a].mFader.mCurrent, 0);
    InformUWORD(static_cast<UWORD>(M_FADER + b), SWORDToUWORD(mRecords[b].mFader.mCurrent));
}

void cMixMixer::CopyMute(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    SetMute(b, mRecords[a].mMute != 0);
    InformUBYTE(static_cast<UWORD>(M_MUTE + b), mRecords[b].mMute);
}

void cMixMixer::CopyImage(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    SetImagePosition(mRecords, b, mRecords[a].mImage.mCurrent, 0);
    UpdateMixSends(b);
    InformUWORD(static_cast<UWORD>(M_IMAGE + b), mRecords[a].mImage.GetPosition());
}

void cMixMixer::CopyFrontRear(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    SetFrontRearPosition(mRecords, b, mRecords[a].mFrontRear.mCurrent, 0);
    UpdateMixSends(b);
    InformUWORD(static_cast<UWORD>(M_FRONT_REAR + b), mRecords[a].mFrontRear.GetPosition());
}

void cMixMixer::CopyDivergence(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    SetDivergencePosition(mRecords, b, mRecords[a].mDivergence);
    UpdateMixSends(b);
    InformUWORD(static_cast<UWORD>(M_DIVERGENCE + b), static_cast<UWORD>(mRecords[a].mDivergence >> 8));
}

void cMixMixer::CopyRouting(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    const sMixAttributes& from = mRecords[a];
    sMixAttributes& to = mRecords[b];
    to.mMainAssign = from.mMainAssign;
    to.mMAssign = from.mMAssign;
    if (to.mType == MIX_TYPE_STEREO_GROUP_LEFT && b + 1 < MIXES)
    {
        mRecords[b + 1].mMainAssign = from.mMainAssign;
        mRecords[b + 1].mMAssign = from.mMAssign;
    }
    UpdateMixSends(b);
    InformUBYTE(static_cast<UWORD>(M_MAIN_ASSIGN + b), to.mMainAssign);
    InformUBYTE(static_cast<UWORD>(M_M_ASSIGN + b), to.mMAssign);
    if (mConfiguration->mMainMixMode == MAIN_MIX_MODE_SURROUND_5_1)
    {
        SetLFELevel(b, from.mLFELevel);
        InformUWORD(static_cast<UWORD>(M_LFE_LEVEL + b), SWORDToUWORD(from.mLFELevel));
        SetSurroundLevel(b, from.mSurroundLevel);
        InformUWORD(static_cast<UWORD>(M_SURROUND_LEVEL + b), SWORDToUWORD(from.mSurroundLevel));
    }
    for (UBYTE d = 0; d < MIXES; ++d)
    {
        SetAuxSendOn(b, d, from.mAuxSendOn[d] != 0);
        InformUBYTE(static_cast<UWORD>(M_AUX_ON + b * 64 + d), from.mAuxSendOn[d]);
    }
    for (UBYTE d = 0; d < MIXES; ++d)
    {
        SetAuxSendPre(b, d, from.mAuxSendPre[d] != 0);
        InformUBYTE(static_cast<UWORD>(M_AUX_PRE + b * 64 + d), from.mAuxSendPre[d]);
    }
    for (UBYTE d = 0; d < MIXES; ++d)
    {
        SetAuxSendLevel(b, d, from.mAuxSendLevel[d].mCurrent, 0);
        InformUWORD(static_cast<UWORD>(M_AUX_LEVEL + b * 64 + d), SWORDToUWORD(from.mAuxSendLevel[d].mCurrent));
    }
    for (UBYTE i = 0; i < DCAS; ++i)
    {
        SetDCAAssign(i, b, from.mDCAAssign[i] != 0);
        InformUBYTE(static_cast<UWORD>(M_DCA_ASSIGN + i * 64 + b), from.mDCAAssign[i]);
    }
}

void cMixMixer::CopySendPans(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    for (UBYTE d = mFirstStereoFXMix; d < mFirstMainMix && d < MIXES; ++d)
    {
        const SLONG type = mRecords[d].mType;
        if (type != MIX_TYPE_STEREO_SEND_LEFT && type != MIX_TYPE_STEREO_FX_SEND_LEFT)
            continue;
        SetSendPan(mRecords, b, d, mRecords[a].mAuxSendPan[d].mCurrent, 0);
        InformUWORD(static_cast<UWORD>(M_AUX_PAN + b * 64 + d), mRecords[a].mAuxSendPan[d].GetPosition());
    }
}

void cMixMixer::CopyMatrixSends(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    const sMixAttributes& from = mRecords[a];
    for (UBYTE d = mFirstMonoMatrixMix; d < MIXES; ++d)
    {
        SetMatrixSendOn(b, d, from.mMatrixSendOn[d] != 0);
        InformUBYTE(static_cast<UWORD>(M_MATRIX_ON + b * 64 + d), from.mMatrixSendOn[d]);
        SetMatrixSendPre(b, d, from.mMatrixSendPre[d] != 0);
        InformUBYTE(static_cast<UWORD>(M_MATRIX_PRE + b * 64 + d), from.mMatrixSendPre[d]);
        SetMatrixSendLevel(b, d, from.mMatrixSendLevel[d].mCurrent, 0);
        InformUWORD(static_cast<UWORD>(M_MATRIX_LEVEL + b * 64 + d), SWORDToUWORD(from.mMatrixSendLevel[d].mCurrent));
    }
}

void cMixMixer::CopyMatrixSendPans(UBYTE a, UBYTE b)
{
    if (a >= MIXES || b >= MIXES)
        return;
    for (UBYTE d = mFirstMonoMatrixMix; d < MIXES; ++d)
    {
        if (mRecords[d].mType != MIX_TYPE_STEREO_MATRIX_LEFT)
            continue;
        SetMatrixSendPan(mRecords, b, d, mRecords[a].mMatrixSendPan[d].mCurrent, 0);
        InformUWORD(static_cast<UWORD>(M_MATRIX_PAN + b * 64 + d), mRecords[a].mMatrixSendPan[d].GetPosition());
    }
}

// ---- DCA object and monitor manager ----

void cMixMixer::SetDCALevel(UBYTE dca, GAIN level)
{
    if (dca >= DCAS)
        return;
    mDCALevel[dca] = level;
    for (UBYTE m = 0; m < MIXES; ++m)
        if (mRecords[m].mDCAAssign[dca] != 0)
        {
            UpdateMixOutputGain(m);
            UpdateMixSends(m);
        }
}

void cMixMixer::SetDCAMute(UBYTE dca, bool mute)
{
    if (dca >= DCAS)
        return;
    mDCAMute[dca] = mute;
    for (UBYTE m = 0; m < MIXES; ++m)
        if (mRecords[m].mDCAAssign[dca] != 0)
        {
            UpdateMixOutputGain(m);
            UpdateMixSends(m);
            InformUBYTE(static_cast<UWORD>(M_MUTED_BY_DCA + m), IsMutedByDCA(m) ? 1 : 0);
        }
}

void cMixMixer::SetDCAPAFLSelect(UBYTE dca, UBYTE bus, bool on)
{
    if (dca >= DCAS || bus >= PAFLCount())
        return;
    mDCAPAFLSelect[dca][bus] = on;
    for (UBYTE m = 0; m < MIXES; ++m)
        if (mRecords[m].mDCAAssign[dca] != 0)
            UpdatePAFLCells(m, bus);
}

void cMixMixer::SetPAFLMixesAFL(bool afl, UBYTE bus)
{
    if (bus >= PAFL_BUSES)
        return;
    mMixesAFL[bus] = afl;
    for (UBYTE m = mFirstMonoAuxMix; m < MIXES; ++m)
        UpdatePAFLCells(m, bus);
}

void cMixMixer::SetPAFLGroupsAFL(bool afl, UBYTE bus)
{
    if (bus >= PAFL_BUSES)
        return;
    mGroupsAFL[bus] = afl;
    for (UBYTE m = 0; m < mFirstMonoAuxMix && m < MIXES; ++m)
        UpdatePAFLCells(m, bus);
}

void cMixMixer::SetPAFLCarriesMains(UBYTE bus, bool on)
{
    if (bus >= PAFL_BUSES)
        return;
    mPAFLCarriesMains[bus] = on;
    for (UBYTE m = 0; m < MIXES; ++m)
        UpdatePAFLCells(m, bus);
}

void cMixMixer::SetPAFLCut(bool cut, UBYTE bus)
{
    if (bus >= PAFLCount())
        return;
    mPAFLCut[bus] = cut;
    for (UBYTE m = 0; m < MIXES; ++m)
        UpdatePAFLCells(m, bus);
}

void cMixMixer::ClearPAFLSelects(UBYTE bus, bool force)
{
    if (bus >= PAFL_BUSES)
        return;
    for (UBYTE i = 0; i < DCAS; ++i)
        mDCAPAFLSelect[i][bus] = false;
    const UBYTE left = static_cast<UBYTE>(mFirstPAFLMix + 2 * bus);
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        if (mRecords[m].mPAFLSelect[bus] != 0 || force)
        {
            mRecords[m].mPAFLSelect[bus] = 0;
            InformUBYTE(static_cast<UWORD>(M_PAFL_SELECT + m * 10 + bus), 0);
        }
        if (bus < PAFLCount() && left + 1 < MIXES)
        {
            if (force)
            {
                ForceSendGain(m, left, OFF);
                ForceSendGain(m, static_cast<UBYTE>(left + 1), OFF);
            }
            else
            {
                SetSendGain(m, left, OFF);
                SetSendGain(m, static_cast<UBYTE>(left + 1), OFF);
            }
        }
    }
}

void cMixMixer::HoldPAFLSelects(UBYTE bus)
{
    if (bus >= PAFL_BUSES)
        return;
    for (UBYTE m = mFirstMonoAuxMix; m < MIXES; ++m)
    {
        mHeldPAFLSelect[m][bus] = mRecords[m].mPAFLSelect[bus];
        if (mHeldPAFLSelect[m][bus] == 0)
            continue;
        mRecords[m].mPAFLSelect[bus] = 0;
        InformUBYTE(static_cast<UWORD>(M_PAFL_SELECT + m * 10 + bus), 0);
        UpdatePAFLCells(m, bus);
        if (mRecords[m].IsStereoLeft() && m + 1 < MIXES)
            UpdatePAFLCells(static_cast<UBYTE>(m + 1), bus);
    }
}

void cMixMixer::RestoreHeldPAFLSelects(UBYTE bus)
{
    if (bus >= PAFL_BUSES)
        return;
    for (UBYTE m = mFirstMonoAuxMix; m < MIXES; ++m)
    {
        mRecords[m].mPAFLSelect[bus] = mHeldPAFLSelect[m][bus];
        if (mHeldPAFLSelect[m][bus] == 0)
            continue;
        if (bus == 0 && mDca != nullptr)
            mDca->ForwardMonitorListenMarks(mRecords[m].mWedgeMark, mRecords[m].mIEMMark);
        InformUBYTE(static_cast<UWORD>(M_PAFL_SELECT + m * 10 + bus), 1);
        UpdatePAFLCells(m, bus);
        if (mRecords[m].IsStereoLeft() && m + 1 < MIXES)
            UpdatePAFLCells(static_cast<UBYTE>(m + 1), bus);
    }
}

UBYTE cMixMixer::IsAnyMixAssignedBelowFirstAux(UBYTE dca) const
{
    if (dca >= DCAS)
        return 0;
    for (UBYTE m = 0; m < mFirstMonoAuxMix && m < MIXES; ++m)
        if (mRecords[m].mDCAAssign[dca] != 0)
            return mRecords[m].mDCAAssign[dca];
    return 0;
}

UBYTE cMixMixer::IsAnyMixSelectedFromFirstAux(UBYTE bus) const
{
    if (bus >= PAFL_BUSES)
        return 0;
    for (UBYTE m = mFirstMonoAuxMix; m < MIXES; ++m)
        if (mRecords[m].mPAFLSelect[bus] != 0)
            return mRecords[m].mPAFLSelect[bus];
    for (UBYTE i = 0; i < DCAS; ++i)
        if (mDCAPAFLSelect[i][bus])
            for (UBYTE m = mFirstMonoAuxMix; m < MIXES; ++m)
                if (mRecords[m].mDCAAssign[i] != 0)
                    return 1;
    return 0;
}

UBYTE cMixMixer::IsAnyMixSelectedBelowFirstAux(UBYTE bus) const
{
    if (bus >= PAFL_BUSES)
        return 0;
    for (UBYTE m = 0; m < mFirstMonoAuxMix && m < MIXES; ++m)
        if (mRecords[m].mPAFLSelect[bus] != 0)
            return mRecords[m].mPAFLSelect[bus];
    for (UBYTE i = 0; i < DCAS; ++i)
        if (mDCAPAFLSelect[i][bus])
            for (UBYTE m = 0; m < mFirstMonoAuxMix && m < MIXES; ++m)
                if (mRecords[m].mDCAAssign[i] != 0)
                    return 1;
    return 0;
}
