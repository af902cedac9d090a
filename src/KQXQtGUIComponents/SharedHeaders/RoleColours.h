#pragma once

#include "KQXQtGUIComponents/SharedHeaders/Colours.h"

// Colours named for what they paint rather than drawn straight from a look: copies and
// translucent or darkened variants of palette colours, and a few opaque colours of their own.
// A copy of a palette colour keeps the palette constant's name, so it is the palette constant.
// The darkened ones are computed, so they are built in this order before main, after the
// palette they read.

constexpr QColor COLOUR_180_17_204(180, 17, 204);
constexpr QColor COLOUR_30_240_30(30, 240, 30);
constexpr QColor COLOUR_255_90_0(255, 90, 0);
constexpr QColor COLOUR_93_30_247(93, 30, 247);
constexpr QColor COLOUR_0_174_239_102(0, 174, 239, 102);
constexpr QColor COLOUR_82_87_92_150(82, 87, 92, 150);
const QColor COLOUR_29_29_29_DARKER_200 = COLOUR_29_29_29.darker(200);

// Red through orange, yellow and light green to dark green.
constexpr QColor COLOUR_235_32_39(235, 32, 39);
constexpr QColor COLOUR_249_105_14(249, 105, 14);
constexpr QColor COLOUR_247_236_51(247, 236, 51);
// COLOUR_140_197_64 is the palette's.
constexpr QColor COLOUR_1_105_56(1, 105, 56);

constexpr QColor COLOUR_46_204_113_200(46, 204, 113, 200);
constexpr QColor COLOUR_0_174_239_200(0, 174, 239, 200);
constexpr QColor COLOUR_255_20_50_200(255, 20, 50, 200);
constexpr QColor COLOUR_255_180_50_200(255, 180, 50, 200);
constexpr QColor COLOUR_250_60_60_200(250, 60, 60, 200);
const QColor COLOUR_185_223_249_DARKER_300 = COLOUR_185_223_249.darker(300);
const QColor COLOUR_255_0_0_DARKER_130 = COLOUR_255_0_0.darker(130);
