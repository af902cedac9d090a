#include "Surface/Core/RotaryUSBDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "Surface/Core/KQXMultiContinuousControllerDriver.h"
#include "Surface/Core/RotaryDriver.h"
#include "Surface/Core/RotaryWithDeltaDriver.h"

#include <cstdio>

namespace
{
// Compact surfaces have no processing encoders: their processing rotaries sit on an encoder
// nothing turns.
constexpr UBYTE kUnusedEncoder = 40;

struct sProcessingRotary
{
    const char* mName;
    UWORD mMinimum;
    UWORD mMaximum;
    UBYTE mLargeEncoder;
    UBYTE mCompactEncoder;
};
const sProcessingRotary kProcessingRotaries[cRotaryUSBDriver::NUMBER_OF_PROCESSING_ROTARIES] = {
    {"Control Surface Preamp Gain Rotary", 0x8500, 0xBC00, 26, 40},
    {"Control Surface Preamp Trim Rotary", 0x6800, 0x9800, 27, 40},
    {"Control Surface HPF Rotary", 10699, 41314, 28, 40},
    {"Control Surface LPF Rotary", 10699, 56622, 29, 40},
    {"Control Surface PEQ LF Gain Rotary", 0x7100, 0x8F00, 23, 6},
    {"Control Surface PEQ LM Gain Rotary", 0x7100, 0x8F00, 18, 8},
    {"Control Surface PEQ HM Gain Rotary", 0x7100, 0x8F00, 21, 2},
    {"Control Surface PEQ HF Gain Rotary", 0x7100, 0x8F00, 16, 4},
};

struct sPEQBand
{
    const char* mName;
    UWORD mFrequencyMinimum;
    UWORD mFrequencyMaximum;
    UBYTE mFrequencyEncoder; // large surfaces
    UBYTE mWidthEncoder;     // large surfaces
    UBYTE mCompactEncoder;
};
constexpr UWORD kWidthMaximum = 6272;
const sPEQBand kPEQBands[cRotaryUSBDriver::NUMBER_OF_PEQ_BANDS] = {
    {"Control Surface PEQ LF Freq Width Rotary", 10699, 26007, 24, 22, 7},
    {"Control Surface PEQ LM Freq Width Rotary", 14420, 36707, 19, 25, 9},
    {"Control Surface PEQ HM Freq Width Rotary", 32098, 54709, 14, 20, 3},
    {"Control Surface PEQ HF Freq Width Rotary", 41314, 56622, 17, 15, 5},
};

const char* const kProcessingSoftNames[cRotaryUSBDriver::SOFT_ROTARIES] = {
    "Control Surface Processing Soft Upper 1 Rotary", "Control Surface Processing Soft Upper 2 Rotary",
    "Control Surface Processing Soft Upper 3 Rotary", "Control Surface Processing Soft Lower 1 Rotary",
    "Control Surface Processing Soft Lower 2 Rotary", "Control Surface Processing Soft Lower 3 Rotary"};
const char* const kSettingsSoftNames[cRotaryUSBDriver::SOFT_ROTARIES] = {
    "Control Surface Settings Soft Upper 1 Rotary", "Control Surface Settings Soft Upper 2 Rotary",
    "Control Surface Settings Soft Upper 3 Rotary", "Control Surface Settings Soft Lower 1 Rotary",
    "Control Surface Settings Soft Lower 2 Rotary", "Control Surface Settings Soft Lower 3 Rotary"};

// Soft and screen rotary encoders: upper 1-3, lower 1-3, then the TFT rotary.
struct sSoftEncoders
{
    UBYTE mProcessing[7];
    UBYTE mSettings[7];
};
const sSoftEncoders kLargeSoftEncoders = {{10, 11, 12, 13, 7, 8, 9}, {3, 4, 5, 6, 0, 1, 2}};
const sSoftEncoders kK2000SoftEncoders = {{12, 13, 14, 15, 10, 11, 1}, {40, 40, 40, 40, 40, 40, 0}};
const sSoftEncoders kSmallCompactSoftEncoders = {{40, 40, 40, 40, 40, 40, 40}, {12, 13, 14, 15, 10, 11, 1}};

// The encoder of strip s (from 0).
UBYTE StripEncoder(int unitType, int strip)
{
    switch (unitType)
    {
    case UNIT_TYPE_Q2400: return static_cast<UBYTE>(42 + strip);
    case UNIT_TYPE_Q3600: return static_cast<UBYTE>(strip < 20 ? 30 + strip : 54 + strip - 20);
    case UNIT_TYPE_Q4800: return static_cast<UBYTE>(30 + strip);
    case UNIT_TYPE_K1200: return static_cast<UBYTE>(28 + strip);
    default: return static_cast<UBYTE>(16 + strip); // K1600, K2000
    }
}
} // namespace

cRotaryUSBDriver::cRotaryUSBDriver(const cSurfaceHardwareDiscoveryBase& discovery, cUSBManager* manager,
                                   cSwitchLEDUSBDriver* switchLEDDriver)
    : cUSBDriverBase(manager), mDiscovery(discovery), mSwitchLEDDriver(switchLEDDriver)
{
    for (std::atomic<SBYTE>& count : mEncoderImage)
        count.store(0, std::memory_order_relaxed);
    const int unitType = static_cast<int>(discovery.GetUnitType());
    if (unitType < UNIT_TYPE_Q2400 || unitType > UNIT_TYPE_K2000)
    {
        LogError(JX_HERE, "Unknown Surface Type %d", unitType);
        return;
    }
    mCompact = unitType >= UNIT_TYPE_K1200;
    mStripCount = discovery.GetNumberOfStrips();

    mStripRotaries = new cKQXMultiContinuousControllerDriver*[mStripCount > 0 ? mStripCount : 1]();
    for (UBYTE strip = 0; strip < mStripCount; ++strip)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Control Surface Channel Rotary %02d", strip + 1);
        cKQXMultiContinuousControllerDriver* rotary = new cKQXMultiContinuousControllerDriver(
            name, STRIP_CHILDREN, "Control Surface Encoder Function Switch Manager", this, StripEncoder(unitType, strip));
        // Gain, pan, four custom rotaries (off at their minimum) and the send; the send keeps
        // the full range.
        rotary->SetChildRange(0, 0x6800, 0x9800, false);
        rotary->SetChildRange(1, 0, 74, false);
        for (UBYTE child = 2; child < 6; ++child)
            rotary->SetChildRange(child, 0x5800, 0x8A00, true);
        mStripRotaries[strip] = rotary;
    }

    for (int i = 0; i < NUMBER_OF_PROCESSING_ROTARIES; ++i)
    {
        const sProcessingRotary& p = kProcessingRotaries[i];
        mProcessingRotaries[i] = new cRotaryDriver(p.mName, p.mMinimum, p.mMaximum, this,
                                                   mCompact ? p.mCompactEncoder : p.mLargeEncoder, false);
    }

    for (int band = 0; band < NUMBER_OF_PEQ_BANDS; ++band)
    {
        const sPEQBand& b = kPEQBands[band];
        if (mCompact)
        {
            cKQXMultiContinuousControllerDriver* rotary =
                new cKQXMultiContinuousControllerDriver(b.mName, 2, "Control Surface Width Shift Switch", this, b.mCompactEncoder);
            rotary->SetChildRange(0, b.mFrequencyMinimum, b.mFrequencyMaximum, false);
            rotary->SetChildRange(1, 0, kWidthMaximum, false);
            mPEQBandRotaries[band] = rotary;
            continue;
        }
        char name[128];
        std::snprintf(name, sizeof name, "%s - Child %02d", b.mName, 1);
        mPEQFrequencyRotaries[band] =
            new cRotaryDriver(name, b.mFrequencyMinimum, b.mFrequencyMaximum, this, b.mFrequencyEncoder, false);
        std::snprintf(name, sizeof name, "%s - Child %02d", b.mName, 2);
        mPEQWidthRotaries[band] = new cRotaryDriver(name, 0, kWidthMaximum, this, b.mWidthEncoder, false);
    }

    const sSoftEncoders& soft = !mCompact                  ? kLargeSoftEncoders
                              : unitType == UNIT_TYPE_K2000 ? kK2000SoftEncoders
                                                            : kSmallCompactSoftEncoders;
    for (int i = 0; i < SOFT_ROTARIES; ++i)
        mProcessingSoftRotaries[i] = new cRotaryWithDeltaDriver(kProcessingSoftNames[i], 0, 0xFFFF, this, soft.mProcessing[i], true);
    mProcessingTFTRotary = new cRotaryWithDeltaAndInformWatchDriver("Control Surface Processing TFT Rotary", 0, 0xFFFF,
                                                                    this, soft.mProcessing[6], true);
    for (int i = 0; i < SOFT_ROTARIES; ++i)
        mSettingsSoftRotaries[i] = new cRotaryWithDeltaDriver(kSettingsSoftNames[i], 0, 0xFFFF, this, soft.mSettings[i], true);
    mSettingsTFTRotary = new cRotaryWithDeltaAndInformWatchDriver("Control Surface Settings TFT Rotary", 0, 0xFFFF,
                                                                  this, soft.mSettings[6], true);
    // A screen rotary sends two ticks' movement at once.
    mProcessingTFTRotary->UseSlowDeltaGeneration();
    mSettingsTFTRotary->UseSlowDeltaGeneration();

    AddToManager(PRIORITY, PERIOD);
    SetRequest(true);
    ServiceManager();
    for (std::atomic<SBYTE>& count : mEncoderImage)
        count.store(0, std::memory_order_relaxed);
}

cRotaryUSBDriver::~cRotaryUSBDriver()
{
    RemoveFromManager();
    for (UBYTE strip = 0; strip < mStripCount; ++strip)
        delete mStripRotaries[strip];
    delete[] mStripRotaries;
    for (cRotaryDriver*& rotary : mProcessingRotaries)
        delete rotary;
    for (int band = 0; band < NUMBER_OF_PEQ_BANDS; ++band)
    {
        delete mPEQFrequencyRotaries[band];
        delete mPEQWidthRotaries[band];
        delete mPEQBandRotaries[band];
    }
    for (cRotaryWithDeltaDriver* rotary : mProcessingSoftRotaries)
        delete rotary;
    delete mProcessingTFTRotary;
    for (cRotaryWithDeltaDriver* rotary : mSettingsSoftRotaries)
        delete rotary;
    delete mSettingsTFTRotary;
}

SBYTE cRotaryUSBDriver::TakeEncoderDelta(UBYTE encoder)
{
    if (encoder >= NUMBER_OF_ENCODERS)
        return 0;
    return mEncoderImage[encoder].exchange(0, std::memory_order_acq_rel);
}

void cRotaryUSBDriver::ClearEncoder(UBYTE encoder)
{
    if (encoder < NUMBER_OF_ENCODERS)
        mEncoderImage[encoder].store(0, std::memory_order_release);
}

void cRotaryUSBDriver::AddEncoderCounts(UBYTE encoder, int counts)
{
    if (encoder >= NUMBER_OF_ENCODERS)
        return;
    SBYTE now = mEncoderImage[encoder].load(std::memory_order_acquire);
    SBYTE next;
    do
    {
        int sum = now + counts;
        sum = sum > 127 ? 127 : sum < -128 ? -128 : sum;
        next = static_cast<SBYTE>(sum);
    } while (!mEncoderImage[encoder].compare_exchange_weak(now, next, std::memory_order_acq_rel));
}

bool cRotaryUSBDriver::USBSetup()
{
    const bool due = IsRequested();
    SetRequest(false);
    return due;
}

void cRotaryUSBDriver::SetProcessingRotaryEnabled(eProcessingRotary rotary, bool enabled)
{
    if (mProcessingRotaries[rotary] != nullptr)
        mProcessingRotaries[rotary]->SetEnabled(enabled);
}

void cRotaryUSBDriver::SetPEQFrequencyEnabled(ePEQBand band, bool enabled)
{
    if (mPEQFrequencyRotaries[band] != nullptr)
        mPEQFrequencyRotaries[band]->SetEnabled(enabled);
    if (mPEQBandRotaries[band] != nullptr)
        mPEQBandRotaries[band]->SetChildEnabled(0, enabled);
}

void cRotaryUSBDriver::SetPEQWidthEnabled(ePEQBand band, bool enabled)
{
    if (mPEQWidthRotaries[band] != nullptr)
        mPEQWidthRotaries[band]->SetEnabled(enabled);
    if (mPEQBandRotaries[band] != nullptr)
        mPEQBandRotaries[band]->SetChildEnabled(1, enabled);
}

void cRotaryUSBDriver::SetPreampGainRotaryEnabled(bool enabled)
{
    SetProcessingRotaryEnabled(PREAMP_GAIN_ROTARY, enabled);
}

void cRotaryUSBDriver::SetPreampTrimRotaryEnabled(bool enabled)
{
    SetProcessingRotaryEnabled(PREAMP_TRIM_ROTARY, enabled);
}

void cRotaryUSBDriver::SetHPFRotaryEnabled(bool enabled)
{
    SetProcessingRotaryEnabled(HPF_ROTARY, enabled);
}

void cRotaryUSBDriver::SetLPFRotaryEnabled(bool enabled)
{
    SetProcessingRotaryEnabled(LPF_ROTARY, enabled);
}

void cRotaryUSBDriver::SetPEQLFGainEnabled(bool enabled)
{
    SetProcessingRotaryEnabled(PEQ_LF_GAIN_ROTARY, enabled);
}

void cRotaryUSBDriver::SetPEQHFGainEnabled(bool enabled)
{
    SetProcessingRotaryEnabled(PEQ_HF_GAIN_ROTARY, enabled);
}

void cRotaryUSBDriver::SetPEQLFWidthEnabled(bool enabled)
{
    SetPEQWidthEnabled(PEQ_LF, enabled);
}

void cRotaryUSBDriver::SetPEQHFWidthEnabled(bool enabled)
{
    SetPEQWidthEnabled(PEQ_HF, enabled);
}

void cRotaryUSBDriver::SetPEQRotariesEnabled(bool enabled)
{
    SetProcessingRotaryEnabled(PEQ_LM_GAIN_ROTARY, enabled);
    SetProcessingRotaryEnabled(PEQ_HM_GAIN_ROTARY, enabled);
    for (int band = 0; band < NUMBER_OF_PEQ_BANDS; ++band)
        SetPEQFrequencyEnabled(static_cast<ePEQBand>(band), enabled);
    SetPEQWidthEnabled(PEQ_LM, enabled);
    SetPEQWidthEnabled(PEQ_HM, enabled);
    // The LF and HF gain and width have their own switches, which only ever turn them on.
    if (!enabled)
    {
        SetProcessingRotaryEnabled(PEQ_LF_GAIN_ROTARY, false);
        SetProcessingRotaryEnabled(PEQ_HF_GAIN_ROTARY, false);
        SetPEQWidthEnabled(PEQ_LF, false);
        SetPEQWidthEnabled(PEQ_HF, false);
    }
}

cKQXMultiContinuousControllerDriver* cRotaryUSBDriver::GetStripRotary(UBYTE strip) const
{
    return strip < mStripCount ? mStripRotaries[strip] : nullptr;
}

cRotaryDriver* cRotaryUSBDriver::GetProcessingRotary(eProcessingRotary rotary) const
{
    return rotary >= 0 && rotary < NUMBER_OF_PROCESSING_ROTARIES ? mProcessingRotaries[rotary] : nullptr;
}

cRotaryDriver* cRotaryUSBDriver::GetPEQFrequencyRotary(ePEQBand band) const
{
    return band >= 0 && band < NUMBER_OF_PEQ_BANDS ? mPEQFrequencyRotaries[band] : nullptr;
}

cRotaryDriver* cRotaryUSBDriver::GetPEQWidthRotary(ePEQBand band) const
{
    return band >= 0 && band < NUMBER_OF_PEQ_BANDS ? mPEQWidthRotaries[band] : nullptr;
}

cKQXMultiContinuousControllerDriver* cRotaryUSBDriver::GetPEQBandRotary(ePEQBand band) const
{
    return band >= 0 && band < NUMBER_OF_PEQ_BANDS ? mPEQBandRotaries[band] : nullptr;
}

cRotaryWithDeltaDriver* cRotaryUSBDriver::GetProcessingSoftRotary(int index) const
{
    return index >= 0 && index < SOFT_ROTARIES ? mProcessingSoftRotaries[index] : nullptr;
}

cRotaryWithDeltaDriver* cRotaryUSBDriver::GetSettingsSoftRotary(int index) const
{
    return index >= 0 && index < SOFT_ROTARIES ? mSettingsSoftRotaries[index] : nullptr;
}
