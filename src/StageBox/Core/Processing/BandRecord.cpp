#include "StageBox/Core/Processing/BandRecord.h"

#include "JXNet/Core/JXNetMessage.h"

bool sBandRecord::Store(const cJXNetMessage& message, UWORD offset, bool* coefficientsChanged,
                        const UBYTE* fixedType) const
{
    bool changed = false;
    bool coefficientsDiffer = false;
    for (int i = 0; i < COEFFICIENTS; ++i)
        coefficientsDiffer |= mCoefficients[i] != message.GetSLONG(static_cast<UWORD>(offset + 4 * i));
    if (coefficientsDiffer)
    {
        for (int i = 0; i < COEFFICIENTS; ++i)
            mCoefficients[i] = message.GetSLONG(static_cast<UWORD>(offset + 4 * i));
        changed = true;
    }
    if (coefficientsChanged != nullptr)
        *coefficientsChanged = coefficientsDiffer;
    auto take = [&changed](auto* field, auto value) {
        if (*field != value)
        {
            *field = value;
            changed = true;
        }
    };
    take(mGain, message.GetSWORD(static_cast<UWORD>(offset + GAIN)));
    take(mFrequency, message.GetUWORD(static_cast<UWORD>(offset + FREQUENCY)));
    take(mWidth, message.GetUWORD(static_cast<UWORD>(offset + WIDTH)));
    take(mType, fixedType != nullptr ? *fixedType : message.GetUBYTE(static_cast<UWORD>(offset + TYPE)));
    take(mFlag, message.GetUBYTE(static_cast<UWORD>(offset + FLAG)));
    take(mBypass, message.GetUBYTE(static_cast<UWORD>(offset + BYPASS)));
    return changed;
}

void sBandRecord::Put(cJXNetMessage& message, UWORD offset) const
{
    for (int i = 0; i < COEFFICIENTS; ++i)
        message.SetSLONG(mCoefficients[i], static_cast<UWORD>(offset + 4 * i));
    message.SetSWORD(*mGain, static_cast<UWORD>(offset + GAIN));
    message.SetUWORD(*mFrequency, static_cast<UWORD>(offset + FREQUENCY));
    message.SetUWORD(*mWidth, static_cast<UWORD>(offset + WIDTH));
    message.SetUBYTE(*mType, static_cast<UWORD>(offset + TYPE));
    message.SetUBYTE(*mFlag, static_cast<UWORD>(offset + FLAG));
    message.SetUBYTE(*mBypass, static_cast<UWORD>(offset + BYPASS));
}
