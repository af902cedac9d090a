#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

// Stereo image of a stereo input pair.
class cStereoImageIntermediate : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cStereoImageIntermediate(const char* name, UBYTE pairIndex);
    ~cStereoImageIntermediate() override;

    const char* GetName() const { return mName.c_str(); }
    UBYTE GetPairIndex() const { return mPairIndex; }

private:
    std::string mName;
    UBYTE mPairIndex;
};
