#include "StageBox/Core/Processing/CompressorDriver.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/Processing/CoefficientWords.h"
#include "StageBox/Core/Processing/CompressorTables.h"

#include <cmath>

namespace
{
constexpr double kQ28 = 268435456.0;
// The sample period as the processor's programs hold it: in single precision.
constexpr float kSamplePeriod = 1.0f / 96000.0f;
// ln(10) / (32 x 96000), also in single precision.
constexpr float kReleaseRate = 7.495394e-07f;

SLONG LogWord(int level)
{
    return TruncateToSLONG(std::log(std::pow(10.0, level / 5120.0)) * 0.0625 * kQ28);
}
} // namespace

cCompressorDriver::cCompressorDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                                     const sFPGACompressorMap* addresses, UWORD sideChainBase, UBYTE channel,
                                     bool forceDefaults)
    : mFPGA(addresses != nullptr ? fpga : nullptr), mSideChainBase(sideChainBase), mChannel(channel)
{
    if (addresses != nullptr)
        for (int i = 0; i < SLOTS; ++i)
            mAddresses[i] = addresses->mEntries[i];
    mAudioObject = new cCompressor(name, this, storage, forceDefaults);
}

void cCompressorDriver::Write(eSlot slot, SLONG value)
{
    if (mFPGA != nullptr)
        mFPGA->WriteCoeff(mAddresses[slot], static_cast<ULONG>(value));
}

void cCompressorDriver::WriteDetectorPair(SLONG first, SLONG second)
{
    Write(SLOT_DETECTOR_PAIR_FIRST, first);
    Write(SLOT_DETECTOR_PAIR_SECOND, second);
}

void cCompressorDriver::WriteHold(SLONG samples)
{
    // Held at the word's end: the longest hold times overflow it.
    Write(SLOT_HOLD, TruncateToSLONG(static_cast<double>(samples) * 16.0));
}

SLONG cCompressorDriver::ThresholdWord(int threshold)
{
    return LogWord(threshold - 7690);
}

SLONG cCompressorDriver::RatioWord(double ratio)
{
    return TruncateToSLONG((1.0 / ratio - 1.0) * kQ28);
}

void cCompressorDriver::WriteThreshold(int threshold)
{
    Write(SLOT_THRESHOLD, ThresholdWord(threshold));
}

void cCompressorDriver::WriteDepth(int depth)
{
    Write(SLOT_DEPTH, LogWord(-depth));
}

void cCompressorDriver::WriteKnee(bool on)
{
    Write(SLOT_KNEE_2, on ? 0x00D783A0 : 0);
    Write(SLOT_KNEE_0, on ? 0x0942CAE0 : UNITY);
    Write(SLOT_KNEE_1, on ? 0x086C8200 : 0);
}

void cCompressorDriver::WriteRatio(UWORD index, ULONG model)
{
    using namespace CompressorTables;
    const double* table = nullptr;
    SLONG companion = RATIO_COMPANION;
    switch (model)
    {
    case 0:
    case 1: table = kRatioR1; break;
    case 2: table = kRatioR2; break;
    case 3: table = kRatioR3; break;
    case 4: table = kRatioR4; break;
    case 5:
        Write(SLOT_RATIO, 0);
        Write(SLOT_RATIO_COMPANION, RATIO_COMPANION);
        return;
    case 7:
        // DynaComp runs at a fixed ratio of 30.
        Write(SLOT_RATIO, static_cast<SLONG>(0xF0888889));
        Write(SLOT_RATIO_COMPANION, RATIO_COMPANION);
        return;
    default: return;
    }
    if (index >= RATIO_ENTRIES)
    {
        LogError(JX_HERE, "Compressor ratio index out of range = %d", index);
        return;
    }
    if (model == 2)
        companion = static_cast<SLONG>(kCompanionC2[index]);
    Write(SLOT_RATIO, RatioWord(table[index]));
    Write(SLOT_RATIO_COMPANION, companion);
}

void cCompressorDriver::WriteLevelAmpCurve(int threshold, double ratio, SLONG companion)
{
    Write(SLOT_RATIO, RatioWord(ratio));
    Write(SLOT_RATIO_COMPANION, companion);
    Write(SLOT_THRESHOLD, ThresholdWord(threshold));
}

void cCompressorDriver::WriteInGain(int gain)
{
    Write(SLOT_IN_GAIN, cCoeffLookup::GetCoeffQ28(static_cast<GAIN>(gain), 0, 0));
}

void cCompressorDriver::WriteMakeupGains(int first, int second)
{
    Write(SLOT_MAKEUP_1, cCoeffLookup::GetCoeffQ28(static_cast<GAIN>(first), 0, 0));
    Write(SLOT_MAKEUP_2, cCoeffLookup::GetCoeffQ28(static_cast<GAIN>(second), 0, 0));
}

void cCompressorDriver::WriteParallelGains(int wet, int dry)
{
    Write(SLOT_PARALLEL_WET, cCoeffLookup::GetCoeffQ28(static_cast<GAIN>(wet), 0, 0));
    Write(SLOT_PARALLEL_DRY, cCoeffLookup::GetCoeffQ28(static_cast<GAIN>(dry), 0, 0));
}

void cCompressorDriver::WriteAmplifier76Curve(double a, double b, int c, double d, int e)
{
    Write(SLOT_AMPLIFIER76_A, TruncateToSLONG(a * kQ28));
    Write(SLOT_AMPLIFIER76_B, TruncateToSLONG(b * kQ28));
    Write(SLOT_AMPLIFIER76_C, LogWord(c));
    Write(SLOT_RATIO, RatioWord(d));
    Write(SLOT_RATIO_COMPANION, RATIO_COMPANION);
    Write(SLOT_THRESHOLD, ThresholdWord(e));
}

void cCompressorDriver::SetAmplifier76Mode(bool on)
{
    if (mFPGA == nullptr)
        return;
    mFPGA->SetChannelFlag(mChannel, static_cast<UBYTE>(mAddresses[SLOT_AMPLIFIER76_SWITCH_BIT]), on);
    if (on)
        return;
    Write(SLOT_AMPLIFIER76_A, 0);
    Write(SLOT_AMPLIFIER76_B, 0);
    Write(SLOT_AMPLIFIER76_C, RATIO_COMPANION);
}

void cCompressorDriver::WriteSideChainBand(UBYTE band, SLONG c0, SLONG c1, SLONG c2, SLONG c3, SLONG c4)
{
    if (mFPGA == nullptr)
        return;
    mFPGA->WriteBiquadCoeffs(static_cast<UWORD>(mSideChainBase + 5 * band), static_cast<ULONG>(c2),
                             static_cast<ULONG>(c1), static_cast<ULONG>(c0), static_cast<ULONG>(c4),
                             static_cast<ULONG>(c3));
}

SLONG cCompressorDriver::TimeToOnePoleCoeff(UWORD code)
{
    const double t = UWORDToTime(code);
    if (t <= 0.0)
        return UNITY;
    const double c = 1.0 - std::exp(-static_cast<double>(kSamplePeriod) / t);
    return c >= 1.0 ? UNITY : TruncateToSLONG(c * kQ28);
}

SLONG cCompressorDriver::TimeToReleaseRateCoeff(UWORD code)
{
    const double t = UWORDToTime(code);
    if (t <= 0.0)
        return UNITY;
    const double c = static_cast<double>(kReleaseRate) / t;
    return c >= 1.0 ? UNITY : TruncateToSLONG(c * kQ28);
}

SLONG cCompressorDriver::TimeToSamples(UWORD code)
{
    return TruncateToSLONG(UWORDToTime(code) / static_cast<double>(kSamplePeriod));
}
