#pragma once

#include "JXNet/Core/NetObjct.h"

#include <string>

// Between a channel's processing block and the screens: an intermediate stands for the
// block of a channel or stereo pair and knows the drivers it speaks for (the second is
// empty for a mono channel).
class cChannelIntermediateBase : public cNetObject
{
public:
    cChannelIntermediateBase(const char* name, UWORD numberOfParameters, const char* firstDriverName,
                             const char* secondDriverName);
    ~cChannelIntermediateBase() override;

    const char* GetName() const { return mName.c_str(); }
    const char* GetFirstDriverName() const { return mFirstDriverName.c_str(); }
    const char* GetSecondDriverName() const { return mSecondDriverName.c_str(); }

private:
    std::string mName;
    std::string mFirstDriverName;
    std::string mSecondDriverName;
};
