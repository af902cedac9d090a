#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// Levels and sends between the 64 mix channels.
class cMixMixer : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 40824;

    cMixMixer();
    ~cMixMixer() override;

private:
};
