#include "KQXCommon/FXTapUtility.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FXProgramTables.h"

#include <cmath>

namespace
{
const UWORD kProgramTypeParameter = 4096;
const UWORD kFirstValueParameter = 4098;

const sFXTapDelayEntry* FindTapDelay(eIFXDSPProgType programType)
{
    for (unsigned i = 0; i < kFXTapDelayTableCount; ++i)
        if (kFXTapDelayTable[i].mProgramType == static_cast<ULONG>(programType))
            return &kFXTapDelayTable[i];
    return nullptr;
}

bool IsValidUnit(UBYTE unit)
{
    if (unit < cFXTapUtility::NUMBER_OF_FX_UNITS)
        return true;
    LogError(JX_HERE, "FXUnit %d is not valid", unit);
    return false;
}

sIFXDSPParamTypeInfo TypeInfo(ULONG type)
{
    return cFXProgramDefine::GetParameterTypeInfo(static_cast<eIFXDSPParamType>(type));
}

UWORD IndexOf(eIFXDSPProgType programType, ULONG type, ULONG subType)
{
    return cFXProgramDefine::GetParameterIndex(programType, static_cast<eIFXDSPParamType>(type),
                                               static_cast<eIFXDSPParamSubType>(subType));
}

// Parameter number of a type in the program, or 0 when the program has no such parameter.
UWORD ParameterOf(eIFXDSPProgType programType, UBYTE unit, ULONG type, ULONG subType)
{
    if (!IsValidUnit(unit) || type == 0)
        return 0;
    return static_cast<UWORD>(kFirstValueParameter + IndexOf(programType, type, subType));
}

UWORD ClampBPM(double bpm)
{
    double truncated = std::trunc(bpm);
    if (truncated < cFXTapUtility::MINIMUM_BPM)
        return cFXTapUtility::MINIMUM_BPM;
    if (truncated > cFXTapUtility::MAXIMUM_BPM)
        return cFXTapUtility::MAXIMUM_BPM;
    return static_cast<UWORD>(truncated);
}
} // namespace

UWORD cFXTapUtility::GetFXProgramTypeParameter(UBYTE unit)
{
    return IsValidUnit(unit) ? kProgramTypeParameter : 0;
}

bool cFXTapUtility::IsTapDelayProgram(eIFXDSPProgType programType)
{
    return FindTapDelay(programType) != nullptr;
}

UWORD cFXTapUtility::GetTapDelayParameter(eIFXDSPProgType programType, UBYTE unit, bool left)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    if (!entry)
        return 0;
    return left ? ParameterOf(programType, unit, entry->mLeftType, entry->mLeftSubType)
                : ParameterOf(programType, unit, entry->mRightType, entry->mRightSubType);
}

UWORD cFXTapUtility::GetTapDelayLinkedParameter(eIFXDSPProgType programType, UBYTE unit)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry ? ParameterOf(programType, unit, entry->mLinkType, 0) : 0;
}

UWORD cFXTapUtility::GetTapDelayLockedToGlobalParameter(eIFXDSPProgType programType, UBYTE unit)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry ? ParameterOf(programType, unit, entry->mLockToGlobalType, 0) : 0;
}

UWORD cFXTapUtility::GetTapDelayBPMModeParameter(eIFXDSPProgType programType, UBYTE unit)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry ? ParameterOf(programType, unit, entry->mBPMModeType, 0) : 0;
}

bool cFXTapUtility::IsTapDelayLinked(eIFXDSPProgType programType, UWORD value)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry && value != TypeInfo(entry->mLinkType).mMinimum;
}

bool cFXTapUtility::IsLockedToGlobal(eIFXDSPProgType programType, UWORD value)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry && entry->mLockToGlobalType != 0 && value != TypeInfo(entry->mLockToGlobalType).mMinimum;
}

bool cFXTapUtility::IsBPMMode(eIFXDSPProgType programType, UWORD value)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry && entry->mBPMModeType != 0 && value != TypeInfo(entry->mBPMModeType).mMinimum;
}

UWORD cFXTapUtility::GetTapDelayMinimum(eIFXDSPProgType programType, bool left)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry ? TypeInfo(left ? entry->mLeftType : entry->mRightType).mMinimum : 0;
}

UWORD cFXTapUtility::GetTapDelayMaximum(eIFXDSPProgType programType, bool left)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry ? TypeInfo(left ? entry->mLeftType : entry->mRightType).mMaximum : 0;
}

ULONG cFXTapUtility::GetTapDelayFormat(eIFXDSPProgType programType, bool left)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry ? TypeInfo(left ? entry->mLeftType : entry->mRightType).mFormat : 1;
}

UWORD cFXTapUtility::GetTapDelayLinkMinimum(eIFXDSPProgType programType)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry ? TypeInfo(entry->mLinkType).mMinimum : 0;
}

UWORD cFXTapUtility::GetTapDelayLinkMaximum(eIFXDSPProgType programType)
{
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return entry ? TypeInfo(entry->mLinkType).mMaximum : 0;
}

UWORD cFXTapUtility::GetLeftTapDelayIndex(eIFXDSPProgType programType)
{
    if (!IsNoteTapProgram(programType))
        return 0;
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return IndexOf(programType, entry->mLeftType, entry->mLeftSubType);
}

UWORD cFXTapUtility::GetRightTapDelayIndex(eIFXDSPProgType programType)
{
    if (!IsNoteTapProgram(programType))
        return 0;
    const sFXTapDelayEntry* entry = FindTapDelay(programType);
    return IndexOf(programType, entry->mRightType, entry->mRightSubType);
}

bool cFXTapUtility::IsNoteTapProgram(eIFXDSPProgType programType)
{
    return programType == IFX_PROG_BUCKET_BRIGADE || programType == IFX_PROG_DELAY;
}

UWORD cFXTapUtility::GetNoteTapDelayMinimum(eIFXDSPProgType programType)
{
    return IsNoteTapProgram(programType) ? TypeInfo(FindTapDelay(programType)->mLeftType).mMinimum : 0;
}

UWORD cFXTapUtility::GetNoteTapDelayMaximum(eIFXDSPProgType programType)
{
    return IsNoteTapProgram(programType) ? TypeInfo(FindTapDelay(programType)->mLeftType).mMaximum : 0;
}

double cFXTapUtility::BPMToMs(UWORD bpm, eFXTapNote note)
{
    if (bpm == 0)
    {
        LogError(JX_HERE, "Tempo of 0 BPM has no delay time");
        return 0.0;
    }
    unsigned index = static_cast<unsigned>(note);
    if (index >= kFXTapNoteLengthCount)
    {
        LogError(JX_HERE, "Unhandled Note: %d", static_cast<int>(note));
        index = FX_TAP_NOTE_QUARTER;
    }
    // Beat length first, in extended precision, then beats, then the factor: the
    // order fixes the last digits (83.333333325 ms for a sixteenth triplet at 120).
    long double beat = 60000.0L / bpm;
    long double ms = beat * kFXTapNoteLengths[index].mBeats;
    ms *= kFXTapNoteLengths[index].mFactor;
    return static_cast<double>(ms);
}

ULONG cFXTapUtility::BPMToSamples(UWORD bpm, eFXTapNote note)
{
    return MsToSamples(BPMToMs(bpm, note));
}

ULONG cFXTapUtility::MsToSamples(double ms)
{
    if (!(ms > 0.0))
        return 0;
    return static_cast<ULONG>(std::trunc(ms * SAMPLES_PER_MS));
}

double cFXTapUtility::SamplesToMs(ULONG samples)
{
    return static_cast<double>(samples) / SAMPLES_PER_MS;
}

UWORD cFXTapUtility::MsToBPM(double ms)
{
    if (!(ms > 0.0))
    {
        // No tempo has a zero interval; the fastest tempo is the nearest sense.
        LogError(JX_HERE, "Delay time of %g ms has no tempo", ms);
        return MAXIMUM_BPM;
    }
    return ClampBPM(60000.0 / ms);
}

UWORD cFXTapUtility::SamplesToBPM(ULONG samples)
{
    if (samples == 0)
    {
        LogError(JX_HERE, "Delay of 0 samples has no tempo");
        return MAXIMUM_BPM;
    }
    return ClampBPM(60000.0 / SamplesToMs(samples));
}

SWORD cFXTapUtility::GetTapLEDThreshold(eIFXDSPProgType)
{
    return TAP_LED_THRESHOLD;
}

SWORD cFXTapUtility::GetTapLEDThreshold()
{
    return TAP_LED_THRESHOLD;
}

cFXTapUtility::eFXTapNote cFXTapUtility::GetLongestNoteForBPM(UWORD bpm)
{
    if (bpm < 30)
        return FX_TAP_NOTE_QUARTER;
    if (bpm < 34)
        return FX_TAP_NOTE_HALF_TRIPLET;
    if (bpm < 45)
        return FX_TAP_NOTE_DOTTED_QUARTER;
    if (bpm < 60)
        return FX_TAP_NOTE_HALF;
    if (bpm < 67)
        return FX_TAP_NOTE_WHOLE_TRIPLET;
    if (bpm < 89)
        return FX_TAP_NOTE_DOTTED_HALF;
    if (bpm < 134)
        return FX_TAP_NOTE_WHOLE;
    return FX_TAP_NOTE_DOTTED_WHOLE;
}
