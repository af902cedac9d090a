#include "KQXCommon/FXTapUtility.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
eIFXDSPProgType Prog(int type)
{
    return static_cast<eIFXDSPProgType>(type);
}

cFXTapUtility::eFXTapNote Note(int note)
{
    return static_cast<cFXTapUtility::eFXTapNote>(note);
}
} // namespace

TEST(FXTapUtility, NoteLengthsAtATempo)
{
    EXPECT_DOUBLE_EQ(500.0, cFXTapUtility::BPMToMs(120, cFXTapUtility::FX_TAP_NOTE_QUARTER));
    // The stored triplet factor, not two thirds.
    EXPECT_NEAR(83.333333325, cFXTapUtility::BPMToMs(120, cFXTapUtility::FX_TAP_NOTE_SIXTEENTH_TRIPLET), 1e-9);
    EXPECT_GT(250.0 / 3.0 - cFXTapUtility::BPMToMs(120, cFXTapUtility::FX_TAP_NOTE_SIXTEENTH_TRIPLET), 5e-9);
    EXPECT_DOUBLE_EQ(3000.0, cFXTapUtility::BPMToMs(120, cFXTapUtility::FX_TAP_NOTE_DOTTED_WHOLE));
    EXPECT_DOUBLE_EQ(187.5, cFXTapUtility::BPMToMs(120, cFXTapUtility::FX_TAP_NOTE_DOTTED_SIXTEENTH));
    EXPECT_EQ(24000u, cFXTapUtility::BPMToSamples(120, cFXTapUtility::FX_TAP_NOTE_QUARTER));
    // Just under 4000 samples with the stored factor, and truncated.
    EXPECT_EQ(3999u, cFXTapUtility::BPMToSamples(120, cFXTapUtility::FX_TAP_NOTE_SIXTEENTH_TRIPLET));

    cLogCapture log;
    EXPECT_DOUBLE_EQ(500.0, cFXTapUtility::BPMToMs(120, Note(15)));
    EXPECT_TRUE(log.Contains("Unhandled Note: 15"));
}

TEST(FXTapUtility, TempoAndTimeConversionsClampToTheTempoRange)
{
    EXPECT_EQ(23, cFXTapUtility::MsToBPM(2700));
    EXPECT_EQ(12000, cFXTapUtility::MsToBPM(4));
    EXPECT_EQ(120, cFXTapUtility::MsToBPM(500));
    EXPECT_EQ(40, cFXTapUtility::MsToBPM(1500));
    EXPECT_EQ(120, cFXTapUtility::SamplesToBPM(24000));
    EXPECT_EQ(23, cFXTapUtility::SamplesToBPM(48 * 2700));
    EXPECT_EQ(72u, cFXTapUtility::MsToSamples(1.5));
    EXPECT_EQ(47u, cFXTapUtility::MsToSamples(0.99));
    EXPECT_DOUBLE_EQ(1.0, cFXTapUtility::SamplesToMs(48));
    EXPECT_EQ(23, cFXTapUtility::GetMinimumBPM());
    EXPECT_EQ(12000, cFXTapUtility::GetMaximumBPM());
    EXPECT_EQ(5, cFXTapUtility::GetGlobalTapTimeMinimum());
    EXPECT_EQ(2700, cFXTapUtility::GetGlobalTapTimeMaximum());
}

TEST(FXTapUtility, ZeroTempoOrTimeIsRefusedWithoutDividing)
{
    cLogCapture log;
    EXPECT_DOUBLE_EQ(0.0, cFXTapUtility::BPMToMs(0, cFXTapUtility::FX_TAP_NOTE_QUARTER));
    EXPECT_EQ(0u, cFXTapUtility::BPMToSamples(0, cFXTapUtility::FX_TAP_NOTE_QUARTER));
    EXPECT_EQ(12000, cFXTapUtility::MsToBPM(0));
    EXPECT_EQ(12000, cFXTapUtility::MsToBPM(-3));
    EXPECT_EQ(12000, cFXTapUtility::SamplesToBPM(0));
    EXPECT_EQ(5, log.Count("", 2));
}

TEST(FXTapUtility, LongestNoteFitsTheTapLimit)
{
    struct sCase
    {
        UWORD mBPM;
        int mNote;
    } cases[] = {{1, 7},   {29, 7},  {30, 8},  {33, 8},  {34, 9},   {44, 9},   {45, 10},   {59, 10},
                 {60, 11}, {66, 11}, {67, 12}, {88, 12}, {89, 13},  {120, 13}, {133, 13},  {134, 14}, {12000, 14}};
    for (const sCase& c : cases)
        EXPECT_EQ(c.mNote, cFXTapUtility::GetLongestNoteForBPM(c.mBPM)) << c.mBPM;
    EXPECT_EQ(13, cFXTapUtility::GetMaximumNoteForBPM(120));

    // From 30 BPM up the answer is the longest note that still fits in 2700 ms.
    for (UWORD bpm = 30; bpm <= 400; ++bpm)
    {
        int note = cFXTapUtility::GetLongestNoteForBPM(bpm);
        EXPECT_LE(cFXTapUtility::BPMToMs(bpm, Note(note)), 2700.0) << bpm;
        if (note < 14)
        {
            EXPECT_GT(cFXTapUtility::BPMToMs(bpm, Note(note + 1)), 2700.0) << bpm;
        }
    }
}

TEST(FXTapUtility, TapParametersOfTheDelayPrograms)
{
    struct sCase
    {
        int mProgram;
        UWORD mLeft, mRight, mLink, mLock, mBPMMode;
    } cases[] = {
        {6, 4103, 4105, 4104, 0, 0},       {10, 4103, 4105, 4104, 0, 0},       {20, 4103, 4105, 4104, 0, 0},
        {34, 4098, 4099, 4102, 4114, 4111}, {35, 4098, 4099, 4107, 4108, 4111}, {2, 0, 0, 0, 0, 0},
    };
    for (const sCase& c : cases)
    {
        eIFXDSPProgType program = Prog(c.mProgram);
        EXPECT_EQ(c.mLeft != 0, cFXTapUtility::IsTapDelayProgram(program));
        EXPECT_EQ(c.mLeft, cFXTapUtility::GetTapDelayParameter(program, 3, true)) << c.mProgram;
        EXPECT_EQ(c.mRight, cFXTapUtility::GetTapDelayParameter(program, 3, false)) << c.mProgram;
        EXPECT_EQ(c.mLink, cFXTapUtility::GetTapDelayLinkedParameter(program, 15)) << c.mProgram;
        EXPECT_EQ(c.mLock, cFXTapUtility::GetTapDelayLockedToGlobalParameter(program, 0)) << c.mProgram;
        EXPECT_EQ(c.mBPMMode, cFXTapUtility::GetTapDelayBPMModeParameter(program, 0)) << c.mProgram;
    }
    EXPECT_EQ(4096, cFXTapUtility::GetFXProgramTypeParameter(15));

    cLogCapture log;
    EXPECT_EQ(0, cFXTapUtility::GetFXProgramTypeParameter(16));
    EXPECT_EQ(0, cFXTapUtility::GetTapDelayParameter(IFX_PROG_DELAY, 16, true));
    EXPECT_TRUE(log.Contains("FXUnit 16 is not valid"));
}

TEST(FXTapUtility, RangesAndStatesOfTheTapParameters)
{
    EXPECT_EQ(5, cFXTapUtility::GetTapDelayMinimum(IFX_PROG_DELAY, true));
    EXPECT_EQ(2700, cFXTapUtility::GetTapDelayMaximum(IFX_PROG_DELAY, false));
    EXPECT_EQ(2u, cFXTapUtility::GetTapDelayFormat(IFX_PROG_DELAY, true));
    EXPECT_EQ(3u, cFXTapUtility::GetTapDelayFormat(IFX_PROG_BUCKET_BRIGADE, false));
    EXPECT_EQ(6u, cFXTapUtility::GetTapDelayFormat(IFX_PROG_TWO_TAP_DELAY, true));
    EXPECT_EQ(0x8050, cFXTapUtility::GetTapDelayMinimum(IFX_PROG_TWO_TAP_DELAY, true));
    EXPECT_EQ(0, cFXTapUtility::GetTapDelayMinimum(IFX_PROG_CLASSIC, true));
    EXPECT_EQ(1u, cFXTapUtility::GetTapDelayFormat(IFX_PROG_CLASSIC, true));
    EXPECT_EQ(0x8000, cFXTapUtility::GetTapDelayLinkMinimum(IFX_PROG_STEREO_DELAY));
    EXPECT_EQ(0x8010, cFXTapUtility::GetTapDelayLinkMaximum(IFX_PROG_STEREO_DELAY));
    EXPECT_EQ(0, cFXTapUtility::GetTapDelayLinkMaximum(IFX_PROG_CLASSIC));

    EXPECT_TRUE(cFXTapUtility::IsTapDelayLinked(IFX_PROG_TWO_TAP_DELAY, 0x8010));
    EXPECT_FALSE(cFXTapUtility::IsTapDelayLinked(IFX_PROG_TWO_TAP_DELAY, 0x8000));
    EXPECT_FALSE(cFXTapUtility::IsTapDelayLinked(IFX_PROG_CLASSIC, 0x8010));
    EXPECT_TRUE(cFXTapUtility::IsLockedToGlobal(IFX_PROG_DELAY, 0x8010));
    EXPECT_FALSE(cFXTapUtility::IsLockedToGlobal(IFX_PROG_TWO_TAP_DELAY, 0x8010));
    EXPECT_TRUE(cFXTapUtility::IsBPMMode(IFX_PROG_BUCKET_BRIGADE, 0x8010));
    EXPECT_FALSE(cFXTapUtility::IsBPMMode(IFX_PROG_BUCKET_BRIGADE, 0x8000));
    EXPECT_FALSE(cFXTapUtility::IsBPMMode(IFX_PROG_STEREO_DELAY, 0x8010));

    EXPECT_EQ(0, cFXTapUtility::GetLeftTapDelayIndex(IFX_PROG_DELAY));
    EXPECT_EQ(1, cFXTapUtility::GetRightTapDelayIndex(IFX_PROG_BUCKET_BRIGADE));
    EXPECT_EQ(0, cFXTapUtility::GetRightTapDelayIndex(IFX_PROG_TWO_TAP_DELAY));
    EXPECT_TRUE(cFXTapUtility::IsNoteTapProgram(IFX_PROG_DELAY));
    EXPECT_FALSE(cFXTapUtility::IsNoteTapProgram(IFX_PROG_STEREO_DELAY));
    EXPECT_EQ(5, cFXTapUtility::GetNoteTapDelayMinimum(IFX_PROG_BUCKET_BRIGADE));
    EXPECT_EQ(2700, cFXTapUtility::GetNoteTapDelayMaximum(IFX_PROG_DELAY));
    EXPECT_EQ(0, cFXTapUtility::GetNoteTapDelayMaximum(IFX_PROG_TWO_TAP_DELAY));

    EXPECT_EQ(-1536, cFXTapUtility::GetTapLEDThreshold(IFX_PROG_ECHO));
    EXPECT_EQ(-1536, cFXTapUtility::GetTapLEDThreshold());
}
