#pragma once

#include "JXNet/Core/JXTypes.h"
#include "Surface/Core/ChannelRotaryType.h"

// A strip's rotary type with the LED ring colour and the short LCD text that go with it.
// The strip keeps one and sends the three to its listeners after each change.
class cStripRotaryState
{
public:
    static constexpr int TYPE_TEXT_SIZE = 8;
    static constexpr int CUSTOM_ROTARY_COUNT = 4;

    // The custom rotaries' colours are the manager's, by custom rotary id. A type or id the
    // table does not cover is reported and leaves colour and text as they were; the type is
    // stored whatever it is.
    void SetRotaryTypeNameColour(eChannelRotaryType type, eCustomRotaryId id,
                                 const UBYTE (&customColours)[CUSTOM_ROTARY_COUNT]);
    // A send level rotary, lit in the colour of the send's mix.
    void SetSendRotaryType(UBYTE mixColour);

    eChannelRotaryType GetRotaryType() const { return mType; }
    UBYTE GetRotaryColour() const { return mColour; }
    const char* GetRotaryTypeText() const { return mText; }

private:
    void SetText(const char* text);

    eChannelRotaryType mType = ROTARY_TYPE_NONE;
    UBYTE mColour = 0;
    char mText[TYPE_TEXT_SIZE] = {};
};
