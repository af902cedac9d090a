#include "Surface/Core/SurfacePanelMap.h"

#include "KQXCommon/Surface/UnitTypes.h"
#include "Surface/Core/SwitchDriver.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UWORD NL = cSwitchDriver::NO_LED;
constexpr UBYTE M = PANEL_MOMENTARY;
constexpr UBYTE L = PANEL_LATCHING;
constexpr UBYTE R = PANEL_LATCHING | PANEL_RADIO;
constexpr UBYTE I = PANEL_LATCHING | PANEL_INVERTED_LED;
constexpr UBYTE H = PANEL_LATCHING | PANEL_HOLD;

// Large series: never pressed. Compact series: never pressed, never shown.
constexpr UBYTE LARGE_NO_KEY = 255;
constexpr UBYTE COMPACT_NO_KEY = 44;
constexpr UBYTE COMPACT_NO_KEY_MASK = 0x80;
constexpr UWORD COMPACT_NO_LED = 128;

#define SW(label, keyByte, keyMask, ledByte, ledMask, behaviour)                                                      \
    {PANEL_SWITCH, label, keyByte, keyMask, ledByte, ledMask, behaviour, nullptr, 0}
#define LAYER(label, keyByte, keyMask, ledByte, ledMask)                                                              \
    {PANEL_LAYER_SWITCH, label, keyByte, keyMask, ledByte, ledMask, R, nullptr, 0}
#define LED(label, ledByte, ledMask) {PANEL_LED, label, 0, 0, ledByte, ledMask, 0, nullptr, 0}
#define RGB(label, ledByte, high) {PANEL_RGB_LED, label, 0, 0, ledByte, high, 0, nullptr, 0}
#define GROUP(name, format, members) {PANEL_RADIO_GROUP, name, 0, 0, 0, 0, 0, format, members}
#define FN_GROUP(name, format, members) {PANEL_ROTARY_FN_GROUP, name, 0, 0, 0, 0, 0, format, members}

#define PROCESSING_GROUP                                                                                              \
    GROUP("Control Surface Processing East Page Switch Manager", "Control Surface Processing East Page %02d Switch", 3)
#define SETTINGS_GROUP                                                                                                \
    GROUP("Control Surface Settings East Page Switch Manager", "Control Surface Settings East Page %02d Switch", 3)
#define VIEW_GROUP GROUP("Control Surface View Switch Manager", "Control Surface View %02d Switch", 4)
#define ENCODER_GROUP                                                                                                 \
    FN_GROUP("Control Surface Encoder Function Switch Manager", "Control Surface Encoder Function %02d Switch", 7)
#define BANK_GROUP(bank)                                                                                              \
    GROUP("Control Surface Fader Bank " bank " Radio Switch Manager", "Control Surface Fader Bank " bank             \
                                                                      " Layer %02d Switch",                           \
          6)

// The positions of unit types 10 and 11.
const sSurfacePanelItem kLargePanel[] = {
    SW("48V", 11, 0x01, 22, 0x01, H),
    SW("Pad", 11, 0x02, 22, 0x08, L),
    SW("Polarity", 11, 0x04, 22, 0x10, L),
    SW("HPF In", 11, 0x08, 22, 0x40, I),
    SW("LPF In", 11, 0x10, 21, 0x01, I),
    SW("Insert In", 11, 0x20, NL, 0, L),
    SW("Libraries", 11, 0x40, 21, 0x10, L),
    SW("Setup", 11, 0x80, NL, 0, L),
    SW("Listen", 10, 0x01, NL, 0, L),
    SW("Width Shift", LARGE_NO_KEY, 0x01, NL, 0, M),
    SW("PEQ In", 10, 0x02, 21, 0x20, I),
    SW("Processing Help", 8, 0x40, 28, 0x80, L),
    SW("Processing Soft Upper In", 8, 0x08, NL, 0, M),
    SW("Processing Soft Lower In", 8, 0x10, NL, 0, M),
    SW("Processing View", 8, 0x20, NL, 0, M),
    SW("Processing East Page 01", 8, 0x02, 28, 0x01, R),
    SW("Processing East Page 02", 8, 0x80, 28, 0x02, R),
    SW("Processing East Page 03", 8, 0x04, 28, 0x04, R),
    PROCESSING_GROUP,
    SW("Settings Help", 1, 0x40, 18, 0x80, L),
    SW("Settings Soft Upper In", 1, 0x08, NL, 0, M),
    SW("Settings Soft Lower In", 1, 0x10, NL, 0, M),
    SW("Settings View", 1, 0x20, NL, 0, M),
    SW("Settings East Page 01", 1, 0x02, 18, 0x01, R),
    SW("Settings East Page 02", 1, 0x80, 18, 0x02, R),
    SW("Settings East Page 03", 1, 0x04, 18, 0x04, R),
    SETTINGS_GROUP,
    SW("Meters", 4, 0x01, NL, 0, M),
    SW("FX", 4, 0x02, NL, 0, M),
    SW("IO", 4, 0x04, NL, 0, M),
    SW("Scenes", 4, 0x08, NL, 0, M),
    SW("Ganging", 4, 0x10, NL, 0, M),
    SW("Setup Corebox", 4, 0x20, NL, 0, M),
    SW("Setup Surface", 4, 0x40, NL, 0, M),
    SW("Setup Utility", 4, 0x80, NL, 0, M),
    SW("Processing", 3, 0x02, NL, 0, M),
    SW("Routing", 3, 0x01, NL, 0, M),
    SW("PAFL Clear", 3, 0x04, NL, 0, M),
    SW("Talk Assign-Level", 3, 0x08, NL, 0, L),
    SW("Talk", 3, 0x10, 19, 0x20, L),
    SW("Home", 3, 0x20, NL, 0, M),
    SW("Store", 2, 0x01, NL, 0, M),
    SW("Insert New", 2, 0x02, NL, 0, M),
    SW("Update", 2, 0x04, NL, 0, M),
    SW("Previous", 2, 0x08, NL, 0, M),
    SW("Next", 2, 0x10, NL, 0, M),
    SW("Go", 2, 0x20, NL, 0, L),
    SW("View 01", 23, 0x04, 30, 0x04, R),
    SW("View 02", 23, 0x08, 30, 0x08, R),
    SW("View 03", 23, 0x10, 30, 0x10, R),
    SW("View 04", 23, 0x20, 30, 0x20, R),
    VIEW_GROUP,
    SW("Encoder Function 01", 35, 0x01, 42, 0x01, L),
    SW("Encoder Function 02", 35, 0x02, 42, 0x02, L),
    SW("Encoder Function 03", 35, 0x04, 42, 0x04, L),
    SW("Encoder Function 04", 35, 0x08, 42, 0x08, L),
    SW("Encoder Function 05", 35, 0x10, 42, 0x10, L),
    SW("Encoder Function 06", 35, 0x20, 42, 0x20, L),
    SW("Encoder Function 07", 35, 0x80, 42, 0x80, L),
    ENCODER_GROUP,
    SW("Left Pre Post", 21, 0x01, NL, 0, L),
    SW("Left Assign", 21, 0x02, NL, 0, L),
    SW("Middle Pre Post", 33, 0x01, NL, 0, L),
    SW("Middle Assign", 33, 0x02, NL, 0, L),
    LAYER("Fader Bank 01 Layer 01", 21, 0x04, 32, 0x04),
    LAYER("Fader Bank 01 Layer 02", 21, 0x08, 32, 0x08),
    LAYER("Fader Bank 01 Layer 03", 21, 0x10, 32, 0x10),
    LAYER("Fader Bank 01 Layer 04", 21, 0x20, 32, 0x20),
    LAYER("Fader Bank 01 Layer 05", 21, 0x40, 32, 0x40),
    LAYER("Fader Bank 01 Layer 06", 21, 0x80, 32, 0x80),
    BANK_GROUP("01"),
    LAYER("Fader Bank 02 Layer 01", 33, 0x04, 44, 0x04),
    LAYER("Fader Bank 02 Layer 02", 33, 0x08, 44, 0x08),
    LAYER("Fader Bank 02 Layer 03", 33, 0x10, 44, 0x10),
    LAYER("Fader Bank 02 Layer 04", 33, 0x20, 44, 0x20),
    LAYER("Fader Bank 02 Layer 05", 33, 0x40, 44, 0x40),
    LAYER("Fader Bank 02 Layer 06", 33, 0x80, 44, 0x80),
    BANK_GROUP("02"),
    LAYER("Fader Bank 03 Layer 01", 45, 0x10, 63, 0x04),
    LAYER("Fader Bank 03 Layer 02", 45, 0x20, 63, 0x08),
    LAYER("Fader Bank 03 Layer 03", 45, 0x40, 63, 0x10),
    LAYER("Fader Bank 03 Layer 04", 45, 0x80, 63, 0x20),
    LAYER("Fader Bank 03 Layer 05", 44, 0x01, 63, 0x40),
    LAYER("Fader Bank 03 Layer 06", 44, 0x02, 63, 0x80),
    BANK_GROUP("03"),
    SW("Copy", 20, 0x01, NL, 0, L),
    SW("Paste", 20, 0x02, NL, 0, L),
    SW("Reset", 20, 0x04, NL, 0, L),
    SW("Safes", 32, 0x01, NL, 0, L),
    SW("Freeze In Layers", 32, 0x02, NL, 0, L),
    SW("GEQ Fader Flip", 32, 0x04, NL, 0, M),

    LED("Preamp Peak", 22, 0x02),
    LED("Insert In Switch", 21, 0x08),
    LED("Insert Assigned", 21, 0x04),
    LED("PEQ Peak", 23, 0x80),
    LED("Processing Soft Upper In", 28, 0x10),
    LED("Processing Soft Upper Peak", 28, 0x08),
    LED("Processing Soft Lower In", 28, 0x40),
    LED("Processing Soft Lower Peak", 28, 0x20),
    RGB("Processing Soft Upper 1 Rotary", 27, 0),
    RGB("Processing Soft Upper 2 Rotary", 27, 1),
    RGB("Processing Soft Upper 3 Rotary", 26, 0),
    RGB("Processing Soft Lower 1 Rotary", 26, 1),
    RGB("Processing Soft Lower 2 Rotary", 25, 0),
    RGB("Processing Soft Lower 3 Rotary", 25, 1),
    LED("Settings Soft Upper In", 18, 0x10),
    LED("Settings Soft Upper Peak", 18, 0x08),
    LED("Settings Soft Lower In", 18, 0x40),
    LED("Settings Soft Lower Peak", 18, 0x20),
    RGB("Settings Soft Upper 1 Rotary", 17, 0),
    RGB("Settings Soft Upper 2 Rotary", 17, 1),
    RGB("Settings Soft Upper 3 Rotary", 16, 0),
    RGB("Settings Soft Lower 1 Rotary", 16, 1),
    RGB("Settings Soft Lower 2 Rotary", 15, 0),
    RGB("Settings Soft Lower 3 Rotary", 15, 1),
    LED("Meters", 20, 0x01),
    LED("FX", 20, 0x02),
    LED("IO", 20, 0x04),
    LED("Scenes", 20, 0x08),
    LED("Ganging", 20, 0x10),
    LED("Setup Corebox", 20, 0x20),
    LED("Setup Surface", 20, 0x40),
    LED("Setup Utility", 19, 0x01),
    LED("Processing", 19, 0x02),
    LED("Routing", 20, 0x80),
    LED("Processing TFT", 29, 0x01),
    LED("Settings TFT", 19, 0x04),
    LED("Talk Active", 19, 0x10),
    LED("Auto", 19, 0x40),
    LED("Fader Bank 01 Layer 01 Peak", 31, 0x04),
    LED("Fader Bank 01 Layer 02 Peak", 31, 0x08),
    LED("Fader Bank 01 Layer 03 Peak", 31, 0x10),
    LED("Fader Bank 01 Layer 04 Peak", 31, 0x20),
    LED("Fader Bank 01 Layer 05 Peak", 31, 0x40),
    LED("Fader Bank 01 Layer 06 Peak", 31, 0x80),
    LED("Fader Bank 02 Layer 01 Peak", 43, 0x04),
    LED("Fader Bank 02 Layer 02 Peak", 43, 0x08),
    LED("Fader Bank 02 Layer 03 Peak", 43, 0x10),
    LED("Fader Bank 02 Layer 04 Peak", 43, 0x20),
    LED("Fader Bank 02 Layer 05 Peak", 43, 0x40),
    LED("Fader Bank 02 Layer 06 Peak", 43, 0x80),
    LED("Fader Bank 03 Layer 01 Peak", 62, 0x04),
    LED("Fader Bank 03 Layer 02 Peak", 62, 0x08),
    LED("Fader Bank 03 Layer 03 Peak", 62, 0x10),
    LED("Fader Bank 03 Layer 04 Peak", 62, 0x20),
    LED("Fader Bank 03 Layer 05 Peak", 62, 0x40),
    LED("Fader Bank 03 Layer 06 Peak", 62, 0x80),
    LED("PAFL Left Peak", 12, 0x80),
    LED("PAFL Right Peak", 9, 0x80),
    LED("PAFL Mono Peak", 6, 0x80),
    LED("PAFL", 19, 0x08),
    LED("Preamp Gain Rotary", 22, 0x04),
    LED("Preamp Trim Rotary", 22, 0x20),
    LED("HPF Freq Rotary", 22, 0x80),
    LED("LPF Freq Rotary", 21, 0x02),
    LED("LF Gain Rotary", 24, 0x02),
    LED("LF Freq Rotary", 24, 0x04),
    LED("LF Width Rotary", 24, 0x01),
    LED("LM Gain Rotary", 24, 0x20),
    LED("LM Freq Rotary", 24, 0x40),
    LED("LM Width Rotary", 24, 0x10),
    LED("HM Gain Rotary", 23, 0x02),
    LED("HM Freq Rotary", 23, 0x04),
    LED("HM Width Rotary", 23, 0x01),
    LED("HF Gain Rotary", 23, 0x20),
    LED("HF Freq Rotary", 23, 0x40),
    LED("HF Width Rotary", 23, 0x10),
};

constexpr UBYTE PK = COMPACT_NO_KEY;
constexpr UBYTE PM = COMPACT_NO_KEY_MASK;
constexpr UWORD PL = COMPACT_NO_LED;

// The positions of unit type 13.
const sSurfacePanelItem kCompactPanel[] = {
    SW("48V", PK, PM, PL, 0, H),
    SW("Pad", 11, 0x80, PL, 0, L),
    SW("Polarity", PK, PM, PL, 0, L),
    SW("HPF In", PK, PM, PL, 0, I),
    SW("LPF In", PK, PM, PL, 0, I),
    SW("Insert In", 12, 0x01, NL, 0, L),
    SW("Libraries", 12, 0x02, 30, 0x04, L),
    SW("Setup", 12, 0x04, NL, 0, L),
    SW("Listen", 12, 0x08, NL, 0, L),
    SW("Width Shift", 13, 0x08, NL, 0, M),
    SW("PEQ In", 13, 0x01, 30, 0x10, I),
    SW("Processing Soft Upper In", PK, PM, NL, 0, M),
    SW("Processing Soft Lower In", PK, PM, NL, 0, M),
    SW("Processing East Page 01", PK, PM, PL, 0, R),
    SW("Processing East Page 02", PK, PM, PL, 0, R),
    SW("Processing East Page 03", PK, PM, PL, 0, R),
    SW("Settings Soft Upper In", 16, 0x08, NL, 0, M),
    SW("Settings Soft Lower In", 16, 0x10, NL, 0, M),
    SW("Settings East Page 01", 16, 0x02, 26, 0x01, R),
    SW("Settings East Page 02", 16, 0x80, 26, 0x02, R),
    SW("Settings East Page 03", 16, 0x04, 26, 0x04, R),
    SW("Processing Help", PK, PM, PL, 0, L),
    SW("Processing View", PK, PM, NL, 0, M),
    SW("Settings Help", 13, 0x04, 30, 0x20, L),
    SW("Settings View", 13, 0x02, NL, 0, M),
    PROCESSING_GROUP,
    SETTINGS_GROUP,
    SW("Meters", 4, 0x01, NL, 0, M),
    SW("FX", 4, 0x02, NL, 0, M),
    SW("IO", 4, 0x04, NL, 0, M),
    SW("Scenes", 4, 0x08, NL, 0, M),
    SW("Ganging", 4, 0x10, NL, 0, M),
    SW("Setup Corebox", 4, 0x20, NL, 0, M),
    SW("Setup Surface", 4, 0x40, NL, 0, M),
    SW("Setup Utility", 4, 0x80, NL, 0, M),
    SW("Processing", 3, 0x02, NL, 0, M),
    SW("Routing", 3, 0x01, NL, 0, M),
    SW("PAFL Clear", 3, 0x04, NL, 0, M),
    SW("Talk Assign-Level", 3, 0x08, NL, 0, L),
    SW("Talk", 3, 0x10, 21, 0x20, L),
    SW("Home", 12, 0x10, NL, 0, M),
    SW("Store", PK, PM, NL, 0, M),
    SW("Insert New", PK, PM, NL, 0, M),
    SW("Update", PK, PM, NL, 0, M),
    SW("Previous", 5, 0x10, NL, 0, M),
    SW("Next", 5, 0x20, NL, 0, M),
    SW("Go", 5, 0x40, NL, 0, L),
    SW("View 01", 28, 0x01, 31, 0x01, R),
    SW("View 02", 28, 0x02, 31, 0x02, R),
    SW("View 03", 28, 0x04, 31, 0x04, R),
    SW("View 04", 28, 0x08, 31, 0x08, R),
    VIEW_GROUP,
    SW("Encoder Function 01", 40, 0x01, 43, 0x01, L),
    SW("Encoder Function 02", 40, 0x02, 43, 0x02, L),
    SW("Encoder Function 03", 40, 0x04, 43, 0x04, L),
    SW("Encoder Function 04", 40, 0x08, 43, 0x08, L),
    SW("Encoder Function 05", 40, 0x10, 43, 0x10, L),
    SW("Encoder Function 06", 40, 0x20, 43, 0x20, L),
    SW("Encoder Function 07", 40, 0x80, 43, 0x80, L),
    ENCODER_GROUP,
    SW("Left Pre Post", 26, 0x01, NL, 0, L),
    SW("Left Assign", 26, 0x02, NL, 0, L),
    SW("Middle Pre Post", 38, 0x01, NL, 0, L),
    SW("Middle Assign", 38, 0x02, NL, 0, L),
    LAYER("Fader Bank 01 Layer 01", 38, 0x04, 45, 0x04),
    LAYER("Fader Bank 01 Layer 02", 38, 0x08, 45, 0x08),
    LAYER("Fader Bank 01 Layer 03", 38, 0x10, 45, 0x10),
    LAYER("Fader Bank 01 Layer 04", 38, 0x20, 45, 0x20),
    LAYER("Fader Bank 01 Layer 05", 38, 0x40, 45, 0x40),
    LAYER("Fader Bank 01 Layer 06", 38, 0x80, 45, 0x80),
    BANK_GROUP("01"),
    LAYER("Fader Bank 03 Layer 01", 8, 0x04, 6, 0x04),
    LAYER("Fader Bank 03 Layer 02", 8, 0x08, 6, 0x08),
    LAYER("Fader Bank 03 Layer 03", 8, 0x10, 6, 0x10),
    LAYER("Fader Bank 03 Layer 04", 8, 0x20, 6, 0x20),
    LAYER("Fader Bank 03 Layer 05", 8, 0x40, 6, 0x40),
    LAYER("Fader Bank 03 Layer 06", 8, 0x80, 6, 0x80),
    BANK_GROUP("03"),
    SW("Copy", 25, 0x01, NL, 0, L),
    SW("Paste", 25, 0x02, NL, 0, L),
    SW("Reset", 25, 0x04, NL, 0, L),
    SW("Safes", 37, 0x01, NL, 0, L),
    SW("Freeze In Layers", 37, 0x02, NL, 0, L),
    SW("GEQ Fader Flip", 37, 0x04, NL, 0, M),

    LED("Preamp Peak", PL, 0),
    LED("Insert In Switch", 30, 0x02),
    LED("Insert Assigned", 30, 0x01),
    LED("PEQ Peak", 30, 0x08),
    LED("Meters", 22, 0x01),
    LED("FX", 22, 0x02),
    LED("IO", 22, 0x04),
    LED("Scenes", 22, 0x08),
    LED("Ganging", 22, 0x10),
    LED("Setup Corebox", 22, 0x20),
    LED("Setup Surface", 22, 0x40),
    LED("Setup Utility", 22, 0x80),
    LED("Processing", 21, 0x02),
    LED("Routing", 21, 0x01),
    LED("Processing Soft Upper In", PL, 0),
    LED("Processing Soft Upper Peak", PL, 0),
    LED("Processing Soft Lower In", PL, 0),
    LED("Processing Soft Lower Peak", PL, 0),
    LED("Settings Soft Upper In", 26, 0x10),
    LED("Settings Soft Upper Peak", 26, 0x08),
    LED("Settings Soft Lower In", 26, 0x40),
    LED("Settings Soft Lower Peak", 26, 0x20),
    RGB("Processing Soft Upper 1 Rotary", PL, 0),
    RGB("Processing Soft Upper 2 Rotary", PL, 1),
    RGB("Processing Soft Upper 3 Rotary", PL, 0),
    RGB("Processing Soft Lower 1 Rotary", PL, 1),
    RGB("Processing Soft Lower 2 Rotary", PL, 0),
    RGB("Processing Soft Lower 3 Rotary", PL, 1),
    RGB("Settings Soft Upper 1 Rotary", 25, 0),
    RGB("Settings Soft Upper 2 Rotary", 25, 1),
    RGB("Settings Soft Upper 3 Rotary", 24, 0),
    RGB("Settings Soft Lower 1 Rotary", 24, 1),
    RGB("Settings Soft Lower 2 Rotary", 23, 0),
    RGB("Settings Soft Lower 3 Rotary", 23, 1),
    LED("Processing TFT", PL, 0),
    LED("Settings TFT", 27, 0x01),
    LED("Talk Active", 21, 0x10),
    LED("Auto", PL, 0),
    LED("Fader Bank 01 Layer 01 Peak", 44, 0x04),
    LED("Fader Bank 01 Layer 02 Peak", 44, 0x08),
    LED("Fader Bank 01 Layer 03 Peak", 44, 0x10),
    LED("Fader Bank 01 Layer 04 Peak", 44, 0x20),
    LED("Fader Bank 01 Layer 05 Peak", 44, 0x40),
    LED("Fader Bank 01 Layer 06 Peak", 44, 0x80),
    LED("Fader Bank 03 Layer 01 Peak", 5, 0x04),
    LED("Fader Bank 03 Layer 02 Peak", 5, 0x08),
    LED("Fader Bank 03 Layer 03 Peak", 5, 0x10),
    LED("Fader Bank 03 Layer 04 Peak", 5, 0x20),
    LED("Fader Bank 03 Layer 05 Peak", 5, 0x40),
    LED("Fader Bank 03 Layer 06 Peak", 5, 0x80),
    LED("PAFL Left Peak", 7, 0x80),
    LED("PAFL Right Peak", 10, 0x80),
    LED("PAFL Mono Peak", 13, 0x80),
    LED("PAFL", 21, 0x08),
    LED("Preamp Gain Rotary", PL, 0),
    LED("Preamp Trim Rotary", PL, 0),
    LED("HPF Freq Rotary", PL, 0),
    LED("LPF Freq Rotary", PL, 0),
    LED("LF Gain Rotary", 29, 0x01),
    LED("LF Freq Rotary", 29, 0x02),
    LED("LF Width Rotary", 29, 0x04),
    LED("LM Gain Rotary", 29, 0x10),
    LED("LM Freq Rotary", 29, 0x20),
    LED("LM Width Rotary", 29, 0x40),
    LED("HM Gain Rotary", 28, 0x01),
    LED("HM Freq Rotary", 28, 0x02),
    LED("HM Width Rotary", 28, 0x04),
    LED("HF Gain Rotary", 28, 0x10),
    LED("HF Freq Rotary", 28, 0x20),
    LED("HF Width Rotary", 28, 0x40),
};

// Where a unit type's key or LED sits elsewhere than in its series' table.
struct sPanelOverride
{
    ULONG mUnitType;
    ePanelItemKind mKind;
    const char* mLabel;
    UBYTE mKeyByte;
    UBYTE mKeyMask;
    UWORD mLEDByte;
    UBYTE mLEDMask;
};

#define KEY_AT(type, label, keyByte, keyMask, ledByte, ledMask)                                                       \
    {type, PANEL_SWITCH, label, keyByte, keyMask, ledByte, ledMask}
#define LAYER_AT(type, label, keyByte, keyMask, ledByte, ledMask)                                                     \
    {type, PANEL_LAYER_SWITCH, label, keyByte, keyMask, ledByte, ledMask}
#define LED_AT(type, label, ledByte, ledMask) {type, PANEL_LED, label, 0, 0, ledByte, ledMask}
#define RGB_AT(type, label, ledByte, high) {type, PANEL_RGB_LED, label, 0, 0, ledByte, high}

const sPanelOverride kOverrides[] = {
    // Two banks: the left bank's keys take the middle bank's places.
    KEY_AT(UNIT_TYPE_Q2400, "View 01", 15, 0x04, 30, 0x04),
    KEY_AT(UNIT_TYPE_Q2400, "View 02", 15, 0x08, 30, 0x08),
    KEY_AT(UNIT_TYPE_Q2400, "View 03", 15, 0x10, 30, 0x10),
    KEY_AT(UNIT_TYPE_Q2400, "View 04", 15, 0x20, 30, 0x20),
    KEY_AT(UNIT_TYPE_Q2400, "Left Pre Post", 13, 0x01, NL, 0),
    KEY_AT(UNIT_TYPE_Q2400, "Left Assign", 13, 0x02, NL, 0),
    KEY_AT(UNIT_TYPE_Q2400, "Copy", 13, 0x04, NL, 0),
    KEY_AT(UNIT_TYPE_Q2400, "Paste", 13, 0x08, NL, 0),
    KEY_AT(UNIT_TYPE_Q2400, "Reset", 13, 0x10, NL, 0),
    LAYER_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 01", 33, 0x04, 44, 0x04),
    LAYER_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 02", 33, 0x08, 44, 0x08),
    LAYER_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 03", 33, 0x10, 44, 0x10),
    LAYER_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 04", 33, 0x20, 44, 0x20),
    LAYER_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 05", 33, 0x40, 44, 0x40),
    LAYER_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 06", 33, 0x80, 44, 0x80),
    LED_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 01 Peak", 43, 0x04),
    LED_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 02 Peak", 43, 0x08),
    LED_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 03 Peak", 43, 0x10),
    LED_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 04 Peak", 43, 0x20),
    LED_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 05 Peak", 43, 0x40),
    LED_AT(UNIT_TYPE_Q2400, "Fader Bank 01 Layer 06 Peak", 43, 0x80),

    // One bank: the middle keys serve it and the right bank's become placeholders.
    KEY_AT(UNIT_TYPE_K1200, "Left Pre Post", PK, PM, NL, 0),
    KEY_AT(UNIT_TYPE_K1200, "Left Assign", PK, PM, NL, 0),
    KEY_AT(UNIT_TYPE_K1200, "Middle Pre Post", 8, 0x01, NL, 0),
    KEY_AT(UNIT_TYPE_K1200, "Middle Assign", 8, 0x02, NL, 0),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 01", 8, 0x04, 6, 0x04),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 02", 8, 0x08, 6, 0x08),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 03", 8, 0x10, 6, 0x10),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 04", 8, 0x20, 6, 0x20),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 05", 8, 0x40, 6, 0x40),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 06", 8, 0x80, 6, 0x80),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 01 Peak", 5, 0x04),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 02 Peak", 5, 0x08),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 03 Peak", 5, 0x10),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 04 Peak", 5, 0x20),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 05 Peak", 5, 0x40),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 01 Layer 06 Peak", 5, 0x80),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 01", PK, PM, PL, 0),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 02", PK, PM, PL, 0),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 03", PK, PM, PL, 0),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 04", PK, PM, PL, 0),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 05", PK, PM, PL, 0),
    LAYER_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 06", PK, PM, PL, 0),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 01 Peak", PL, 0),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 02 Peak", PL, 0),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 03 Peak", PL, 0),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 04 Peak", PL, 0),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 05 Peak", PL, 0),
    LED_AT(UNIT_TYPE_K1200, "Fader Bank 03 Layer 06 Peak", PL, 0),
    KEY_AT(UNIT_TYPE_K1200, "View 01", 40, 0x01, 44, 0x01),
    KEY_AT(UNIT_TYPE_K1200, "View 02", 40, 0x02, 44, 0x02),
    KEY_AT(UNIT_TYPE_K1200, "View 03", 40, 0x04, 44, 0x04),
    KEY_AT(UNIT_TYPE_K1200, "View 04", 40, 0x08, 44, 0x08),
    KEY_AT(UNIT_TYPE_K1200, "Encoder Function 01", 38, 0x01, 45, 0x01),
    KEY_AT(UNIT_TYPE_K1200, "Encoder Function 02", 38, 0x02, 45, 0x02),
    KEY_AT(UNIT_TYPE_K1200, "Encoder Function 03", 38, 0x04, 45, 0x04),
    KEY_AT(UNIT_TYPE_K1200, "Encoder Function 04", 38, 0x08, 45, 0x08),
    KEY_AT(UNIT_TYPE_K1200, "Encoder Function 05", 38, 0x10, 45, 0x10),
    KEY_AT(UNIT_TYPE_K1200, "Encoder Function 06", 38, 0x20, 45, 0x20),
    KEY_AT(UNIT_TYPE_K1200, "Encoder Function 07", 38, 0x40, 45, 0x40),
    KEY_AT(UNIT_TYPE_K1200, "Copy", 38, 0x80, NL, 0),
    KEY_AT(UNIT_TYPE_K1200, "Paste", 37, 0x01, NL, 0),
    KEY_AT(UNIT_TYPE_K1200, "Reset", 37, 0x02, NL, 0),
    KEY_AT(UNIT_TYPE_K1200, "Safes", 37, 0x04, NL, 0),
    KEY_AT(UNIT_TYPE_K1200, "Freeze In Layers", 37, 0x08, NL, 0),
    KEY_AT(UNIT_TYPE_K1200, "GEQ Fader Flip", 37, 0x10, NL, 0),

    // The Processing soft section takes the Settings places; Settings keeps only its Help,
    // View and TFT.
    KEY_AT(UNIT_TYPE_K2000, "Processing Soft Upper In", 16, 0x08, NL, 0),
    KEY_AT(UNIT_TYPE_K2000, "Processing Soft Lower In", 16, 0x10, NL, 0),
    KEY_AT(UNIT_TYPE_K2000, "Processing East Page 01", 16, 0x02, 26, 0x01),
    KEY_AT(UNIT_TYPE_K2000, "Processing East Page 02", 16, 0x80, 26, 0x02),
    KEY_AT(UNIT_TYPE_K2000, "Processing East Page 03", 16, 0x04, 26, 0x04),
    KEY_AT(UNIT_TYPE_K2000, "Settings Soft Upper In", PK, PM, NL, 0),
    KEY_AT(UNIT_TYPE_K2000, "Settings Soft Lower In", PK, PM, NL, 0),
    KEY_AT(UNIT_TYPE_K2000, "Settings East Page 01", PK, PM, PL, 0),
    KEY_AT(UNIT_TYPE_K2000, "Settings East Page 02", PK, PM, PL, 0),
    KEY_AT(UNIT_TYPE_K2000, "Settings East Page 03", PK, PM, PL, 0),
    KEY_AT(UNIT_TYPE_K2000, "Processing Help", 13, 0x04, 30, 0x20),
    KEY_AT(UNIT_TYPE_K2000, "Processing View", 13, 0x02, NL, 0),
    KEY_AT(UNIT_TYPE_K2000, "Settings Help", 5, 0x02, 21, 0x40),
    KEY_AT(UNIT_TYPE_K2000, "Settings View", 5, 0x01, NL, 0),
    LED_AT(UNIT_TYPE_K2000, "Processing Soft Upper In", 26, 0x10),
    LED_AT(UNIT_TYPE_K2000, "Processing Soft Upper Peak", 26, 0x08),
    LED_AT(UNIT_TYPE_K2000, "Processing Soft Lower In", 26, 0x40),
    LED_AT(UNIT_TYPE_K2000, "Processing Soft Lower Peak", 26, 0x20),
    LED_AT(UNIT_TYPE_K2000, "Settings Soft Upper In", PL, 0),
    LED_AT(UNIT_TYPE_K2000, "Settings Soft Upper Peak", PL, 0),
    LED_AT(UNIT_TYPE_K2000, "Settings Soft Lower In", PL, 0),
    LED_AT(UNIT_TYPE_K2000, "Settings Soft Lower Peak", PL, 0),
    RGB_AT(UNIT_TYPE_K2000, "Processing Soft Upper 1 Rotary", 25, 0),
    RGB_AT(UNIT_TYPE_K2000, "Processing Soft Upper 2 Rotary", 25, 1),
    RGB_AT(UNIT_TYPE_K2000, "Processing Soft Upper 3 Rotary", 24, 0),
    RGB_AT(UNIT_TYPE_K2000, "Processing Soft Lower 1 Rotary", 24, 1),
    RGB_AT(UNIT_TYPE_K2000, "Processing Soft Lower 2 Rotary", 23, 0),
    RGB_AT(UNIT_TYPE_K2000, "Processing Soft Lower 3 Rotary", 23, 1),
    RGB_AT(UNIT_TYPE_K2000, "Settings Soft Upper 1 Rotary", PL, 0),
    RGB_AT(UNIT_TYPE_K2000, "Settings Soft Upper 2 Rotary", PL, 1),
    RGB_AT(UNIT_TYPE_K2000, "Settings Soft Upper 3 Rotary", PL, 0),
    RGB_AT(UNIT_TYPE_K2000, "Settings Soft Lower 1 Rotary", PL, 1),
    RGB_AT(UNIT_TYPE_K2000, "Settings Soft Lower 2 Rotary", PL, 0),
    RGB_AT(UNIT_TYPE_K2000, "Settings Soft Lower 3 Rotary", PL, 1),
    LED_AT(UNIT_TYPE_K2000, "Processing TFT", 27, 0x01),
    LED_AT(UNIT_TYPE_K2000, "Settings TFT", 21, 0x80),
};

const sSurfaceUserKey kLargeUserKeys[] = {
    {5, 0x01, 5, false},   {5, 0x02, 5, true},    {5, 0x04, 4, false},   {5, 0x08, 4, true},
    {5, 0x10, 3, false},   {5, 0x20, 3, true},    {5, 0x40, 2, false},   {5, 0x80, 2, true},
    {6, 0x01, 1, false},   {6, 0x02, 1, true},    {6, 0x04, 0, false},   {6, 0x08, 0, true},
    {47, 0x01, 57, false}, {47, 0x02, 57, true},  {47, 0x04, 56, false}, {47, 0x08, 56, true},
    {47, 0x10, 55, false}, {47, 0x20, 55, true},  {47, 0x40, 54, false}, {45, 0x01, 61, false},
    {45, 0x02, 61, true},  {45, 0x04, 60, false}, {45, 0x08, 60, true},  {44, 0x10, 59, false},
    {44, 0x20, 59, true},  {44, 0x40, 58, false},
};

const sSurfaceUserKey kCompactUserKeys[] = {
    {3, 0x40, 20, false}, {3, 0x80, 20, true},  {2, 0x01, 19, false}, {2, 0x02, 19, true},  {2, 0x04, 18, false},
    {2, 0x08, 18, true},  {2, 0x10, 17, false}, {2, 0x20, 17, true},  {2, 0x40, 16, false}, {2, 0x80, 16, true},
    {10, 0x01, 2, false}, {10, 0x02, 2, true},  {10, 0x04, 1, false}, {10, 0x08, 1, true},  {10, 0x10, 0, false},
    {10, 0x20, 0, true},  {7, 0x01, 4, false},  {7, 0x02, 4, true},   {7, 0x04, 3, false},
};

bool IsLarge(ULONG unitType)
{
    return unitType >= UNIT_TYPE_Q2400 && unitType <= UNIT_TYPE_Q4800;
}

bool IsCompact(ULONG unitType)
{
    return unitType >= UNIT_TYPE_K1200 && unitType <= UNIT_TYPE_K2000;
}

// Unit type 9 has two banks: nothing of the middle bank.
bool OfMissingBank(ULONG unitType, const sSurfacePanelItem& item)
{
    return unitType == UNIT_TYPE_Q2400 && std::strstr(item.mLabel, "Fader Bank 02") != nullptr;
}
} // namespace

std::vector<sSurfacePanelItem> GetSurfacePanelItems(ULONG unitType)
{
    std::vector<sSurfacePanelItem> items;
    if (IsLarge(unitType))
        items.assign(std::begin(kLargePanel), std::end(kLargePanel));
    else if (IsCompact(unitType))
        items.assign(std::begin(kCompactPanel), std::end(kCompactPanel));
    std::vector<sSurfacePanelItem> own;
    own.reserve(items.size());
    for (sSurfacePanelItem item : items)
    {
        if (OfMissingBank(unitType, item))
            continue;
        for (const sPanelOverride& o : kOverrides)
        {
            if (o.mUnitType != unitType || o.mKind != item.mKind || std::strcmp(o.mLabel, item.mLabel) != 0)
                continue;
            item.mKeyByte = o.mKeyByte;
            item.mKeyMask = o.mKeyMask;
            item.mLEDByte = o.mLEDByte;
            item.mLEDMask = o.mLEDMask;
        }
        own.push_back(item);
    }
    return own;
}

std::vector<sSurfaceUserKey> GetSurfaceUserKeys(ULONG unitType)
{
    if (IsLarge(unitType))
        return std::vector<sSurfaceUserKey>(std::begin(kLargeUserKeys), std::end(kLargeUserKeys));
    if (IsCompact(unitType))
        return std::vector<sSurfaceUserKey>(std::begin(kCompactUserKeys), std::end(kCompactUserKeys));
    return {};
}

void GetSurfacePanelObjectName(const sSurfacePanelItem& item, char* name, size_t size)
{
    switch (item.mKind)
    {
    case PANEL_SWITCH:
    case PANEL_LAYER_SWITCH:
        std::snprintf(name, size, "Control Surface %s Switch", item.mLabel);
        break;
    case PANEL_LED:
    case PANEL_RGB_LED:
        std::snprintf(name, size, "Control Surface %s LED", item.mLabel);
        break;
    case PANEL_RADIO_GROUP:
    case PANEL_ROTARY_FN_GROUP:
        std::snprintf(name, size, "%s", item.mLabel);
        break;
    }
}
