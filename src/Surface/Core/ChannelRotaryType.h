#pragma once

// What a strip's channel rotary controls for the channel it carries.
enum eChannelRotaryType : int
{
    ROTARY_TYPE_NONE = 0,
    ROTARY_TYPE_GAIN = 1,
    ROTARY_TYPE_TRIM = 2,
    ROTARY_TYPE_BALANCE = 3,
    ROTARY_TYPE_PAN = 4,
    ROTARY_TYPE_THRESHOLD = 5,
    ROTARY_TYPE_FREQUENCY = 6,
    ROTARY_TYPE_DIRECT_OUTPUT = 7,
    ROTARY_TYPE_SEND = 8,
    ROTARY_TYPE_FADER_LEVEL = 9,
    ROTARY_TYPE_AMM_WEIGHT = 10,
};

// The four custom rotaries; CUSTOM_ROTARY_NONE where a caller has none to give.
enum eCustomRotaryId : int
{
    CUSTOM_ROTARY_0 = 0,
    CUSTOM_ROTARY_1 = 1,
    CUSTOM_ROTARY_2 = 2,
    CUSTOM_ROTARY_3 = 3,
    CUSTOM_ROTARY_NONE = 4,
};
