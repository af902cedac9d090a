#pragma once

#include "JXNet/Core/JXTypes.h"

// Colour of a soft key's LED when it lights; off leaves it dark whatever the key's logic says.
enum eRGBLEDColours : UBYTE
{
    RGB_LED_OFF = 0,
    RGB_LED_RED = 1,
    RGB_LED_GREEN = 2,
    RGB_LED_YELLOW = 3,
    RGB_LED_BLUE = 4,
    RGB_LED_MAGENTA = 5,
    RGB_LED_CYAN = 6,
    RGB_LED_WHITE = 7,
};
