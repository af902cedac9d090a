#pragma once

// How much a graphic EQ bell adds to its neighbours' response, by distance (1 to 3 bands)
// and gain: polynomials for the constant-Q and wide bells, tables for the proportional-Q
// bell (entry r for |gain| = r / 8 dB, 0 to 12 dB).
struct sGraphicEQBellErrorConsts
{
    static constexpr int DISTANCES = 3;
    static constexpr int TABLE_ENTRIES = 97;

    sGraphicEQBellErrorConsts();

    // The program's one instance, built on first use (safely from any thread).
    static const sGraphicEQBellErrorConsts& Instance();

    // Error of a constant-Q bell of that |gain| at distance 1 to 3.
    static float ConstantQ(int distance, float magnitude);
    // Error of a wide bell of that |gain| at distance 1 to 3.
    static float Wide(int distance, float magnitude);

    float mProportionalQ[DISTANCES][TABLE_ENTRIES] = {};
};
