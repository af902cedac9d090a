// The compressor's send operations and model programs: which registers each model writes
// from the stored values.
#include "StageBox/Core/Processing/Compressor.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/CompressorDriver.h"
#include "StageBox/Core/Processing/CompressorTables.h"

#include <algorithm>

namespace
{
constexpr SLONG kDetectorWord1 = 0x0FF779C0;
constexpr SLONG kDetectorWord0 = 2304;
constexpr int kOff = -32767; // 0x8001: off

UWORD TimeCode(double seconds)
{
    return static_cast<UWORD>(std::min<long>(std::max<long>(TimeToUWORD(seconds), 0), 0xFFFF));
}

SLONG OnePoleAt(double seconds)
{
    return cCompressorDriver::TimeToOnePoleCoeff(TimeCode(seconds));
}
} // namespace

bool cCompressor::ModelInRange() const
{
    if (*mCompressType <= LEVELAMP)
        return true;
    LogError(JX_HERE, "mCompressType out of range = %d", static_cast<int>(*mCompressType));
    return false;
}

void cCompressor::SendThreshold()
{
    if (!ModelInRange() || mDriver == nullptr)
        return;
    if (*mCompressType <= DUCKER)
        mDriver->WriteThreshold(*mThreshold);
}

void cCompressor::SendRatio()
{
    if (!ModelInRange() || mDriver == nullptr)
        return;
    if (*mCompressType != AMPLIFIER76 && *mCompressType != LEVELAMP)
        mDriver->WriteRatio(*mRatio, *mCompressType);
}

void cCompressor::SendMakeupGain()
{
    if (!ModelInRange() || mDriver == nullptr)
        return;
    switch (*mCompressType)
    {
    case AMPLIFIER76: mDriver->WriteMakeupGains(*mOutGain, 0); break;
    case LEVELAMP:
    {
        if (*mLevelAmpGain >= CompressorTables::LEVELAMP_ENTRIES)
        {
            LogError(JX_HERE, "LevelAmp gain index out of range = %d", *mLevelAmpGain);
            return;
        }
        // The gain is shared between the two make-up stages.
        const int half = CompressorTables::kLevelAmpGain[*mLevelAmpGain] / 2;
        mDriver->WriteMakeupGains(half, half);
        break;
    }
    default: mDriver->WriteMakeupGains(*mMakeupGain, 0); break;
    }
}

void cCompressor::SendInGain()
{
    if (!ModelInRange() || mDriver == nullptr)
        return;
    switch (*mCompressType)
    {
    case AMPLIFIER76: mDriver->WriteInGain(*mInGain / 2); break;
    case DYNACOMP: mDriver->WriteInGain(-*mDynaCompInGain / 2); break;
    default: mDriver->WriteInGain(0); break;
    }
}

void cCompressor::SendParallelPath()
{
    if (mDriver == nullptr)
        return;
    if (*mParallelPathOn == 0)
        mDriver->WriteParallelGains(0, kOff);
    else if (*mParallelWetOn != 0)
        mDriver->WriteParallelGains(*mParallelWetLevel, *mParallelDryLevel);
    else
        mDriver->WriteParallelGains(kOff, 0);
}

void cCompressor::SendAttackState()
{
    if (mDriver == nullptr)
        return;
    static const struct
    {
        double mTime;
        SLONG mPair;
    } kStates[3] = {{0.003, 0}, {0.005, 0x00140000}, {0.01, 0x00050000}};
    if (*mAttackState > 2)
    {
        LogError(JX_HERE, "mAttackState out of range = %d", *mAttackState);
        mDriver->WriteAttackCoeff(OnePoleAt(0.0001));
        return;
    }
    const auto& s = kStates[*mAttackState];
    mDriver->WriteDetectorPair(s.mPair, s.mPair);
    mDriver->WriteAttackCoeff(OnePoleAt(s.mTime));
}

void cCompressor::SendRecoveryState()
{
    if (mDriver == nullptr)
        return;
    static const struct
    {
        double mTime;
        SLONG mTransient;
        SLONG mBurn;
    } kStates[3] = {{0.03, 0x00020000, 0x00010000}, {0.4, 0x00020000, 0x00001000}, {1.0, 0x00011000, 0x000008B0}};
    if (*mRecoveryState > 2)
    {
        LogError(JX_HERE, "mRecoveryState out of range = %d", *mRecoveryState);
        mDriver->WriteReleaseRate(0);
        mDriver->WriteReleaseCoeff(OnePoleAt(0.1));
        return;
    }
    const auto& s = kStates[*mRecoveryState];
    mDriver->WriteTransient(*mTransientState != 0 ? s.mTransient : 0);
    mDriver->WriteBurn(*mBurnState != 0 ? s.mBurn : 0);
    mDriver->WriteReleaseRate(0);
    mDriver->WriteReleaseCoeff(OnePoleAt(s.mTime));
}

namespace
{
// The Amplifier76 keeps its times as the complement of a time code; in the all-buttons
// state (ratio state 0) they are stretched by the A/B state's factor.
UWORD Amplifier76Time(UWORD stored, bool allButtons, double factor)
{
    const UWORD code = static_cast<UWORD>(~stored);
    if (!allButtons)
        return code;
    return TimeCode(UWORDToTime(code) * factor);
}
} // namespace

void cCompressor::SendAmplifier76Attack()
{
    if (mDriver == nullptr)
        return;
    const double factor = *mAmplifier76ABState != 0 ? 2.5 : 4.0;
    const UWORD code = Amplifier76Time(*mAmplifier76Attack, *mAmplifier76RatioState == 0, factor);
    mDriver->WriteAttackCoeff(cCompressorDriver::TimeToOnePoleCoeff(code));
}

void cCompressor::SendAmplifier76Release()
{
    if (mDriver == nullptr)
        return;
    mDriver->WriteReleaseRate(0);
    const double factor = *mAmplifier76ABState != 0 ? 0.2 : 0.4;
    const UWORD code = Amplifier76Time(*mAmplifier76Release, *mAmplifier76RatioState == 0, factor);
    mDriver->WriteReleaseCoeff(cCompressorDriver::TimeToOnePoleCoeff(code));
}

void cCompressor::SendAmplifier76RatioSettingsAndAttackRelease()
{
    if (mDriver == nullptr)
        return;
    if (*mAmplifier76RatioState >= CompressorTables::AMPLIFIER76_RATIO_STATES)
        LogError(JX_HERE, "Unhandled A76 Ratio: %d", *mAmplifier76RatioState);
    else
    {
        const CompressorTables::sAmplifier76Curve& curve =
            CompressorTables::kAmplifier76Curves[*mAmplifier76ABState != 0 ? 0 : 1][*mAmplifier76RatioState];
        mDriver->WriteAmplifier76Curve(curve.mA, 0.123456, curve.mC, curve.mD, curve.mE);
        mDriver->WriteDetectorPair(0, 0);
        mDriver->WriteDetectorWord1(kDetectorWord1);
        mDriver->WriteDetectorWord0(kDetectorWord0);
    }
    SendAmplifier76Attack();
    SendAmplifier76Release();
}

void cCompressor::SendLevelAmpSettings()
{
    if (mDriver == nullptr)
        return;
    if (*mLevelAmpPeak >= CompressorTables::LEVELAMP_ENTRIES)
    {
        LogError(JX_HERE, "LevelAmp peak index out of range = %d", *mLevelAmpPeak);
        return;
    }
    const CompressorTables::sLevelAmpCurveRow& row = CompressorTables::kLevelAmpCurve[*mLevelAmpPeak];
    const double ratio = *mLevelAmpLimit != 0 ? 40.0 : row.mRatio;
    mDriver->WriteLevelAmpCurve(row.mThreshold, ratio, cCompressorDriver::RATIO_COMPANION);
    mDriver->WriteBurn(0);
    mDriver->WriteTransient(0);
    mDriver->WriteDetectorPair(static_cast<SLONG>(row.mDetectorFirst), static_cast<SLONG>(row.mDetectorSecond));
    mDriver->WriteAttackCoeff(OnePoleAt(0.0012));
    mDriver->WriteReleaseRate(0);
    mDriver->WriteReleaseCoeff(OnePoleAt(0.03));
}

SLONG cCompressor::SetReleaseTimeCoeffByType()
{
    switch (*mCompressType)
    {
    case MANUAL_RMS:
    case OPTO:
    case DUCKER: return cCompressorDriver::TimeToOnePoleCoeff(*mRelease);
    case MANUAL_PEAK:
    case MODEL_16T:
    case MODEL_16VU: return cCompressorDriver::TimeToReleaseRateCoeff(*mRelease);
    case DYNACOMP: return cCompressorDriver::TimeToReleaseRateCoeff(*mDynaCompRelease);
    default:
        LogError(JX_HERE, "mCompressType out of range = %d", static_cast<int>(*mCompressType));
        return 0;
    }
}

void cCompressor::SetAutoAttackReleaseHoldAndDelay()
{
    if (!ModelInRange() || mDriver == nullptr)
        return;
    cCompressorDriver& d = *mDriver;
    const ULONG model = *mCompressType;
    auto base = [&d]() {
        d.WriteDetectorWord1(kDetectorWord1);
        d.WriteDetectorWord0(kDetectorWord0);
    };
    bool holdAndDepth = true;
    d.SetAmplifier76Mode(model == AMPLIFIER76);
    switch (model)
    {
    case MANUAL_PEAK:
        d.WriteDetectorPair(0, 0);
        base();
        d.WriteBurn(0);
        d.WriteReleaseCoeff(0);
        d.WriteTransient(0);
        d.WriteReleaseRate(SetReleaseTimeCoeffByType());
        d.WriteAttackCoeff(cCompressorDriver::TimeToOnePoleCoeff(*mAttack));
        break;
    case MANUAL_RMS:
        d.WriteDetectorPair(0x000A0000, 0x00090000);
        base();
        d.WriteBurn(0);
        d.WriteReleaseRate(0);
        d.WriteTransient(0);
        d.WriteReleaseCoeff(SetReleaseTimeCoeffByType());
        d.WriteAttackCoeff(cCompressorDriver::TimeToOnePoleCoeff(*mAttack));
        break;
    case OPTO:
        base();
        d.WriteReleaseRate(0);
        d.WriteBurn(0);
        d.WriteTransient(0);
        SendAttackState();
        SendRecoveryState();
        break;
    case MODEL_16T:
    case MODEL_16VU:
    {
        // Fixed times: the stored attack and release are overwritten with them.
        const bool vu = model == MODEL_16VU;
        if (vu)
            d.WriteDetectorPair(0x00048000, 0x00038000);
        else
            d.WriteDetectorPair(0x00028000, 0x00020000);
        base();
        d.WriteBurn(0);
        d.WriteReleaseCoeff(0);
        d.WriteTransient(0);
        *mAttack = TimeCode(vu ? 0.0005 : 0.0015);
        d.WriteAttackCoeff(cCompressorDriver::TimeToOnePoleCoeff(*mAttack));
        *mRelease = TimeCode(vu ? 0.08 : 0.13);
        d.WriteReleaseRate(SetReleaseTimeCoeffByType());
        break;
    }
    case DUCKER:
        d.WriteDetectorPair(0, 0);
        base();
        d.WriteBurn(0);
        d.WriteReleaseRate(0);
        d.WriteTransient(0);
        d.WriteReleaseCoeff(SetReleaseTimeCoeffByType());
        d.WriteAttackCoeff(cCompressorDriver::TimeToOnePoleCoeff(*mAttack));
        d.WriteHold(cCompressorDriver::TimeToSamples(*mHold));
        d.WriteDepth(*mDepth);
        holdAndDepth = false;
        break;
    case AMPLIFIER76:
        d.WriteBurn(0);
        d.WriteTransient(0);
        SendAmplifier76RatioSettingsAndAttackRelease();
        break;
    case DYNACOMP:
        if (*mDynaCompDetector != 0)
        {
            d.WriteDetectorPair(0x00700000, 0x00700000);
            d.WriteThreshold(*mDynaCompInGain - 1792);
        }
        else
        {
            d.WriteDetectorPair(0x00023000, 0x00023000);
            d.WriteThreshold(*mDynaCompInGain - 2304);
        }
        base();
        d.WriteBurn(0);
        d.WriteReleaseCoeff(0);
        d.WriteTransient(0);
        d.WriteReleaseRate(SetReleaseTimeCoeffByType());
        *mAttack = TimeCode(0.000132);
        d.WriteAttackCoeff(cCompressorDriver::TimeToOnePoleCoeff(*mAttack));
        break;
    case LEVELAMP:
        base();
        d.WriteReleaseRate(0);
        SendLevelAmpSettings();
        break;
    default: break;
    }
    if (holdAndDepth)
    {
        d.WriteHold(96000);
        d.WriteDepth(0);
    }
}

void cCompressor::WriteSideChainBand(UBYTE band)
{
    if (mDriver == nullptr)
        return;
    const SLONG* c = &mCoefficients[band * COEFFICIENTS];
    mDriver->WriteSideChainBand(band, c[0], c[1], c[2], c[3], c[4]);
}
