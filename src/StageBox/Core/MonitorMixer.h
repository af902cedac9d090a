#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// The monitor outputs' levels.
class cMonitorMixer : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;

    cMonitorMixer();
    ~cMonitorMixer() override;

private:
};
