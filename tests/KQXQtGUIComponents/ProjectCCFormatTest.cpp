#include "KQXQtGUIComponents/ProjectCCFormat.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using K = sProjectCCFormat::eProjectCCType;

struct sCase
{
    K mKind;
    UWORD mValue;
    double mExponent;
    const char* mText;
    const char* mUnits;
};

TEST(ProjectCCFormatTest, KindsShowTheirValuesAndUnits)
{
    const sCase cases[] = {
        {K::GAIN_MINUS_37_DB, 0, 1.0, "-37", " dB"},
        {K::GAIN_MINUS_37_DB, 49, 1.0, "12", " dB"},
        {K::DELAY_SAMPLES_MS, 96, 1.0, "1.00", " ms"},
        {K::DELAY_SAMPLES_MS, 1, 1.0, "0.01", " ms"},
        {K::DELAY_SAMPLES_METERS, 9600, 343.0, "34.30", " m"},
        {K::DELAY_SAMPLES_FEET, 9600, 343.0, "112.50", " ft"},
        {K::METER_PEAK_HOLD, 0, 1.0, "20", " ms"},
        {K::METER_PEAK_HOLD, 48, 1.0, "980", " ms"},
        {K::METER_PEAK_HOLD, 49, 1.0, "1.00", " s"},
        {K::METER_PEAK_HOLD, 499, 1.0, "10.00", " s"},
        {K::METER_PEAK_HOLD, 500, 1.0, "Inf", ""},
        {K::METER_PEAK_HOLD, 65535, 1.0, "Inf", ""},
        {K::METER_RELEASE_MS, 32512, 1.0, "200.0", " ms"},
        {K::METER_RELEASE_MS, 32736, 1.0, "1600", " ms"},
        {K::METER_RELEASE_MS, 30720, 1.0, "25.00", " ms"},
        {K::METER_RELEASE_MS, 33024, 1.0, "200.0", " ms"},
        // A 0 dB step never falls: no division by zero.
        {K::METER_RELEASE_MS, 32768, 1.0, "Inf", " ms"},
    };
    for (const sCase& c : cases)
    {
        const sProjectCCFormat* format = sProjectCCFormat::Predefined(c.mKind);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->GetType(), cJXCCFormat::DERIVED_TYPE);
        const cValueUnitStrings shown = format->InterpretValue(c.mValue, c.mExponent);
        EXPECT_EQ(shown.GetValue(), QString(c.mText)) << int(c.mKind) << " " << c.mValue;
        EXPECT_EQ(shown.GetUnits(), QString(c.mUnits)) << int(c.mKind) << " " << c.mValue;
    }
}

TEST(ProjectCCFormatTest, InheritedTextsFollowTheOverride)
{
    sProjectCCFormat format(K::DELAY_SAMPLES_MS, cJXCCFormat::TWO_DECIMAL_PLACES);
    EXPECT_EQ(format.interpretValue(96), "1.00");
    EXPECT_EQ(format.interpretUnits(96), " ms");
    const cJXCCFormat& base = format;
    EXPECT_EQ(base.InterpretValue(192, 1.0).GetValue(), "2.00");
}

TEST(ProjectCCFormatTest, UnknownKindShowsTheRawValueAndLogs)
{
    cLogCapture log;
    sProjectCCFormat format(K(9), cJXCCFormat::TWO_DECIMAL_PLACES);
    const cValueUnitStrings shown = format.InterpretValue(1234, 1.0);
    EXPECT_EQ(shown.GetValue(), "1234");
    EXPECT_EQ(shown.GetUnits(), "");
    EXPECT_TRUE(log.Contains("Unhandled type: 9"));
    EXPECT_EQ(sProjectCCFormat::Predefined(K(9)), nullptr);
}
} // namespace
