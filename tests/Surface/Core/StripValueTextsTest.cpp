#include "Surface/Core/StripValueTexts.h"

#include "Surface/Core/StripRotaryState.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using T = cStripValueTexts;

template <typename F> std::string Text(F format)
{
    char out[T::VALUE_TEXT_SIZE] = {};
    format(out);
    return out;
}

TEST(StripValueTextsTest, BarStepsStayWithinTheBar)
{
    const struct
    {
        UWORD lower, upper, value;
        bool coarse;
        int step;
    } cases[] = {
        {T::FADER_BAR_LOWER, T::FADER_BAR_UPPER, 0x57FF, true, 0},
        {T::FADER_BAR_LOWER, T::FADER_BAR_UPPER, 0x8A00, true, 30},
        {T::PAN_BAR_LOWER, T::PAN_BAR_UPPER, 37, false, 15},
        {T::PAN_BAR_LOWER, T::PAN_BAR_UPPER, 0, false, 0},
        {T::PAN_BAR_LOWER, T::PAN_BAR_UPPER, 74, false, 30},
        // Coarse drops the low bits before the comparison: 0x580F is the bottom step.
        {T::FADER_BAR_LOWER, T::FADER_BAR_UPPER, 0x580F, true, 0},
        // A value above the range's top lights the last step, not a step past the bar.
        {T::FADER_BAR_LOWER, T::FADER_BAR_UPPER, 0xFFFF, true, 30},
        {T::PAN_BAR_LOWER, T::PAN_BAR_UPPER, 200, false, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.step, T::BarPosition(c.lower, c.upper, c.value, c.coarse)) << std::hex << c.value;
}

TEST(StripValueTextsTest, LevelTexts)
{
    EXPECT_EQ("-Inf ", Text([](char* o) { T::FormatGain(0, o); }));
    EXPECT_EQ("  0.0", Text([](char* o) { T::FormatGain(0x8000, o); }));
    EXPECT_EQ(" 10.0", Text([](char* o) { T::FormatGain(0x8A00, o); }));
    EXPECT_EQ("-128.0", Text([](char* o) { T::FormatGain(1, o); }));

    // Brief level texts truncate toward zero; just below zero reads 0.0, never -0.0.
    const struct
    {
        UWORD gain;
        const char* text;
    } temporary[] = {{0x7FE2, "  0.0"}, {0x801E, "  0.1"}, {0x7FC0, " -0.2"}, {0x8000, "  0.0"}, {0x7FFF, "  0.0"}, {0, "-Inf "}};
    for (const auto& c : temporary)
        EXPECT_EQ(c.text, Text([&](char* o) { T::FormatTemporaryLevel(c.gain, o); })) << std::hex << c.gain;
}

TEST(StripValueTextsTest, PanFrequencyAndNumberTexts)
{
    EXPECT_EQ("L   37", Text([](char* o) { T::FormatPan(0, o); }));
    EXPECT_EQ("R   37", Text([](char* o) { T::FormatPan(74, o); }));
    EXPECT_EQ("     0", Text([](char* o) { T::FormatPan(37, o); }));
    EXPECT_EQ("L    1", Text([](char* o) { T::FormatPan(36, o); }));
    EXPECT_EQ("R   37", Text([](char* o) { T::FormatPan(0xFFFF, o); }));

    EXPECT_EQ("1.00k", Text([](char* o) { T::FormatFrequency(36707, o); }));
    EXPECT_EQ("1000", Text([](char* o) { T::FormatFrequency(36706, o); }));
    EXPECT_EQ("100.0", Text([](char* o) { T::FormatFrequency(21397, o); }));

    EXPECT_EQ("5/", Text([](char* o) { T::FormatNumber(true, 4, 9, o); }));
    EXPECT_EQ("10", Text([](char* o) { T::FormatNumber(false, 4, 9, o); }));
}

TEST(StripValueTextsTest, DisplayTextFollowsTheNameDisplayMode)
{
    char level[T::VALUE_TEXT_SIZE] = "old";
    const UWORD fader = 0x8000;
    EXPECT_EQ("Vocal Le", T::DisplayText(0, "Vocal Lead", "Sock 1", "3", level, &fader));
    EXPECT_EQ("old", T::DisplayText(1, "Vocal", "Sock 1", "3", level, nullptr));
    EXPECT_EQ("  0.0", T::DisplayText(1, "Vocal", "Sock 1", "3", level, &fader));
    EXPECT_STREQ("  0.0", level);
    EXPECT_EQ("Sock 1", T::DisplayText(2, "Vocal", "Sock 1", "3", level, &fader));
    EXPECT_EQ("3", T::DisplayText(3, "Vocal", "Sock 1", "3", level, &fader));
    EXPECT_EQ("Vocal", T::DisplayText(9, "Vocal", "Sock 1", "3", level, &fader));
}

TEST(StripRotaryStateTest, TypesTakeTheirColourAndTextAndFaultsKeepThePrevious)
{
    cLogCapture log;
    const UBYTE custom[cStripRotaryState::CUSTOM_ROTARY_COUNT] = {5, 6, 7, 2};
    cStripRotaryState rotary;
    rotary.SetRotaryTypeNameColour(ROTARY_TYPE_GAIN, CUSTOM_ROTARY_NONE, custom);
    EXPECT_EQ(1, rotary.GetRotaryColour());
    EXPECT_STREQ("Gain dB", rotary.GetRotaryTypeText());
    rotary.SetRotaryTypeNameColour(ROTARY_TYPE_FREQUENCY, CUSTOM_ROTARY_2, custom);
    EXPECT_EQ(7, rotary.GetRotaryColour());
    EXPECT_STREQ("Freq Hz", rotary.GetRotaryTypeText());
    EXPECT_TRUE(log.Reports().empty());

    const struct
    {
        eChannelRotaryType type;
        eCustomRotaryId id;
        const char* report;
    } faults[] = {
        {ROTARY_TYPE_SEND, CUSTOM_ROTARY_0, "This function should not be called for ROTARY_TYPE_SEND"},
        {static_cast<eChannelRotaryType>(11), CUSTOM_ROTARY_0, "Rotary type out of range"},
        {ROTARY_TYPE_AMM_WEIGHT, CUSTOM_ROTARY_NONE, "Custom rotary id not provided"},
    };
    for (const auto& f : faults)
    {
        rotary.SetRotaryTypeNameColour(f.type, f.id, custom);
        EXPECT_EQ(f.type, rotary.GetRotaryType());
        EXPECT_EQ(7, rotary.GetRotaryColour()) << f.report;
        EXPECT_STREQ("Freq Hz", rotary.GetRotaryTypeText()) << f.report;
        EXPECT_TRUE(log.Contains(f.report)) << f.report;
    }

    rotary.SetSendRotaryType(4);
    EXPECT_EQ(ROTARY_TYPE_SEND, rotary.GetRotaryType());
    EXPECT_EQ(4, rotary.GetRotaryColour());
    EXPECT_STREQ("Send dB", rotary.GetRotaryTypeText());
    rotary.SetRotaryTypeNameColour(ROTARY_TYPE_NONE, CUSTOM_ROTARY_NONE, custom);
    EXPECT_EQ(0, rotary.GetRotaryColour());
    EXPECT_STREQ("", rotary.GetRotaryTypeText());
}
} // namespace
