#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>
#include <vector>

// The front-panel objects of a surface besides the strip ones, as the switch and LED driver
// creates them: every key, LED, RGB LED and radio group with its place in the panel images.
enum ePanelItemKind : UBYTE
{
    PANEL_SWITCH,
    PANEL_LAYER_SWITCH,
    PANEL_LED,
    PANEL_RGB_LED,
    PANEL_RADIO_GROUP,
    PANEL_ROTARY_FN_GROUP,
};

enum ePanelBehaviour : UBYTE
{
    PANEL_MOMENTARY = 0,
    PANEL_LATCHING = 0x01,
    PANEL_RADIO = 0x02,
    PANEL_INVERTED_LED = 0x04,
    // Toggles only after the key has been held for HOLD_POLLS further polls.
    PANEL_HOLD = 0x08,
};

struct sSurfacePanelItem
{
    static constexpr UBYTE HOLD_POLLS = 25;

    ePanelItemKind mKind;
    // A key's or LED's label (printed into its object name); a radio group's own name.
    const char* mLabel;
    UBYTE mKeyByte;
    UBYTE mKeyMask;
    // cSwitchDriver::NO_LED for a key without a key LED.
    UWORD mLEDByte;
    // The bit of an LED; for an RGB LED 0 is the low nibble and 1 the high nibble.
    UBYTE mLEDMask;
    UBYTE mBehaviour;
    // Radio groups: the "%02d" pattern of the members' names and their number.
    const char* mMemberFormat;
    UBYTE mMembers;
};

struct sSurfaceUserKey
{
    UBYTE mKeyByte;
    UBYTE mKeyMask;
    UWORD mLEDByte;
    bool mLEDHigh;
};

// The panel objects of a unit type in creation order: the series' table with the unit type's
// own positions and without the objects it lacks. Empty for a type outside both series.
std::vector<sSurfacePanelItem> GetSurfacePanelItems(ULONG unitType);
// The user keys of a unit type: 26 on large surfaces, 19 on compact ones.
std::vector<sSurfaceUserKey> GetSurfaceUserKeys(ULONG unitType);
// The object name of a key, layer key, LED or RGB LED; a radio group's own name.
void GetSurfacePanelObjectName(const sSurfacePanelItem& item, char* name, std::size_t size);
