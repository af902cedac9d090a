#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// The rack's test signal generator.
class cSignalGeneratorManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 4;

    cSignalGeneratorManager();
    ~cSignalGeneratorManager() override;

private:
};
