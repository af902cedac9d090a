#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// Levels and sends of the 32 FX return channels.
class cFXMixer : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 22432;

    cFXMixer();
    ~cFXMixer() override;

private:
};
