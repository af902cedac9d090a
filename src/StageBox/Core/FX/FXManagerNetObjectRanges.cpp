#include "StageBox/Core/FX/FXManagerNetObject.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FXTapUtility.h"
#include "StageBox/Core/FXGlobalTapTempo.h"

#include <algorithm>

// Range and linking rules: values are kept inside their type's range, and the few parameters
// that depend on each other are corrected together.

namespace
{
enum : ULONG
{
    TYPE_LOCK_GLOBAL = 180,
    TYPE_GV_ATTACK = 54,
    TYPE_GV_HOLD = 55,
    TYPE_GV_RELEASE = 56,
    TYPE_FREQ_0 = 126,
    TYPE_FREQ_1 = 127,
    TYPE_FREQ_2 = 128,
    GATED_VERB_TOTAL_MS = 500,
};

// The parameter types of a tap-delay program that the tempo rules tie together.
struct sTapTypes
{
    ULONG mDelay;
    ULONG mFirstSub;
    ULONG mSecondSub;
    ULONG mNote;
    ULONG mMode;
};

bool TapTypes(ULONG program, sTapTypes& types)
{
    if (program == IFX_PROG_BUCKET_BRIGADE)
        types = sTapTypes{202, 87, 88, 210, 211};
    else if (program == IFX_PROG_DELAY)
        types = sTapTypes{215, 89, 90, 224, 225};
    else
        return false;
    return true;
}

int Step(UWORD value)
{
    return static_cast<SWORD>(static_cast<UWORD>(value - 0x8000)) / 16;
}

UWORD StepValue(int step)
{
    return static_cast<UWORD>(0x8000 + 16 * step);
}

// The longest note whose delay fits the longest delay at that tempo.
int LongestNote(UWORD bpm)
{
    if (bpm < 30)
        return 7;
    if (bpm <= 33)
        return 8;
    if (bpm <= 44)
        return 9;
    if (bpm <= 59)
        return 10;
    if (bpm <= 66)
        return 11;
    if (bpm <= 88)
        return 12;
    if (bpm <= 133)
        return 13;
    return 14;
}

constexpr double kUpper = 2.414;
constexpr double kLower = 0.414;
} // namespace

int cFXManagerNetObject::FindIndex(ULONG type, ULONG subType) const
{
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
    {
        const sIFXCCParameter definition = Definition(*mProgramType, i);
        if (definition.mType == type && definition.mSubType == subType)
            return i;
    }
    return -1;
}

// Stores a frequency as its code when the code moves, and tells every subscriber.
void cFXManagerNetObject::StoreFrequency(UBYTE index, double hertz)
{
    const sIFXDSPParamTypeInfo info = TypeInfo(*mProgramType, index);
    const long code = std::min<long>(std::max<long>(FrequencyToUWORD(hertz), info.mMinimum), info.mMaximum);
    if (static_cast<UWORD>(code) == mParameterValues[index])
        return;
    StoreValue(index, static_cast<UWORD>(code));
    SendParameterRangeAndValue(index);
}

bool cFXManagerNetObject::ForceParameterIntoRange(UBYTE index)
{
    if (index >= NUMBER_OF_VALUES)
        return false;
    const UWORD clamped = ClampToRange(*mProgramType, index, mParameterValues[index]);
    const bool moved = clamped != mParameterValues[index];
    if (moved)
        StoreValue(index, clamped);

    const ULONG type = Definition(*mProgramType, index).mType;
    switch (*mProgramType)
    {
    case IFX_PROG_GATED_VERB:
        if (type == TYPE_GV_ATTACK || type == TYPE_GV_HOLD || type == TYPE_GV_RELEASE)
            return ForceGatedVerbTimes(index, moved);
        break;
    case IFX_PROG_MULTI_BC_FOUR:
    case IFX_PROG_MULTI_BC_THREE:
        if (type == TYPE_FREQ_0 || type == TYPE_FREQ_1 || type == TYPE_FREQ_2)
            return ForceCrossovers(index, moved);
        break;
    case IFX_PROG_BUCKET_BRIGADE:
    case IFX_PROG_DELAY: return ForceTapNotes(index, moved);
    default: break;
    }
    return moved;
}

bool cFXManagerNetObject::ForceGatedVerbTimes(UBYTE index, bool moved)
{
    const int attackIndex = FindIndex(TYPE_GV_ATTACK, 0);
    const int holdIndex = FindIndex(TYPE_GV_HOLD, 0);
    const int releaseIndex = FindIndex(TYPE_GV_RELEASE, 0);
    auto stepAt = [this](int i) { return i >= 0 ? Step(mParameterValues[i]) : 0; };
    const int changed = Step(mParameterValues[index]);
    const int excess = stepAt(attackIndex) + stepAt(holdIndex) + stepAt(releaseIndex) - GATED_VERB_TOTAL_MS;
    if (changed < excess)
    {
        StoreValue(index, StepValue(0));
        LogWarning(JX_HERE, "%s exceeding Gated Verb Total", TypeInfo(*mProgramType, index).mName);
        LogWarning(JX_HERE, "(Atk=%d Hld=%d Rel=%d ) time of 500ms. Release and hold may have been truncated",
                   stepAt(attackIndex), stepAt(holdIndex), stepAt(releaseIndex));
        return true;
    }
    if (excess > 0)
    {
        StoreValue(index, StepValue(changed - excess));
        return true;
    }
    return moved;
}

bool cFXManagerNetObject::ForceCrossovers(UBYTE index, bool moved)
{
    const int f0 = FindIndex(TYPE_FREQ_0, 0);
    const int f1 = FindIndex(TYPE_FREQ_1, 0);
    const int f2 = FindIndex(TYPE_FREQ_2, 0);
    auto hz = [this](int i) { return UWORDToFrequency(mParameterValues[i]); };
    auto minimumHz = [this](int i) {
        return UWORDToFrequency(TypeInfo(*mProgramType, static_cast<UBYTE>(i)).mMinimum);
    };
    auto maximumHz = [this](int i) {
        return UWORDToFrequency(TypeInfo(*mProgramType, static_cast<UBYTE>(i)).mMaximum);
    };

    const UWORD before = mParameterValues[index];
    const double v = UWORDToFrequency(before);
    double result = v;
    if (index == f1)
    {
        if (f0 >= 0 && hz(f0) > kLower * v)
        {
            const double f0New = std::max(minimumHz(f0), kLower * v);
            StoreFrequency(static_cast<UBYTE>(f0), f0New);
            result = std::max(v, kUpper * f0New);
        }
        else if (f2 >= 0 && hz(f2) < kUpper * v)
        {
            const double f2New = std::min(maximumHz(f2), kUpper * v);
            StoreFrequency(static_cast<UBYTE>(f2), f2New);
            result = std::min(v, kLower * f2New);
        }
    }
    else if (index == f2)
    {
        if (f1 >= 0 && hz(f1) > kLower * v)
        {
            double f1New = std::max(minimumHz(f1), kLower * v);
            if (f0 >= 0 && hz(f0) > kLower * f1New)
            {
                const double f0New = std::max(minimumHz(f0), kLower * f1New);
                StoreFrequency(static_cast<UBYTE>(f0), f0New);
                f1New = std::max(f1New, kUpper * f0New);
            }
            StoreFrequency(static_cast<UBYTE>(f1), f1New);
            result = std::max(v, kUpper * f1New);
        }
    }
    else if (index == f0 && f1 >= 0)
    {
        if (hz(f1) < kUpper * v)
        {
            double f1New = std::min(maximumHz(f1), kUpper * v);
            if (f2 >= 0 && hz(f2) < kUpper * f1New)
            {
                const double f2New = std::min(maximumHz(f2), kUpper * f1New);
                StoreFrequency(static_cast<UBYTE>(f2), f2New);
                f1New = std::min(f1New, kLower * f2New);
            }
            StoreFrequency(static_cast<UBYTE>(f1), f1New);
            result = std::min(v, kLower * f1New);
        }
    }
    if (result != v)
    {
        const sIFXDSPParamTypeInfo info = TypeInfo(*mProgramType, index);
        const long code = std::min<long>(std::max<long>(FrequencyToUWORD(result), info.mMinimum), info.mMaximum);
        if (static_cast<UWORD>(code) != before)
        {
            StoreValue(index, static_cast<UWORD>(code));
            return true;
        }
    }
    return moved;
}

bool cFXManagerNetObject::ForceTapNotes(UBYTE index, bool moved)
{
    sTapTypes types;
    if (!TapTypes(*mProgramType, types))
        return moved;
    const sIFXCCParameter definition = Definition(*mProgramType, index);
    const int firstDelay = FindIndex(types.mDelay, types.mFirstSub);
    const int notes[2] = {FindIndex(types.mNote, types.mFirstSub), FindIndex(types.mNote, types.mSecondSub)};
    auto longest = [&]() {
        const UWORD ms = firstDelay >= 0 ? mParameterValues[firstDelay] : 0;
        return LongestNote(cFXTapUtility::MsToBPM(ms));
    };

    if (definition.mType == types.mNote)
    {
        const int limit = longest();
        if (limit < Step(mParameterValues[index]))
        {
            StoreValue(index, StepValue(limit));
            return true;
        }
        return moved;
    }
    if (definition.mType == types.mMode)
    {
        if (Step(mParameterValues[index]) == 0)
            for (int note : notes)
                if (note >= 0 && mParameterValues[note] != StepValue(cFXTapUtility::FX_TAP_NOTE_QUARTER))
                {
                    StoreValue(static_cast<UBYTE>(note), StepValue(cFXTapUtility::FX_TAP_NOTE_QUARTER));
                    SendParameterRangeAndValue(static_cast<UBYTE>(note));
                }
        return moved;
    }
    if (definition.mType == types.mDelay && definition.mSubType == types.mFirstSub)
    {
        const int limit = longest();
        for (int note : notes)
            if (note >= 0 && Step(mParameterValues[note]) > limit)
            {
                StoreValue(static_cast<UBYTE>(note), StepValue(limit));
                SendParameterRangeAndValue(static_cast<UBYTE>(note));
            }
    }
    return moved;
}

void cFXManagerNetObject::FollowGlobalTapTempo(ULONG programType)
{
    const UWORD tap = mTapTempo != nullptr ? mTapTempo->GetGlobalTapTime() : mGlobalTapTime;
    const bool tapMoved = tap != mGlobalTapTime;
    mGlobalTapTime = tap;

    sTapTypes types;
    if (!TapTypes(programType, types))
        return;
    auto indexOf = [programType](ULONG type, ULONG subType) {
        for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
        {
            const sIFXCCParameter definition = Definition(programType, i);
            if (definition.mType == type && definition.mSubType == subType)
                return static_cast<int>(i);
        }
        return -1;
    };
    const int lock = indexOf(TYPE_LOCK_GLOBAL, 0);
    if (lock < 0 || Step(mParameterValues[lock]) == 0 || !(mParameterChanged[lock] || tapMoved))
        return;

    const int delays[2] = {indexOf(types.mDelay, types.mFirstSub), indexOf(types.mDelay, types.mSecondSub)};
    for (int d = 0; d < 2; ++d)
    {
        const int index = delays[d];
        if (index < 0)
            continue;
        const UWORD value = ClampToRange(programType, static_cast<UBYTE>(index), tap);
        if (value == mParameterValues[index])
            continue;
        StoreValue(static_cast<UBYTE>(index), value);
        if (d == 0)
            ForceParameterIntoRange(static_cast<UBYTE>(index));
        SendValueToAll(static_cast<UBYTE>(index));
    }
}
