#pragma once

#include "KQXCommon/FXProgramDefine.h"

// The constant tables behind cFXProgramDefine and cFXTapUtility, one per source file.

// Indexed by program type; the "Mute" row stores program type 0.
extern const sIFXDSPProgramDescriptor kFXProgramTable[IFX_NUMBER_OF_PROG_TYPES];

// Indexes 24..47, only for the programs listed.
extern const sIFXDSPSecondParameterTable kFXSecondParameterTable[];
extern const unsigned kFXSecondParameterTableCount;

// Indexed by parameter type.
extern const sIFXDSPParamTypeInfo kFXParamTypeTable[IFX_NUMBER_OF_PARAM_TYPES];

// Types bound to relative (step) controls rather than absolute ones.
extern const ULONG kFXDeltaParamTypes[];
extern const unsigned kFXDeltaParamTypeCount;

// Which parameter index each of the six soft rotaries controls; -1 for none.
struct sFXRotaryMapEntry
{
    ULONG mProgramType;
    SBYTE mParameterIndex[cFXProgramDefine::NUMBER_OF_ROTARIES];
};
extern const sFXRotaryMapEntry kFXRotaryMap[];
extern const unsigned kFXRotaryMapCount;

// Parameter types of the tap-delay programs; 0 where a program has no such parameter.
struct sFXTapDelayEntry
{
    ULONG mProgramType;
    ULONG mLeftType;
    ULONG mLeftSubType;
    ULONG mRightType;
    ULONG mRightSubType;
    ULONG mLinkType;
    ULONG mLockToGlobalType;
    ULONG mBPMModeType;
};
extern const sFXTapDelayEntry kFXTapDelayTable[];
extern const unsigned kFXTapDelayTableCount;

// Length of each note value: beats (quarter notes) times a factor (1, a triplet's or a dot's).
struct sFXTapNoteLength
{
    double mBeats;
    double mFactor;
};
extern const sFXTapNoteLength kFXTapNoteLengths[];
extern const unsigned kFXTapNoteLengthCount;
