// The USB side of the automatic mic mixer: the hand-over, the computation pass on the two
// level blocks and the gain writes.
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/MeterTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr GAIN kNOMOpenThreshold = -2559;
constexpr GAIN kBestMicOpenThreshold = -18431;
constexpr GAIN kSilenceThreshold = -16384;
constexpr GAIN kBestMicHandicap = 512;
constexpr UBYTE kChairHold = 50;
constexpr GAIN kHysteresis = 1535;

GAIN ClampGain(long value)
{
    return static_cast<GAIN>(std::max<long>(-32767, std::min<long>(32767, value)));
}

GAIN LevelFromRaw(const SWORD* table, ULONG raw)
{
    if (table == nullptr)
        return cAutoMicMixer::MINUS_96_DB;
    const GAIN level = static_cast<GAIN>(MeterValueToGain(table, raw >> 6));
    return level == cAutoMicMixer::GAIN_OFF ? cAutoMicMixer::MINUS_96_DB : level;
}
} // namespace

void cAutoMicMixer::ResetCalculationState()
{
    for (int i = 0; i < INPUTS; ++i)
    {
        mHoldCounter[i] = 0;
        mOpen[i] = 0;
        mActivityLevel[i] = 0;
        mInputLevel[i] = 0;
    }
    for (int n = 0; n < AMMS; ++n)
    {
        mOpenChairs[n] = 0;
        mBestMic[n] = 0;
        mLastClosedMic[n] = -1;
    }
}

bool cAutoMicMixer::USBSetup()
{
    if (!mRequest)
        return false;
    mRequest = false;
    {
        std::lock_guard<std::mutex> dirty(mDirtyMutex);
        if (mMembersChanged)
        {
            std::lock_guard<std::mutex> members(mMembersMutex);
            if (mSyscall.mAnyMemberOn != 0 || mSyscall.mGainsChanged != 0)
                mUSB.Merge(mSyscall);
            else
            {
                mUSB.mAnyMemberOn = 0;
                mUSB.mGainsChanged = 0;
            }
            mMembersChanged = false;
        }
    }
    if (mUSB.mAnyMemberOn == 0 && mUSB.mGainsChanged != 0)
        WriteGainsOnUSB();
    // A pass is due every period while the device can give the levels.
    return IsDeviceOpen();
}

bool cAutoMicMixer::ReadLevelBlock(ULONG* raw)
{
    if (mUSBManager == nullptr || !mUSBManager->ReadFromDevice(mLevelBlock, LEVEL_BLOCK_SIZE))
        return false;
    for (int i = 0; i < INPUTS; ++i)
    {
        const UBYTE* record = mLevelBlock + 2 + 6 * i;
        raw[i] = (static_cast<ULONG>(record[3]) << 16) | (static_cast<ULONG>(record[4]) << 8) | record[5];
    }
    return true;
}

void cAutoMicMixer::USBReturn()
{
    if (mUSB.mReset != 0)
    {
        mUSB.mReset = 0;
        ResetCalculationState();
    }
    // A pass on a short or failed block would act on levels that were never read.
    if (!ReadLevelBlock(mRawActivity) || !ReadLevelBlock(mRawInputLevel))
        return;
    const SWORD* table = GetMeterTable();
    for (int i = 0; i < INPUTS; ++i)
    {
        mActivityLevel[i] = LevelFromRaw(table, mRawActivity[i]);
        mInputLevel[i] = LevelFromRaw(table, mRawInputLevel[i]);
    }
    for (eAMMNumber n = 0; n < mUSB.mNumberOfAMMs && n < AMMS; ++n)
    {
        if (mUSB.mNOMMode != 0)
        {
            UpdateLastMicOnUSB(n);
            NOMCalcOnUSB(n);
        }
        else
            GainSharingCalcOnUSB(n);
    }
    WriteGainsOnUSB();
}

void cAutoMicMixer::UpdateLastMicOnUSB(eAMMNumber amm)
{
    const sCrossThreadMembers& r = mUSB;
    SWORD& last = mLastClosedMic[amm];
    if (last >= 0 && r.mOn[last] != 0)
        return;
    if (r.mOnCount[amm] == 0)
    {
        if (last >= 0)
            last = -1;
        return;
    }
    for (int i = 0; i < INPUTS; ++i)
        if (r.mOn[i] != 0 && r.mAMM[i] == amm)
        {
            last = static_cast<SWORD>(i);
            return;
        }
}

UBYTE cAutoMicMixer::UpdateOpenMicsOnUSB(eAMMNumber amm, bool bestMic)
{
    const sCrossThreadMembers& r = mUSB;
    UBYTE count = 0;
    UBYTE chairs = 0;
    const UBYTE hold = static_cast<UBYTE>(r.mHold);
    for (int k = 0; k < r.mMemberCount[amm]; ++k)
    {
        const UWORD x = r.mMembers[amm][k];
        if (x >= INPUTS)
            continue;
        if (r.mOn[x] == 0 || r.mMuted[x] != 0)
        {
            mOpen[x] = 0;
            continue;
        }
        const bool chair = r.mChair[x] != 0;
        bool condition;
        UBYTE load;
        if (chair)
        {
            condition = mInputLevel[x] > r.mChairThreshold;
            load = kChairHold;
        }
        else
        {
            condition = bestMic ? mActivityLevel[x] >= kBestMicOpenThreshold && x == mBestMic[amm]
                                : mActivityLevel[x] >= kNOMOpenThreshold;
            load = hold;
        }
        if (condition)
        {
            mOpen[x] = 1;
            mHoldCounter[x] = load;
            ++count;
            if (chair)
                ++chairs;
            continue;
        }
        if (mOpen[x] == 0)
            continue;
        if (mHoldCounter[x] > 0)
            --mHoldCounter[x];
        if (mHoldCounter[x] > 0)
        {
            ++count;
            if (chair)
                ++chairs;
            continue;
        }
        mLastClosedMic[amm] = static_cast<SWORD>(x);
        mOpen[x] = 0;
        if (count > 0)
            --count;
        if (chair && chairs > 0)
            --chairs;
    }
    mOpenChairs[amm] = chairs;
    return count;
}

void cAutoMicMixer::NOMCalcOnUSB(eAMMNumber amm)
{
    sCrossThreadMembers& r = mUSB;
    const int members = r.mMemberCount[amm];
    const bool bestMicOn = r.mBestMicOn[amm] != 0;
    for (int k = 0; k < members; ++k)
    {
        const UWORD x = r.mMembers[amm][k];
        if (x >= INPUTS || r.mOn[x] == 0)
            continue;
        if (mInputLevel[x] <= kSilenceThreshold)
            mActivityLevel[x] = MINUS_96_DB;
        else if (bestMicOn && x != mBestMic[amm])
            mInputLevel[x] = static_cast<GAIN>(mInputLevel[x] - kBestMicHandicap);
    }
    UBYTE count;
    if (bestMicOn)
    {
        GAIN loudest = MINUS_96_DB;
        for (int k = 0; k < members; ++k)
        {
            const UWORD x = r.mMembers[amm][k];
            if (x < INPUTS && r.mOn[x] != 0 && r.mChair[x] == 0 && mInputLevel[x] > loudest)
            {
                loudest = mInputLevel[x];
                mBestMic[amm] = static_cast<UBYTE>(x);
            }
        }
        count = UpdateOpenMicsOnUSB(amm, true);
    }
    else
        count = UpdateOpenMicsOnUSB(amm, false);
    if (r.mBypass[amm] != 0)
        return;

    const SWORD solo = r.mSolo[amm];
    if (solo >= 0)
    {
        for (int k = 0; k < members; ++k)
        {
            const UWORD x = r.mMembers[amm][k];
            if (x >= INPUTS)
                continue;
            if (x == solo)
                r.mAppliedGain[x] = 0;
            else if (r.mOn[x] != 0 && r.mMuted[x] == 0)
                r.mAppliedGain[x] = MINUS_96_DB;
        }
        return;
    }

    const GAIN duck = mOpenChairs[amm] != 0 ? r.mChairOverride : 0;
    GAIN attenuation = 0;
    if (count >= 2)
    {
        double k = -768;
        switch (r.mAttenPerOpenMic)
        {
        case 0: k = -768; break;
        case 1: k = -1152; break;
        case 2: k = -1536; break;
        default:
            LogError("AutoMicMixer", __LINE__, "void cAutoMicMixer::NOMCalcOnUSB(eAMMNumber)",
                     "Unhandled mAttenPerOpenMic: %d", r.mAttenPerOpenMic);
            break;
        }
        attenuation = static_cast<GAIN>(std::trunc(k * 10.0 * std::log10(static_cast<double>(count)) / 3.0));
    }
    const SWORD last = mLastClosedMic[amm];
    if (count == 0 && last >= 0)
    {
        r.mAppliedGain[last] = r.mMuted[last] != 0 ? MINUS_96_DB : 0;
        return;
    }
    for (int k = 0; k < members; ++k)
    {
        const UWORD x = r.mMembers[amm][k];
        if (x >= INPUTS)
            continue;
        const bool muted = r.mMuted[x] != 0;
        if (r.mOn[x] == 0)
        {
            if (muted)
                r.mAppliedGain[x] = MINUS_96_DB;
        }
        else if (muted)
            r.mAppliedGain[x] = MINUS_96_DB;
        else if (mOpen[x] != 0)
            r.mAppliedGain[x] = r.mChair[x] != 0 ? attenuation : ClampGain(attenuation + duck);
        else
            r.mAppliedGain[x] = r.mDepth;
    }
}

void cAutoMicMixer::GainSharingCalcOnUSB(eAMMNumber amm)
{
    sCrossThreadMembers& r = mUSB;
    const int members = r.mMemberCount[amm];
    double sum = 0;
    bool anyOn = false;
    for (int k = 0; k < members; ++k)
    {
        const UWORD x = r.mMembers[amm][k];
        if (x >= INPUTS || r.mOn[x] == 0)
            continue;
        anyOn = true;
        double term;
        if (mInputLevel[x] < -24575 || r.mPriority[x] < -24575)
        {
            mInputLevel[x] = MINUS_96_DB;
            term = std::pow(10.0, -4.8);
        }
        else
        {
            mInputLevel[x] = ClampGain(static_cast<long>(mInputLevel[x]) + r.mPriority[x]);
            term = std::pow(10.0, mInputLevel[x] / 256.0 * 0.05);
        }
        sum += term * term;
    }
    const double total = anyOn ? 20.0 * std::log10(std::sqrt(sum)) * 256.0 : 0.0;
    const long share = static_cast<long>(std::trunc(-total));
    const bool bypassed = r.mBypass[amm] != 0;
    for (int k = 0; k < members; ++k)
    {
        const UWORD x = r.mMembers[amm][k];
        if (x >= INPUTS)
            continue;
        const GAIN raw = ClampGain(share + mInputLevel[x]);
        mGainSharingResult[x] = raw;
        const bool muted = r.mMuted[x] != 0;
        const GAIN candidate = r.mOn[x] != 0 && !muted && !bypassed ? raw : r.mAppliedGain[x];
        const GAIN written = r.mLastWrittenGain[x];
        if (candidate < kSilenceThreshold && written < kSilenceThreshold)
            r.mAppliedGain[x] = written;
        else if (written - kHysteresis <= candidate && candidate < written)
            r.mAppliedGain[x] = written;
        else
            r.mAppliedGain[x] = muted ? MINUS_96_DB : candidate;
    }
}

void cAutoMicMixer::WriteGainsOnUSB()
{
    sCrossThreadMembers& r = mUSB;
    const bool all = r.mChanged[G_APPLIED] != 0;
    for (int i = 0; i < INPUTS; ++i)
    {
        if (!all && r.mAppliedGain[i] == r.mLastWrittenGain[i] && r.mForceWrite[i] == 0)
            continue;
        r.mLastWrittenGain[i] = r.mAppliedGain[i];
        r.mForceWrite[i] = 0;
        r.mAppliedChanged[i] = 0;
        r.mLastWrittenChanged[i] = 0;
        const eAMMNumber amm = r.mAMM[i];
        ULONG coeff;
        if (amm >= AMMS || r.mBypass[amm] != 0 || r.mOn[i] == 0)
            coeff = UNITY_COEFF;
        else if (r.mMuted[i] != 0)
            coeff = 0;
        else
            coeff = static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(r.mAppliedGain[i], 0, 0));
        if (mAudioProc != nullptr)
            mAudioProc->WriteCoeff(GetCoeffAddress(static_cast<UBYTE>(i)), coeff);
    }
    r.mChanged[G_APPLIED] = 0;
    r.mGainsChanged = 0;
    std::lock_guard<std::mutex> lock(mGainBlockMutex);
    std::memcpy(mGainBlock, r.mNOMMode != 0 ? r.mAppliedGain : mGainSharingResult, sizeof mGainBlock);
    mGainBlockChanged = true;
}
