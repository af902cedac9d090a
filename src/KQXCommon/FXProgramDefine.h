#pragma once

#include "JXNet/Core/JXTypes.h"

// FX program types; the number is what travels as parameter 4096 of an FX unit.
enum eIFXDSPProgType : ULONG
{
    IFX_PROG_EMPTY_RACK = 0,
    IFX_PROG_BYPASS = 1,
    IFX_PROG_CLASSIC = 2,
    IFX_PROG_HALL = 3,
    IFX_PROG_EMT = 4,
    IFX_PROG_ROOM = 5,
    IFX_PROG_TWO_TAP_DELAY = 6,
    IFX_PROG_FLANGER = 7,
    IFX_PROG_CHORUS = 8,
    IFX_PROG_DOUBLER = 9,
    IFX_PROG_TWO_TAP_DELAY_SUB_TS = 10,
    IFX_PROG_TREMOLO = 11,
    IFX_PROG_SYMPHONIC_CHORUS = 12,
    IFX_PROG_SUB_HARMONIC_SYNTH = 13,
    IFX_PROG_GATED_VERB = 14,
    IFX_PROG_GATED_RES = 15,
    IFX_PROG_PHASER = 16,
    IFX_PROG_SPKR_MATRIX = 17,
    IFX_PROG_FX_V3_RACK = 18,
    IFX_PROG_SDRAM_TEST = 19,
    IFX_PROG_STEREO_DELAY = 20,
    IFX_PROG_DEESSER = 21,
    IFX_PROG_SDRAM_TEST_V2 = 22,
    IFX_PROG_SDRAM_TEST_V3 = 23,
    IFX_PROG_SDRAM_TEST_V4 = 24,
    IFX_PROG_VOCAL_SHIFT = 25,
    IFX_PROG_PITCH_DOUBLER = 26,
    IFX_PROG_ROTATOR = 27,
    IFX_PROG_DYNAMIC_EQ_4 = 28,
    IFX_PROG_MULTI_BC_FOUR = 29,
    IFX_PROG_MULTI_BC_THREE = 30,
    IFX_PROG_TRANSIENT = 31,
    IFX_PROG_OVERDRIVE = 32,
    IFX_PROG_DISTORTION = 33,
    IFX_PROG_BUCKET_BRIGADE = 34,
    IFX_PROG_DELAY = 35,
    IFX_PROG_ECHO = 36,
    IFX_PROG_CHANNEL_MODEL = 37,
    IFX_PROG_TAPE_DELAY = 38,
    IFX_PROG_DIMENSION_CHORUS = 39,
    IFX_PROG_MUTE = 40,
    IFX_NUMBER_OF_PROG_TYPES = 41
};

// FX parameter types 0..236; the number indexes the parameter type table.
enum eIFXDSPParamType : ULONG
{
    IFX_NULL_PARAM = 0,
    IFX_NUMBER_OF_PARAM_TYPES = 237
};

// Tells apart several parameters of one type within a program (left/right, bands, voices).
enum eIFXDSPParamSubType : ULONG
{
    IFX_NO_SPARAM = 0,
    IFX_PITCH_SHIFT_LEFT_SPARAM = 55,
    IFX_PITCH_SHIFT_RIGHT_SPARAM = 56,
    IFX_DEESSER_CH1_SPARAM = 57,
    IFX_DEESSER_CH2_SPARAM = 58
};

// One parameter of a program (16 bytes). Link mode 1: the unit uses mFixedValue
// in place of the parameter's stored value; modes 0 and 2 use the stored value.
struct sIFXCCParameter
{
    ULONG mType;
    ULONG mSubType;
    ULONG mLinkMode;
    ULONG mFixedValue;
};

enum { IFX_PARAMS_PER_TABLE = 24, IFX_MAX_PARAMS = 48, IFX_PROGRAM_NAME_LENGTH = 20, IFX_PARAM_NAME_LENGTH = 12 };

// Everything known about one program without asking the DSP (416 bytes).
struct sIFXDSPProgramDescriptor
{
    ULONG mProgramType;
    char mName[IFX_PROGRAM_NAME_LENGTH];
    ULONG mDSPCode;
    ULONG mParameterProcessor;
    sIFXCCParameter mParameters[IFX_PARAMS_PER_TABLE];
};

// Parameter indexes 24..47 of the few programs that have more than 24 parameters.
struct sIFXDSPSecondParameterTable
{
    ULONG mProgramType;
    sIFXCCParameter mParameters[IFX_PARAMS_PER_TABLE];
};

// Name, raw range and display format of one parameter type (24 bytes).
struct sIFXDSPParamTypeInfo
{
    ULONG mType;
    char mName[IFX_PARAM_NAME_LENGTH];
    UWORD mMinimum;
    UWORD mMaximum;
    ULONG mFormat;
};

static_assert(sizeof(sIFXCCParameter) == 16, "parameter definition is 16 bytes");
static_assert(sizeof(sIFXDSPProgramDescriptor) == 416, "program descriptor is 416 bytes");
static_assert(sizeof(sIFXDSPParamTypeInfo) == 24, "parameter type record is 24 bytes");

// Static knowledge of the FX programs: constant tables and pure functions.
class cFXProgramDefine
{
public:
    enum { NUMBER_OF_ROTARIES = 6 };

    static sIFXDSPProgramDescriptor GetProgramDescriptor(eIFXDSPProgType programType);
    static sIFXDSPSecondParameterTable GetSecondParameterTable(eIFXDSPProgType programType);
    static ULONG GetDSPCode(eIFXDSPProgType programType);
    static ULONG GetParameterProcessor(eIFXDSPProgType programType);

    static sIFXCCParameter GetParameterDefinition(eIFXDSPProgType programType, UWORD index);
    static sIFXDSPParamTypeInfo GetParameterTypeInfo(eIFXDSPParamType parameterType);
    static sIFXDSPParamTypeInfo GetParameterTypeInfoForIndex(eIFXDSPProgType programType, UWORD index);

    static bool IsDeltaParameterType(eIFXDSPParamType parameterType);
    static bool IsDeltaParameterType(const sIFXCCParameter& definition);
    static bool IsDeltaParameter(eIFXDSPProgType programType, UWORD index);

    static bool HasParameter(eIFXDSPProgType programType, eIFXDSPParamType parameterType, eIFXDSPParamSubType subType);
    static UWORD GetParameterIndex(eIFXDSPProgType programType, eIFXDSPParamType parameterType, eIFXDSPParamSubType subType);

    static double UWORDToHalfStepValue(UWORD code);
    static UWORD ClampUWORD(UWORD value, UWORD minimum, UWORD maximum);

    static sIFXCCParameter GetRotaryParameterDefinition(eIFXDSPProgType programType, UBYTE rotary);
};
