#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// One width and one mode for a stereo input pair. Both channels' stereo images are linked
// to it both ways; the right channel follows the left one.
class cStereoImageIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;
    enum : UWORD
    {
        P_WIDTH = PARAMETER_BASE + 1,
        P_MODE = PARAMETER_BASE + 2,
        P_LEFT_WIDTH = PARAMETER_BASE + 3,
        P_LEFT_MODE = PARAMETER_BASE + 4,
        P_RIGHT_WIDTH = PARAMETER_BASE + 5,
        P_RIGHT_MODE = PARAMETER_BASE + 6,
    };

    // leftChannel: the pair's first input, counted from 0.
    cStereoImageIntermediate(const char* name, UBYTE leftChannel);
    ~cStereoImageIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetLeftChannel() const { return mLeftChannel; }
    UWORD GetWidth() const { return mWidth; }
    UBYTE GetMode() const { return mMode; }

private:
    UBYTE mLeftChannel;
    UWORD mWidth = 100;
    UBYTE mMode = 0;
};
