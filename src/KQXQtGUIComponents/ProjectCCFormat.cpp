#include "KQXQtGUIComponents/ProjectCCFormat.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/JXNetDrivers/ValueInterpreterUnitsTr.h"

#include <cmath>

namespace
{
constexpr float kSampleRate = 96000.0f;
constexpr float kFeetPerMetre = 3.28f;

QString Fixed(double x, int decimals)
{
    return QString::number(x + 0.0, 'f', decimals);
}
} // namespace

sProjectCCFormat::sProjectCCFormat(eProjectCCType kind, eJXCCTypeDecimalPlaces decimalPlaces)
    : cJXCCFormat(DERIVED_TYPE, decimalPlaces, false), mProjectType(kind)
{
}

const sProjectCCFormat* sProjectCCFormat::Predefined(eProjectCCType kind)
{
    static const sProjectCCFormat kFormats[] = {
        {GAIN_MINUS_37_DB, ONE_DECIMAL_PLACE},    {DELAY_SAMPLES_MS, TWO_DECIMAL_PLACES},
        {DELAY_SAMPLES_FEET, TWO_DECIMAL_PLACES}, {DELAY_SAMPLES_METERS, TWO_DECIMAL_PLACES},
        {METER_RELEASE_MS, TWO_DECIMAL_PLACES},   {METER_PEAK_HOLD, NO_DECIMAL_PLACES},
    };
    if (kind < GAIN_MINUS_37_DB || kind > METER_PEAK_HOLD)
        return nullptr;
    return &kFormats[kind];
}

cValueUnitStrings sProjectCCFormat::InterpretValue(UWORD value, double exponent) const
{
    const int dp = (GetDecimalPlaces() >= 0 && GetDecimalPlaces() <= 3) ? int(GetDecimalPlaces()) : 0;
    // The delay in seconds, in single precision; the products below are taken in double so a
    // value such as 9600 samples at 343 m/s stays 34.30 and does not fall to 34.29.
    const double seconds = double(float(value) / kSampleRate);
    switch (mProjectType)
    {
    case GAIN_MINUS_37_DB:
        return cValueUnitStrings(QString::number(int(value) - 37), Units("dB", "Units: Decibels"));
    case DELAY_SAMPLES_MS:
        return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(dp, seconds * 1000.0), dp),
                                 Units("ms", "Units: milliseconds"));
    case DELAY_SAMPLES_FEET:
        return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(dp, seconds * exponent * double(kFeetPerMetre)), dp),
                                 Units("ft", "Units: feet"));
    case DELAY_SAMPLES_METERS:
        return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(dp, seconds * exponent), dp),
                                 Units("m", "Units: meters"));
    case METER_RELEASE_MS:
    {
        const float step = float(UWORDToSWORD(value)) / 256.0f;
        // A level that never falls has no release time.
        if (step == 0.0f)
            return cValueUnitStrings(cValueInterpreterUnitsTr::tr("Inf"), Units("ms", "Units: milliseconds"));
        const float release = std::fabs(10.0f / (step / 20.0f));
        const int decimals = release < 100.0f ? 2 : (release < 1000.0f ? 1 : 0);
        return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(decimals, double(release)), decimals),
                                 Units("ms", "Units: milliseconds"));
    }
    case METER_PEAK_HOLD:
    {
        if (value == 500 || value == 65535)
            return cValueUnitStrings(cValueInterpreterUnitsTr::tr("Inf"), QString());
        const int hold = (int(value) + 1) * 20;
        if (hold < 1000)
            return cValueUnitStrings(QString::number(hold), Units("ms", "Units: milliseconds"));
        return cValueUnitStrings(Fixed(TruncateToDecimalPlaces(2, hold / 1000.0), 2), Units("s", "Units: seconds"));
    }
    default:
        LogError(JX_HERE, "Unhandled type: %d", int(mProjectType));
        return cValueUnitStrings(QString::number(value), QString());
    }
}
