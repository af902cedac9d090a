#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Side-chain source of a gate or compressor, for the screens: the left or only channel's
// select is linked to it both ways, and a source chosen here also reaches the right channel's
// select of a stereo pair.
class cSideChainSelectIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;
    enum : UWORD
    {
        P_SOURCE = PARAMETER_BASE,
    };

    cSideChainSelectIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cSideChainSelectIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    ULONG GetSourceType() const { return mSourceType; }
    UBYTE GetSourceNumber() const { return mSourceNumber; }

private:
    ULONG mSourceType = 0;
    UBYTE mSourceNumber = 0;
};
