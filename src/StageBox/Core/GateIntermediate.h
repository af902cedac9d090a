#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

// Gate of one input or stereo pair.
class cGateIntermediate : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;

    cGateIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cGateIntermediate() override;

    const char* GetName() const { return mName.c_str(); }
    const char* GetFirstDriverName() const { return mFirstDriverName.c_str(); }
    const char* GetSecondDriverName() const { return mSecondDriverName.c_str(); }

private:
    std::string mName;
    std::string mFirstDriverName;
    std::string mSecondDriverName;
};
