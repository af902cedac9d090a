#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

// Parametric EQ coefficients of one channel or stereo pair.
class cParametricEqIntermediate : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 38;

    cParametricEqIntermediate(const char* name, UBYTE bands, const char* firstDriverName, const char* secondDriverName, double value, int first, int second, const char* attributesName, double sampleRate, double samplePeriod, ULONG fullScale, UBYTE mode);
    ~cParametricEqIntermediate() override;

    const char* GetName() const { return mName.c_str(); }
    UBYTE GetBands() const { return mBands; }
    const char* GetFirstDriverName() const { return mFirstDriverName.c_str(); }
    const char* GetSecondDriverName() const { return mSecondDriverName.c_str(); }
    double GetValue() const { return mValue; }
    const char* GetAttributesName() const { return mAttributesName.c_str(); }
    double GetSampleRate() const { return mSampleRate; }
    double GetSamplePeriod() const { return mSamplePeriod; }
    ULONG GetFullScale() const { return mFullScale; }
    UBYTE GetMode() const { return mMode; }

private:
    std::string mName;
    UBYTE mBands;
    std::string mFirstDriverName;
    std::string mSecondDriverName;
    double mValue;
    int mFirst;
    int mSecond;
    std::string mAttributesName;
    double mSampleRate;
    double mSamplePeriod;
    ULONG mFullScale;
    UBYTE mMode;
};
