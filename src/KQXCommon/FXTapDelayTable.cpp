#include "KQXCommon/FXProgramTables.h"

// Program, left delay type and sub type, right delay type and sub type, link, lock to global, BPM mode.
const sFXTapDelayEntry kFXTapDelayTable[] = {
    {6, 23, 0, 24, 0, 32, 0, 0},
    {10, 45, 0, 46, 0, 32, 0, 0},
    {20, 91, 0, 92, 0, 32, 0, 0},
    {34, 202, 87, 202, 88, 205, 180, 211},
    {35, 215, 89, 215, 90, 223, 180, 225},
};

const unsigned kFXTapDelayTableCount = sizeof(kFXTapDelayTable) / sizeof(kFXTapDelayTable[0]);
