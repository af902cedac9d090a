#include "KQXQtGUIComponents/SharedHeaders/PredefinedFormats.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{
TEST(PredefinedFormatsTest, FieldsFollowTheNames)
{
    struct sCase
    {
        const cJXCCFormat* mFormat;
        cJXCCFormat::eJXCCType mType;
        int mPlaces;
        bool mCompressed;
    };
    using F = cJXCCFormat;
    const sCase cases[] = {
        {&FORMAT_NO_UNITS, F::NO_UNITS, 0, false},
        {&FORMAT_DONT_INTERPRET, F::DONT_INTERPRET, 0, false},
        {&FORMAT_GAIN_OFFSET_DB_1DP, F::GAIN_OFFSET_DB, 1, false},
        {&FORMAT_GAIN_OFFSET_DB_2DP, F::GAIN_OFFSET_DB, 2, false},
        {&FORMAT_PADDED_GAIN_OFFSET_DB, F::PADDED_GAIN_OFFSET_DB, 0, false},
        {&FORMAT_GAIN_OFFSET_DB_FORCE_ZERO_1DP, F::GAIN_OFFSET_DB_FORCE_ZERO, 1, false},
        {&FORMAT_GAIN_OFFSET_DB_NO_UNITS_1DP, F::GAIN_OFFSET_DB_NO_UNITS, 1, false},
        {&FORMAT_GAIN_OFFSET_DB_1DP_COMPRESSED, F::GAIN_OFFSET_DB, 1, true},
        {&FORMAT_GAIN_OFFSET_DB_SUB_40_1DP, F::GAIN_OFFSET_DB_SUB_40, 1, false},
        {&FORMAT_TIME_SEC, F::TIME_SEC, 0, false},
        {&FORMAT_TIME_SEC_INVERTED, F::TIME_SEC_INVERTED, 0, false},
        {&FORMAT_TIME_SEC_DOUBLED, F::TIME_SEC_DOUBLED, 0, false},
        {&FORMAT_FREQ_HZ, F::FREQ_HZ, 0, false},
        {&FORMAT_FREQ_HZ_COMPACT_COMPRESSED, F::FREQ_HZ_COMPACT, 0, true},
        {&FORMAT_DELAY_TIME_SAMPLES_2DP, F::DELAY_TIME_SAMPLES, 2, false},
        {&FORMAT_TEMP_C, F::TEMP_C, 0, false},
        {&FORMAT_TEMP_F, F::TEMP_F, 0, false},
        {&FORMAT_DOUBLED_VALUE, F::DOUBLED_VALUE, 0, false},
        {&FORMAT_TIME_8_DOT_8_SECONDS_1DP, F::TIME_8_DOT_8_SECONDS, 1, false},
        {&FORMAT_RAW_DIVIDED_100_2DP, F::RAW_DIVIDED_100, 2, false},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mType, c.mFormat->GetType()) << c.mType;
        EXPECT_EQ(c.mPlaces, int(c.mFormat->GetDecimalPlaces())) << c.mType;
        EXPECT_EQ(c.mCompressed, c.mFormat->GetCompressUnits()) << c.mType;
        EXPECT_EQ(nullptr, c.mFormat->parent());
    }
}

TEST(PredefinedFormatsTest, ShowTheirValues)
{
    struct sCase
    {
        const cJXCCFormat* mFormat;
        UWORD mRaw;
        const char* mValue;
        const char* mUnits;
    };
    const sCase cases[] = {
        {&FORMAT_GAIN_OFFSET_DB_1DP, 0, "-Inf", " dB"},
        {&FORMAT_GAIN_OFFSET_DB_1DP, 32768, "0.0", " dB"},
        {&FORMAT_GAIN_OFFSET_DB_1DP, 33024, "1.0", " dB"},
        {&FORMAT_GAIN_OFFSET_DB_1DP, 33018, "0.9", " dB"},
        {&FORMAT_GAIN_OFFSET_DB_1DP_COMPRESSED, 33024, "1.0", "dB"},
        {&FORMAT_GAIN_OFFSET_DB_FORCE_ZERO_1DP, 32768 + 51, "0.0", " dB"},
        {&FORMAT_GAIN_OFFSET_DB_FORCE_ZERO_1DP, 32768 - 51, "0.0", " dB"},
        {&FORMAT_GAIN_OFFSET_DB_FORCE_ZERO_1DP, 32768 + 52, "0.2", " dB"},
        {&FORMAT_GAIN_OFFSET_DB_SUB_40_1DP, 0, "<-40", " dB"},
        {&FORMAT_GAIN_OFFSET_DB_NO_UNITS_1DP, 33024, "1.0", ""},
        {&FORMAT_DOUBLED_VALUE, 7, "14", ""},
        {&FORMAT_RAW_DIVIDED_100_2DP, 1234, "12.34", ""},
        {&FORMAT_FREQ_HZ, 0, "4.0", " Hz"},
        {&FORMAT_FREQ_HZ, 36864, "1.02", " kHz"},
        {&FORMAT_NO_UNITS, 1234, "1234", ""},
        {&FORMAT_DONT_INTERPRET, 1234, "1234", ""},
    };
    for (const sCase& c : cases)
    {
        const cValueUnitStrings strings = c.mFormat->InterpretValue(c.mRaw, 1.0);
        EXPECT_EQ(QString::fromUtf8(c.mValue), strings.GetValue()) << c.mFormat->GetType() << " " << c.mRaw;
        EXPECT_EQ(QString::fromUtf8(c.mUnits), strings.GetUnits()) << c.mFormat->GetType() << " " << c.mRaw;
    }
}
} // namespace
