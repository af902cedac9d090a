#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

// Graphic EQ of one mix channel or stereo pair.
class cGraphicEqIntermediate : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 5;

    cGraphicEqIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cGraphicEqIntermediate() override;

    const char* GetName() const { return mName.c_str(); }
    const char* GetFirstDriverName() const { return mFirstDriverName.c_str(); }
    const char* GetSecondDriverName() const { return mSecondDriverName.c_str(); }

private:
    std::string mName;
    std::string mFirstDriverName;
    std::string mSecondDriverName;
};
