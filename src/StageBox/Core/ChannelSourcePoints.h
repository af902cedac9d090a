#pragma once

// Where in an input channel's chain a send or direct output taps the signal.
enum eInputChannelSourcePoint : int
{
    INPUT_SOURCE_POST_PREAMP = 0,
    INPUT_SOURCE_POST_LPF = 1,
    INPUT_SOURCE_POST_GATE = 2,
    INPUT_SOURCE_POST_INSERT_A_RETURN = 3,
    INPUT_SOURCE_POST_PEQ = 4,
    INPUT_SOURCE_POST_COMPRESSOR = 5,
    INPUT_SOURCE_POST_INSERT_B_RETURN = 6,
    INPUT_SOURCE_POST_DELAY = 7,
};

// Where in a mix channel's chain a send taps the signal; the last one is off.
enum eMixChannelSourcePoint
{
    MIX_SOURCE_POINT_0 = 0,
    MIX_SOURCE_POINT_1 = 1,
    MIX_SOURCE_POINT_2 = 2,
    MIX_SOURCE_POINT_3 = 3,
    MIX_SOURCE_POINT_4 = 4,
    MIX_SOURCE_OFF = 5,
};
