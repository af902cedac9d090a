#include "StageBox/Core/Processing/PreampModel.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/Processing/CoefficientWords.h"
#include "StageBox/Core/Processing/PreampModelDriver.h"

#include <algorithm>
#include <cmath>

namespace
{
// A waveshaper: the weights of the Chebyshev polynomials T1 to T4 and a scale of the linear term.
struct sShaper
{
    double mH1;
    double mH2;
    double mH3;
    double mH4;
    double mScale;
};

constexpr sShaper kFlat = {0.999999, 0, 0, 0, 0.5};
constexpr sShaper kStage2Recipes[3] = {
    {-0.999999, 0, 0, 0, 0.999999},
    {0.2, -0.5, 0.8, -0.8, 0.37},
    {0.4, 0.2, 0.9, 0.05, 0.45},
};

// Stage 1: recipe A (valve type not 0) and recipe B; their scale follows the harmonic gain.
sShaper Stage1Recipe(bool recipeA, UWORD harmonic)
{
    const int offset = recipeA ? 256 : 512;
    const SWORD numerator = static_cast<SWORD>(-(UWORDToSWORD(harmonic) + offset));
    const double scale = std::pow(10.0, numerator / 5120.0);
    if (recipeA)
        return {0.4, 0.2, 0.9, 0.05, scale};
    return {0.2, -0.5, 0.8, -0.8, scale};
}

// Clip limits (negative N, positive M) by bias or drive step.
struct sClip
{
    double mN;
    double mM;
};
constexpr int kSteps = cPreampModel::MAXIMUM_BIAS + 1;
typedef sClip tClipTable[kSteps];

// Single-stage type 5.
constexpr tClipTable kT0 = {
    {-0.042, 0.07},  {-0.04, 0.065},  {-0.038, 0.06},  {-0.036, 0.055}, {-0.034, 0.05},  {-0.032, 0.045},
    {-0.03, 0.042},  {-0.028, 0.039}, {-0.026, 0.036}, {-0.024, 0.033}, {-0.022, 0.03},  {-0.02, 0.031},
    {-0.018, 0.029}, {-0.016, 0.027}, {-0.014, 0.025}, {-0.012, 0.023}, {-0.011, 0.021}, {-0.01, 0.018},
    {-0.009, 0.016}, {-0.008, 0.014}, {-0.007, 0.012}, {-0.006, 0.01},  {-0.005, 0.008},
};
// Single-stage types 2 to 4, by drive.
constexpr tClipTable kT1 = {
    {-0.7, 0.7},     {-0.6, 0.6},   {-0.5, 0.5},     {-0.45, 0.45},  {-0.4, 0.4},     {-0.35, 0.35},
    {-0.3, 0.3},     {-0.25, 0.25}, {-0.225, 0.225}, {-0.2, 0.2},    {-0.18, 0.18},   {-0.17, 0.165},
    {-0.165, 0.15},  {-0.16, 0.14}, {-0.155, 0.13},  {-0.15, 0.12},  {-0.145, 0.11},  {-0.14, 0.1},
    {-0.135, 0.095}, {-0.13, 0.09}, {-0.125, 0.085}, {-0.12, 0.08},  {-0.115, 0.075},
};
// Stage 2 valve type 0.
constexpr tClipTable kT2 = {
    {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9},
    {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9},
    {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9}, {-0.9, 0.9},
};
// Stage 2 valve type 2, drive off.
constexpr tClipTable kT3 = {
    {-0.25, 0.25},   {-0.2, 0.2},   {-0.18, 0.18}, {-0.15, 0.15},   {-0.14, 0.14},   {-0.13, 0.13},
    {-0.12, 0.12},   {-0.115, 0.115}, {-0.11, 0.11}, {-0.105, 0.105}, {-0.1, 0.1},    {-0.095, 0.095},
    {-0.09, 0.09},   {-0.085, 0.085}, {-0.08, 0.08}, {-0.075, 0.075}, {-0.07, 0.07},  {-0.065, 0.065},
    {-0.06, 0.06},   {-0.055, 0.055}, {-0.05, 0.05}, {-0.045, 0.045}, {-0.04, 0.04},
};
// Stage 2 valve type 1, drive off.
constexpr tClipTable kT4 = {
    {-0.25, 0.25},  {-0.2, 0.25},   {-0.18, 0.25}, {-0.15, 0.25},  {-0.14, 0.25},  {-0.13, 0.25},
    {-0.12, 0.25},  {-0.115, 0.25}, {-0.11, 0.25}, {-0.105, 0.25}, {-0.1, 0.25},   {-0.095, 0.25},
    {-0.09, 0.24},  {-0.085, 0.23}, {-0.08, 0.22}, {-0.075, 0.21}, {-0.07, 0.2},   {-0.065, 0.2},
    {-0.06, 0.2},   {-0.055, 0.2},  {-0.05, 0.2},  {-0.045, 0.1},  {-0.04, 0.15},
};
// Stage 2 valve type 2, drive on.
constexpr tClipTable kT5 = {
    {-0.25, 0.25},   {-0.23, 0.23},   {-0.2, 0.2},   {-0.15, 0.15}, {-0.13, 0.13},   {-0.12, 0.12},
    {-0.11, 0.11},   {-0.1, 0.1},     {-0.09, 0.09}, {-0.08, 0.08}, {-0.07, 0.07},   {-0.06, 0.06},
    {-0.05, 0.05},   {-0.045, 0.045}, {-0.04, 0.04}, {-0.035, 0.035}, {-0.03, 0.03}, {-0.025, 0.025},
    {-0.02, 0.02},   {-0.01, 0.01},   {-0.009, 0.009}, {-0.008, 0.008}, {-0.005, 0.005},
};
// Stage 2 valve type 1, drive on.
constexpr tClipTable kT6 = {
    {-0.25, 0.25},  {-0.2, 0.25},   {-0.15, 0.25},  {-0.13, 0.25},  {-0.11, 0.25},  {-0.1, 0.25},
    {-0.09, 0.25},  {-0.08, 0.25},  {-0.07, 0.25},  {-0.065, 0.25}, {-0.06, 0.25},  {-0.055, 0.25},
    {-0.05, 0.24},  {-0.045, 0.23}, {-0.04, 0.22},  {-0.035, 0.21}, {-0.03, 0.2},   {-0.025, 0.18},
    {-0.02, 0.15},  {-0.015, 0.12}, {-0.01, 0.1},   {-0.009, 0.09}, {-0.008, 0.08},
};

constexpr UWORD kDefaults[cPreampModel::NUMBER_OF_PARAMETERS] = {0, 0, 0, 0x8000, 0, 0, 0, 0x8000, 0x7A00, 0x8000, 0};
constexpr GAIN kStage1Boost = 2304; // +9 dB
constexpr UWORD kHarmonicFloor = 0x7700;
constexpr UWORD kDualStageHarmonic = 0x7AE8;
constexpr UWORD kSingleStageDefaultDrive = 128;
constexpr UWORD kZeroDB = 0x8000;

SLONG Q28(GAIN gain)
{
    return cCoeffLookup::GetCoeffQ28(gain, 0, 0);
}

SLONG ClipWord(double value)
{
    return TruncateToSLONG(value * 268435456.0);
}

void ShaperWords(const sShaper& s, SLONG words[4])
{
    words[0] = TruncateToSLONG((s.mH1 - 3 * s.mH3) * s.mScale * 268435456.0);
    words[1] = TruncateToSLONG((2 * s.mH2 - 8 * s.mH4) * 268435456.0);
    words[2] = TruncateToSLONG(4 * s.mH3 * 268435456.0);
    words[3] = TruncateToSLONG(8 * s.mH4 * 268435456.0);
}

// The single-stage model's harmonic: from the floor up with the drive, at most top.
UWORD RisingHarmonic(double drive, int span, UWORD top)
{
    if (drive <= 0)
        return kHarmonicFloor;
    if (drive >= 1)
        return top;
    return static_cast<UWORD>(std::min<int>(kHarmonicFloor + static_cast<int>(std::trunc(drive * span)), top));
}
} // namespace

bool cPreampModel::IsWordParameter(int index)
{
    return index == 3 || index >= 6;
}

cPreampModel::cPreampModel(cPreampModelDriver* driver, const char* name, cNonVolatileStorageManager* storage)
    : cProcessingStore<cNetObject>(true, name, NUMBER_OF_PARAMETERS), mDriver(driver), mBlock(storage, name)
{
    for (int i = 0; i < NUMBER_OF_PARAMETERS; ++i)
        mValues[i] = IsWordParameter(i) ? static_cast<void*>(mBlock.Take<UWORD>()) : mBlock.Take<UBYTE>();
    mBlock.Close();
    if (mBlock.Validate(START_GUARD, END_GUARD))
        UpdatePreampModel();
    else
    {
        mSceneSafe = 0;
        LoadDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
}

cPreampModel::~cPreampModel()
{
    UnregisterNetworkObject();
}

UWORD cPreampModel::Value(int index) const
{
    if (IsWordParameter(index))
        return *static_cast<const UWORD*>(mValues[index]);
    return *static_cast<const UBYTE*>(mValues[index]);
}

void cPreampModel::Store(int index, UWORD value)
{
    if (IsWordParameter(index))
        *static_cast<UWORD*>(mValues[index]) = value;
    else
        *static_cast<UBYTE*>(mValues[index]) = static_cast<UBYTE>(value);
}

void cPreampModel::InformValue(int index)
{
    const UWORD method = static_cast<UWORD>(PARAMETER_BASE + index);
    if (IsWordParameter(index))
        InformUWORD(method, Value(index));
    else
        InformUBYTE(method, static_cast<UBYTE>(Value(index)));
}

void cPreampModel::InformAll()
{
    for (int index : {0, 1, 2, 4, 5, 3, 6, 7, 8, 9, 10})
        InformValue(index);
}

bool cPreampModel::CheckBias(UWORD bias)
{
    if (bias <= MAXIMUM_BIAS)
        return true;
    LogError(JX_HERE, "%s: stage 2 bias %d beyond the clip tables, kept at %d", mObjectName ? mObjectName : "", bias,
             Value(P_STAGE_2_BIAS - PARAMETER_BASE));
    InformValue(P_STAGE_2_BIAS - PARAMETER_BASE);
    return false;
}

bool cPreampModel::ParameterMessage(cJXNetMessage& message)
{
    const int index = message.mMethod - PARAMETER_BASE;
    if (message.mMethod < PARAMETER_BASE || index >= NUMBER_OF_PARAMETERS)
        return false;
    const bool word = IsWordParameter(index);
    if (!HasPayload(JX_HERE, mObjectName, message, word ? 2 : 1))
        return true;
    const UWORD value = word ? message.GetUWORD(0) : message.GetUBYTE(0);
    if (message.mMethod == P_STAGE_2_BIAS && !CheckBias(value))
        return true;
    Store(index, value);
    MarkChanged();
    UpdatePreampModel();
    PassOn(message);
    return true;
}

void cPreampModel::LoadDefaults()
{
    for (int i = 0; i < NUMBER_OF_PARAMETERS; ++i)
        Store(i, kDefaults[i]);
    InformAll();
    UpdatePreampModel();
}

void cPreampModel::LoadDefaultsByCurrentType()
{
    const UBYTE type = static_cast<UBYTE>(Value(0));
    if (type > MODEL_SINGLE_STAGE)
    {
        LogError(JX_HERE, "Unhandled PreampModel Type: %d", type);
        LoadDefaults();
        return;
    }
    for (int i = 1; i < NUMBER_OF_PARAMETERS; ++i)
        Store(i, kDefaults[i]);
    if (type != MODEL_OFF)
        Store(P_HARMONIC - PARAMETER_BASE, kDualStageHarmonic);
    if (type == MODEL_SINGLE_STAGE)
        Store(P_SINGLE_STAGE_DRIVE - PARAMETER_BASE, kSingleStageDefaultDrive);
    InformAll();
    UpdatePreampModel();
}

void cPreampModel::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE version = message.GetUBYTE(0);
    if (version != 1 && version != 2)
    {
        LogError(JX_HERE, "Mismatched version numbers: %d", version);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, version == 2 ? 18 : 14))
        return;
    UWORD values[NUMBER_OF_PARAMETERS];
    UWORD offset = 1;
    for (int i = 0; i < NUMBER_OF_PARAMETERS; ++i)
    {
        if (version == 1 && i >= 9)
            values[i] = kDefaults[i];
        else if (IsWordParameter(i))
        {
            values[i] = message.GetUWORD(offset);
            offset += 2;
        }
        else
            values[i] = message.GetUBYTE(offset++);
    }
    const int bias = P_STAGE_2_BIAS - PARAMETER_BASE;
    const bool biasRefused = !CheckBias(values[bias]);
    if (biasRefused)
        values[bias] = Value(bias);
    bool changed = false;
    for (int i = 0; i < NUMBER_OF_PARAMETERS; ++i)
    {
        if (values[i] == Value(i))
            continue;
        Store(i, values[i]);
        changed = true;
    }
    if (changed)
    {
        InformAll();
        UpdatePreampModel();
    }
    MarkChanged();
}

void cPreampModel::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(18);
    status.SetUBYTE(STATUS_VERSION, 0);
    UWORD offset = 1;
    for (int i = 0; i < NUMBER_OF_PARAMETERS; ++i)
    {
        if (IsWordParameter(i))
        {
            status.SetUWORD(Value(i), offset);
            offset += 2;
        }
        else
            status.SetUBYTE(static_cast<UBYTE>(Value(i)), offset++);
    }
}

void cPreampModel::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const int index = sourceMethod - PARAMETER_BASE;
    if (sourceMethod < PARAMETER_BASE || index >= NUMBER_OF_PARAMETERS)
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    else if (IsWordParameter(index))
        SendReplyUWORD(connectionId, handle, destinationMethod, Value(index));
    else
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(Value(index)));
}

void cPreampModel::UpdatePreampModel()
{
    // Off, or a model that is not in: dry signal only, flat shapers, wide limits.
    sShaper stage1 = kFlat;
    sShaper stage2 = kFlat;
    GAIN stage1Gain = 0;
    GAIN inputGain = 0;
    GAIN gridGain = 0;
    sClip clip = {-0.9, 0.9};
    SLONG dry = Q28(0);
    SLONG output = 0;

    const UBYTE type = static_cast<UBYTE>(Value(0));
    const bool in = Value(1) != 0;
    if (type > MODEL_SINGLE_STAGE)
        LogError(JX_HERE, "Unhandled Mode: %d", type);
    else if (type != MODEL_OFF && in)
    {
        UBYTE p = 0;
        UBYTE q = 0;
        bool o = false;
        UWORD u = 0;
        UWORD r = kZeroDB;
        UWORD grid = kZeroDB;
        bool recipesFixed = false; // single-stage types 2 to 4 set both stages themselves
        bool singleStageDrive = false; // single-stage type 5 clips from T0
        if (type == MODEL_DUAL_STAGE)
        {
            p = static_cast<UBYTE>(Value(2));
            r = Value(3);
            q = static_cast<UBYTE>(Value(4));
            o = Value(5) != 0;
            u = Value(6);
            grid = Value(7);
        }
        else
        {
            const double d = Value(10) / 256.0;
            const int k = (static_cast<int>(Value(9)) - 0x8000) / 16;
            const int z = d <= 0 ? 0 : d < 1 ? std::min(static_cast<int>(std::trunc(d * 23)), 22) : 22;
            if (k <= 0)
            {
                r = RisingHarmonic(d, 3585, 0x8500);
                p = 1;
                q = 2;
            }
            else if (k == 1)
                r = RisingHarmonic(d, 2817, 0x8200);
            else if (k <= 4)
            {
                r = RisingHarmonic(d, 3585, 0x8500);
                stage1 = Stage1Recipe(true, r);
                stage1Gain = kStage1Boost;
                stage2 = kStage2Recipes[k == 2 ? 0 : k == 3 ? 2 : 1];
                clip = kT1[z];
                recipesFixed = true;
            }
            else
            {
                r = 0x8500;
                p = 1;
                q = 2;
                o = true;
                u = static_cast<UWORD>(z);
                grid = 0x8200;
                singleStageDrive = true;
            }
        }
        dry = 0;
        output = Q28(UWORDToSWORD(Value(8)));
        inputGain = UWORDToSWORD(r);
        gridGain = UWORDToSWORD(grid);
        if (!recipesFixed)
        {
            stage1 = Stage1Recipe(p != 0, r);
            stage1Gain = p != 0 ? kStage1Boost : 0;
            const UWORD step = std::min<UWORD>(u, MAXIMUM_BIAS);
            switch (q)
            {
            case 0:
                stage2 = kStage2Recipes[0];
                clip = singleStageDrive ? kT0[step] : kT2[step];
                break;
            case 1:
                stage2 = kStage2Recipes[1];
                clip = singleStageDrive ? kT0[step] : o ? kT6[step] : kT4[step];
                break;
            case 2:
                stage2 = kStage2Recipes[2];
                clip = singleStageDrive ? kT0[step] : o ? kT5[step] : kT3[step];
                break;
            default:
                break;
            }
        }
    }

    if (mDriver == nullptr)
        return;
    SLONG words[4];
    ShaperWords(stage1, words);
    for (int i = 0; i < 4; ++i)
        mDriver->WriteWord(WORD_STAGE_1 + i, words[i]);
    ShaperWords(stage2, words);
    for (int i = 0; i < 4; ++i)
        mDriver->WriteWord(WORD_STAGE_2 + i, words[i]);
    mDriver->WriteWord(WORD_STAGE_1_GAIN, Q28(stage1Gain));
    mDriver->WriteWord(WORD_UNITY, Q28(0));
    mDriver->WriteWord(WORD_INPUT_GAIN, Q28(inputGain));
    mDriver->WriteWord(WORD_POSITIVE_CLIP, ClipWord(clip.mM));
    mDriver->WriteWord(WORD_NEGATIVE_CLIP, ClipWord(clip.mN));
    mDriver->WriteWord(WORD_GRID_GAIN, Q28(gridGain));
    mDriver->WriteWord(WORD_DRY_GAIN, dry);
    mDriver->WriteWord(WORD_OUTPUT_GAIN, output);
}
