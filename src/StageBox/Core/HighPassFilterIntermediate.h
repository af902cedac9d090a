#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

// High-pass filter of one input or stereo pair.
class cHighPassFilterIntermediate : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 3;

    cHighPassFilterIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName, double value);
    ~cHighPassFilterIntermediate() override;

    const char* GetName() const { return mName.c_str(); }
    const char* GetFirstDriverName() const { return mFirstDriverName.c_str(); }
    const char* GetSecondDriverName() const { return mSecondDriverName.c_str(); }
    double GetValue() const { return mValue; }

private:
    std::string mName;
    std::string mFirstDriverName;
    std::string mSecondDriverName;
    double mValue;
};
