#pragma once

// The layer of a layered widget layout on which a widget is shown: 0 holds the form itself,
// a higher layer lies above a lower one, 17 is the topmost. Callers name the layers by number.
enum eUILayer : int
{
    UI_LAYER_0 = 0,
    UI_LAYER_1,
    UI_LAYER_2,
    UI_LAYER_3,
    UI_LAYER_4,
    UI_LAYER_5,
    UI_LAYER_6,
    UI_LAYER_7,
    UI_LAYER_8,
    UI_LAYER_9,
    UI_LAYER_10,
    UI_LAYER_11,
    UI_LAYER_12,
    UI_LAYER_13,
    UI_LAYER_14,
    UI_LAYER_15,
    UI_LAYER_16,
    UI_LAYER_17,
};

// How many layers a layered widget layout has.
constexpr int NUM_UI_LAYERS = UI_LAYER_17 + 1;
