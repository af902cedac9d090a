#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// Levels, mutes and DCA assignments of the 16 FX sends.
class cFXSendMixer : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 752;

    cFXSendMixer();
    ~cFXSendMixer() override;

private:
};
