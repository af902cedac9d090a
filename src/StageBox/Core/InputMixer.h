#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// Sends and assignments of the 128 input channels.
class cInputMixer : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 56192;

    cInputMixer();
    ~cInputMixer() override;

private:
};
