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

    // The ganging master copies a gang leader's values to a member with these; each
    // copied value goes out with the member's own method, without a fade.
    void CopyFader(UBYTE fromInput, UBYTE toInput);
    void CopyMute(UBYTE fromInput, UBYTE toInput);
    void CopyPan(UBYTE fromInput, UBYTE toInput);
    void CopySurroundY(UBYTE fromInput, UBYTE toInput);
    void CopyDivergence(UBYTE fromInput, UBYTE toInput);
    void CopySendPans(UBYTE fromInput, UBYTE toInput);
    void CopyMatrixPans(UBYTE fromInput, UBYTE toInput);
    void CopyRouting(UBYTE fromInput, UBYTE toInput);

private:
};
