#pragma once

#include "JXNet/Core/JXTypes.h"

// An audio source of the patch bay: a source type and a number within it. Type 20 is no
// source.
struct sAudioSource
{
    static constexpr ULONG NONE = 20;

    ULONG mSourceType = NONE;
    UWORD mSourceNumber = 0;

    bool operator==(const sAudioSource& other) const
    {
        return mSourceType == other.mSourceType && mSourceNumber == other.mSourceNumber;
    }
    bool operator!=(const sAudioSource& other) const { return !(*this == other); }
};
