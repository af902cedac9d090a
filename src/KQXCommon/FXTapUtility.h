#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/FXProgramDefine.h"

// Tap-tempo support of the delay programs: which parameters hold the taps, and
// conversions between tempo, note values and delay times. Pure functions.
class cFXTapUtility
{
public:
    // Note values, shortest first; a beat is a quarter note.
    enum eFXTapNote
    {
        FX_TAP_NOTE_SIXTEENTH_TRIPLET = 0,
        FX_TAP_NOTE_SIXTEENTH = 1,
        FX_TAP_NOTE_EIGHTH_TRIPLET = 2,
        FX_TAP_NOTE_DOTTED_SIXTEENTH = 3,
        FX_TAP_NOTE_EIGHTH = 4,
        FX_TAP_NOTE_QUARTER_TRIPLET = 5,
        FX_TAP_NOTE_DOTTED_EIGHTH = 6,
        FX_TAP_NOTE_QUARTER = 7,
        FX_TAP_NOTE_HALF_TRIPLET = 8,
        FX_TAP_NOTE_DOTTED_QUARTER = 9,
        FX_TAP_NOTE_HALF = 10,
        FX_TAP_NOTE_WHOLE_TRIPLET = 11,
        FX_TAP_NOTE_DOTTED_HALF = 12,
        FX_TAP_NOTE_WHOLE = 13,
        FX_TAP_NOTE_DOTTED_WHOLE = 14,
        FX_TAP_NUMBER_OF_NOTES = 15
    };

    enum
    {
        NUMBER_OF_FX_UNITS = 16,
        MINIMUM_BPM = 23,
        MAXIMUM_BPM = 12000,
        GLOBAL_TAP_TIME_MINIMUM = 5,
        GLOBAL_TAP_TIME_MAXIMUM = 2700,
        SAMPLES_PER_MS = 48,
        TAP_LED_THRESHOLD = -1536
    };

    static UWORD GetFXProgramTypeParameter(UBYTE unit);
    static bool IsTapDelayProgram(eIFXDSPProgType programType);
    static UWORD GetTapDelayParameter(eIFXDSPProgType programType, UBYTE unit, bool left);
    static UWORD GetTapDelayLinkedParameter(eIFXDSPProgType programType, UBYTE unit);
    static UWORD GetTapDelayLockedToGlobalParameter(eIFXDSPProgType programType, UBYTE unit);
    static UWORD GetTapDelayBPMModeParameter(eIFXDSPProgType programType, UBYTE unit);

    static bool IsTapDelayLinked(eIFXDSPProgType programType, UWORD value);
    static bool IsLockedToGlobal(eIFXDSPProgType programType, UWORD value);
    static bool IsBPMMode(eIFXDSPProgType programType, UWORD value);

    static UWORD GetTapDelayMinimum(eIFXDSPProgType programType, bool left);
    static UWORD GetTapDelayMaximum(eIFXDSPProgType programType, bool left);
    static ULONG GetTapDelayFormat(eIFXDSPProgType programType, bool left);
    static UWORD GetTapDelayLinkMinimum(eIFXDSPProgType programType);
    static UWORD GetTapDelayLinkMaximum(eIFXDSPProgType programType);
    static UWORD GetLeftTapDelayIndex(eIFXDSPProgType programType);
    static UWORD GetRightTapDelayIndex(eIFXDSPProgType programType);

    static bool IsNoteTapProgram(eIFXDSPProgType programType);
    static UWORD GetNoteTapDelayMinimum(eIFXDSPProgType programType);
    static UWORD GetNoteTapDelayMaximum(eIFXDSPProgType programType);

    static double BPMToMs(UWORD bpm, eFXTapNote note);
    static ULONG BPMToSamples(UWORD bpm, eFXTapNote note);
    static ULONG MsToSamples(double ms);
    static double SamplesToMs(ULONG samples);
    static UWORD MsToBPM(double ms);
    static UWORD SamplesToBPM(ULONG samples);

    static UWORD GetMinimumBPM() { return MINIMUM_BPM; }
    static UWORD GetMaximumBPM() { return MAXIMUM_BPM; }
    static UWORD GetGlobalTapTimeMinimum() { return GLOBAL_TAP_TIME_MINIMUM; }
    static UWORD GetGlobalTapTimeMaximum() { return GLOBAL_TAP_TIME_MAXIMUM; }

    static SWORD GetTapLEDThreshold(eIFXDSPProgType programType);
    static SWORD GetTapLEDThreshold();

    static eFXTapNote GetLongestNoteForBPM(UWORD bpm);
    // The name the screens use for the same rule.
    static eFXTapNote GetMaximumNoteForBPM(UWORD bpm) { return GetLongestNoteForBPM(bpm); }
};
