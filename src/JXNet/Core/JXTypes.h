#pragma once

#include <cstdint>

// Fixed-width names used on the wire and throughout the engine.
typedef uint8_t  UBYTE;
typedef int8_t   SBYTE;
typedef uint16_t UWORD;
typedef int16_t  SWORD;
typedef uint32_t ULONG;
typedef int32_t  SLONG;
// A gain or level in 1/256 dB.
typedef int16_t  GAIN;
