#pragma once

#include "JXNet/Core/JXTypes.h"

#include <string>

// The texts and bar steps a strip's LCD shows for its channel's values. Every text buffer
// holds VALUE_TEXT_SIZE bytes.
class cStripValueTexts
{
public:
    static constexpr int VALUE_TEXT_SIZE = 8;
    static constexpr int NAME_LENGTH = 8;
    static constexpr int BAR_STEPS = 31;

    // Ranges of the lower-line bar, (lower, upper) of each control.
    static constexpr UWORD FADER_BAR_LOWER = 0x5800;
    static constexpr UWORD FADER_BAR_UPPER = 0x8A00;
    static constexpr UWORD GAIN_BAR_LOWER = 0x8500;
    static constexpr UWORD GAIN_BAR_UPPER = 0xBC00;
    static constexpr UWORD TRIM_BAR_LOWER = 0x6800;
    static constexpr UWORD TRIM_BAR_UPPER = 0x9800;
    static constexpr UWORD PAN_BAR_LOWER = 0;
    static constexpr UWORD PAN_BAR_UPPER = 74;
    static constexpr UWORD THRESHOLD_BAR_LOWER = 0x5200;
    static constexpr UWORD THRESHOLD_BAR_UPPER = 0x9200;
    static constexpr UWORD FREQUENCY_BAR_LOWER = 10699;
    static constexpr UWORD FREQUENCY_BAR_UPPER = 41314;
    static constexpr UWORD AMM_BAR_LOWER = 0x7100;
    static constexpr UWORD AMM_BAR_UPPER = 0x8F00;

    static constexpr UWORD PAN_CENTRE = 37;

    // Step 0 to 30 of the bar; coarse ignores the value's low four bits.
    static int BarPosition(UWORD lower, UWORD upper, UWORD value, bool coarse);

    // The level in dB, rounded to tenths; 0 is "-Inf ".
    static void FormatGain(UWORD gain, char* out);
    // The level truncated to tenths for a brief display; just below zero shows as 0.0.
    static void FormatTemporaryLevel(UWORD gain, char* out);
    // Pan 0 to 74, the centre at 37: "L   nn", five blanks and "0", "R   nn".
    static void FormatPan(UWORD pan, char* out);
    // A frequency code as Hz: "1.00k", "1000", "100.0".
    static void FormatFrequency(UWORD code, char* out);

    // The number text: the first of a stereo input pair shows its engine channel and a slash.
    static void FormatNumber(bool firstOfStereoInputPair, UBYTE engineChannelIndex, UBYTE number, char* out);

    // The value line's text by name-display mode: 0 the name cut to eight characters, 1 the
    // fader level (written into levelText; without a level the previous levelText), 2 the
    // socket text, 3 the number text, any other mode the name.
    static std::string DisplayText(int nameDisplayMode, const char* name, const char* socketText,
                                   const char* numberText, char* levelText, const UWORD* faderLevel);
};
