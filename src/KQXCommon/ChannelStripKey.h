#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QMetaType>

// What a channel strip is; stored in 32 bits, sent as one byte.
enum eChannelStripType : int
{
    CHANNEL_STRIP_NONE = 0,
    CHANNEL_STRIP_INPUT = 1,
    CHANNEL_STRIP_MONO_GROUP = 2,
    CHANNEL_STRIP_STEREO_GROUP = 3,
    CHANNEL_STRIP_MONO_AUX = 4,
    CHANNEL_STRIP_STEREO_AUX = 5,
    CHANNEL_STRIP_MONO_FX_SEND = 6,
    CHANNEL_STRIP_STEREO_FX_SEND = 7,
    CHANNEL_STRIP_MAIN = 8,
    CHANNEL_STRIP_MONO_MATRIX = 10,
    CHANNEL_STRIP_STEREO_MATRIX = 11,
    CHANNEL_STRIP_FX_RETURN = 12,
    CHANNEL_STRIP_DCA = 13,
    CHANNEL_STRIP_MONO_MONITOR = 14,
    CHANNEL_STRIP_STEREO_MONITOR = 15,
    CHANNEL_STRIP_MIDI = 16,
};

// A channel strip: its type and its 0-based number within that type.
struct sChannelStripKey
{
    eChannelStripType mChannelStripType = CHANNEL_STRIP_NONE;
    UBYTE mChannelStripTypeNumber = 0;

    sChannelStripKey() = default;
    sChannelStripKey(eChannelStripType type, UBYTE number) : mChannelStripType(type), mChannelStripTypeNumber(number) {}

    bool operator==(const sChannelStripKey& other) const
    {
        return mChannelStripType == other.mChannelStripType && mChannelStripTypeNumber == other.mChannelStripTypeNumber;
    }
    bool operator!=(const sChannelStripKey& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(sChannelStripKey)
