#include "KQXCommon/FXProgramDefine.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FXProgramTables.h"

#include <cstring>

namespace
{
// A program or parameter type from a message or a stored show may be anything:
// check it against the table before indexing.
bool IsKnownProgramType(eIFXDSPProgType programType)
{
    if (static_cast<ULONG>(programType) < IFX_NUMBER_OF_PROG_TYPES)
        return true;
    LogError(JX_HERE, "Unknown FX program type %u", static_cast<unsigned>(programType));
    return false;
}

bool IsKnownParameterType(eIFXDSPParamType parameterType)
{
    if (static_cast<ULONG>(parameterType) < IFX_NUMBER_OF_PARAM_TYPES)
        return true;
    LogError(JX_HERE, "Unknown FX parameter type %u", static_cast<unsigned>(parameterType));
    return false;
}

const sIFXDSPSecondParameterTable* FindSecondTable(eIFXDSPProgType programType)
{
    for (unsigned i = 0; i < kFXSecondParameterTableCount; ++i)
        if (kFXSecondParameterTable[i].mProgramType == static_cast<ULONG>(programType))
            return &kFXSecondParameterTable[i];
    return nullptr;
}
} // namespace

sIFXDSPProgramDescriptor cFXProgramDefine::GetProgramDescriptor(eIFXDSPProgType programType)
{
    sIFXDSPProgramDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof(descriptor));
    if (IsKnownProgramType(programType))
        descriptor = kFXProgramTable[programType];
    return descriptor;
}

sIFXDSPSecondParameterTable cFXProgramDefine::GetSecondParameterTable(eIFXDSPProgType programType)
{
    sIFXDSPSecondParameterTable table;
    std::memset(&table, 0, sizeof(table));
    if (!IsKnownProgramType(programType))
        return table;
    if (const sIFXDSPSecondParameterTable* found = FindSecondTable(programType))
        table = *found;
    return table;
}

ULONG cFXProgramDefine::GetDSPCode(eIFXDSPProgType programType)
{
    return IsKnownProgramType(programType) ? kFXProgramTable[programType].mDSPCode : 0;
}

ULONG cFXProgramDefine::GetParameterProcessor(eIFXDSPProgType programType)
{
    return IsKnownProgramType(programType) ? kFXProgramTable[programType].mParameterProcessor : 0;
}

sIFXCCParameter cFXProgramDefine::GetParameterDefinition(eIFXDSPProgType programType, UWORD index)
{
    sIFXCCParameter definition = {0, 0, 0, 0};
    if (index >= IFX_MAX_PARAMS || !IsKnownProgramType(programType))
        return definition;
    if (index < IFX_PARAMS_PER_TABLE)
        return kFXProgramTable[programType].mParameters[index];
    if (const sIFXDSPSecondParameterTable* second = FindSecondTable(programType))
        definition = second->mParameters[index - IFX_PARAMS_PER_TABLE];
    return definition;
}

sIFXDSPParamTypeInfo cFXProgramDefine::GetParameterTypeInfo(eIFXDSPParamType parameterType)
{
    if (IsKnownParameterType(parameterType))
        return kFXParamTypeTable[parameterType];
    return kFXParamTypeTable[IFX_NULL_PARAM];
}

sIFXDSPParamTypeInfo cFXProgramDefine::GetParameterTypeInfoForIndex(eIFXDSPProgType programType, UWORD index)
{
    return GetParameterTypeInfo(static_cast<eIFXDSPParamType>(GetParameterDefinition(programType, index).mType));
}

bool cFXProgramDefine::IsDeltaParameterType(eIFXDSPParamType parameterType)
{
    for (unsigned i = 0; i < kFXDeltaParamTypeCount; ++i)
        if (kFXDeltaParamTypes[i] == static_cast<ULONG>(parameterType))
            return true;
    return false;
}

bool cFXProgramDefine::IsDeltaParameterType(const sIFXCCParameter& definition)
{
    return IsDeltaParameterType(static_cast<eIFXDSPParamType>(definition.mType));
}

bool cFXProgramDefine::IsDeltaParameter(eIFXDSPProgType programType, UWORD index)
{
    return IsDeltaParameterType(GetParameterDefinition(programType, index));
}

namespace
{
// First index 0..47 with that type and sub type, or -1.
int FindParameterIndex(eIFXDSPProgType programType, eIFXDSPParamType parameterType, eIFXDSPParamSubType subType)
{
    if (!IsKnownProgramType(programType))
        return -1;
    for (UWORD i = 0; i < IFX_MAX_PARAMS; ++i)
    {
        sIFXCCParameter definition = cFXProgramDefine::GetParameterDefinition(programType, i);
        if (definition.mType == static_cast<ULONG>(parameterType) && definition.mSubType == static_cast<ULONG>(subType))
            return i;
    }
    return -1;
}
} // namespace

bool cFXProgramDefine::HasParameter(eIFXDSPProgType programType, eIFXDSPParamType parameterType, eIFXDSPParamSubType subType)
{
    return FindParameterIndex(programType, parameterType, subType) >= 0;
}

UWORD cFXProgramDefine::GetParameterIndex(eIFXDSPProgType programType, eIFXDSPParamType parameterType, eIFXDSPParamSubType subType)
{
    int index = FindParameterIndex(programType, parameterType, subType);
    if (index >= 0)
        return static_cast<UWORD>(index);
    const char* name = static_cast<ULONG>(parameterType) < IFX_NUMBER_OF_PARAM_TYPES ? kFXParamTypeTable[parameterType].mName : "";
    LogError(JX_HERE, "IFX GetParameterIndex(...) ParameterType %d: %s, SubType 0x%X not matched",
             static_cast<int>(parameterType), name, static_cast<unsigned>(subType));
    return 0;
}

double cFXProgramDefine::UWORDToHalfStepValue(UWORD code)
{
    // Sixteen codes per half step; truncate toward zero, then halve exactly.
    int steps = (static_cast<int>(code) - 0x8000) / 16;
    return steps / 2.0;
}

UWORD cFXProgramDefine::ClampUWORD(UWORD value, UWORD minimum, UWORD maximum)
{
    if (value > maximum)
        return maximum;
    if (value < minimum)
        return minimum;
    return value;
}

sIFXCCParameter cFXProgramDefine::GetRotaryParameterDefinition(eIFXDSPProgType programType, UBYTE rotary)
{
    const sIFXCCParameter empty = {0, 0, 1, 0};
    if (rotary >= NUMBER_OF_ROTARIES)
        return empty;
    for (unsigned i = 0; i < kFXRotaryMapCount; ++i)
    {
        if (kFXRotaryMap[i].mProgramType != static_cast<ULONG>(programType))
            continue;
        SBYTE index = kFXRotaryMap[i].mParameterIndex[rotary];
        if (index < 0)
            return empty;
        return GetParameterDefinition(programType, static_cast<UWORD>(index));
    }
    return empty;
}
