#include "StageBox/Core/Processing/ParametricEqIntermediate.h"

cParametricEqIntermediate::cParametricEqIntermediate(const char* name, UBYTE bands, const char* firstDriverName, const char* secondDriverName, double value, int first, int second, const char* attributesName, double sampleRate, double samplePeriod, ULONG fullScale, UBYTE mode)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mBands(bands)
    , mFirstDriverName(firstDriverName != nullptr ? firstDriverName : "")
    , mSecondDriverName(secondDriverName != nullptr ? secondDriverName : "")
    , mValue(value)
    , mFirst(first)
    , mSecond(second)
    , mAttributesName(attributesName != nullptr ? attributesName : "")
    , mSampleRate(sampleRate)
    , mSamplePeriod(samplePeriod)
    , mFullScale(fullScale)
    , mMode(mode)
{
}

cParametricEqIntermediate::~cParametricEqIntermediate()
{
    UnregisterNetworkObject();
}
