#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/ApplicationStates.h"

#include <string>

// What a state slot does with a requested state, given the current one.
enum eStateFilterResult
{
    SFR_APPLY,
    SFR_IGNORE,
    SFR_UNHANDLED_NEW,     // the requested state is unknown
    SFR_UNHANDLED_CURRENT, // the current state is unknown: nothing can be applied
};

eStateFilterResult FilterSurfaceApplicationState(int current, int requested);
eStateFilterResult FilterTouchscreenApplicationState(int current, int requested);

// The values of a discovered unit that the failure texts quote.
struct sUnitFailureDetails
{
    int mHardwareFailure = 0;
    UBYTE mMajorVersion = 0;
    UBYTE mMinorVersion = 0;
    bool mBeta = false;
    int mUnitType = 0;
};

// The error line for a connection-failed reason; the surface's details serve reasons 2 to 4,
// the rack's 6 to 8.
std::string ConnectionFailedText(int subType, const sUnitFailureDetails& surface, const sUnitFailureDetails& rack);

// The touch-screen reason for a failure the surface reports about its rack; false for a
// reason that has no counterpart.
bool MapSurfaceFailedSubType(int surfaceSubType, eTouchScreenConnectionFailedSubTypes& mapped);
