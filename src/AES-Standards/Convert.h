#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>

// Conversions between raw parameter codes and their meanings. Their formulas and
// truncations are part of the wire meaning of every parameter, so they stay exact.
bool UBYTEToBool(UBYTE value);
UBYTE BoolToUBYTE(bool value);

// Offset binary: 0x8000 is zero, and 0 on the wire means off (-32767).
SWORD UWORDToSWORD(UWORD value);
UWORD SWORDToUWORD(SWORD value);

// 4608 steps per octave from 4 Hz.
double UWORDToFrequency(UWORD code);
long FrequencyToUWORD(double hertz);

// Eleven decades from 1 us; code 0 is exactly zero time.
double UWORDToTime(UWORD code);
long TimeToUWORD(double seconds);

// BSD bounded string copies for fixed-size name fields.
size_t strlcpy(char* destination, const char* source, size_t size);
size_t strlcat(char* destination, const char* source, size_t size);
