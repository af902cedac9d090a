#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstring>

// Slots in the parameter memory are packed without alignment, so they are read and
// written byte-wise.
inline UWORD ReadNonVolatileUWORD(const void* slot)
{
    UWORD value;
    std::memcpy(&value, slot, sizeof value);
    return value;
}

inline void WriteNonVolatileUWORD(void* slot, UWORD value)
{
    std::memcpy(slot, &value, sizeof value);
}
