#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"
#include "support/WaitFor.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace
{
struct sFormatCase
{
    cJXCCFormat::eJXCCType mType;
    int mDecimals;
    bool mCompress;
    UWORD mValue;
    double mExponent;
    const char* mText;
    const char* mUnits;
};

TEST(JXCCFormatTest, InterpretsEachKind)
{
    const QString micro = QString::fromUtf8(" µs");
    const sFormatCase cases[] = {
        {cJXCCFormat::GAIN_OFFSET_DB, 1, false, 0, 1.0, "-Inf", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB, 1, false, 32768, 1.0, "0.0", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB, 1, false, 32767, 1.0, "0.0", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB, 1, false, 1, 1.0, "-127.9", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB, 1, false, 65535, 1.0, "127.9", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, 32768 + 51, 1.0, "0.00", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, 32768 - 51, 1.0, "0.00", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, 32768 + 52, 1.0, "0.20", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB_SUB_40, 1, false, 0, 1.0, "<-40", " dB"},
        {cJXCCFormat::GAIN_OFFSET_DB_NO_UNITS, 0, false, 32768 + 512, 1.0, "2", ""},
        {cJXCCFormat::PADDED_GAIN_OFFSET_DB, 1, false, 32768, -5120, "-20.0", " dB"},
        {cJXCCFormat::PADDED_GAIN_OFFSET_DB, 1, false, 32768, 1.0, "0.0", " dB"},
        {cJXCCFormat::FREQ_HZ, 0, false, 0, 1.0, "4.0", " Hz"},
        {cJXCCFormat::FREQ_HZ, 0, false, 32256, 1.0, "512", " Hz"},
        {cJXCCFormat::FREQ_HZ, 0, false, 21398, 1.0, "100.0", " Hz"},  // 99.99 Hz
        {cJXCCFormat::FREQ_HZ, 0, false, 21399, 1.0, "100", " Hz"},
        {cJXCCFormat::FREQ_HZ, 0, false, 36704, 1.0, "1000", " Hz"},  // 999.65 Hz
        {cJXCCFormat::FREQ_HZ, 0, false, 36707, 1.0, "1.00", " kHz"}, // 1000.1 Hz
        {cJXCCFormat::TIME_SEC, 0, false, 65535, 1.0, "99923", " s"},
        {cJXCCFormat::FREQ_HZ_COMPACT, 0, true, 36864, 1.0, "1.0", "k"},
        {cJXCCFormat::DELAY_TIME_SAMPLES, 0, false, 480, 1.0, "480", " S"},
        {cJXCCFormat::TEMP_C, 0, false, 0, 1.0, "-128", " °C"},
        {cJXCCFormat::TEMP_F, 0, false, 32768, 1.0, "32", " °F"},
        {cJXCCFormat::DOUBLED_VALUE, 0, false, 21, 1.0, "42", ""},
        {cJXCCFormat::TIME_8_DOT_8_SECONDS, 1, false, 640, 1.0, "2.5", " s"},
        {cJXCCFormat::RAW_DIVIDED_100, 2, false, 12345, 1.0, "123.45", ""},
        {cJXCCFormat::DERIVED_TYPE, 0, false, 77, 1.0, "77", ""},
        {cJXCCFormat::eJXCCType(19), 1, false, 32768, 1.0, "32768", ""},
        {cJXCCFormat::eJXCCType(40), 0, false, 78, 1.0, "78", ""},
        {cJXCCFormat::TIME_SEC_INVERTED, 0, true, 65535, 1.0, "0.00", "µs"},
    };
    for (const sFormatCase& c : cases)
    {
        const cJXCCFormat format(c.mType, cJXCCFormat::eJXCCTypeDecimalPlaces(c.mDecimals), c.mCompress);
        const cValueUnitStrings texts = format.InterpretValue(c.mValue, c.mExponent);
        EXPECT_EQ(QString::fromUtf8(c.mText), texts.GetValue()) << c.mType << " " << c.mValue;
        EXPECT_EQ(QString::fromUtf8(c.mUnits), texts.GetUnits()) << c.mType << " " << c.mValue;
    }
    const cJXCCFormat time(cJXCCFormat::TIME_SEC);
    EXPECT_EQ(micro, time.InterpretValue(17873, 1.0).GetUnits());
    EXPECT_EQ(QStringLiteral(" ms"), time.InterpretValue(17874, 1.0).GetUnits());
    EXPECT_EQ(QStringLiteral(" s"), time.InterpretValue(35747, 1.0).GetUnits());
    EXPECT_EQ(QStringLiteral("0.00"), time.InterpretValue(0, 1.0).GetValue());
    EXPECT_EQ(QStringLiteral("1.00"), time.InterpretValue(17874, 1.0).GetValue());
}

TEST(JXCCFormatTest, RoundingAndAxisLabels)
{
    EXPECT_DOUBLE_EQ(50.3, RoundToDecimalPlaces(1, 50.25));
    EXPECT_DOUBLE_EQ(-0.3, RoundToDecimalPlaces(1, -0.25));
    EXPECT_DOUBLE_EQ(1.23456, RoundToDecimalPlaces(4, 1.23456));
    EXPECT_DOUBLE_EQ(-1.2, TruncateToDecimalPlaces(1, -1.29));
    EXPECT_FALSE(std::signbit(TruncateToDecimalPlaces(1, -0.05)));

    EXPECT_EQ(QStringLiteral("1k"), FormatFrequencyAxisLabel(1000.0, true));
    EXPECT_EQ(QStringLiteral("10k"), FormatFrequencyAxisLabel(10000.0, true));
    EXPECT_EQ(QStringLiteral("1.00k"), FormatFrequencyAxisLabel(1000.0, false));
    EXPECT_EQ(QStringLiteral("50.3"), FormatFrequencyAxisLabel(50.25, false));
    EXPECT_EQ(QStringLiteral("50"), FormatFrequencyAxisLabel(50.25, true));
    EXPECT_EQ(QStringLiteral("250"), FormatFrequencyAxisLabel(250.4, false));

    EXPECT_EQ(QStringLiteral("0"), FormatGainAxisLabel(32768, 1.0f));
    EXPECT_EQ(QStringLiteral("+6"), FormatGainAxisLabel(32768 + 6 * 256, 1.0f));
    EXPECT_EQ(QStringLiteral("-12"), FormatGainAxisLabel(32768 - 6 * 256, 2.0f));
}

TEST(JXCCFormatTest, SettingsAndResultsByName)
{
    cJXCCFormat format;
    EXPECT_EQ(cJXCCFormat::NO_UNITS, format.GetType());
    EXPECT_EQ(QStringLiteral("32768"), format.interpretValue(32768));
    EXPECT_TRUE(format.setProperty("jxCCType", int(cJXCCFormat::GAIN_OFFSET_DB_FORCE_ZERO)));
    EXPECT_TRUE(format.setProperty("decimalPlaces", int(cJXCCFormat::THREE_DECIMAL_PLACES)));
    EXPECT_TRUE(format.setProperty("compressUnits", true));
    EXPECT_EQ(QStringLiteral("0.000"), format.interpretValue(32768 + 51));
    EXPECT_EQ(QStringLiteral("dB"), format.interpretUnits(32768 + 51));

    // The pair travels by value through variants and queued calls.
    const cValueUnitStrings pair(QStringLiteral("1.0"), QStringLiteral(" dB"));
    const QVariant carried = QVariant::fromValue(pair);
    EXPECT_EQ(QStringLiteral(" dB"), carried.value<cValueUnitStrings>().GetUnits());
    cValueUnitStrings copy(pair);
    EXPECT_EQ(nullptr, copy.parent());
    EXPECT_TRUE(copy.setProperty("value", QStringLiteral("2.0")));
    EXPECT_EQ(QStringLiteral("2.0"), copy.GetValue());
    EXPECT_EQ(QStringLiteral("1.0"), pair.GetValue());
}

TEST(JXCCValueInterpreterTest, InterpretsEachChangeOnceOnItsOwnThread)
{
    const cJXCCFormat gain(cJXCCFormat::GAIN_OFFSET_DB, cJXCCFormat::ONE_DECIMAL_PLACE);
    const cJXCCFormat raw(cJXCCFormat::DONT_INTERPRET);
    cJXCCValueInterpreterQObject interpreter(32768, &gain, nullptr);
    QSignalSpy texts(&interpreter, &cValueInterpreterQObject::ValueTextChanged);
    QSignalSpy changes(&interpreter, &cValueInterpreterQObject::ValueChanged);

    // The initial value counts as interpreted.
    interpreter.SetInterpretedValue(32768);
    QCoreApplication::processEvents();
    EXPECT_EQ(0, changes.count());

    std::thread driver([&interpreter] {
        interpreter.SetInterpretedValue(32768 + 256);
        interpreter.SetInterpretedValue(32768 + 256);
        interpreter.SetInterpretedValue(32768 + 512);
    });
    driver.join();
    EXPECT_EQ(0, texts.count());
    ASSERT_TRUE(WaitFor([&] { return changes.count() == 2; }));
    EXPECT_EQ(QStringLiteral("1.0"), texts.at(0).at(0).toString());
    EXPECT_EQ(QStringLiteral("2.0"), texts.at(1).at(0).toString());
    EXPECT_EQ(32768 + 512, interpreter.GetInterpretedValue());

    interpreter.SetFormat(&raw);
    ASSERT_TRUE(WaitFor([&] { return changes.count() == 3; }));
    EXPECT_EQ(2, texts.count());
    interpreter.SetFormat(&gain);
    interpreter.SetExponent(1.0);
    ASSERT_TRUE(WaitFor([&] { return changes.count() == 4; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(3, texts.count());
}
} // namespace
