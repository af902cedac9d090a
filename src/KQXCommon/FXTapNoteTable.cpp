#include "KQXCommon/FXProgramTables.h"

namespace
{
// The stored triplet factor, deliberately not exactly two thirds.
const double kTriplet = 0.6666666666;
const double kDotted = 1.5;
} // namespace

// Indexed by cFXTapUtility::eFXTapNote.
const sFXTapNoteLength kFXTapNoteLengths[] = {
    {0.25, kTriplet}, // 0 sixteenth triplet
    {0.25, 1.0},      // 1 sixteenth
    {0.5, kTriplet},  // 2 eighth triplet
    {0.25, kDotted},  // 3 dotted sixteenth
    {0.5, 1.0},       // 4 eighth
    {1.0, kTriplet},  // 5 quarter triplet
    {0.5, kDotted},   // 6 dotted eighth
    {1.0, 1.0},       // 7 quarter
    {2.0, kTriplet},  // 8 half triplet
    {1.0, kDotted},   // 9 dotted quarter
    {2.0, 1.0},       // 10 half
    {4.0, kTriplet},  // 11 whole triplet
    {2.0, kDotted},   // 12 dotted half
    {4.0, 1.0},       // 13 whole
    {4.0, kDotted},   // 14 dotted whole
};

const unsigned kFXTapNoteLengthCount = sizeof(kFXTapNoteLengths) / sizeof(kFXTapNoteLengths[0]);
