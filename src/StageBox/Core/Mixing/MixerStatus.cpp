#include "StageBox/Core/Mixing/Mixer.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/Mixing/RelativeLevel.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace
{
constexpr UBYTE kStatusVersion = 2;
constexpr int kVersion2HeaderLength = 12;
constexpr int kVersion1HeaderLength = 7;
// Main and mono routing, mute, fader, pans, LCR mode, divergence, LFE, non-LFE, marks, DCAs.
constexpr int kSourceTailLength = 47;

// What -99 dB stands for in a relative update, and its bounds.

// The per-source counts a status is laid out by.
struct sStatusCounts
{
    int mMonoGroups = 0, mStereoGroups = 0, mMonoFX = 0, mStereoFX = 0, mMonoAuxes = 0, mStereoAuxes = 0;
    int mMonoMatrices = 0, mStereoMatrices = 0;

    explicit sStatusCounts(const sMixerConfigurationSettings& c)
        : mMonoGroups(c.mMonoGroups), mStereoGroups(c.mStereoGroups), mMonoFX(c.mMonoFXSends),
          mStereoFX(c.mStereoFXSends), mMonoAuxes(c.mMonoAuxes), mStereoAuxes(c.mStereoAuxes),
          mMonoMatrices(c.mMonoMatrices), mStereoMatrices(c.mStereoMatrices)
    {
    }
    sStatusCounts() = default;

    int PerSource() const
    {
        return mMonoGroups + mStereoGroups + 4 * (mMonoFX + mMonoAuxes) + 5 * (mStereoFX + mStereoAuxes)
               + 4 * mMonoMatrices + 5 * mStereoMatrices + kSourceTailLength;
    }
};

} // namespace

UWORD cMixer::GetStatusLength() const
{
    return static_cast<UWORD>(kVersion2HeaderLength + mNumberOfSources * sStatusCounts(*mConfiguration).PerSource());
}

const sSendingChannelSafes* cMixer::GetSafesRecord(bool forUpdate, UBYTE source) const
{
    if (!forUpdate)
        return GetFlagRecordInBlock(mSceneSafes, source);
    if (mTracking)
        return &mTrackingRecords[source];
    return GetFlagRecordInBlock(mUpdateFilter, source);
}

void cMixer::GetStatus(const sInputAttributes* records, const cJXNetMessage& request)
{
    const sMixerConfigurationSettings& c = *mConfiguration;
    cJXNetMessage& m = mReplyMessage;
    m.SetLength(GetStatusLength());
    int o = 0;
    auto byte = [&](int value) { m.SetUBYTE(static_cast<UBYTE>(value), static_cast<UWORD>(o++)); };
    auto word = [&](int value) {
        m.SetSWORD(static_cast<SWORD>(value), static_cast<UWORD>(o));
        o += 2;
    };
    byte(kStatusVersion);
    o = c.PackJXNetMessage(m, static_cast<UWORD>(o));
    const sSendMixes mixes = GetSendMixes();
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
    {
        const sInputAttributes& r = records[s];
        for (int i = 0; i < c.mMonoGroups; ++i)
            byte(r.mGroupOn[i]);
        for (int i = 0; i < c.mStereoGroups; ++i)
            byte(r.mGroupOn[c.mMonoGroups + 2 * i]);
        for (int i = 0; i < c.mMonoFXSends + c.mMonoAuxes; ++i)
        {
            const int mix = mixes.mMonoSend + i;
            byte(r.mSendOn[mix]);
            byte(r.mSendPre[mix]);
            word(r.mSendLevel[mix].mCurrent);
        }
        for (int i = 0; i < c.mStereoFXSends + c.mStereoAuxes; ++i)
        {
            const int mix = mixes.mStereoSend + 2 * i;
            byte(r.mSendOn[mix]);
            byte(r.mSendPre[mix]);
            word(r.mSendLevel[mix].mCurrent);
            byte(r.mSendPan[mix].GetPosition());
        }
        for (int i = 0; i < c.mMonoMatrices; ++i)
        {
            const int mix = mixes.mMonoMatrix + i;
            byte(r.mMatrixOn[mix]);
            byte(r.mMatrixPre[mix]);
            word(r.mMatrixLevel[mix].mCurrent);
        }
        for (int i = 0; i < c.mStereoMatrices; ++i)
        {
            const int mix = mixes.mStereoMatrix + 2 * i;
            byte(r.mMatrixOn[mix]);
            byte(r.mMatrixPre[mix]);
            word(r.mMatrixLevel[mix].mCurrent);
            byte(r.mMatrixPan[mix].GetPosition());
        }
        byte(r.mMainOn);
        byte(r.mMonoOn);
        byte(r.mMute);
        word(r.mFader.mCurrent);
        byte(r.mMainPan.GetPosition());
        byte(r.mSurroundY.GetPosition());
        byte(r.mLCRMode);
        byte(r.mDivergence >> 8);
        word(r.mLFELevel);
        word(r.mNonLFELevel);
        byte(r.mWedgeMark);
        byte(r.mIEMMark);
        for (int d = 0; d < DCAS; ++d)
            byte(r.mDCAAssign[d]);
    }
    m.mConnectionId = request.mConnectionId;
    m.mDestination = request.mSource;
    m.mSource = mHandle;
    m.mMethod = M_REPLY_OK;
    Send(m);
}

int cMixer::SetStatus(sInputAttributes* records, const cJXNetMessage& message, bool computeOnly, bool absolute,
                      int offset)
{
    if (computeOnly)
        cSceneManager::mCrossfadeTicks = 0;
    const UWORD fade = cSceneManager::mCrossfadeTicks;
    const bool live = records == mRecords && !computeOnly;
    if (offset < 0 || offset >= message.mLength)
    {
        LogError(JX_HERE, "Status message too short: %d bytes, header at %d", message.mLength, offset);
        return 0;
    }
    const UBYTE version = message.GetUBYTE(static_cast<UWORD>(offset));
    sStatusCounts counts;
    int header = 0;
    if (version == 1)
    {
        header = kVersion1HeaderLength;
        if (message.mLength < offset + header)
        {
            LogError(JX_HERE, "Status message too short: %d bytes, %d needed", message.mLength, offset + header);
            return 0;
        }
        counts.mMonoGroups = message.GetUBYTE(static_cast<UWORD>(offset + 1));
        counts.mStereoGroups = message.GetUBYTE(static_cast<UWORD>(offset + 2));
        counts.mMonoFX = message.GetUBYTE(static_cast<UWORD>(offset + 3));
        counts.mStereoFX = message.GetUBYTE(static_cast<UWORD>(offset + 4));
        counts.mMonoAuxes = message.GetUBYTE(static_cast<UWORD>(offset + 5));
        counts.mStereoAuxes = message.GetUBYTE(static_cast<UWORD>(offset + 6));
    }
    else if (version == kStatusVersion)
    {
        if (sMixerConfigurationSettings::GetPackedLength() != 11)
        {
            LogError(JX_HERE, "Unexpected change in mixer configuration settings message length");
            return 0;
        }
        header = kVersion2HeaderLength;
        if (message.mLength < offset + header)
        {
            LogError(JX_HERE, "Status message too short: %d bytes, %d needed", message.mLength, offset + header);
            return 0;
        }
        sMixerConfigurationSettings written;
        written.UnpackJXNetMessage(message, static_cast<UWORD>(offset + 1));
        counts = sStatusCounts(written);
    }
    else
    {
        LogError(JX_HERE, "Version number mismatch");
        return 0;
    }
    // Everything the header promises must be there before anything is applied.
    const long needed = static_cast<long>(offset) + header + static_cast<long>(mNumberOfSources) * counts.PerSource();
    if (message.mLength < needed)
    {
        LogError(JX_HERE, "Status message too short: %d bytes, %ld needed", message.mLength, needed);
        return 0;
    }

    const sMixerConfigurationSettings& c = *mConfiguration;
    const sSendMixes mixes = GetSendMixes();

    int o = offset + header;
    auto byte = [&]() { return message.GetUBYTE(static_cast<UWORD>(o++)); };
    auto word = [&]() {
        const SWORD value = message.GetSWORD(static_cast<UWORD>(o));
        o += 2;
        return value;
    };

    for (UBYTE s = 0; s < mNumberOfSources; ++s)
    {
        sInputAttributes& r = records[s];
        if (r.IsPairRight())
        {
            o += counts.PerSource();
            continue;
        }
        const bool pair = r.IsPairLeft() && s + 1 < mNumberOfSources;
        sInputAttributes* right = pair ? &records[s + 1] : nullptr;
        const sSendingChannelSafes* flags = GetSafesRecord(computeOnly, s);
        const UBYTE* flagBytes = reinterpret_cast<const UBYTE*>(flags);
        auto allowed = [&](size_t flag) { return absolute || flagBytes == nullptr || flagBytes[flag] == 0; };
        bool changed = false;

        // Group routing, by position within each kind of group.
        auto groups = [&](int written, int configured, int firstMix, bool stereo) {
            for (int i = 0; i < written; ++i)
            {
                const bool on = byte() != 0;
                if (i >= configured)
                    continue;
                const int mix = firstMix + (stereo ? 2 * i : i);
                if (!allowed(FLAG_GROUP + mix) || (r.mGroupOn[mix] != 0) == on)
                    continue;
                for (sInputAttributes* t : {&r, right})
                    if (t != nullptr)
                    {
                        t->mGroupOn[mix] = on ? 1 : 0;
                        if (stereo)
                            t->mGroupOn[mix + 1] = on ? 1 : 0;
                    }
                changed = true;
                if (live)
                    SendByte(GetGroupRoutingBase(), static_cast<UWORD>(MIXES * s + mix), on ? 1 : 0);
            }
        };
        groups(counts.mMonoGroups, c.mMonoGroups, 0, false);
        groups(counts.mStereoGroups, c.mStereoGroups, c.mMonoGroups, true);

        // Sends and matrix sends: on, pre, level and, for stereo ones, the pan.
        auto sends = [&](const sSendKind& kind, int written, int configured, int firstMix, bool stereo) {
            const bool matrix = &kind == &kMatrixSends;
            const int mixes = stereo ? 2 : 1;
            // Both mixes of a stereo send, in the source's record and its right record.
            auto store = [&](auto field, int mix, auto apply) {
                for (sInputAttributes* t : {&r, right})
                    if (t != nullptr)
                        for (int k = 0; k < mixes; ++k)
                            apply((t->*field)[mix + k]);
            };
            for (int i = 0; i < written; ++i)
            {
                const bool on = byte() != 0;
                const bool pre = byte() != 0;
                const GAIN level = word();
                const UBYTE position = stereo ? byte() : 0;
                if (i >= configured)
                    continue;
                const int mix = firstMix + (stereo ? 2 * i : i);
                const UBYTE m = static_cast<UBYTE>(mix);
                const UWORD index = static_cast<UWORD>(MIXES * s + mix);
                if (allowed(kind.mOnFlag + mix) && ((r.*kind.mOn)[mix] != 0) != on)
                {
                    store(kind.mOn, mix, [&](UBYTE& v) { v = on ? 1 : 0; });
                    changed = true;
                    if (live && matrix)
                        SendMatrixOn(s, m, on);
                    else if (live)
                        SendByte(GetSendOnBase(), index, on ? 1 : 0);
                }
                if (allowed(kind.mLevelFlag + mix) && ((r.*kind.mPre)[mix] != 0) != pre)
                {
                    store(kind.mPre, mix, [&](UBYTE& v) { v = pre ? 1 : 0; });
                    changed = true;
                    if (live && matrix)
                        SendMatrixPre(s, m, pre);
                    else if (live)
                        SendByte(GetSendPreBase(), index, pre ? 1 : 0);
                }
                if (allowed(kind.mLevelFlag + mix) && (r.*kind.mLevel)[mix].mTarget != level)
                {
                    store(kind.mLevel, mix, [&](sGainXFade& v) { v.SetTarget(level, fade); });
                    mFadesActive = mFadesActive || fade > 0;
                    changed = true;
                    if (live && matrix)
                        SendMatrixLevel(s, m, level, fade);
                    else if (live)
                        SendLevel(GetSendLevelBase(), index, level, fade);
                }
                const UWORD value = static_cast<UWORD>(position << 8);
                if (!stereo || !allowed(kind.mPanFlag + mix) || FollowsPan(m) || (r.*kind.mPan)[mix].mTarget == value)
                    continue;
                changed = true;
                if (!SetSendPan(kind, records, s, m, value, fade, computeOnly) || !live)
                    continue;
                if (matrix)
                    SendMatrixPan(s, m, (r.*kind.mPan)[mix], fade);
                else
                    SendAuxPan(s, m, (r.*kind.mPan)[mix], fade);
            }
        };
        sends(kAuxSends, counts.mMonoFX, c.mMonoFXSends, mixes.mMonoSend, false);
        sends(kAuxSends, counts.mMonoAuxes, c.mMonoAuxes, mixes.mMonoSend + c.mMonoFXSends, false);
        sends(kAuxSends, counts.mStereoFX, c.mStereoFXSends, mixes.mStereoSend, true);
        sends(kAuxSends, counts.mStereoAuxes, c.mStereoAuxes, mixes.mStereoSend + 2 * c.mStereoFXSends, true);
        sends(kMatrixSends, counts.mMonoMatrices, c.mMonoMatrices, mixes.mMonoMatrix, false);
        sends(kMatrixSends, counts.mStereoMatrices, c.mStereoMatrices, mixes.mStereoMatrix, true);

        const bool mainOn = byte() != 0;
        const bool monoOn = byte() != 0;
        const bool mute = byte() != 0;
        const GAIN fader = word();
        const UBYTE mainPan = byte();
        const UBYTE surroundY = byte();
        const UBYTE lcrMode = byte();
        const UBYTE divergence = byte();
        const GAIN lfe = word();
        const GAIN nonLFE = word();
        const bool wedge = byte() != 0;
        const bool iem = byte() != 0;
        UBYTE dcas[DCAS];
        for (UBYTE& d : dcas)
            d = byte();

        auto each = [&](auto apply) {
            apply(r);
            if (right != nullptr)
                apply(*right);
        };
        if (allowed(FLAG_MAIN_ON))
        {
            if ((r.mMainOn != 0) != mainOn)
            {
                each([&](sInputAttributes& t) { t.mMainOn = mainOn ? 1 : 0; });
                changed = true;
                if (live)
                    SendByte(GetMainRoutingBase(), s, mainOn ? 1 : 0);
            }
            if ((r.mMonoOn != 0) != monoOn)
            {
                each([&](sInputAttributes& t) { t.mMonoOn = monoOn ? 1 : 0; });
                changed = true;
                if (live)
                    SendByte(GetMonoRoutingBase(), s, monoOn ? 1 : 0);
            }
        }
        if (allowed(FLAG_MUTE) && (r.mMute != 0) != mute)
        {
            each([&](sInputAttributes& t) { t.mMute = mute ? 1 : 0; });
            changed = true;
            if (live)
                SendMute(s);
        }
        bool lcrChanged = false;
        if (allowed(FLAG_LEVEL) && r.mFader.mTarget != fader)
        {
            each([&](sInputAttributes& t) { t.mFader.SetTarget(fader, fade); });
            if (fade > 0)
                mFadesActive = true;
            changed = true;
            if (live)
                SendLevel(GetFaderBase(), s, fader, fade);
        }
        if (allowed(FLAG_PAN) && r.mLCRMode != lcrMode)
        {
            SetLCRMode(records, s, lcrMode);
            lcrChanged = true;
            changed = true;
            if (live)
                SendByte(GetLCRModeBase(), s, lcrMode);
        }
        if (allowed(FLAG_LEVEL))
        {
            if (r.mLFELevel != lfe)
            {
                each([&](sInputAttributes& t) { t.mLFELevel = lfe; });
                changed = true;
                if (live)
                    SendLevel(GetLFELevelBase(), s, lfe, 0);
            }
            if (r.mNonLFELevel != nonLFE)
            {
                each([&](sInputAttributes& t) { t.mNonLFELevel = nonLFE; });
                if (c.mMainMixMode == MAIN_MIX_MODE_SURROUND_5_1)
                    SetSurroundGains(records, s);
                changed = true;
                if (live)
                    SendLevel(GetNonLFELevelBase(), s, nonLFE, 0);
            }
        }
        if (allowed(FLAG_MONITOR))
        {
            if ((r.mWedgeMark != 0) != wedge)
            {
                each([&](sInputAttributes& t) { t.mWedgeMark = wedge ? 1 : 0; });
                if (live)
                    SendByte(GetWedgeMarkBase(), s, wedge ? 1 : 0);
            }
            if ((r.mIEMMark != 0) != iem)
            {
                each([&](sInputAttributes& t) { t.mIEMMark = iem ? 1 : 0; });
                if (live)
                    SendByte(GetIEMMarkBase(), s, iem ? 1 : 0);
            }
        }
        if (allowed(FLAG_PAN))
        {
            const UWORD panValue = static_cast<UWORD>(mainPan << 8);
            if (r.mMainPan.mTarget != panValue)
            {
                SetMainPan(records, s, panValue, fade);
                changed = true;
                if (live)
                    SendPan(GetMainPanBase(), s, r.mMainPan, fade);
            }
            const UWORD yValue = static_cast<UWORD>(surroundY << 8);
            if (r.mSurroundY.mTarget != yValue)
            {
                SetSurroundY(records, s, yValue, fade);
                changed = true;
                if (live)
                    SendPan(GetSurroundYBase(), s, r.mSurroundY, fade);
            }
            // The fraction of the stored divergence is kept unless the position moved.
            if ((r.mDivergence >> 8) != divergence || lcrChanged)
            {
                const UWORD value =
                    (r.mDivergence >> 8) != divergence ? static_cast<UWORD>(divergence << 8) : r.mDivergence;
                SetDivergence(records, s, value);
                changed = true;
                if (live)
                    SendWord(GetDivergenceBase(), s, static_cast<UWORD>(value >> 8));
            }
        }
        for (int d = 0; d < DCAS; ++d)
        {
            const bool on = dcas[d] != 0;
            if (!allowed(FLAG_DCA + d) || (r.mDCAAssign[d] != 0) == on)
                continue;
            each([&](sInputAttributes& t) { t.mDCAAssign[d] = on ? 1 : 0; });
            changed = true;
            if (live)
            {
                SendByte(GetDCAAssignBase(), static_cast<UWORD>(DCAS * s + d), on ? 1 : 0);
                SendMutedByDCA(s, IsSourceMutedByDCA(s));
            }
        }
        if (live && changed)
            UpdateSourceSends(s);
    }
    // Following sends take the new main pans (not for a scratch copy, whose pans are not live).
    if (!computeOnly)
        FollowPanSettingsChanged(fade);
    return o;
}

bool cMixer::StatusMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(mRecords, message, false, true, 0);
        return true;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(mRecords, message, false, false, 0);
        return true;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(mRecords, message);
        return true;
    default:
        return false;
    }
}

void cMixer::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "%s: tracking message without data", mObjectName);
            return;
        }
        mTracking = message.GetUBYTE(0) != 0;
        for (sSendingChannelSafes& record : mTrackingRecords)
            record.Clear();
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
    {
        if (mTracking && std::none_of(mTrackingRecords.begin(), mTrackingRecords.end(),
                                      [](const sSendingChannelSafes& r) { return r.IsAnySet(); }))
        {
            SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
            return;
        }
        std::vector<sInputAttributes> copy(mRecords, mRecords + mNumberOfSources);
        if (message.mMethod == M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE)
        {
            if (SetStatus(copy.data(), message, true, false, 0) == 0)
                return;
            GetStatus(copy.data(), message);
            return;
        }
        std::vector<sInputAttributes> reference(mNumberOfSources);
        std::vector<sInputAttributes> stored(mNumberOfSources);
        for (UBYTE s = 0; s < mNumberOfSources; ++s)
        {
            reference[s].Reset(mConfiguration->mMainMixMode);
            stored[s].Reset(mConfiguration->mMainMixMode);
        }
        const int end = SetStatus(reference.data(), message, true, true, 0);
        if (end == 0 || SetStatus(stored.data(), message, true, true, end) == 0
            || SetStatus(copy.data(), message, true, false, end) == 0)
            return;
        for (UBYTE s = 0; s < mNumberOfSources; ++s)
        {
            const UBYTE* flags = reinterpret_cast<const UBYTE*>(GetSafesRecord(true, s));
            if (flags == nullptr)
                continue;
            auto relative = [&](sGainXFade& target, const sGainXFade& storedLevel, const sGainXFade& liveLevel,
                                const sGainXFade& referenceLevel) {
                const GAIN level = static_cast<GAIN>(
                    RelativeLevel(storedLevel.mCurrent, liveLevel.mCurrent, referenceLevel.mCurrent));
                target.mCurrent = level;
                target.mTarget = level;
            };
            for (int m = 0; m < MIXES; ++m)
            {
                if (flags[FLAG_SEND_LEVEL + m] != 0)
                    relative(copy[s].mSendLevel[m], stored[s].mSendLevel[m], mRecords[s].mSendLevel[m],
                             reference[s].mSendLevel[m]);
                if (flags[FLAG_MATRIX_LEVEL + m] != 0)
                    relative(copy[s].mMatrixLevel[m], stored[s].mMatrixLevel[m], mRecords[s].mMatrixLevel[m],
                             reference[s].mMatrixLevel[m]);
            }
            if (flags[FLAG_LEVEL] != 0)
                relative(copy[s].mFader, stored[s].mFader, mRecords[s].mFader, reference[s].mFader);
        }
        GetStatus(copy.data(), message);
        return;
    }
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

// --- The fade tick ----------------------------------------------------------------------------------

bool cMixer::StepSourceFades(UBYTE s, const sSendMixes& mixes)
{
    sInputAttributes& r = mRecords[s];
    sInputAttributes* right = r.IsPairLeft() && s + 1 < mNumberOfSources ? &mRecords[s + 1] : nullptr;
    const bool stereoLeft = right != nullptr;
    bool moved = false;
    if (r.mFader.IsFading())
    {
        r.mFader.Step();
        if (right != nullptr)
            right->mFader = r.mFader;
        moved = true;
    }
    if (r.mMainPan.IsFading())
    {
        r.mMainPan.Step();
        if (right != nullptr)
            right->mMainPan = r.mMainPan;
        SetImageControlGains(mRecords, s);
        SendPan(GetMainPanBase(), s, r.mMainPan, 0);
        moved = true;
    }
    if (r.mSurroundY.IsFading())
    {
        r.mSurroundY.Step();
        if (right != nullptr)
            right->mSurroundY = r.mSurroundY;
        SetImageControlGains(mRecords, s);
        SendPan(GetSurroundYBase(), s, r.mSurroundY, 0);
        moved = true;
    }
    auto stepMono = [&](sGainXFade* levels, sGainXFade* rightLevels, int first, int end) {
        for (int m = first; m < end && m < MIXES; ++m)
            if (levels[m].IsFading())
            {
                levels[m].Step();
                if (rightLevels != nullptr)
                    rightLevels[m] = levels[m];
                moved = true;
            }
    };
    auto stepStereo = [&](bool matrix, int first, int end) {
        for (int m = first; m + 1 < end && m + 1 < MIXES; m += 2)
        {
            sGainXFade* levels = matrix ? r.mMatrixLevel : r.mSendLevel;
            if (levels[m].IsFading())
            {
                levels[m].Step();
                levels[m + 1] = levels[m];
                if (right != nullptr)
                {
                    sGainXFade* rightLevels = matrix ? right->mMatrixLevel : right->mSendLevel;
                    rightLevels[m] = levels[m];
                    rightLevels[m + 1] = levels[m];
                }
                moved = true;
            }
            sPanXFade& pan = matrix ? r.mMatrixPan[m] : r.mSendPan[m];
            if (pan.IsFading())
            {
                // The cells follow below, once for the whole source.
                pan.Step();
                if (matrix)
                {
                    UpdateMatrixPanGains(mRecords, s, static_cast<UBYTE>(m), stereoLeft, false);
                    SendMatrixPan(s, static_cast<UBYTE>(m), pan, 0);
                }
                else
                {
                    UpdateAuxPanGains(mRecords, s, static_cast<UBYTE>(m), stereoLeft, false);
                    SendAuxPan(s, static_cast<UBYTE>(m), pan, 0);
                }
                moved = true;
            }
        }
    };
    stepMono(r.mSendLevel, right != nullptr ? right->mSendLevel : nullptr, mixes.mMonoSend, mixes.mStereoSend);
    stepStereo(false, mixes.mStereoSend, mixes.mStereoSendEnd);
    stepMono(r.mMatrixLevel, right != nullptr ? right->mMatrixLevel : nullptr, mixes.mMonoMatrix,
             mixes.mStereoMatrix);
    stepStereo(true, mixes.mStereoMatrix, mixes.mStereoMatrixEnd);
    if (moved)
        UpdateSourceSends(s);
    return moved;
}

void cMixer::ActionTick()
{
    if (!mFadesActive || IsFollowPanSuspended())
        return;
    if (--mTickCountdown > 0)
        return;
    mTickCountdown = 4;
    const sSendMixes mixes = GetSendMixes();
    bool moved = false;
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
        if (!mRecords[s].IsPairRight())
            moved = StepSourceFades(s, mixes) || moved;
    mFadesActive = moved;
}
