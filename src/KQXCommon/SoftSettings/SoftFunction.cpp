#include "KQXCommon/SoftSettings/SoftFunction.h"

const char* SoftFunctionDisplayName(eSoftFunction function)
{
    static const char* const names[SOFT_FUNCTION_COUNT] = {
        "Unused", "On", "Mute", "Sel", "Mix", "PAFL", "Sel Mix PAFL Scene", "Level Up", "Level Down",
        "Send Level Up", "Send Level Down", "Talkback Assign", "Tap Tempo", "Scene Controls", "Custom MIDI",
        "PAFL Clear", "Scene Controls", "Scene Controls", "", "Layer Change", "LCD View", "Mute Group",
        "Mute Group On", "DCA Spill Active", "AMM Control", "Fader On-Off", "Fader Start", "Static Output",
    };
    return function < SOFT_FUNCTION_COUNT ? names[function] : "";
}
