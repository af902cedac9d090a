#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Insert of one channel or stereo pair, for the screens and the surface: mirrors the left
// (or only) insert and hands bypass and level mode on to the right insert of a pair.
class cInsertIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 3;
    enum : UWORD
    {
        P_ASSIGNED = PARAMETER_BASE,
        P_BYPASS = PARAMETER_BASE + 1,
        P_LEVEL_MODE = PARAMETER_BASE + 2,
    };

    cInsertIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cInsertIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool IsAssigned() const { return mAssigned != 0; }
    bool IsBypassed() const { return mBypass != 0; }
    UBYTE GetLevelMode() const { return mLevelMode; }

private:
    UBYTE mAssigned = 0;
    UBYTE mBypass = 0;
    UBYTE mLevelMode = 0;
};
