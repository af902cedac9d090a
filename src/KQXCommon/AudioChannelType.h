#pragma once

// The kind of a mixer channel as the patch bay and the channel engine see it: only inputs
// and mix channels reach the FPGA.
enum eAudioChannelType : int
{
    AUDIO_CHANNEL_INPUT = 0,
    AUDIO_CHANNEL_FX_RETURN = 1,
    AUDIO_CHANNEL_MIX = 2,
    AUDIO_CHANNEL_MONITOR = 3,
    AUDIO_CHANNEL_NONE = 4,
};
