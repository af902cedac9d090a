#include "KQXEditor/ApplicationStateFilter.h"

#include <cstdio>

namespace
{
constexpr int kLastState = 7;

// Whether the table row of the current state contains the requested state.
bool InRange(int value, int first, int last)
{
    return value >= first && value <= last;
}
} // namespace

eStateFilterResult FilterSurfaceApplicationState(int current, int requested)
{
    if (current < 0 || current > kLastState)
        return SFR_UNHANDLED_CURRENT;
    if (requested < 0 || requested > kLastState)
        return SFR_UNHANDLED_NEW;
    bool apply = false;
    switch (current)
    {
    case SAS_INITIALISING:
        apply = InRange(requested, 1, 3) || requested == SAS_SAFE_SHUTDOWN;
        break;
    case SAS_CONNECTING_TO_STAGEBOX:
        apply = InRange(requested, 3, 7);
        break;
    case SAS_SAFE_SHUTDOWN:
        apply = false;
        break;
    default: // 2 to 6: only lost comms and a safe shutdown move on
        apply = InRange(requested, 6, 7);
        break;
    }
    return apply ? SFR_APPLY : SFR_IGNORE;
}

eStateFilterResult FilterTouchscreenApplicationState(int current, int requested)
{
    if (current < 0 || current > kLastState)
        return SFR_UNHANDLED_CURRENT;
    if (requested < 0 || requested > kLastState)
        return SFR_UNHANDLED_NEW;
    bool apply = false;
    switch (current)
    {
    case TSAS_INITIALISING:
        apply = requested == 1 || requested == 2 || requested == 4 || requested == 7;
        break;
    case TSAS_CONNECTING_TO_SURFACE:
        apply = requested == 2 || InRange(requested, 5, 7);
        break;
    case TSAS_SURFACE_CONNECTED:
        apply = InRange(requested, 3, 7);
        break;
    case TSAS_CONNECTING_TO_STAGEBOX:
        apply = InRange(requested, 4, 7);
        break;
    case TSAS_SAFE_SHUTDOWN:
        apply = false;
        break;
    default: // 4, 5, 6
        apply = InRange(requested, 6, 7);
        break;
    }
    return apply ? SFR_APPLY : SFR_IGNORE;
}

std::string ConnectionFailedText(int subType, const sUnitFailureDetails& surface, const sUnitFailureDetails& rack)
{
    char text[160];
    switch (subType)
    {
    case TSCFST_INVALID_STATE:
        return "ConnectionFailed - TSCFST_INVALID_STATE";
    case TSCFST_SURFACE_CONNECTION_TIMEOUT:
        return "ConnectionFailed - TSCFST_SURFACE_CONNECTION_TIMEOUT";
    case TSCFST_SURFACE_HARDWARE_FAILURE:
        std::snprintf(text, sizeof text, "ConnectionFailed - TSCFST_SURFACE_HARDWARE_FAILURE: %d", surface.mHardwareFailure);
        return text;
    case TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH:
        std::snprintf(text, sizeof text, "ConnectionFailed - TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH: %d.%d %s",
                      surface.mMajorVersion, surface.mMinorVersion, surface.mBeta ? "BETA" : "");
        return text;
    case TSCFST_SURFACE_UNIT_TYPE_INVALID:
        std::snprintf(text, sizeof text, "ConnectionFailed - TSCFST_SURFACE_UNIT_TYPE_INVALID: %d", surface.mUnitType);
        return text;
    case TSCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED:
        return "ConnectionFailed - TSCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED";
    case TSCFST_STAGEBOX_HARDWARE_FAILURE:
        std::snprintf(text, sizeof text, "ConnectionFailed - TSCFST_STAGEBOX_HARDWARE_FAILURE: %d", rack.mHardwareFailure);
        return text;
    case TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH:
        std::snprintf(text, sizeof text, "ConnectionFailed - TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH: %d.%d %s",
                      rack.mMajorVersion, rack.mMinorVersion, rack.mBeta ? "BETA" : "");
        return text;
    case TSCFST_STAGEBOX_UNIT_TYPE_INVALID:
        std::snprintf(text, sizeof text, "ConnectionFailed - TSCFST_STAGEBOX_UNIT_TYPE_INVALID: %d", rack.mUnitType);
        return text;
    case TSCFST_SURFACE_REPORTS_CONNECTION_TIMEOUT_OR_CANCELLED:
        return "ConnectionFailed - TSCFST_SURFACE_REPORTS_CONNECTION_TIMEOUT_OR_CANCELLED";
    case TSCFST_SURFACE_REPORTS_STAGEBOX_HARDWARE_FAILURE:
        return "ConnectionFailed - TSCFST_SURFACE_REPORTS_STAGEBOX_HARDWARE_FAILURE";
    case TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH:
        return "ConnectionFailed - TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH";
    case TSCFST_SURFACE_REPORTS_STAGEBOX_UNIT_TYPE_INVALID:
        return "ConnectionFailed - TSCFST_SURFACE_REPORTS_STAGEBOX_UNIT_TYPE_INVALID";
    default:
        std::snprintf(text, sizeof text, "Unhandled ConnectionFailedSubType: %d", subType);
        return text;
    }
}

bool MapSurfaceFailedSubType(int surfaceSubType, eTouchScreenConnectionFailedSubTypes& mapped)
{
    switch (surfaceSubType)
    {
    case SCFST_INVALID_STATE:
        mapped = TSCFST_INVALID_STATE;
        return true;
    case SCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED:
        mapped = TSCFST_SURFACE_REPORTS_CONNECTION_TIMEOUT_OR_CANCELLED;
        return true;
    case SCFST_STAGEBOX_HARDWARE_FAILURE:
        mapped = TSCFST_SURFACE_REPORTS_STAGEBOX_HARDWARE_FAILURE;
        return true;
    case SCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH:
        mapped = TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH;
        return true;
    case SCFST_STAGEBOX_UNIT_TYPE_INVALID:
        mapped = TSCFST_SURFACE_REPORTS_STAGEBOX_UNIT_TYPE_INVALID;
        return true;
    default:
        return false;
    }
}
