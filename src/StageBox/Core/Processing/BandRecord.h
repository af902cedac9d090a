#pragma once

#include "JXNet/Core/JXTypes.h"

class cJXNetMessage;

// The 29-byte band record the biquad blocks exchange (the parametric EQ's bands and the
// compressor's side-chain bands): five coefficients b0, b1, b2, a1, a2, then the band's
// gain, frequency, width, type, flag byte and bypass. Each block keeps a band's fields in its
// parameter memory; this points at them to read or write a record.
struct sBandRecord
{
    static constexpr UWORD SIZE = 29;
    static constexpr int COEFFICIENTS = 5;
    enum : UWORD
    {
        GAIN = 20,
        FREQUENCY = 22,
        WIDTH = 24,
        TYPE = 26,
        FLAG = 27,
        BYPASS = 28,
    };

    // Takes the record at offset; true when anything changed. coefficientsChanged (or null):
    // whether the coefficients did. fixedType (or null): the type the band keeps whatever
    // the record says.
    bool Store(const cJXNetMessage& message, UWORD offset, bool* coefficientsChanged = nullptr,
               const UBYTE* fixedType = nullptr) const;
    void Put(cJXNetMessage& message, UWORD offset) const;

    SLONG* mCoefficients;
    SWORD* mGain;
    UWORD* mFrequency;
    UWORD* mWidth;
    UBYTE* mType;
    UBYTE* mFlag;
    UBYTE* mBypass;
};
