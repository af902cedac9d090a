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

    // The ganging master copies a gang leader's values (mix numbers) to a member with these.
    void CopyLevel(UBYTE fromMix, UBYTE toMix);
    void CopyMute(UBYTE fromMix, UBYTE toMix);
    void CopyImage(UBYTE fromMix, UBYTE toMix);
    void CopyFrontRear(UBYTE fromMix, UBYTE toMix);
    void CopyDivergence(UBYTE fromMix, UBYTE toMix);
    void CopySendPans(UBYTE fromMix, UBYTE toMix);
    void CopyMatrixSendPans(UBYTE fromMix, UBYTE toMix);
    void CopyRouting(UBYTE fromMix, UBYTE toMix);
    void CopyMatrixSends(UBYTE fromMix, UBYTE toMix);

private:
};
