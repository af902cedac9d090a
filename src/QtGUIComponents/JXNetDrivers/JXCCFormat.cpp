#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"

#include "AES-Standards/Convert.h"
#include "QtGUIComponents/JXNetDrivers/ValueInterpreterUnitsTr.h"

#include <QCoreApplication>
#include <cmath>

namespace
{
double PowerOfTen(int places)
{
    static const double kPowers[] = {1.0, 10.0, 100.0, 1000.0};
    return kPowers[places];
}

// Fixed-point text; a negative zero shows as 0.
QString Fixed(double x, int decimals)
{
    return QString::number(x + 0.0, 'f', decimals);
}

QString UnitText(const char* unit, const char* disambiguation, bool compress)
{
    const QString translated = cValueInterpreterUnitsTr::tr(unit, disambiguation);
    return compress ? translated : QStringLiteral(" ") + translated;
}

// The three rounding ranges of a frequency; compact shows kilohertz with one decimal and "k".
cValueUnitStrings FormatFrequency(double hz, bool compress, bool compact)
{
    if (hz >= 1000.0)
    {
        const int decimals = compact ? 1 : 2;
        return cValueUnitStrings(Fixed(RoundToDecimalPlaces(decimals, hz / 1000.0), decimals),
                                 UnitText(compact ? "k" : "kHz", "Units: kilohertz", compress));
    }
    if (hz >= 100.0)
        return cValueUnitStrings(Fixed(RoundToDecimalPlaces(0, hz), 0), UnitText("Hz", "Units: Hertz", compress));
    return cValueUnitStrings(Fixed(RoundToDecimalPlaces(1, hz), 1), UnitText("Hz", "Units: Hertz", compress));
}

struct sTimeRange
{
    UWORD mFrom;      // first code of the unit
    UWORD mOneFrom;   // first code with one decimal
    UWORD mNoneFrom;  // first code with no decimals
};
} // namespace

double RoundToDecimalPlaces(int places, double x)
{
    if (places < 0 || places > 3)
        return x;
    const double y = x * PowerOfTen(places);
    const double rounded = y < 0 ? std::ceil(y - 0.5) : std::floor(y + 0.5);
    return rounded / PowerOfTen(places);
}

double TruncateToDecimalPlaces(int places, double x)
{
    if (places < 0 || places > 3)
        return x;
    const double truncated = std::trunc(x * PowerOfTen(places)) / PowerOfTen(places);
    return truncated + 0.0;
}

cValueUnitStrings FormatFrequencyHz(double hz, bool compressUnits)
{
    return FormatFrequency(hz, compressUnits, false);
}

cValueUnitStrings FormatFrequencyHzCompact(double hz, bool compressUnits)
{
    return FormatFrequency(hz, compressUnits, true);
}

QString FormatFrequencyAxisLabel(double hz, bool wholeNumbers)
{
    if (hz >= 1000.0)
    {
        const int decimals = wholeNumbers ? 0 : 2;
        return QStringLiteral("%1k").arg(Fixed(RoundToDecimalPlaces(decimals, hz / 1000.0), decimals));
    }
    if (hz < 100.0)
    {
        const int decimals = wholeNumbers ? 0 : 1;
        return Fixed(RoundToDecimalPlaces(decimals, hz), decimals);
    }
    return Fixed(RoundToDecimalPlaces(0, hz), 0);
}

QString FormatGainAxisLabel(UWORD gain, float scale)
{
    const float g = float(UWORDToSWORD(gain)) / 256.0f * scale;
    const QString text = Fixed(g, 0);
    return g > 0 ? QStringLiteral("+") + text : text;
}

cJXCCFormat::cJXCCFormat(eJXCCType type, eJXCCTypeDecimalPlaces decimalPlaces, bool compressUnits)
    : QObject(nullptr), mType(type), mDecimalPlaces(decimalPlaces), mCompressUnits(compressUnits)
{
}

QString cJXCCFormat::Units(const char* unit, const char* disambiguation) const
{
    return UnitText(unit, disambiguation, mCompressUnits);
}

QString cJXCCFormat::interpretValue(UWORD Value, double Exponent)
{
    return InterpretValue(Value, Exponent).GetValue();
}

QString cJXCCFormat::interpretUnits(UWORD Value, double Exponent)
{
    return InterpretValue(Value, Exponent).GetUnits();
}

cValueUnitStrings cJXCCFormat::Gain(UWORD value, const char* zeroText, bool withUnits, bool forceZero) const
{
    const QString units = withUnits ? Units("dB", "Units: Decibels") : QString();
    if (value == 0)
        return cValueUnitStrings(cValueInterpreterUnitsTr::tr(zeroText), units);
    const int s = UWORDToSWORD(value);
    const double gain = (forceZero && s >= -51 && s <= 51) ? 0.0 : s / 256.0;
    const int dp = (mDecimalPlaces >= 0 && mDecimalPlaces <= 3) ? mDecimalPlaces : 0;
    return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(dp, gain), dp), units);
}

cValueUnitStrings cJXCCFormat::Time(UWORD value, bool doubled) const
{
    // The unit and decimals follow the raw code: where the time crosses 1 ms, 1 s and each
    // unit's decades, so a time shows three significant figures.
    static const sTimeRange kSingle[3] = {{0, 5958, 11916}, {17874, 23832, 29790}, {35747, 41705, 47663}};
    static const sTimeRange kDoubled[3] = {{0, 4165, 10123}, {16080, 22038, 27996}, {33954, 39912, 45870}};
    static const double kScale[3] = {1000000.0, 1000.0, 1.0};
    static const char* const kUnit[3] = {"µs", "ms", "s"};
    static const char* const kDisambiguation[3] = {"Units: microseconds", "Units: milliseconds", "Units: seconds"};
    const sTimeRange* ranges = doubled ? kDoubled : kSingle;
    int unit = 0;
    while (unit < 2 && value >= ranges[unit + 1].mFrom)
        ++unit;
    const int decimals = value >= ranges[unit].mNoneFrom ? 0 : (value >= ranges[unit].mOneFrom ? 1 : 2);
    const double seconds = (doubled ? 2.0 : 1.0) * UWORDToTime(value);
    return cValueUnitStrings(Fixed(RoundToDecimalPlaces(decimals, seconds * kScale[unit]), decimals),
                             Units(kUnit[unit], kDisambiguation[unit]));
}

cValueUnitStrings cJXCCFormat::InterpretValue(UWORD value, double exponent) const
{
    const int dp = (mDecimalPlaces >= 0 && mDecimalPlaces <= 3) ? mDecimalPlaces : 0;
    switch (mType)
    {
    case GAIN_OFFSET_DB:
        return Gain(value, "-Inf", true, false);
    case PADDED_GAIN_OFFSET_DB:
    {
        const double gain = TruncateToDecimalPlaces(dp, UWORDToSWORD(value) / 256.0) + exponent / 256.0;
        return cValueUnitStrings(Fixed(gain, dp), Units("dB", "Units: Decibels"));
    }
    case GAIN_OFFSET_DB_FORCE_ZERO:
        return Gain(value, "-Inf", true, true);
    case GAIN_OFFSET_DB_NO_UNITS:
        return Gain(value, "-Inf", false, false);
    case GAIN_OFFSET_DB_SUB_40:
        return Gain(value, "<-40", true, false);
    case TIME_SEC:
        return Time(value, false);
    case TIME_SEC_INVERTED:
        return Time(UWORD(65535 - value), false);
    case TIME_SEC_DOUBLED:
        return Time(value, true);
    case FREQ_HZ:
        return FormatFrequencyHz(UWORDToFrequency(value), mCompressUnits);
    case FREQ_HZ_COMPACT:
        return FormatFrequencyHzCompact(UWORDToFrequency(value), mCompressUnits);
    case DELAY_TIME_SAMPLES:
        return cValueUnitStrings(QString::number(value), Units("S", "Units: samples"));
    case TEMP_C:
        return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(dp, (int(value) - 32768) / 256.0), dp),
                                 Units("°C", "Units: degrees Celsius"));
    case TEMP_F:
    {
        const double celsius = (int(value) - 32768) / 256.0;
        const double fahrenheit = double(float(celsius * 1.8)) + 32.0;
        return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(dp, fahrenheit), dp),
                                 Units("°F", "Units: degrees Fahrenheit"));
    }
    case DOUBLED_VALUE:
        return cValueUnitStrings(QString::number(2 * int(value)), QString());
    case TIME_8_DOT_8_SECONDS:
        return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(dp, value / 256.0), dp), Units("s", "Units: seconds"));
    case RAW_DIVIDED_100:
        return cValueUnitStrings(Fixed(value / 100.0, dp), QString());
    default:
        // NO_UNITS, DONT_INTERPRET, DERIVED_TYPE and unknown types: the raw number.
        return cValueUnitStrings(QString::number(value), QString());
    }
}
