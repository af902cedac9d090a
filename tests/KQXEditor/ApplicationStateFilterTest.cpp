#include "KQXEditor/ApplicationStateFilter.h"

#include <gtest/gtest.h>

namespace
{
// One row per current state; character i tells what becomes of requested state i:
// 'A' applied, '-' ignored, 'U' an unknown requested state.
void CheckTable(eStateFilterResult (*filter)(int, int), const char* const rows[8])
{
    for (int current = 0; current < 8; ++current)
        for (int requested = 0; requested <= 9; ++requested)
        {
            const char expected = rows[current][requested];
            const eStateFilterResult result = filter(current, requested);
            const eStateFilterResult want = expected == 'A' ? SFR_APPLY : expected == '-' ? SFR_IGNORE : SFR_UNHANDLED_NEW;
            EXPECT_EQ(want, result) << "current " << current << " requested " << requested;
        }
    for (int requested : {0, 3, 7, 8})
    {
        EXPECT_EQ(SFR_UNHANDLED_CURRENT, filter(8, requested));
        EXPECT_EQ(SFR_UNHANDLED_CURRENT, filter(-1, requested));
    }
    EXPECT_EQ(SFR_UNHANDLED_NEW, filter(0, -1));
}
} // namespace

TEST(ApplicationStateFilter, SurfaceTable)
{
    const char* const rows[8] = {
        //0123456789
        "-AAA---AUU", // 0: 1, 2, 3, 7
        "---AAAAAUU", // 1: 3 to 7
        "------AAUU", // 2
        "------AAUU", // 3
        "------AAUU", // 4
        "------AAUU", // 5
        "------AAUU", // 6
        "--------UU", // 7: final
    };
    CheckTable(FilterSurfaceApplicationState, rows);
}

TEST(ApplicationStateFilter, TouchscreenTable)
{
    const char* const rows[8] = {
        //0123456789
        "-AA-A--AUU", // 0: 1, 2, 4, 7
        "--A--AAAUU", // 1: 2, 5, 6, 7
        "---AAAAAUU", // 2: 3 to 7
        "----AAAAUU", // 3: 4 to 7
        "------AAUU", // 4
        "------AAUU", // 5
        "------AAUU", // 6
        "--------UU", // 7: final
    };
    CheckTable(FilterTouchscreenApplicationState, rows);
}

TEST(ApplicationStateFilter, ConnectionFailedTexts)
{
    sUnitFailureDetails surface;
    surface.mHardwareFailure = 3;
    surface.mMajorVersion = 1;
    surface.mMinorVersion = 70;
    surface.mBeta = true;
    surface.mUnitType = 15;
    sUnitFailureDetails rack;
    rack.mHardwareFailure = 9;
    rack.mMajorVersion = 2;
    rack.mMinorVersion = 4;
    rack.mUnitType = 8;
    const char* const expected[] = {
        "ConnectionFailed - TSCFST_INVALID_STATE",
        "ConnectionFailed - TSCFST_SURFACE_CONNECTION_TIMEOUT",
        "ConnectionFailed - TSCFST_SURFACE_HARDWARE_FAILURE: 3",
        "ConnectionFailed - TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH: 1.70 BETA",
        "ConnectionFailed - TSCFST_SURFACE_UNIT_TYPE_INVALID: 15",
        "ConnectionFailed - TSCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED",
        "ConnectionFailed - TSCFST_STAGEBOX_HARDWARE_FAILURE: 9",
        "ConnectionFailed - TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH: 2.4 ",
        "ConnectionFailed - TSCFST_STAGEBOX_UNIT_TYPE_INVALID: 8",
        "ConnectionFailed - TSCFST_SURFACE_REPORTS_CONNECTION_TIMEOUT_OR_CANCELLED",
        "ConnectionFailed - TSCFST_SURFACE_REPORTS_STAGEBOX_HARDWARE_FAILURE",
        "ConnectionFailed - TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH",
        "ConnectionFailed - TSCFST_SURFACE_REPORTS_STAGEBOX_UNIT_TYPE_INVALID",
    };
    for (int subType = 0; subType <= 12; ++subType)
        EXPECT_EQ(expected[subType], ConnectionFailedText(subType, surface, rack)) << subType;
    EXPECT_EQ("Unhandled ConnectionFailedSubType: 13", ConnectionFailedText(13, surface, rack));
    EXPECT_EQ("Unhandled ConnectionFailedSubType: -1", ConnectionFailedText(-1, surface, rack));
}

TEST(ApplicationStateFilter, SurfaceFailureReasonsMapToTouchScreenReasons)
{
    const int expected[] = {0, 9, 10, 11, 12};
    for (int subType = 0; subType <= 4; ++subType)
    {
        eTouchScreenConnectionFailedSubTypes mapped = TSCFST_INVALID_STATE;
        ASSERT_TRUE(MapSurfaceFailedSubType(subType, mapped));
        EXPECT_EQ(expected[subType], mapped);
    }
    eTouchScreenConnectionFailedSubTypes mapped = TSCFST_SURFACE_HARDWARE_FAILURE;
    EXPECT_FALSE(MapSurfaceFailedSubType(5, mapped));
    EXPECT_FALSE(MapSurfaceFailedSubType(-1, mapped));
    EXPECT_EQ(TSCFST_SURFACE_HARDWARE_FAILURE, mapped);
}
