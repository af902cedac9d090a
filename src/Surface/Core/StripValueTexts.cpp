#include "Surface/Core/StripValueTexts.h"

#include "AES-Standards/Convert.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
double GainToDecibels(UWORD gain)
{
    return (static_cast<int>(gain) - 0x8000) / 256.0;
}
} // namespace

int cStripValueTexts::BarPosition(UWORD lower, UWORD upper, UWORD value, bool coarse)
{
    if (coarse)
        value = static_cast<UWORD>(value & 0xFFF0);
    if (value < lower || upper < lower)
        return 0;
    const int step = static_cast<int>(std::trunc((value - lower) * 31.0 / (upper - lower + 1.0)));
    // A value past the range's top still lights the bar's last step, never beyond it.
    return step < BAR_STEPS - 1 ? step : BAR_STEPS - 1;
}

void cStripValueTexts::FormatGain(UWORD gain, char* out)
{
    if (gain == 0)
    {
        std::snprintf(out, VALUE_TEXT_SIZE, "-Inf ");
        return;
    }
    std::snprintf(out, VALUE_TEXT_SIZE, "%5.1f", GainToDecibels(gain));
}

void cStripValueTexts::FormatTemporaryLevel(UWORD gain, char* out)
{
    if (gain == 0)
    {
        std::snprintf(out, VALUE_TEXT_SIZE, "-Inf ");
        return;
    }
    int tenths = static_cast<int>(std::trunc(GainToDecibels(gain) * 10.0));
    if (tenths == -1)
        tenths = 0;
    std::snprintf(out, VALUE_TEXT_SIZE, "%5.1f", tenths / 10.0);
}

void cStripValueTexts::FormatPan(UWORD pan, char* out)
{
    // Pans beyond hard right read as hard right rather than as a number the text cannot hold.
    if (pan > PAN_BAR_UPPER)
        pan = PAN_BAR_UPPER;
    if (pan > PAN_CENTRE)
        std::snprintf(out, VALUE_TEXT_SIZE, "R   %2u", static_cast<unsigned>(pan - PAN_CENTRE));
    else if (pan == PAN_CENTRE)
        std::snprintf(out, VALUE_TEXT_SIZE, "     0");
    else
        std::snprintf(out, VALUE_TEXT_SIZE, "L   %2u", static_cast<unsigned>(PAN_CENTRE - pan));
}

void cStripValueTexts::FormatFrequency(UWORD code, char* out)
{
    const double hertz = UWORDToFrequency(code);
    if (hertz >= 1000.0)
        std::snprintf(out, VALUE_TEXT_SIZE, "%.2fk", std::trunc(hertz / 1000.0 * 100.0 + 0.5) / 100.0);
    else if (hertz >= 100.0)
        std::snprintf(out, VALUE_TEXT_SIZE, "%d", static_cast<int>(std::trunc(hertz + 0.5)));
    else
        std::snprintf(out, VALUE_TEXT_SIZE, "%.1f", std::trunc(hertz * 10.0 + 0.5) / 10.0);
}

void cStripValueTexts::FormatNumber(bool firstOfStereoInputPair, UBYTE engineChannelIndex, UBYTE number, char* out)
{
    if (firstOfStereoInputPair)
        std::snprintf(out, VALUE_TEXT_SIZE, "%d/", engineChannelIndex + 1);
    else
        std::snprintf(out, VALUE_TEXT_SIZE, "%d", number + 1);
}

std::string cStripValueTexts::DisplayText(int nameDisplayMode, const char* name, const char* socketText,
                                          const char* numberText, char* levelText, const UWORD* faderLevel)
{
    switch (nameDisplayMode)
    {
    case 1:
        if (faderLevel != nullptr)
            FormatGain(*faderLevel, levelText);
        return levelText;
    case 2:
        return socketText != nullptr ? socketText : "";
    case 3:
        return numberText != nullptr ? numberText : "";
    default:
        return name != nullptr ? std::string(name, strnlen(name, NAME_LENGTH)) : std::string();
    }
}
