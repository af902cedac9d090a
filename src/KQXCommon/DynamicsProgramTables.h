#pragma once

#include "KQXCommon/DynamicsProgramDefines.h"

// The constant tables behind cDynamicsProgramDefines, one per source file.

// Indexed by parameter type.
extern const sBrenixParamTypeInfo kBrenixParamTypeTable[BRENIX_NUMBER_OF_PARAM_TYPES];

// Indexed by parameter point.
extern const eBrenixParamType kBrenixParamPointTypes[BRENIX_NUMBER_OF_PARAM_POINTS];

// Defaults by parameter point, for dynamics type 0 and type 1.
struct sBrenixDefaultValue
{
    UWORD mType0;
    UWORD mType1;
};
extern const sBrenixDefaultValue kBrenixDefaultValues[BRENIX_NUMBER_OF_PARAM_POINTS];
