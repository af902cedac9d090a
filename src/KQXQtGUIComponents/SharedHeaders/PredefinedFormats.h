#pragma once

#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"

// The standard value formats most controls show their values with. Defined once for the whole
// program, before main and in this order, so a format pointer names the same format in every
// module; users keep them as const cJXCCFormat*. Named by type, then _1DP or _2DP for one or two
// decimal places, then _COMPRESSED when the units go without their blank.
extern const cJXCCFormat FORMAT_NO_UNITS;
extern const cJXCCFormat FORMAT_DONT_INTERPRET;
extern const cJXCCFormat FORMAT_GAIN_OFFSET_DB_1DP;
extern const cJXCCFormat FORMAT_GAIN_OFFSET_DB_2DP;
extern const cJXCCFormat FORMAT_PADDED_GAIN_OFFSET_DB;
extern const cJXCCFormat FORMAT_GAIN_OFFSET_DB_FORCE_ZERO_1DP;
extern const cJXCCFormat FORMAT_GAIN_OFFSET_DB_NO_UNITS_1DP;
extern const cJXCCFormat FORMAT_GAIN_OFFSET_DB_1DP_COMPRESSED;
extern const cJXCCFormat FORMAT_GAIN_OFFSET_DB_SUB_40_1DP;
extern const cJXCCFormat FORMAT_TIME_SEC;
extern const cJXCCFormat FORMAT_TIME_SEC_INVERTED;
extern const cJXCCFormat FORMAT_TIME_SEC_DOUBLED;
extern const cJXCCFormat FORMAT_FREQ_HZ;
extern const cJXCCFormat FORMAT_FREQ_HZ_COMPACT_COMPRESSED;
extern const cJXCCFormat FORMAT_DELAY_TIME_SAMPLES_2DP;
extern const cJXCCFormat FORMAT_TEMP_C;
extern const cJXCCFormat FORMAT_TEMP_F;
extern const cJXCCFormat FORMAT_DOUBLED_VALUE;
extern const cJXCCFormat FORMAT_TIME_8_DOT_8_SECONDS_1DP;
extern const cJXCCFormat FORMAT_RAW_DIVIDED_100_2DP;
