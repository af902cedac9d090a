#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

// Compressor of one channel or stereo pair.
class cCompressorIntermediate : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 9;

    cCompressorIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cCompressorIntermediate() override;

    const char* GetName() const { return mName.c_str(); }
    const char* GetFirstDriverName() const { return mFirstDriverName.c_str(); }
    const char* GetSecondDriverName() const { return mSecondDriverName.c_str(); }

private:
    std::string mName;
    std::string mFirstDriverName;
    std::string mSecondDriverName;
};
