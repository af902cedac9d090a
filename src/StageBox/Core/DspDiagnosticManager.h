#pragma once

#include "JXNet/Core/NetObjct.h"

class cDSPM5637x;

// Lets a remote tool read and write any word of the rack's DSP memories.
class cDspDiagnosticManager : public cNetObject
{
public:
    enum : UWORD
    {
        GET_DSP_INFO = 256,
        SET_DSP_VALUE = 257,
    };
    enum : UBYTE
    {
        MEMORY_P = 0,
        MEMORY_X = 1,
        MEMORY_Y = 2,
    };
    static constexpr UBYTE NUMBER_OF_DSPS = 10;
    // The most words one reply can carry, with room left for the framing.
    static constexpr UWORD MAXIMUM_READ_COUNT = (0xFFFF - 4 - 32) / 4;

    // monitor: the two monitor DSPs; fx: the eight FX DSPs.
    cDspDiagnosticManager(cDSPM5637x* const* monitor, cDSPM5637x* const* fx);
    ~cDspDiagnosticManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;

private:
    void GetDSPInfo(const cJXNetMessage& message);
    void SetDSPValue(const cJXNetMessage& message);
    cDSPM5637x* GetDSP(UBYTE number) const;
    bool CheckRange(UWORD start, UWORD count) const;

    cDSPM5637x* const* mMonitorDSPs;
    cDSPM5637x* const* mFxDSPs;
};
