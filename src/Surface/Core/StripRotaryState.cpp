#include "Surface/Core/StripRotaryState.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"

namespace
{
// The strip reports under its own setter's name, where these faults are the caller's.
const char* const kReporter = "void cChannelStripControl::SetRotaryTypeNameColour(eChannelRotaryType, eCustomRotaryId)";

bool TakesCustomColour(eChannelRotaryType type)
{
    return type == ROTARY_TYPE_THRESHOLD || type == ROTARY_TYPE_FREQUENCY || type == ROTARY_TYPE_DIRECT_OUTPUT ||
           type == ROTARY_TYPE_FADER_LEVEL || type == ROTARY_TYPE_AMM_WEIGHT;
}

struct sRotaryLook
{
    UBYTE mColour; // unused for the custom-coloured types
    const char* mText;
};

const sRotaryLook kLooks[] = {
    {0, ""},        {1, "Gain dB"}, {3, "Trim dB"}, {3, "Balance"}, {3, "Pan"},    {0, "Thrs dB"},
    {0, "Freq Hz"}, {0, "DirO dB"}, {0, "Send dB"}, {0, "Lev dB"},  {0, "AMM dB"},
};
} // namespace

void cStripRotaryState::SetRotaryTypeNameColour(eChannelRotaryType type, eCustomRotaryId id,
                                                const UBYTE (&customColours)[CUSTOM_ROTARY_COUNT])
{
    mType = type;
    if (type == ROTARY_TYPE_SEND)
    {
        LogError(__FILE__, __LINE__, kReporter, "This function should not be called for ROTARY_TYPE_SEND");
        return;
    }
    if (type < ROTARY_TYPE_NONE || type > ROTARY_TYPE_AMM_WEIGHT)
    {
        LogError(__FILE__, __LINE__, kReporter, "Rotary type out of range");
        return;
    }
    if (TakesCustomColour(type))
    {
        // Ids beyond the four rotaries are treated like none: they index the colours.
        if (id < CUSTOM_ROTARY_0 || id >= CUSTOM_ROTARY_NONE)
        {
            LogError(__FILE__, __LINE__, kReporter, "Custom rotary id not provided");
            return;
        }
        mColour = customColours[id];
    }
    else
        mColour = kLooks[type].mColour;
    SetText(kLooks[type].mText);
}

void cStripRotaryState::SetSendRotaryType(UBYTE mixColour)
{
    mType = ROTARY_TYPE_SEND;
    mColour = mixColour;
    SetText(kLooks[ROTARY_TYPE_SEND].mText);
}

void cStripRotaryState::SetText(const char* text)
{
    strlcpy(mText, text, sizeof mText);
}
