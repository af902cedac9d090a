// Image, send pans, follow pan and the fades of the mix-to-mix mixer.
#include "StageBox/Core/MixMixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"

namespace
{
// A sum of gains where either operand off, or a sum at or below off, is off.
GAIN AddGains(int a, int b)
{
    if (a <= cMixMixer::OFF || b <= cMixMixer::OFF || a + b <= cMixMixer::OFF)
        return cMixMixer::OFF;
    return static_cast<GAIN>(a + b > 32767 ? 32767 : a + b);
}
} // namespace

bool cMixMixer::IsFollowPanSuspended() const
{
    return mFollowPan != nullptr && mFollowPan->IsSuspended();
}

void cMixMixer::SetImageControlGains(sMixAttributes* records, UBYTE m, bool stereo)
{
    if (m >= MIXES || (stereo && m + 1 >= MIXES))
        return;
    switch (mConfiguration->mMainMixMode)
    {
    case MAIN_MIX_MODE_NONE: break;
    case MAIN_MIX_MODE_LR:
    case MAIN_MIX_MODE_LR_MSUM:
    case MAIN_MIX_MODE_LR_M:
    case MAIN_MIX_MODE_LCR:
    {
        const bool lcr = mConfiguration->mMainMixMode == MAIN_MIX_MODE_LCR;
        if (stereo)
        {
            for (UBYTE k = 0; k < 2; ++k)
            {
                sMixAttributes& r = records[m + k];
                mPanLookup.GetBalanceGains(r.mMainLGain, r.mMainRGain, r.mImage.GetPosition());
                r.mPAFLLeftGain = r.mMainLGain;
                r.mPAFLRightGain = r.mMainRGain;
                if (lcr)
                    r.mMainCGain = OFF;
            }
            break;
        }
        sMixAttributes& r = records[m];
        if (!lcr)
        {
            mPanLookup.GetPanGains(r.mMainLGain, r.mMainRGain, r.mImage.GetPosition());
            r.mPAFLLeftGain = r.mMainLGain;
            r.mPAFLRightGain = r.mMainRGain;
            break;
        }
        const UWORD image = r.mImage.mCurrent;
        if (image > 9471)
        {
            mPanLookup.GetPanGains(r.mMainCGain, r.mMainRGain, static_cast<UBYTE>(image / 128 - 74));
            r.mMainLGain = OFF;
        }
        else
        {
            mPanLookup.GetPanGains(r.mMainLGain, r.mMainCGain, static_cast<UBYTE>(image / 128));
            r.mMainRGain = OFF;
        }
        mPanLookup.GetPanGains(r.mPAFLLeftGain, r.mPAFLRightGain, r.mImage.GetPosition());
        break;
    }
    case MAIN_MIX_MODE_SURROUND_5_1: SetSurroundGains(records, m); break;
    default: LogError(JX_HERE, "Unknown Main Mix Mode"); break;
    }
}

void cMixMixer::SetSurroundGains(sMixAttributes* records, UBYTE m)
{
    sMixAttributes& r = records[m];
    const bool st = r.IsStereoLeft() && m + 1 < MIXES;
    const UBYTE P = r.mImage.GetPosition();
    const UWORD I = r.mImage.mCurrent;
    const UBYTE P2 = r.mFrontRear.GetPosition();
    const UBYTE P3 = static_cast<UBYTE>(r.mDivergence >> 8);
    const ULONG mode = r.mSurroundImageMode;
    const int G = r.mSurroundLevel;
    auto pair = [&](GAIN& left, GAIN& right) {
        if (st)
            mPanLookup.GetBalanceGains(left, right, P);
        else
            mPanLookup.GetPanGains(left, right, P);
    };
    GAIN l = OFF, c = OFF, rr = OFF, x = OFF;
    if (mode == 2)
    {
        mPanLookup.GetPanGains(c, x, P3);
        pair(l, rr);
    }
    else if (mode == 1)
    {
        if (I > 9471)
        {
            mPanLookup.GetPanGains(c, rr, static_cast<UBYTE>(I / 128 - 74));
            l = OFF;
        }
        else
        {
            mPanLookup.GetPanGains(l, c, static_cast<UBYTE>(I / 128));
            rr = OFF;
        }
    }
    else
        pair(l, rr);
    GAIN front = OFF, back = OFF;
    mPanLookup.GetPanGains(front, back, P2);
    if (mode == 2)
    {
        l = AddGains(l, x);
        rr = AddGains(rr, x);
    }
    // The surround level is added last and not clamped, as the rest of the sums.
    auto chain = [&](GAIN a, GAIN b) -> GAIN {
        const GAIN ab = AddGains(a, b);
        if (ab <= OFF || G <= OFF)
            return OFF;
        return static_cast<GAIN>(ab + G > 32767 ? 32767 : (ab + G < OFF ? OFF : ab + G));
    };
    r.mMainLGain = chain(l, front);
    r.mMainRGain = chain(rr, front);
    r.mMainCGain = chain(c, front);
    GAIN rearLeft = OFF, rearRight = OFF;
    pair(rearLeft, rearRight);
    r.mMainLsGain = chain(rearLeft, back);
    r.mMainRsGain = chain(rearRight, back);
    r.mPAFLLeftGain = rearLeft;
    r.mPAFLRightGain = rearRight;
    if (st)
    {
        sMixAttributes& right = records[m + 1];
        right.mMainCGain = r.mMainCGain;
        right.mMainLGain = r.mMainLGain;
        right.mMainRGain = r.mMainRGain;
        right.mMainLsGain = r.mMainLsGain;
        right.mMainRsGain = r.mMainRsGain;
        right.mPAFLLeftGain = r.mPAFLLeftGain;
        right.mPAFLRightGain = r.mPAFLRightGain;
    }
}

void cMixMixer::SetSendPanGains(sMixAttributes* records, UBYTE s, UBYTE d, bool stereo)
{
    if (s >= MIXES || d + 1 >= MIXES)
        return;
    sMixAttributes& r = records[s];
    const UBYTE position = r.mAuxSendPan[d].GetPosition();
    if (stereo)
        mPanLookup.GetBalanceGains(r.mAuxSendPanGainLeft[d], r.mAuxSendPanGainRight[d + 1], position);
    else
        mPanLookup.GetPanGains(r.mAuxSendPanGainLeft[d], r.mAuxSendPanGainRight[d + 1], position);
    if (stereo && s + 1 < MIXES)
    {
        records[s + 1].mAuxSendPanGainLeft[d] = r.mAuxSendPanGainLeft[d];
        records[s + 1].mAuxSendPanGainRight[d + 1] = r.mAuxSendPanGainRight[d + 1];
    }
    if (records == mRecords)
        UpdateMixSends(s);
}

void cMixMixer::SetMatrixSendPanGains(sMixAttributes* records, UBYTE s, UBYTE d, bool stereo)
{
    if (s >= MIXES || d + 1 >= MIXES)
        return;
    sMixAttributes& r = records[s];
    const UBYTE position = r.mMatrixSendPan[d].GetPosition();
    if (stereo)
        mPanLookup.GetBalanceGains(r.mMatrixSendPanGainLeft[d], r.mMatrixSendPanGainRight[d + 1], position);
    else
        mPanLookup.GetPanGains(r.mMatrixSendPanGainLeft[d], r.mMatrixSendPanGainRight[d + 1], position);
    if (stereo && s + 1 < MIXES)
    {
        records[s + 1].mMatrixSendPanGainLeft[d] = r.mMatrixSendPanGainLeft[d];
        records[s + 1].mMatrixSendPanGainRight[d + 1] = r.mMatrixSendPanGainRight[d + 1];
    }
    if (records == mRecords)
        UpdateMixSends(s);
}

void cMixMixer::SetImagePosition(sMixAttributes* records, UBYTE m, UWORD value, UWORD ticks)
{
    sMixAttributes& r = records[m];
    const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
    r.mImage.mTarget = value;
    if (stereo)
        records[m + 1].mImage.mTarget = value;
    if (records == mRecords)
        TrackBoth(m, 7);
    if (ticks == 0)
    {
        r.mImage.mCurrent = value;
        if (stereo)
            records[m + 1].mImage.mCurrent = value;
        SetImageControlGains(records, m, stereo);
        return;
    }
    r.mImage.SetFadeTicks(ticks);
    mFadesActive = true;
}

void cMixMixer::SetFrontRearPosition(sMixAttributes* records, UBYTE m, UWORD value, UWORD ticks)
{
    sMixAttributes& r = records[m];
    const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
    r.mFrontRear.mTarget = value;
    if (stereo)
        records[m + 1].mFrontRear.mTarget = value;
    if (records == mRecords)
        Track(m, 7);
    if (ticks == 0)
    {
        r.mFrontRear.mCurrent = value;
        if (stereo)
            records[m + 1].mFrontRear.mCurrent = value;
        SetImageControlGains(records, m, stereo);
        return;
    }
    r.mFrontRear.SetFadeTicks(ticks);
    mFadesActive = true;
}

void cMixMixer::SetDivergencePosition(sMixAttributes* records, UBYTE m, UWORD value)
{
    sMixAttributes& r = records[m];
    const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
    r.mDivergence = value;
    if (stereo)
        records[m + 1].mDivergence = value;
    if (records == mRecords)
        TrackBoth(m, 7);
    SetImageControlGains(records, m, stereo);
}

void cMixMixer::SetSurroundImageMode(sMixAttributes* records, UBYTE m, UBYTE mode)
{
    sMixAttributes& r = records[m];
    const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
    r.mSurroundImageMode = mode;
    if (stereo)
        records[m + 1].mSurroundImageMode = mode;
    // Tracked with the pan flag, the flag a recall gates the mode by.
    if (records == mRecords)
        TrackBoth(m, 7);
    SetImageControlGains(records, m, stereo);
}

void cMixMixer::SetSurroundLevel(UBYTE m, GAIN level)
{
    sMixAttributes& r = mRecords[m];
    const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
    r.mSurroundLevel = level;
    if (stereo)
        mRecords[m + 1].mSurroundLevel = level;
    TrackBoth(m, 5);
    SetImageControlGains(mRecords, m, stereo);
    UpdateMixSends(m);
}

void cMixMixer::SetBalance(UBYTE m, UBYTE position)
{
    if (m >= MIXES)
        return;
    mRecords[m].mBalance = position;
    GAIN left = mRecords[m].mBalanceLeftGain;
    GAIN right = m + 1 < MIXES ? mRecords[m + 1].mBalanceRightGain : GAIN(0);
    mPanLookup.GetBalanceGains(left, right, position);
    mRecords[m].mBalanceLeftGain = left;
    if (m + 1 < MIXES)
        mRecords[m + 1].mBalanceRightGain = right;
    UpdateMixOutputGain(m);
    UpdateMixSends(m);
    if (m + 1 < MIXES)
    {
        UpdateMixOutputGain(static_cast<UBYTE>(m + 1));
        UpdateMixSends(static_cast<UBYTE>(m + 1));
    }
}

void cMixMixer::SetSendPan(sMixAttributes* records, UBYTE s, UBYTE d, UWORD value, UWORD ticks)
{
    sMixAttributes& r = records[s];
    r.mAuxSendPan[d].mTarget = value;
    if (records == mRecords)
        Track(s, 136 + d);
    if (ticks == 0)
    {
        r.mAuxSendPan[d].mCurrent = value;
        SetSendPanGains(records, s, d, r.IsStereoLeft());
        return;
    }
    r.mAuxSendPan[d].SetFadeTicks(ticks);
    mFadesActive = true;
}

void cMixMixer::SetMatrixSendPan(sMixAttributes* records, UBYTE s, UBYTE d, UWORD value, UWORD ticks)
{
    sMixAttributes& r = records[s];
    const bool stereo = IsStereoMatrixSource(s) && s + 1 < MIXES;
    r.mMatrixSendPan[d].mTarget = value;
    if (stereo)
        records[s + 1].mMatrixSendPan[d].mTarget = value;
    if (records == mRecords)
    {
        Track(s, 328 + d);
        if (stereo)
            Track(static_cast<UBYTE>(s + 1), 328 + d);
    }
    if (ticks == 0)
    {
        r.mMatrixSendPan[d].mCurrent = value;
        if (stereo)
            records[s + 1].mMatrixSendPan[d].mCurrent = value;
        SetMatrixSendPanGains(records, s, d, stereo);
        return;
    }
    r.mMatrixSendPan[d].SetFadeTicks(ticks);
    mFadesActive = true;
}

void cMixMixer::UpdateFollowPan(UBYTE m, const sPanXFade& image, UWORD ticks)
{
    if (mFollowPan == nullptr || m >= MIXES)
        return;
    const eChannelStripType type = mConfiguration->GetChannelStripTypeFromMixNumber(m);
    if (type != CHANNEL_STRIP_MONO_GROUP && type != CHANNEL_STRIP_STEREO_GROUP)
        return;
    if (mRecords[m].mStereo != 0 && mRecords[m].mLeft == 0)
        return;
    for (const sFollowPanSetting& setting : mFollowPan->GetSettings())
    {
        if (!setting.mFollow)
            continue;
        const UBYTE x = mConfiguration->GetNumberOfMixChannel(setting.mChannelStripType, setting.mNumber);
        if (x >= MIXES)
            continue;
        UWORD v = ticks > 0 ? image.mTarget : image.mCurrent;
        if (setting.mInvert)
            v = static_cast<UWORD>(sPanXFade::HARD_RIGHT - v);
        switch (setting.mChannelStripType)
        {
        case CHANNEL_STRIP_STEREO_AUX:
        case CHANNEL_STRIP_STEREO_FX_SEND:
            SetSendPan(mRecords, m, x, v, ticks);
            InformPan(static_cast<UWORD>(M_AUX_PAN + m * 64 + x), mRecords[m].mAuxSendPan[x], ticks);
            break;
        case CHANNEL_STRIP_STEREO_MATRIX:
            SetMatrixSendPan(mRecords, m, x, v, ticks);
            InformPan(static_cast<UWORD>(M_MATRIX_PAN + m * 64 + x), mRecords[m].mMatrixSendPan[x], ticks);
            break;
        default: LogError(JX_HERE, "Unexpected mix type"); break;
        }
    }
}

void cMixMixer::FollowPanSettingsChanged(UWORD fadeTicks)
{
    if (IsFollowPanSuspended())
        return;
    for (UBYTE m = 0; m < MIXES; ++m)
        UpdateFollowPan(m, mRecords[m].mImage, fadeTicks);
}

bool cMixMixer::StepMix(UBYTE m)
{
    sMixAttributes& r = mRecords[m];
    const bool stereo = r.IsStereoLeft() && m + 1 < MIXES;
    sMixAttributes* right = stereo ? &mRecords[m + 1] : nullptr;
    bool stepped = false;
    if (r.mFader.IsFading())
    {
        r.mFader.Step();
        if (right != nullptr)
            right->mFader.mCurrent = r.mFader.mCurrent;
        stepped = true;
    }
    if (r.mImage.IsFading())
    {
        r.mImage.Step();
        if (right != nullptr)
            right->mImage.mCurrent = r.mImage.mCurrent;
        SetImageControlGains(mRecords, m, stereo);
        InformUWORD(static_cast<UWORD>(M_IMAGE + m), r.mImage.GetPosition());
        stepped = true;
    }
    if (r.mFrontRear.IsFading())
    {
        r.mFrontRear.Step();
        if (right != nullptr)
            right->mFrontRear.mCurrent = r.mFrontRear.mCurrent;
        SetImageControlGains(mRecords, m, stereo);
        InformUWORD(static_cast<UWORD>(M_FRONT_REAR + m), r.mFrontRear.GetPosition());
        stepped = true;
    }
    auto stepLevel = [&](sGainXFade* levels, UBYTE d) {
        if (!levels[d].IsFading())
            return;
        levels[d].Step();
        if (right != nullptr)
        {
            sGainXFade* other = levels == r.mAuxSendLevel ? right->mAuxSendLevel : right->mMatrixSendLevel;
            other[d].mCurrent = levels[d].mCurrent;
        }
        stepped = true;
    };
    if (r.mType == MIX_TYPE_MONO_GROUP || r.mType == MIX_TYPE_STEREO_GROUP_LEFT)
    {
        for (UBYTE d = mFirstMonoFXMix; d < mFirstStereoFXMix && d < MIXES; ++d)
            stepLevel(r.mAuxSendLevel, d);
        for (UBYTE d = mFirstStereoFXMix; d < mFirstMainMix && d < MIXES; ++d)
        {
            stepLevel(r.mAuxSendLevel, d);
            const SLONG type = mRecords[d].mType;
            if ((type == MIX_TYPE_STEREO_SEND_LEFT || type == MIX_TYPE_STEREO_FX_SEND_LEFT)
                && r.mAuxSendPan[d].IsFading())
            {
                r.mAuxSendPan[d].Step();
                SetSendPanGains(mRecords, m, d, stereo);
                InformUWORD(static_cast<UWORD>(M_AUX_PAN + m * 64 + d), r.mAuxSendPan[d].GetPosition());
                stepped = true;
            }
        }
    }
    for (UBYTE d = mFirstMonoMatrixMix; d < MIXES; ++d)
    {
        const SLONG type = mRecords[d].mType;
        if (type != MIX_TYPE_MONO_MATRIX && type != MIX_TYPE_STEREO_MATRIX_LEFT && type != MIX_TYPE_STEREO_MATRIX_RIGHT)
            continue;
        stepLevel(r.mMatrixSendLevel, d);
        if (type == MIX_TYPE_STEREO_MATRIX_LEFT && r.mMatrixSendPan[d].IsFading())
        {
            r.mMatrixSendPan[d].Step();
            const bool pair = IsStereoMatrixSource(m) && m + 1 < MIXES;
            if (pair)
                mRecords[m + 1].mMatrixSendPan[d].mCurrent = r.mMatrixSendPan[d].mCurrent;
            SetMatrixSendPanGains(mRecords, m, d, pair);
            InformUWORD(static_cast<UWORD>(M_MATRIX_PAN + m * 64 + d), r.mMatrixSendPan[d].GetPosition());
            stepped = true;
        }
    }
    if (stepped)
    {
        UpdateMixOutputGain(m);
        if (right != nullptr)
            UpdateMixOutputGain(static_cast<UBYTE>(m + 1));
        UpdateMixSends(m);
    }
    return stepped;
}

void cMixMixer::ActionTick()
{
    if (!mFadesActive || IsFollowPanSuspended())
        return;
    if (mTickDivider != 1)
    {
        --mTickDivider;
        return;
    }
    mTickDivider = 4;
    bool stepped = false;
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        const sMixAttributes& r = mRecords[m];
        if (r.mStereo != 0 && r.mLeft == 0)
            continue;
        if (StepMix(m))
            stepped = true;
    }
    mFadesActive = stepped;
}
