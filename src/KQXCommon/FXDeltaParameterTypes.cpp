#include "KQXCommon/FXProgramTables.h"

const ULONG kFXDeltaParamTypes[] = {71, 72, 73, 74, 90, 182, 183, 184, 202, 215};

const unsigned kFXDeltaParamTypeCount = sizeof(kFXDeltaParamTypes) / sizeof(kFXDeltaParamTypes[0]);
